// Bonds by the input bonds, bonds of the connectivity table, the bond-angle listing
// and the angle labels, on hand-computed structures (rock salt, rutile, small clusters).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "calc/bonds.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/uimessages.h"
#include "tests/calc/bondfixture.h"

using namespace calctest;

namespace {

std::set<std::string> printedlengths() {
  std::set<std::string> lengths;
  char text[32];
  for (int b = 0; b < bc.ngnbond; ++b) {
    std::snprintf(text, sizeof text, "%.4f", gnbond[b].length);
    lengths.insert(text);
  }
  return lengths;
}

// Input atoms that are the generated atoms, at Cartesian positions.
void cluster(const std::vector<std::array<double, 4>>& atoms, double radius = 0.5) {
  inputasgenerated();
  char label[24];
  for (size_t i = 0; i < atoms.size(); ++i) {
    std::snprintf(label, sizeof label, "X%zu", i + 1);
    addatom(label, static_cast<int>(atoms[i][0]), atoms[i][1], atoms[i][2], atoms[i][3], radius);
  }
}

}  // namespace

TEST(Bonds, RockSaltBlock) {
  struct Case {
    double rna, rcl, bondradius;
    double length;
    int overlap;
  };
  // Na-Cl is half the cell edge, 2.82; the spheres overlap when the radii add up to more.
  const Case cases[] = {{1.0, 1.8, 0.0, 2.82, 0}, {1.0, 1.9, 0.0, -2.82, 1}, {1.0, 1.8, 0.1, 2.82, 1}};
  for (const Case& c : cases) {
    nacl();
    unitcellboundary();
    inat[0].radius = c.rna;
    inat[1].radius = c.rcl;
    addbondspec(1, 2, 2.5, 3.0, c.bondradius);
    atomin();
    ASSERT_EQ(bc.ngnatom, 27);
    ASSERT_EQ(bc.ngnbond, 54);
    for (int b = 0; b < bc.ngnbond; ++b) {
      EXPECT_NEAR(gnbond[b].length, c.length, 1e-9);
      EXPECT_EQ(gnbond[b].spec, 1);
      EXPECT_LT(gnbond[b].at1, gnbond[b].at2);
      EXPECT_NE(gnatom[gnbond[b].at1 - 1].inatno, gnatom[gnbond[b].at2 - 1].inatno);
    }
    EXPECT_EQ(printedlengths(), std::set<std::string>{c.length > 0 ? "2.8200" : "-2.8200"});
    EXPECT_EQ(bc.bondovflag, c.overlap);
  }
}

TEST(Bonds, RutileTiO) {
  rutile();
  unitcellboundary();
  inat[0].radius = 0.6;
  inat[1].radius = 1.2;
  addbondspec(1, 2, 1.8, 2.1);
  atomin();
  ASSERT_EQ(bc.ngnatom, 15);
  EXPECT_EQ(bc.ngnbond, 14);
  EXPECT_EQ(printedlengths(), (std::set<std::string>{"1.9465", "1.9835"}));
}

TEST(Bonds, MatchingRules) {
  // Each case: atoms (type, x, y, z), one input bond, the bonds expected.
  struct Case {
    const char* what;
    std::vector<std::array<double, 4>> atoms;
    int type1, type2;
    double dmin, dmax;
    std::vector<std::array<int, 2>> bonds;
  };
  const Case cases[] = {
      {"no distances: 0.3 to 3.5", {{1, 0, 0, 0}, {1, 3.4, 0, 0}, {1, 3.4, 0.2, 0}, {1, 0, 3.6, 0}}, 1, 1, 0, 0,
       {{1, 2}, {1, 3}}},
      {"exactly dmax", {{1, 0, 0, 0}, {2, 2, 0, 0}}, 1, 2, 1, 2, {{1, 2}}},
      {"exactly dmin", {{1, 0, 0, 0}, {2, 1.5, 0, 0}}, 1, 2, 1.5, 2, {{1, 2}}},
      {"types in the other order", {{14, 0, 0, 0}, {8, 1.6, 0, 0}}, 8, 14, 1, 2, {{1, 2}}},
      {"outside the range", {{1, 0, 0, 0}, {2, 2.5, 0, 0}, {2, 0.5, 0, 0}}, 1, 2, 1, 2, {}},
      {"other types", {{1, 0, 0, 0}, {1, 1.5, 0, 0}}, 1, 2, 1, 2, {}},
  };
  for (const Case& c : cases) {
    cluster(c.atoms);
    addbondspec(c.type1, c.type2, c.dmin, c.dmax);
    atomin();
    std::vector<std::array<int, 2>> made;
    for (int b = 0; b < bc.ngnbond; ++b) made.push_back({gnbond[b].at1, gnbond[b].at2});
    EXPECT_EQ(made, c.bonds) << c.what;
    if (c.dmax == 0) {
      EXPECT_EQ(inbo[0].dmin, 0.3);
      EXPECT_EQ(inbo[0].dmax, 3.5);
    }
  }
}

TEST(Bonds, OverlapsDisplayCodesAndSeveralInputBonds) {
  // Two atoms of radius 1.0 at 1.5: the bond is stored as -1.5 and drawn over the atoms.
  cluster({{1, 0, 0, 0}, {1, 1.5, 0, 0}}, 1.0);
  addbondspec(1, 1, 1, 2);
  atomin();
  ASSERT_EQ(bc.ngnbond, 1);
  EXPECT_EQ(gnbond[0].length, -1.5);
  EXPECT_EQ(bc.bondovflag, 1);

  // A pair that fits two input bonds gets one bond for each, in their order.
  cluster({{1, 0, 0, 0}, {2, 1.5, 0, 0}});
  addbondspec(1, 2, 1, 2);
  addbondspec(2, 1, 1.4, 1.6);
  atomin();
  ASSERT_EQ(bc.ngnbond, 2);
  EXPECT_EQ(gnbond[0].spec, 1);
  EXPECT_EQ(gnbond[1].spec, 2);

  // Atoms of radius 0 (display code 0) and polyhedron centres (code 2) take part in no bond.
  cluster({{1, 0, 0, 0}, {2, 1.5, 0, 0}, {2, 0, 1.5, 0}, {2, 0, 0, 1.5}});
  inat[1].radius = 0.0;
  addbondspec(1, 2, 1, 2);
  atomin();
  EXPECT_EQ(bc.ngnbond, 2);
  gnatom[0].plotcode = 2;
  bc.ngnbond = 0;
  bondat(0);
  EXPECT_EQ(bc.ngnbond, 0);
}

TEST(Bonds, ListingLines) {
  cluster({{1, 0, 0, 0}, {2, 2.82, 0, 0}});
  std::snprintf(inat[0].label, sizeof inat[0].label, "Na");
  std::snprintf(inat[1].label, sizeof inat[1].label, "Cl");
  addbondspec(1, 2, 2.5, 3.0);
  TempDir dir;
  const std::string text = calculatewithoutput(dir);
  EXPECT_NE(text.find("\n Bonds\n            Type            Atoms            Distance\n\n"
                      "       1      1      1     Na    2     Cl    2.8200 \n"),
            std::string::npos)
      << text;
}

TEST(Bonds, FragmentsInTheListing) {
  // Two fragments of two atoms; the bond between them counts as between molecules.
  cluster({{1, 0, 0, 0}, {2, 1.5, 0, 0}, {1, 3, 0, 0}, {2, 4.5, 0, 0}});
  frag = static_cast<_frag*>(malgen(frag, sizeof(_frag), bc.fragcap, 2));
  bc.nfrag = 2;
  frag[0].first = 1;
  frag[0].last = 2;
  frag[1].first = 3;
  frag[1].last = 4;
  addbondspec(1, 2, 1, 1.6);
  TempDir dir;
  std::string text = calculatewithoutput(dir);
  ASSERT_EQ(bc.ngnbond, 3);  // 1-2, 2-3, 3-4
  EXPECT_EQ(bc.interbonds, 1);
  EXPECT_NE(text.find("            Type            Atoms            Distance        Fragments\n"), std::string::npos);
  EXPECT_NE(text.find("       2      1      2     X2    3     X3    1.5000     1     2\n"), std::string::npos) << text;
  EXPECT_EQ(countof(text, "    1.5000     "), 3);

  bc.interfrag = 1;
  text = calculatewithoutput(dir);
  EXPECT_EQ(bc.ngnbond, 3);
  EXPECT_EQ(countof(text, "    1.5000     "), 1);
}

TEST(Bonds, HiddenAndMovedLabelsFollowTheKeys) {
  // Generated = input atoms: atom i has key i.
  cluster({{1, 0, 0, 0}, {2, 1.5, 0, 0}, {2, 0, 1.5, 0}});
  addbondspec(1, 2, 1, 2);
  hidebondlabel(3, 1);      // bond 1-3, keys in the other order
  movelabel(2, 1, 3);       // label of bond 1-3
  movelabel(2, 2, 1);       // not bond 1-2: the keys are compared in order
  atomin();
  ASSERT_EQ(bc.ngnbond, 2);
  EXPECT_EQ(gnbond[0].labeloff, 0);
  EXPECT_EQ(gnbond[1].labeloff, 1);
  EXPECT_EQ(movelist[0].item, bc.ngnatom + 1);
  EXPECT_EQ(movelist[1].item, -1);
}

TEST(Bonds, TooManyBonds) {
  cluster({{1, 0, 0, 0}, {2, 1.5, 0, 0}});
  atomin();
  addbondspec(1, 2, 1, 2);
  ASSERT_EQ(bc.gnbondmax, 0);
  TempDir dir;
  bc.calcout = 1;
  bc.noprint[5] = 0;
  bc.calcfile = std::fopen(dir.file("out.ord").c_str(), "w");
  ScopedScriptedUi ui;
  failallocation(1);
  bondat(0);
  failallocation(0);
  std::fclose(bc.calcfile);
  bc.calcfile = nullptr;
  EXPECT_EQ(bc.ngnbond, 0);
  EXPECT_TRUE(ui.sawText("Limit reached for bonds: 0"));
  EXPECT_NE(readtext(dir.file("out.ord")).find("Too many bonds: 1 \n"), std::string::npos);
}

TEST(Bonds, ConnectivityTable) {
  cluster({{1, 0, 0, 0}, {2, 1.5, 0, 0}, {2, 0, 2, 0}});
  std::snprintf(inat[0].label, sizeof inat[0].label, "Carbon");
  addbondspec(-1, -1, 0, 0);  // the table's own record
  bc.nconnrec = 1;
  ASSERT_EQ(nalibc(4), 1);
  bc.ibctab[0] = {1, 2, 0};
  bc.ibctab[1] = {0, 3, 0};   // no first atom: skipped
  bc.ibctab[2] = {1, 3, 1};
  bc.ibctab[3] = {2, 99, 0};  // no such generated atom
  bc.conntab = 4;
  TempDir dir;
  const std::string text = calculatewithoutput(dir, 2);
  ASSERT_EQ(bc.ngnbond, 2);
  EXPECT_EQ(gnbond[0].at1, 1);
  EXPECT_EQ(gnbond[0].at2, 2);
  EXPECT_EQ(gnbond[1].spec, 2);
  EXPECT_EQ(gnbond[1].length, 2.0);
  EXPECT_NE(text.find(" Bonds\n            Type            Atoms          Distance\n"
                      "       1      1      1 Carbon     2 X2          1.5000\n"
                      "       2      2      1 Carbon     3 X3          2.0000\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n Bond angles on atom     1 Carbon\n"
                      "    Bond    1 Atom    2     X2 - Bond    2 Atom    3     X3 - Angle:   90.00\n"),
            std::string::npos)
      << text;
  // The search by input bonds was not run.
  EXPECT_EQ(text.find("\n Bonds\n            Type            Atoms            Distance\n\n"), std::string::npos);

  // No room for the second bond: the bond before it is dropped too, and the limit reported
  // with the bonds kept.
  bc.ngnbond = 0;
  ASSERT_EQ(nalgnbond(1), 1);
  ScopedScriptedUi ui;
  failallocation(1);
  bondfdat();
  failallocation(0);
  EXPECT_TRUE(ui.sawText("Limit reached for bonds: 0"));
  EXPECT_EQ(bc.ngnbond, 0);
}

// Memory that runs out during a calculation's bond search or connectivity table is told with
// the number of bonds the structure keeps.
TEST(Bonds, TheShortageOfMemoryCountsTheBondsKept) {
  for (bool table : {false, true}) {
    SCOPED_TRACE(table ? "connectivity table" : "search");
    // Twenty atoms 0.5 A apart on a line: 112 pairs within 3.5 A (190 in the table), more
    // than 100 bond records hold.
    std::vector<std::array<double, 4>> line;
    for (int i = 0; i < 20; ++i) line.push_back({1, 0.5 * i, 0, 0});
    cluster(line);
    addbondspec(1, 1, 0, 0);
    if (table) {
      bc.nconnrec = 1;
      ASSERT_EQ(nalibc(190), 1);
      bc.conntab = 0;
      for (int a = 1; a <= 20; ++a)
        for (int b = a + 1; b <= 20; ++b) bc.ibctab[bc.conntab++] = {a, b, 0};
    }
    atomin();
    ASSERT_EQ(bc.ngnbond, table ? 190 : 112);
    bc.ngnbond = 0;
    ASSERT_EQ(nalgnbond(100), 1);
    ScopedScriptedUi ui;
    {
      ShortageReport shortage;
      failallocation(1);  // no more than the 100 records
      if (table)
        bondfdat();
      else
        bondat(0);
      failallocation(0);
    }
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Not enough memory for generated bonds - " + std::to_string(bc.ngnbond) + " made");
    // The search keeps the last record spare; the table drops the bond before the one that
    // found no room.
    EXPECT_EQ(bc.ngnbond, 99);
  }
}

TEST(Bonds, AngleListing) {
  // Three bonds on the central atom give three angles; an atom with one bond only its header.
  cluster({{1, 0, 0, 0}, {2, 1.5, 0, 0}, {2, 0, 1.5, 0}, {2, 0, 0, 1.5}});
  addbondspec(1, 2, 1, 2);
  TempDir dir;
  std::string text = calculatewithoutput(dir, 2);
  EXPECT_NE(text.find("\n Bond angles on atom     1     X1\n"
                      "    Bond    1 Atom    2     X2 - Bond    2 Atom    3     X3 - Angle:   90.00\n"
                      "    Bond    1 Atom    2     X2 - Bond    3 Atom    4     X4 - Angle:   90.00\n"
                      "    Bond    2 Atom    3     X3 - Bond    3 Atom    4     X4 - Angle:   90.00\n"
                      "\n Bond angles on atom     2     X2\n"
                      "\n Bond angles on atom     3     X3\n"),
            std::string::npos)
      << text;

  // One of each set: per input atom the image nearest the origin. Images of A at x = -4.5
  // and 0.5, of B at (-4.5, 1.5) and (0.5, 1.5).
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 1, {"x,y,z"});
  addatom("A", 1, 0.1, 0, 0);
  addatom("B", 2, 0.1, 0.3, 0);
  addbondspec(1, 2, 1, 2);
  bc.bndoption = 5;
  const int limits[2][3] = {{-1, 0, 0}, {0, 0, 0}};
  std::memcpy(bc.celllim, limits, sizeof limits);
  text = calculatewithoutput(dir, 1);
  ASSERT_EQ(bc.ngnatom, 4);
  EXPECT_NE(text.find("\n Bond angles on atom     3      A\n\n Bond angles on atom     4      B\n"), std::string::npos)
      << text;
  EXPECT_EQ(countof(text, "Bond angles on atom"), 2);

  // An input atom without images (a coordinate that is no number) before any other has no
  // centre to repeat.
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 1, {"x,y,z"});
  addatom("Out", 1, NAN, 0, 0);
  addatom("A", 1, 0.1, 0, 0);
  addatom("B", 2, 0.1, 0.3, 0);
  addbondspec(1, 2, 1, 2);
  bc.bndoption = 4;
  text = calculatewithoutput(dir, 1);
  ASSERT_EQ(bc.ngnatom, 2);
  EXPECT_EQ(countof(text, "Bond angles on atom"), 2);
}

TEST(Bonds, AngleLabels) {
  // Four neighbours at 1.5 in a square: four angles of 90 and two of 180 degrees.
  cluster({{1, 0, 0, 0}, {2, 1.5, 0, 0}, {2, 0, 1.5, 0}, {2, -1.5, 0, 0}, {2, 0, -1.5, 0}});
  addanglespec(1, 180, 2.0);
  atomin();
  EXPECT_EQ(bc.ngnang, 6);
  inang[0].amax = 120;
  anglab();
  EXPECT_EQ(bc.ngnang, 4);

  // The nearer arm first; the hidden and moved labels found by keys, outer atoms either way.
  cluster({{1, 0, 0, 0}, {2, 0, 1.5, 0}, {2, 1.0, 0, 0}, {2, 0, 0, 2.5}});
  addanglespec(1, 180, 2.0);
  hideanglelabel(1, 3, 2);
  movelabel(3, 1, 3, 2);
  atomin();
  ASSERT_EQ(bc.ngnang, 1);
  const _gnang& a = gnang[0];
  EXPECT_EQ(a.spec, 0);
  EXPECT_EQ(a.atoms[0], 0);
  EXPECT_EQ(a.atoms[1], 2);  // at 1.0
  EXPECT_EQ(a.atoms[2], 1);  // at 1.5
  EXPECT_NEAR(a.ratio, 1.0 / 1.5, 1e-15);
  EXPECT_NEAR(a.angle, 90.0, 1e-5);  // degrees by the program's own degrad
  EXPECT_NEAR(a.cosang, 0.0, 1e-15);
  EXPECT_NEAR(a.arc[0], 1.0, 1e-15);
  EXPECT_NEAR(a.arc[1], std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(a.arc[2], std::sqrt(0.5), 1e-9);
  EXPECT_EQ(a.hidden, 1);
  EXPECT_EQ(movelist[0].item, 0 + bc.ngnatom + bc.ngnbond);
}
