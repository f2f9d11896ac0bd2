// View orientation: turning the scene, the initial orientation from two crystal directions,
// the perspective projection and the cross product.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"
#include "tests/render2d/scene.h"

namespace {

// rotmat turns with the program's stored pi (3.1415927) and sqrt(2) (1.414213562): a quarter
// turn is one to about 5e-8, and its matrix is orthogonal to about 1e-9 only.
constexpr double TURN = 1e-7;
// Bound for how far a matrix times its inverse or transpose may be from the identity, with some
// room for the error that several turns add up.
constexpr double ORTHO = 1e-8;
// orex takes its angles as arccosines: a cosine that is 1 less 1e-9 (a direction turned by
// such a matrix) gives an angle of about 4.5e-5.
constexpr double ALIGN = 1e-4;

// A rotation that is orthogonal to the last bit: 3-4-5 triangles about z and then x.
void exactrotation(double r[3][3]) {
  // 0.28 and 0.96 are the cosine and sine of twice a 3-4-5 angle (0.64 - 0.36 and 2 x 0.6 x 0.8),
  // so their squares also sum to 1. mmul leaves the product in its second argument, which is why z
  // is copied into r first.
  const double z[3][3] = {{0.6, 0.8, 0}, {-0.8, 0.6, 0}, {0, 0, 1}};
  const double x[3][3] = {{1, 0, 0}, {0, 0.28, 0.96}, {0, -0.96, 0.28}};
  std::memcpy(r, z, sizeof z);
  mmul(x, r);
}

void expectMatrix(const double a[3][3], const double b[3][3], double tol, const char* what) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i][j], b[i][j], tol) << what << " [" << i << "][" << j << "]";
}

void expectVector(const double* a, std::array<double, 3> b, double tol, const char* what) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], tol) << what << " [" << k << "]";
}

// The two cell matrices must stay inverse to each other through every turn. The product is formed
// in a copy of carttox, since mmul overwrites its second argument and the record has to survive
// the check.
void expectIdentityProduct(double tol) {
  double p[3][3];
  std::memcpy(p, bc.carttox, sizeof p);
  mmul(bc.xtocart, p);  // carttox x xtocart
  double id[3][3];
  rdiag(id);
  expectMatrix(p, id, tol, "xtocart x carttox");
}

// The axis reaches rotmat through the shared scratch vector wvec and need not have unit length.
// The turn is added to what rotinc already holds, so a test that wants this turn alone resets
// rotinc with rdiag first.
void turnabout(double x, double y, double z, double degrees) {
  wxgen.wvec[0] = x, wxgen.wvec[1] = y, wxgen.wvec[2] = z;
  rotmat(degrees);
}

// The arrays a and t must be different: t is written while a is still being read, so in place one
// half of the matrix would be lost.
void transposeinto(const double a[3][3], double t[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = a[j][i];
}

class ViewTest : public ::testing::Test {
 protected:
  // The tests work on global records, so each one starts from a reset scene with the three
  // rotation matrices at identity. Whatever a test finds in them afterwards comes from its own
  // turns.
  void SetUp() override {
    scene::reset();
    rdiag(wxgen.rotinc);
    rdiag(wxgen.rottot);
    rdiag(bc.ortrot);
    // A monoclinic cell (a 5, b 6, c 7, beta 100) with its rows in the view frame.
    const double be = 100 * M_PI / 180;
    // Vector a lies on x and b on y, while c leans back in the xz plane to about (-1.22, 0, 6.89).
    // The oblique cell makes xtocart differ from a plain scaling, so a mixed-up row or column
    // shows.
    const double rows[3][3] = {{5, 0, 0}, {0, 6, 0}, {7 * std::cos(be), 0, 7 * std::sin(be)}};
    scene::cellrows(rows);
  }
  void TearDown() override { delallpt(); }
};

}  // namespace

TEST_F(ViewTest, QuarterTurnAboutZ) {
  scene::atoms({{1, 0, 0}, {0, 0, 2}});
  bc.ncorner = 1;
  corn[0].xyz[0] = 1;
  bc.nfacedisp = 1;
  gnfc[0][0].normal[0] = 1;
  ASSERT_EQ(nalpoco(1), 1);
  bc.polycor[0] = {{1, 0, 0}, 2.5};
  bc.npolycor = 1;
  wxgen.wvec0[0] = 3;
  rdiag(bc.ortrot);
  // Both marks start at the opposite of what rotate must leave, so the checks at the end can only
  // pass if it writes them.
  bc.resort = 0;
  bc.replotpend = 1;

  rdiag(wxgen.rotinc);
  turnabout(0, 0, 1, 90);
  double applied[3][3];
  // The matrix is copied before the call so that the test can show, with a tolerance of 0, that
  // rotate leaves rotinc as it was.
  std::memcpy(applied, wxgen.rotinc, sizeof applied);
  rotate();

  expectVector(bc.gnxyz[0], {0, 1, 0}, TURN, "atom on x");
  expectVector(bc.gnxyz[1], {0, 0, 2}, TURN, "atom on the axis");
  expectVector(corn[0].xyz, {0, 1, 0}, 6 * TURN, "corner");
  expectVector(gnfc[0][0].normal, {0, 1, 0}, 6 * TURN, "face normal");
  expectVector(bc.polycor[0].normal, {0, 1, 0}, 6 * TURN, "polyhedron face normal");
  // A turn about the origin moves the normal of a plane but not its distance.
  EXPECT_EQ(bc.polycor[0].dist, 2.5);
  expectVector(wxgen.wvec0, {0, 3, 0}, 6 * TURN, "structure centre");
  // The error of the angle grows with the length turned: at 5e-8 a cell vector of 5 is off by up
  // to 2.5e-7, which is more than TURN but within 6 x TURN.
  expectVector(bc.xtocart[0], {0, 5, 0}, 6 * TURN, "cell vector a");
  expectIdentityProduct(ORTHO);
  // Coordinates are rows multiplied by R from the right, so ortrot takes the transpose. It and
  // rottot both started as identity and therefore end as the transpose of R and as R.
  double rt[3][3];
  transposeinto(applied, rt);
  expectMatrix(bc.ortrot, rt, 1e-12, "ortrot := R-transposed ortrot");
  expectMatrix(wxgen.rottot, applied, 1e-12, "rottot");
  expectMatrix(wxgen.rotinc, applied, 0, "rotinc unchanged");
  EXPECT_EQ(bc.resort, 1u);
  EXPECT_EQ(bc.replotpend, 0);
}

// Applying the transpose of what was applied restores every coordinate, both cell matrices
// and rottot: to the last bits for an orthogonal turn, and as far as rotmat's matrix is
// orthogonal for one built from angles.
TEST_F(ViewTest, TransposeRestoresEverything) {
  for (bool fromangles : {false, true}) {
    SCOPED_TRACE(fromangles ? "rotmat" : "orthogonal");
    const double tol = fromangles ? ORTHO : 1e-12;
    scene::atoms({{1.5, -2, 0.25}, {-3, 4, 5}, {0.1, 0.2, -0.3}});
    rdiag(wxgen.rottot);
    rdiag(wxgen.rotinc);
    if (fromangles) {
      turnabout(0, 1, 0, 17);  // some earlier orientation
    } else {
      const double y[3][3] = {{0.8, 0, -0.6}, {0, 1, 0}, {0.6, 0, 0.8}};
      std::memcpy(wxgen.rotinc, y, sizeof y);
    }
    // This first turn gives a starting state other than the identity, so that restoring it cannot
    // be confused with resetting it.
    rotate();
    double before[3][3], xtoc[3][3], ctox[3][3], tot[3][3];
    std::memcpy(tot, wxgen.rottot, sizeof tot);
    // The three atoms, stored one after another, are copied and later compared as one 3 x 3
    // matrix.
    std::memcpy(before, bc.gnxyz, sizeof before);
    std::memcpy(xtoc, bc.xtocart, sizeof xtoc);
    std::memcpy(ctox, bc.carttox, sizeof ctox);

    if (fromangles) {
      // Without this reset the 17 degrees of the earlier orientation would be part of the new turn
      // as well.
      rdiag(wxgen.rotinc);
      turnabout(1, 2, 3, 37);
      turnabout(-1, 0, 2, 123);
    } else {
      exactrotation(wxgen.rotinc);
    }
    rotate();
    // rotate does not use up rotinc, so a second call applies the same turn again, and the
    // transpose is needed twice below.
    rotate();  // applied twice
    expectIdentityProduct(tol);
    double r[3][3], rt[3][3];
    std::memcpy(r, wxgen.rotinc, sizeof r);
    transposeinto(r, rt);
    std::memcpy(wxgen.rotinc, rt, sizeof rt);
    rotate();
    rotate();
    // Coordinates up to 5 and cell vectors up to 7 enlarge the error, hence ten times the
    // tolerance. The entries of carttox and rottot stay within 1 and need no such room.
    expectMatrix(bc.gnxyz, before, tol * 10, "atoms");
    expectMatrix(bc.xtocart, xtoc, tol * 10, "xtocart");
    expectMatrix(bc.carttox, ctox, tol, "carttox");
    expectMatrix(wxgen.rottot, tot, tol, "rottot");
  }
}

TEST_F(ViewTest, IdentityStillMarksTheSortAndThePlot) {
  scene::atoms({{1, 2, 3}});
  bc.resort = 0;
  bc.replotpend = 1;
  rdiag(wxgen.rotinc);
  rotate();
  // Multiplying by the identity is exact, so no tolerance is given.
  expectVector(bc.gnxyz[0], {1, 2, 3}, 0, "atom");
  EXPECT_EQ(bc.resort, 1u);
  EXPECT_EQ(bc.replotpend, 0);
}

TEST_F(ViewTest, FragmentTurnsAboutItsCentreOnly) {
  scene::atoms({{1, 0, 0}});
  ASSERT_EQ(nalinat(3), 1);
  bc.natom = 3;
  const double start[3][3] = {{9, 9, 9}, {2, 1, 0}, {1, 1, 5}};
  for (int i = 0; i < 3; ++i) std::memcpy(inat[i].xyz, start[i], sizeof start[i]);
  int cap = 0;
  frag = static_cast<_frag*>(malgen(nullptr, sizeof(_frag), cap, 2));
  ASSERT_NE(frag, nullptr);
  bc.fragcap = cap;
  bc.nfrag = 2;
  // The range and curfrag count from 1 and the arrays from 0: fragment 2 is frag[1], and its atoms
  // 2 to 3 are inat[1] and inat[2].
  frag[1].first = 2;
  frag[1].last = 3;
  frag[1].rotcen[0] = 1, frag[1].rotcen[1] = 1, frag[1].rotcen[2] = 0;
  std::memcpy(frag[1].mat1, bc.xtocart, sizeof frag[1].mat1);
  std::memcpy(frag[1].mat2, bc.carttox, sizeof frag[1].mat2);
  rdiag(frag[1].xrac);
  rdiag(bc.oriinit);  // input frame = view frame
  bc.fragonly = 1;
  bc.curfrag = 2;

  turnabout(0, 0, 1, 90);
  rotate();
  expectVector(inat[0].xyz, {9, 9, 9}, 0, "atom of another fragment");
  // The atom at (2, 1, 0) less the centre (1, 1, 0) is (1, 0, 0). It turns to (0, 1, 0), and with
  // the centre added back it lies at (1, 2, 0).
  expectVector(inat[1].xyz, {1, 2, 0}, TURN, "(1, 0, 0) from the centre turns to (0, 1, 0)");
  expectVector(inat[2].xyz, {1, 1, 5}, 1e-12, "atom on the axis through the centre");
  expectVector(bc.gnxyz[0], {1, 0, 0}, 0, "generated atoms stay");
  double id[3][3];
  rdiag(id);
  expectMatrix(wxgen.rottot, id, 0, "rottot stays");
  expectMatrix(frag[1].xrac, wxgen.rotinc, 1e-15, "fragment's own rotation");
  double p[3][3];
  std::memcpy(p, frag[1].mat2, sizeof p);
  mmul(frag[1].mat1, p);
  expectMatrix(p, id, ORTHO, "fragment matrices stay inverse");
}

TEST_F(ViewTest, FaceSets) {
  // No display faces: the walk ends there and the boundary set is not turned either.
  gnfc[1][0].normal[0] = 1;
  bc.nfacedisp = 0;
  bc.nfacebnd = 1;
  turnabout(0, 0, 1, 90);
  rotate();
  expectVector(gnfc[1][0].normal, {1, 0, 0}, 0, "boundary face");

  // Generated atoms = input atoms: the display faces keep their turned normals as indices.
  bc.nfacedisp = 1;
  bc.bndoption = 6;
  gnfc[0][0].normal[0] = 0.6, gnfc[0][0].normal[1] = 0, gnfc[0][0].normal[2] = 0.8;
  // rotinc still holds the first quarter turn, and without the reset the next one would make it a
  // half turn.
  rdiag(wxgen.rotinc);
  turnabout(0, 0, 1, 90);
  rotate();
  expectVector(gnfc[0][0].normal, {0, 0.6, 0.8}, TURN, "display face");
  expectVector(gnfc[1][0].normal, {0, 1, 0}, TURN, "boundary face follows now");
  // The wanted indices are the turned normal (0, 0.6, 0.8) times 8000, and they must appear both
  // in the face and in its form.
  const int want[3] = {0, 4800, 6400};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(gnfc[0][0].hkl[k], want[k]) << k;
    EXPECT_EQ(infm[0][0].hkl[k], want[k]) << k;
  }
}

TEST_F(ViewTest, LightTurnsOnlyForTheStereoPair) {
  bc.illumvec[0] = 1, bc.illumvec[1] = 0, bc.illumvec[2] = 0;
  turnabout(0, 0, 1, 90);
  rotate();
  expectVector(bc.illumvec, {1, 0, 0}, 0, "light fixed to the viewer");
  bc.strotflag = 1;
  // rotinc is unchanged since the first call, so the same quarter turn now reaches the light.
  rotate();
  expectVector(bc.illumvec, {0, 1, 0}, TURN, "light turned with the pair");
}

// The plane normal (reciprocal vector) and the lattice direction computed here without
// orex, then turned by what orex built.
TEST_F(ViewTest, OrexBringsPlaneAndDirectionToTheirAxes) {
  // With arg 0 the first triple is a plane and the second a direction, with arg 1 the reverse. In
  // each row the products of the indices sum to 0, as in 1 x 1 + 0 x 2 + 1 x -1, so the direction
  // lies in the plane and both targets can be met at once.
  struct Case {
    int arg;
    int first[3], second[3];
  } cases[] = {
      {0, {0, 0, 1}, {1, 0, 0}},   // (001) and [100]
      {0, {1, 0, 1}, {1, 2, -1}},  // (101) . [1 2 -1] = 0
      {1, {0, 1, 0}, {1, 0, 0}},   // [010] and (100)
      {1, {1, 0, 1}, {0, 1, 0}},   // [101] and (010)
  };
  for (const Case& c : cases) {
    for (int k = 0; k < 3; ++k) {
      bc.alignhkl[k][0] = c.first[k];
      bc.alignhkl[k][1] = c.second[k];
    }
    const int* plane = c.arg == 0 ? c.first : c.second;
    const int* direction = c.arg == 0 ? c.second : c.first;
    double n[3], d[3];
    for (int i = 0; i < 3; ++i) {
      n[i] = d[i] = 0;
      for (int k = 0; k < 3; ++k) {
        // The cell vectors are the rows of xtocart, and the reciprocal vectors are the columns of
        // its inverse carttox, which is why the two sums index their matrices differently.
        n[i] += bc.carttox[i][k] * plane[k];
        d[i] += direction[k] * bc.xtocart[k][i];
      }
    }
    orex(c.arg);
    double u[3] = {0, 0, 0}, v[3] = {0, 0, 0};
    const double* first = c.arg == 0 ? n : d;
    const double* second = c.arg == 0 ? d : n;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        u[i] += first[j] * wxgen.rotinc[j][i];
        v[i] += second[j] * wxgen.rotinc[j][i];
      }
    // Both vectors carry the lengths of the lattice, and only their directions are compared.
    double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    double lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int k = 0; k < 3; ++k) {
      u[k] /= lu;
      v[k] /= lv;
    }
    expectVector(u, {0, 1, 0}, ALIGN, "first direction on +y");
    expectVector(v, {0, 0, 1}, ALIGN, "second direction on +z");
    // This has to be checked before the next turnabout, which writes its own axis into wvec.
    expectVector(wxgen.wvec, {0, 1, 0}, ALIGN, "turned first direction left in wvec");
    // The callers' last quarter turn puts the first direction at the viewer.
    turnabout(0, 0, 1, -90);
    double w[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) w[i] += first[j] * wxgen.rotinc[j][i] / lu;
    expectVector(w, {1, 0, 0}, ALIGN, "first direction toward the viewer");
  }
}

TEST_F(ViewTest, OrexAlongMinusYTurnsHalfAboutX) {
  const double rows[3][3] = {{4, 0, 0}, {0, 4, 0}, {0, 0, 4}};
  scene::cellrows(rows);
  const int first[3] = {0, -1, 0}, second[3] = {0, 0, -1};  // [0-10] and (00-1)
  for (int k = 0; k < 3; ++k) {
    bc.alignhkl[k][0] = first[k];
    bc.alignhkl[k][1] = second[k];
  }
  // The first direction points exactly away from +y, where the cross product of the two is zero
  // and gives no axis. Only the half turn about x brings -y to +y and -z to +z together.
  orex(1);
  const double want[3][3] = {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  expectMatrix(wxgen.rotinc, want, ALIGN, "180 degrees about x");
}

TEST_F(ViewTest, RotcryClampsAFloatingPointExcess) {
  rdiag(wxgen.rotinc);
  bc.alignbasis[0][0] = 1;
  // The arccosine of a value just above 1 is NaN, which would spread through the whole of rotinc.
  rotcry(1, 3, 1, 1.0000001);
  double id[3][3];
  rdiag(id);
  expectMatrix(wxgen.rotinc, id, 1e-12, "no turn");
  EXPECT_FALSE(std::isnan(wxgen.rotinc[0][0]));
}

TEST_F(ViewTest, Perspective) {
  wxgen.viewdist = 10;
  // perspx and perspy are the picture's centre in y and z, and perspd is the centre's depth along
  // x, used only with autocentre on. In the third row the factor is 2, so y becomes (5 - 1) x 2 +
  // 1 = 9, z becomes (6 - 2) x 2 + 2 = 10 and the radius 0.5 x 2 = 1.
  wxgen.perspx = 1, wxgen.perspy = 2, wxgen.perspd = 3;
  struct {
    int autocentre;
    double x, y, z;
    double yp, zp, r, f;
  } rows[] = {
      {1, 3, 5, 6, 5, 6, 0.5, 1},      // at the centre's depth: unchanged
      {0, 0, 5, 6, 5, 6, 0.5, 1},      // without centring the depth 0 keeps its size
      {0, 5, 5, 6, 9, 10, 1, 2},       // nearer: 10 / (10 - 5)
      {1, -7, 3, 2, 2, 2, 0.25, 0.5},  // farther: 10 / (13 + 7)
  };
  for (const auto& r : rows) {
    wxgen.autocentre = r.autocentre;
    double x = r.x, y = r.y, z = r.z, yp = 0, zp = 0, rad = 0.5;
    perspeq(x, y, z, yp, zp, rad);
    EXPECT_DOUBLE_EQ(yp, r.yp) << r.x;
    EXPECT_DOUBLE_EQ(zp, r.zp) << r.x;
    EXPECT_DOUBLE_EQ(rad, r.r) << r.x;
    EXPECT_DOUBLE_EQ(bc.perspfac, r.f) << r.x;
    EXPECT_EQ(x, r.x);
    EXPECT_EQ(y, r.y);
    // In place, as most callers project.
    perspeq(x, y, z, y, z, rad);
    // Here y and z are input and output at once. The radius has been scaled a second time by now,
    // so it is not compared again.
    EXPECT_DOUBLE_EQ(y, r.yp) << r.x;
    EXPECT_DOUBLE_EQ(z, r.zp) << r.x;
  }
}

TEST_F(ViewTest, CrossOfTheScratchVectors) {
  wxgen.wvec[0] = 1, wxgen.wvec[1] = 0, wxgen.wvec[2] = 0;
  bc.tvec1[0] = 0, bc.tvec1[1] = 1, bc.tvec1[2] = 0;
  // cross takes no arguments: it reads wvec and tvec1, in that order, and writes tvec2. Swapping
  // the two inputs would flip the sign of the result.
  cross();
  expectVector(bc.tvec2, {0, 0, 1}, 0, "x cross y");
  wxgen.wvec[0] = 1, wxgen.wvec[1] = 2, wxgen.wvec[2] = 3;
  bc.tvec1[0] = -2, bc.tvec1[1] = 0.5, bc.tvec1[2] = 4;
  cross();
  expectVector(bc.tvec2, {2 * 4 - 3 * 0.5, 3 * -2 - 1 * 4, 1 * 0.5 - 2 * -2}, 1e-15, "general");
}

TEST_F(ViewTest, XyzgenReadsTheCoordinates) {
  scene::atoms({{1, 2, 3}, {4, 5, 6}});
  // The atom comes first and the axis second, both counted from 0.
  EXPECT_EQ(xyzgen(1, 0), 4);
  EXPECT_EQ(xyzgen(1, 2), 6);
  EXPECT_EQ(xyzgen(0, 1), 2);
}

TEST_F(ViewTest, StereoPairUnlessSuppressed) {
  struct {
    int stereo, suppressed;
    bool pair;
  } rows[] = {{0, 0, false}, {1, 0, true}, {2, 0, true}, {1, 1, false}};
  // Both stereo 1 and 2 ask for a pair, and nostereo3d overrides them.
  for (auto r : rows) {
    wxgen.stereo = r.stereo;
    wxgen.nostereo3d = r.suppressed;
    EXPECT_EQ(getstpair(), r.pair) << r.stereo << " " << r.suppressed;
  }
  // These settings are in a shared record, so they are cleared once the rows are done.
  wxgen.stereo = wxgen.nostereo3d = 0;
}
