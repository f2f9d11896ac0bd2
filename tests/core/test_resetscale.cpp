// Saved scaling and centring state, and its description in the reset dialog.
#include <gtest/gtest.h>

#include <cstring>

#include "core/records.h"
#include "core/resetscale.h"

namespace {
// Keeps a copy of the whole wxgen record, because the tests overwrite its scaling, centring and
// unit fields and Resetscale writes its save slots there too. The unit names are set here since
// the texts quote them.
class ResetScale : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = wxgen;
    std::strcpy(wxgen.unitname[0], "in.");
    std::strcpy(wxgen.unitname[1], "cm.");
  }
  void TearDown() override { wxgen = saved; }
  _wxgen saved;
};
}  // namespace

TEST_F(ResetScale, FixedFactorsAreShownInTheDisplayUnit) {
  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  // Factors are multiplied by unitfac for display, 0.1 * 2.54 = 0.254, and padded to seven
  // characters, so 12.500 below has one leading space where 0.254 has two.
  EXPECT_EQ(scaleStateText(2, 1, 0.1, 0.1, 0.1), "Scaling: Fixed factors (cm./A) -   0.254,  0.254,  0.254, ");
  wxgen.unitcm = 0;
  wxgen.unitfac = 1;
  // Printer, pen, screen in this order.
  EXPECT_EQ(scaleStateText(2, 1, 0.25, 0.5, 12.5), "Scaling: Fixed factors (in./A) -   0.250,  0.500, 12.500, ");
  EXPECT_EQ(scaleStateText(0, 1.5, 0, 0, 0), "Scaling: Universal Maximum - Rescale factor:  1.500");
  EXPECT_EQ(scaleStateText(1, 0.75, 0, 0, 0), "Scaling: Maximize for each view - Rescale factor:  0.750");
  // A scaling mode outside 0 to 2, or a centring state outside 0 and 1, gives an empty text.
  EXPECT_EQ(scaleStateText(3, 1, 0, 0, 0), "");
  EXPECT_EQ(centreStateText(0, 1.25, -0.5), "Centering: Manual - offsets  1.250 horizontal, -0.500 vertical");
  EXPECT_EQ(centreStateText(1, 0, 0), "Centering: Automatic - offsets  0.000 horizontal,  0.000 vertical");
  EXPECT_EQ(centreStateText(2, 0, 0), "");
}

TEST_F(ResetScale, SavesAndRestoresAllEightValues) {
  wxgen.fixscrscale = 0.1;
  wxgen.fixprscale = 0.2;
  wxgen.fixpenscale = 0.3;
  wxgen.rescale = 1.5;
  wxgen.disph = 2;
  wxgen.dispv = -3;
  wxgen.scalemode = 1;
  wxgen.autocentre = 0;
  // Argument 0 saves the eight values and 1 puts them back. Slot 0 holds the screen factor, 3 the
  // rescale factor and 5 the vertical offset.
  Resetscale(0);
  EXPECT_DOUBLE_EQ(wxgen.svscale[0], 0.1);
  EXPECT_DOUBLE_EQ(wxgen.svscale[3], 1.5);
  EXPECT_DOUBLE_EQ(wxgen.svscale[5], -3);
  wxgen.fixscrscale = wxgen.fixprscale = wxgen.fixpenscale = 9;
  wxgen.rescale = wxgen.disph = wxgen.dispv = 9;
  wxgen.scalemode = 2;
  wxgen.autocentre = 1;
  // Taken while saved and current values differ, so a text built from the wrong set would show
  // 9.000 or the wrong mode.
  ScaleStateTexts t = scaleStateTexts();
  EXPECT_EQ(t.lastscale, "Scaling: Maximize for each view - Rescale factor:  1.500");
  EXPECT_EQ(t.lastcentre, "Centering: Manual - offsets  2.000 horizontal, -3.000 vertical");
  EXPECT_EQ(t.curcentre, "Centering: Automatic - offsets  9.000 horizontal,  9.000 vertical");
  Resetscale(1);
  EXPECT_EQ(wxgen.fixscrscale, 0.1);
  EXPECT_EQ(wxgen.fixprscale, 0.2);
  EXPECT_EQ(wxgen.fixpenscale, 0.3);
  EXPECT_EQ(wxgen.rescale, 1.5);
  EXPECT_EQ(wxgen.disph, 2);
  EXPECT_EQ(wxgen.dispv, -3);
  EXPECT_EQ(wxgen.scalemode, 1);
  EXPECT_EQ(wxgen.autocentre, 0);
}
