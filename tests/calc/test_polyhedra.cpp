// Coordination polyhedra: rock salt and rutile octahedra, hulls of ligand sets against
// scipy's ConvexHull (tools/polyhedra_oracle.py), completeness rules and display codes, the
// packed polyhedron list, and the ligand search against a scan over all atoms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "calc/polyhedra.h"
#include "core/uimessages.h"
#include "tests/calc/bondfixture.h"

using namespace calctest;

namespace {

// A centre (type 1) at the origin with ligands (type 2) at the given points.
void centred(const std::vector<std::array<double, 3>>& ligands, int cn, double dmax = 3.0) {
  inputasgenerated();
  // The centre goes in first, so it is generated atom 1 (gnatom[0]) and the ligands follow in list
  // order from atom 2 (gnatom[1]). The tests index atoms on this order.
  addatom("M", 1, 0, 0, 0);
  for (const auto& p : ligands) addatom("L", 2, p[0], p[1], p[2]);
  // A cn of 0 asks for no fixed number of corners, so a hull is built from however many ligands
  // lie within dmax.
  addpolyspec(1, {2}, dmax, cn);
}

struct Record {
  // Both numbers count from 1: centre - 1 indexes gnatom and gnxyz, input - 1 indexes inpo.
  int centre, input;
  std::vector<std::array<int, 4>> edges;  // corner, corner, face, face
};

// Walks the packed integers in bc.gnpoly. With s at a record's edge count, s - 1 holds the
// position of the next record's count, s + 1 the centre, s + 2 the input polyhedron, and four
// integers per edge follow from s + 3. An octahedron with 12 edges takes 4 + 48 = 52 integers, so
// s goes from 1 to 53.
std::vector<Record> records() {
  std::vector<Record> out;
  int s = 1;
  for (int p = 0; p < bc.ngnpoly; ++p) {
    Record r{bc.gnpoly[s + 1], bc.gnpoly[s + 2], {}};
    for (int k = 0; k < bc.gnpoly[s]; ++k)
      r.edges.push_back({bc.gnpoly[s + 3 + 4 * k], bc.gnpoly[s + 4 + 4 * k], bc.gnpoly[s + 5 + 4 * k], bc.gnpoly[s + 6 + 4 * k]});
    out.push_back(r);
    const int next = bc.gnpoly[s - 1];
    // The stored link must agree with the length worked out from the edge count. EXPECT is used
    // because gtest's ASSERT macros return without a value and do not compile in a function that
    // returns one.
    EXPECT_EQ(next, s + 4 + 4 * bc.gnpoly[s]);
    s = next;
  }
  // After the last record s is where the next one would go, and npolyat must hold that position;
  // with no polyhedra it is 1.
  EXPECT_EQ(bc.npolyat, s);
  return out;
}

// Counts the distinct face numbers named by the edges. Faces count from 1, and a 0 in the second
// place means the edge borders one face only, so it is left out.
int faces(const Record& r) {
  std::set<int> f;
  for (const auto& e : r.edges) {
    f.insert(e[2]);
    if (e[3]) f.insert(e[3]);
  }
  return static_cast<int>(f.size());
}

// Reads the first volume in the listing, so with several polyhedra it is that of the first one
// printed. The 9 is the length of "Volume = "; atof skips the padding before the number. -1 means
// no volume was printed, which no expected value matches.
double volumein(const std::string& text) {
  const size_t at = text.find("Volume = ");
  return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + 9);
}

}  // namespace

TEST(Polyhedra, RockSaltOctahedron) {
  nacl();
  unitcellboundary();
  // Cl (type 2) is the centre and Na (type 1) the ligand. Na and Cl touch at 2.82, inside the 3.0
  // limit.
  addpolyspec(2, {1}, 3.0, 6);
  TempDir dir;
  const std::string text = calculatewithoutput(dir);
  ASSERT_EQ(bc.ngnpoly, 1);
  const std::vector<Record> polys = records();
  const Record& r = polys[0];
  // At the body centre.
  const int c = r.centre - 1;
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(bc.gnxyz[c][k], 2.82, 1e-6);
  EXPECT_EQ(r.input, 1);
  EXPECT_EQ(r.edges.size(), 12u);
  EXPECT_EQ(faces(r), 8);
  EXPECT_EQ(bc.npolycor, 8);
  for (const auto& e : r.edges) {
    EXPECT_NE(e[3], 0);  // every edge between two faces
    EXPECT_EQ(gnatom[e[0] - 1].plotcode, 3);
    // Each of these Na also lies next to edge-centre Cl whose polyhedra are rejected, so nligof
    // counts accepted polyhedra only.
    EXPECT_EQ(gnatom[e[0] - 1].nligof, 1);
  }
  // Distance from the centre of a regular octahedron to a face is the centre-to-corner distance
  // over the square root of 3, here 1.628.
  for (int f = 0; f < bc.npolycor; ++f) EXPECT_NEAR(bc.polycor[f].dist, 2.82 / std::sqrt(3.0), 1e-6);
  // An octahedron with corners at distance d has volume 4/3 d^3: 4/3 x 2.82^3 = 29.901.
  EXPECT_NE(text.find("                   Volume =     29.901\n"), std::string::npos) << text;
  // The twelve edge-centre Cl have four Na each.
  EXPECT_EQ(countof(text, "   ** Incomplete polyhedron - rejected\n"), 12);
  int centres = 0, ligands = 0, incomplete = 0;
  for (int g = 0; g < bc.ngnatom; ++g) {
    centres += gnatom[g].plotcode == 2;
    ligands += gnatom[g].plotcode == 3;
    incomplete += gnatom[g].plotcode == 5;
    if (gnatom[g].inatno == 2 && g != c) {
      EXPECT_EQ(gnatom[g].plotcode, 5);
    }
  }
  EXPECT_EQ(centres, 1);
  EXPECT_EQ(ligands, 6);
  // The six face-centre Na are ligands of rejected centres too, but belonging to the accepted
  // octahedron wins and they keep code 3.
  EXPECT_EQ(incomplete, 20);  // 12 Cl and the 8 corner Na
  EXPECT_NE(text.find("\n Polyhedra                 Atoms\n   No.       Type       Central       Ligand        Distance\n\n"),
            std::string::npos);
  // The polyhedron's number is 1 though twelve centres came before or after it.
  char first[128];
  std::snprintf(first, sizeof first, "     1         1     %5d      Cl  ", r.centre);
  EXPECT_NE(text.find(first), std::string::npos) << text;
}

TEST(Polyhedra, RutileOctahedron) {
  rutile();
  unitcellboundary();
  addpolyspec(1, {2}, 2.1, 6);
  TempDir dir;
  const std::string text = calculatewithoutput(dir);
  ASSERT_EQ(bc.ngnpoly, 1);
  const std::vector<Record> polys = records();
  EXPECT_EQ(polys[0].edges.size(), 12u);
  EXPECT_EQ(faces(polys[0]), 8);
  // The listing prints three decimals, so the value read back can be off by up to 0.0005 from
  // rounding alone.
  EXPECT_NEAR(volumein(text), 9.898934, 0.0005);  // scipy
  EXPECT_NE(text.find("Volume =      9.899\n"), std::string::npos);
}

// Checks face, edge and volume figures for each ligand set, then the face planes themselves. The
// counts satisfy corners - edges + faces = 2, and coplanar triangles must be merged: the cube has
// 6 faces and 12 edges, not 12 triangles and 18 edges.
TEST(Polyhedra, HullsAgainstConvexHull) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 3>> ligands;
    int faces, edges;
    double volume;
  };
  // tools/polyhedra_oracle.py
  const Case cases[] = {
      {"trigonal prism", {{1.8000, 0.0000, -1.1000}, {-0.9000, 1.5588, -1.1000}, {-0.9000, -1.5588, -1.1000}, {1.8000, 0.0000, 1.1000}, {-0.9000, 1.5588, 1.1000}, {-0.9000, -1.5588, 1.1000}}, 5, 9, 9.259272},
      {"square antiprism", {{2.0000, 0.0000, -1.2000}, {0.0000, 2.0000, -1.2000}, {-2.0000, 0.0000, -1.2000}, {-0.0000, -2.0000, -1.2000}, {1.4142, 1.4142, 1.2000}, {-1.4142, 1.4142, 1.2000}, {-1.4142, -1.4142, 1.2000}, {1.4142, -1.4142, 1.2000}}, 10, 16, 21.850757},
      {"cube", {{-1.0000, -1.0000, -1.0000}, {-1.0000, -1.0000, 1.0000}, {-1.0000, 1.0000, -1.0000}, {-1.0000, 1.0000, 1.0000}, {1.0000, -1.0000, -1.0000}, {1.0000, -1.0000, 1.0000}, {1.0000, 1.0000, -1.0000}, {1.0000, 1.0000, 1.0000}}, 6, 12, 8.000000},
      {"shell 5", {{0.9532, 1.5212, 1.0624}, {-1.3107, -1.8759, 0.0905}, {0.9244, 0.5464, 1.9428}, {1.3077, 1.1143, -1.2737}, {-1.2137, 1.6265, 0.0536}}, 6, 9, 5.473529},
      {"shell 7", {{1.0558, -1.7310, -0.6244}, {0.4578, -1.8682, -0.7051}, {-0.7739, 1.4585, -1.5042}, {1.0940, 0.2283, 1.7060}, {0.2716, 2.0012, -0.8012}, {1.5050, -0.5053, -1.2022}, {1.7189, -0.6237, -0.5501}}, 10, 15, 5.017459},
      {"shell 9", {{-1.6572, 0.5798, 1.1205}, {-0.4109, 0.0274, 2.0956}, {1.4665, 0.8228, -1.0041}, {-0.1859, 2.0878, -0.7337}, {-1.0743, -1.3479, -1.1130}, {-0.9883, -0.6638, 1.6859}, {-1.3450, 1.4900, 0.7015}, {0.2932, -1.7359, -0.9581}, {1.9991, 0.1004, 0.5452}}, 14, 21, 12.522711},
      {"shell 12", {{0.2383, 2.0190, -0.8919}, {-0.9223, 1.7065, -0.2052}, {0.8813, -1.7802, 0.0570}, {0.6295, -1.9350, -1.0130}, {0.3851, 2.0471, 0.4208}, {-0.1251, -1.7944, 0.8314}, {-2.0513, -0.0406, -0.2707}, {-0.3113, 1.3908, -1.4826}, {-0.0919, 0.2847, 1.9291}, {-1.5277, -0.4451, -1.4263}, {-0.8574, 1.3163, 1.1052}, {-1.1743, 1.1027, 1.0519}}, 20, 30, 13.427892},
  };
  TempDir dir;
  for (const Case& c : cases) {
    centred(c.ligands, 0);
    const std::string text = calculatewithoutput(dir);
    // polys[0] is read below, so the test has to stop here if no polyhedron was made.
    ASSERT_EQ(bc.ngnpoly, 1) << c.name;
    const std::vector<Record> polys = records();
    EXPECT_EQ(faces(polys[0]), c.faces) << c.name;
    EXPECT_EQ(bc.npolycor, c.faces) << c.name;
    EXPECT_EQ(static_cast<int>(polys[0].edges.size()), c.edges) << c.name;
    for (const auto& e : polys[0].edges) EXPECT_NE(e[3], 0) << c.name;
    EXPECT_NEAR(volumein(text), c.volume, 0.0005) << c.name;
    // Outward normals: every ligand lies on or inside every face plane.
    for (int f = 0; f < bc.npolycor; ++f) {
      const _polycor& plane = bc.polycor[f];
      EXPECT_NEAR(std::hypot(plane.normal[0], plane.normal[1], plane.normal[2]), 1.0, 1e-12);
      // Starts at 1 to skip the centre atom, which is no corner of the hull.
      for (int g = 1; g < bc.ngnatom; ++g) {
        // The plane distances are measured from the mean of the ligands, not from the centre atom
        // or the origin, so z has to be subtracted before the dot product with the normal.
        double z[3] = {0, 0, 0};
        for (int h = 1; h < bc.ngnatom; ++h)
          for (int r = 0; r < 3; ++r) z[r] += bc.gnxyz[h][r] / (bc.ngnatom - 1);
        double s = -plane.dist;
        for (int r = 0; r < 3; ++r) s += plane.normal[r] * (bc.gnxyz[g][r] - z[r]);
        // s is the signed height above the plane. The face's own corners give about 0 and may come
        // out slightly positive, hence the tolerance.
        EXPECT_LE(s, wxgen.tol) << c.name;
      }
    }
  }
}

TEST(Polyhedra, FlatAndIncomplete) {
  // Four ligands in a square: one face of four corners, the four sides as edges, volume 0.
  centred({{1.5, 0, 0}, {0, 1.5, 0}, {-1.5, 0, 0}, {0, -1.5, 0}}, 4);
  TempDir dir;
  std::string text = calculatewithoutput(dir);
  ASSERT_EQ(bc.ngnpoly, 1);
  std::vector<Record> polys = records();
  ASSERT_EQ(polys[0].edges.size(), 4u);
  for (const auto& e : polys[0].edges) {
    EXPECT_EQ(e[2], 1);
    // A flat polyhedron has a single face, so no side has a second one.
    EXPECT_EQ(e[3], 0);
    // Sides join neighbours, never opposite corners (atoms 2 and 4, 3 and 5).
    EXPECT_NE(std::abs(e[0] - e[1]), 2);
  }
  EXPECT_NE(text.find("Volume =      0.000\n"), std::string::npos);

  // A tetrahedron: four faces, six edges, volume 8/3. With a fifth ligand exactly at dmax,
  // which caps one face: six faces, nine edges. An input polyhedron whose ligands are missing
  // rejects the centre.
  centred({{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}, {2, 0, 0}}, 4, 2.0);
  // inat[5] is the ligand at (2, 0, 0). As type 3 it is ignored by the first input polyhedron,
  // which takes type 2 only, and is found by the second, which takes both.
  inat[5].type = 3;
  addpolyspec(1, {2, 3}, 2.0, 5);
  addpolyspec(1, {9}, 2.0, 0);
  text = calculatewithoutput(dir);
  ASSERT_EQ(bc.ngnpoly, 2);
  polys = records();
  EXPECT_EQ(polys[0].edges.size(), 6u);
  EXPECT_EQ(faces(polys[0]), 4);
  EXPECT_EQ(polys[1].input, 2);
  // The point (2, 0, 0) lies beyond the two faces that share the edge from (1, 1, 1) to (1, -1,
  // -1). Those faces and that edge go, and four of each come in: 4 - 2 + 4 = 6 faces, 6 - 1 + 4 =
  // 9 edges.
  EXPECT_EQ(polys[1].edges.size(), 9u);
  EXPECT_EQ(faces(polys[1]), 6);
  EXPECT_NEAR(volumein(text), 8.0 / 3.0, 0.0005);
  EXPECT_EQ(countof(text, "   ** Incomplete polyhedron - rejected\n"), 1);

  // Five ligands with C.N. 6: incomplete, codes 5, and the number goes to the next centre.
  inputasgenerated();
  addatom("M", 1, 0, 0, 0);
  for (const auto& p : std::vector<std::array<double, 3>>{{1.5, 0, 0}, {-1.5, 0, 0}, {0, 1.5, 0}, {0, -1.5, 0}, {0, 0, 1.5}})
    addatom("L", 2, p[0], p[1], p[2]);
  // Ten away from the first centre, so with a limit of 2.0 the two share no ligands. This centre
  // is atom 7 and its ligands are atoms 8 to 13.
  addatom("M", 1, 10, 0, 0);
  for (const auto& p : std::vector<std::array<double, 3>>{{11.5, 0, 0}, {8.5, 0, 0}, {10, 1.5, 0}, {10, -1.5, 0}, {10, 0, 1.5}, {10, 0, -1.5}})
    addatom("L", 2, p[0], p[1], p[2]);
  addpolyspec(1, {2}, 2.0, 6);
  text = calculatewithoutput(dir);
  ASSERT_EQ(bc.ngnpoly, 1);
  EXPECT_EQ(records()[0].centre, 7);
  // Both centres are listed as number 1, because the rejected one gives its number back.
  EXPECT_NE(text.find("     1         1         7       M      8       L    1.50000\n"), std::string::npos) << text;
  EXPECT_NE(text.find("     1         1         1       M      2       L    1.50000\n"
                      "                                        3       L    1.50000\n"),
            std::string::npos)
      << text;
  // Index 6, the accepted centre, falls between the two loops.
  for (int g = 0; g < 6; ++g) EXPECT_EQ(gnatom[g].plotcode, 5) << g;
  for (int g = 7; g < 13; ++g) EXPECT_EQ(gnatom[g].plotcode, 3) << g;
}

TEST(Polyhedra, LimitsReportedOncePerInputPolyhedron) {
  // Two centres with seven ligands each and C.N. 6: one message, no polyhedron.
  inputasgenerated();
  // The seventh ligand, (1, 1, 1) from the centre, is at 1.732 and so within the limit of 2.0.
  for (double x0 : {0.0, 10.0}) {
    addatom("M", 1, x0, 0, 0);
    for (const auto& p : std::vector<std::array<double, 3>>{{1.5, 0, 0}, {-1.5, 0, 0}, {0, 1.5, 0}, {0, -1.5, 0}, {0, 0, 1.5}, {0, 0, -1.5}, {1, 1, 1}})
      addatom("L", 2, x0 + p[0], p[1], p[2]);
  }
  addpolyspec(1, {2}, 2.0, 6);
  {
    ScopedScriptedUi ui;
    atomin();
    EXPECT_EQ(bc.ngnpoly, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "Limit reached for corners on polyhedron - more than specified C.N. - further errors in this poly type ignored. "
              "Corners found: 7");
    // Too many corners is not treated as incomplete: the centre keeps code 1 instead of getting 5.
    EXPECT_EQ(gnatom[0].plotcode, 1);
  }

  // Thirty-three ligands: the list holds 32.
  inputasgenerated();
  addatom("M", 1, 0, 0, 0);
  std::mt19937 random(5);
  std::normal_distribution<double> normal;
  for (int l = 0; l < 33; ++l) {
    double v[3] = {normal(random), normal(random), normal(random)};
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Scaling to length 2 puts every ligand within the limit of 2.5, and C.N. 0 rules out the
    // other message, so only the size of the list can stop this centre.
    addatom("L", 2, 2 * v[0] / n, 2 * v[1] / n, 2 * v[2] / n);
  }
  addpolyspec(1, {2}, 2.5, 0);
  ScopedScriptedUi ui;
  atomin();
  EXPECT_EQ(bc.ngnpoly, 0);
  EXPECT_TRUE(ui.sawText("Limit reached for corners on polyhedron - further errors in this poly type ignored.: 33"));
}

TEST(Polyhedra, IncompleteByTypesAndEllipsoidBonds) {
  // By types: a ligand-type atom in no polyhedron gets code 5; by numbers only the input
  // atoms met as ligands.
  for (int test : {0, 1, 2}) {
    centred({{1.5, 0, 0}, {-1.5, 0, 0}, {0, 1.5, 0}, {0, -1.5, 0}, {0, 0, 1.5}, {0, 0, -1.5}}, 6);
    addatom("F", 2, 20, 0, 0);  // far away, of the ligand type
    bc.polincomp = test;
    atomin();
    ASSERT_EQ(bc.ngnpoly, 1);
    // gnatom[7] is the far F, after the centre and six ligands. Only setting 1 goes by types and
    // marks it.
    EXPECT_EQ(gnatom[7].plotcode, test == 1 ? 5 : 1) << test;
    EXPECT_EQ(bc.plytyp, nullptr);
  }

  // Ellipsoid drawing with both kinds of polyhedron bonds: six central, twelve edges.
  centred({{1.5, 0, 0}, {-1.5, 0, 0}, {0, 1.5, 0}, {0, -1.5, 0}, {0, 0, 1.5}, {0, 0, -1.5}}, 6);
  atomin();
  bc.dispmode = 1;
  bc.ortdispopt = 3;
  bc.ngnbond = 0;
  bc.npolycnt = 0;
  // atomin has already filled the codes, counts and bonds; they are set back so that the direct
  // call of polyh starts afresh and its 18 bonds are the only ones.
  for (int g = 0; g < bc.ngnatom; ++g) gnatom[g].plotcode = 1, gnatom[g].nligof = 0;
  polyh();
  ASSERT_EQ(bc.ngnbond, 18);
  EXPECT_EQ(bc.npolycnt, 18);
  for (int b = 0; b < 6; ++b) {
    EXPECT_EQ(gnbond[b].spec, -99);
    EXPECT_EQ(gnbond[b].at1, 1);
    EXPECT_EQ(gnbond[b].polycen, -1);
    // Exact comparison holds because 1.5 squared and its root are exact in binary.
    EXPECT_EQ(gnbond[b].length, 1.5);
  }
  for (int b = 6; b < 18; ++b) {
    EXPECT_EQ(gnbond[b].polycen, 1);
    EXPECT_NEAR(gnbond[b].length, 1.5 * std::sqrt(2.0), 1e-12);
  }
  bc.dispmode = 0;
}

TEST(PolyhedronReference, LigandsAsAScanFindsThem) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(0.0, 11.0);
  std::uniform_int_distribution<int> kind(1, 3);
  inputasgenerated();
  for (int a = 0; a < 450; ++a) addatom("A", kind(random), place(random), place(random), place(random));
  addpolyspec(1, {2, 3}, 2.0, 0);
  // About five type 1 atoms are expected around a centre well inside the box (450 / 1331 x 44.6 /
  // 3), so C.N. 4 should meet too few, just enough and too many ligands.
  addpolyspec(2, {1}, 2.2, 4);
  TempDir dir;
  ScopedScriptedUi ui;
  std::string text = calculatewithoutput(dir);

  // The listing as a scan over all atoms writes it (volumes aside).
  std::string ref = "\n Polyhedra                 Atoms\n   No.       Type       Central       Ligand        Distance\n\n";
  char line[160];
  int number = 0;
  for (int p = 0; p < bc.npoly; ++p) {
    const _inpo& s = inpo[p];
    for (int c = 0; c < bc.ngnatom; ++c) {
      if (inat[gnatom[c].inatno - 1].type != s.central) continue;
      // The number is taken before the ligands are counted, since their lines print it, and is
      // given back below if the centre fails.
      ++number;
      int n = 0;
      for (int j = 0; j < bc.ngnatom; ++j) {
        if (j == c) continue;
        const int t = inat[gnatom[j].inatno - 1].type;
        bool lig = false;
        // The ligand types end at the first 0 or after seven entries.
        for (int l = 0; l < 7 && s.ligands[l]; ++l) lig = lig || s.ligands[l] == t;
        if (!lig) continue;
        double d[3], d2 = 0;
        bool box = true;
        for (int r = 0; r < 3; ++r) {
          d[r] = bc.gnxyz[j][r] - bc.gnxyz[c][r];
          box = box && std::fabs(d[r]) <= s.dmax;
        }
        d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        if (!box || d2 > s.dmax * s.dmax) continue;
        // Only the first ligand's line carries the polyhedron, type and centre; the others leave
        // those columns blank.
        if (n++ == 0)
          std::snprintf(line, sizeof line, " %5d     %5d     %5d  %6.6s  %5d  %6.6s   %8.5f\n", number, p + 1, c + 1, "A", j + 1, "A",
                        std::sqrt(d2));
        else
          std::snprintf(line, sizeof line, "                                    %5d  %6.6s   %8.5f\n", j + 1, "A", std::sqrt(d2));
        ref += line;
      }
      // Fewer than three corners cannot span a face, so that minimum holds even where no C.N. is
      // given.
      if (n < 3 || (s.cn > 0 && n < s.cn)) {
        ref += "   ** Incomplete polyhedron - rejected\n";
        --number;
      } else if (s.cn > 0 && n > s.cn) {
        // Too many ligands: the lines stay in the listing without a rejection line, but the number
        // is reused.
        --number;
      }
    }
  }
  // Drop the volume lines of the program's listing.
  std::string listed;
  const size_t at = text.find("\n Polyhedra");
  ASSERT_NE(at, std::string::npos);
  size_t pos = at;
  while (pos < text.size()) {
    // Each piece begins with its newline and stops before the next, so dropping one removes a
    // whole line. Searching from pos + 1 steps over the piece's own newline; from pos the loop
    // would never advance.
    size_t end = text.find('\n', pos + 1);
    if (end == std::string::npos) end = text.size();
    const std::string l = text.substr(pos, end - pos);
    if (l.find("Volume =") == std::string::npos) listed += l;
    pos = end;
    if (pos < text.size() && text.compare(pos, 7, "\n Bonds") == 0) break;
  }
  // The last piece was cut before its closing newline, which ref has.
  listed += "\n";
  // Makes sure the comparison covers many accepted polyhedra and not mainly rejections.
  EXPECT_GT(bc.ngnpoly, 40);
  EXPECT_EQ(listed.substr(0, ref.size()), ref);
}
