// Lines of the ellipsoid orientation dialog for a hand-computed cubic atom.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "render2d/ellorient.h"
#include "tests/render2d/cubicellipsoid.h"

namespace {

class DialogLines : public ::testing::Test {
 protected:
  void SetUp() override {
    delallpt();  // the arrays a test before left; the records below forget their pointers
    bc = ct_bc{};
    wxgen = _wxgen{};
    wxgen.degrad = 3.14159265358979323846 / 180;
    bc.ellscal = 1.5382;
    cubic = std::make_unique<CubicEllipsoid>();
  }
  void TearDown() override {
    cubic.reset();
    frag = nullptr;
  }

  std::unique_ptr<CubicEllipsoid> cubic;
  _frag fragment = {};

  static std::vector<double> numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
  }
};

// Columns: magnitude, view vector, crystal vector, bond angle (8 wide from column 68), a, b, c.
constexpr size_t bondcolumn = 68;

TEST_F(DialogLines, CubicAtomAlongTheEdges) {
  const double none[3] = {0, 0, 0};
  EllipsoidLines lines;
  ASSERT_TRUE(ellipsoidlines(0, none, lines));
  EXPECT_EQ(lines.header, "Ellipsoid axes for input atom no. 3   Mg1      ");
  EXPECT_EQ(lines.heading,
            "   Magnitude      Cartesian vector          Crystal Vector        Angle with bond    Angles with axes (a, b, c)");
  const char* magnitude[3] = {"    0.1000", "    0.2000", "    0.3000"};  // not scaled by SCAL2
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const std::string& l = lines.axis[k];
    EXPECT_EQ(l.substr(0, 10), magnitude[k]);
    // No earlier pick: the bond angle is blank.
    ASSERT_GT(l.size(), bondcolumn + 8);
    EXPECT_EQ(l.substr(bondcolumn, 8), "        ");
    auto v = numbers(l);
    ASSERT_EQ(v.size(), 10u);
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(std::abs(v[1 + j]), j == k ? 1.0 : 0.0);
      EXPECT_EQ(v[4 + j], v[1 + j]);  // crystal = view direction in this cell
      double edge = v[7 + j];
      if (j == k)
        EXPECT_TRUE(edge == 0.0 || edge == 180.0) << edge;
      else
        EXPECT_EQ(edge, 90.0);
    }
  }
}

TEST_F(DialogLines, AngleWithTheBondToTheEarlierPick) {
  const double bond[3] = {0, 2, 0};
  bc.pickdist[0] = 2;
  EllipsoidLines lines;
  ASSERT_TRUE(ellipsoidlines(0, bond, lines));
  auto along = numbers(lines.axis[1]);  // axis 2 lies along b
  auto across = numbers(lines.axis[0]);
  ASSERT_EQ(along.size(), 11u);
  EXPECT_TRUE(along[7] == 0.0 || along[7] == 180.0);
  EXPECT_EQ(across[7], 90.0);
}

TEST_F(DialogLines, InputEqualsGeneratedTakesTheFirstFragmentsMatrix) {
  bc.bndoption = Boundary::inputatoms;
  bc.ingensys = 0;
  // The fragment's crystal frame: the view turned a quarter about the depth axis.
  const double mat2[3][3] = {{0.1, 0, 0}, {0, 0, 0.1}, {0, -0.1, 0}};
  std::memcpy(fragment.mat2, mat2, sizeof mat2);
  frag = &fragment;
  bc.nfrag = 1;
  // The generated atoms are the input atoms in a Cartesian frame, their principal axes stored.
  for (int i = 0; i < 3; ++i) {
    bc.xtocart[i][i] = bc.carttox[i][i] = bc.metric[i][i] = 1;
    bc.cellabc[i] = 1;
  }
  const double stored[12] = {0.1, 0.2, 0.3, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::memcpy(cubic->tf[2].eigen, stored, sizeof stored);
  ortprep();
  const double none[3] = {0, 0, 0};
  EllipsoidLines lines;
  ASSERT_TRUE(ellipsoidlines(0, none, lines));
  auto v = numbers(lines.axis[1]);  // view (0, 1, 0) is crystal (0, 0, 1) in the fragment
  ASSERT_EQ(v.size(), 10u);
  EXPECT_EQ(v[2], 1.0);
  EXPECT_EQ(v[6], 1.0);
}

TEST_F(DialogLines, AtomWithoutEllipsoidShowsNoAxes) {
  ScopedScriptedUi ui;
  cubic->gen[0].symop = 5;
  const double none[3] = {0, 0, 0};
  EllipsoidLines lines;
  EXPECT_FALSE(ellipsoidlines(0, none, lines));
  EXPECT_EQ(lines.header, "Ellipsoid axes for input atom no. 3   Mg1      ");
  for (const auto& l : lines.axis) EXPECT_TRUE(l.empty());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Symmetry number out of range");
}

}  // namespace
