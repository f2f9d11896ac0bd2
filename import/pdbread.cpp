// PDB reader.
#include "import/pdbread.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
#include "symmetry/groupfields.h"
#include "symmetry/sgservice.h"

namespace {

constexpr int ATOMSTEP = 500;
constexpr int CONNSTEP = 500;
constexpr std::size_t LINEMAX = 89;  // characters of a line that are looked at

// The fields are read where they stand in the line: a record of 10^5 atoms makes no copies.
using Line = std::string_view;

// Columns `from` to `to` (1-based, inclusive) of a line, as far as the line reaches.
Line columns(Line line, std::size_t from, std::size_t to) {
  if (line.size() < from) return {};
  return line.substr(from - 1, std::min(to, line.size()) - from + 1);
}

// Column c (1-based); a blank beyond the end of the line.
char column(Line line, std::size_t c) { return line.size() >= c ? line[c - 1] : ' '; }

char asciiupper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `key` (upper case) begins the line, in any case.
bool startsci(Line line, Line key) {
  if (line.size() < key.size()) return false;
  for (std::size_t k = 0; k < key.size(); ++k)
    if (asciiupper(line[k]) != key[k]) return false;
  return true;
}

// Tabs, vertical tabs and the other control characters of a residue name or code would end
// its field in the structure file: they are dropped.
bool controlchar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < ' ' || u == 127;
}
char plainchar(char c) { return controlchar(c) ? ' ' : c; }

// The integer at the start of a field after its blanks; `whole` asks that nothing but blanks
// follows it. False when there is none.
bool fieldint(Line field, int& value, bool whole) {
  const char* p = field.data();
  const char* end = p + field.size();
  while (p < end && *p == ' ') ++p;
  if (p < end && *p == '+') ++p;
  // The fields of five columns are read digit by digit; longer numbers by from_chars, which
  // tells when they overflow.
  const bool negative = p < end && *p == '-';
  const char* digits = p + (negative ? 1 : 0);
  const char* next = digits;
  int v = 0;
  while (next < end && next - digits < 9 && *next >= '0' && *next <= '9') v = v * 10 + (*next++ - '0');
  if (next == digits) return false;
  if (next < end && *next >= '0' && *next <= '9') {
    const auto [stop, ec] = std::from_chars(p, end, v);
    if (ec != std::errc()) return false;
    next = stop;
  } else if (negative) {
    v = -v;
  }
  value = v;
  if (whole)
    for (const char* q = next; q < end; ++q)
      if (*q != ' ') return false;
  return true;
}

bool whitespace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A field that is one number and blanks: white space before it, a sign, and the number of
// from_chars taking the rest of the field up to its blanks (the plain decimals of the format
// read as from_chars reads them, faster).
bool fieldnumber(Line field, double& value) {
  const char* p = field.data();
  const char* end = p + field.size();
  while (p < end && whitespace(*p)) ++p;
  if (p < end && *p == '+' && end - p > 1 && (p[1] == '.' || (p[1] >= '0' && p[1] <= '9'))) ++p;
  const char* next = plaindecimal(p, end, value);
  if (!next) {
    const auto [stop, ec] = std::from_chars(p, end, value);
    if (ec != std::errc() || stop == p) return false;
    next = stop;
  }
  for (const char* q = next; q < end; ++q)
    if (*q != ' ') return false;
  return true;
}

// The coordinates of columns 31-54: three fields of eight columns, as the format has them
// (a large negative number may touch its neighbour); failing that, three numbers between
// blanks, as files written by hand have them.
bool coordinates(Line line, double xyz[3]) {
  double v[3];
  const bool fixed = fieldnumber(columns(line, 31, 38), v[0]) && fieldnumber(columns(line, 39, 46), v[1]) &&
                     fieldnumber(columns(line, 47, 54), v[2]);
  if (!fixed && mysscanf(std::string(columns(line, 31, 54)).c_str(), "%f %f %f", &v[0], &v[1], &v[2]) != 3)
    return false;
  // An infinite or undefined position is no position.
  if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) return false;
  std::copy(v, v + 3, xyz);
  return true;
}

// The element symbols of the table, by their two upper-case characters (a blank first for a
// one-letter symbol): columns 77-78 that name one are taken whatever the format version.
class ElementSymbols {
 public:
  explicit ElementSymbols(bool tableread) : tableread_(tableread) {
    if (!tableread) return;
    for (int k = 1; k < std::min(nelem, MNELEM); ++k)
      known_[index(symbel[k][0], symbel[k][1])] = true;
  }

  // Columns 77-78 name an element: one or two letters, right-justified or not.
  bool named(Line text) const {
    std::size_t b = 0, e = text.size();
    while (b < e && whitespace(text[b])) ++b;
    while (e > b && whitespace(text[e - 1])) --e;
    const Line sym = text.substr(b, e - b);
    if (sym.empty() || sym.size() > 2) return false;
    for (const char c : sym)
      if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    if (!tableread_) return true;
    return known_[index(asciiupper(sym.size() == 2 ? sym[0] : ' '), asciiupper(sym.back()))];
  }

  // elementbysymbol(label), which looks at the first two characters only: a file names few
  // elements, each remembered once met (the table does not change while a file is read).
  int entry(const char* label) {
    const std::size_t key = index(label[0], label[0] ? label[1] : '\0');
    Met& m = met_[(key * 40503u >> 4) % met_.size()];
    if (m.key != static_cast<int>(key)) m = {static_cast<int>(key), elementbysymbol(label)};
    return m.entry;
  }

 private:
  struct Met {
    int key = -1, entry = 0;
  };
  static std::size_t index(char c1, char c2) {
    return static_cast<std::size_t>(static_cast<unsigned char>(c1)) << 8 | static_cast<unsigned char>(c2);
  }
  bool tableread_;
  std::bitset<65536> known_;
  std::array<Met, 64> met_{};
};

// The element text of an ATOM or HETATM line, for the element lookup.
Line elementtext(Line line, bool version2, const ElementSymbols& symbols) {
  const Line given = columns(line, 77, 78);
  if (version2 || symbols.named(given)) return given;
  if (column(line, 14) == 'H' && column(line, 13) != 'R' && column(line, 13) != 'T') return "H";
  if (column(line, 13) == ' ') return line.size() >= 14 ? line.substr(13, 1) : Line(" ");
  if (columns(line, 18, 20) == "NAD") return columns(line, 14, 16);
  return columns(line, 13, 16);
}

// Pairs of serial numbers, either way round, in a table of open addressing: one look per pair
// of a CONECT record.
class PairSet {
 public:
  // True when the pair was not in the set before.
  bool insert(int a, int b) {
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::max(a, b))) << 32) |
                              static_cast<std::uint32_t>(std::min(a, b));
    if (2 * (count_ + 1) > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t h = hash(key) & mask;; h = (h + 1) & mask) {
      if (slots_[h] == key) return false;
      if (slots_[h] == 0) {  // no key is 0: both serials are positive
        slots_[h] = key;
        ++count_;
        return true;
      }
    }
  }

 private:
  static std::size_t hash(std::uint64_t k) { return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ULL) >> 17); }
  void grow() {
    std::vector<std::uint64_t> old(std::max<std::size_t>(64, 2 * slots_.size()), 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const std::uint64_t k : old) {
      if (k == 0) continue;
      std::size_t h = hash(k) & mask;
      while (slots_[h] != 0) h = (h + 1) & mask;
      slots_[h] = k;
    }
  }
  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
};

class Reader {
 public:
  // Reads limpfile to its end; false when memory ran out.
  bool read();
  // What follows the reading: connectivity, the molecule's settings, the messages and the
  // conversion question.
  bool finish();

  bool tableread = false;  // the element table was read for this import

 private:
  bool atomline(Line line, bool hetatm, ElementSymbols& symbols);
  bool conectline(Line line);
  void scaleline(Line line, int row);
  bool connectivity();
  void molecule();
  bool tocrystal();

  char accepted_ = 0;  // the alternate location taken
  bool altmet_ = false;
  // The atoms met in alternate locations, by their name, residue and chain (columns 13-27
  // without 17): the position of the one kept, 0 while none is.
  std::unordered_map<std::string, int> alternates_;
  bool asked_ = false;
  bool useconn_ = true;
  bool version2_ = false;
  Mat33 scale_ = Mat33::identity();
  double scaleunit_[3][3] = {};  // the unit of the last decimal of each element as written; 0 not read
  Vec3 shift_;
  std::string symbol_;
  PairSet pairs_;
};

bool Reader::read() {
  std::string text;
  (void)readall(limpfile, text);  // a file that fails on the way gives what was read, as line by line
  ElementSymbols symbols(tableread);
  std::size_t pos = 0;
  Line line;
  int lineno = 0;
  FaultScope faults(&lineno);
  while (nextline(text, pos, line)) {
    ++lineno;
    if (line.size() > LINEMAX) line = line.substr(0, LINEMAX);
    if (line.empty()) continue;
    // By the first letter first: the records are told apart by it, but for two of them.
    switch (asciiupper(line[0])) {
      case 'A':
        if (startsci(line, "ATOM") && !atomline(line, false, symbols)) return false;
        break;
      case 'H':
        if (startsci(line, "HETATM")) {
          if (!atomline(line, true, symbols)) return false;
        } else if (startsci(line, "HEADER")) {
          const std::string id(columns(line, 63, 66)), text(columns(line, 11, 63));
          std::string title = id.empty() ? text : id + " " + text;
          trim(title, false, true, false);
          storetext(wxgen.title, title);
        }
        break;
      case 'C':
        if (startsci(line, "CONECT")) {
          if (!conectline(line)) return false;
        } else if (startsci(line, "CRYST1")) {
          symbol_ = std::string(columns(line, 56, 66));
          trim(symbol_, true, true, false);
        }
        break;
      case 'R':
        if (startsci(line, "REMARK") && line.find("V. 2.0") != Line::npos) version2_ = true;
        break;
      case 'S':
        if (startsci(line, "SCALE1") || startsci(line, "SCALE2") || startsci(line, "SCALE3"))
          scaleline(line, line[5] - '1');
        break;
      case 'M':
        // Each model has its own alternate locations.
        if (startsci(line, "MODEL")) alternates_.clear();
        break;
      default:
        break;
    }
  }
  return true;
}

void Reader::scaleline(Line line, int row) {
  double v[4];
  const std::string numbers(line.size() > 7 ? line.substr(7) : Line());
  int n = line.size() > 7 ? mysscanf(numbers.c_str(), "%f %f %f %f", &v[0], &v[1], &v[2], &v[3]) : 0;
  for (int k = 0; k < n; ++k)
    if (!std::isfinite(v[k])) n = k;  // a number that is none ends what was read
  for (int k = 0; k < std::min(n, 3); ++k) scale_.m[row][k] = v[k];
  // The decimals of each element as the line writes it; numbers that run together are none.
  std::string_view rest(numbers);
  for (int k = 0; k < 3; ++k) {
    const std::size_t from = std::min(rest.size(), rest.find_first_not_of(" \t"));
    const std::size_t to = std::min(rest.size(), rest.find_first_of(" \t", from));
    scaleunit_[row][k] = k < n ? lastdecimal(rest.substr(from, to - from)) : 0.0;
    rest.remove_prefix(to);
  }
  if (n == 4) {
    (row == 0 ? shift_.x : row == 1 ? shift_.y : shift_.z) = v[3];
  } else {
    fault(numbered("Error reading SCALE%d line", row + 1));
  }
}

// An atom of the accepted alternate location, or the first location of an atom that has none
// in the accepted one (the atoms of the file are those of its mmCIF form): a later line in the
// accepted location takes its place.
bool Reader::atomline(Line line, bool hetatm, ElementSymbols& symbols) {
  if (bc.natom + 1 > bc.natommax && !ialinat(bc.natommax + ATOMSTEP)) return false;
  const char alt = plainchar(column(line, 17));
  int* kept = nullptr;
  if (alt != ' ') {
    altmet_ = true;
    if (!accepted_) accepted_ = alt;
    std::string key(15, ' ');
    for (std::size_t c = 13; c <= 27; ++c) key[c - 13] = c == 17 ? ' ' : column(line, c);
    kept = &alternates_[key];
    if (alt != accepted_ && *kept) return true;
  }
  double xyz[3];
  if (!coordinates(line, xyz)) {
    fault("Error reading atom coordinate line");
    return true;
  }
  const bool replace = kept && *kept && alt == accepted_ && pdbat[*kept - 1].altloc != accepted_;
  const int n = replace ? *kept : ++bc.natom;
  if (kept) *kept = n;
  _inat& a = inat[n - 1];
  a = _inat{};
  _pdbat& p = pdbat[n - 1];
  p = _pdbat{};
  p.altloc = alt;
  const Line resname = columns(line, 18, 20);
  for (std::size_t k = 0, to = 0; k < resname.size(); ++k)
    if (!controlchar(resname[k])) p.resname[to++] = resname[k];
  if (!fieldint(columns(line, 7, 11), p.serial, false)) p.serial = 0;
  p.kind = hetatm ? 2 : 1;

  storetext(a.label, elementtext(line, version2_, symbols));
  if (tableread) {
    applyelement(n, symbols.entry(a.label), nullptr);  // setdeflt(n, true), the lookup remembered
  } else {
    setdeflt(n, false);
  }
  // The name's blanks around it pad its columns; one inside is its own ("C A"), kept as "_".
  storetext(a.label, labelfield(columns(line, 13, 16)));

  p.chain = plainchar(column(line, 22));
  if (!fieldint(columns(line, 23, 27), p.resseq, false)) p.resseq = 0;
  p.icode = plainchar(column(line, 27));

  std::copy(xyz, xyz + 3, a.xyz);
  a.linewidth = 0.0;
  a.shubnikov = 1;
  return true;
}

bool Reader::conectline(Line line) {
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
    if (!pairs_.insert(atom, partner)) continue;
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
  // Serials have five columns: a table over their range finds the first atom of each.
  int low = pdbat[0].serial, high = low;
  for (int i = 1; i < bc.natom; ++i) {
    low = std::min(low, pdbat[i].serial);
    high = std::max(high, pdbat[i].serial);
  }
  std::vector<int> position(static_cast<std::size_t>(high - low) + 1, 0);
  for (int i = bc.natom - 1; i >= 0; --i) position[static_cast<std::size_t>(pdbat[i].serial - low)] = i + 1;
  auto atomof = [&](int serial) {
    return serial < low || serial > high ? 0 : position[static_cast<std::size_t>(serial - low)];
  };
  int kept = 0, highest = -1;
  for (int k = 0; k < bc.conntab; ++k) {
    _ibc e = bc.ibctab[k];
    const int a = atomof(e.at1), b = atomof(e.at2);
    if (a == 0 || b == 0 || a == b) continue;
    e.at1 = a;
    e.at2 = b;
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
  makep1();
  bc.ptgsym = 1;
}

// Fractional coordinates and the cell by the SCALE records, and the space group of CRYST1;
// false (refused) for a matrix with no inverse or a cell the structure file would not read back.
bool Reader::tocrystal() {
  for (int i = 0; i < bc.natom; ++i) (scale_ * Vec3::from(inat[i].xyz) + shift_).to(inat[i].xyz);
  // H 3 counts as R 3 for the cell, as on the mmCIF path, which keeps only the symbol it maps to.
  const std::string symbol = pdbsymbol(symbol_);
  if (!cellfromfractional(scale_, scaleunit_, bc.cellabc, bc.cellang, namesrhombohedralgroup(symbol.c_str())))
    return refuseimport(badcellmessage);
  setisyst();
  bc.impmolec = 0;
  bc.transoff[0] = bc.transoff[1] = bc.transoff[2] = 0;
  bc.symkind = 0;
  // A crystal, not a molecule with a point group: the flag and the number the molecule set
  // go back to those of every crystal import.
  bc.ptgsym = 0;
  bc.ptgroupno = 0;
  storetext(bc.sghm, pdbsymbol(symbol_));
  storetext(bc.sghall, "");
  storetext(bc.sgnumber, "");
  // The group is assigned and checked against the axes as for any other import.
  (void)assignsym(0);  // a symbol it does not know is reported; the user chooses the group then
  bc.symopt = SymOption::spacegroup;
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
  // The start of the import has just read the element table: its outcome stands.
  reader.tableread = elementsok();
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
