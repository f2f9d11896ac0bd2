// RIETAN reader. The symmetry always comes from the operators: the import starts with the
// identity and is finished with the operators forced.
#include "import/rietan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/busycursor.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/imprecords.h"
#include "import/impsession.h"
#include "import/rietshared.h"
#include "symmetry/symoplist.h"

namespace {

// Degrees per radian as the cell's cosines were always converted.
constexpr double DEGRAD = 0.0174533;

bool keyword(const std::string& line, const char* key) {
  const std::size_t n = std::char_traits<char>::length(key);
  return line.size() >= n && strnicmp(line.c_str(), key, static_cast<unsigned>(n)) == 0;
}

// An angle from its cosine, the right angles of the usual cells made exact.
bool angle(double cosine, double& degrees) {
  if (!(std::fabs(cosine) <= 1)) return false;
  degrees = std::acos(cosine) / DEGRAD;
  if (std::fabs(degrees - 90.0) < 1e-4) degrees = 90.0;
  if (std::fabs(degrees - 120.0) < 1e-4) degrees = 120.0;
  return true;
}

// One operator line: three groups of 15 columns, each a translation in 11 columns and two axis
// codes of two columns. The identity, with which the import starts, is not listed again: the
// files list it (first, as the tables do), and a second copy would make the list no group's.
void operatorline(const std::string& line, OperatorSink& ops) {
  double m[3][4] = {};
  for (int r = 0; r < 3; ++r) {
    auto columns = [&](std::size_t from, std::size_t n) {
      from += 15 * static_cast<std::size_t>(r);
      return from < line.size() ? line.substr(from, n) : std::string();
    };
    double t = 0;
    mysscanf(columns(0, 11).c_str(), " %f", &t);
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    m[r][3] = t;
    for (std::size_t c : {11u, 13u}) {
      int code = 0;
      mysscanf(columns(c, 2).c_str(), " %d", &code);
      if (code >= 1 && code <= 3) m[r][code - 1] = 1;
      if (code <= -1 && code >= -3) m[r][-code - 1] = -1;
    }
  }
  char text[SYMOPTEXTMAX + 1];
  symxyztext(m, text);
  if (!isidentitytext(text)) ops.matrix(m);
}

class Xyz {
 public:
  explicit Xyz(_lsymm& sym) : sym_(sym) {}

  // False when the file ended before "ENDSYM" or an atom line held no number.
  bool read() {
    std::string line;
    if (!next(line)) return false;
    std::string title = line.substr(0, 80);
    trim(title, true, false, false);
    storetext(sym_.title, title);
    do {
      if (!next(line)) return false;
    } while (!keyword(line, "ENDCON1"));

    if (!next(line)) return false;
    int count = 0;
    mysscanf(line.c_str(), " %d ", &count);
    const int natom = std::max(count / 10, 0);
    if (!allocatom(atomsinfile(natom, limpfile, 16) + 10)) return false;
    for (int n = 0; n < natom; ++n)
      if (!next(line) || !atom(line)) return false;

    if (!next(line) || !next(line)) return false;
    int skipped = 0;
    mysscanf(line.c_str(), " %d ", &skipped);
    for (int k = 0; k < skipped; ++k)
      if (!next(line)) return false;

    if (!next(line)) return false;
    cell(line);
    if (!next(line) || !next(line)) return false;

    OperatorSink ops;
    for (;;) {
      if (!next(line)) return false;
      if (keyword(line, "ENDSYM")) return true;
      operatorline(line, ops);
      sym_.symxyz = 1;
      if (!next(line)) return false;
    }
  }

  bool outofmemory() const { return outofmemory_; }

 private:
  static bool next(std::string& line) { return readline(limpfile, line); }

  bool atom(std::string line) {
    _impat a{};
    std::string label = line.substr(0, 9);
    trim(label, true, true, false);  // a blank inside is the label's, as "_"
    storetext(a.label, std::string_view(label).substr(0, 6));
    storetext(a.label2, std::string_view(label).substr(0, 6));
    line.replace(0, std::min<std::size_t>(9, line.size()), std::min<std::size_t>(9, line.size()), ' ');
    double v[10] = {};
    const int n = mysscanf(line.c_str(), " %f %f %f %f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                           &v[6], &v[7], &v[8], &v[9]);
    if (n < 1) return false;
    a.given = 1;
    a.occ = v[0];
    for (int k = 0; k < 3; ++k) a.xyz[k] = v[k + 1];
    a.tftype = -1;
    if (n == 5) {
      a.tftype = 6;
      a.uiso = v[4];
    } else if (n == 10) {
      a.tftype = 8;
      for (int k = 0; k < 6; ++k) a.aniso[k] = v[k + 4];
    }
    a.hastf = 1;
    if (addat(a, a.label, a.typesym)) return true;
    outofmemory_ = true;
    return false;
  }

  void cell(const std::string& line) {
    double v[6];
    const bool read = mysscanf(line.c_str(), " %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 6;
    if (!read || !angle(v[3], v[3]) || !angle(v[4], v[4]) || !angle(v[5], v[5])) {
      msgbox("Error reading cell line", "Error");
      return;
    }
    for (int k = 0; k < 6; ++k) sym_.cell[k] = v[k];
    sym_.cellfound = 1;
  }

  _lsymm& sym_;
  bool outofmemory_ = false;
};

}  // namespace

bool qrietan(int noask) {
  _lsymm sym{};
  sym.noncentric = 1;
  if (!askimport(11, noask, 1)) return false;
  initimport(2);
  setwatch();
  Xyz xyz(sym);
  const bool read = xyz.read();
  closeimpfile();
  if (!read) {
    setarrow();
    return xyz.outofmemory() ? false : refuseimport("End of file or read error", "Error");
  }
  const bool ok = endimport(true, sym);
  setarrow();
  return ok;
}
