// PDB reader.
#include "import/pdbread.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/arrays.h"
#include "core/busycursor.h"
#include "core/faulttally.h"
#include "core/geom.h"
#include "core/lineio.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "import/elements.h"
#include "import/impatoms.h"
#include "import/impcell.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/pdbmode.h"
#include "strfile/readfile.h"

namespace {

constexpr int ATOMSTEP = 500;
constexpr int CONNSTEP = 500;
constexpr std::size_t LINEMAX = 89;  // characters of a line that are looked at

// Columns `from` to `to` (1-based, inclusive) of a line, as far as the line reaches.
std::string columns(const std::string& line, std::size_t from, std::size_t to) {
  if (line.size() < from) return {};
  return line.substr(from - 1, std::min(to, line.size()) - from + 1);
}

// Column c (1-based); a blank beyond the end of the line.
char column(const std::string& line, std::size_t c) { return line.size() >= c ? line[c - 1] : ' '; }

bool startsci(const std::string& line, const char* key) {
  const std::size_t n = std::strlen(key);
  return line.size() >= n && strnicmp(line.c_str(), key, static_cast<unsigned>(n)) == 0;
}

// The integer at the start of a field after its blanks; `whole` asks that nothing but blanks
// follows it. False when there is none.
bool fieldint(const std::string& field, int& value, bool whole) {
  const char* p = field.c_str();
  const char* end = p + field.size();
  while (p < end && *p == ' ') ++p;
  if (p < end && *p == '+') ++p;
  const auto [next, ec] = std::from_chars(p, end, value);
  if (ec != std::errc() || next == p) return false;
  if (whole)
    for (const char* q = next; q < end; ++q)
      if (*q != ' ') return false;
  return true;
}

// A field that is one number and blanks.
bool fieldnumber(const std::string& field, double& value) {
  const std::size_t used = scandouble(field.c_str(), value);
  if (used == 0) return false;
  return field.find_first_not_of(' ', used) == std::string::npos;
}

// The coordinates of columns 31-54: three fields of eight columns, as the format has them
// (a large negative number may touch its neighbour); failing that, three numbers between
// blanks, as files written by hand have them.
bool coordinates(const std::string& line, double xyz[3]) {
  double v[3];
  const bool fixed = fieldnumber(columns(line, 31, 38), v[0]) && fieldnumber(columns(line, 39, 46), v[1]) &&
                     fieldnumber(columns(line, 47, 54), v[2]);
  if (!fixed && mysscanf(columns(line, 31, 54).c_str(), "%f %f %f", &v[0], &v[1], &v[2]) != 3) return false;
  // An infinite or undefined position is no position.
  if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) return false;
  std::copy(v, v + 3, xyz);
  return true;
}

// Columns 77-78 name an element of the table: one or two letters, right-justified or not.
bool elementcolumns(const std::string& text, bool tableread) {
  std::string sym = text;
  trim(sym, true, true, false);
  if (sym.empty() || sym.size() > 2) return false;
  for (const char c : sym)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  if (!tableread) return true;
  const char c1 = static_cast<char>(std::toupper(static_cast<unsigned char>(sym.size() == 2 ? sym[0] : ' ')));
  const char c2 = static_cast<char>(std::toupper(static_cast<unsigned char>(sym.back())));
  for (int k = 1; k < std::min(nelem, MNELEM); ++k)
    if (symbel[k][0] == c1 && symbel[k][1] == c2) return true;
  return false;
}

// The element text of an ATOM or HETATM line, for the element lookup.
std::string elementtext(const std::string& line, bool version2, bool tableread) {
  const std::string given = columns(line, 77, 78);
  if (version2 || elementcolumns(given, tableread)) return given;
  const std::string name = columns(line, 13, 16);
  if (column(line, 14) == 'H' && column(line, 13) != 'R' && column(line, 13) != 'T') return "H";
  if (column(line, 13) == ' ') return std::string(1, column(line, 14));
  if (columns(line, 18, 20) == "NAD") return columns(line, 14, 16);
  return name;
}

std::uint64_t pairkey(int a, int b) {
  const auto lo = static_cast<std::uint32_t>(std::min(a, b));
  const auto hi = static_cast<std::uint32_t>(std::max(a, b));
  return (static_cast<std::uint64_t>(hi) << 32) | lo;
}

class Reader {
 public:
  // Reads limpfile to its end; false when memory ran out.
  bool read();
  // What follows the reading: connectivity, the molecule's settings, the messages and the
  // conversion question.
  bool finish();

  bool tableread = false;  // the element table was read for this import

 private:
  bool atomline(const std::string& line, bool hetatm);
  bool conectline(const std::string& line);
  void scaleline(const std::string& line, int row);
  bool connectivity();
  void molecule();
  bool tocrystal();

  char accepted_ = 0;  // the alternate location taken
  bool altmet_ = false;
  bool asked_ = false;
  bool useconn_ = true;
  bool version2_ = false;
  Mat33 scale_ = Mat33::identity();
  Vec3 shift_;
  std::string symbol_;
  int firstdiff_ = 0;  // first atom (from 1) whose serial is not its position
  std::unordered_set<std::uint64_t> pairs_;

};

bool Reader::read() {
  std::string line;
  int lineno = 0;
  FaultScope faults(&lineno);
  while (readline(limpfile, line)) {
    ++lineno;
    if (line.size() > LINEMAX) line.resize(LINEMAX);
    if (startsci(line, "REMARK")) {
      if (line.find("V. 2.0") != std::string::npos) version2_ = true;
    } else if (startsci(line, "HEADER")) {
      std::string id = columns(line, 63, 66);
      std::string title = id.empty() ? columns(line, 11, 63) : id + " " + columns(line, 11, 63);
      trim(title, false, true, false);
      storetext(wxgen.title, title);
    } else if (startsci(line, "TER")) {
    } else if (startsci(line, "CRYST1")) {
      symbol_ = columns(line, 56, 66);
      trim(symbol_, true, true, false);
    } else if (startsci(line, "SCALE1") || startsci(line, "SCALE2") || startsci(line, "SCALE3")) {
      scaleline(line, line[5] - '1');
    } else if (startsci(line, "ATOM") || startsci(line, "HETATM")) {
      if (!atomline(line, startsci(line, "HETATM"))) return false;
    } else if (startsci(line, "CONECT")) {
      if (!conectline(line)) return false;
    }
  }
  return true;
}

void Reader::scaleline(const std::string& line, int row) {
  double v[4];
  int n = line.size() > 7 ? mysscanf(line.c_str() + 7, "%f %f %f %f", &v[0], &v[1], &v[2], &v[3]) : 0;
  for (int k = 0; k < n; ++k)
    if (!std::isfinite(v[k])) n = k;  // a number that is none ends what was read
  for (int k = 0; k < std::min(n, 3); ++k) scale_.m[row][k] = v[k];
  if (n == 4) {
    (row == 0 ? shift_.x : row == 1 ? shift_.y : shift_.z) = v[3];
  } else {
    fault(numbered("Error reading SCALE%d line", row + 1));
  }
}

bool Reader::atomline(const std::string& line, bool hetatm) {
  if (bc.natom + 1 > bc.natommax && !ialinat(bc.natommax + ATOMSTEP)) return false;
  const char alt = column(line, 17);
  if (alt != ' ') {
    altmet_ = true;
    if (!accepted_) accepted_ = alt;
    if (alt != accepted_) return true;
  }
  const int n = ++bc.natom;
  _inat& a = inat[n - 1];
  a = _inat{};
  _pdbat& p = pdbat[n - 1];
  p = _pdbat{};
  p.altloc = alt;
  storetext(p.resname, columns(line, 18, 20));
  if (!fieldint(columns(line, 7, 11), p.serial, false)) p.serial = 0;
  if (firstdiff_ == 0 && p.serial != n) firstdiff_ = n;
  p.kind = hetatm ? 2 : 1;

  storetext(a.label, elementtext(line, version2_, tableread));
  setdeflt(n, tableread);
  std::string name = columns(line, 13, 16);
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  storetext(a.label, name);

  p.chain = column(line, 22);
  if (!fieldint(columns(line, 23, 27), p.resseq, false)) p.resseq = 0;
  p.icode = column(line, 27);

  if (!coordinates(line, a.xyz)) {
    fault("Error reading atom coordinate line");
    --bc.natom;
    return true;
  }
  a.linewidth = 0.0;
  a.shubnikov = 1;
  return true;
}

bool Reader::conectline(const std::string& line) {
  if (!useconn_) return true;
  if (!asked_) {
    asked_ = true;
    if (askyesno("Ignore connectivity table(s) (recommended)?", "") == MB_YES) {
      useconn_ = false;
      return true;
    }
  }
  int atom = 0;
  if (!fieldint(columns(line, 7, 11), atom, false) || atom <= 0) return true;
  for (int f = 0; f < 10; ++f) {
    int partner = 0;
    const std::size_t from = 12 + 5 * static_cast<std::size_t>(f);
    if (!fieldint(columns(line, from, from + 4), partner, true) || partner <= 0) continue;
    if (!pairs_.insert(pairkey(atom, partner)).second) continue;
    if (bc.ibcmax <= 0 || !bc.ibctab) {
      if (!nalibc(CONNSTEP)) return false;
      bc.conntab = 0;
    } else if (bc.conntab >= bc.ibcmax && !ialibc(bc.ibcmax + CONNSTEP, bc.conntab)) {
      return false;
    }
    const int kind = f < 4 ? 0 : (f == 6 || f == 9) ? 2 : 1;
    bc.ibctab[bc.conntab++] = _ibc{atom, partner, kind};
  }
  return true;
}

// The table's serial numbers become atom positions; pairs that name no atom read go, so that
// the bond builder sees positions only. Then one bond record per kind met, ahead of any
// bonds kept from before.
bool Reader::connectivity() {
  bc.nconnrec = 0;
  if (bc.conntab <= 0 || !bc.ibctab) {
    bc.conntab = 0;
    return true;
  }
  std::unordered_map<int, int> position;
  position.reserve(static_cast<std::size_t>(bc.natom));
  for (int i = 0; i < bc.natom; ++i) position.try_emplace(pdbat[i].serial, i + 1);
  int kept = 0, highest = -1;
  for (int k = 0; k < bc.conntab; ++k) {
    _ibc e = bc.ibctab[k];
    const auto a = position.find(e.at1), b = position.find(e.at2);
    if (a == position.end() || b == position.end() || a->second == b->second) continue;
    e.at1 = a->second;
    e.at2 = b->second;
    bc.ibctab[kept++] = e;
    highest = std::max(highest, e.code);
  }
  bc.conntab = kept;
  if (highest < 0) return true;

  const int records = highest + 1;
  const int old = std::max(bc.nbond, 0);
  if (bc.nbondmax <= 0 && !ialinbo(10)) return false;
  if (bc.nbondmax < old + records && !ialinbo(old + records)) return false;
  std::memmove(inbo + records, inbo, static_cast<std::size_t>(old) * sizeof *inbo);
  for (int k = 0; k < records; ++k) {
    _inbo& b = inbo[k];
    b = _inbo{};
    b.type1 = b.type2 = -3 - k;
    b.radius = 0.05;
    b.rimpat = 15;
    b.fillpat = 0;
    b.pen = 1;
    b.rimcol = bc.blackcref;
    b.fillcol = bc.whitecref;
  }
  bc.nbond = old + records;
  bc.nconnrec = records;
  return true;
}

// A molecule in Cartesian coordinates in the unit cell, without symmetry, whose input atoms
// are the generated atoms.
void Reader::molecule() {
  Mat33::identity().to(bc.xtocart);
  Mat33::identity().to(bc.carttox);
  bc.symopt = SymOption::nosymmetry;
  bc.bndoption = Boundary::inputatoms;
  bc.transoff[0] = bc.transoff[1] = bc.transoff[2] = 1;
  bc.clinoon = 0;
  bc.dispformmode = 2;
  for (int k = 0; k < 3; ++k) {
    bc.cellabc[k] = 1.0;
    bc.cellang[k] = 90.0;
  }
  storetext(bc.sghm, "P1");
  storetext(bc.sghall, "P 1");
  storetext(bc.sgnumber, "1");
  bc.ptgsym = 1;
  bc.lattice = Lattice::primitive;
  bc.latletter = 'P';
  bc.noncentric = 1;
  std::memset(bc.symop[0], 0, SYMOPLEN);
  std::memcpy(bc.symop[0], "X,Y,Z;", 6);
  bc.nsymop = 1;
}

// Fractional coordinates and the cell by the SCALE records, and the space group of CRYST1;
// false (refused) for a cell the structure file would not read back.
bool Reader::tocrystal() {
  for (int i = 0; i < bc.natom; ++i) (scale_ * Vec3::from(inat[i].xyz) + shift_).to(inat[i].xyz);
  (void)cellfromfractional(scale_, bc.cellabc, bc.cellang);  // singular: the unit cell of molecule() stays
  setisyst();
  bc.impmolec = 0;
  bc.transoff[0] = bc.transoff[1] = bc.transoff[2] = 0;
  bc.symkind = 0;
  bc.symopt = SymOption::spacegroup;
  storetext(bc.sghm, symbol_);
  storetext(bc.sghall, "");
  storetext(bc.sgnumber, "");
  (void)assignsym(0);  // a symbol it does not know is reported; the user chooses the group then
  if (!cellkeepable()) return refuseimport(badcellmessage);
  stdbound(0);
  return true;
}

bool Reader::finish() {
  if (!connectivity()) return false;
  molecule();
  setarrow();
  if (altmet_) {
    msgbox(numbered("Atoms in alternate locations found - accepted only those designated '%c'", accepted_));
  }
  // A SCALE matrix of a crystal differs from the identity on all of its diagonal.
  bool crystal = true;
  for (int k = 0; k < 3; ++k)
    if (std::fabs(scale_.m[k][k] - 1.0) <= wxgen.tol) crystal = false;
  if (crystal && askyesno("Convert back to crystal (fractional) coordinates?", "") == MB_YES) {
    return tocrystal();
  }
  if (bc.impgenbonds) {
    const int radii = bc.bndradsrc;
    bc.bndradsrc = 1;
    uihooks().genbonds();
    bc.bndradsrc = radii;
  }
  return true;
}

}  // namespace

bool qpdb(int noask) {
  bc.nconnrec = 0;
  if (!askimport(IMPPDB, noask, 1)) return false;
  initimport(0);
  Reader reader;
  reader.tableread = readelem();
  if (!reader.tableread &&
      msgbox("Error in file ELEMENTS - standard defaults will be used", "", MB_OK | MB_CANCEL) == MB_CANCEL) {
    closeimpfile();
    return false;
  }
  bc.conntab = 0;
  pdb.present = 1;
  pdb.quickbond = 1;
  if (!nalinat(ATOMSTEP)) {
    pdb.present = 0;
    closeimpfile();
    return false;
  }
  bc.natom = 0;
  setwatch(1);
  const bool read = reader.read();
  closeimpfile();
  if (!read) {
    setarrow();
    return false;
  }
  // A file without an atom replaces nothing: the structure before it comes back.
  if (bc.natom < 1) {
    setarrow();
    return refuseimport("No atoms found in import file");
  }
  if (!reader.finish()) return false;
  commitimport();
  return true;
}
