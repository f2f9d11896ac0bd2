// The Z-matrix: conversion against Open Babel's reading of the same rows and against hand
// values, the orientation, refused partners and degenerate references, the take-in of the
// table, the row operations, and the .zmt and ZMAT.ORD files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/geom.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "input/zmatrix.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"

namespace {

// Feeds rows to the Z-matrix code and checks the atoms, table texts and files that come out. Rows
// go from ZRow through setrows() into the global zmatrow, zmat2xyz() turns them into zinat under
// the orientation in posmatrix, and at() reads the atoms back for the distance, angle and torsion
// checks. The fixture resets that shared state around a test, but cases looped inside one test
// inherit what the case before left. Partners are row numbers from 1, while indices into zmatrow
// and zinat start at 0.
struct ZRow {
  const char* label;
  int bond;
  double dist;
  int anglep;
  double angle;
  int dihedp;
  double dihed;
  int type;
};

void setrows(const std::vector<ZRow>& rows) {
  // Replaces the stored rows but leaves posmatrix alone, so a test may set the orientation before
  // or after. The store only grows here; it keeps its size when fewer rows follow.
  nzmatat = 0;
  while (nzzmat < static_cast<int>(rows.size())) ASSERT_TRUE(zmatrealloc());
  for (const ZRow& r : rows) {
    _zmatrow& z = zmatrow[nzmatat++];
    // Clears the whole row first, so nothing from an earlier case stays in it.
    z = _zmatrow{};
    // Cuts a label that is too long and still ends it with a null.
    std::snprintf(z.label, sizeof z.label, "%s", r.label);
    z.bondpartner = r.bond;
    z.distance = r.dist;
    z.anglepartner = r.anglep;
    z.angle = r.angle;
    z.dihedpartner = r.dihedp;
    z.dihedral = r.dihed;
    z.type = r.type;
  }
}

// Row 4 is bonded to 3, makes its angle at 3 with 2, and its torsion about 3-2 with 1.
const std::vector<ZRow> butane = {{"C1", 0, 0, 0, 0, 0, 0, 6},
                                 {"C2", 1, 1.54, 0, 0, 0, 0, 6},
                                 {"C3", 2, 1.54, 1, 109.5, 0, 0, 6},
                                 {"C4", 3, 1.54, 2, 109.5, 1, 60, 6}};

Vec3 at(int k) { return Vec3::from(zinat[k].xyz); }

void expectclose(const Vec3& got, const Vec3& want, double tol, const std::string& what = "") {
  // Compares component by component; a tolerance of 0 demands equal values.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " component " << i;
}

double distance(const Vec3& a, const Vec3& b) { return norm(a - b); }
double angleat(const Vec3& a, const Vec3& b, const Vec3& c) {
  // The angle at b, from 0 to 180 degrees; acos loses the sense of the turn, for which torsion()
  // is needed.
  return std::acos(dot(normalized(a - b), normalized(c - b))) * 180 / M_PI;
}
// Torsion a-b-c-d, positive clockwise looking from b towards c.
double torsion(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  const Vec3 b1 = b - a, b2 = c - b, b3 = d - c;
  // Both normals stand at right angles to b2, so their cross product lies along it: its part along
  // b2 is the sine and the dot product the cosine, with the same factor. atan2 needs no unit
  // normals and keeps the sign, from -180 to 180. Naming the four atoms in reverse gives the same
  // torsion, so callers put the new atom first.
  const Vec3 n1 = cross(b1, b2), n2 = cross(b2, b3);
  return std::atan2(dot(cross(n1, n2), normalized(b2)), dot(n1, n2)) * 180 / M_PI;
}
// For butane as built, r3 - r1 = (2.05, 1.45, 0) and r2 - r1 = (1.54, 0, 0), which gives (0, 0,
// -1), the default normal. The three atoms must not lie on a line.
Vec3 planenormal() { return normalized(cross(at(2) - at(0), at(1) - at(0))); }

// The program's degree constant is 0.01745329277777778, not pi / 180: angles built with it
// differ from the typed ones by some 1e-6 degrees.
constexpr double DEG = 1e-5;

class Zmatrix : public ::testing::Test {
 protected:
  void SetUp() override {
    zmatrow.clear();
    zinat.clear();
    nzzmat = 0;
    nzmatat = 0;
    ASSERT_TRUE(zmatopen());
    // posmatrix holds the position in 0 to 2, the vector from atom 1 to atom 2 in 3 to 5 and the
    // plane's normal in 6 to 8. Tests overwrite it, so it is reset too.
    zmatdefaults(posmatrix);
  }
  // Leaves an open, empty store with the default orientation, not a closed one.
  void TearDown() override { SetUp(); }
};

// ---- conversion

TEST_F(Zmatrix, ButaneInTheDefaultOrientation) {
  setrows(butane);
  ASSERT_EQ(zmat2xyz(), 1);
  expectclose(at(0), {0, 0, 0}, 1e-12);
  expectclose(at(1), {1.54, 0, 0}, 1e-12);
  // x = 1.54 - 1.54 cos 109.5 = 2.0541 and y = 1.54 sin 109.5 = 1.4517.
  expectclose(at(2), {2.0541, 1.4517, 0}, 1e-4);
  expectclose(at(3), {1.5415, 2.1785, 1.2572}, 1e-4);
  EXPECT_NEAR(torsion(at(3), at(2), at(1), at(0)), 60.0, DEG);
  EXPECT_NEAR(angleat(at(3), at(2), at(1)), 109.5, DEG);
  EXPECT_NEAR(distance(at(0), at(3)), 2.9500, 1e-4);
  EXPECT_STREQ(zinat[3].label, "C4");
  EXPECT_EQ(zinat[3].type, 6);
}

// Open Babel's atoms from the same rows (tools/gen_zmatrix_oracle.sh): every distance and every
// row's signed torsion agree; its own orientation differs, so positions are not compared.
TEST_F(Zmatrix, AgreesWithOpenBabel) {
  for (const char* name : {"butane", "branched"}) {
    SCOPED_TRACE(name);
    std::ifstream zin(std::string(ORVEX_TESTDATA_DIR) + "/zmatrix/" + name + ".gzmat");
    std::ifstream xin(std::string(ORVEX_TESTDATA_DIR) + "/zmatrix/" + name + ".obabel.xyz");
    ASSERT_TRUE(zin && xin);
    std::string line;
    // The rows start on the sixth line and end at the first blank one.
    for (int skip = 0; skip < 5; ++skip) std::getline(zin, line);
    std::vector<ZRow> rows;
    std::vector<std::string> labels;
    while (std::getline(zin, line) && !line.empty()) {
      std::istringstream words(line);
      std::string label;
      // Fields that a line does not give stay 0, and so does the type.
      ZRow r{"", 0, 0, 0, 0, 0, 0, 0};
      words >> label >> r.bond >> r.dist >> r.anglep >> r.angle >> r.dihedp >> r.dihed;
      labels.push_back(label);
      rows.push_back(r);
    }
    // The pointers are taken only once labels is complete: growing the vector moves its strings
    // and would leave earlier pointers dangling.
    for (size_t k = 0; k < rows.size(); ++k) rows[k].label = labels[k].c_str();
    std::vector<Vec3> ob;
    while (std::getline(xin, line)) {
      std::istringstream words(line);
      std::string el;
      Vec3 v;
      // Lines without a word and three numbers, such as an atom count, are passed over.
      if (words >> el >> v.x >> v.y >> v.z) ob.push_back(v);
    }
    ASSERT_EQ(ob.size(), rows.size());
    setrows(rows);
    ASSERT_EQ(zmat2xyz(), 1);
    const int n = static_cast<int>(rows.size());
    // Distances are the same for a mirror image; the signed torsions below settle the handedness.
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) EXPECT_NEAR(distance(at(i), at(j)), distance(ob[i], ob[j]), 2e-5) << i << "-" << j;
    for (int k = 3; k < n; ++k) {
      // Partners count from 1, the atoms from 0.
      const int a = rows[k].bond - 1, b = rows[k].anglep - 1, c = rows[k].dihedp - 1;
      EXPECT_NEAR(torsion(at(k), at(a), at(b), at(c)), torsion(ob[k], ob[a], ob[b], ob[c]), 2e-3) << "row " << k + 1;
      // Compared without a wrap at 360 degrees, so the dihedrals in the data files must lie in the
      // range of atan2: a typed 300 would come back as -60.
      EXPECT_NEAR(torsion(at(k), at(a), at(b), at(c)), rows[k].dihed, DEG) << "row " << k + 1;
    }
  }
}

TEST_F(Zmatrix, OrientationTurnsAndMovesTheMolecule) {
  struct Case {
    const char* what;
    Vec3 position, vector, normal;
    Vec3 c2;           // expected atom 2
    Vec3 resultnormal;  // expected (r3 - r1) x (r2 - r1), unit
  };
  const Case cases[] = {
      {"default", {0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {1.54, 0, 0}, {0, 0, -1}},
      {"along y", {0, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 1.54, 0}, {0, 0, -1}},
      {"along z, normal x", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1.54}, {1, 0, 0}},
      // The plain positive turn would give (0, 1, 0) here.
      {"normal -y", {0, 0, 0}, {1, 0, 0}, {0, -1, 0}, {1.54, 0, 0}, {0, -1, 0}},
      {"normal +y", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1.54, 0, 0}, {0, 1, 0}},
      {"along -x", {0, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {-1.54, 0, 0}, {0, 0, -1}},
      {"oblique", {0.5, -1, 2}, {1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)},
       {1 / std::sqrt(2.0), -1 / std::sqrt(2.0), 0}, Vec3{0.5, -1, 2} + 1.54 / std::sqrt(3.0) * Vec3{1, 1, 1},
       {1 / std::sqrt(2.0), -1 / std::sqrt(2.0), 0}},
      {"within the tolerance of +x", {0, 0, 0}, {1, 0.0004, 0}, {0, 0, -1}, {1.54, 0, 0}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setrows(butane);
    c.position.to(posmatrix);
    // The test writes posmatrix directly, past zmattakein(), which would have normalised the
    // vector, so it does that here.
    normalized(c.vector).to(posmatrix + 3);
    c.normal.to(posmatrix + 6);
    ASSERT_EQ(zmat2xyz(), 1);
    expectclose(at(0), c.position, 1e-12, "C1");
    // The loose tolerance is for the last case: 0.0004 * 1.54 is about 0.0006 in y, so C2 passes
    // whether or not that small turn is made.
    expectclose(at(1), c.c2, 1e-3, "C2");
    expectclose(planenormal(), c.resultnormal, 1e-9, "normal");
    // Only proper turns: the molecule itself is the same.
    EXPECT_NEAR(torsion(at(3), at(2), at(1), at(0)), 60.0, DEG);
    EXPECT_NEAR(distance(at(0), at(3)), 2.9500, 1e-4);
    EXPECT_NEAR(distance(at(1), at(2)), 1.54, 1e-12);
  }
  // Position (1, 2, 3) moves every atom by it.
  setrows(butane);
  // posmatrix still holds the last case of the loop, whose position is zero, so these are the
  // unmoved atoms.
  ASSERT_EQ(zmat2xyz(), 1);
  std::vector<Vec3> plain{at(0), at(1), at(2), at(3)};
  Vec3{1, 2, 3}.to(posmatrix);
  ASSERT_EQ(zmat2xyz(), 1);
  for (int k = 0; k < 4; ++k) expectclose(at(k), plain[k] + Vec3{1, 2, 3}, 1e-12);
}

TEST_F(Zmatrix, OneOrTwoRowsKeepTheConstructionFrame) {
  setrows({butane[0], butane[1]});
  Vec3{1, 2, 3}.to(posmatrix);
  Vec3{0, 1, 0}.to(posmatrix + 3);
  ASSERT_EQ(zmat2xyz(), 1);
  // Fewer than three atoms define no plane; vector and position are both left out, and the values
  // are exact.
  expectclose(at(0), {0, 0, 0}, 0);
  expectclose(at(1), {1.54, 0, 0}, 0);
}

TEST_F(Zmatrix, PartnersMustBeDifferentEarlierRows) {
  struct Case {
    const char* what;
    std::vector<ZRow> rows;
    int badrow;
  };
  // Partners must lie between 1 and the row's own number less 1, and differ from one another. Row
  // 4 can therefore only take 1, 2 and 3 in some order.
  const Case cases[] = {
      {"empty bond partner", {butane[0], butane[1], {"C3", 0, 1.54, 1, 109.5, 0, 0, 6}}, 3},
      {"partner 99", {butane[0], butane[1], butane[2], {"C4", 99, 1.54, 2, 109.5, 1, 60, 6}}, 4},
      {"own row", {butane[0], butane[1], {"C3", 3, 1.54, 1, 109.5, 0, 0, 6}}, 3},
      {"angle partner is the bond partner", {butane[0], butane[1], {"C3", 2, 1.54, 2, 109.5, 0, 0, 6}}, 3},
      {"dihedral partner is the angle partner", {butane[0], butane[1], butane[2], {"C4", 3, 1.54, 2, 109.5, 2, 60, 6}}, 4},
      {"dihedral partner 0", {butane[0], butane[1], butane[2], {"C4", 3, 1.54, 2, 109.5, 0, 60, 6}}, 4},
      {"negative partner", {butane[0], butane[1], butane[2], {"C4", 3, 1.54, -1, 109.5, 1, 60, 6}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setrows(c.rows);
    // A mark no conversion would leave: if it survives, the partners of all rows were tested
    // before the first atom was written. It is set after setrows(), which may grow the store.
    for (_zinat& z : zinat) z.xyz[0] = 777;
    ScopedScriptedUi ui;
    EXPECT_EQ(zmat2xyz(), 0);
    // One message for the whole matrix, naming the row as the user counts it.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Z-matrix row " + std::to_string(c.badrow) + ": partners must be earlier rows");
    for (int k = 0; k < nzmatat; ++k) EXPECT_EQ(zinat[k].xyz[0], 777) << "nothing converted";
  }
  // Row 2 uses no partner, row 3 no dihedral partner: what they hold does not matter.
  setrows({butane[0], {"C2", 0, 1.54, 7, 0, 9, 0, 6}, {"C3", 2, 1.54, 1, 109.5, 42, 0, 6}});
  // Partners 0, 7, 9 and 42 stand in fields that these rows do not use, so neither a refusal nor a
  // message may follow.
  ScopedScriptedUi ui;
  EXPECT_EQ(zmat2xyz(), 1);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Zmatrix, DegenerateReferencesGiveFinitePositions) {
  struct Case {
    const char* what;
    std::vector<ZRow> rows;
  };
  const Case cases[] = {
      // Atoms 1-2-3 on a line: row 4's plane is undefined.
      {"straight angle", {butane[0], butane[1], {"C3", 2, 1.2, 1, 180, 0, 0, 6}, {"H", 3, 1.0, 2, 109.5, 1, 60, 1}}},
      // Atom 2 on atom 1: the bond direction of row 3 vanishes.
      {"zero distance", {butane[0], {"C2", 1, 0, 0, 0, 0, 0, 6}, {"C3", 2, 1.54, 1, 109.5, 0, 0, 6}}},
      {"everything zero", {butane[0], {"C2", 1, 0, 0, 0, 0, 0, 6}, {"C3", 2, 0, 1, 0, 0, 0, 6},
                            {"C4", 3, 0, 2, 0, 1, 0, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setrows(c.rows);
    ASSERT_EQ(zmat2xyz(), 1);
    for (int k = 0; k < nzmatat; ++k)
      for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(zinat[k].xyz[i])) << k << " " << i;
    // Even where the direction had to be made up, the bond length must be the typed one; with
    // distance 0 the atom sits on its partner.
    for (int k = 1; k < nzmatat; ++k)
      EXPECT_NEAR(distance(at(k), at(c.rows[k].bond - 1)), c.rows[k].dist, 1e-12) << "bond of row " << k + 1;
  }
  // A straight angle puts the atom on the far side of A, whatever the plane.
  setrows({butane[0], butane[1], {"C3", 2, 1.2, 1, 180, 0, 0, 6}});
  ASSERT_EQ(zmat2xyz(), 1);
  // 1.54 + 1.2 = 2.74. The program's 180 degrees is about 5e-8 more than pi, so y is not exactly
  // 0.
  expectclose(at(2), {2.74, 0, 0}, 1e-6);
}

// ---- the table

ZmatTable emptytable() {
  // Blank only while no rows are stored: zmattakeout() fills in the rows and the orientation as
  // they stand.
  ZmatTable t;
  zmattakeout(0, t);
  return t;
}

TEST_F(Zmatrix, TakeInTestsThePlaneAndNormalises) {
  struct Case {
    const char* what;
    Vec3 vector, normal;
    bool warned;
    Vec3 storedvector, storednormal;
  };
  // A normal that is not at right angles to the vector gives way to the part of z that is. For (0,
  // 0.6, 0.8) that is z - 0.8 * (0, 0.6, 0.8) = (0, -0.48, 0.36), at unit length (0, -0.8, 0.6).
  // Zero vectors are replaced without a warning.
  const Case cases[] = {
      {"normal along the vector", {1, 0, 0}, {1, 0, 0}, true, {1, 0, 0}, {0, 0, 1}},
      {"negative scalar product", {1, 0, 0}, {-1, 0, 1}, true, {1, 0, 0}, {0, 0, 1}},
      {"oblique vector", {0, 3, 4}, {0, 0, 1}, true, {0, 0.6, 0.8}, {0, -0.8, 0.6}},
      {"long vector", {2, 0, 0}, {0, 0, -1}, false, {1, 0, 0}, {0, 0, -1}},
      {"zero vector", {0, 0, 0}, {0, 0, -1}, false, {1, 0, 0}, {0, 0, -1}},
      {"zero normal", {0, 1, 0}, {0, 0, 0}, false, {0, 1, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZmatTable t = emptytable();
    c.vector.to(t.orient + 3);
    c.normal.to(t.orient + 6);
    ScopedScriptedUi ui;
    // True means that the table's own orientation fields were rewritten and have to be shown
    // again.
    const bool replaced = zmattakein(0, t);
    EXPECT_EQ(ui.sawText("Vector and plane not parallel - plane will be reset to default"), c.warned);
    if (c.warned) {
      EXPECT_EQ(ui.shown[0].caption, "Warning");
    }
    expectclose(Vec3::from(posmatrix + 3), c.storedvector, 1e-12, "vector");
    expectclose(Vec3::from(posmatrix + 6), c.storednormal, 1e-12, "normal");
    if (replaced) {
      expectclose(Vec3::from(t.orient + 6), c.storednormal, 1e-12, "normal shown");
    } else {
      expectclose(Vec3::from(t.orient + 3), c.vector, 0, "the field keeps what was typed");
    }
    // Normalising alone does not count: (2, 0, 0) is stored as (1, 0, 0), but the field still
    // shows 2.
    EXPECT_EQ(replaced, c.warned || norm(c.vector) == 0 || norm(c.normal) == 0);
  }
}

TEST_F(Zmatrix, TakeInStoresTypedLines) {
  ZmatTable t = emptytable();
  std::string* line5 = t.text[4];
  line5[ZLABEL] = " C 5 long label";
  line5[ZTYPE] = "6";
  line5[ZBOND] = "4";
  line5[ZDIST] = "1.54";
  line5[ZANGLEP] = "3x";  // not an integer: 0
  line5[ZANGLE] = "abc";
  line5[ZDIHEDP] = " 2 ";
  line5[ZDIHED] = "-60.5";
  t.text[7][ZDIST] = "9.9";  // a line with only a distance is blank
  ASSERT_FALSE(zmattakein(0, t));
  ASSERT_EQ(nzmatat, 5);
  const _zmatrow& r = zmatrow[4];
  // The leading blank goes, inner blanks become underscores, and six characters are kept.
  EXPECT_STREQ(r.label, "C_5_lo");
  EXPECT_EQ(r.type, 6);
  EXPECT_EQ(r.bondpartner, 4);
  EXPECT_EQ(r.distance, 1.54);
  // The text is refused as a whole; the 3 in front is not used.
  EXPECT_EQ(r.anglepartner, 0);
  EXPECT_EQ(r.angle, 0);
  EXPECT_EQ(r.dihedpartner, 2);
  EXPECT_EQ(r.dihedral, -60.5);
  for (int k = 0; k < 4; ++k) EXPECT_STREQ(zmatrow[k].label, "") << "new storage is clear";

  // Out and in again changes nothing.
  ZmatTable shown;
  zmattakeout(0, shown);
  // Shown with six decimals, whatever was typed.
  EXPECT_EQ(shown.text[4][ZDIST], "1.540000");
  EXPECT_EQ(shown.text[4][ZTYPE], "6");
  EXPECT_EQ(shown.text[5][ZLABEL], "");
  ASSERT_FALSE(zmattakein(0, shown));
  EXPECT_EQ(nzmatat, 5);
  EXPECT_EQ(zmatrow[4].dihedral, -60.5);

  // Past the store: it grows by 20 until the row fits.
  ZmatTable far = emptytable();
  far.text[9][ZLABEL] = "O";
  ASSERT_FALSE(zmattakein(45, far));
  // Line index 9 of a table that starts at row 45 is row 55, and the store goes from 20 by 40 to
  // 60.
  EXPECT_EQ(nzmatat, 55);
  EXPECT_EQ(nzzmat, 60);
  EXPECT_STREQ(zmatrow[54].label, "O");
}

TEST_F(Zmatrix, FieldsARowCannotUse) {
  // The row index counts from 0: distance comes in with the second row, angle with the third,
  // dihedral with the fourth. Type is open even in the first.
  EXPECT_FALSE(zmatfieldused(0, ZBOND));
  EXPECT_TRUE(zmatfieldused(1, ZDIST));
  EXPECT_FALSE(zmatfieldused(1, ZANGLE));
  EXPECT_TRUE(zmatfieldused(2, ZANGLEP));
  EXPECT_FALSE(zmatfieldused(2, ZDIHED));
  EXPECT_TRUE(zmatfieldused(3, ZDIHEDP));
  EXPECT_TRUE(zmatfieldused(0, ZTYPE));
}

// ---- row operations

std::string labels() {
  std::string s;
  // An empty label leaves just its blank, so two blank rows before N read as two blanks and "N ".
  for (int k = 0; k < nzmatat; ++k) s += std::string(zmatrow[k].label) + " ";
  return s;
}

// Rows labelled A, B, C, ...
void letters(int n) {
  static const std::string names = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::vector<std::string> held;
  std::vector<ZRow> rows;
  // held is filled before pointers into it are taken, since its growth would move the strings.
  // setrows() copies the labels, so held may go afterwards.
  for (int k = 0; k < n; ++k) held.push_back(names.substr(k, 1));
  for (int k = 0; k < n; ++k) rows.push_back({held[k].c_str(), 0, 0, 0, 0, 0, 0, 0});
  setrows(rows);
}

TEST_F(Zmatrix, MovingRowsKeepsTheMarkOnTheRow) {
  letters(12);
  // first is the row in the top line and selected the marked line, so the marked row is their sum,
  // here C at index 2.
  ZmatView v{0, 2};
  ASSERT_TRUE(zmatmoveup(v));
  EXPECT_EQ(labels(), "A C B D E F G H I J K L ");
  EXPECT_EQ(v.selected, 1);
  ASSERT_TRUE(zmatmovedown(v));
  EXPECT_EQ(labels(), "A B C D E F G H I J K L ");
  EXPECT_EQ(v.selected, 2);
  // On the bottom line the table scrolls and the mark stays on the row index.
  v = {0, 9};
  // The table has ten lines, so 9 is the bottom one. J goes down to index 10; first becomes 1 and
  // selected 8, and their sum is still 9.
  ASSERT_TRUE(zmatmovedown(v));
  EXPECT_EQ(labels(), "A B C D E F G H I K J L ");
  EXPECT_EQ(v.first, 1);
  EXPECT_EQ(v.first + v.selected, 9);
  // On the top line likewise upwards.
  v = {3, 0};
  ASSERT_TRUE(zmatmoveup(v));
  EXPECT_EQ(labels(), "A B D C E F G H I K J L ");
  EXPECT_EQ(v.first, 2);
  EXPECT_EQ(v.first + v.selected, 3);
  // Nothing above the first row, nothing below the last.
  v = {0, 0};
  EXPECT_FALSE(zmatmoveup(v));
  // 2 + 9 = 11 is the last of the 12 rows.
  v = {2, 9};
  EXPECT_FALSE(zmatmovedown(v));
}

TEST_F(Zmatrix, InsertDeleteAndClear) {
  letters(2);
  ZmatView v{0, 2};
  ASSERT_TRUE(zmatinsert(v));  // line 3 of a 2-row matrix: at the end
  EXPECT_EQ(labels(), "A B XX ");
  v.selected = 0;
  ASSERT_TRUE(zmatinsert(v));
  EXPECT_EQ(labels(), "XX A B XX ");
  EXPECT_EQ(v.selected, 0);

  ScopedScriptedUi ui;
  v.selected = 3;
  // One Cancel for the first Delete; with the answers used up, the second one is accepted.
  ui.answers = {MB_CANCEL};
  EXPECT_FALSE(zmatdelete(v));
  EXPECT_EQ(nzmatat, 4);
  ASSERT_TRUE(zmatdelete(v));
  EXPECT_EQ(ui.shown.back().text, "Delete atom number 4?");
  EXPECT_EQ(labels(), "XX A B ");
  EXPECT_EQ(v.selected, 3);  // now below the end: a second Delete does nothing
  // Emptied so that the check below sees only what the second Delete shows, which must be no
  // question.
  ui.shown.clear();
  EXPECT_FALSE(zmatdelete(v));
  EXPECT_TRUE(ui.shown.empty());

  // Insert when the store is full grows it.
  letters(20);
  ASSERT_EQ(nzzmat, 20);
  // The marked row is 5 + 0, so F moves from index 5 to 6 and the new row takes its place.
  ASSERT_TRUE(zmatinsert({5, 0}));
  EXPECT_EQ(nzmatat, 21);
  EXPECT_EQ(nzzmat, 40);
  EXPECT_STREQ(zmatrow[5].label, "XX");
  EXPECT_STREQ(zmatrow[6].label, "F");

  v = {4, 3};
  // Clear asks twice, and a Cancel at the second question still keeps all rows.
  ui.answers = {MB_OK, MB_CANCEL};
  EXPECT_FALSE(zmatclear(v));
  EXPECT_EQ(nzmatat, 21);
  ASSERT_TRUE(zmatclear(v));
  EXPECT_EQ(ui.shown.back().text, "Are you absolutely sure you want to delete ALL Z-matrix elements?");
  EXPECT_EQ(nzmatat, 0);
  EXPECT_EQ(v.selected, 0);
  EXPECT_EQ(v.first, 4);  // the table stays scrolled
  EXPECT_TRUE(zmatcanscrollup(v));
  // Typing again does not bring cleared rows back.
  ZmatTable t = emptytable();
  t.text[0][ZLABEL] = "N";
  ASSERT_FALSE(zmattakein(2, t));
  EXPECT_EQ(labels(), "  N ");
}

TEST_F(Zmatrix, ScrollingAndSelection) {
  letters(3);
  ZmatView v;
  zmatselect(v, 7);
  EXPECT_EQ(v.selected, 2);  // held to the last row
  EXPECT_FALSE(zmatcanscrollup(v));
  ASSERT_TRUE(zmatcanscrolldown(v));
  // first goes up by one and selected down by one, so the mark stays on row index 2.
  zmatscrolldown(v);
  EXPECT_EQ(v.first, 1);
  EXPECT_EQ(v.selected, 1);
  zmatscrolldown(v);
  EXPECT_FALSE(zmatcanscrolldown(v));  // the last row is in the top line
  EXPECT_EQ(v.first + v.selected, 2);
  zmatscrollup(v);
  EXPECT_EQ(v.first + v.selected, 2);
  letters(12);
  v = {10, 0};
  ASSERT_EQ(nzzmat, 20);
  // Lines for rows 10 to 19 fill a store of 20; one step further needs row 20, so this query
  // itself enlarges the store.
  ASSERT_TRUE(zmatcanscrolldown(v));  // the table reaches the store's end: it grows
  EXPECT_EQ(nzzmat, 40);
}

// ---- files

TEST_F(Zmatrix, FileWriteReadWriteIsTheSame) {
  TempDir dir;
  setrows(butane);
  // One digit more than the file keeps: it is written as -60.12346, and only from then on do
  // reading and writing repeat exactly.
  zmatrow[3].dihedral = -60.123456;
  Vec3{1, 2, 3}.to(posmatrix);
  Vec3{0, 1, 0}.to(posmatrix + 3);
  ASSERT_TRUE(writezmt(dir.file("a.zmt")));
  const std::string first = filecontents(dir.file("a.zmt"));
  EXPECT_EQ(first.substr(0, first.find('\n', first.find('\n') + 1) + 1),
            " C1     0    0.00000 0    0.00000 0    0.00000   6\n"
            " C2     1    1.54000 0    0.00000 0    0.00000   6\n");
  EXPECT_NE(first.find("\nORIENTATION DATA\n    1.00000    2.00000    3.00000\n"), std::string::npos);
  // Resets what is in memory, so the values checked below can only come from the file.
  zmatdefaults(posmatrix);
  nzmatat = 0;
  ASSERT_TRUE(readzmt(dir.file("a.zmt")));
  EXPECT_EQ(nzmatat, 4);
  EXPECT_EQ(posmatrix[0], 1);
  EXPECT_EQ(posmatrix[4], 1);
  EXPECT_EQ(zmatrow[3].dihedral, -60.12346);
  // Room for the table's ten lines, even though only four rows were read.
  EXPECT_GE(nzzmat, 10);
  ASSERT_TRUE(writezmt(dir.file("b.zmt")));
  EXPECT_EQ(filecontents(dir.file("b.zmt")), first);
}

TEST_F(Zmatrix, FileReading) {
  struct Case {
    const char* what;
    std::string text;
    int rows;
    std::string lastlabel;
    Vec3 position;  // after reading; the default orientation before
  };
  const std::string longword(5000, 'W');
  // Rows stop at the orientation heading, and numbers read before a bad one are kept. The binary
  // case gives its length because it holds null bytes; its literal is split after \x7f, or the E
  // and F would be read as more hex digits.
  const Case cases[] = {
      {"no orientation keeps it", " C1 0 0 0 0 0 0 6\n\n O2 1 1.2 0 0 0 0 8\n", 2, "O2", {0, 0, 0}},
      {"only the orientation empties the matrix", "ORIENTATION DATA\n 5 6 7\n 0 1 0\n 1 0 0\n", 0, "", {5, 6, 7}},
      {"a long word", longword + " 1 1.5\n", 1, "WWWWWW", {0, 0, 0}},
      {"a part of the orientation", " C\nORIENTATION DATA\n 5 6 7\n 0 x 0\n", 1, "C", {5, 6, 7}},
      {"nothing after the orientation", "ORIENTATION DATA\n 1 1 1\n 1 0 0\n 0 0 1\n C 0 0\n", 0, "", {1, 1, 1}},
      {"CR LF lines", " C1 0 0 0 0 0 0 6\r\n H 1 1.07 0 0 0 0 1\r\n", 2, "H", {0, 0, 0}},
      {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe\n\x01\x02\x03 9 9 9\n", 23), 2, "\x01\x02\x03", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    {
      // Binary mode writes CR LF and null bytes as they are; the inner block closes the file
      // before it is read.
      std::ofstream out(dir.file("in.zmt"), std::ios::binary);
      out << c.text;
    }
    zmatdefaults(posmatrix);
    // Three old rows that reading has to replace, even when the file holds no row at all.
    letters(3);
    ASSERT_TRUE(readzmt(dir.file("in.zmt")));
    EXPECT_EQ(nzmatat, c.rows);
    if (c.rows > 0) {
      EXPECT_EQ(std::string(zmatrow[c.rows - 1].label), c.lastlabel);
    }
    expectclose(Vec3::from(posmatrix), c.position, 0);
    EXPECT_GE(nzzmat, 10);
  }
  // A row's fields not given stay 0.
  TempDir dir;
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // readzmt().
  std::ofstream(dir.file("short.zmt")) << "N1 2 1.1\n";
  ASSERT_TRUE(readzmt(dir.file("short.zmt")));
  // Row 1 cannot have partner 2, but reading stores it as it is; partners are tested only in the
  // conversion.
  EXPECT_EQ(zmatrow[0].bondpartner, 2);
  EXPECT_EQ(zmatrow[0].distance, 1.1);
  EXPECT_EQ(zmatrow[0].angle, 0);
  EXPECT_EQ(zmatrow[0].type, 0);
}

TEST_F(Zmatrix, FilesThatCannotBeOpened) {
  TempDir dir;
  letters(3);
  ScopedScriptedUi ui;
  EXPECT_FALSE(readzmt(dir.file("missing.zmt")));
  // On Linux a folder can be opened for reading like a file, so a plain open test would let it
  // through.
  EXPECT_FALSE(readzmt(dir.path()));  // a folder
  EXPECT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "File open failed");
  EXPECT_EQ(ui.shown[0].caption, "Error");
  // A failed read leaves the rows in memory as they were.
  EXPECT_EQ(labels(), "A B C ");
  ui.shown.clear();
  EXPECT_FALSE(writezmt(dir.file("no/such/folder/a.zmt")));
  EXPECT_TRUE(ui.sawText("File open failed"));
}

TEST_F(Zmatrix, ListingOfRowsAndAtoms) {
  TempDir dir;
  Paths::overrideUserDir(dir.path());
  setrows(butane);
  // The listing prints zinat, so the conversion has to come first.
  ASSERT_EQ(zmat2xyz(), 1);
  const std::string path = writezmatord();
  // Taken back before the first check on the path, because a failed ASSERT would leave the test
  // with the override still set.
  Paths::overrideUserDir("");
  ASSERT_EQ(path, dir.file("ZMAT.ORD"));
  const std::string text = filecontents(path);
  // The type is one column narrower here than in a .zmt file.
  const std::string head =
      "Z-matrix:\n\n"
      " C1     0    0.00000 0    0.00000 0    0.00000  6\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_NE(text.find("\nConverted Cartesian coordinates:\n\n C1        0.00000    0.00000    0.00000  6\n"),
            std::string::npos);
  EXPECT_NE(text.find(" C4        1.54146    2.17853    1.25718  6\n"), std::string::npos);

  // No per-user directory: the listing is refused, not written where the program runs.
  std::ofstream(dir.file("plain")) << "x";
  // "plain" is an ordinary file, so no folder can be made below it.
  Paths::overrideUserDir(dir.file("plain/sub"));
  ScopedScriptedUi ui;
  EXPECT_EQ(writezmatord(), "");
  Paths::overrideUserDir("");
  EXPECT_TRUE(ui.sawText("Error opening ZMAT.ORD file"));
}

}  // namespace
