// Starting an import and taking in its atoms, thermal coefficients, vectors, connectivity,
// data-set names, crystal forms and instructions to skip.
#include "import/impatoms.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/elements.h"
#include "import/impend.h"
#include "import/impsession.h"

namespace {

bool okelements = false;
bool foundforms = false;  // the crystal-form question was asked in this import
bool doforms = false;     // and answered Yes
bool formlimitshown = false;

constexpr int ATOMSTEP = 20;  // capacity step of the input atoms during an import
constexpr int MAXTAGS = 100;
constexpr int TAGLEN = 4;

// A text of a fixed record field, which need not be terminated.
template <std::size_t N>
std::string fieldtext(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// First atoms of each label, for the thermal coefficients that come after the atoms: by the
// whole label, and by key with the first two characters or the first one. Built as atoms
// come (the key tables only once a key is asked for), and again when a label it found no
// longer is what it was.
class LabelIndex {
 public:
  void clear() {
    counted_ = keyed_ = 0;
    slots_.clear();
    two_.clear();
    one_.clear();
  }

  // The atom (from 0), or -1.
  int find(const _aniso& t, int mode) {
    for (int round = 0; round < 2; ++round) {
      update(mode);
      const int i = lookup(t, mode);
      if (i < 0 || matches(i, t, mode)) return i;
      clear();  // a label was changed behind our back: look once more, from scratch
    }
    return -1;
  }

 private:
  static std::string_view labelof(const char* label, std::size_t size) { return {label, strnlen(label, size)}; }
  static std::string_view labelof(int i) { return labelof(inat[i].label, sizeof inat[i].label); }
  static std::uint64_t hashof(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
  }
  static std::int64_t keyof(int impkey, unsigned char c0, unsigned char c1) {
    return (static_cast<std::int64_t>(impkey) << 16) | (c0 << 8) | c1;
  }
  static bool matches(int i, const _aniso& t, int mode) {
    if (i >= bc.natom) return false;
    if (mode == 0) return labelof(i) == labelof(t.label, sizeof t.label);
    return inat[i].impkey == t.impkey && inat[i].label[0] == t.label[0];
  }

  // The whole labels in one open-addressed table of atom numbers: one probe, no allocation
  // per atom, so that 10^5 atoms cost no more each than ten.
  void insert(int i) {
    const std::string_view label = labelof(i);
    for (std::size_t k = hashof(label) & (slots_.size() - 1);; k = (k + 1) & (slots_.size() - 1)) {
      if (slots_[k] < 0) {
        slots_[k] = i;
        return;
      }
      if (labelof(slots_[k]) == label) return;  // the first atom of a label stays
    }
  }
  void update(int mode) {
    const int n = inat ? bc.natom : 0;
    if (counted_ > n || keyed_ > n) clear();
    if (static_cast<std::size_t>(2 * n) > slots_.size()) {
      std::size_t size = 64;
      while (size < static_cast<std::size_t>(4 * n)) size *= 2;
      slots_.assign(size, -1);
      for (int i = 0; i < counted_; ++i) insert(i);
    }
    for (int i = counted_; i < n; ++i) insert(i);
    counted_ = n;
    if (mode == 0) return;
    for (int i = keyed_; i < n; ++i) {
      const _inat& a = inat[i];
      two_.try_emplace(keyof(a.impkey, a.label[0], a.label[0] ? a.label[1] : 0), i);
      one_.try_emplace(keyof(a.impkey, a.label[0], 0), i);
    }
    keyed_ = n;
  }

  int lookup(const _aniso& t, int mode) const {
    if (mode == 0) {
      if (slots_.empty()) return -1;
      const std::string_view label = labelof(t.label, sizeof t.label);
      for (std::size_t k = hashof(label) & (slots_.size() - 1);; k = (k + 1) & (slots_.size() - 1)) {
        if (slots_[k] < 0) return -1;
        if (labelof(slots_[k]) == label) return slots_[k];
      }
    }
    const unsigned char c0 = t.label[0], c1 = t.label[0] ? t.label[1] : 0;
    auto it = two_.find(keyof(t.impkey, c0, c1));
    if (it != two_.end()) return it->second;
    it = one_.find(keyof(t.impkey, c0, 0));
    return it == one_.end() ? -1 : it->second;
  }

  int counted_ = 0, keyed_ = 0;
  CountedVector<int> slots_;
  std::unordered_map<std::int64_t, int> two_, one_;
};

LabelIndex labels;

// An atom's thermal record before its file gives any: a sphere.
void clearassphere(_elip& e) {
  clearrecord(e);
  e.tftype = TfType::sphere;
}

// Thermal records for every atom, those so far cleared as spheres. The block is not cleared
// first: each atom to come clears its own (addat), and the import clears those its atoms did
// not reach when it ends (clearthermalpastatoms), a pass over the block less.
bool havethermal() {
  if (bc.hastfac && elip) return true;
  if (!nalelipunset(bc.natommax)) return false;
  bc.hastfac = 1;
  for (int k = 0; k < bc.natom; ++k) clearassphere(elip[k]);
  return true;
}

bool isspace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool elementsok() { return okelements; }

void beginatomread() {
  okelements = readelem();
  if (!okelements) msgbox("Error in file ELEMENTS - standard defaults will be used");
  foundforms = doforms = formlimitshown = false;
}

void initimport(int mode) {
  setasideforimport();
  newcrys();
  bopoquery();
  bc.impmolec = bc.impbound;
  foundforms = doforms = formlimitshown = false;
  isCSD = false;
  labels.clear();

  bc.symopt = SymOption::notchosen;
  bc.noncentric = 1;
  bc.latletter = 'P';
  bc.lattice = Lattice::primitive;
  bc.rhombaxes = 0;
  bc.cellabc[0] = bc.cellabc[1] = bc.cellabc[2] = 1.0;
  bc.cellang[0] = bc.cellang[1] = bc.cellang[2] = 90.0;
  bc.axtype = 0;
  bc.monoaxis = 0;
  bc.symkind = 0;
  bc.natom = 0;
  bc.nsymop = 0;
  bc.xyzsymok = 1;
  if (mode != 0) bc.symopt = SymOption::custom;
  if (mode > 1) {
    std::memset(bc.symop[0], 0, SYMOPLEN);
    std::memcpy(bc.symop[0], "X,Y,Z; ", 7);
    bc.nsymop = 1;
  }

  okelements = readelem();
  if (!okelements) msgbox("Error in file ELEMENTS - standard defaults will be used");
}

bool allocatom(int n) {
  bc.natom = 0;
  labels.clear();
  return nalinat(n) == 1;
}

int atomsinfile(long long announced, std::FILE* fp, int bytes) {
  constexpr long long UNKNOWN = 1000;  // a stream of no known size
  long long most = UNKNOWN;
  struct stat st {};
  const long at = fp ? std::ftell(fp) : -1;
  if (fp && at >= 0 && fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode))
    most = std::max<long long>(st.st_size - at, 0) / std::max(bytes, 1) + 1;
  return static_cast<int>(std::clamp(announced, 0LL, std::min<long long>(most, GROWTHLIMIT)));
}

bool addat(const _impat& rec, const char* label, const char* typesym) {
  if (bc.natom >= bc.natommax && !ialinat(bc.natommax + ATOMSTEP)) return false;
  const int n = ++bc.natom;
  _inat& a = inat[n - 1];
  clearrecord(a);
  for (int k = 0; k < 3; ++k) a.xyz[k] = rec.xyz[k];
  a.type = wxgen.impno == IMPQVN ? rec.type % 100 : rec.type;
  const std::string reclabel = fieldtext(rec.label);
  std::memcpy(a.label, reclabel.data(), std::min(reclabel.size(), sizeof a.label - 1));
  a.hachspace = 0.1;
  a.useshade = 0;
  a.hachpat = 0;

  if (bc.hastfac && elip) clearassphere(elip[n - 1]);
  if (bc.readtfac && rec.hastf) {
    if (!havethermal()) return false;
    _elip& t = elip[n - 1];
    if (rec.tftype >= 0) t.tftype = rec.tftype;
    for (int k = 0; k < 6; ++k) t.coef[k] = rec.aniso[k];
    if (TfType::onecoefficient(t.tftype)) t.coef[0] = rec.uiso;
  }

  if (bc.hasvectors && atvec) atvec[n - 1] = _atvec{};
  if (rec.hasvec) {
    if (!bc.hasvectors || !atvec) {
      if (!nalatvec(bc.natommax)) return false;
      atvec[n - 1] = _atvec{};
    }
    for (int k = 0; k < 3; ++k) atvec[n - 1].comp[k] = rec.vec[k];
    atvec[n - 1].length = rec.veclen;
    inat[n - 1].shubnikov = rec.hasvec;
  }

  _inat& b = inat[n - 1];
  b.rimcol = static_cast<unsigned>(rgb2cref(rec.rimrgb[0], rec.rimrgb[1], rec.rimrgb[2]));
  b.fillcol = static_cast<unsigned>(rgb2cref(rec.fillrgb[0], rec.fillrgb[1], rec.fillrgb[2]));
  b.rimpat = rec.style[0];
  b.fillpat = rec.style[1];
  b.pen = rec.style[2];
  b.radius = rec.radius;
  b.impkey = rec.impkey;

  if (!okelements) {
    plainelement(n);
    return true;
  }
  if (b.type > 0 && (bc.imptypesrc == 1 || reclabel.empty())) {
    // The type is the element's number; one that no entry has is looked up by its symbol.
    // What the record was given stays, as on the symbol path (a free-form file's radius column).
    const int e = elementbynumber(b.type);
    if (e >= 0) {
      int keep[9];
      std::copy(rec.givenflags, rec.givenflags + 9, keep);
      keep[2] = 1;
      applyelement(n, e, keep);
      return true;
    }
  }
  const bool bysymbol = bc.imptypesrc == 1 && typesym && typesym[0];
  getelemx(n, bysymbol ? typesym : (label ? label : ""), rec.givenflags);
  return true;
}

void clearthermalpastatoms() {
  if (bc.hastfac) clearelipfrom(bc.natom);
}

AtomsSoFar atomssofar() { return {bc.natom, bc.hastfac}; }

void dropatomsafter(const AtomsSoFar& mark) {
  if (mark.natom >= bc.natom) return;
  bc.natom = std::max(mark.natom, 0);
  labels.clear();
  // Without atoms of their own before, the records go as if they had never been made; the
  // next atom with coefficients makes them afresh.
  if (!mark.hastfac) bc.hastfac = 0;
}

void addtfac(_aniso t, int tftype, int mode, int& warned) {
  if (!bc.readtfac) return;
  if (!havethermal()) return;
  const int i = labels.find(t, mode);
  if (i >= 0) {
    elip[i].tftype = tftype;
    for (int k = 0; k < 6; ++k) elip[i].coef[k] = t.coef[k];
    return;
  }
  if (warned == 0)
    msgbox("Temperature factor atom label not identified");
  else if (warned == 1)
    msgbox("Temperature factor atom label not identified - no more warning for this");
  if (warned < 2) ++warned;
}

void addvec(int store, _vector v, int n) {
  if (!inat || n < 0 || n >= bc.natom) return;
  inat[n].shubnikov = v.shubnikov;
  if (store && bc.hasvectors && atvec) {
    for (int k = 0; k < 3; ++k) atvec[n].comp[k] = v.comp[k];
    atvec[n].length = v.len;
  }
}

void corrvec() {
  if (!bc.hasvectors || !atvec) return;
  mettens();
  for (int i = 0; i < bc.natom; ++i) {
    const double q = vmv(atvec[i].comp, bc.metric, atvec[i].comp);
    // A rounding error below zero is a vector of length 0, not a negative length.
    atvec[i].length = std::sqrt(std::max(q, 0.0));
  }
}

bool allocconn(int n) {
  if (n < 0 || !nalibc(n + 10)) {
    bc.conntab = 0;
    return false;
  }
  for (int k = 0; k < std::min(bc.natom, bc.ibcmax); ++k) bc.ibctab[k] = _ibc{k + 1, 0, 0};
  bc.conntab = n;
  return true;
}

void setibc(int i, int a, int b) {
  if (!bc.ibctab || i < 0 || i >= bc.ibcmax) return;
  bc.ibctab[i] = _ibc{a, b, 0};
}

bool testtag(const char* line) {
  if (!line) return false;
  for (int t = 0; t < std::clamp(bc.ntags, 0, MAXTAGS); ++t) {
    // Stored names may be padded with blanks to four characters.
    std::size_t len = strnlen(bc.tagtab[t], TAGLEN);
    while (len > 0 && bc.tagtab[t][len - 1] == ' ') --len;
    if (len == 0) continue;
    std::size_t k = 0;
    while (k < len && line[k] &&
           std::toupper(static_cast<unsigned char>(line[k])) ==
               std::toupper(static_cast<unsigned char>(bc.tagtab[t][k])))
      ++k;
    // "_" starts a SHELX suffix (SADI_CCF3, BOND_*): still the same instruction.
    if (k == len && (line[k] == '\0' || line[k] == '_' || isspace(line[k]))) return true;
  }
  return false;
}

void addtag(const char* tag) {
  if (bc.ntags < 0) bc.ntags = 0;
  if (bc.ntags >= MAXTAGS) {
    toomany(MAXTAGS, "SHELX keywords");
    return;
  }
  char* slot = bc.tagtab[bc.ntags++];
  std::memset(slot, 0, sizeof bc.tagtab[0]);
  if (tag) std::memcpy(slot, tag, strnlen(tag, TAGLEN));
}

bool add2list(const char* name, int i) {
  const int limit = std::clamp(bc.implistmax, 0, 100);
  if (i > limit) {
    msgbox("More than 100 data sets: remainder ignored");
    return false;
  }
  if (i < 1) return false;
  char* slot = wxgen.dsname[i - 1];
  std::memset(slot, 0, sizeof wxgen.dsname[0]);
  if (name) std::memcpy(slot, name, strnlen(name, sizeof wxgen.dsname[0] - 1));
  wxgen.ndatasets = i;
  return true;
}

void imptform(double h, double k, double l, double d) {
  if (!foundforms) {
    doforms = askyesno("This file contains crystal forms - do you want to use them for the boundary?", "") == MB_YES;
    foundforms = true;
  }
  if (!doforms) return;
  if (bc.nformbnd < 0) bc.nformbnd = 0;
  if (bc.nformbnd >= MAXFORM) {
    if (!formlimitshown) toomany(MAXFORM, "crystal forms");
    formlimitshown = true;
    return;
  }
  _infm& f = infm[1][bc.nformbnd++];
  f.hkl[0] = nint(h);
  f.hkl[1] = nint(k);
  f.hkl[2] = nint(l);
  f.dist = d;
}
