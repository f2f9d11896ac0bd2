// Bond generation from atomic radii.
#include "input/bondgen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/busycursor.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "input/radii.h"

namespace {

constexpr int maxtypes = 120;      // distinct atom types paired
constexpr double covalentmin = 0.2;  // Angstrom, the shortest bond of every record but H bonds
constexpr double unmatchedradius = 0.8;

// Radius sources of bc.bndradsrc; any other value (0) is by label.
constexpr int byType = 1;
constexpr int byInputRadius = 2;

bool ishydrogen(int type) { return type == 1 || type == 98 || type == 99; }

struct TypeEntry {
  int type;
  double radius;       // of the generation
  int catan;
  double inputradius;  // signed radius of the first input atom of the type
  int pdbkind;         // PDB record kind of that atom; 1 without PDB data
};

// Builds the type list in the order of first occurrence. Lookups that fail are collected and
// reported once, after the loop.
std::vector<TypeEntry> typelist(bool& hydrogen) {
  std::vector<TypeEntry> list;
  std::unordered_map<int, int> seen;
  std::string unmatched;
  bool full = false;
  hydrogen = false;
  for (int i = 1; i <= bc.natom; ++i) {
    const _inat& a = inat[i - 1];
    if (seen.count(a.type)) continue;
    if (static_cast<int>(list.size()) >= maxtypes) {
      full = true;
      continue;
    }
    seen.emplace(a.type, static_cast<int>(list.size()));
    TypeEntry e{a.type, 0.0, 0, a.radius, 1};
    if (bc.bndradsrc == byInputRadius) {
      e.radius = std::fabs(a.radius);
      radiibytype(i);  // only for the cation/anion code
    } else {
      const int k = bc.bndradsrc == byType ? radiibytype(i) : radiibylabel(i);
      if (k >= 0) {
        e.radius = radtab.radius[k];
      } else {
        e.radius = unmatchedradius;
        if (!unmatched.empty()) unmatched += ' ';
        unmatched += bc.bndradsrc == byType ? std::to_string(a.type) : std::string(a.label, strnlen(a.label, 8));
      }
    }
    e.catan = lcatan;
    if (pdb.present && pdbat) e.pdbkind = pdbat[i - 1].kind;
    if (bc.hbondson == 1 && ishydrogen(a.type)) hydrogen = true;
    list.push_back(e);
  }
  if (full) toomany(maxtypes, "atom types");
  if (!unmatched.empty()) {
    ui().log("Not matched in RADII: " + unmatched);
    msgbox(bc.bndradsrc == byType ? "Atom type (number) not matched in RADII file"
                                  : "Atom label not matched in RADII file");
  }
  return list;
}

double cylinder(const TypeEntry& a, const TypeEntry& b) {
  if (bc.bndcylmode == 0) return bc.bndcylfac * std::min(std::fabs(a.inputradius), std::fabs(b.inputradius));
  return bc.bndcylrad;
}

// Appends a copy of the template's style; false when the array cannot grow.
bool append(const _inbo& style, _inbo*& out) {
  if (bc.nbond >= bc.nbondmax && !ialinbo(0)) return false;
  _inbo& r = inbo[bc.nbond++];
  r = _inbo{};
  r.rimcol = style.rimcol;
  r.fillcol = style.fillcol;
  r.rimpat = style.rimpat;
  r.fillpat = style.fillpat;
  r.pen = style.pen;
  out = &r;
  return true;
}

const _hbspec* hbrow(int acceptor) {
  const int n = std::clamp(bc.nhbtypes, 0, static_cast<int>(std::size(bc.hbtab)));
  for (int k = 0; k < n; ++k)
    if (bc.hbtab[k].type == acceptor) return &bc.hbtab[k];
  return nullptr;
}

// The records of every pair (i, j), i <= j, of the type list; false when the array cannot grow.
bool makepairs(const std::vector<TypeEntry>& types, bool hydrogen, const _inbo& style) {
  const int n = static_cast<int>(types.size());
  for (int i = 0; i < n; ++i) {
    const TypeEntry& a = types[i];
    if (a.radius <= 0.0) continue;
    for (int j = i; j < n; ++j) {
      const TypeEntry& b = types[j];
      if (b.radius <= 0.0) continue;
      if (pdb.present && b.pdbkind == 0) continue;
      if (bc.bndpairs == 1 && std::abs(a.catan + b.catan) > 1) continue;
      _inbo* r = nullptr;
      const bool ha = ishydrogen(a.type), hb = ishydrogen(b.type);
      if (hydrogen && ha && hb) continue;
      if (const _hbspec* h = hydrogen && (ha || hb) ? hbrow(ha ? b.type : a.type) : nullptr) {
        // The hydrogen bond, dashed, then the covalent bond up to where it starts.
        if (!append(style, r)) return false;
        r->type1 = a.type;
        r->type2 = b.type;
        r->dmin = h->dmin;
        r->dmax = h->dmax;
        r->dashed = 1;
        r->radius = 0.0;
        r->intermol = h->intermol;
        if (!append(style, r)) return false;
        r->type1 = a.type;
        r->type2 = b.type;
        r->dmin = covalentmin;
        r->dmax = h->dmin;
        r->radius = cylinder(a, b);
        continue;
      }
      if (!append(style, r)) return false;
      r->type1 = a.type;
      r->type2 = b.type;
      r->dmin = covalentmin;
      r->dmax = bc.bndfrac * (std::fabs(a.radius) + std::fabs(b.radius));
      r->radius = cylinder(a, b);
    }
  }
  return true;
}

}  // namespace

bool bondgen2() {
  setwatch(1);
  if (!readradii()) {
    setwatch(0);
    return false;
  }
  if (bc.bndkeepold == 0 && bc.conntab != 0 &&
      msgbox("Delete the connectivity table(s) ?", "", MB_YES_NO) != MB_YES)
    bc.bndkeepold = 1;
  // Read before anything is appended: the first new record overwrites it.
  const _inbo style = inbo ? inbo[bc.nbond] : _inbo{};
  if (bc.bndkeepold == 0) {
    bc.nbond = 0;
    bc.conntab = 0;
    bc.nconnrec = 0;
  }
  bool hydrogen = false;
  const std::vector<TypeEntry> types = typelist(hydrogen);
  const bool made = makepairs(types, hydrogen, style);
  setwatch(0);
  return made;
}

GenbondOptions loadgenbondoptions() {
  GenbondOptions o;
  o.deleteold = bc.bndkeepold == 0;
  o.fraction = bc.bndfrac;
  o.cylrad = bc.bndcylrad;
  o.cylfac = bc.bndcylfac;
  o.cylmode = bc.bndcylmode;
  o.radsrc = bc.bndradsrc;
  o.pairs = bc.bndpairs;
  o.hbonds = bc.hbondson != 0;
  return o;
}

void storegenbondoptions(const GenbondOptions& o) {
  bc.bndkeepold = o.deleteold ? 0 : 1;
  bc.bndfrac = o.fraction;
  bc.bndcylrad = o.cylrad;
  bc.bndcylfac = o.cylfac;
  bc.bndcylmode = o.cylmode;
  bc.bndradsrc = o.radsrc;
  bc.bndpairs = o.pairs;
  bc.hbondson = o.hbonds ? 1 : 0;
}

bool makebondtemplate(int first) {
  if (bc.nbondmax == 0 || !inbo) return ialinbo(first) != 0;
  if (bc.nbond >= bc.nbondmax) return ialinbo(0) != 0;
  return true;
}

void plainbondtemplate() {
  _inbo& t = inbo[bc.nbond];
  t.rimcol = static_cast<unsigned>(rgb2cref(0, 0, 0));
  t.fillcol = static_cast<unsigned>(rgb2cref(255, 255, 255));
  t.rimpat = 15;
  t.fillpat = 0;
  t.pen = 1;
}

int genbondsok(const GenbondOptions& o, bool templateedited) {
  storegenbondoptions(o);
  if (!templateedited) {
    if (!makebondtemplate(10)) return 0;
    plainbondtemplate();
  }
  return bondgen2() ? 1 : 0;
}
