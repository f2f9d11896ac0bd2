// GSAS experiment file reader.
#include "import/gsas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/busycursor.h"
#include "core/geom.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impcolumns.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/imprecords.h"

namespace {

// Degrees to radians as single precision rounds pi/180.
constexpr double DEGRAD = 0.01745329238474369;

enum Record : int { PNAM, NATOM, ABC, ANGLES, ATOM, SG, OTHER };
// Keys by their first column (from 0); an empty key stands for the atom records.
struct Key {
  int column;
  const char* key;
  Record record;
};
const Key keys[] = {{8, "PNAM", PNAM}, {7, "NATOM", NATOM}, {6, "ABC   ", ABC},
                    {6, "ANGLES", ANGLES}, {6, "AT", ATOM}, {6, "SG", SG}};

bool keyat(const std::string& line, int column, const char* key) {
  const std::size_t n = std::strlen(key);
  return line.size() >= column + n && strnicmp(line.c_str() + column, key, static_cast<unsigned>(n)) == 0;
}

Record recordof(const std::string& line) {
  for (const Key& k : keys)
    if (keyat(line, k.column, k.key)) return k.record;
  return OTHER;
}

class Reader {
 public:
  explicit Reader(_lsymm& sym) : sym_(sym) {}

  // The phases of the file by the character of column 4 of their PNAM records; `chosen` the
  // one to read (from 1). False when the chooser was cancelled.
  bool choosephase() {
    std::string line;
    std::vector<char> phases;
    bool full = false;
    while (readline(limpfile, line)) {
      if (!keyat(line, 8, "PNAM") || full) continue;
      const std::string name = trimmed(columns(line, 15, 45));
      if (!add2list(name.c_str(), static_cast<int>(phases.size()) + 1)) {
        full = true;  // said once; the phases beyond the list are not offered
        continue;
      }
      phases.push_back(columnchar(line, 4));
    }
    if (!phases.empty()) {
      int chosen = 1;
      if (phases.size() > 1) {
        chosen = dociflst();
        if (chosen < 1 || chosen > static_cast<int>(phases.size())) return false;
      }
      // Only the chosen phase's records are read, also when the file holds one.
      phasekey_ = std::string("CRS") + phases[chosen - 1];
    }
    std::rewind(limpfile);
    return true;
  }

  // The second pass; false when memory ran out.
  bool read() {
    std::string line;
    while (readline(limpfile, line)) {
      if (!phasekey_.empty() && (line.size() < 4 || strnicmp(line.c_str(), phasekey_.c_str(), 4) != 0)) continue;
      if (!record(line)) return false;
    }
    return storepending();
  }

 private:
  bool record(const std::string& line) {
    const std::string data = columns(line, 13);
    double v[6] = {};
    switch (recordof(line)) {
      case PNAM:
        storetext(sym_.title, trimmed(data.substr(0, 66)));
        return true;
      case NATOM: {
        int n = 100;
        if (mysscanf(data.c_str(), "%d", &n) < 1 || n < 0) n = 100;
        // No more than the rest of the file holds, a record of 80 characters an atom.
        return allocatom(atomsinfile(n, limpfile, 80) + 10);
      }
      case ABC:
        if (mysscanf(data.c_str(), " %f %f %f", &v[0], &v[1], &v[2]) == 3) {
          for (int k = 0; k < 3; ++k) sym_.cell[k] = v[k];
          sym_.cellfound = 1;
          haveedges_ = true;
        }
        return true;
      case ANGLES:
        if (mysscanf(data.c_str(), " %f %f %f", &v[0], &v[1], &v[2]) == 3) {
          for (int k = 0; k < 3; ++k) sym_.cell[k + 3] = v[k];
          sym_.cellfound = 1;
          axes();
        }
        return true;
      case ATOM:
        return atomrecord(line, data);
      case SG:
        storetext(sym_.sghm, trimmed(columns(line, 13, 26)));
        return true;
      case OTHER:
        break;
    }
    return true;
  }

  // The cell axes as rows in Cartesian axes, x along a and y in the a-b plane, inverted.
  void axes() {
    haveaxes_ = false;
    if (!haveedges_) return;
    const double* c = sym_.cell;
    const double ca = std::cos(DEGRAD * c[3]), cb = std::cos(DEGRAD * c[4]), cg = std::cos(DEGRAD * c[5]);
    const double sg = std::sin(DEGRAD * c[5]);
    if (sg == 0) return;
    const double w = 1 + 2 * ca * cb * cg - ca * ca - cb * cb - cg * cg;
    const Mat33 m = Mat33::fromRows({c[0], 0, 0}, {c[1] * cg, c[1] * sg, 0},
                                    {c[2] * cb, c[2] * (ca - cg * cb) / sg, c[2] * std::sqrt(std::max(0.0, w)) / sg});
    haveaxes_ = inverse(m, inverted_);
  }

  bool atomrecord(const std::string& line, const std::string& data) {
    double v[6] = {};
    switch (columnchar(line, 12)) {
      case 'A':
      case 'a': {
        if (!storepending()) return false;
        std::string type, label;
        if (mysscanf(data.c_str(), " %s %f %f %f %f %s", &type, &v[0], &v[1], &v[2], &v[3], &label) < 6) return true;
        atom_ = _impat{};
        std::string clean;
        for (char ch : label.substr(0, 6))
          if (ch != ' ' && ch != '\t') clean += ch;
        storetext(atom_.label, clean);
        storetext(atom_.label2, clean);
        storetext(atom_.typesym, type);
        atom_.tftype = -1;
        atom_.given = 1;
        atom_.occ = v[3];
        for (int k = 0; k < 3; ++k) atom_.xyz[k] = v[k];
        pending_ = true;
        return true;
      }
      case 'B':
      case 'b': {
        if (!pending_) return true;
        const int n = mysscanf(data.c_str(), " %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
        if (n < 1) return true;
        atom_.hastf = 1;
        const char kind = columnchar(line, 75);
        if (kind == 'I') {
          atom_.uiso = atom_.aniso[0] = v[0];
          atom_.tftype = 10;
        } else if (kind == 'A' && n == 6) {
          for (int k = 0; k < 6; ++k) atom_.aniso[k] = v[k];
          atom_.tftype = 8;
        }
        return true;
      }
      case 'M':
      case 'm': {
        if (!pending_) return true;
        // Without the cell the moment has no crystal axes to go to.
        if (!haveaxes_) return true;
        if (mysscanf(data.c_str(), " %f %f %f", &v[0], &v[1], &v[2]) < 3) return true;
        atom_.veclen = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (int j = 0; j < 3; ++j)
          atom_.vec[j] = v[0] * inverted_(0, j) + v[1] * inverted_(1, j) + v[2] * inverted_(2, j);
        atom_.hasvec = 1;
        return true;
      }
      default:
        return true;
    }
  }

  bool storepending() {
    if (!pending_) return true;
    pending_ = false;
    return addat(atom_, atom_.label, atom_.typesym);
  }

  _lsymm& sym_;
  std::string phasekey_;
  _impat atom_{};
  bool pending_ = false, haveedges_ = false, haveaxes_ = false;
  Mat33 inverted_;
};

}  // namespace

bool qgsas(int noask) {
  _lsymm sym{};
  sym.noncentric = 1;
  if (!askimport(12, noask, 1)) return false;
  initimport(0);
  Reader reader(sym);
  if (!reader.choosephase()) {
    closeimpfile();
    return false;
  }
  const bool read = reader.read();
  closeimpfile();
  if (!read) return false;
  const bool ok = endimport(false, sym);
  setarrow();
  return ok;
}
