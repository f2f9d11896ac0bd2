// The copies of the preferences notebook: what it shows for the records and what its OK
// writes back.
#include <gtest/gtest.h>

#include "core/records.h"
#include "core/uimessages.h"
#include "display/preferences.h"
#include "tests/support/bcguard.h"

namespace {

// Checks the round trip of the preferences: preffieldsopen copies the global bc and wxgen into a
// PrefFields, a test edits that copy, and storeprefs writes it back with limits and conversions
// applied. SetUp puts known values in the fields that the tests compare or that could raise a
// question. Lengths are held in inches, and unitfac converts them for show. The scripted ui
// records messages, so a test can also prove that none appeared.
class Preferences : public ::testing::Test {
 protected:
  void SetUp() override {
    bc.circincr = 12.0;
    bc.radfac = 1.0;
    wxgen.unitcm = 0;
    wxgen.unitfac = 1.0;
    wxgen.dashlen = 0.2;
    wxgen.listfontsize = 10;
    wxgen.fixfont.size = 10;
    wxgen.nosavequery = 0;
    wxgen.nohwgl = 0;
  }
  BcGuard guard;
  ScopedScriptedUi ui;
};

}  // namespace

TEST_F(Preferences, CircleIncrementAsChoiceAndBack) {
  // The choices stand for 8, 10, 12, 15 and 20. The match is exact, so 8.0000001 is not taken for
  // 8; a value outside the table shows as item 2, and OK then replaces it with 12 even if the user
  // touched nothing.
  const struct {
    double stored;
    int index;
    double written;
  } cases[] = {
      {8.0, 0, 8.0}, {10.0, 1, 10.0}, {12.0, 2, 12.0}, {15.0, 3, 15.0}, {20.0, 4, 20.0},
      {13.0, 2, 12.0}, {0.0, 2, 12.0}, {-8.0, 2, 12.0}, {8.0000001, 2, 12.0},
  };
  for (const auto& c : cases) {
    bc.circincr = c.stored;
    PrefFields f = preffieldsopen();
    EXPECT_EQ(f.circindex, c.index) << c.stored;
    storeprefs(f);
    EXPECT_EQ(bc.circincr, c.written) << c.stored;
  }
  PrefFields f = preffieldsopen();
  f.circindex = 9;  // a choice without a selection cannot give more than the table
  storeprefs(f);
  // Index 9 is limited to the last item, 4, which stands for 20.
  EXPECT_EQ(bc.circincr, 20.0);
}

TEST_F(Preferences, RadiusFactorAndFontSize) {
  // A factor below 0.05 falls back to 1.0 and is not raised to the limit: 0.04 gives 1.0, while
  // 0.05 itself is kept.
  const struct {
    double radfac, stored;
  } factors[] = {{0.04, 1.0}, {0.05, 0.05}, {-3.0, 1.0}, {2.5, 2.5}};
  for (const auto& c : factors) {
    PrefFields f = preffieldsopen();
    f.radfac = c.radfac;
    storeprefs(f);
    EXPECT_EQ(bc.radfac, c.stored) << c.radfac;
  }
  // Font sizes, unlike the factor above, go to the nearer end of 6 to 18, and the list font and
  // the fixed font must receive the same size.
  const struct {
    int entered, stored;
  } sizes[] = {{6, 6}, {14, 14}, {18, 18}, {5, 6}, {19, 18}};
  for (const auto& c : sizes) {
    PrefFields f = preffieldsopen();
    f.listfontsize = c.entered;
    storeprefs(f);
    EXPECT_EQ(wxgen.listfontsize, c.stored) << c.entered;
    EXPECT_EQ(wxgen.fixfont.size, c.stored) << c.entered;
  }
}

TEST_F(Preferences, DashLengthInTheUnitOfTheOpening) {
  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  PrefFields f = preffieldsopen();
  // 0.2 in times 2.54 shows as 0.508 cm. The checks allow a tiny difference because the value is
  // multiplied and divided on its way.
  EXPECT_NEAR(f.dashlen, 0.508, 1e-12);
  storeprefs(f);
  EXPECT_NEAR(wxgen.dashlen, 0.2, 1e-15);

  // Switched to inches, the field untouched: the length stays 0.2 in.
  f = preffieldsopen();
  // The field holds 0.508, read in centimetres at the opening. storeprefs must divide by the old
  // factor before it switches the unit; with the new factor 1.0 it would store 0.508 in.
  f.unitcm = 0;
  storeprefs(f);
  EXPECT_EQ(wxgen.unitcm, 0);
  EXPECT_EQ(wxgen.unitfac, 1.0);
  EXPECT_NEAR(wxgen.dashlen, 0.2, 1e-15);
  f = preffieldsopen();
  EXPECT_NEAR(f.dashlen, 0.2, 1e-15);

  // Inches to centimetres with 1.27 typed: read as inches, the unit of the label.
  f.unitcm = 1;
  f.dashlen = 1.27;
  storeprefs(f);
  EXPECT_EQ(wxgen.unitfac, 2.54);
  // Dividing by the newly chosen 2.54 would have given 0.5 instead.
  EXPECT_NEAR(wxgen.dashlen, 1.27, 1e-15);

  // 0 or less is kept as entered.
  for (double entered : {0.0, -0.5}) {
    // The unit is now centimetres, so -0.5 is stored as about -0.197 in; no lower limit applies as
    // it does for the radius factor.
    f = preffieldsopen();
    f.dashlen = entered;
    storeprefs(f);
    EXPECT_NEAR(wxgen.dashlen, entered / 2.54, 1e-15);
  }
}

TEST_F(Preferences, FlagsAsZeroOrOneAndTheInvertedSaveQuery) {
  wxgen.nosavequery = 0;
  // Any nonzero flag shows as checked, and OK writes it back as 1, so the 5 does not survive.
  bc.calcquery = 5;
  PrefFields f = preffieldsopen();
  EXPECT_TRUE(f.showsavequery);
  EXPECT_TRUE(f.calcquery);
  f.showsavequery = false;
  storeprefs(f);
  EXPECT_EQ(wxgen.nosavequery, 1);
  EXPECT_EQ(bc.calcquery, 1);
  f = preffieldsopen();
  EXPECT_FALSE(f.showsavequery);
  f.showsavequery = true;
  storeprefs(f);
  EXPECT_EQ(wxgen.nosavequery, 0);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Preferences, HardwareOpenGlIsAskedLast) {
  const struct {
    int answer;
    int nohwgl;
  } cases[] = {{MB_NO, 0}, {MB_YES, 1}};
  for (const auto& c : cases) {
    ui.clear();
    // Put back to 0 in each round, since the question comes only when the field differs from the
    // stored setting.
    wxgen.nohwgl = 0;
    PrefFields f = preffieldsopen();
    f.nohwgl = true;
    f.rotincr = 7.5;
    f.haltquery = true;
    ui.answers = {c.answer};
    storeprefs(f);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "Changing the hardware OpenGL setting may require closing ORVEX - 3D mode may not work until then.  "
              "Do you want to proceed?");
    EXPECT_EQ(ui.shown[0].caption, "Warning");
    // The mask tests just the Yes and No bits, so other style bits such as an icon do not matter.
    EXPECT_EQ(ui.shown[0].style & MB_YES_NO, MB_YES_NO);
    EXPECT_EQ(wxgen.nohwgl, c.nohwgl);
    EXPECT_EQ(bc.rotincr, 7.5);  // the rest stands whatever the answer
    EXPECT_EQ(wxgen.haltquery, 1);
  }
  // Unchanged: no question.
  ui.clear();
  // The last round was answered Yes and left nohwgl at 1; the reopened copy holds the same value,
  // so there is no change to ask about.
  storeprefs(preffieldsopen());
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(wxgen.nohwgl, 1);
}

TEST_F(Preferences, EveryValueGoesBackToItsField) {
  PrefFields f = preffieldsopen();
  f.pickradius = 0.3;
  f.rotincr = 4;
  f.rescalepct = 12;
  f.dispincr = 0.7;
  f.covradii = 1;
  f.fitfac = 0.9;
  f.dashratio = 0.25;
  f.wizconfirm = true;
  f.scalelet = true;
  f.sounds = true;
  f.prefflag4 = 1;
  f.markpicked = 2;
  f.skelrotmin = 150;
  f.skelrotmode = 2;
  f.skelcolmode = 1;
  f.linebondcol = 1;
  f.ingensys = 1;
  f.autorecalc = true;
  storeprefs(f);
  // These values pass through without a unit conversion, so exact comparison is right even for 0.3
  // and 0.7.
  EXPECT_EQ(bc.pickradius, 0.3);
  EXPECT_EQ(bc.rotincr, 4);
  EXPECT_EQ(bc.rescalepct, 12);
  EXPECT_EQ(bc.dispincr, 0.7);
  EXPECT_EQ(bc.covradii, 1u);
  EXPECT_EQ(wxgen.fitfac, 0.9);
  EXPECT_EQ(wxgen.dashratio, 0.25);
  EXPECT_EQ(bc.wizconfirm, 1u);
  EXPECT_EQ(bc.scalelet, 1);
  EXPECT_EQ(wxgen.sounds, 1);
  EXPECT_EQ(bc.prefflag4, 1u);
  EXPECT_EQ(bc.markpicked, 2);
  EXPECT_EQ(bc.skelrotmin, 150);
  EXPECT_EQ(bc.skelrotmode, 2);
  EXPECT_EQ(bc.skelcolmode, 1);
  EXPECT_EQ(bc.linebondcol, 1);
  EXPECT_EQ(bc.ingensys, 1);
  EXPECT_EQ(wxgen.autorecalc, 1);
  // And shows as stored at the next opening.
  const PrefFields g = preffieldsopen();
  EXPECT_EQ(g.skelrotmin, 150);
  EXPECT_EQ(g.markpicked, 2);
  EXPECT_TRUE(g.sounds && g.scalelet && g.wizconfirm && g.autorecalc);
}
