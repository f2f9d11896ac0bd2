// Whole molecules.
//
// A molecule grows breadth-first through the generated list: for the atom being expanded,
// every unit-cell atom is tried at the translations next to it (shift order 0, -1, +1, -2,
// +2 per axis, a outermost), and the first translation that bonds it joins it. A cell grid
// over the unit-cell atoms proposes the (atom, translation) pairs within the search limit,
// and a hash of positions answers "which atom is already here": the joins, atoms and bonds
// are those of trying every pair, in the same order.
#include "calc/molecules.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <new>
#include <unordered_map>
#include <vector>

#include "calc/boundary.h"
#include "calc/calcoutput.h"
#include "calc/cellgrid.h"
#include "calc/genatoms.h"
#include "calc/genkey.h"
#include "calc/shape.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"

namespace {

using Xyz = std::array<double, 3>;

// Positions closer than this on every axis are one atom.
constexpr double SAMEPLACE = 0.0001;
const int SHIFTS[5] = {0, -1, 1, -2, 2};

double dist2(const double a[3], const double b[3]) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz;
}

// ---- generated atoms by position

class PositionIndex {
 public:
  void add(int g, const double p[3]) {
    Bin b;
    if (binof(p, 0.0, b)) bins_[b].push_back(g);
  }

  // The first generated atom below `limit` within SAMEPLACE of p on every axis; -1 none.
  int first(const double p[3], int limit) const {
    // The bins a point within twice the matching distance may lie in: one, seldom more.
    Bin lo, hi;
    if (!binof(p, -2.0 * SAMEPLACE, lo) || !binof(p, 2.0 * SAMEPLACE, hi)) return -1;
    int best = -1;
    for (long long z = lo[2]; z <= hi[2]; ++z)
      for (long long y = lo[1]; y <= hi[1]; ++y)
        for (long long x = lo[0]; x <= hi[0]; ++x) {
          auto it = bins_.find(Bin{x, y, z});
          if (it == bins_.end()) continue;
          for (int g : it->second) {
            if (g >= limit || (best >= 0 && g >= best)) break;
            const double* q = bc.gnxyz[g];
            if (std::fabs(q[0] - p[0]) < SAMEPLACE && std::fabs(q[1] - p[1]) < SAMEPLACE &&
                std::fabs(q[2] - p[2]) < SAMEPLACE) {
              best = g;
              break;
            }
          }
        }
    return best;
  }

 private:
  using Bin = std::array<long long, 3>;
  struct BinHash {
    size_t operator()(const Bin& b) const {
      return static_cast<size_t>(b[0] * 73856093LL ^ b[1] * 19349663LL ^ b[2] * 83492791LL);
    }
  };
  static constexpr double EDGE = 0.25;  // Angstrom; far below any distance between atoms
  static bool binof(const double p[3], double shift, Bin& b) {
    for (int r = 0; r < 3; ++r) {
      const double v = std::floor((p[r] + shift) / EDGE);
      if (!(std::fabs(v) < 1.0e15)) return false;
      b[r] = static_cast<long long>(v);
    }
    return true;
  }
  std::unordered_map<Bin, std::vector<int>, BinHash> bins_;
};

// ---- the molecule search

struct Search {
  bool makebonds = false;
  bool listing = false;
  bool all = false;                  // molwhich 1: every molecule, not only unique ones
  std::vector<int> inuse;            // input bonds in use
  std::vector<double> dmin2, dmax2;  // by input bond
  double limit = 8.0;                // squared search distance
  std::vector<std::array<int, 3>> jlx;  // translation of each generated atom
  std::vector<char> inmol, earlier;     // unit-cell atom in some molecule / in an earlier one
  std::vector<int> joined;              // unit-cell atoms flagged in the current molecule
  std::vector<char> hasgen;             // input atom has a generated atom
  std::vector<Xyz> ucxyz;
  CellGrid grid;
  PositionIndex where;
  KeySet keys;
  HiddenBonds hidden;
  std::vector<std::pair<int, int>> candidates;  // unit-cell atom, translation
};

int newatom(Search& m, int u, int ta, int tb, int tc) {
  const _uc& rec = uc[u];
  const double key = m.keys.take(gnkey(rec.inatno, rec.symop, ta, tb, tc, rec.code, rec.antitrans));
  if (!addgenatom(wxgen.wvec, rec, key, rec.spin)) {
    toomany(bc.ngnatom, "generated atoms");
    return 0;
  }
  const int g = bc.ngnatom - 1;
  gnatom[g].molec = bc.nmolec + 1;
  m.jlx.push_back({ta, tb, tc});
  m.where.add(g, bc.gnxyz[g]);
  if (rec.inatno >= 1 && rec.inatno <= bc.natom) m.hasgen[rec.inatno] = 1;
  return 1;
}

// The atom at wxgen.wvec, found or appended; 0 when the search is to be abandoned.
int addatom(Search& m, int& index, int u, int ta, int tb, int tc) {
  const int found = m.where.first(wxgen.wvec, INT_MAX);
  if (found >= 0) {
    index = found;
    return 1;
  }
  if (!newatom(m, u, ta, tb, tc)) return 0;
  // A chain, layer or network would grow without end.
  if (bc.ngnatom > bc.nucatoms) {
    msgbox("Number of generated atom exceeds number in unit cell - molecule location abandoned", "Message");
    return 0;
  }
  index = bc.ngnatom - 1;
  return 1;
}

int recordbond(Search& m, int cur, int index, int u, int rule, double d2) {
  double d = std::sqrt(d2);
  if (inputradius(gnatom[cur].inatno) + inputradius(uc[u].inatno) > d) {
    d = -d;
    bc.bondovflag = 1;
  }
  if ((bc.ngnbond >= bc.gnbondmax || !gnbond) && !ialgnbond()) return 0;
  if (!gnbond) return 0;
  const int b = bc.ngnbond++;
  _gnbond& rec = gnbond[b];
  rec = _gnbond{};
  rec.length = d;
  rec.spec = rule + 1;
  rec.at1 = cur + 1;
  rec.at2 = index + 1;
  rec.molec = bc.nmolec + 1;
  if (m.hidden.contains(gnatom[cur].key, gnatom[index].key)) rec.labeloff = 1;
  if (m.listing) {
    calcprint("   %5d  %5d", b + 1, rec.spec);
    calcprint("  ");
    calcprint("%5d %6.6s", rec.at1, genlabel(cur));
    calcprint("%5d %6.6s", rec.at2, genlabel(index));
    calcprint("%10.4f \n", d);
  }
  return 1;
}

// Whether unit-cell atom u at squared distance d2 from cur joins it: by the first input
// bond that fits (bond := its index), else by an input polyhedron (bond := -1).
bool joins(Search& m, int tcur, int u, double d2, int& bond) {
  const int tv = inputtype(uc[u].inatno);
  for (int k : m.inuse) {
    const _inbo& s = inbo[k];
    if (s.radius != 0.0) bc.bondovflag = 1;
    const bool types = (s.type1 == tcur && s.type2 == tv) || (s.type1 == tv && s.type2 == tcur);
    if (types && m.dmin2[k] <= d2 && d2 <= m.dmax2[k]) {
      bond = k;
      return true;
    }
  }
  bond = -1;
  for (int p = 0; inpo && p < bc.npoly; ++p) {
    const _inpo& s = inpo[p];
    if (!(d2 <= s.dmax * s.dmax)) continue;
    bool curlig = false, vlig = false;
    for (int l = 0; l < 7 && s.ligands[l] != 0; ++l) {
      curlig = curlig || s.ligands[l] == tcur;
      vlig = vlig || s.ligands[l] == tv;
    }
    if ((s.central == tcur && vlig) || (s.central == tv && curlig)) return true;
  }
  return false;
}

// Tries every unit-cell atom at the translations next to generated atom cur.
int expand(Search& m, int cur) {
  const double c[3] = {bc.gnxyz[cur][0], bc.gnxyz[cur][1], bc.gnxyz[cur][2]};
  const std::array<int, 3> own = m.jlx[cur];
  const int tcur = inputtype(gnatom[cur].inatno);

  int shifts[3][5], nshift[3] = {0, 0, 0};
  for (int axis = 0; axis < 3; ++axis)
    for (int s : SHIFTS)
      if (std::abs(s - own[axis]) <= 1) shifts[axis][nshift[axis]++] = s;
  std::vector<std::array<int, 3>> translations;
  for (int ia = 0; ia < nshift[0]; ++ia)
    for (int ib = 0; ib < nshift[1]; ++ib)
      for (int ic = 0; ic < nshift[2]; ++ic) translations.push_back({shifts[0][ia], shifts[1][ib], shifts[2][ic]});

  const double reach = std::sqrt(m.limit) * (1.0 + 1e-9) + 1e-6;
  m.candidates.clear();
  for (int t = 0; t < static_cast<int>(translations.size()); ++t) {
    const auto& tr = translations[t];
    double q[3];
    for (int r = 0; r < 3; ++r)
      q[r] = c[r] - (tr[0] * bc.xtocart[0][r] + tr[1] * bc.xtocart[1][r] + tr[2] * bc.xtocart[2][r]);
    m.grid.forEachCandidate(q, reach, [&](int u) {
      if (!(m.all && m.earlier[u])) m.candidates.emplace_back(u, t);
    });
  }
  std::sort(m.candidates.begin(), m.candidates.end());

  for (size_t e = 0; e < m.candidates.size();) {
    const int u = m.candidates[e].first;
    size_t next = e;
    while (next < m.candidates.size() && m.candidates[next].first == u) ++next;
    for (; e < next; ++e) {
      const auto& tr = translations[m.candidates[e].second];
      const _uc& v = uc[u];
      double p[3];
      for (int r = 0; r < 3; ++r)
        p[r] = v.xyz[r] + tr[0] * bc.xtocart[0][r] + tr[1] * bc.xtocart[1][r] + tr[2] * bc.xtocart[2][r];
      // Both tests only skip: the cheap one first.
      const double d2 = dist2(p, c);
      if (d2 < 0.01 || d2 > m.limit) continue;
      if (m.where.first(p, cur) >= 0) continue;
      int bond = -1;
      if (!joins(m, tcur, u, d2, bond)) continue;
      for (int r = 0; r < 3; ++r) wxgen.wvec[r] = p[r];
      int index = -1;
      if (!addatom(m, index, u, tr[0], tr[1], tr[2])) return 0;
      if (m.all && !m.inmol[u]) {
        m.inmol[u] = 1;
        m.joined.push_back(u);
      }
      if (bond >= 0 && m.makebonds && !recordbond(m, cur, index, u, bond, d2)) return 0;
      break;
    }
    e = next;
  }
  return 1;
}

// Repeats the molecules over the block of cells bc.molcells.
int blockofcells(Search& m) {
  static const double place[3] = {100000.0, 1000.0, 10.0};
  for (int axis = 0; axis < 3; ++axis) {
    const int n = std::clamp(bc.molcells[axis], 1, 20);
    if (n == 1) continue;
    const int n0 = bc.ngnatom, b0 = m.makebonds ? bc.ngnbond : 0;
    for (int k = 1; k < n; ++k) {
      for (int a = 0; a < n0; ++a) {
        if (bc.ngnatom + 1 > bc.gnatommax && !ialgnatom()) {
          toomany(bc.ngnatom, "generated atoms");
          return 0;
        }
        const int g = bc.ngnatom;
        gnatom[g] = gnatom[a];
        gnatom[g].molec += bc.nmolec * k;
        gnatom[g].key = m.keys.take(gnatom[a].key + (k - 1 + 50) * place[axis]);
        for (int r = 0; r < 3; ++r) bc.gnxyz[g][r] = bc.gnxyz[a][r] + k * bc.xtocart[axis][r];
        extendbox(bc.gnxyz[g]);
        ++bc.ngnatom;
      }
      for (int b = 0; b < b0; ++b) {
        if ((bc.ngnbond >= bc.gnbondmax || !gnbond) && !ialgnbond()) return 0;
        _gnbond& copy = gnbond[bc.ngnbond];
        copy = gnbond[b];
        copy.at1 += k * n0;
        copy.at2 += k * n0;
        copy.molec += bc.nmolec * k;
        ++bc.ngnbond;
      }
    }
    bc.nmolec *= n;
  }
  return 1;
}

int search(Search& m) {
  const int nuc = bc.nucatoms;
  const double centre[3] = {bc.cellabc[0] / 2.0, bc.cellabc[1] / 2.0, bc.cellabc[2] / 2.0};
  // Seeds are taken nearest to the reference point first, the first of equals.
  std::vector<double> d2(nuc);
  std::vector<int> bydistance(nuc);
  for (int u = 0; u < nuc; ++u) {
    d2[u] = dist2(uc[u].xyz, centre);
    bydistance[u] = u;
  }
  std::sort(bydistance.begin(), bydistance.end(), [&d2](int a, int b) { return d2[a] != d2[b] ? d2[a] < d2[b] : a < b; });
  // Unique molecules: the unit-cell atom of each input atom nearest the reference point.
  std::vector<int> nearest(bc.natom + 1, -1);
  for (int u = 0; u < nuc; ++u) {
    const int in = uc[u].inatno;
    if (in < 1 || in > bc.natom) continue;
    if (nearest[in] < 0 || d2[u] < d2[nearest[in]]) nearest[in] = u;
  }

  int seed = bydistance[0];
  size_t next = 0;
  int input = 1;
  for (;;) {
    for (int r = 0; r < 3; ++r) wxgen.wvec[r] = uc[seed].xyz[r];
    if (!newatom(m, seed, 0, 0, 0)) return 0;
    if (m.all) {
      m.inmol[seed] = 1;
      m.joined.push_back(seed);
    }
    for (int cur = bc.ngnatom - 1; cur < bc.ngnatom; ++cur)
      if (!expand(m, cur)) return 0;
    ++bc.nmolec;
    if (m.all) {
      for (int u : m.joined) m.earlier[u] = 1;
      m.joined.clear();
      while (next < bydistance.size() && m.inmol[bydistance[next]]) ++next;
      if (next == bydistance.size()) break;
      seed = bydistance[next];
    } else {
      // An input atom without unit-cell atoms can seed nothing.
      while (input <= bc.natom && (m.hasgen[input] || nearest[input] < 0)) ++input;
      if (input > bc.natom) break;
      seed = nearest[input];
    }
  }
  return blockofcells(m);
}

// ---- molecules placed by their centres

struct Molecule {
  int count = 0, first = 0, last = 0;
  int firstbond = -1, lastbond = -1, nbond = 0;
  int molec = 0;
  double centre[3] = {0, 0, 0};
};

std::vector<Molecule> moleculetable() {
  std::vector<Molecule> table;
  const int n = gnatom ? bc.ngnatom : 0;
  std::unordered_map<int, int> bynumber;
  for (int g = 0; g < n;) {
    Molecule mol;
    mol.first = g;
    mol.molec = gnatom[g].molec;
    double sum[3] = {0, 0, 0};
    int h = g;
    do {
      for (int r = 0; r < 3; ++r) sum[r] += bc.gnxyz[h][r];
      ++h;
    } while (h < n && gnatom[h].molec <= gnatom[h - 1].molec);
    mol.last = h - 1;
    mol.count = h - g;
    for (int r = 0; r < 3; ++r) mol.centre[r] = sum[r] / mol.count;
    bynumber.emplace(mol.molec, static_cast<int>(table.size()));
    table.push_back(mol);
    g = h;
  }
  for (int b = 0; gnbond && b < bc.ngnbond; ++b) {
    auto it = bynumber.find(gnbond[b].molec);
    if (it == bynumber.end()) continue;
    Molecule& mol = table[it->second];
    if (mol.nbond == 0) mol.firstbond = b;
    mol.lastbond = b;
    ++mol.nbond;
  }
  return table;
}

// The copies that become the generated structure.
class Copies {
 public:
  Copies(size_t atoms, size_t bonds) {
    try {
      atoms_.reserve(atoms);
      xyz_.reserve(atoms);
      bonds_.reserve(bonds);
    } catch (const std::bad_alloc&) {
      // The arrays grow as copies come.
    }
  }

  // Places molecule `mol` moved by t (Cartesian) for the cell translation (ta, tb, tc);
  // false when the arrays cannot grow (the copy is not placed).
  bool place(const Molecule& mol, const double t[3], int ta, int tb, int tc) {
    const size_t na = atoms_.size(), nb = bonds_.size();
    // What an allocation that fails was making, and its message.
    struct Making {
      const char* what;
      const char* text;
    };
    static const Making atoms{"generated atoms", "Allocation of memory for generated atoms failed"},
        coordinates{"generated atom coordinates", "Allocation of memory for generated atom coordinates failed"},
        bonds{"generated bonds", "Allocation of memory for generated bonds failed"};
    const Making* making = &atoms;
    try {
      const double shift = (ta + 50) * 100000.0 + (tb + 50) * 1000.0 + (tc + 50) * 10.0;
      for (int g = mol.first; g <= mol.last; ++g) {
        _gnatom rec = gnatom[g];
        rec.key = keys_.take(rec.key + shift);
        rec.molec = placed_ + 1;
        making = &atoms;
        atoms_.push_back(rec);
        making = &coordinates;
        xyz_.push_back({bc.gnxyz[g][0] + t[0], bc.gnxyz[g][1] + t[1], bc.gnxyz[g][2] + t[2]});
      }
      if (mol.count > 1 && mol.nbond > 0) {
        making = &bonds;
        const int offset = static_cast<int>(na) - mol.first;
        for (int b = mol.firstbond; b <= mol.lastbond; ++b) {
          _gnbond rec = gnbond[b];
          if (rec.molec != mol.molec) continue;
          // Both ends lie in the molecule, whose atoms are consecutive.
          if (rec.at1 - 1 < mol.first || rec.at1 - 1 > mol.last || rec.at2 - 1 < mol.first || rec.at2 - 1 > mol.last)
            continue;
          rec.at1 += offset;
          rec.at2 += offset;
          bonds_.push_back(rec);
        }
      }
    } catch (const std::bad_alloc&) {
      atoms_.resize(std::min(atoms_.size(), na));
      xyz_.resize(std::min(xyz_.size(), na));
      bonds_.resize(std::min(bonds_.size(), nb));
      nomemory(making->what, making->text);
      if (calcouton() && bc.noprint[3] == 0) calcprint("*** Too many atoms: %d \n", bc.ngnatom);
      return false;
    }
    for (size_t a = na; a < xyz_.size(); ++a) extendbox(xyz_[a].data());
    ++placed_;
    return true;
  }

  // The copies replace the generated atoms and bonds.
  void install() {
    const int na = static_cast<int>(atoms_.size()), nb = static_cast<int>(bonds_.size());
    bc.ngnatom = 0;
    bc.ngnbond = 0;
    if (nalgnatom(na + 10) && gnatom && bc.gnxyz) {
      for (int g = 0; g < na; ++g) {
        gnatom[g] = atoms_[g];
        for (int r = 0; r < 3; ++r) bc.gnxyz[g][r] = xyz_[g][r];
      }
      bc.ngnatom = na;
    }
    if (nalgnbond(nb + 10) && gnbond) {
      for (int b = 0; b < nb; ++b) gnbond[b] = bonds_[b];
      bc.ngnbond = nb;
    }
    bc.nmolec = placed_;
  }

 private:
  std::vector<_gnatom> atoms_;
  std::vector<Xyz> xyz_;
  std::vector<_gnbond> bonds_;
  KeySet keys_;
  int placed_ = 0;
};

// Room for the copies: the molecules' atoms and bonds times the volume ratio, plus a margin.
size_t roomfor(int count, double ratio, int margin) {
  const double n = std::isfinite(ratio) && ratio > 0 ? count * ratio : 0.0;
  return static_cast<size_t>(std::min(n, 5.0e7)) + margin;
}

int bondcount(const std::vector<Molecule>& table) {
  int n = 0;
  for (const Molecule& mol : table) n += mol.nbond;
  return n;
}

// The molecules of the unit cell, for the placing boundaries.
std::vector<Molecule> unitcellmolecules() {
  volatoms();
  bc.molcells[0] = bc.molcells[1] = bc.molcells[2] = 1;
  bc.molwhich = 1;
  molbound(true);
  return moleculetable();
}

void resetbox() {
  for (int i = 0; i < 3; ++i) {
    bc.xyzmin[i] = 999999.0;
    wxgen.wvec0[i] = -999999.0;
  }
}

void translation(int ta, int tb, int tc, double t[3]) {
  for (int r = 0; r < 3; ++r) t[r] = ta * bc.xtocart[0][r] + tb * bc.xtocart[1][r] + tc * bc.xtocart[2][r];
}

}  // namespace

int molbound(bool makebonds) {
  Search m;
  m.makebonds = makebonds;
  m.listing = makebonds && calcouton() && bc.noprint[5] == 0;
  m.all = bc.molwhich == 1;
  bc.nmolec = 0;
  bc.bondovflag = 0;
  if (makebonds) {
    bc.ngnbond = 0;
    if (m.listing) calcprint("\n Bonds\n            Type            Atoms            Distance\n\n");
  }

  const int ninbo = inbo ? std::max(bc.nbond, 0) : 0;
  m.dmin2.assign(ninbo, 0.0);
  m.dmax2.assign(ninbo, 0.0);
  for (int k = 0; k < ninbo; ++k) {
    _inbo& s = inbo[k];
    if (s.intermol != 0) continue;
    if (s.dmax == 0.0) s.dmax = 3.5;
    if (s.dmin == 0.0) s.dmin = 0.3;
    m.dmin2[k] = s.dmin * s.dmin;
    m.dmax2[k] = s.dmax * s.dmax;
    m.limit = std::max(m.limit, m.dmax2[k]);
    m.inuse.push_back(k);
  }
  for (int p = 0; inpo && p < bc.npoly; ++p) m.limit = std::max(m.limit, inpo[p].dmax * inpo[p].dmax);

  const int nuc = uc ? bc.nucatoms : 0;
  if (nuc <= 0) return 1;
  m.inmol.assign(nuc, 0);
  m.earlier.assign(nuc, 0);
  m.hasgen.assign(bc.natom + 1, 0);
  m.ucxyz.resize(nuc);
  for (int u = 0; u < nuc; ++u)
    for (int r = 0; r < 3; ++r) m.ucxyz[u][r] = uc[u].xyz[r];
  m.grid.build(m.ucxyz, std::sqrt(m.limit));
  // Atoms already there (none when the driver calls) keep their places and keys.
  for (int g = 0; gnatom && g < bc.ngnatom; ++g) {
    m.jlx.push_back({0, 0, 0});
    m.where.add(g, bc.gnxyz[g]);
    m.keys.insert(gnatom[g].key);
  }
  return search(m);
}

void limvecmol() {
  const std::vector<Molecule> table = unitcellmolecules();
  shape(2);
  if (wxgen.calcerr) return;
  const double ratio = volcal() / ucvol();
  bc.nedge = 0;
  int lo[3], hi[3];
  double cells = 0;
  limvecrange(lo, hi, &cells);
  if (!withingeneratedlimit(cells)) return;
  Copies copies(roomfor(bc.ngnatom, ratio, 200), roomfor(bondcount(table), ratio, 200));

  std::vector<double> dist, allowance;
  boundaryfaces(dist, allowance);
  const int nface = static_cast<int>(dist.size());

  resetbox();
  bool room = true;
  for (int tc = lo[2]; tc <= hi[2] && room; ++tc)
    for (int tb = lo[1]; tb <= hi[1] && room; ++tb)
      for (int ta = lo[0]; ta <= hi[0] && room; ++ta) {
        double t[3];
        translation(ta, tb, tc, t);
        for (size_t k = 0; k < table.size() && room; ++k) {
          const Molecule& mol = table[k];
          const double c[3] = {mol.centre[0] + t[0], mol.centre[1] + t[1], mol.centre[2] + t[2]};
          bool inside = true;
          for (int f = 0; f < nface && inside; ++f) {
            const double* nrm = gnfc[1][f].normal;
            inside = nrm[0] * c[0] + nrm[1] * c[1] + nrm[2] * c[2] - dist[f] <= allowance[f];
          }
          if (inside) room = copies.place(mol, t, ta, tb, tc);
        }
      }
  copies.install();
}

void spheremol() {
  const std::vector<Molecule> table = unitcellmolecules();
  const double r = bc.sphradius;
  const double ratio = 4.2 * (r + 3.0) * (r + 3.0) * (r + 3.0) / ucvol();
  int lo[3], hi[3];
  double cells = 0;
  sphererange(lo, hi, &cells);
  if (!withingeneratedlimit(cells)) return;
  Copies copies(roomfor(bc.ngnatom, ratio, 20), roomfor(bondcount(table), ratio, 20));

  const double centre[3] = {wxgen.wvec[0], wxgen.wvec[1], wxgen.wvec[2]};

  resetbox();
  bool room = true;
  for (int ta = lo[0]; ta <= hi[0] && room; ++ta)
    for (int tb = lo[1]; tb <= hi[1] && room; ++tb)
      for (int tc = lo[2]; tc <= hi[2] && room; ++tc) {
        double t[3];
        translation(ta, tb, tc, t);
        for (size_t k = 0; k < table.size() && room; ++k) {
          const Molecule& mol = table[k];
          const double c[3] = {mol.centre[0] + t[0] - centre[0], mol.centre[1] + t[1] - centre[1],
                               mol.centre[2] + t[2] - centre[2]};
          if (std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) <= r) room = copies.place(mol, t, ta, tb, tc);
        }
      }
  copies.install();
}
