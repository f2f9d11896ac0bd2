// XTLVIEW reader. A first pass lists the data sets, the user picks one when there are several,
// and the second pass reads that one.
#include "import/xtlview.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
#include "import/rietshared.h"
#include "symmetry/symoplist.h"

namespace {

constexpr int MAXDATASETS = 100;
// scan() and read() both cut names to this length before using them, so the two must agree. Of
// data sets alike in these characters, read() takes the first.
constexpr std::size_t NAMELEN = 32;

// Axis transpositions by the matrix of the file (rows one after the other), and the setting
// code each appends to the space-group number.
struct Transposition {
  const char* code;
  int m[9];
};
const Transposition transpositions[] = {
    {":cab", {0, 1, 0, 0, 0, 1, 1, 0, 0}},  {":bca", {0, 0, 1, 1, 0, 0, 0, 1, 0}},
    {":a-cb", {1, 0, 0, 0, 0, -1, 0, 1, 0}}, {":ba-c", {0, 1, 0, 1, 0, 0, 0, 0, -1}},
    {":-cba", {0, 0, -1, 0, 1, 0, 1, 0, 0}},
};

// Lattices by the one centring vector given, or by the number of vectors.
struct Centring {
  double v[3];
  const char* letter;
  // The same numbering continues in operators(), where P is 1, F is 5 and R is 7.
  int lattice;
};
const Centring centrings[] = {
    {{0.5, 0.5, 0.5}, "I", 6}, {{0, 0.5, 0.5}, "A", 2}, {{0.5, 0, 0.5}, "B", 3}, {{0.5, 0.5, 0}, "C", 4},
};

// True when the line starts with the key, whatever the case and whatever follows. Leading blanks
// are not passed over, so an indented keyword does not match.
bool keyword(const std::string& line, const char* key) {
  const std::size_t n = std::strlen(key);
  return line.size() >= n && strnicmp(line.c_str(), key, static_cast<unsigned>(n)) == 0;
}

// The line is emptied first, so callers that ignore the result parse an empty line at the end of
// the file and not the previous one again.
bool next(std::string& line) {
  line.clear();
  return readline(limpfile, line);
}

// The symbol is the rest of the line after "SPACE GROUP", its ":" or "=" and brackets passed
// over, in capitals.
std::string symbolof(std::string line) {
  for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::size_t at = line.find("SPACE GROUP");
  if (at == std::string::npos) return "not found";
  std::string symbol;
  // 11 is the length of "SPACE GROUP". "Space Group: (P 21/c)" leaves " P 21/C" here and gives "P
  // 21/C".
  for (char c : line.substr(at + 11))
    if (c != ':' && c != '=' && c != '(' && c != ')') symbol += c;
  return trimmed(symbol);
}

// Reads through the shared limpfile. Call scan() first, as it sets chosen_ and rewinds the file
// for read().
class Xtl {
 public:
  explicit Xtl(_lsymm& sym) : sym_(sym) {}

  // The data sets of the file; false when the chooser was cancelled.
  bool scan() {
    std::string line;
    bool inside = false;
    while (next(line)) {
      if (line.compare(0, 2, "  ") == 0 || keyword(line, "STOP")) continue;
      // The first line outside a data set is its title; everything after it up to END is skipped.
      if (inside) {
        if (keyword(line, "END")) inside = false;
        continue;
      }
      if (names_.size() >= MAXDATASETS) {
        msgbox("More than 100 data sets: remainder ignored", "Warning");
        break;
      }
      names_.push_back(line.substr(0, NAMELEN));
      // The number passed with the name is its place counted from 1, which is why the choice below
      // is looked up as names_[k - 1].
      if (!add2list(names_.back().c_str(), static_cast<int>(names_.size()))) break;
      inside = true;
    }
    // Also clears the end-of-file state that the pass has left, so read() can start from the top.
    std::rewind(limpfile);
    // The count is taken one lower: a file's last "data set" is what follows its last END.
    const int count = static_cast<int>(names_.size()) - 1;
    // One data set and a line after its END give two names and a count of 1: no chooser opens,
    // chosen_ stays empty and read() takes the first line as the title.
    if (count < 2) return true;
    const int k = dociflst();
    if (k < 1 || k > count) return false;
    chosen_ = names_[k - 1];
    return true;
  }

  // The chosen data set; false when memory ran out.
  bool read() {
    std::string line;
    bool found = false;
    while (!found && next(line))
      found = chosen_.empty() || stricmp(line.substr(0, NAMELEN).c_str(), chosen_.c_str()) == 0;
    if (!found) line.clear();
    storetext(sym_.title, std::string_view(line).substr(0, 80));
    // The line after the title is read and dropped; the next one holds the space group.
    next(line);
    next(line);
    storetext(sym_.sghm, symbolof(line));

    next(line);
    double* c = sym_.cell;
    int option = 1;
    // Here %f fills doubles, unlike the standard sscanf, so the two cannot be exchanged. All seven
    // values are required: six cell constants without the option count as an error.
    if (mysscanf(line.c_str(), " %f %f %f %f %f %f %d", &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &option) == 7) {
      sym_.cellfound = 1;
    } else {
      for (int k = 0; k < 6; ++k) c[k] = 0;
      msgbox("Error reading cell line", "Error");
      option = 1;
    }
    // Zero means listed operators, a negative option an axis transposition, a positive one the
    // symbol alone. Each branch reads its own lines, which leaves the file at the atoms.
    if (option == 0) operators();
    if (option < 0) transposition();
    return atoms();
  }

 private:
  void operators() {
    addxyz("X,Y,Z;");
    sym_.noncentric = 1;
    std::string line;
    int count = 0;
    if (!next(line)) return;
    mysscanf(line.c_str(), " %d", &count);
    OperatorSink ops;
    for (int n = 0; n < count; ++n) {
      double m[3][4] = {};
      for (auto& row : m) {
        if (!next(line)) return;
        mysscanf(line.c_str(), " %f %f %f %f", &row[0], &row[1], &row[2], &row[3]);
      }
      // An inversion is recorded by clearing noncentric and is not added as a matrix.
      const bool inversion = m[0][0] == -1 && m[1][1] == -1 && m[2][2] == -1 && m[0][1] == 0 && m[0][2] == 0 &&
                             m[1][0] == 0 && m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0;
      if (inversion) {
        sym_.noncentric = 0;
        continue;
      }
      ops.matrix(m);
      sym_.symxyz = 1;
    }
    int vectors = 0;
    double first[3] = {};
    // A zero vector ends the list, and so does a line without numbers, since v starts at zero. The
    // first vector is kept because it decides the lattice when it is the only one.
    while (next(line)) {
      double v[3] = {};
      mysscanf(line.c_str(), " %f %f %f", &v[0], &v[1], &v[2]);
      if (v[0] == 0 && v[1] == 0 && v[2] == 0) break;
      if (vectors++ == 0) std::copy(v, v + 3, first);
    }
    const char* letter = nullptr;
    int lattice = 0;
    if (vectors == 0) letter = "P", lattice = 1;
    if (vectors == 2) letter = "R", lattice = 7;
    if (vectors == 3) letter = "F", lattice = 5;
    if (vectors == 1)
      for (const Centring& t : centrings)
        if (std::fabs(first[0] - t.v[0]) < 1e-6 && std::fabs(first[1] - t.v[1]) < 1e-6 &&
            std::fabs(first[2] - t.v[2]) < 1e-6)
          letter = t.letter, lattice = t.lattice;
    // A single vector 0.5 0.5 0 gives C and lattice 4. One that fits no table entry, or more than
    // three vectors, leaves the lattice fields as they were.
    if (letter) {
      storetext(sym_.latletter, letter);
      sym_.lattice = lattice;
    }
  }

  void transposition() {
    std::string line;
    next(line);
    mysscanf(line.c_str(), " %f %f %f", &shift_[0], &shift_[1], &shift_[2]);
    int m[9] = {};
    for (int r = 0; r < 3; ++r) {
      next(line);
      mysscanf(line.c_str(), " %d %d %d", &m[3 * r], &m[3 * r + 1], &m[3 * r + 2]);
    }
    // With a shift no setting code is stored, and atoms() moves the coordinates instead. The
    // matrix lines are read before this test so that the atoms follow next either way. Without a
    // shift, rows 0 1 0, 0 0 1, 1 0 0 give ":cab".
    if (shift_[0] != 0 || shift_[1] != 0 || shift_[2] != 0) return;
    if (const char* code = xtlaxiscode(m))
      storetext(sym_.sgnumber, code);
    else
      msgbox("Unknown axis transposition - try using symbol", "Error");
  }

  enum class Mode { iso, anisob, anisou };

  // An atom takes two lines, the label and then its numbers. A mode line holds for the atoms after
  // it until the next one; before the first, atoms are isotropic.
  bool atoms() {
    Mode mode = Mode::iso;
    std::string line;
    while (next(line) && !keyword(line, "END")) {
      if (keyword(line, "ANIONS")) continue;
      if (keyword(line, "ISO")) {
        mode = Mode::iso;
        continue;
      }
      if (keyword(line, "ANISOB") || keyword(line, "ANISOU")) {
        mode = keyword(line, "ANISOB") ? Mode::anisob : Mode::anisou;
        continue;
      }
      std::string label = line.substr(0, 6);
      trim(label, true, true, false);  // a blank inside is the label's, as "_"
      if (label.empty()) continue;
      if (!next(line)) break;
      _impat a{};
      storetext(a.label, label);
      storetext(a.label2, label);
      a.given = 1;
      a.occ = 1.0;
      // Values missing from the line stay 0.
      double v[9] = {};
      if (mode == Mode::iso) {
        a.tftype = -1;
        mysscanf(line.c_str(), " %f %f %f", &v[0], &v[1], &v[2]);
      } else {
        mysscanf(line.c_str(), " %f %f %f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                 &v[8]);
        a.tftype = mode == Mode::anisob ? 0 : 8;
        // v[0] to v[2] are the position, v[3] to v[8] the six anisotropic values.
        std::copy(v + 3, v + 9, a.aniso);
        a.hastf = 1;
      }
      for (int k = 0; k < 3; ++k) {
        double x = v[k];
        // Shifted coordinates are brought back by at most one cell: 0.7 with a shift of 0.5 gives
        // 1.2 and then 0.2. Without a shift they are kept as read, even outside 0 to 1.
        if (shift_[0] != 0 || shift_[1] != 0 || shift_[2] != 0) {
          x += shift_[k];
          if (x < 0) x += 1;
          if (x >= 1) x -= 1;
        }
        a.xyz[k] = x;
      }
      if (!addat(a, a.label, a.typesym)) return false;
    }
    return true;
  }

  // Held by reference, so the caller's record must outlive the reader.
  _lsymm& sym_;
  std::vector<std::string> names_;
  std::string chosen_;
  double shift_[3] = {};
};

}  // namespace

// All nine elements must match. The result points into the constant table and is not to be freed.
const char* xtlaxiscode(const int rows[9]) {
  for (const Transposition& t : transpositions)
    if (std::equal(rows, rows + 9, t.m)) return t.code;
  return nullptr;
}

// After askimport succeeds, every way out closes the import file. The atom storage is set up
// before read(), which adds atoms as it goes.
bool qxtlview(int noask) {
  _lsymm sym{};
  sym.noncentric = 1;
  storetext(sym.title, "XTLVIEW file");
  if (!askimport(10, noask, 1)) return false;
  initimport(0);
  if (!allocatom(20)) {
    closeimpfile();
    return false;
  }
  Xtl xtl(sym);
  if (!xtl.scan() || !xtl.read()) {
    closeimpfile();
    setarrow();
    return false;
  }
  // Everything needed is in sym and the atom records by now, so endimport can run with the file
  // closed.
  closeimpfile();
  const bool ok = endimport(false, sym);
  setarrow();
  return ok;
}
