// WIEN2k structure file reader.
#include "import/wien2k.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/busycursor.h"
#include "core/lineio.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impcolumns.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/imprecords.h"
#include "symmetry/symoplist.h"

namespace {

constexpr double BOHR = 0.529177208;  // Angstrom
constexpr int MAXOPS = 192;

// The lattice code in the first three columns of the lattice line.
struct LatticeCode {
  const char* code;
  int lattice;
};
const LatticeCode latticecodes[] = {
    {"P  ", Lattice::primitive},   {" P ", Lattice::primitive},   {"  P", Lattice::primitive},
    {"H  ", Lattice::primitive},   {" H ", Lattice::primitive},   {"  H", Lattice::primitive},
    {"CYZ", Lattice::acentred},    {"CXZ", Lattice::bcentred},    {"CXY", Lattice::ccentred},
    {"F  ", Lattice::facecentred}, {" F ", Lattice::facecentred}, {"  F", Lattice::facecentred},
    {"B  ", Lattice::bodycentred}, {" B ", Lattice::bodycentred}, {"  B", Lattice::bodycentred},
    {"R  ", Lattice::rhombohedral}, {" R ", Lattice::rhombohedral}, {"  R", Lattice::rhombohedral},
};

// Translations as the file prints them (eight decimals) to the fractions of operator texts;
// the first entry whose digits begin the field wins.
struct Fraction {
  const char* decimal;
  const char* fraction;
};
const Fraction fractions[] = {
    {"0.5", "1/2"},   {"0.25", "1/4"},  {"0.75", "3/4"},  {"0.125", "1/8"}, {"0.375", "3/8"}, {"0.625", "5/8"},
    {"0.875", "7/8"}, {"0.333", "1/3"}, {"0.666", "2/3"}, {"0.166", "1/6"}, {"0.833", "5/6"},
};

int latticeof(const std::string& line) {
  std::string code = columns(line, 1, 3);
  code.resize(3, ' ');
  int lattice = Lattice::primitive;
  for (const LatticeCode& c : latticecodes)
    if (code == c.code) lattice = c.lattice;
  return lattice;
}

// The space-group field from column 31: a number, then "_" or a blank, then the symbol.
void spacegroup(const std::string& line, _lsymm& sym) {
  std::string number;
  bool nonblank = false;
  for (std::size_t col = 31; col <= 80 && col <= line.size(); ++col) {
    const char c = line[col - 1];
    if (c == '_' || (c == ' ' && nonblank)) {
      std::string symbol = columns(line, col + 1, col + 24);
      trim(symbol, true, true, false);
      storetext(sym.sghm, symbol);
      if (!number.empty()) {
        storetext(sym.sgnumber, number);
        int n = 0;
        if (mysscanf(number.c_str(), "%d", &n) == 1) sym.sgno = n;
      }
      return;
    }
    if (c != ' ') nonblank = true;
    number += c;
  }
}

// A cell line marked "unit=ang" holds Angstrom; every other, bohr.
bool angstrom(const std::string& line) {
  for (std::size_t i = 0; i + 8 <= line.size(); ++i)
    if (strnicmp(line.c_str() + i, "unit=ang", 8) == 0) return true;
  return false;
}

void cell(const std::string& line, int lattice, bool inangstrom, _lsymm& sym) {
  double* c = sym.cell;
  for (int k = 0; k < 6; ++k) c[k] = columnreal(line, 10 * k + 1, 10 * k + 10);
  if (lattice == Lattice::rhombohedral && c[0] > 0) {
    // Hexagonal axes a, c to the rhombohedral cell.
    const double a = c[0], cc = c[2];
    c[0] = c[1] = c[2] = std::sqrt(3 * a * a + cc * cc) / 3;
    c[3] = c[4] = c[5] = 2 * std::asin(3 / (2 * std::sqrt(cc * cc / (a * a) + 3))) / wxgen.degrad;
    sym.rhombaxes = RhombAxes::rhombohedral;
  }
  if (!inangstrom)
    for (int k = 0; k < 3; ++k) c[k] *= BOHR;
  sym.cellfound = 1;
}

// The translation of a row from column 8: a fraction of the table, else its decimal; nothing
// for zero.
std::string translation(const std::string& row) {
  const std::string field = trimmed(columns(row, 8, 17));
  for (const Fraction& f : fractions)
    if (field.compare(0, std::strlen(f.decimal), f.decimal) == 0) return f.fraction;
  double t = 0.0;
  if (!scandouble(field.c_str(), t) || t == 0.0 || !std::isfinite(t)) return {};
  return numbered("%.8g", std::fabs(t));
}

class Reader {
 public:
  explicit Reader(_lsymm& sym) : sym_(sym) {}

  // False when the file ended where a line was expected.
  bool read() {
    std::string line;
    progress_ = 1;
    if (!limpfile || !readline(limpfile, line)) return false;
    storetext(sym_.title, line.substr(0, 69));

    if (!next(2, line)) return false;
    const int nat = wienlattice(line, sym_);
    const int lattice = sym_.lattice;

    if (!next(3, line)) return false;
    const bool inangstrom = angstrom(line);
    if (!next(4, line)) return false;
    cell(line, lattice, inangstrom, sym_);

    for (int i = 0; i < nat; ++i)
      if (!atom()) return false;
    return operations();
  }

  double progress() const { return progress_; }
  bool memoryout() const { return memoryout_; }

 private:
  bool next(double progress, std::string& line) {
    progress_ = progress;
    return implines::getline(line);
  }

  bool atom() {
    std::string line;
    if (!next(5, line)) return false;
    // Said once for the file, not for each atom; programs write the keyword in any case ("Atom").
    if (strnicmp(line.c_str(), "ATOM", 4) != 0 && !noatomline_) {
      msgbox("ATOM line not found");
      noatomline_ = true;
    }
    _impat at{};
    at.xyz[0] = columnreal(line, 13, 22);
    at.xyz[1] = columnreal(line, 26, 35);
    at.xyz[2] = columnreal(line, 39, 48);
    if (!next(5.1, line)) return false;
    // The further positions follow from the operations.
    const int mult = columnint(line, 16, 21);
    for (int k = 1; k < mult; ++k)
      if (!next(5.1, line)) return false;
    if (!next(5.1, line)) return false;
    std::string label = columns(line, 1, 6);
    trim(label, true, true, false);  // a blank inside is the label's, as "_"
    storetext(at.label, label);
    storetext(at.label2, label);
    at.type = nint(columnreal(line, 56, 65));
    at.given = 1;
    at.tftype = -1;
    at.occ = 1.0;
    if (!addat(at, at.label, at.label)) {
      memoryout_ = true;
      return false;
    }
    for (int k = 0; k < 3; ++k)
      if (!next(5, line)) return false;
    return true;
  }

  bool operations() {
    std::string line;
    if (!next(6, line)) return false;
    const int n = columnint(line, 1, 4);
    sym_.symxyz = n >= 1;
    for (int op = 0; op < n; ++op) {
      std::string text;
      for (int r = 0; r < 3; ++r) {
        if (!next(6, line)) return false;
        if (r) text += ',';
        text += wienrowtext(line);
      }
      if (!next(6, line)) return false;
      // One message when the list is full, not one for each operation beyond it.
      if (op <= MAXOPS) addxyz(text.c_str());
    }
    return true;
  }

  _lsymm& sym_;
  double progress_ = 1;
  bool memoryout_ = false, noatomline_ = false;
};

}  // namespace

int wienlattice(const std::string& line, _lsymm& sym) {
  sym.lattice = latticeof(line);
  spacegroup(line, sym);
  return columnint(line, 28, 30);
}

std::string wienrowtext(const std::string& row) {
  std::string t = translation(row);
  if (!t.empty() && columnchar(row, 7) == '-') t = "-" + t;
  static const char* const names[] = {"x", "y", "z"};
  for (int k = 0; k < 3; ++k) {
    const std::string c = columns(row, 2 * k + 1, 2 * k + 2);
    if (c == "-1")
      t += std::string("-") + names[k];
    else if (c == " 1")
      t += std::string("+") + names[k];
  }
  return t;
}

bool qwien(int noask) {
  _lsymm sym{};
  sym.noncentric = 1;
  if (!askimport(21, noask, 1)) return false;
  initimport(0);
  setwatch();
  Reader reader(sym);
  if (!reader.read()) {
    setarrow();
    if (!reader.memoryout()) msgbox(numbered("Error reading file - line: %f", reader.progress()), "Error");
    closeimpfile();
    return false;
  }
  closeimpfile();
  const bool ok = endimport(false, sym);
  setarrow();
  return ok;
}
