// The crystal forms for display: list, adding and deleting, and what OK stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records.h"
#include "core/uimessages.h"
#include "input/displayforms.h"
#include "tests/calc/calcfixture.h"
#include "tests/input/polyfixture.h"

namespace {

using polytest::form;

// Runs the display-form functions on the global records and compares what they leave there. Set 0
// of infm holds the display forms, counted in bc.nformdisp, and set 1 holds the boundary forms.
// Since these tables are shared by the whole program, a fresh structure is made before and after
// each test. The scripted ui records the messages shown and hands back the answers a test has
// queued.
class DisplayFormsTest : public ::testing::Test {
 protected:
  void SetUp() override { calctest::freshstructure(); }
  void TearDown() override { calctest::freshstructure(); }
  ScopedScriptedUi ui;
};

std::vector<int> firstindices() {
  std::vector<int> h;
  for (int i = 0; i < bc.nformdisp; ++i) h.push_back(infm[0][i].hkl[0]);
  return h;
}

}  // namespace

TEST_F(DisplayFormsTest, ListLines) {
  form(0, 1, 0, 0, 2.5);
  form(0, -1, 12, 345, 10.125);
  EXPECT_EQ(displayformline(0), "    1       1     0     0      2.5000");
  EXPECT_EQ(displayformline(1), "    2      -1    12   345     10.1250");
  // Two forms are stored, so index 2 is the first one past the list and gives an empty line, not
  // an error.
  EXPECT_EQ(displayformline(2), "");
  bc.nformdisp = 400;  // a damaged count stays within the table
  EXPECT_EQ(displayformline(MAXFORM), "");
  EXPECT_NE(displayformline(MAXFORM - 1), "");
}

TEST_F(DisplayFormsTest, AddingStopsAtTheLimit) {
  ASSERT_EQ(bc.maxform, 20);
  // A successful call raises bc.nformdisp itself, so twenty calls from an empty list fill it to 20
  // and the next one has to warn.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(displayformsaddroom());
  EXPECT_EQ(bc.nformdisp, 20);
  EXPECT_FALSE(displayformsaddroom());
  EXPECT_EQ(bc.nformdisp, 20);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Limit reached for display forms: 20");
  EXPECT_EQ(ui.shown[0].caption, "Warning");
  // A limit above the table's size still stops at the table.
  bc.maxform = 40;
  EXPECT_FALSE(displayformsaddroom());
  EXPECT_EQ(bc.nformdisp, 20);
}

TEST_F(DisplayFormsTest, DeletingAsksAndMovesTheLaterFormsUp) {
  form(0, 1, 0, 0, 1.0);
  form(0, 2, 0, 0, 2.0);
  form(0, 3, 0, 0, 3.0);
  ui.answers = {MB_NO};
  // Form numbers count from 1 here: number 2 is infm[0][1]. After No the call returns false and
  // the list stays as it was.
  EXPECT_FALSE(displayformdelete(2));
  EXPECT_EQ(firstindices(), (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Delete display form number 2 ?");
  EXPECT_EQ(ui.shown[0].caption, "");
  EXPECT_EQ(ui.shown[0].style & MB_YES_NO, MB_YES_NO);
  ui.answers = {MB_YES};
  EXPECT_TRUE(displayformdelete(2));
  EXPECT_EQ(firstindices(), (std::vector<int>{1, 3}));
  // The distance has moved up together with the indices, so whole records are shifted.
  EXPECT_DOUBLE_EQ(infm[0][1].dist, 3.0);
  ui.clear();
  // Two forms are left, so 3 is past the end and 0 is before the first. Both are refused without a
  // question.
  EXPECT_FALSE(displayformdelete(3));
  EXPECT_FALSE(displayformdelete(0));
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(DisplayFormsTest, OkWarnsBeforeIndependentFormsGo) {
  struct Case {
    int stored, forms, choice;
    bool warn;
  };
  // The warning needs three things at once: independent forms stored, at least one of them, and a
  // choice other than independent. With a count of 0 nothing would be lost.
  const Case cases[] = {
      {DispFormMode::independent, 2, DispFormMode::none, true},
      {DispFormMode::independent, 2, DispFormMode::sameAsBoundary, true},
      {DispFormMode::independent, 2, DispFormMode::independent, false},
      {DispFormMode::independent, 0, DispFormMode::none, false},
      {DispFormMode::sameAsBoundary, 2, DispFormMode::none, false},
      {DispFormMode::none, 0, DispFormMode::independent, false},
  };
  for (const Case& c : cases) {
    bc.dispformmode = c.stored;
    bc.nformdisp = c.forms;
    EXPECT_EQ(displayformswarning(c.choice), c.warn) << c.stored << " " << c.forms << " " << c.choice;
  }
}

TEST_F(DisplayFormsTest, NoneClearsTheFormsAndTheOutline) {
  form(0, 1, 1, 1, 4.0);
  form(0, 1, 0, 0, 3.0);
  bc.dispformmode = DispFormMode::independent;
  bc.nedge = 12;
  bc.ncorner = 8;
  // The second argument is the face symmetry, which is stored even when the forms are cleared.
  displayformsok(DispFormMode::none, 1);
  EXPECT_EQ(bc.nformdisp, 0);
  EXPECT_EQ(bc.nedge, 0);
  EXPECT_EQ(bc.ncorner, 0);
  EXPECT_EQ(bc.dispformmode, DispFormMode::none);
  EXPECT_EQ(bc.facesymdisp, 1);
}

TEST_F(DisplayFormsTest, SameAsBoundaryCopiesTheBoundaryForms) {
  form(0, 1, 1, 1, 4.0);
  form(1, 1, 0, 0, 3.0);
  form(1, 0, 1, 1, 2.5);
  form(1, 1, 1, 1, 5.0);
  bc.facesymbnd = 2;
  bc.dispformmode = DispFormMode::independent;
  displayformsok(DispFormMode::sameAsBoundary, 0);
  EXPECT_EQ(bc.dispformmode, DispFormMode::sameAsBoundary);
  EXPECT_EQ(bc.facesymdisp, 2);  // the boundary forms' symmetry, whatever was chosen
  EXPECT_EQ(firstindices(), (std::vector<int>{1, 0, 1}));
  EXPECT_DOUBLE_EQ(infm[0][1].dist, 2.5);
}

TEST_F(DisplayFormsTest, SameAsBoundaryWithoutBoundaryFormsKeepsTheForms) {
  form(0, 1, 1, 1, 4.0);
  form(0, 1, 0, 0, 3.0);
  bc.dispformmode = DispFormMode::independent;
  bc.facesymbnd = 2;
  // With no boundary forms there is nothing to copy: the new mode is stored, but the two forms
  // stay and the symmetry is the 1 passed in, not the boundary's 2.
  displayformsok(DispFormMode::sameAsBoundary, 1);
  EXPECT_EQ(bc.dispformmode, DispFormMode::sameAsBoundary);
  EXPECT_EQ(bc.nformdisp, 2);
  EXPECT_EQ(bc.facesymdisp, 1);
  displayformsok(DispFormMode::independent, 0);
  EXPECT_EQ(bc.dispformmode, DispFormMode::independent);
  EXPECT_EQ(bc.nformdisp, 2);
  EXPECT_EQ(bc.facesymdisp, 0);
}
