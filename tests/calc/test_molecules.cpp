// Whole molecules: the molecule search across lattice translations, the block of cells,
// molecules placed by their centres in forms and spheres, and the molecule search against a
// plain transcription of its rules on random molecular crystals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "calc/boundary.h"
#include "calc/genatoms.h"
#include "calc/molecules.h"
#include "calc/unitcell.h"
#include "core/uimessages.h"
#include "tests/calc/bondfixture.h"

using namespace calctest;

namespace {

const char* ABANDONED = "Number of generated atom exceeds number in unit cell - molecule location abandoned";

// A P1 cube of 5 Angstrom with A (type 1) at x = 0.05 and B (type 2) at x = 0.95: bonded
// across the cell face, 0.5 apart.
void diatomic(int option = 8) {
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 1, {"x,y,z"});
  addatom("A", 1, 0.05, 0.5, 0.5, 0.1);
  addatom("B", 2, 0.95, 0.5, 0.5, 0.1);
  addbondspec(1, 2, 0.3, 1.0);
  bc.bndoption = option;
}

std::set<double> keys() {
  std::set<double> k;
  for (int g = 0; g < bc.ngnatom; ++g) k.insert(gnatom[g].key);
  return k;
}

}  // namespace

TEST(Molecules, DiatomicAcrossTheCellFace) {
  diatomic();
  TempDir dir;
  const std::string text = calculatewithoutput(dir);
  ASSERT_EQ(bc.ngnatom, 2);
  EXPECT_EQ(bc.nmolec, 1);
  EXPECT_EQ(gnatom[0].inatno, 1);  // the seed, nearest to (2.5, 2.5, 2.5), first of equals
  EXPECT_EQ(gnatom[1].inatno, 2);
  EXPECT_EQ(gnatom[0].key, 1015050500.0);
  EXPECT_EQ(gnatom[1].key, 2014950500.0);  // joined at ta = -1
  EXPECT_NEAR(bc.gnxyz[1][0], -0.25, 1e-12);
  EXPECT_EQ(gnatom[0].molec, 1);
  EXPECT_EQ(gnatom[1].molec, 1);
  ASSERT_EQ(bc.ngnbond, 1);
  EXPECT_NEAR(gnbond[0].length, 0.5, 1e-12);
  EXPECT_EQ(gnbond[0].at1, 1);
  EXPECT_EQ(gnbond[0].at2, 2);
  EXPECT_EQ(gnbond[0].molec, 1);
  EXPECT_NE(text.find("\n Bonds\n            Type            Atoms            Distance\n\n"
                      "       1      1      1      A    2      B    0.5000 \n"),
            std::string::npos)
      << text;

  // Two cells along a: the copies lie one cell further, in molecule 2, keys + 5,000,000.
  diatomic();
  bc.molcells[0] = 2;
  atomin();
  ASSERT_EQ(bc.ngnatom, 4);
  EXPECT_EQ(bc.nmolec, 2);
  for (int g = 0; g < 2; ++g) {
    EXPECT_EQ(gnatom[g + 2].key, gnatom[g].key + 5000000.0);
    EXPECT_EQ(gnatom[g + 2].molec, 2);
    EXPECT_NEAR(bc.gnxyz[g + 2][0], bc.gnxyz[g][0] + 5.0, 1e-12);
  }
  ASSERT_EQ(bc.ngnbond, 2);
  EXPECT_EQ(gnbond[1].at1, 3);
  EXPECT_EQ(gnbond[1].at2, 4);
  EXPECT_EQ(gnbond[1].molec, 2);
  // The structure's box takes in the copies.
  EXPECT_NEAR(wxgen.wvec0[0], (-0.25 + 5.25) / 2, 1e-12);
}

TEST(Molecules, BlockOfCells) {
  // Three molecules per cell; two cells along b and two along c.
  freshstructure();
  setcell(6, 6, 6);
  setsymmetry(1, 1, {"x,y,z"});
  for (double y : {0.2, 0.5, 0.8}) {
    addatom("A", 1, 0.45, y, 0.5);
    addatom("B", 2, 0.55, y, 0.5);
  }
  addbondspec(1, 2, 0.3, 1.0);
  bc.bndoption = 8;
  bc.molwhich = 1;
  bc.molcells[1] = 2;
  bc.molcells[2] = 2;
  atomin();
  ASSERT_EQ(bc.ngnatom, 24);
  EXPECT_EQ(bc.nmolec, 12);
  EXPECT_EQ(bc.ngnbond, 12);
  // Along b: molecules 4 to 6, keys + 50 x 1000; along c: molecules 7 to 12, keys + 50 x 10.
  for (int g = 0; g < 6; ++g) {
    EXPECT_EQ(gnatom[g + 6].molec, gnatom[g].molec + 3);
    EXPECT_EQ(gnatom[g + 6].key, gnatom[g].key + 50000.0);
    EXPECT_EQ(gnatom[g + 12].key, gnatom[g].key + 500.0);
    EXPECT_EQ(gnatom[g + 12].molec, gnatom[g].molec + 6);
  }
  std::set<int> molecules;
  for (int g = 0; g < bc.ngnatom; ++g) molecules.insert(gnatom[g].molec);
  EXPECT_EQ(molecules.size(), 12u);
  for (int b = 0; b < bc.ngnbond; ++b)
    EXPECT_EQ(gnatom[gnbond[b].at1 - 1].molec, gnbond[b].molec) << b;
}

TEST(Molecules, SearchRules) {
  // A chain along a grows until it outnumbers the unit cell: the search is abandoned.
  freshstructure();
  setcell(3, 10, 10);
  setsymmetry(1, 1, {"x,y,z"});
  addatom("A", 1, 0, 0.5, 0.5);
  addbondspec(1, 1, 2.9, 3.1);
  bc.bndoption = 8;
  {
    ScopedScriptedUi ui;
    atomin();
    EXPECT_TRUE(ui.sawText(ABANDONED));
    EXPECT_EQ(bc.ngnatom, 2);
    EXPECT_EQ(bc.nmolec, 0);
  }

  // An input atom without unit-cell atoms ("not in cell", a coordinate that is no number)
  // cannot seed: the search ends.
  diatomic();
  addatom("C", 3, NAN, 0.5, 0.5);
  bc.molwhich = 0;
  atomin();
  EXPECT_EQ(bc.ngnatom, 2);
  EXPECT_EQ(bc.nmolec, 1);

  // P-1: unique molecules stop when every input atom occurs once, all molecules when every
  // unit-cell atom belongs to one.
  for (int which : {0, 1}) {
    freshstructure();
    setcell(6, 6, 6);
    setsymmetry(1, 0, {"x,y,z"});
    addatom("A", 1, 0.3, 0.3, 0.3);
    addatom("B", 2, 0.4, 0.3, 0.3);
    addbondspec(1, 2, 0.3, 1.0);
    bc.bndoption = 8;
    bc.molwhich = which;
    atomin();
    EXPECT_EQ(bc.ngnatom, which ? 4 : 2);
    EXPECT_EQ(bc.nmolec, which ? 2 : 1);
  }

  // An input bond between molecules joins nothing; its bonds come after the search.
  diatomic();
  inbo[0].intermol = 1;
  bc.molwhich = 1;
  atomin();
  EXPECT_EQ(bc.nmolec, 2);
  ASSERT_EQ(bc.ngnatom, 2);
  EXPECT_EQ(bc.ngnbond, 0);  // 0.05 and 0.95 are 4.5 apart within the cell

  // A input polyhedron joins without a bond; default distances are written back;
  // a bond shorter than the two radii is stored negative.
  diatomic();
  inbo[0].type2 = 9;
  addpolyspec(2, {1}, 1.0, 0);
  addbondspec(2, 2, 0, 0);
  atomin();
  EXPECT_EQ(bc.ngnatom, 2);
  EXPECT_EQ(bc.ngnbond, 0);
  EXPECT_EQ(inbo[1].dmin, 0.3);
  EXPECT_EQ(inbo[1].dmax, 3.5);

  diatomic();
  inat[0].radius = 0.3;
  inat[1].radius = 0.3;
  hidebondlabel(2014950500.0, 1015050500.0);
  atomin();
  ASSERT_EQ(bc.ngnbond, 1);
  EXPECT_NEAR(gnbond[0].length, -0.5, 1e-12);
  EXPECT_EQ(gnbond[0].labeloff, 1);
  EXPECT_EQ(bc.bondovflag, 1);
}

TEST(Molecules, CopiesNeverShareAKey) {
  // A chain molecule of three images (translations 0, -1, -2) beside four single atoms: over
  // three cells the copy of the image at -1 in the third cell would get the key of the image
  // at 0 in the second cell.
  freshstructure();
  setcell(3, 10, 10);
  setsymmetry(1, 1, {"x,y,z"});
  addatom("A", 1, 0, 0.5, 0.5);
  for (double y : {0.1, 0.2, 0.8, 0.9}) addatom("X", 9, 0.5, y, 0.1);
  addbondspec(1, 1, 2.9, 3.1);
  bc.bndoption = 8;
  bc.molwhich = 1;
  bc.molcells[0] = 3;
  atomin();
  ASSERT_EQ(bc.ngnatom, 21);
  EXPECT_EQ(keys().size(), 21u);
  const double k0 = gnatom[0].key;
  EXPECT_EQ(gnatom[1].key, k0 - 100000.0);
  EXPECT_EQ(gnatom[7].key, k0 + 5000000.0);  // second cell, as the key formula gives it
  const double reserved = gnatom[15].key;      // third cell, image at -1
  EXPECT_GE(reserved, 9.001e15);
  EXPECT_EQ(std::fmod(reserved, 10.0), 0.0);  // the code digit stays

  KeySet taken;
  EXPECT_EQ(taken.take(1014950505.0), 1014950505.0);
  EXPECT_EQ(taken.take(1014950505.0), 9.001e15 + 5);
  EXPECT_EQ(taken.take(1014950505.0), 9.001e15 + 15);
}

TEST(Molecules, PlacedInForms) {
  // A cube of half-edge 5 around the origin; molecule centres at (5 ta, 2.5 + 5 tb, ...):
  // ta -1, 0, 1 (on the faces too), tb and tc -1 and 0.
  diatomic(9);
  bc.facesymbnd = 2;
  bc.dispformmode = 2;
  bc.nformbnd = 6;
  const int forms[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int f = 0; f < 6; ++f) {
    for (int k = 0; k < 3; ++k) infm[1][f].hkl[k] = forms[f][k];
    infm[1][f].dist = 5.0;
  }
  bc.molcells[0] = 3;
  atomin();
  EXPECT_EQ(bc.molcells[0], 1);
  EXPECT_EQ(bc.molwhich, 1);
  ASSERT_EQ(bc.nmolec, 12);
  ASSERT_EQ(bc.ngnatom, 24);
  ASSERT_EQ(bc.ngnbond, 12);
  EXPECT_EQ(keys().size(), 24u);
  // The first copy at (-1, -1, -1): the key of B plus (ta + 50) x 100000 + ...
  EXPECT_EQ(gnatom[1].key, 2014950500.0 + 4900000.0 + 49000.0 + 490.0);
  EXPECT_EQ(gnatom[1].molec, 1);
  EXPECT_NEAR(bc.gnxyz[1][0], -5.25, 1e-12);
  for (int b = 0; b < bc.ngnbond; ++b) {
    EXPECT_EQ(gnbond[b].at1, 2 * b + 1);
    EXPECT_EQ(gnbond[b].at2, 2 * b + 2);
    EXPECT_EQ(gnbond[b].molec, 1);  // kept from the unit cell's molecule
  }
  for (int g = 0; g < bc.ngnatom; ++g) EXPECT_EQ(gnatom[g].molec, g / 2 + 1);
}

TEST(Molecules, PlacedInASphere) {
  // The molecule's centre at (0, 2.5, 2.5); a sphere of radius 5 around it takes the copy
  // there and the six one cell away (the cell vectors of a cubic cell are a little off the
  // axes by the program's degree constant, hence the hair above 5).
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 1, {"x,y,z"});
  addatom("A", 1, 0.125, 0.5, 0.5, 0.1);
  addatom("B", 2, 0.875, 0.5, 0.5, 0.1);
  addbondspec(1, 2, 1.0, 1.5);
  bc.bndoption = 11;
  bc.sphradius = 5.000001;
  bc.sphxyz[0] = -1.0;
  bc.sphxyz[1] = 0.5;
  bc.sphxyz[2] = 0.5;
  atomin();
  EXPECT_EQ(bc.sphxyz[0], 0.0);
  EXPECT_EQ(bc.nmolec, 7);
  EXPECT_EQ(bc.ngnatom, 14);
  EXPECT_EQ(bc.ngnbond, 7);

  bc.transoff[0] = 1;  // no translation along a: only the copies along b and c
  bc.sphxyz[0] = -0.25;
  atomin();
  EXPECT_EQ(bc.sphxyz[0], -0.25);
}

// ---- against the rules as written

namespace {

struct MolAtom {
  double key;
  int inatno, symop, molec, plotcode, spin, opcount;
  double xyz[3];
};
struct MolBond {
  double length;
  int bond, molec, labeloff, at1, at2;
};
struct MolResult {
  std::vector<MolAtom> atoms;
  std::vector<MolBond> bonds;
  int nmolec = 0, overlap = 0, result = 1;
};

MolResult referencemolbound() {
  MolResult out;
  const int nuc = bc.nucatoms;
  const int shifts[5] = {0, -1, 1, -2, 2};
  std::vector<_inbo> rules(inbo, inbo + bc.nbond);
  double s = 8.0;
  for (_inbo& b : rules) {
    if (b.intermol) continue;
    if (b.dmax == 0) b.dmax = 3.5;
    if (b.dmin == 0) b.dmin = 0.3;
    s = std::max(s, b.dmax * b.dmax);
  }
  for (int p = 0; p < bc.npoly; ++p) s = std::max(s, inpo[p].dmax * inpo[p].dmax);
  auto typeofin = [](int n) { return inat[n - 1].type; };
  const double P[3] = {bc.cellabc[0] / 2, bc.cellabc[1] / 2, bc.cellabc[2] / 2};
  auto d2P = [&](int u) {
    double d = 0;
    for (int r = 0; r < 3; ++r) d += (uc[u].xyz[r] - P[r]) * (uc[u].xyz[r] - P[r]);
    return d;
  };
  std::vector<std::array<int, 3>> jlx;
  std::vector<char> inmol(nuc, 0), earlier(nuc, 0);
  const bool all = bc.molwhich == 1;

  auto newatom = [&](int u, const double p[3], int ta, int tb, int tc) {
    MolAtom a{};
    a.key = uc[u].inatno * 1e9 + uc[u].symop * 1e7 + (ta + 50) * 100000 + (tb + 50) * 1000 + (tc + 50) * 10 + uc[u].code;
    a.inatno = uc[u].inatno;
    a.symop = uc[u].symop;
    a.molec = out.nmolec + 1;
    const double r = inat[a.inatno - 1].radius;
    a.plotcode = r == 0 ? 0 : r < 0 ? 4 : 1;
    a.spin = uc[u].spin;
    a.opcount = uc[u].opcount;
    for (int k = 0; k < 3; ++k) a.xyz[k] = p[k];
    out.atoms.push_back(a);
    jlx.push_back({ta, tb, tc});
  };
  auto same = [](const double a[3], const double b[3]) {
    return std::fabs(a[0] - b[0]) < 0.0001 && std::fabs(a[1] - b[1]) < 0.0001 && std::fabs(a[2] - b[2]) < 0.0001;
  };

  int seed = 0;
  for (int u = 1; u < nuc; ++u)
    if (d2P(u) < d2P(seed)) seed = u;
  for (;;) {
    newatom(seed, uc[seed].xyz, 0, 0, 0);
    if (all) inmol[seed] = 1;
    for (size_t cur = out.atoms.size() - 1; cur < out.atoms.size(); ++cur) {
      const double c[3] = {out.atoms[cur].xyz[0], out.atoms[cur].xyz[1], out.atoms[cur].xyz[2]};
      const int tcur = typeofin(out.atoms[cur].inatno);
      for (int v = 0; v < nuc; ++v) {
        if (all && earlier[v]) continue;
        const int tv = typeofin(uc[v].inatno);
        bool joined = false;
        for (int ta : shifts) {
          if (joined || std::abs(ta - jlx[cur][0]) > 1) continue;
          for (int tb : shifts) {
            if (joined || std::abs(tb - jlx[cur][1]) > 1) continue;
            for (int tc : shifts) {
              if (joined || std::abs(tc - jlx[cur][2]) > 1) continue;
              double p[3];
              for (int r = 0; r < 3; ++r)
                p[r] = uc[v].xyz[r] + ta * bc.xtocart[0][r] + tb * bc.xtocart[1][r] + tc * bc.xtocart[2][r];
              bool before = false;
              for (size_t g = 0; g < cur; ++g) before = before || same(p, out.atoms[g].xyz);
              if (before) continue;
              double d2 = 0;
              for (int r = 0; r < 3; ++r) d2 += (p[r] - c[r]) * (p[r] - c[r]);
              if (d2 < 0.01 || d2 > s) continue;
              int by = -1;
              for (int k = 0; k < bc.nbond && by < 0; ++k) {
                if (rules[k].intermol) continue;
                if (rules[k].radius != 0) out.overlap = 1;
                const bool types = (rules[k].type1 == tcur && rules[k].type2 == tv) || (rules[k].type1 == tv && rules[k].type2 == tcur);
                if (types && rules[k].dmin * rules[k].dmin <= d2 && d2 <= rules[k].dmax * rules[k].dmax) by = k;
              }
              bool poly = false;
              for (int q = 0; by < 0 && !poly && q < bc.npoly; ++q) {
                const _inpo& ps = inpo[q];
                if (d2 > ps.dmax * ps.dmax) continue;
                bool curlig = false, vlig = false;
                for (int l = 0; l < 7 && ps.ligands[l]; ++l) {
                  curlig = curlig || ps.ligands[l] == tcur;
                  vlig = vlig || ps.ligands[l] == tv;
                }
                poly = (ps.central == tcur && vlig) || (ps.central == tv && curlig);
              }
              if (by < 0 && !poly) continue;
              joined = true;
              int index = -1;
              for (size_t g = 0; g < out.atoms.size() && index < 0; ++g)
                if (same(p, out.atoms[g].xyz)) index = static_cast<int>(g);
              if (index < 0) {
                newatom(v, p, ta, tb, tc);
                if (static_cast<int>(out.atoms.size()) > nuc) {
                  out.result = 0;
                  return out;
                }
                index = static_cast<int>(out.atoms.size()) - 1;
              }
              if (all) inmol[v] = 1;
              if (by >= 0) {
                double d = std::sqrt(d2);
                if (inat[out.atoms[cur].inatno - 1].radius + inat[uc[v].inatno - 1].radius > d) {
                  d = -d;
                  out.overlap = 1;
                }
                out.bonds.push_back({d, by + 1, out.nmolec + 1, 0, static_cast<int>(cur) + 1, index + 1});
              }
            }
          }
        }
      }
    }
    ++out.nmolec;
    seed = -1;
    if (all) {
      earlier = inmol;
      for (int u = 0; u < nuc; ++u)
        if (!inmol[u] && (seed < 0 || d2P(u) < d2P(seed))) seed = u;
    } else {
      for (int n = 1; n <= bc.natom && seed < 0; ++n) {
        bool has = false;
        for (const MolAtom& a : out.atoms) has = has || a.inatno == n;
        if (has) continue;
        for (int u = 0; u < nuc; ++u)
          if (uc[u].inatno == n && (seed < 0 || d2P(u) < d2P(seed))) seed = u;
      }
    }
    if (seed < 0) break;
  }
  const double place[3] = {100000, 1000, 10};
  for (int axis = 0; axis < 3; ++axis) {
    const int n = bc.molcells[axis];
    if (n <= 1) continue;
    const size_t n0 = out.atoms.size(), b0 = out.bonds.size();
    for (int k = 1; k < n; ++k) {
      for (size_t a = 0; a < n0; ++a) {
        MolAtom c = out.atoms[a];
        for (int r = 0; r < 3; ++r) c.xyz[r] += k * bc.xtocart[axis][r];
        c.molec += out.nmolec * k;
        c.key += (k - 1 + 50) * place[axis];
        out.atoms.push_back(c);
      }
      for (size_t b = 0; b < b0; ++b) {
        MolBond c = out.bonds[b];
        c.at1 += k * static_cast<int>(n0);
        c.at2 += k * static_cast<int>(n0);
        c.molec += out.nmolec * k;
        out.bonds.push_back(c);
      }
    }
    out.nmolec *= n;
  }
  return out;
}

// Random molecular crystals in P 21/c: a chain of atoms with steps of 1.2 to 1.6 Angstrom.
void randomcrystal(std::mt19937& random) {
  freshstructure();
  setcell(6.5, 7.2, 8.1, 90, 103, 90);
  setsymmetry(1, 0, {"x,y,z", "-x,1/2+y,1/2-z"});
  std::uniform_real_distribution<double> unit(-1.0, 1.0), length(1.2, 1.6);
  std::uniform_int_distribution<int> kind(1, 3);
  double p[3] = {2.0, 2.0, 2.0};
  for (int a = 0; a < 7; ++a) {
    double f[3];
    for (int j = 0; j < 3; ++j) f[j] = p[0] * bc.carttox[0][j] + p[1] * bc.carttox[1][j] + p[2] * bc.carttox[2][j];
    addatom("M", kind(random), f[0], f[1], f[2], 0.6);
    double d[3] = {unit(random), unit(random), unit(random)};
    const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const double l = length(random);
    for (int r = 0; r < 3; ++r) p[r] += d[r] / n * l;
  }
  addbondspec(1, 1, 1.1, 1.7);
  addbondspec(1, 2, 1.0, 1.65, 0.1);
  addbondspec(2, 3, 1.1, 1.6);
  addbondspec(3, 3, 1.0, 1.7);
  addbondspec(1, 3, 2.0, 3.0, 0.0, 1);  // between molecules only
  addpolyspec(3, {1, 2}, 1.75, 0);
}

}  // namespace

TEST(MoleculeReference, RandomMolecularCrystals) {
  std::mt19937 random(424242);
  int completed = 0, abandoned = 0;
  for (int trial = 0; trial < 24; ++trial) {
    randomcrystal(random);
    bc.molwhich = trial % 2;
    bc.molcells[0] = 1 + trial % 3;
    bc.molcells[2] = 1 + (trial / 3) % 2;
    ucarray();
    calcunitcell();
    ASSERT_GT(bc.nucatoms, 0);
    for (int u = 0; u < bc.nucatoms; ++u) {
      double c[3];
      for (int r = 0; r < 3; ++r)
        c[r] = bc.xtocart[0][r] * uc[u].xyz[0] + bc.xtocart[1][r] * uc[u].xyz[1] + bc.xtocart[2][r] * uc[u].xyz[2];
      std::memcpy(uc[u].xyz, c, sizeof c);
    }
    bc.bndoption = 8;
    bc.ngnatom = 0;
    volatoms();

    const MolResult ref = referencemolbound();
    ScopedScriptedUi ui;
    const int result = molbound(true);
    ASSERT_EQ(result, ref.result) << trial;
    (ref.result ? completed : abandoned)++;
    EXPECT_EQ(ui.sawText(ABANDONED), ref.result == 0) << trial;
    ASSERT_EQ(bc.ngnatom, static_cast<int>(ref.atoms.size())) << trial;
    for (int g = 0; g < bc.ngnatom; ++g) {
      const MolAtom& a = ref.atoms[g];
      const _gnatom& b = gnatom[g];
      ASSERT_EQ(b.key, a.key) << trial << " atom " << g;
      ASSERT_EQ(b.inatno, a.inatno) << trial << " atom " << g;
      ASSERT_EQ(b.symop, a.symop);
      ASSERT_EQ(b.molec, a.molec);
      ASSERT_EQ(b.plotcode, a.plotcode);
      ASSERT_EQ(b.spin, a.spin);
      ASSERT_EQ(b.opcount, a.opcount);
      ASSERT_EQ(std::memcmp(bc.gnxyz[g], a.xyz, sizeof a.xyz), 0) << trial << " atom " << g;
    }
    ASSERT_EQ(bc.ngnbond, static_cast<int>(ref.bonds.size())) << trial;
    for (int b = 0; b < bc.ngnbond; ++b) {
      const MolBond& r = ref.bonds[b];
      ASSERT_EQ(std::memcmp(&gnbond[b].length, &r.length, sizeof r.length), 0) << trial << " bond " << b;
      ASSERT_EQ(gnbond[b].spec, r.bond);
      ASSERT_EQ(gnbond[b].molec, r.molec);
      ASSERT_EQ(gnbond[b].at1, r.at1);
      ASSERT_EQ(gnbond[b].at2, r.at2);
    }
    EXPECT_EQ(bc.nmolec, ref.nmolec) << trial;
    EXPECT_EQ(bc.bondovflag, ref.overlap) << trial;
    freeuc();
  }
  // Both outcomes were met.
  EXPECT_GT(completed, 3);
  EXPECT_GT(abandoned, 0);
}
