// The powder settings dialog: what it shows, its radiation buttons, and what OK stores.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include <functional>
#include <memory>

#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "diffraction/wx/cpowder.h"
#include "tests/calc/calcfixture.h"
#include "tests/wx/dialogdriver.h"
#include "tests/wx/dialogfields.h"

namespace {

// Drives the modal powder dialog by script and checks what it shows and what reaches the global
// dffrct. The fixture copies bc, wxgen and dffrct, starts each test on a fresh structure and puts
// the globals back afterwards, so a test may overwrite them freely. The first two tests answer the
// dialog with a return code; the third clicks the OK button itself, so that a refusal can be seen
// with the dialog still open. Controls are reached by numeric id through unchecked casts, so an id
// must belong to the control type named.
class PowderDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbc_ = std::make_unique<ct_bc>(bc);
    savedwx_ = std::make_unique<_wxgen>(wxgen);
    saveddf_ = dffrct;
    calctest::freshstructure();
  }
  void TearDown() override {
    // Windows and atoms go while the globals still hold this test's state; the saved copies then
    // overwrite whatever is left in them.
    destroyallwindows();
    delallpt();
    bc = *savedbc_;
    wxgen = *savedwx_;
    dffrct = saveddf_;
  }
  static double number(wxWindow* d, int id) {
    // ToCDouble takes a point as the decimal mark in any locale, so "0.0254" reads the same
    // everywhere.
    double v = -1;
    static_cast<wxTextCtrl*>(d->FindWindow(id))->GetValue().ToCDouble(&v);
    return v;
  }
  static void choose(Cpowder* d, int id) {
    auto* button = static_cast<wxRadioButton*>(d->FindWindow(id));
    // SetValue sends no event, so the dialog's handler runs only through the event built below.
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(button);
    d->ProcessWindowEvent(event);
  }
  std::unique_ptr<ct_bc> savedbc_;
  std::unique_ptr<_wxgen> savedwx_;
  _dffrct saveddf_;
  ScopedScriptedUi ui_;
};

TEST_F(PowderDialog, ShowsStoresAndDerives) {
  calctest::addatom("Na", 11, 0, 0, 0);
  wxgen.unitcm = 1;
  // The stored 0.01 must show as 0.01 * 2.54 = 0.0254, and the 8 degrees per inch as 8 / 2.54 =
  // 3.1496 per cm.
  wxgen.unitfac = 2.54;
  dffrct.linewid = 0.01;
  dffrct.degperin = 8;
  bool ok = false;
  wxTEST_DIALOG(ok = Cpowder().dodialog(nullptr), Answer<Cpowder>([](Cpowder* d) {
                  EXPECT_EQ(d->GetTitle(), "Powder Diffraction");
                  EXPECT_EQ(d->helppage, "hidd_powder.htm");
                  d->TransferDataToWindow();  // as showing the dialog does
                  EXPECT_NEAR(number(d, 6593), 0.0254, 1e-9);
                  EXPECT_NEAR(number(d, 6594), 3.1496, 1e-4);
                  EXPECT_EQ(static_cast<wxStaticText*>(d->FindWindow(6251))->GetLabel(), "Line width (cm):");
                  EXPECT_EQ(static_cast<wxStaticText*>(d->FindWindow(6181))->GetLabel(), "deg/cm");
                  EXPECT_TRUE(static_cast<wxRadioButton*>(d->FindWindow(8133))->GetValue());
                  choose(d, 8137);
                  // The second choice must clear the first. Id 8134 gives radiation 1, and 8136,
                  // used further down, gives 3.
                  choose(d, 8134);
                  EXPECT_FALSE(static_cast<wxRadioButton*>(d->FindWindow(8137))->GetValue());
                  EXPECT_EQ(d->fields.radiation, 1);
                  return wxID_OK;
                }));
  EXPECT_TRUE(ok);
  EXPECT_EQ(dffrct.radiation, 1);
  EXPECT_EQ(dffrct.nwave, 2);
  EXPECT_DOUBLE_EQ(dffrct.lambda[0], 1.54051);
  EXPECT_DOUBLE_EQ(dffrct.lambda[1], 1.54433);
  EXPECT_NEAR(dffrct.linewid, 0.01, 1e-12);
}

TEST_F(PowderDialog, CancelChangesNothing) {
  calctest::addatom("Na", 11, 0, 0, 0);
  const _dffrct before = dffrct;
  // Starts true so that the false expected below can come only from dodialog.
  bool ok = true;
  wxTEST_DIALOG(ok = Cpowder().dodialog(nullptr), Answer<Cpowder>([](Cpowder* d) {
                  choose(d, 8137);
                  // Written straight into the dialog's own fields; neither this nor the button may
                  // reach dffrct after Cancel.
                  d->fields.tthmax = 10;
                  return wxID_CANCEL;
                }));
  EXPECT_FALSE(ok);
  EXPECT_EQ(dffrct.radiation, before.radiation);
  EXPECT_EQ(dffrct.tthmax, before.tthmax);
}

// A value OK refuses is told with the dialog still open and its text there; corrected, OK
// stores it. Refused, then cancelled, nothing is stored.
TEST_F(PowderDialog, RefusedValuesKeepTheDialogOpen) {
  calctest::addatom("Na", 11, 0, 0, 0);
  auto anode = [](Cpowder* d, int n) { static_cast<wxChoice*>(d->FindWindow(6582))->SetSelection(n); };
  struct Case {
    const char* what;
    std::function<void(Cpowder*)> refused, corrected;
    const char* message;
    std::function<bool()> stored;
  } cases[] = {
      {"FWHM 1e300", [](Cpowder* d) { dialogfields::settext(d, 6590, "1e300"); },
       [](Cpowder* d) { dialogfields::settext(d, 6590, "0.3"); }, "The FWHM must be below 1000000 degrees",
       [] { return dffrct.fwhm == 0.3; }},
      {"2-theta 60 to 60",
       [](Cpowder* d) {
         // Equal limits are refused too. The correction touches the maximum alone, so the 60 typed
         // as minimum has to survive the refusal.
         dialogfields::settext(d, 6588, "60");
         dialogfields::settext(d, 6589, "60");
       },
       [](Cpowder* d) { dialogfields::settext(d, 6589, "90"); }, "The 2 theta maximum must be above the minimum",
       [] { return dffrct.tthmin == 60 && dffrct.tthmax == 90; }},
      {"X-ray wavelength 0",
       [](Cpowder* d) {
         choose(d, 8136);
         dialogfields::settext(d, 6592, "0");
       },
       [](Cpowder* d) { dialogfields::settext(d, 6592, "1.2"); }, "The wavelength must be above 0",
       [] { return dffrct.radiation == 3 && dffrct.lambda[0] == 1.2; }},
      {"K-beta of Cr",
       [&](Cpowder* d) {
         // Selection 0 has no K-beta line while 4 has one, and the selection index is what
         // dffrct.anode stores.
         choose(d, 8135);
         anode(d, 0);
       },
       [&](Cpowder* d) { anode(d, 4); }, "No K-beta wavelength for this anode",
       [] { return dffrct.anode == 4 && dffrct.lambda[1] == 1.38102; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const _dffrct before = dffrct;
    // The cancelled round comes first and must leave dffrct as it was, since the corrected round
    // starts from it without a restore.
    for (const bool correct : {false, true}) {
      ui_.clear();
      // Set up before dodialog, which blocks until the dialog ends; the captured locals are still
      // alive when it runs.
      whenshown<Cpowder>([&](Cpowder* d) {
        c.refused(d);
        click(d, ID_DIALOG_OK);
        EXPECT_TRUE(d->IsModal());
        if (correct) {
          c.corrected(d);
          click(d, ID_DIALOG_OK);
          EXPECT_FALSE(d->IsModal());
        }
      });
      EXPECT_EQ(Cpowder().dodialog(nullptr), correct);
      ASSERT_EQ(ui_.shown.size(), 1u);
      EXPECT_EQ(ui_.shown[0].text, c.message);
      if (!correct) {
        // Cancelled after the refusal.
        EXPECT_EQ(dffrct.fwhm, before.fwhm);
        EXPECT_EQ(dffrct.tthmin, before.tthmin);
        EXPECT_EQ(dffrct.tthmax, before.tthmax);
        EXPECT_EQ(dffrct.radiation, before.radiation);
        EXPECT_EQ(dffrct.anode, before.anode);
        EXPECT_EQ(dffrct.xlambda, before.xlambda);
        EXPECT_EQ(dffrct.lambda[0], before.lambda[0]);
      }
    }
    EXPECT_TRUE(c.stored());
    // Without this the next case would inherit stored values, such as radiation 3 from the
    // wavelength case.
    dffrct = before;
  }
}

}  // namespace
