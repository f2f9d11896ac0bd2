// Principal axes of the thermal ellipsoids: the temperature-factor forms, the eigen solver,
// the uniaxial and isotropic cases, bad tensors, and one atom's ellipsoid in the view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "tests/render2d/scene.h"

namespace {

constexpr double pi = 3.14159265358979323846;

struct Tensor {
  double c[6];  // 11, 22, 33, 12, 13, 23
};

class Axes : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::reset();
    ortpicture(false);
    cell({{10, 0, 0}, {0, 10, 0}, {0, 0, 10}});
    bc.nsymmat = 1;
    smat[0] = _smat{};
    for (int i = 0; i < 3; ++i) smat[0].rot[4 * i] = 1;
  }
  void TearDown() override {
    ortpicture(false);
    delallpt();
  }

  // Cell by its Cartesian rows a, b, c (the view frame) with the metric they give.
  void cell(const std::vector<std::vector<double>>& rows) {
    double r[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r[i][j] = rows[i][j];
    scene::cellrows(r);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) bc.metric[i][j] = r[i][0] * r[j][0] + r[i][1] * r[j][1] + r[i][2] * r[j][2];
    for (int i = 0; i < 3; ++i) bc.cellabc[i] = std::sqrt(bc.metric[i][i]);
  }

  // Input atoms with the given type and coefficients, one generated atom for each.
  void atoms(int type, const std::vector<Tensor>& t) {
    int n = static_cast<int>(t.size());
    ASSERT_EQ(nalinat(n), 1);
    ASSERT_EQ(nalelip(n), 1);
    bc.hastfac = 1;
    bc.natom = n;
    for (int i = 0; i < n; ++i) {
      inat[i] = _inat{};
      std::snprintf(inat[i].label, sizeof inat[i].label, "A%d", (i + 1) % 100);
      std::memcpy(elip[i].coef, t[i].c, sizeof t[i].c);
      elip[i].tftype = type;
    }
    ASSERT_EQ(nalgnatom(n), 1);
    std::memset(gnatom, 0, sizeof(_gnatom) * n);
    for (int i = 0; i < n; ++i) {
      gnatom[i].inatno = i + 1;
      gnatom[i].symop = 1;
      gnatom[i].plotcode = 1;
    }
    bc.ngnatom = n;
  }

  static double amp(int atom, int k) { return elip[atom].eigen[k]; }
  // Axis k of input atom `atom` (from 0) in Cartesian components.
  static std::vector<double> cartesian(int atom, int k) {
    std::vector<double> v(3, 0.0);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) v[j] += elip[atom].eigen[3 + 3 * k + i] * bc.xtocart[i][j];
    return v;
  }
};

// The same physical U in the other forms: beta_ij = 2 pi^2 a*_i a*_j U_ij, B = 8 pi^2 U,
// base 2 = beta / ln 2; the single-cross-term forms hold twice the cross coefficients.
Tensor convert(const double u[6], int type, const double astar[3]) {
  static const int ij[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
  Tensor t{};
  for (int k = 0; k < 6; ++k) {
    double s = astar[ij[k][0]] * astar[ij[k][1]];
    int base = type & ~1;
    double v = base == 0 ? 2 * pi * pi * s * u[k] : base == 2 ? 2 * pi * pi * s * u[k] / std::log(2.0)
               : base == 4 ? 8 * pi * pi * u[k] : u[k];
    if ((type & 1) && k >= 3) v *= 2;
    t.c[k] = v;
  }
  return t;
}

TEST_F(Axes, DiagonalUInACubicCellLiesAlongTheEdgesInAscendingOrder) {
  atoms(8, {{{0.09, 0.04, 0.01, 0, 0, 0}}});
  ortprep();
  // Amplitudes sqrt(U33), sqrt(U22), sqrt(U11): ascending, so axis 1 is along c.
  const double expected[3] = {0.1, 0.2, 0.3};
  const int edge[3] = {2, 1, 0};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(amp(0, k), expected[k], 1e-9);
    auto v = cartesian(0, k);
    EXPECT_NEAR(std::fabs(v[edge[k]]), 1.0, 1e-9) << "axis " << k;
  }
  EXPECT_NEAR(elip[0].axmax, 0.3, 1e-9);
  EXPECT_NEAR(elip[0].axmin, 0.1, 1e-9);
  EXPECT_EQ(elip[0].axesok, 0);
  EXPECT_EQ(bc.ortready, 1);
}

TEST_F(Axes, EveryAnisotropicFormOfOneTensorGivesTheSameAxes) {
  // Monoclinic cell of the SHELX file of the next test, a tensor with all cross terms.
  cell({{9.9199, 0, 0}, {0, 9.5808, 0}, {-4.8409530526, 0, 17.4488170359}});
  const double u[6] = {0.02, 0.03, 0.04, 0.005, 0.003, -0.004};
  double g[3][3], rg[3][3], id[3][3];
  std::memcpy(g, bc.metric, sizeof g);
  rdiag(id);
  ASSERT_EQ(axeqb(g, rg, id, 3), 1);
  const double astar[3] = {std::sqrt(rg[0][0]), std::sqrt(rg[1][1]), std::sqrt(rg[2][2])};
  atoms(8, {{{u[0], u[1], u[2], u[3], u[4], u[5]}}});
  ortprep();
  _elip ref = elip[0];
  for (int type : {0, 1, 2, 3, 4, 5, 9}) {
    atoms(type, {convert(u, type, astar)});
    ortprep();
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(elip[0].eigen[k], ref.eigen[k], 1e-8) << "type " << type << " element " << k;
  }
}

// The test of the coefficients agrees with the eigenvalues of every form of a tensor in an
// oblique cell: positive definite or not, and drawn as an ellipsoid or as the default sphere.
TEST_F(Axes, PositiveDefiniteAsTheEigenvaluesSay) {
  cell({{9.9199, 0, 0}, {0, 9.5808, 0}, {-4.8409530526, 0, 17.4488170359}});
  double g[3][3], rg[3][3], id[3][3];
  std::memcpy(g, bc.metric, sizeof g);
  rdiag(id);
  ASSERT_EQ(axeqb(g, rg, id, 3), 1);
  const double astar[3] = {std::sqrt(rg[0][0]), std::sqrt(rg[1][1]), std::sqrt(rg[2][2])};
  const struct {
    const char* what;
    double u[6];
    bool positive;
  } cases[] = {
      {"general", {0.02, 0.03, 0.04, 0.005, 0.003, -0.004}, true},
      {"a negative U33", {0.02, 0.03, -0.005, 0, 0, 0}, false},
      {"a zero U33", {0.02, 0.03, 0, 0, 0, 0}, false},
      {"a cross term too large", {0.02, 0.02, 0.03, 0.025, 0, 0}, false},
      {"only the determinant negative", {0.02, 0.02, 0.02, -0.012, -0.012, -0.012}, false},
  };
  for (const auto& c : cases) {
    for (int type : {0, 1, 2, 3, 4, 5, 8, 9}) {
      SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(type));
      ScopedScriptedUi ui;
      atoms(type, {convert(c.u, type, astar)});
      EXPECT_EQ(positivedefinite(elip[0]), c.positive);
      ortprep();
      EXPECT_EQ(noellipsoid(elip[0]), !c.positive);
      EXPECT_EQ(ui.shown.size(), c.positive ? 0u : 1u);
    }
  }
  // Isotropic and sphere types have no tensor; a first coefficient below 0 is no parameter.
  for (const auto& [type, t] : {std::pair{10, Tensor{{-0.01, 0, 0, 0, 0, 0}}}, {6, Tensor{{1, 0, 0, 0, 0, 0}}},
                                {8, Tensor{{-0.01, 0.02, 0.03, 0, 0, 0}}}}) {
    SCOPED_TRACE(type);
    atoms(type, {t});
    EXPECT_TRUE(positivedefinite(elip[0]));
    ortprep();
    EXPECT_FALSE(noellipsoid(elip[0]));
  }
}

TEST_F(Axes, RealAtomsAgreeWithCctbx) {
  // tools/ellipsoid_oracle.py: cctbx adptbx on the cells and U of the two files.
  struct Case {
    const char* what;
    std::vector<std::vector<double>> rows;
    Tensor u;
    double amps[3];
    double axes[3][3];
    int status;  // of eigen
  };
  const Case cases[] = {
      {"N1 of jkd77_P21n_fraction_symm.res",
       {{9.9199, 0, 0}, {0, 9.5808, 0}, {-4.8409530526, 0, 17.4488170359}},
       {{0.02436, 0.01465, 0.02743, 0.00230, 0.00668, 0.00111}},
       {0.118814, 0.157633, 0.166177},
       {{-0.201246, 0.975252, -0.091558}, {0.963496, 0.213931, 0.160962}, {-0.176566, 0.055823, 0.982705}},
       0},
      {"I of cod_2013551_MgI2_P-3m1_aniso.cif",
       {{4.1537, 0, 0}, {-2.07685, 3.5972097197, 0}, {0, 0, 6.862}},
       {{0.0105, 0.0105, 0.0150, 0.00525, 0, 0}},
       {0.102470, 0.102470, 0.122474},
       {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}},  // the first two are any pair normal to c
       -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cell(c.rows);
    atoms(8, {c.u});
    ortprep();
    EXPECT_EQ(bc.orterr, 0);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(amp(0, k), c.amps[k], 1e-6);
      auto v = cartesian(0, k);
      EXPECT_NEAR(v[0] * v[0] + v[1] * v[1] + v[2] * v[2], 1.0, 1e-9);
      if (c.status == 0 || k == 2) {
        double d = v[0] * c.axes[k][0] + v[1] * c.axes[k][1] + v[2] * c.axes[k][2];
        EXPECT_NEAR(std::fabs(d), 1.0, 1e-5) << "axis " << k;  // cctbx's vectors to 6 decimals
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(std::fabs(v[j]), std::fabs(c.axes[k][j]), 1e-4);
      }
    }
    // The eigen status of W G, W = U scaled by the reciprocal lengths.
    double rg[3][3], id[3][3], W[3][3], WG[3][3], val[3], vec[3][3];
    rdiag(id);
    ASSERT_EQ(axeqb(bc.metric, rg, id, 3), 1);
    static const int ij[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
    for (int k = 0; k < 6; ++k) {
      int i = ij[k][0], j = ij[k][1];
      W[i][j] = W[j][i] = c.u.c[k] * std::sqrt(rg[i][i] * rg[j][j]);
    }
    mm(W, bc.metric, WG);
    int status = 99;
    eigen(WG, val, vec, status);
    EXPECT_EQ(status, c.status);
    // paxes of the unturned view: ellaxes are the Cartesian axes.
    paxes(1, 2);
    EXPECT_EQ(bc.orterr, 0);
    for (int k = 0; k < 3; ++k) {
      auto v = cartesian(0, k);
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(bc.ellaxes[k][j], v[j], 1e-9);
      EXPECT_NEAR(bc.elleigval[k], c.amps[k], 1e-6);
    }
  }
}

TEST_F(Axes, EigenStatuses) {
  struct Case {
    const char* what;
    double a[3][3];
    int status;
    double val[3];
  };
  const Case cases[] = {
      {"distinct", {{3, 0, 0}, {0, 1, 0}, {0, 0, 2}}, 0, {1, 2, 3}},
      {"two low equal", {{2, 0, 0}, {0, 2, 0}, {0, 0, 5}}, -2, {2, 2, 5}},
      {"two high equal", {{1, 0, 0}, {0, 4, 0}, {0, 0, 4}}, -4, {1, 4, 4}},
      {"all equal", {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, -6, {2, 2, 2}},
      {"symmetric with cross terms", {{2, 1, 0}, {1, 2, 0}, {0, 0, 5}}, 0, {1, 3, 5}},
      {"zero matrix", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 6, {-1, -1, -1}},
      {"not a number", {{NAN, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 6, {-1, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double a[3][3], val[3] = {-1, -1, -1}, vec[3][3] = {};
    std::memcpy(a, c.a, sizeof a);
    int status = 99;
    eigen(a, val, vec, status);
    EXPECT_EQ(status, c.status);
    // Equal roots keep the bisection's accuracy; distinct ones are refined.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(val[k], c.val[k], c.status == 0 ? 1e-9 : 1e-5);
    if (c.status == 0) {
      for (int k = 0; k < 3; ++k) {
        // a^T v = lambda v for each row.
        for (int i = 0; i < 3; ++i) {
          double av = a[0][i] * vec[k][0] + a[1][i] * vec[k][1] + a[2][i] * vec[k][2];
          EXPECT_NEAR(av, val[k] * vec[k][i], 1e-9);
        }
      }
    }
  }
}

TEST_F(Axes, SpheresAndIsotropicForms) {
  struct Case {
    const char* what;
    int type;
    Tensor t;
    double radius;
    int storedtype;
    int axesok;
  };
  bc.ellscal = 1.54;
  bc.ortdefrad = 0.1;
  const Case cases[] = {
      {"isotropic B = 1", 6, {{1, 0, 0, 0, 0, 0}}, 0.112540, 6, 1},
      {"isotropic U", 10, {{0.04, 0, 0, 0, 0, 0}}, 0.2, 10, 1},
      {"sphere of given radius", 7, {{0.77, 0, 0, 0, 0, 0}}, 0.5, 7, 1},
      {"first coefficient 0", 8, {{0, 0.01, 0.01, 0, 0, 0}}, 0.1 / 1.54, 7, 1},
      {"first coefficient negative", 4, {{-1, 1, 1, 0, 0, 0}}, 0.1 / 1.54, 7, 1},
      {"b22 = 0 reads b11 as B", 0, {{1, 0, 0.5, 0, 0, 0}}, 0.112540, 0, 1},
      {"isotropic tensor of an anisotropic type", 8, {{0.01, 0.01, 0.01, 0, 0, 0}}, 0.1, 8, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedScriptedUi ui;
    atoms(c.type, {c.t});
    ortprep();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(amp(0, k), c.radius, 1e-6);
    EXPECT_EQ(elip[0].tftype, c.storedtype);
    EXPECT_EQ(elip[0].axesok, c.axesok);
    // Directions: the view axes as they stand.
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(elip[0].eigen[3 + 3 * k + j], bc.carttox[k][j], 1e-12);
    EXPECT_TRUE(ui.shown.empty());
  }
}

// The one answer of how a record is drawn: a sphere of the default radius without an
// ellipsoid, of its given radius for type 7 (also what a first coefficient of 0 becomes), of
// its amplitude for a form ortprep made a sphere while isotropic atoms show as spheres.
TEST_F(Axes, EveryRecordHasOneShape) {
  struct Case {
    const char* what;
    int type;
    Tensor t;
    ThermalShape withiso, withoutiso;
  };
  using S = ThermalShape;
  const Case cases[] = {
      {"isotropic B", TfType::biso, {{1, 0, 0, 0, 0, 0}}, S::isosphere, S::ellipsoid},
      {"isotropic U", TfType::uiso, {{0.04, 0, 0, 0, 0, 0}}, S::isosphere, S::ellipsoid},
      {"anisotropic U with U22 = 0", TfType::uform, {{1, 0, 0.5, 0, 0, 0}}, S::isosphere, S::ellipsoid},
      {"sphere of given radius", TfType::sphere, {{0.77, 0, 0, 0, 0, 0}}, S::givensphere, S::givensphere},
      {"no thermal parameter", TfType::uform, {{0, 0.01, 0.01, 0, 0, 0}}, S::givensphere, S::givensphere},
      {"not positive definite", TfType::uform, {{0.01, 0.01, -0.01, 0, 0, 0}}, S::defaultsphere, S::defaultsphere},
      {"anisotropic U", TfType::uform, {{0.01, 0.02, 0.03, 0, 0, 0}}, S::ellipsoid, S::ellipsoid},
      {"isotropic tensor of an anisotropic type", TfType::uform, {{0.01, 0.01, 0.01, 0, 0, 0}}, S::ellipsoid,
       S::ellipsoid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedScriptedUi ui;
    atoms(c.type, {c.t});
    ortprep();
    for (const bool iso : {true, false}) {
      bc.isospheres = iso;
      const S expected = iso ? c.withiso : c.withoutiso;
      EXPECT_EQ(thermalshape(elip[0]), expected) << iso;
      EXPECT_EQ(drawnassphere(elip[0]), expected != S::ellipsoid) << iso;
    }
  }
  bc.isospheres = 0;
}

TEST_F(Axes, BadTensorsAreListedInOneMessage) {
  ScopedScriptedUi ui;
  const Tensor good{{0.01, 0.02, 0.03, 0, 0, 0}};
  const Tensor negative{{0.01, 0.01, -0.01, 0, 0, 0}};
  atoms(8, {good, good, negative});
  ortprep();
  // The atom without an ellipsoid is the default sphere, its amplitudes negative.
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(amp(2, k), -bc.ortdefrad / bc.ellscal);
  EXPECT_TRUE(noellipsoid(elip[2]));
  EXPECT_FALSE(noellipsoid(elip[0]));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Incorrect ellipsoid - input atom 3");
  EXPECT_EQ(ui.shown[0].caption, "Message");

  ui.clear();
  atoms(8, {negative, good, negative});
  ortprep();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Incorrect ellipsoid - input atom 1\nIncorrect ellipsoid - input atom 3");
  EXPECT_EQ(bc.ortready, 3);
}

TEST_F(Axes, UnusableCoefficientsGiveTheDefaultSphere) {
  bc.ellscal = 2;
  bc.ortdefrad = 0.3;
  struct Case {
    const char* what;
    int type;
    Tensor t;
  };
  const Case cases[] = {
      {"not a number off the diagonal", 8, {{0.01, 0.02, 0.03, NAN, 0, 0}}},
      {"not a number on the diagonal", 8, {{0.01, 0.02, NAN, 0, 0, 0}}},
      {"huge", 8, {{1e300, 1e300, 1e300, 0, 0, 0}}},
      {"huge sphere", 10, {{1e300, 0, 0, 0, 0, 0}}},
      {"unknown type", 12, {{0.01, 0.02, 0.03, 0, 0, 0}}},
      {"negative type", -1, {{0.01, 0.02, 0.03, 0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedScriptedUi ui;
    atoms(c.type, {c.t});
    ortprep();
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(amp(0, k), 0.15);
    for (double v : elip[0].eigen) EXPECT_TRUE(std::isfinite(v));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Incorrect ellipsoid - input atom 1");
    paxes(1, 2);
    for (const auto& row : bc.ortref)
      for (double v : row) EXPECT_TRUE(std::isfinite(v));
  }
}

TEST_F(Axes, InputEqualsGeneratedChangesOnlyTheFrame) {
  atoms(11, {{{0.01, 0.02, 0.03, 0, 0, 0}}});
  const double stored[12] = {0.1, 0.2, 0.3, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::memcpy(elip[0].eigen, stored, sizeof stored);
  bc.bndoption = Boundary::inputatoms;
  bc.ortready = 0;
  ortprep();
  EXPECT_EQ(std::memcmp(elip[0].eigen, stored, sizeof stored), 0);
  EXPECT_EQ(bc.ortready, 0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(bc.ortref2[i][j], i == j ? 1.0 : 0.0);
}

TEST_F(Axes, TheSymmetryOperationTurnsTheAxes) {
  atoms(8, {{{0.09, 0.04, 0.01, 0, 0, 0}}});
  ortprep();
  // Operation 2: (y, -x, z), a quarter turn about c.
  bc.nsymmat = 2;
  smat[1] = _smat{};
  const double R[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) smat[1].rot[3 * j + i] = R[i][j];
  gnatom[0].symop = 2;
  paxes(1, 2);
  ASSERT_EQ(bc.orterr, 0);
  // Axis 3 (0.3, along a) now lies along b; axis 2 (along b) along a.
  EXPECT_NEAR(std::fabs(bc.ellaxes[2][1]), 1, 1e-12);
  EXPECT_NEAR(std::fabs(bc.ellaxes[1][0]), 1, 1e-12);
  // The quadric: x Q x = 1 at the end of each axis.
  for (int k = 0; k < 3; ++k) {
    double x[3];
    for (int j = 0; j < 3; ++j) x[j] = bc.ellaxes[k][j] * bc.elleigval[k];
    EXPECT_NEAR(vmv(x, bc.ortref, x), 1.0, 1e-12);
  }
}

TEST_F(Axes, OutOfRangeAtomsAndOperationsAreRefused) {
  atoms(8, {{{0.09, 0.04, 0.01, 0, 0, 0}}});
  ortprep();
  struct Case {
    const char* what;
    int symop;
    int inatno;
    int status;
    const char* text;
  };
  const Case cases[] = {
      {"operation above the count", 2, 1, 4, "Symmetry number out of range"},
      {"operation 0", 0, 1, 4, "Symmetry number out of range"},
      {"input atom 0", 1, 0, 5, "Atom number out of range"},
      {"input atom above natom", 1, 2, 5, "Atom number out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedScriptedUi ui;
    gnatom[0].symop = c.symop;
    gnatom[0].inatno = c.inatno;
    double before[3][3];
    std::memcpy(before, bc.ellaxes, sizeof before);
    bc.ellaxes[0][0] = 42;
    paxes(1, 2);
    EXPECT_EQ(bc.orterr, c.status);
    EXPECT_EQ(bc.ellaxes[0][0], 42);
    ASSERT_EQ(ui.shown.size(), 1u);  // outside a picture: a box
    EXPECT_EQ(ui.shown[0].text, c.text);
    // While a picture is drawn: logged once, never a box.
    ui.clear();
    ortpicture(true);
    paxes(1, 2);
    paxes(1, 2);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(ui.logged, std::vector<std::string>{c.text});
    ortpicture(true);  // the next picture reports again
    paxes(1, 2);
    EXPECT_EQ(ui.logged.size(), 2u);
    ortpicture(false);
  }
}

TEST_F(Axes, SmallRoutinesFollowTheirIndexRules) {
  struct Count {
    double first, last, step;
    int n;
  };
  for (const auto& c : {Count{1, 129, 8, 17}, Count{1, 65, 1, 65}, Count{5, 1, 1, 0}, Count{1, 5, 0, 0},
                        Count{65, 1, -4, 17}, Count{1, 1, 1, 1}})
    EXPECT_EQ(docnt(c.first, c.last, c.step), c.n) << c.first << " " << c.last << " " << c.step;

  // Read by columns: a = [[1,2,3],[4,5,6],[7,8,10]] stored transposed.
  const double a[3][3] = {{1, 4, 7}, {2, 5, 8}, {3, 6, 10}};
  const double b[3][3] = {{2, 0, 1}, {0, 1, 0}, {1, 0, 3}};
  double c[3][3];
  mm(a, b, c);
  // Column reading: C = A B, element (r, c) at c[c][r].
  const double A[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}, B[3][3] = {{2, 0, 1}, {0, 1, 0}, {1, 0, 3}};
  for (int r = 0; r < 3; ++r)
    for (int cc = 0; cc < 3; ++cc) {
      double s = A[r][0] * B[0][cc] + A[r][1] * B[1][cc] + A[r][2] * B[2][cc];
      EXPECT_EQ(c[cc][r], s);
    }
  const double x[3] = {1, -1, 2};
  double y[3];
  mv(a, x, y);
  EXPECT_EQ(y[0], 1 - 2 + 6);
  EXPECT_EQ(y[1], 4 - 5 + 12);
  EXPECT_EQ(y[2], 7 - 8 + 20);
  double d[3];
  difv(x, y, d);
  EXPECT_EQ(d[2], 2 - 19);

  // Crystal work: the normal of a and b in a hexagonal cell is along c.
  cell({{4, 0, 0}, {-2, 2 * std::sqrt(3.0), 0}, {0, 0, 6}});
  rdiag(bc.ortident);
  ASSERT_EQ(axeqb(bc.metric, bc.rmetric, bc.ortident, 3), 1);
  const double ea[3] = {1, 0, 0}, eb[3] = {0, 1, 0};
  double n[3];
  norm(ea, eb, n, -1);
  EXPECT_NEAR(n[0], 0, 1e-15);
  EXPECT_NEAR(n[1], 0, 1e-15);
  unit(n, n, -1);
  EXPECT_NEAR(n[2], 1.0 / 6, 1e-15);  // unit length in the metric: one sixth of c
  // A zero vector leaves the output as it was.
  double keep[3] = {7, 8, 9};
  const double zero[3] = {0, 0, 0};
  bc.orterr = 3;
  unit(zero, keep, 1);
  EXPECT_EQ(keep[0], 7);
  EXPECT_EQ(bc.orterr, 0);

  // axes, Cartesian: mode 1 keeps u, then the normal to u and v, then the third.
  double u[3] = {0, 0, 2}, v[3] = {1, 0, 0}, t[3][3];
  axes(u, v, t, 1);
  const double want1[3][3] = {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(t[i][j], want1[i][j], 1e-15);
  axes(u, v, t, 2);
  const double want2[3][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(t[i][j], want2[i][j], 1e-15);
}

}  // namespace
