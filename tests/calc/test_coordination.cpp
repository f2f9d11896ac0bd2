// The coordination listing BONDS.ORD, its neighbour list, the common listing header and the
// switching of polyhedron ligands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/coordination.h"
#include "calc/listfile.h"
#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/uimessages.h"
#include "tests/calc/listingfixture.h"

using namespace calctest;

namespace {

// One neighbour line of a centre: entry, input atom, label, type, distance, x, y, z.
struct Neighbour {
  // neighbours() reads these eight fields in this order and accepts a line only when all of them
  // convert, so a new column in the listing has to be added here and in the format there.
  int entry, input;
  char label[8];
  int type;
  double d, x, y, z;
};

// Finds the block of one centre by its heading, skips the heading and the line below it, and reads
// on until a line no longer converts. An unknown centre and a centre without neighbours both give
// an empty vector.
std::vector<Neighbour> neighbours(const std::vector<std::string>& lines, int centre) {
  std::vector<Neighbour> out;
  char head[32];
  // The width of five must match the listing: centre 1 becomes "    1", which cannot be taken for
  // the start of centre 10 or 12.
  std::snprintf(head, sizeof head, " Central:%5d", centre);
  auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
  if (it == lines.end()) return out;
  for (it += 2; it != lines.end(); ++it) {
    Neighbour n;
    if (std::sscanf(it->c_str(), "%d %d %7s %d %lf %lf %lf %lf", &n.entry, &n.input, n.label, &n.type, &n.d, &n.x,
                    &n.y, &n.z) != 8)
      break;
    out.push_back(n);
  }
  return out;
}

void quartz() {
  freshstructure();
  setcell(4.9019, 4.9019, 5.3988, 90, 90, 120);
  setsymmetry(1, 1, {"x,y,z", "-y,x-y,z+1/3", "-x+y,-x,z+2/3", "y,x,-z", "-x,-x+y,-z+1/3", "x-y,-y,-z+2/3"});
  addatom("O1", 2, 0.413, 0.2711, 0.2172);
  // Si1 sits on the twofold axis of x-y,-y,-z+2/3, but 0.3333 is not quite 1/3: the axis takes it
  // to about 0.33337. So the four Si-O distances form two pairs that are nearly, not exactly,
  // equal.
  addatom("Si1", 1, 0.4673, 0, 0.3333);
}

}  // namespace

class Coordination : public ListingTest {};

TEST_F(Coordination, HeaderOfEveryListing) {
  nacl();
  headertexts();
  std::FILE* f = std::fopen(path("HEAD.ORD").c_str(), "w");
  ASSERT_NE(f, nullptr);
  EXPECT_GT(filehead(f, "Coordination", "Atoms dialog in the Input1"), 0);
  // The stream is buffered, so it has to be closed before the file is read back.
  std::fclose(f);
  EXPECT_EQ(text("HEAD.ORD"),
            " ORVEX V0.1(06/01/25)  Date: 01/02/25  Time: 03:04:05\n"
            " File:  nacl.str\n"
            " Title: Sodium chloride\n"
            " Listing from Coordination command, Atoms dialog in the Input1 menu\n"
            " Close this window or click on graphics window to return to normal operating mode\n\n");
}

TEST_F(Coordination, SodiumInRockSalt) {
  nacl();
  // Na-Cl is 5.64 / 2 = 2.82 and the next shell, Na-Na, is 5.64 / sqrt(2) = 3.988, so a limit of
  // 3.0 takes in the six chlorines and nothing more.
  bc.coordcl = 3.0;
  bc.coordmax = 32;
  bc.coordangles = 0;
  // A positive argument picks that input atom as the centre; with -1, as in the next test, both
  // atoms are listed.
  ASSERT_TRUE(bondl(1));
  const auto all = lines("BONDS.ORD");
  ASSERT_GT(all.size(), 8u);
  EXPECT_EQ(all[3], " Listing from Coordination command, Atoms dialog in the Input1 menu");
  EXPECT_TRUE(std::count(all.begin(), all.end(),
                         " Central:    1 Na      -  Type:   1  -  Fr. Co.: 0.000000 0.000000 0.000000 "));
  const auto list = neighbours(all, 1);
  ASSERT_EQ(list.size(), 6u);
  for (const Neighbour& n : list) {
    EXPECT_EQ(n.input, 2);
    EXPECT_STREQ(n.label, "Cl");
  }
  // sscanf ignores spacing, so the column layout is checked here on the raw text of the first
  // entry.
  EXPECT_EQ(startingwith("BONDS.ORD", "   1      2  Cl        2     2.82000").size(), 1u);
  EXPECT_TRUE(neighbours(all, 2).empty());  // only the chosen centre
}

TEST_F(Coordination, FullListStopsOncePerListing) {
  nacl();
  // Within 6.5 the shells at 2.82 times the square root of 1, 2, 3, 4 and 5 hold 6 + 12 + 8 + 6 +
  // 24 = 56 atoms, more than the list can take.
  bc.coordcl = 6.5;
  bc.coordmax = 40;  // the list still holds 32
  ScopedScriptedUi ui;
  ASSERT_TRUE(bondl(-1));
  const auto all = lines("BONDS.ORD");
  EXPECT_EQ(neighbours(all, 1).size(), 32u);
  EXPECT_EQ(neighbours(all, 2).size(), 32u);
  // Both centres overflow, yet there are two messages with different texts and not a pair for each
  // centre.
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Limit reached for atoms in coordination sphere: 32");
  EXPECT_EQ(ui.shown[1].text, "Limit reached for xxx atoms in coordination sphere: 40");
}

TEST_F(Coordination, SiliconInQuartz) {
  quartz();
  bc.coordcl = 2.0;
  ASSERT_TRUE(bondl(2));
  auto list = neighbours(lines("BONDS.ORD"), 2);
  ASSERT_EQ(list.size(), 4u);
  std::vector<double> d;
  for (const Neighbour& n : list) {
    EXPECT_STREQ(n.label, "O1");
    d.push_back(n.d);
  }
  std::sort(d.begin(), d.end());
  // gemmi on the same cell and sites
  const double expected[] = {1.60731, 1.60745, 1.61582, 1.61608};
  // Both sides have five decimals, so different values are at least 0.00001 apart; 6e-6 therefore
  // asks for the same digits and leaves room for floating-point noise.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(d[i], expected[i], 6e-6);
}

TEST_F(Coordination, CentreMovesOneCellAtMost) {
  struct Case {
    double x;       // the centre's input coordinate
    double listed;  // x of the neighbour at 0.05 next to it
  };
  // A shift of one cell takes -1.3 to -0.3, where B at 0.05 is 0.35 away. Reducing it fully would
  // give 0.7 and list B at 1.05, as the other two cases do: -0.3 and 1.7 both become 0.7.
  for (const Case& c : {Case{-1.3, 0.05}, Case{-0.3, 1.05}, Case{1.7, 1.05}}) {
    freshstructure();
    setcell(10, 10, 10);
    setsymmetry(1, 1, {"x,y,z"});
    addatom("A", 1, c.x, 0, 0);
    addatom("B", 2, 0.05, 0, 0);
    // B is 0.35 x 10 = 3.5 away on one side and 6.5 on the other, so 3.6 leaves exactly one
    // neighbour.
    bc.coordcl = 3.6;
    ASSERT_TRUE(bondl(1));
    const auto all = lines("BONDS.ORD");
    const auto list = neighbours(all, 1);
    ASSERT_EQ(list.size(), 1u) << c.x;
    EXPECT_NEAR(list[0].x, c.listed, 1e-9) << c.x;
    EXPECT_NEAR(list[0].d, 3.5, 1e-9) << c.x;
  }
}

TEST_F(Coordination, ThirdCentringsOfEachLattice) {
  // One atom at the origin of a cube of edge 10: its nearest images are the two centrings
  // brought next to it, at 10 / sqrt(3); S and T have vectors of their own.
  struct Case {
    int lattice;
    // Expected positions after the shift by whole cells, in listing order: 2/3 becomes 2/3 - 1 =
    // -1/3.
    double first[3], second[3];
  };
  const double t = 1.0 / 3;
  const Case cases[] = {{7, {t, -t, -t}, {-t, t, t}},   // R: 1/3,2/3,2/3 and 2/3,1/3,1/3
                        {8, {t, t, -t}, {-t, -t, t}},   // S: 1/3,1/3,2/3 and 2/3,2/3,1/3
                        {9, {t, -t, t}, {-t, t, -t}}};  // T: 1/3,2/3,1/3 and 2/3,1/3,2/3
  for (const Case& c : cases) {
    freshstructure();
    setcell(10, 10, 10);
    setsymmetry(c.lattice, 1, {"x,y,z"});
    addatom("A", 1, 0, 0, 0);
    // The two nearest images are at 5.774; the next ones, such as 1/3,2/3,-1/3, are at 10 x
    // sqrt(6) / 3 = 8.165 and stay out.
    bc.coordcl = 6.0;
    ASSERT_TRUE(bondl(1));
    const auto list = neighbours(lines("BONDS.ORD"), 1);
    ASSERT_EQ(list.size(), 2u) << c.lattice;
    for (int i = 0; i < 2; ++i) {
      // Both neighbours are equally far away, so distance cannot tell them apart; the check relies
      // on the first centring vector being listed first.
      const double* want = i == 0 ? c.first : c.second;
      EXPECT_NEAR(list[i].d, 10 / std::sqrt(3.0), 1e-4) << c.lattice;
      EXPECT_NEAR(list[i].x, want[0], 1e-5) << c.lattice << " " << i;
      EXPECT_NEAR(list[i].y, want[1], 1e-5) << c.lattice << " " << i;
      EXPECT_NEAR(list[i].z, want[2], 1e-5) << c.lattice << " " << i;
    }
  }
}

TEST_F(Coordination, BondsAndAnglesBetweenLigands) {
  nacl();
  bc.coordcl = 3.0;
  // The ligand limit lies between the cis distance 3.988 and the trans distance 5.64. Six ligands
  // make 15 pairs, and leaving out the 3 trans pairs gives 12.
  bc.coordll = 4.0;
  bc.coordangles = 1;
  ASSERT_TRUE(bondl(1));
  const auto all = lines("BONDS.ORD");
  auto at = std::find(all.begin(), all.end(), "  Outer atoms - bonds and angles");
  ASSERT_NE(at, all.end());
  // Twelve cis pairs at 3.98808 and 90 degrees; the trans pairs are 5.64 apart.
  int pairs = 0;
  for (auto it = at + 2; it != all.end(); ++it) {
    int count, t, mt, u, mu;
    char lt[8], lu[8];
    double d, angle;
    ASSERT_EQ(std::sscanf(it->c_str(), "%d %d %d %7s %d %d %7s %lf %lf", &count, &t, &mt, lt, &u, &mu, lu, &d, &angle),
              9)
        << *it;
    EXPECT_EQ(count, ++pairs);
    // The lower ligand number comes first, which rules out a pair being listed again in reverse.
    EXPECT_LT(t, u);
    EXPECT_NEAR(d, 5.64 / std::sqrt(2.0), 1e-5);
    EXPECT_NEAR(angle, 90.0, 1e-4);
  }
  EXPECT_EQ(pairs, 12);
}

TEST_F(Coordination, NeighbourList) {
  bc.coordmax = 3;
  coordlist = CoordinationList{};
  const double a[3] = {0.1, 0.2, 0.3};
  const double nearA[3] = {0.10019, 0.20019, 0.30019};  // within 0.0002 in every coordinate
  const double offA[3] = {0.10021, 0.2, 0.3};           // more than 0.0002 apart in x
  const double b[3] = {0.5, 0.5, 0.5};
  ScopedScriptedUi ui;
  EXPECT_EQ(batlist(1.0, a, 1), 1);
  // A position already in the list counts as success but is not stored again. The input atom
  // differs here, so the position alone decides.
  EXPECT_EQ(batlist(1.0, nearA, 2), 1);
  EXPECT_EQ(coordlist.natbo, 1);
  EXPECT_EQ(batlist(1.1, offA, 2), 1);
  EXPECT_EQ(batlist(2.0, b, 3), 1);
  EXPECT_EQ(coordlist.natbo, 3);
  EXPECT_EQ(coordlist.input[2], 3);
  EXPECT_DOUBLE_EQ(coordlist.bdist[2], 2.0);
  EXPECT_TRUE(ui.shown.empty());
  const double c[3] = {0.9, 0.9, 0.9};
  // A new position is refused with 0 once the list holds coordmax entries, here 3, and two refused
  // calls leave two messages.
  EXPECT_EQ(batlist(2.5, c, 4), 0);
  EXPECT_EQ(batlist(2.5, c, 4), 0);
  EXPECT_EQ(ui.shown.size(), 2u);
  // The search for a known position comes before the test for a full list, and the distance, 1.0
  // against the stored 2.0, plays no part in it.
  EXPECT_EQ(batlist(1.0, b, 3), 1);  // already listed
}

TEST_F(Coordination, NeighbourAtTheLimitAndNotTheCentre) {
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 1, {"x,y,z"});
  addatom("A", 1, 0, 0, 0);
  bc.coordcl = 5.0;  // the images one cell away, exactly at the limit
  ASSERT_TRUE(bondl(1));
  const auto list = neighbours(lines("BONDS.ORD"), 1);
  // Six and not seven: the limit is inclusive, but the centre itself at distance 0 is left out.
  EXPECT_EQ(list.size(), 6u);
  for (const Neighbour& n : list) EXPECT_NEAR(n.d, 5.0, 1e-12);
}

TEST_F(Coordination, NothingWrittenWithoutSymmetryOrFile) {
  nacl();
  bc.cartsym = 1;
  std::snprintf(bc.cartsymfile, sizeof bc.cartsymfile, "%s", "/nonexistent/c2.sym");
  {
    // The inner scope ends this scripted UI before the next one starts, so the message count
    // further down covers the second failure alone.
    ScopedScriptedUi ui;
    ui.answers = {MB_CANCEL};  // no browsing for it
    EXPECT_FALSE(bondl(1));
    EXPECT_TRUE(ui.sawText("Error opening Cartesian symmetry file - browse to find file ?"));
  }
  bc.cartsymfile[0] = '\0';
  EXPECT_FALSE(std::filesystem::exists(path("BONDS.ORD")));

  bc.cartsym = 0;
  unwritableuserdir();
  ScopedScriptedUi ui;
  EXPECT_FALSE(bondl(1));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Error opening BONDS.ORD file (initial)");
  EXPECT_EQ(wxgen.lstfile, nullptr);
}

namespace {

// Two packed polyhedra around generated atoms 1 and 2, sharing ligand 5.
void twopolyhedra() {
  freshstructure();
  // ASSERT macros return from the function they stand in, which is why this helper returns void.
  ASSERT_EQ(nalgnatom(8), 1);
  bc.ngnatom = 8;
  for (int i = 0; i < 8; ++i) gnatom[i] = _gnatom{};
  ASSERT_EQ(nalinpol(64), 1);
  // Record: next start, edges, centre, type, then per edge two corners and two faces;
  // positions count from 1.
  const int packed[] = {13, 2, 1, 1, 3, 4, 1, 2, 4, 5, 1, 0,  //
                        25, 2, 2, 1, 5, 6, 1, 2, 6, 7, 2, 0};
  std::copy(std::begin(packed), std::end(packed), bc.gnpoly);
  bc.ngnpoly = 2;
  bc.npolyat = 24;
  // nligof counts polyhedra, not edges: atom 4 is a corner of both edges of polyhedron 1 and still
  // gets 1. Atom numbers start at 1, hence a - 1.
  for (int a : {3, 4, 6, 7}) gnatom[a - 1].nligof = 1;
  gnatom[4].nligof = 2;
  for (int a : {3, 4, 5, 6, 7}) gnatom[a - 1].plotcode = 3;
}

}  // namespace

TEST_F(Coordination, PackedPolyhedronList) {
  twopolyhedra();
  struct Item {
    int poly, item, group, value;
  };
  // Items 0 to 3 are the head of a record and 4 to 7 belong to the edge given by group. For {2, 4,
  // 2, 6} the position is 13 + 4 + 4 x (2 - 1) = 21, which holds 6.
  const Item items[] = {{1, 0, 1, 13}, {1, 1, 1, 2}, {1, 2, 1, 1}, {1, 4, 1, 3}, {1, 5, 2, 5}, {1, 6, 2, 1},
                        {1, 7, 2, 0},  {2, 1, 1, 2}, {2, 2, 1, 2}, {2, 4, 2, 6}, {2, 5, 2, 7},
                        // outside the list
                        {3, 2, 1, 0}, {0, 2, 1, 0}, {1, 4, 3, 0}, {1, 8, 1, 0}};
  for (const Item& i : items) {
    // Starting from -1 shows that pacpol() itself writes the 0 for requests outside the list.
    int v = -1;
    pacpol(i.poly, i.item, i.group, v);
    EXPECT_EQ(v, i.value) << i.poly << " " << i.item << " " << i.group;
  }
}

TEST_F(Coordination, LigandsOfOnePolyhedron) {
  twopolyhedra();
  // A negative code takes the polyhedron's claim off its ligands; a ligand gets the code only when
  // no polyhedron claims it any more. The positive code below restores the count and the display.
  pollig(1, -3);
  EXPECT_EQ(gnatom[2].nligof, 0);
  EXPECT_EQ(gnatom[2].plotcode, -3);
  EXPECT_EQ(gnatom[3].nligof, 0);  // corner of both edges, counted once
  EXPECT_EQ(gnatom[4].nligof, 1);  // shared: still shown by polyhedron 2
  EXPECT_EQ(gnatom[4].plotcode, 3);
  EXPECT_EQ(gnatom[5].plotcode, 3);
  pollig(1, 3);
  EXPECT_EQ(gnatom[2].plotcode, 3);
  EXPECT_EQ(gnatom[4].nligof, 2);

  ScopedScriptedUi ui;
  pollig(3, -3);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Polyhedron not found for atom 3");
  EXPECT_EQ(ui.shown[0].caption, "Message");
}
