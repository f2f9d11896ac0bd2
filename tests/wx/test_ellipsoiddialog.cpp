// The ellipsoid orientation dialog, driven under Xvfb: its five lines for a cubic atom, Help
// and OK only.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/wx.h>

#include <memory>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "gui/wx/cellipsoid.h"
#include "tests/render2d/cubicellipsoid.h"
#include "tests/wx/dialogdriver.h"

namespace {

// Runs the modal ellipsoid dialog on one prepared atom and checks what its controls show and what
// dodialog returns. The Answer callback runs while the dialog is up, so the controls are looked at
// there, and the result is read after the call has come back. The dialog works on global records:
// SetUp saves bc before changing it, and TearDown puts it back after the cubic atom is gone.
class EllipsoidDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbc = bc;
    bc.bndoption = 1;
    bc.ellscal = 1.5382;
    bc.pickdist[0] = 0;
    cubic = std::make_unique<CubicEllipsoid>();
  }
  void TearDown() override {
    cubic.reset();
    bc = savedbc;
  }
  ct_bc savedbc;
  std::unique_ptr<CubicEllipsoid> cubic;
};

// Labels come in child order, which the indices t[0] to t[4] rely on. Children that are not static
// texts, such as the buttons, are skipped.
std::vector<wxString> texts(wxWindow* dialog) {
  std::vector<wxString> out;
  for (wxWindow* w : dialog->GetChildren())
    if (auto* t = dynamic_cast<wxStaticText*>(w)) {
      EXPECT_EQ(t->GetId(), 8068);
      out.push_back(t->GetLabelText());
    }
  return out;
}

TEST_F(EllipsoidDialog, ShowsTheAxesOfThePickedAtomAndEndsWithOK) {
  int result = -1;
  double bond[3] = {0, 0, 0};
  CEllipsoid dialog;
  wxTEST_DIALOG(result = dialog.dodialog(0, bond, nullptr), Answer<CEllipsoid>([&](CEllipsoid* d) {
                  EXPECT_EQ(d->GetTitle(), "Ellipsoid Orientation");
                  auto t = texts(d);
                  EXPECT_EQ(t.size(), 5u);
                  // EXPECT_EQ does not leave the callback, so this guard keeps a short list from
                  // being indexed past its end.
                  if (t.size() == 5) {
                    EXPECT_EQ(t[0], "Ellipsoid axes for input atom no. 3   Mg1      ");
                    EXPECT_TRUE(t[1].StartsWith("   Magnitude      Cartesian vector"));
                    EXPECT_TRUE(t[2].StartsWith("    0.1000 "));
                    EXPECT_TRUE(t[3].StartsWith("    0.2000 "));
                    EXPECT_TRUE(t[4].StartsWith("    0.3000 "));
                    // Mid gives fewer characters when the line ends early, so the row must also be
                    // at least 76 characters long.
                    EXPECT_EQ(t[2].Mid(68, 8), "        ");  // no earlier pick
                  }
                  // Help and OK, nothing to edit or cancel.
                  EXPECT_NE(d->FindWindow(ID_DIALOG_HELP), nullptr);
                  EXPECT_NE(d->FindWindow(ID_DIALOG_OK), nullptr);
                  EXPECT_EQ(d->FindWindow(ID_DIALOG_CANCEL), nullptr);
                  EXPECT_EQ(d->GetDefaultItem(), d->FindWindow(ID_DIALOG_OK));
                  EXPECT_TRUE(d->GetFont().IsOk());
                  return ID_DIALOG_OK;
                }));
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(inat[2].label, "Mg1");
}

TEST_F(EllipsoidDialog, ClosingOtherwiseGivesZero) {
  int result = -1;
  wxTEST_DIALOG(result = CEllipsoid().dodialog(0, nullptr, nullptr),
                Answer<CEllipsoid>([](CEllipsoid*) { return wxID_CANCEL; }));
  EXPECT_EQ(result, 0);
}

}  // namespace
