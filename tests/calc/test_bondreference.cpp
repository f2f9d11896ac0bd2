// Bonds, bond angles and angle labels against plain transcriptions of the rules: every pair
// of generated atoms in order, every bond for every centre. The program searches neighbours
// in a cell grid; it must give the same bonds and labels, in the same order, to the last bit.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "calc/bonds.h"
#include "core/view.h"
#include "tests/calc/bondfixture.h"

using namespace calctest;

namespace {

// Each test builds a random structure from a fixed seed, works out the expected result by
// exhaustive loops over the program's global arrays, runs the program's own routine on the same
// arrays and compares the two. The reference loops only read that shared state, while the
// program's routine writes its bonds, angles and label items into it, so counts and items are
// cleared before its run. The generated atoms must exist before either side starts. Bonds and
// angles are compared exactly, so the arithmetic here has to round as the program's does; the
// listing is compared as text.
struct Bond {
  double length;
  int bond, at1, at2, labeloff;
  bool operator==(const Bond& o) const {
    // Compares the bits of the length, so 0.0 and -0.0 differ. The sign matters because a negative
    // length marks a bond between overlapping atoms.
    return std::memcmp(&length, &o.length, sizeof length) == 0 && bond == o.bond && at1 == o.at1 && at2 == o.at2 &&
           labeloff == o.labeloff;
  }
};

struct Bonds {
  std::vector<Bond> bonds;
  int overlap = 0;
  int interbonds = 0;
  std::vector<int> items;  // movelist items
};

double radiusof(int g) { return inat[gnatom[g].inatno - 1].radius; }
int typeof_(int g) { return inat[gnatom[g].inatno - 1].type; }

// ---- the rules, as written: all pairs i < j, then every input bond

Bonds referencebondat(int molonly) {
  Bonds out;
  const int n = bc.ngnatom;
  const bool quick = pdb.present && pdb.quickbond;
  const bool conn = bc.nconnrec != 0;
  // Works on a copy, so the default distances filled in below do not reach inbo. The rock-salt
  // test can then check that the program itself writes them there.
  std::vector<_inbo> rules(inbo, inbo + bc.nbond);
  // Squared reach of the search, never below 2.0. A rule without distances gets dmax 3.5 and
  // raises it to 12.25.
  double r2 = 2.0;
  for (_inbo& s : rules) {
    if (s.dmax == 0) s.dmax = 3.5;
    if (s.dmin == 0) s.dmin = 0.3;
    r2 = std::max(r2, s.dmax * s.dmax);
  }
  std::vector<int> items(bc.nmovelist, -1);
  auto het = [](int g) { return pdbat[gnatom[g].inatno - 1].kind == 2; };
  auto plotting = [](int g) {
    const int c = gnatom[g].plotcode;
    return c == 1 || c == 3 || c == 4 || c == 5;
  };
  // The residue window of the quick search. It lives outside the loop over i because a HETATM atom
  // as i does not restart it, but goes on with the window left by earlier atoms.
  bool hascur = false;
  int curres = 0, count = 0;
  char curmark = 0;
  for (int i = 0; i < n - 1; ++i) {
    // With connectivity records present, HETATM atoms (kind 2) take no part in the search, neither
    // as first nor as second atom.
    if (conn && pdb.present && het(i)) continue;
    if (!plotting(i)) continue;
    if (quick && !het(i)) {
      curres = pdbat[gnatom[i].inatno - 1].resseq;
      curmark = pdbat[gnatom[i].inatno - 1].icode;
      count = 0;
      hascur = true;
    }
    for (int j = i + 1; j < n; ++j) {
      if (conn && pdb.present && het(j)) continue;
      if (!plotting(j)) continue;
      // The window covers the residue of atom i and the first different one met after it. With i
      // in residue 5 and later atoms in 5, 6, 6, 7, the first 6 moves the window to 6 and the 7 is
      // turned away. HETATM atoms pass without moving it.
      if (quick) {
        const _pdbat& pj = pdbat[gnatom[j].inatno - 1];
        if (pj.kind == 2) {
        } else if (hascur && pj.resseq == curres && pj.icode == curmark) {
        } else if (count == 0) {
          curres = pj.resseq;
          curmark = pj.icode;
          count = 1;
          hascur = true;
        } else {
          // With connectivity the first atom outside the window ends the search for this i, even
          // if a residue number in the window comes again later. Without it the loop goes on,
          // since such atoms and waters further down can still pair.
          if (conn) break;
          continue;
        }
      }
      const double dx = bc.gnxyz[i][0] - bc.gnxyz[j][0], dy = bc.gnxyz[i][1] - bc.gnxyz[j][1],
                   dz = bc.gnxyz[i][2] - bc.gnxyz[j][2];
      const double d2 = dx * dx + dy * dy + dz * dz;
      if (d2 > r2) continue;
      // There is no exit after a match: a pair that fits several rules gets one bond for each, in
      // input order.
      for (int k = 0; k < bc.nbond; ++k) {
        const _inbo& s = rules[k];
        if (molonly && !s.intermol) continue;
        // Stands before the type test on purpose: any pair within reach raises the flag when a
        // rule with a bond radius is tried, even if its types do not fit.
        if (s.radius != 0) out.overlap = 1;
        const int ti = typeof_(i), tj = typeof_(j);
        if (!((ti == s.type1 && tj == s.type2) || (ti == s.type2 && tj == s.type1))) continue;
        // Both limits are inclusive and compared as squares, so a pair at exactly dmin or dmax is
        // judged without the rounding of a square root.
        if (!(s.dmin * s.dmin <= d2 && d2 <= s.dmax * s.dmax)) continue;
        double d = std::sqrt(d2);
        // Overlapping spheres are recorded by a negative length. With radii of 1.45 each, a
        // distance of 2.82 is stored as -2.82, while 2.95 stays positive.
        if (radiusof(i) + radiusof(j) > d) {
          d = -d;
          out.overlap = 1;
        }
        // Rule and atom numbers count from 1 in the bond records, though the loops count from 0.
        Bond b{d, k + 1, i + 1, j + 1, 0};
        if (gnatom[i].molec != gnatom[j].molec) ++out.interbonds;
        // A hidden label matches its two keys in either order, unlike the moved labels below,
        // which need the key of the earlier atom first.
        for (int e = 0; e < bc.nbondel; ++e) {
          const double* key = bondel[e].key;
          if ((key[0] == gnatom[i].key && key[1] == gnatom[j].key) || (key[1] == gnatom[i].key && key[0] == gnatom[j].key))
            b.labeloff = 1;
        }
        // Bond items are numbered after the atoms, and the size is read before the bond is added:
        // with 1000 atoms the first bond is item 1000. If a pair makes several bonds, the entry
        // keeps the last one.
        for (int e = 0; e < bc.nmovelist; ++e)
          if (movelist[e].kind == 2 && movelist[e].key1 == gnatom[i].key && movelist[e].key2 == gnatom[j].key)
            items[e] = n + static_cast<int>(out.bonds.size());
        out.bonds.push_back(b);
      }
    }
  }
  out.items = items;
  return out;
}

Bonds programbondat(int molonly) {
  // The value -1 means that no bond was found for the entry, as in the reference. Clearing the
  // items and counts keeps results of an earlier search out of the comparison.
  for (int e = 0; e < bc.nmovelist; ++e) movelist[e].item = -1;
  bc.ngnbond = 0;
  bc.interbonds = 0;
  bondat(molonly);
  Bonds out;
  for (int b = 0; b < bc.ngnbond; ++b)
    out.bonds.push_back({gnbond[b].length, gnbond[b].spec, gnbond[b].at1, gnbond[b].at2, gnbond[b].labeloff});
  out.overlap = bc.bondovflag;
  out.interbonds = bc.interbonds;
  for (int e = 0; e < bc.nmovelist; ++e) out.items.push_back(movelist[e].item);
  return out;
}

void expectsame(const Bonds& ref, const Bonds& got, const char* what) {
  // The sizes must agree before the loop indexes both lists. A failed ASSERT leaves only this
  // function, so the calling test carries on.
  ASSERT_EQ(got.bonds.size(), ref.bonds.size()) << what;
  for (size_t b = 0; b < ref.bonds.size(); ++b) ASSERT_TRUE(got.bonds[b] == ref.bonds[b]) << what << ": bond " << b + 1;
  EXPECT_EQ(got.overlap, ref.overlap) << what;
  EXPECT_EQ(got.interbonds, ref.interbonds) << what;
  EXPECT_EQ(got.items, ref.items) << what;
}

// A rock-salt block of 5 x 5 x 5 cells (1000 atoms), shaken so that few distances tie,
// with some atoms that take part in no bond, molecules, hidden and moved labels.
void shakenblock(std::mt19937& random) {
  nacl();
  inat[0].radius = 1.45;
  inat[1].radius = 1.45;
  bc.bndoption = 5;
  // Cells 0 to 4 along each axis make 125 cells, and 8 atoms in each give the 1000 expected below.
  const int limits[2][3] = {{0, 0, 0}, {4, 4, 4}};
  std::memcpy(bc.celllim, limits, sizeof limits);
  // Has to come before the rest, which shifts the generated atoms, changes their codes and
  // molecules and draws on their keys.
  atomin();
  ASSERT_EQ(bc.ngnatom, 1000);
  std::uniform_real_distribution<double> shake(-0.15, 0.15);
  std::uniform_int_distribution<int> pick(0, bc.ngnatom - 1), percent(0, 99);
  for (int g = 0; g < bc.ngnatom; ++g) {
    for (int r = 0; r < 3; ++r) bc.gnxyz[g][r] += shake(random);
    const int p = percent(random);
    // Codes 0, 2, 3, 4 and 5 get 3 percent each and code 1 the other 85. Atoms with 0 or 2 are the
    // ones that must not bond.
    gnatom[g].plotcode = p < 3 ? 0 : p < 6 ? 2 : p < 9 ? 3 : p < 12 ? 4 : p < 15 ? 5 : 1;
    gnatom[g].molec = percent(random) % 4;
  }
  for (int e = 0; e < 40; ++e) {
    const int a = pick(random), b = pick(random);
    hidebondlabel(gnatom[a].key, gnatom[b].key);
  }
  for (int e = 0; e < 3000 && bc.nmovelist < 100; ++e) {
    const int a = pick(random);
    // Neighbours in the list are often bonded.
    const int b = std::min(a + 1 + percent(random) % 8, bc.ngnatom - 1);
    // Needs a before b because moved bond labels compare their keys in list order. At the end of
    // the list b is clamped and may equal a, which is skipped.
    if (b > a) movelabel(2, gnatom[a].key, gnatom[b].key);
  }
  // Also some bonds whose keys are given the other way round.
  for (int e = 0; e < 200; ++e) {
    const int a = pick(random), b = std::min(a + 1 + percent(random) % 8, bc.ngnatom - 1);
    hidebondlabel(gnatom[b].key, gnatom[a].key);
  }
  // The ranges overlap so that one pair can make several bonds: types 1 and 2 at 2.8 fit the
  // first, fourth and fifth rule. The third has no distances and tests the defaults.
  addbondspec(1, 2, 2.5, 3.0);
  addbondspec(1, 1, 3.6, 4.3, 0.1);
  addbondspec(2, 2, 0, 0);
  addbondspec(2, 1, 2.7, 2.9, 0.0, 1);
  addbondspec(1, 2, 2.0, 3.2, 0.0, 1);
}

}  // namespace

TEST(BondReference, ShakenRockSaltBlock) {
  std::mt19937 random(20240611);
  shakenblock(random);
  for (int molonly : {0, 1}) {
    const Bonds ref = referencebondat(molonly);
    const Bonds got = programbondat(molonly);
    // Guards against a comparison that passes because hardly any bonds were made.
    ASSERT_GT(ref.bonds.size(), 2000u);
    expectsame(ref, got, molonly ? "between molecules" : "all");
    EXPECT_EQ(inbo[2].dmin, 0.3);
    EXPECT_EQ(inbo[2].dmax, 3.5);
  }
}

TEST(BondReference, ProteinQuickSearch) {
  // A chain of residues along a random walk, with waters (HETATM) among and between them,
  // insertion codes, a residue number met again later, and atoms that do not plot.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> step(-1.0, 1.0);
  std::uniform_int_distribution<int> percent(0, 99);
  inputasgenerated();
  pdb.present = 1;
  pdb.quickbond = 1;
  double p[3] = {0, 0, 0};
  int residue = 1;
  char mark = ' ';
  int left = 6;
  for (int a = 0; a < 900; ++a) {
    // A step moves at most 0.9 along each axis, about 1.56 in all, so consecutive atoms stay
    // within the 1.9 of the first rule.
    for (double& x : p) x += 0.9 * step(random);
    const bool water = percent(random) < 8;
    const int n = addatom("A", 1 + percent(random) % 3, p[0], p[1], p[2], 0.3);
    _pdbat& rec = pdbat[n - 1];
    rec = _pdbat{};
    if (water) {
      rec.kind = 2;
      // Numbers from 5000 up keep waters clear of the chain's residue numbers.
      rec.resseq = 5000 + a;
    } else {
      rec.kind = 1;
      // The residue changes before the atom is numbered, so the first one has 5 chain atoms and
      // later ones 3 to 9. In 10 percent of changes only the insertion code switches, which must
      // count as a new residue although the number stays.
      if (--left == 0) {
        left = 3 + percent(random) % 7;
        const int r = percent(random);
        if (r < 10) mark = mark == ' ' ? 'A' : ' ';
        else if (r < 15) residue -= 3;  // met again
        else ++residue;
      }
      rec.resseq = residue;
      rec.icode = mark;
    }
    // Set before atomin, which gives atoms of radius 0 the display code 0, so they take no part in
    // bonds.
    if (percent(random) < 4) inat[n - 1].radius = 0.0;
  }
  addbondspec(1, 2, 0.5, 1.9);
  addbondspec(2, 3, 0.3, 1.6);
  addbondspec(3, 3, 0, 0);
  // Matches none of the atom types 1 to 3, yet its zero dmax becomes 3.5 and widens the reach of
  // the search.
  addbondspec(-1, -1, 0, 0);  // a connectivity record
  for (int conn : {0, 1}) {
    bc.nconnrec = conn;
    atomin();
    ASSERT_EQ(bc.ngnatom, 900);
    const Bonds ref = referencebondat(0);
    ASSERT_GT(ref.bonds.size(), 300u);
    expectsame(ref, programbondat(0), conn ? "with connectivity" : "without connectivity");
  }
  // The connectivity count is still 1 from the last pass, so this search covers all residues but
  // leaves the waters out.
  pdb.quickbond = 0;
  expectsame(referencebondat(0), programbondat(0), "full search");
}

// ---- angle labels

TEST(BondReference, AngleLabels) {
  std::mt19937 random(99);
  std::uniform_real_distribution<double> place(0.0, 12.0);
  std::uniform_int_distribution<int> percent(0, 99);
  inputasgenerated();
  for (int a = 0; a < 700; ++a) addatom("A", 1 + percent(random) % 3, place(random), place(random), place(random));
  addanglespec(1, 120, 2.2);
  addanglespec(2, 180, 1.8);
  addanglespec(1, 95, 2.6);
  atomin();
  const int n = bc.ngnatom;
  for (int e = 0; e < 20; ++e) {
    // Input and generated atoms coincide here, so numbers from 1 to n serve as keys. The first of
    // the three is the centre.
    hideanglelabel(1 + percent(random) % n, 1 + percent(random) % n, 1 + percent(random) % n);
    movelabel(3, 1 + percent(random) % n, 1 + percent(random) % n, 1 + percent(random) % n);
  }

  // Rule and atom indexes count from 0 here, unlike those of the bonds.
  struct Label {
    int rule, a0, a1, a2, hidden;
    double angle, ratio, cosang;
  };
  std::vector<Label> ref;
  std::vector<int> items(bc.nmovelist, -1);
  auto d2of = [](int a, int b) {
    double s = 0;
    for (int r = 0; r < 3; ++r) s += (bc.gnxyz[a][r] - bc.gnxyz[b][r]) * (bc.gnxyz[a][r] - bc.gnxyz[b][r]);
    return s;
  };
  // The nesting fixes the expected order: centre, then rule, then outer atoms p before q. A centre
  // with 4 neighbours in reach has 6 pairs to try.
  for (int k = 0; k < n; ++k)
    for (int s = 0; s < bc.ninang; ++s) {
      if (inang[s].type != inat[gnatom[k].inatno - 1].type) continue;
      const double D2 = inang[s].dmax * inang[s].dmax;
      for (int p = 0; p <= n - 2; ++p) {
        if (p == k) continue;
        const double dp = d2of(p, k);
        if (dp > D2) continue;
        for (int q = p + 1; q <= n - 1; ++q) {
          if (q == k) continue;
          const double dq = d2of(q, k);
          if (dq > D2) continue;
          const double d1 = std::sqrt(dp), d2 = std::sqrt(dq);
          double u[3], v[3];
          for (int r = 0; r < 3; ++r) {
            u[r] = bc.gnxyz[p][r] - bc.gnxyz[k][r];
            v[r] = bc.gnxyz[q][r] - bc.gnxyz[k][r];
          }
          double c = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (d1 * d2);
          // Rounding can push the cosine of a straight angle just past -1, where acos has no
          // result.
          c = std::max(-1.0, std::min(1.0, c));
          const double angle = std::acos(c) / wxgen.degrad;
          if (!(angle <= inang[s].amax)) continue;
          Label l{s, k, p, q, 0, angle, d1 / d2, c};
          // The nearer atom goes first, so the ratio does not exceed 1: arms of 1.6 and 1.2 are
          // swapped and give 0.75. Equal arms keep list order.
          if (d2 < d1) {
            l.a1 = q;
            l.a2 = p;
            l.ratio = d2 / d1;
          }
          for (int e = 0; e < bc.nangdel; ++e) {
            const double* key = angdel[e].key;
            if (key[0] == gnatom[k].key && ((key[1] == gnatom[p].key && key[2] == gnatom[q].key) ||
                                            (key[1] == gnatom[q].key && key[2] == gnatom[p].key)))
              l.hidden = 1;
          }
          // Angle items follow the atoms and bonds, and the two outer keys may stand in either
          // order. With 700 atoms and no bonds, the first angle is item 700.
          for (int e = 0; e < bc.nmovelist; ++e) {
            const _movelist& m = movelist[e];
            if (m.kind == 3 && m.key1 == gnatom[k].key &&
                ((m.key2 == gnatom[p].key && m.key3 == gnatom[q].key) || (m.key2 == gnatom[q].key && m.key3 == gnatom[p].key)))
              items[e] = static_cast<int>(ref.size()) + n + bc.ngnbond;
          }
          ref.push_back(l);
        }
      }
    }

  for (int e = 0; e < bc.nmovelist; ++e) movelist[e].item = -1;
  // Makes the angle list afresh, now that the hidden and moved labels have been added.
  anglab();
  ASSERT_GT(ref.size(), 500u);
  ASSERT_EQ(bc.ngnang, static_cast<int>(ref.size()));
  for (int a = 0; a < bc.ngnang; ++a) {
    const _gnang& g = gnang[a];
    const Label& l = ref[a];
    ASSERT_EQ(g.spec, l.rule) << a;
    ASSERT_EQ(g.atoms[0], l.a0) << a;
    ASSERT_EQ(g.atoms[1], l.a1) << a;
    ASSERT_EQ(g.atoms[2], l.a2) << a;
    ASSERT_EQ(g.hidden, l.hidden) << a;
    ASSERT_EQ(g.angle, l.angle) << a;
    ASSERT_EQ(g.ratio, l.ratio) << a;
    ASSERT_EQ(g.cosang, l.cosang) << a;
  }
  for (int e = 0; e < bc.nmovelist; ++e) EXPECT_EQ(movelist[e].item, items[e]) << e;
}

// ---- the bond-angle listing

TEST(BondReference, AngleListing) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> place(0.0, 9.0);
  std::uniform_int_distribution<int> percent(0, 99);
  inputasgenerated();
  for (int a = 0; a < 300; ++a) addatom("A", 1 + percent(random) % 2, place(random), place(random), place(random));
  addbondspec(1, 2, 0.8, 2.0);
  addbondspec(1, 1, 1.0, 1.8);
  TempDir dir;
  for (int listangles : {1, 2}) {
    // The expected listing is built from the bonds this run leaves in gnbond, so the test checks
    // the listing and not the bond search.
    const std::string text = calculatewithoutput(dir, listangles);
    ASSERT_GT(bc.ngnbond, 200);

    // The listing as the rules write it: each centre against every bond, then every later one.
    std::string ref;
    char line[256];
    std::vector<int> centres;
    if (listangles == 2) {
      for (int a = 0; a < bc.ngnatom; ++a) centres.push_back(a);
    } else {
      // One centre per input atom: its image nearest the origin, the earliest one on a tie. An
      // input atom without images repeats the previous centre, or adds none if there is no
      // previous one.
      int previous = -1;
      for (int n = 1; n <= bc.natom; ++n) {
        int best = -1;
        double bestd = 0;
        for (int a = 0; a < bc.ngnatom; ++a) {
          if (gnatom[a].inatno != n) continue;
          const double d = xyzgen(a, 0) * xyzgen(a, 0) + xyzgen(a, 1) * xyzgen(a, 1) + xyzgen(a, 2) * xyzgen(a, 2);
          if (best < 0 || d < bestd) {
            best = a;
            bestd = d;
          }
        }
        if (best >= 0) previous = best;
        if (previous >= 0) centres.push_back(previous);
      }
    }
    for (int a : centres) {
      // The header is written for every centre, even one with fewer than two bonds and so no
      // angles.
      std::snprintf(line, sizeof line, "\n Bond angles on atom %5d %6.6s\n", a + 1, inat[gnatom[a].inatno - 1].label);
      ref += line;
      for (int b1 = 0; b1 < bc.ngnbond - 1; ++b1) {
        if (gnbond[b1].at1 != a + 1 && gnbond[b1].at2 != a + 1) continue;
        const int o1 = gnbond[b1].at1 == a + 1 ? gnbond[b1].at2 - 1 : gnbond[b1].at1 - 1;
        for (int b2 = b1 + 1; b2 < bc.ngnbond; ++b2) {
          if (gnbond[b2].at1 != a + 1 && gnbond[b2].at2 != a + 1) continue;
          const int o2 = gnbond[b2].at1 == a + 1 ? gnbond[b2].at2 - 1 : gnbond[b2].at1 - 1;
          double dot = 0;
          for (int r = 0; r < 3; ++r) dot += (xyzgen(o1, r) - xyzgen(a, r)) * (xyzgen(o2, r) - xyzgen(a, r));
          // Lengths of overlapping atoms are negative. Without fabs a single such bond would flip
          // the sign of the cosine and turn 60 degrees into 120.
          double c = dot / std::fabs(gnbond[b1].length) / std::fabs(gnbond[b2].length);
          c = std::max(-1.0, std::min(1.0, c));
          std::snprintf(line, sizeof line, "    Bond %4d Atom %4d %6.6s - Bond %4d Atom %4d %6.6s - Angle: %7.2f\n", b1 + 1,
                        o1 + 1, inat[gnatom[o1].inatno - 1].label, b2 + 1, o2 + 1, inat[gnatom[o2].inatno - 1].label,
                        std::acos(c) / wxgen.degrad);
          ref += line;
        }
      }
    }
    const size_t at = text.find("\n Bond angles on atom");
    ASSERT_NE(at, std::string::npos);
    // Compares everything from the first header to the end of the output, so nothing may follow
    // the angle listing.
    EXPECT_EQ(text.substr(at), ref) << "listangles " << listangles;
  }
}
