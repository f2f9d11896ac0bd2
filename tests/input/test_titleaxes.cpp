// The title and cell without a display: the axes list and its fields, the crystal system
// imposed on OK, the title as stored, and the boundary faces rebuilt for a new cell.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/records.h"
#include "input/titleaxes.h"
#include "tests/calc/calcfixture.h"

using namespace calctest;

namespace {

// The title and cell are kept in globals, so each test starts from a fresh structure and leaves
// one behind.
class TitleAxes : public ::testing::Test {
 protected:
  void SetUp() override { freshstructure(); }
  void TearDown() override { freshstructure(); }
};

TEST_F(TitleAxes, AxesTypeToEntry) {
  // rhombaxes matters only for type 4, which has two entries: 4 with it set and 5 without. That
  // moves types 5 to 7 up by one, to entries 6 to 8. Type 8 and values outside the list give entry
  // 0.
  struct Case {
    int axtype;
    unsigned rhombaxes;
    int index;
  };
  const Case cases[] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 1, 4}, {4, 0, 5}, {5, 0, 6},
                        {6, 0, 7}, {7, 0, 8}, {8, 0, 0}, {0, 0, 0}, {-3, 0, 0}, {99, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(axisindexof(c.axtype, c.rhombaxes), c.index) << c.axtype;
  // Each entry comes back to itself through what it writes.
  for (int i = 0; i < NAXISENTRIES; ++i)
    EXPECT_EQ(axisindexof(axisentries[i].axtype, axisentries[i].rhombaxes), i) << axisentries[i].name;
}

TEST_F(TitleAxes, FieldsShownAreTheFreeParameters) {
  // The six characters stand for the six fields, 1 for shown. For entry 2 monoaxis picks the one
  // free angle: 0 beta, 1 alpha, 2 gamma. With another value, such as 7, the three angles are
  // shown. An index past the list, such as 9, shows nothing.
  struct Case {
    int index, monoaxis;
    const char* shown;  // a b c alpha beta gamma
  };
  const Case cases[] = {
      {0, 0, "000000"}, {1, 0, "111111"}, {2, 0, "111010"}, {2, 1, "111100"}, {2, 2, "111001"},
      {2, 7, "111111"}, {3, 0, "111000"}, {4, 0, "100100"}, {5, 0, "101000"}, {6, 0, "101000"},
      {7, 0, "101000"}, {8, 0, "100000"}, {9, 0, "000000"},
  };
  for (const Case& c : cases) {
    const CellFieldsShown s = cellfieldsshown(c.index, c.monoaxis);
    std::string got;
    for (bool b : s.shown) got += b ? '1' : '0';
    EXPECT_EQ(got, c.shown) << c.index << " " << c.monoaxis;
  }
}

TEST_F(TitleAxes, OkImposesTheCrystalSystem) {
  // Lengths and angles that the system ties together are taken from the first of them, and fixed
  // angles are overwritten. Entry 4 turns 6 8 9 and 70 80 100 into 6 6 6 and 70 70 70; entry 5
  // keeps a = 7 and c = 9, copies a into b and sets the angles to 90 90 120. A monoaxis of 5
  // leaves entry 2 as entered.
  struct Case {
    int index, monoaxis;
    double a, b, c, alpha, beta, gamma;  // entered
    int axtype;
    unsigned rhombaxes;
    double want[6];
  };
  const Case cases[] = {
      {0, 0, 7, 8, 9, 70, 80, 100, 8, 0, {1, 1, 1, 90, 90, 90}},
      {1, 0, 7, 8, 9, 70, 80, 100, 1, 0, {7, 8, 9, 70, 80, 100}},
      {2, 0, 7, 8, 9, 70, 80, 100, 2, 0, {7, 8, 9, 90, 80, 90}},
      {2, 1, 7, 8, 9, 70, 80, 100, 2, 0, {7, 8, 9, 70, 90, 90}},
      {2, 2, 7, 8, 9, 70, 80, 100, 2, 0, {7, 8, 9, 90, 90, 100}},
      {2, 5, 7, 8, 9, 70, 80, 100, 2, 0, {7, 8, 9, 70, 80, 100}},
      {3, 0, 7, 8, 9, 70, 80, 100, 3, 0, {7, 8, 9, 90, 90, 90}},
      {4, 0, 6, 8, 9, 70, 80, 100, 4, 1, {6, 6, 6, 70, 70, 70}},
      {5, 0, 7, 8, 9, 70, 80, 100, 4, 0, {7, 7, 9, 90, 90, 120}},
      {6, 0, 7, 8, 9, 70, 80, 100, 5, 0, {7, 7, 9, 90, 90, 90}},
      {7, 0, 7, 8, 9, 70, 80, 100, 6, 0, {7, 7, 9, 90, 90, 120}},
      {8, 0, 5, 8, 9, 70, 80, 100, 7, 0, {5, 5, 5, 90, 90, 90}},
  };
  for (const Case& c : cases) {
    freshstructure();
    bc.monoaxis = c.monoaxis;
    // Starts at 1 so that the entries expecting 0 show a real write. monoaxis is likewise put in
    // the record beforehand, as the test does not enter it through the fields.
    bc.rhombaxes = 1;
    TitleAxesFields f = titleaxesfields();
    f.axisindex = c.index;
    f.a = c.a, f.b = c.b, f.c = c.c, f.alpha = c.alpha, f.beta = c.beta, f.gamma = c.gamma;
    titleaxesok(f);
    EXPECT_EQ(bc.axtype, c.axtype) << c.index;
    EXPECT_EQ(bc.rhombaxes, c.rhombaxes) << c.index;
    const double got[6] = {bc.cellabc[0], bc.cellabc[1], bc.cellabc[2], bc.cellang[0], bc.cellang[1], bc.cellang[2]};
    // Exact comparison works here because the values are copied or set to constants.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(got[k], c.want[k]) << c.index << " " << c.monoaxis << " field " << k;
  }
}

TEST_F(TitleAxes, TitleAndLetteringAsStored) {
  TitleAxesFields f = titleaxesfields();
  // Each line-break character becomes one blank, so "\r\n" leaves two blanks before "low" and the
  // title keeps its length.
  f.title = "Alpha\nquartz\r\nlow";
  f.printtitle = true;
  f.scale = true;
  f.usepsfont = true;
  f.psfont = "Times-Roman";
  f.background = 1;
  f.a = 12.3456789;  // every digit kept
  f.axisindex = 1;
  titleaxesok(f);
  EXPECT_STREQ(wxgen.title, "Alpha quartz  low");
  EXPECT_EQ(wxgen.titlelet.show, 1);
  EXPECT_EQ(bc.scalelet, 1);
  EXPECT_EQ(wxgen.titlelet.usepsfont, 1);
  EXPECT_STREQ(wxgen.titlelet.psfont, "Times-Roman");
  EXPECT_EQ(wxgen.titlelet.opaque, 1);
  EXPECT_EQ(bc.cellabc[0], 12.3456789);
  const TitleAxesFields back = titleaxesfields();
  EXPECT_EQ(back.title, "Alpha quartz  low");
  EXPECT_EQ(back.axisindex, 1);
  EXPECT_TRUE(back.printtitle && back.scale && back.usepsfont);

  // Both texts are longer than their stores. The title is cut to TITLEKEPT characters and the font
  // name to 255, and each still ends as a proper string.
  f.title = std::string(200, 't');
  f.psfont = std::string(400, 'p');
  f.printtitle = f.scale = f.usepsfont = false;
  titleaxesok(f);
  EXPECT_EQ(std::string(wxgen.title), std::string(TITLEKEPT, 't')) << "what the file keeps";
  EXPECT_EQ(std::string(wxgen.titlelet.psfont), std::string(255, 'p'));
  EXPECT_EQ(wxgen.titlelet.show, 0);
  EXPECT_EQ(bc.scalelet, 0);
}

TEST_F(TitleAxes, BoundaryFacesFollowTheNewCell) {
  // A face-centred cubic cell bounded by its primitive unit cell.
  setcell(5, 5, 5);
  bc.lattice = Lattice::facecentred;
  bc.primcell = 1;
  bc.bndoption = Boundary::unitcell;
  bc.ucellsubopt = 0;
  bc.dispformmode = 0;
  TitleAxesFields f = titleaxesfields();
  // Entry 8 is cubic, so a alone defines the new cell and b and c follow it.
  f.axisindex = 8;
  f.a = 6;

  // The faces are rebuilt only when the data state is read and the boundary is the unit cell. The
  // other cases miss one or both conditions.
  struct Case {
    int datastate, bndoption;
    bool rebuilt;
  };
  const Case cases[] = {{DataState::read, Boundary::unitcell, true},
                        {DataState::none, Boundary::unitcell, false},
                        {DataState::read, Boundary::sphere, false},
                        {DataState::calculated, Boundary::inputatoms, false}};
  for (const Case& c : cases) {
    wxgen.datastate = c.datastate;
    bc.bndoption = c.bndoption;
    // Both counts are cleared on each pass, so that faces from the case before cannot be taken for
    // rebuilt ones.
    bc.nformbnd = 0;
    bc.nformdisp = 0;
    titleaxesok(f);
    if (!c.rebuilt) {
      EXPECT_EQ(bc.nformbnd, 0) << c.datastate << " " << c.bndoption;
      continue;
    }
    ASSERT_EQ(bc.nformbnd, 6);
    // The first face (-1 1 1) of the primitive cell at 0.499 of its spacing 6 / sqrt(3).
    EXPECT_EQ(infm[1][0].hkl[0], -1);
    EXPECT_EQ(infm[1][0].hkl[1], 1);
    EXPECT_EQ(infm[1][0].hkl[2], 1);
    // The spacing is 6 / 1.73205 = 3.46410, and 0.499 of it is 1.72859. The old edge of 5 would
    // give 1.44049, so the value also proves that the faces were built after the new cell was
    // stored.
    EXPECT_NEAR(infm[1][0].dist, 0.499 * 6 / std::sqrt(3.0), 1e-7);
    EXPECT_NEAR(infm[1][0].dist, 1.72859, 5e-6);
    // The display forms follow the boundary forms.
    EXPECT_EQ(bc.nformdisp, 6);
    EXPECT_EQ(infm[0][0].dist, infm[1][0].dist);
  }
  // Display forms of their own are left alone.
  wxgen.datastate = DataState::read;
  bc.bndoption = Boundary::unitcell;
  // In mode 0 the display forms are copied from the boundary forms; with 1 they are independent,
  // so their count stays 0 while the boundary gets its six faces.
  bc.dispformmode = 1;
  bc.nformdisp = 0;
  titleaxesok(f);
  EXPECT_EQ(bc.nformbnd, 6);
  EXPECT_EQ(bc.nformdisp, 0);
}

}  // namespace
