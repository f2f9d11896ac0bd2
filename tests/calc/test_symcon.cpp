// Symmetry matrices from the operator texts, their hexagonal re-expression, and the
// crystal-to-Cartesian matrices of the cell.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/conver.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "symmetry/symcon.h"
#include "tests/support/bcguard.h"

namespace {

void setTexts(const std::vector<const char*>& list) {
  bc.nsymop = static_cast<int>(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    std::snprintf(bc.symop[i], SYMOPLEN, "%s", list[i]);
}

void setCell(double a, double b, double c, double alpha, double beta, double gamma) {
  bc.cellabc[0] = a;
  bc.cellabc[1] = b;
  bc.cellabc[2] = c;
  bc.cellang[0] = alpha;
  bc.cellang[1] = beta;
  bc.cellang[2] = gamma;
}

// The matrix S of a record (S[j][i] = rot[3 j + i]).
void recordMatrix(const _smat& m, double S[3][3]) {
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) S[j][i] = m.rot[3 * j + i];
}

}  // namespace

TEST(conver, HexagonalAndCubicCells) {
  BcGuard guard;
  setCell(4, 4, 6, 90, 90, 120);
  EXPECT_EQ(conver(), 1);
  const double hex[3][3] = {{3.4641016, -2.0, 0.0}, {0.0, 4.0, 0.0}, {0.0, 0.0, 6.0}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(bc.xtocart[r][c], hex[r][c], 1e-6) << r << c;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += bc.xtocart[r][k] * bc.carttox[k][c];
      EXPECT_NEAR(sum, r == c ? 1.0 : 0.0, 1e-12);
    }

  // The program's degree factor is 0.01745329278, so cos 90 degrees is -2.3e-8, not 0.
  setCell(10, 10, 10, 90, 90, 90);
  EXPECT_EQ(conver(), 1);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(bc.xtocart[r][c], r == c ? 10.0 : 0.0, 1e-6);
      EXPECT_NEAR(bc.carttox[r][c], r == c ? 0.1 : 0.0, 1e-8);
    }
}

TEST(conver, TriclinicCellKeepsItsMetric) {
  BcGuard guard;
  // Lengths and angles of the rows are the cell's (the metric tensor a_i . a_j).
  const double a[3] = {5.1, 6.3, 7.7}, ang[3] = {81.0, 97.5, 103.2};
  setCell(a[0], a[1], a[2], ang[0], ang[1], ang[2]);
  ASSERT_EQ(conver(), 1);
  auto dot = [](const double* u, const double* v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(std::sqrt(dot(bc.xtocart[i], bc.xtocart[i])), a[i], 1e-9);
  const double deg = wxgen.degrad;
  EXPECT_NEAR(dot(bc.xtocart[1], bc.xtocart[2]), a[1] * a[2] * std::cos(ang[0] * deg), 1e-9);
  EXPECT_NEAR(dot(bc.xtocart[0], bc.xtocart[2]), a[0] * a[2] * std::cos(ang[1] * deg), 1e-9);
  EXPECT_NEAR(dot(bc.xtocart[0], bc.xtocart[1]), a[0] * a[1] * std::cos(ang[2] * deg), 1e-9);
  EXPECT_EQ(bc.xtocart[1][0], 0.0);  // b in the y-z plane
  EXPECT_EQ(bc.xtocart[2][0], 0.0);  // c along z
  EXPECT_EQ(bc.xtocart[2][1], 0.0);
}

TEST(conver, RhombohedralAxesStandTheThreefoldAlongZ) {
  BcGuard guard;
  setCell(5, 5, 5, 70, 70, 70);
  bc.rhombaxes = 1;
  ASSERT_EQ(conver(), 1);
  // a, b and c make the same angle with z, and their sum points along z.
  double sum[3] = {};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) sum[k] += bc.xtocart[r][k];
  EXPECT_NEAR(sum[0], 0.0, 1e-5);
  EXPECT_NEAR(sum[1], 0.0, 1e-5);
  EXPECT_NEAR(bc.xtocart[0][2], bc.xtocart[1][2], 1e-5);
  EXPECT_NEAR(bc.xtocart[1][2], bc.xtocart[2][2], 1e-5);
  for (int r = 0; r < 3; ++r)
    EXPECT_NEAR(std::hypot(bc.xtocart[r][0], bc.xtocart[r][1], bc.xtocart[r][2]), 5.0, 1e-5);
  EXPECT_EQ(std::memcmp(wxgen.rotinc, bc.xtocart, sizeof bc.xtocart), 0);
}

TEST(conver, DegenerateCellsGetIdentities) {
  BcGuard guard;
  const double cells[][6] = {
      {5, 5, 5, 0, 90, 90}, {5, 5, 5, 180, 90, 90}, {5, 5, 5, 120, 120, 120}, {0, 5, 5, 90, 90, 90},
  };
  for (const auto& c : cells) {
    setCell(c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_EQ(conver(), 0);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(bc.xtocart[r][k], r == k ? 1.0 : 0.0);
        EXPECT_EQ(bc.carttox[r][k], r == k ? 1.0 : 0.0);
      }
  }
}

TEST(symcon, BuildsTheMatricesAndKeepsTheSpins) {
  BcGuard guard;
  ScopedScriptedUi ui;
  setTexts({"X,Y,Z", "-Y,X-Y,1/3+Z", "1/2-X,Y,1/2-Z"});
  smat[1].spin = -1;
  (void)symcon();
  EXPECT_EQ(bc.nsymmat, 3);
  EXPECT_EQ(std::vector<double>(smat[1].rot, smat[1].rot + 9),
            (std::vector<double>{0, 1, 0, -1, -1, 0, 0, 0, 1}));
  EXPECT_NEAR(smat[1].trans[2], 1.0 / 3.0, 1e-15);
  EXPECT_EQ(smat[1].spin, -1);
  EXPECT_EQ(std::vector<double>(smat[2].trans, smat[2].trans + 3),
            (std::vector<double>{0.5, 0, 0.5}));
  EXPECT_TRUE(ui.shown.empty());
}

TEST(symcon, SemicolonsAndTextsThatDoNotParse) {
  BcGuard guard;
  ScopedScriptedUi ui;
  setTexts({"X,Y,Z;", "x;y;z", "1/2+X,Y,Z"});
  smat[2].trans[0] = 0.25;
  EXPECT_FALSE(symcon());
  EXPECT_STREQ(bc.symop[0], "X,Y,Z ");
  EXPECT_STREQ(bc.symop[1], "x y z");
  EXPECT_EQ(bc.nsymmat, 1);  // the bad one is not counted, and the texts after it are not read
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Failed to parse symmetry operator number 2");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(smat[2].trans[0], 0.25);
}

// On trigonal axes with gamma 90 a text that does not parse once kept the matrix of the build
// before and had it converted again at every call.
TEST(symcon, ATextThatDoesNotParseConvertsNothingAgain) {
  BcGuard guard;
  ScopedScriptedUi ui;
  setCell(4, 4, 6, 90, 90, 90);
  bc.symopt = 2;
  bc.ptgroupno = 9;  // 3
  bc.transoff[0] = bc.transoff[1] = 1;
  setTexts({"X,Y,Z", "-Y,X-Y,Z"});
  ASSERT_TRUE(symcon());
  const std::vector<double> converted(smat[1].rot, smat[1].rot + 9);
  setTexts({"X,Y,Z", "-Y,X-Y,Z", "-y,x-y,q"});
  for (int call = 0; call < 3; ++call) {
    EXPECT_FALSE(symcon());
    EXPECT_EQ(bc.nsymmat, 2);
  }
  EXPECT_TRUE(ui.sawText("Failed to parse symmetry operator number 3"));
  EXPECT_EQ(std::vector<double>(smat[1].rot, smat[1].rot + 9), (std::vector<double>{0, 1, 0, -1, -1, 0, 0, 0, 1}));
  setTexts({"X,Y,Z", "-Y,X-Y,Z"});
  ASSERT_TRUE(symcon());
  EXPECT_EQ(std::vector<double>(smat[1].rot, smat[1].rot + 9), converted);
}

TEST(symcon, StopsAtTheMatrixLimit) {
  BcGuard guard;
  ScopedScriptedUi ui;
  for (int i = 0; i < MAXSYMOP; ++i) std::strcpy(bc.symop[i], "X,Y,Z");
  bc.nsymop = MAXSYMOP + 1;
  (void)symcon();
  EXPECT_EQ(bc.nsymmat, 192);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Limit reached for symmetry matrices: 192");

  ui.clear();
  bc.maxsymop = 2;
  bc.nsymop = 5;
  (void)symcon();
  EXPECT_EQ(bc.nsymmat, 2);
  EXPECT_TRUE(ui.sawText("Limit reached for symmetry matrices: 2"));
}

TEST(symcon, TrigonalPointGroupOnRightAngledAxes) {
  BcGuard guard;
  ScopedScriptedUi ui;
  setCell(4, 4, 6, 90, 90, 90.00005);
  bc.symopt = 2;
  bc.ptgroupno = 9;  // 3
  bc.transoff[0] = bc.transoff[1] = 1;
  setTexts({"X,Y,Z", "-Y,X-Y,Z"});
  (void)symcon();
  EXPECT_TRUE(ui.shown.empty());
  // The threefold becomes a rotation by 120 degrees about z on the Cartesian axes.
  double S[3][3];
  recordMatrix(smat[1], S);
  EXPECT_NEAR(S[0][0] + S[1][1] + S[2][2], 0.0, 1e-6);
  EXPECT_NEAR(S[2][2], 1.0, 1e-12);
  EXPECT_EQ(S[0][2], 0.0);  // exact zeros stay exact
  EXPECT_EQ(S[2][0], 0.0);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double g = 0;
      for (int k = 0; k < 3; ++k) g += S[r][k] * S[c][k];
      EXPECT_NEAR(g, r == c ? 1.0 : 0.0, 1e-6);
    }
  recordMatrix(smat[0], S);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(S[r][c], r == c ? 1.0 : 0.0, 1e-7);

  // Gamma a little further from 90: nothing converted, nothing said.
  bc.cellang[2] = 90.001;
  (void)symcon();
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(smat[1].rot[0], 0.0);
  EXPECT_EQ(smat[1].rot[1], 1.0);

  // With translations along a or b the matrices stay and the conflict is reported.
  bc.cellang[2] = 90.0;
  bc.transoff[1] = 0;
  (void)symcon();
  EXPECT_EQ(smat[1].rot[1], 1.0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "Error: cannot have trig/hex symmetry with x and/or y translation and non-hexagonal "
            "axes");

  // Cartesian symmetry matrices are never converted.
  ui.clear();
  bc.symopt = 3;
  EXPECT_EQ(testhex(), 0);
  EXPECT_TRUE(ui.shown.empty());
}

// A list built again unchanged is taken as it stands: after any change of what the matrices
// come from, or of the matrices themselves, symcon gives what a first build gives, messages
// included.
TEST(symcon, ABuildAfterAChangeIsAFirstBuild) {
  struct State {
    int nsymmat;
    std::vector<double> values;
    std::vector<std::string> shown;
  };
  auto build = [](ScopedScriptedUi& ui) {
    ui.clear();
    const bool ok = symcon();
    State s{ok ? bc.nsymmat : -1, {}, {}};
    for (int i = 0; i < bc.nsymmat; ++i) {
      s.values.insert(s.values.end(), smat[i].rot, smat[i].rot + 9);
      s.values.insert(s.values.end(), smat[i].trans, smat[i].trans + 3);
    }
    for (const auto& m : ui.shown) s.shown.push_back(m.text);
    return s;
  };
  auto start = [] {
    setCell(4, 4, 6, 90, 90, 90);
    bc.symopt = 2;
    bc.ptgroupno = 9;  // 3
    bc.transoff[0] = bc.transoff[1] = 1;
    bc.maxsymop = 0;
    setTexts({"X,Y,Z", "-Y,X-Y,Z", "-X+Y,-X,Z"});
  };
  const struct {
    const char* what;
    void (*change)();
  } cases[] = {
      {"nothing", [] {}},
      {"a matrix", [] { smat[1].rot[0] = 5; }},
      {"a translation", [] { smat[2].trans[2] = 0.5; }},
      {"a text", [] { std::strcpy(bc.symop[1], "-Y,X-Y,1/2+Z"); }},
      {"the count", [] { bc.nsymop = 2; }},
      {"edge a", [] { bc.cellabc[0] = 5; }},
      {"edge c", [] { bc.cellabc[2] = 7; }},
      {"gamma", [] { bc.cellang[2] = 120; }},
      {"the point group", [] { bc.ptgroupno = 1; }},
      {"a translation offset", [] { bc.transoff[1] = 0; }},
      {"the option", [] { bc.symopt = 0; }},
      {"the limit", [] { bc.maxsymop = 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BcGuard guard;
    ScopedScriptedUi ui;
    start();
    (void)build(ui);
    c.change();
    const State again = build(ui);
    // The same state reached after another list was built.
    start();
    setTexts({"Y,X,Z"});
    (void)build(ui);
    start();
    c.change();  // a changed matrix is made anew by any build
    const State first = build(ui);
    EXPECT_EQ(again.nsymmat, first.nsymmat);
    EXPECT_EQ(again.values, first.values);
    EXPECT_EQ(again.shown, first.shown);
  }
}
