// CCDC FDAT reader.
#include "import/fdat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/busycursor.h"
#include "core/fmtread.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/imprecords.h"
#include "import/pdbmode.h"
#include "symmetry/symoplist.h"

namespace {

// The formatted reads and the plain stream calls of chooseentry work on the same unit, so the
// position one leaves is where the other goes on.
constexpr int UNIT = 4;
constexpr std::size_t NAMELEN = 9;  // a blank and the 8-character reference code

// What one line of each section holds; a longer section goes on to the next lines.
constexpr int TEXTPERLINE = 80, OPSPERLINE = 5, ELEMENTSPERLINE = 16, ATOMSPERLINE = 3;

// The "#" gives way to a blank and a short line is padded, so a name is exactly NAMELEN
// characters; the list and the later search build it alike and can be compared.
std::string entryname(const std::string& line) {
  std::string name = line.substr(0, NAMELEN);
  name.resize(NAMELEN, ' ');
  name[0] = ' ';
  return name;
}

// The number in the message tells the section: 1 header, 2 cell, 3 text, 4 operators, 5 elements,
// 6 atoms, 7 connectivity. The result is false so that a caller can return it directly.
bool failed(int record, const char* caption = "Error") {
  msgbox(numbered("Read failed for FDAT file (%d)", record), caption);
  return false;
}

// The counts of the header record that the reader uses.
struct Header {
  char code[9] = {};
  long system = 0, textlen[4] = {}, nops = 0, nelements = 0, natoms = 0, nfurther = 0, nconn = 0;
  long cellflag = 0, centro = 0;
};

// Reads one entry front to back. The sections carry no marks of their own: where each ends follows
// from the counts in the header, so even a section whose values are dropped must be read line by
// line to reach the next.
class Reader {
 public:
  Reader(_lsymm& sym, bool molecule) : sym_(sym), molecule_(molecule) {}

  // The entry from the current line of the file on. False after the message.
  bool read() {
    if (!header()) return false;
    long sgno = 0;
    char symbol[9] = {};
    if (h_.cellflag != 0 && !cell(sgno, symbol)) return false;
    if (!text()) return false;
    // Without a cell record both values keep their zero start, and the operators are not read.
    if (h_.cellflag != 0 && (sgno != 0 || symbol[0] != '\0') && !operators()) return false;
    if (!elements()) return false;
    if (!atoms()) return false;
    return connectivity();
  }

 private:
  // A further line of the current record's layout; its error code tells what happened.
  static bool nextline(const char* format) {
    (void)zreadf(UNIT, format, "");
    return zuerr(UNIT) == FMTOK;
  }

  bool header() {
    char mark[2] = {};
    long unused[7] = {};
    (void)zreadf(UNIT, "(1a,a8,2i1,i6,6x,11i3,22i1,i2)",
                 "%S %S %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld ", mark, h_.code,
                 &h_.system, &unused[0], &unused[1], &unused[2], &h_.textlen[0], &h_.textlen[1], &h_.textlen[2],
                 &h_.textlen[3], &h_.nops, &h_.nelements, &h_.natoms, &h_.nfurther, &unused[3], &h_.nconn,
                 &h_.cellflag, &unused[4], &unused[5], &h_.centro);
    if (zuerr(UNIT) != FMTOK) return failed(1);
    std::string code(h_.code, strnlen(h_.code, sizeof h_.code));
    storetext(sym_.title, trimmed(code));
    // A flag of 1 becomes 0, centric, and 2 becomes 1, noncentric.
    sym_.noncentric = static_cast<int>(h_.centro - 1);
    // Counts of three digits; a negative one holds nothing.
    for (long* n : {&h_.nops, &h_.nelements, &h_.natoms, &h_.nfurther, &h_.nconn}) *n = std::max(0L, *n);
    for (long& n : h_.textlen) n = std::max(0L, n);
    // Only a molecule keeps the further atoms; atoms() and connectivity() both take their limit
    // from here.
    kept_ = static_cast<int>(h_.natoms + (molecule_ ? h_.nfurther : 0));
    return allocatom(kept_ + 10);
  }

  bool cell(long& sgno, char* symbol) {
    long v[6] = {}, d[6] = {}, unused[8] = {};
    (void)zreadf(UNIT, "(6i6,6i1,6i2,2i3,i3,a8)", "%ld %ld %ld %ld %ld %ld ", &v[0], &v[1], &v[2], &v[3], &v[4],
                 &v[5]);
    (void)zreadfmt(UNIT, "%ld %ld %ld %ld %ld %ld ", &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
    (void)zreadfmt(UNIT, "%ld %ld %ld %ld %ld %ld %ld %ld %ld %S ", &unused[0], &unused[1], &unused[2], &unused[3],
                   &unused[4], &unused[5], &unused[6], &unused[7], &sgno, FmtBuf{symbol, 9});
    if (zuerr(UNIT) != FMTOK) return failed(2);
    const std::string trimmedsymbol = trimmed(symbol);
    storetext(sym_.sghm, trimmedsymbol);
    sym_.sgno = static_cast<int>(sgno);
    fdataxes(static_cast<int>(h_.system), symbol, sym_.axtype, sym_.rhombaxes);
    // Each parameter is an integer with its own number of decimals: 12345 with 3 gives 12.345.
    for (int k = 0; k < 6; ++k) sym_.cell[k] = static_cast<double>(v[k]) / std::pow(10.0, static_cast<double>(d[k]));
    sym_.cellfound = 1;
    return true;
  }

  bool text() {
    // The four texts are run together as one stream of 80 characters a line: 100 characters in all
    // take two lines, the second used for 20. Nothing of them is kept.
    long left = h_.textlen[0] + h_.textlen[1] + h_.textlen[2] + h_.textlen[3];
    while (left > 0) {
      if (!nextline("(80a1)")) return failed(3);
      for (int k = 0; k < TEXTPERLINE && left > 0; ++k, --left) {
        char c[2];
        (void)zreadfmt(UNIT, "%S ", c);
        if (zuerr(UNIT) != FMTOK) return failed(3);
      }
    }
    return true;
  }

  bool operators() {
    // Operators beyond the limit are still read, though no longer passed on, because the element
    // lines begin only after the last of them.
    for (long op = 0; op < h_.nops; ++op) {
      if (op % OPSPERLINE == 0 && !nextline("(5(3i1,i2,3i1,i2,3i1,i2),5x)")) return failed(4);
      double m[3][4];
      for (int r = 0; r < 3; ++r) {
        long c[3] = {}, t = 0;
        (void)zreadfmt(UNIT, "%ld %ld %ld %ld ", &c[0], &c[1], &c[2], &t);
        // Codes 0, 1, 2 stand for -1, 0, +1; translations in twelfths.
        for (int k = 0; k < 3; ++k) m[r][k] = static_cast<double>(c[k] - 1);
        // A translation of 6 is 0.5, one of 4 is a third.
        m[r][3] = static_cast<double>(t) / 12.0;
      }
      // Tested before the matrix is handed on, so that a half-read operator never reaches the
      // list.
      if (zuerr(UNIT) != FMTOK) return failed(4);
      // One message when the list is full, not one for each operator beyond it.
      if (op <= 192) symxyz(m);
      sym_.symxyz = 1;
    }
    return true;
  }

  bool elements() {
    // The symbols and counts are read only to get past them.
    for (long k = 0; k < h_.nelements; ++k) {
      if (k % ELEMENTSPERLINE == 0 && !nextline("(16(a2,i3))")) return failed(5);
      char symbol[3];
      long count = 0;
      (void)zreadfmt(UNIT, "%S %ld ", symbol, &count);
      if (zuerr(UNIT) != FMTOK) return failed(5);
    }
    return true;
  }

  bool atoms() {
    const long total = h_.natoms + h_.nfurther;
    long number = 0;
    for (long k = 0; k < total; ++k) {
      if (k % ATOMSPERLINE == 0 && !nextline("(a5,3i7,1x,a5,3i7,1x,a5,3i7)")) return failed(6, "Message");
      char label[6] = {};
      long v[3] = {};
      (void)zreadfmt(UNIT, "%S %ld %ld %ld ", label, &v[0], &v[1], &v[2]);
      if (zuerr(UNIT) != FMTOK) return failed(6, "Message");
      // Skipped only after its fields were taken, which keeps the fields in step with the three
      // atoms of a line.
      if (++number > kept_) continue;  // the further atoms of a crystal
      _impat at{};
      for (int j = 0; j < 3; ++j) {
        // Coordinates are integers in units of 0.00001: 25000 is 0.25.
        double x = static_cast<double>(v[j]) / 100000.0;
        // In a crystal a coordinate outside -1 to 1 moves by one cell, once: 1.25 becomes 0.25,
        // 2.3 becomes 1.3, and exactly 1 stays. A molecule is left as it stands, since shifting
        // single atoms would tear it apart.
        if (!molecule_) {
          if (x > 1.0) x -= 1.0;
          if (x < -1.0) x += 1.0;
        }
        at.xyz[j] = x;
      }
      at.given = 1;
      at.tftype = -1;
      // The record holds a label and three coordinates, no occupancy.
      at.occ = 1.0;
      std::string name(label, strnlen(label, sizeof label));
      trim(name, true, true, false);  // a blank inside is the label's, as "_"
      storetext(at.label, name);
      storetext(at.label2, name);
      // With no type field in the record, the label is passed where other readers give a type
      // symbol.
      if (!addat(at, at.label, at.typesym)) return false;
    }
    return true;
  }

  bool connectivity() {
    if (!molecule_ || h_.nconn <= 0) return true;
    const long n = kept_;
    // The first n numbers are one partner for each atom, the rest are pairs: 12 atoms and a count
    // of 16 make 12 + 4 / 2 = 14 records.
    const long t = n + (h_.nconn - n) / 2;
    // Room for a record per atom also when the count holds fewer.
    if (!allocconn(static_cast<int>(std::max(t, n)))) {
      msgbox("Initial allocation of memory for connectivity table FAILED");
      // The atoms are already stored, so the import goes on without the connections.
      return true;
    }
    if (n <= 0) return true;
    // Atom numbers take two digits up to 99 atoms and three from 100, which also changes how many
    // fit on a line.
    const char* format = n <= 99 ? "(40i2)" : "(26i3)";
    const int perline = n <= 99 ? 40 : 26;
    long read = 0;
    // The counter runs on through both loops below, so the pairs follow the last partner on the
    // same line and a pair may be split: with 39 atoms the first pair has its second number on the
    // next line.
    auto value = [&](long& v) {
      if (read++ % perline == 0 && !nextline(format)) return false;
      (void)zreadfmt(UNIT, "%ld ", &v);
      return zuerr(UNIT) == FMTOK;
    };
    for (long i = 1; i <= n; ++i) {
      long v = 0;
      if (!value(v)) return failed(7);
      setibc(static_cast<int>(i - 1), static_cast<int>(i), static_cast<int>(v));
    }
    for (long i = n + 1; i <= t; ++i) {
      long a = 0, b = 0;
      if (!value(a) || !value(b)) return failed(7);
      setibc(static_cast<int>(i - 1), static_cast<int>(a), static_cast<int>(b));
    }
    return true;
  }

  _lsymm& sym_;
  bool molecule_;
  Header h_;
  int kept_ = 0;
};

// The unique axis of a monoclinic symbol: 0 b, 1 a, 2 c.
int monoaxisof(const std::string& symbol) {
  // The order of the tests matters. "112" is c; "1211" must stop at the second test as b, or the
  // search below would find its "11" and call it a. "211" reaches the search and is a, while
  // "21/c" falls through to b.
  if (symbol.compare(0, 2, "11") == 0) return 2;
  if (!symbol.empty() && symbol[0] == '1') return 0;
  for (int k = 7; k >= 1; --k)
    if (static_cast<std::size_t>(k) + 2 <= symbol.size() && symbol.compare(k, 2, "11") == 0) return 1;
  return 0;
}

// The entries of the file (lines beginning with "#"); the chosen one's header is the next
// line read. False when the chooser was cancelled or the entry was not found.
bool chooseentry() {
  std::FILE* fp = zufp(UNIT);
  if (!fp) return false;
  std::rewind(fp);
  std::string line;
  int count = 0;
  bool full = false;
  while (readline(fp, line)) {
    if (line.empty() || line[0] != '#') continue;
    ++count;
    // Once the list refuses a name no more are offered, but the counting goes on.
    if (!full && !add2list(entryname(line).c_str(), count)) full = true;  // said once
  }
  std::rewind(fp);
  // With a single entry there is nothing to choose, and the reader starts at the top of the file.
  if (count < 2) return true;
  const int chosen = dociflst();
  if (chosen < 1) return false;
  const std::string want = getxdatnam(chosen);
  for (;;) {
    std::fpos_t at;
    // The position is taken before the line is read, so that the matching header can be read again
    // by the formatted reader.
    if (std::fgetpos(fp, &at) != 0 || !readline(fp, line)) break;
    if (line.empty() || line[0] != '#') continue;
    std::string name = entryname(line), wanted = want;
    wanted.resize(NAMELEN, ' ');
    // Entries are found by name, without regard to case; of two with the same name the first is
    // taken.
    if (strnicmp(name.c_str(), wanted.c_str(), NAMELEN) == 0) {
      (void)std::fsetpos(fp, &at);
      return true;
    }
  }
  msgbox("Error reading file - data set not found", "Error");
  return false;
}

}  // namespace

// Sets the axes from the crystal system code and, for codes 5 and 7, from the symbol, which may be
// null. Rhombohedral axes come only from code 7 with a symbol ending in R.
void fdataxes(int code, const char* symbol, int& axtype, int& rhombaxes) {
  rhombaxes = RhombAxes::hexagonal;
  switch (code) {
    case 4:
      axtype = AxesType::tetragonal;
      break;
    case 5: {
      // The minus of an inversion axis is stepped over, so "-3" counts as trigonal like "3"; a
      // symbol starting with neither 3 nor 6 is tetragonal.
      const char* s = symbol && symbol[0] == '-' ? symbol + 1 : symbol;
      axtype = s && s[0] == '3' ? AxesType::trigonal : s && s[0] == '6' ? AxesType::hexagonal : AxesType::tetragonal;
      break;
    }
    case 6:
      axtype = AxesType::cubic;
      break;
    case 7: {
      axtype = AxesType::trigonal;
      const std::string s = trimmed(symbol ? symbol : "");
      if (!s.empty() && (s.back() == 'R' || s.back() == 'r')) rhombaxes = RhombAxes::rhombohedral;
      break;
    }
    default:
      // Other codes are passed on unchanged as the axes type.
      axtype = code;
      break;
  }
}

bool fdat(int noask) {
  _lsymm sym{};
  sym.noncentric = 1;
  if (!askimport(1, noask, 0)) return false;
  // The formatted reader opens the file by its name; a stream opened for it beforehand goes.
  closeimpfile();
  if (!zopenfunit(UNIT)) return false;
  initimport(0);
  const bool molecule = getimolec() != 0;
  if (!chooseentry()) {
    zclose_unit(UNIT);
    return false;
  }
  Reader reader(sym, molecule);
  const bool read = reader.read();
  // Closed before the result is looked at, so a failed read releases the unit too.
  zclose_unit(UNIT);
  if (!read) return false;
  // Possible only now, as the axes type and the symbol come from the cell record.
  if (sym.axtype == AxesType::monoclinic) sym.monoaxis = monoaxisof(trimmed(sym.sghm));
  // Set to primitive whatever the symbol says.
  sym.latletter[0] = 'P';
  sym.lattice = Lattice::primitive;
  return endimport(false, sym);
}
