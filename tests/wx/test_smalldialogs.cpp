// The shared small dialogs: save-changes question, reset of scaling and centring, question
// with a Help button.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/testing.h>
#include <wx/wx.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/records.h"
#include "core/resetscale.h"
#include "core/uimessages.h"
#include "core/wx/chelpdialog.h"
#include "core/wx/cresetsc.h"
#include "core/wx/csavechange.h"
#include "core/wx/helpconnection.h"
#include "tests/wx/dialogdriver.h"

namespace {

// Fails the test for any modal dialog while it lives, and answers it with Cancel.
class NoDialogs : public wxModalDialogHook {
 public:
  // Registering puts the hook in front of every modal dialog of the process; the destructor takes
  // it out again, so the ban lasts exactly as long as the object's scope.
  NoDialogs() { Register(); }
  ~NoDialogs() override { Unregister(); }

 protected:
  // Any return value other than wxID_NONE keeps the dialog from being shown and becomes the result
  // of ShowModal, so an unexpected dialog fails the test but does not hang it.
  int Enter(wxDialog* dialog) override {
    ADD_FAILURE() << "unexpected dialog \"" << dialog->GetTitle().utf8_str() << "\"";
    return wxID_CANCEL;
  }
  // Pure virtual in the base class, so it must be defined even though there is nothing to undo.
  void Exit(wxDialog*) override {}
};

wxString labelOf(wxWindow* dialog, int id) {
  wxWindow* w = dialog->FindWindow(id);
  return w ? w->GetLabel() : wxString("<none>");
}

// The dialogs read and write the global settings record, so the fixture keeps a full copy and puts
// it back after each test. The unit names are set here because the scaling texts print them, as in
// "(cm./A)".
class SmallDialogs : public ::testing::Test {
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

TEST_F(SmallDialogs, SaveQuestionIsSkippedWhenSwitchedOff) {
  wxgen.nosavequery = 1;
  // Starts at the value for No, so the 1 expected below must come from the call.
  int result = 0;
  {
    NoDialogs none;
    result = dosavechanges(nullptr, "Save changes to current atom ?");
  }
  EXPECT_EQ(result, 1);
}

TEST_F(SmallDialogs, SaveQuestionShowsTheQuestionAndTakesTheCheckBoxOnlyWithYes) {
  wxgen.nosavequery = 0;
  wxString shownQuestion;
  // -1 is neither Yes nor No, so a call that never assigned the result would be noticed.
  int result = -1;
  // Ticked and No: the questions stay on.
  wxTEST_DIALOG(result = dosavechanges(nullptr, "Save changes to current bond?"), Answer<Csavechange>([&](Csavechange* d) {
                  shownQuestion = labelOf(d, 18500);
                  EXPECT_EQ(d->GetTitle(), "Save Changes");
                  EXPECT_EQ(d->helppage, "hidd_savechanges.htm");
                  EXPECT_EQ(labelOf(d, 5100), "Yes");
                  EXPECT_EQ(labelOf(d, 5101), "No");
                  dynamic_cast<wxCheckBox*>(d->FindWindow(18483))->SetValue(true);
                  return wxID_CANCEL;
                }));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(shownQuestion, "Save changes to current bond?");
  EXPECT_EQ(wxgen.nosavequery, 0);

  // Ticked and Yes: saved, and the questions are off from now on.
  wxTEST_DIALOG(result = dosavechanges(nullptr, "Save changes to current bond?"), Answer<Csavechange>([&](Csavechange* d) {
                  // The tick from the refused round must not come back: a new dialog starts with
                  // the box clear.
                  EXPECT_FALSE(dynamic_cast<wxCheckBox*>(d->FindWindow(18483))->GetValue());
                  dynamic_cast<wxCheckBox*>(d->FindWindow(18483))->SetValue(true);
                  // The returned id stands in for the modal loop, so the Yes button's own handling
                  // never runs. The tick has to be transferred by hand before the answer is given.
                  d->TransferDataFromWindow();
                  return wxID_OK;
                }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(wxgen.nosavequery, 1);
  {
    // The setting stored by the previous answer must now suppress the question, and the call
    // answers Yes by itself.
    NoDialogs none;
    result = dosavechanges(nullptr, "Save changes to current bond?");
  }
  EXPECT_EQ(result, 1);
}

TEST_F(SmallDialogs, SaveQuestionStandsAboveItsButtons) {
  wxgen.nosavequery = 0;
  wxTEST_DIALOG(dosavechanges(nullptr, "Save changes to current polyhedron?"), Answer<Csavechange>([&](Csavechange* d) {
                  wxWindow* question = d->FindWindow(18500);
                  wxWindow* omit = d->FindWindow(18483);
                  const int buttons = d->FindWindow(5100)->GetPosition().y;
                  // GetBottom is the last row inside the rectangle, so the strict comparison means
                  // that the two controls do not overlap, though they may touch.
                  EXPECT_LT(question->GetRect().GetBottom(), omit->GetPosition().y);
                  EXPECT_LT(omit->GetRect().GetBottom(), buttons) << "text and check box above the buttons";
                  for (int id : {18435, 5101})
                    EXPECT_EQ(d->FindWindow(id)->GetPosition().y, buttons) << "one row of buttons";
                  // From left to right the row is Help, No, Yes.
                  EXPECT_LT(d->FindWindow(18435)->GetPosition().x, d->FindWindow(5101)->GetPosition().x);
                  EXPECT_LT(d->FindWindow(5101)->GetPosition().x, d->FindWindow(5100)->GetPosition().x);
                  EXPECT_GE(question->GetSize().x, question->GetTextExtent(question->GetLabel()).x);
                  EXPECT_GT(question->GetPosition().y, 0) << "a margin above the text";
                  return wxID_CANCEL;
                }));
}

TEST_F(SmallDialogs, SaveQuestionTakesEnterAsYesAndEscapeAsNo) {
  // A parent of known place and size: its centre is near x = 200 + 500 / 2 = 450 and y = 150 + 400
  // / 2 = 350. The checks below read the real rectangle, since the window manager may place it
  // elsewhere.
  wxFrame editor(nullptr, wxID_ANY, "Bond editor", wxPoint(200, 150), wxSize(500, 400));
  editor.Show();
  wxYield();
  struct Row {
    int key;
    int result;
  } rows[] = {{WXK_RETURN, 1}, {WXK_ESCAPE, 0}};
  for (const Row& r : rows) {
    // Reset in each round, because a stored 1 would skip the question and leave the key without a
    // dialog.
    wxgen.nosavequery = 0;
    // Has to exist before dosavechanges, which blocks until the question is answered.
    KeyWhenShown<Csavechange> key(r.key);
    int result = dosavechanges(&editor, "Save changes to current bond?");
    EXPECT_TRUE(key.pressed());
    EXPECT_FALSE(key.gaveUp()) << "the key did not answer the question";
    EXPECT_EQ(result, r.result) << r.key;
    const wxPoint centre = editor.GetScreenRect().GetPosition() + editor.GetSize() / 2;
    const wxPoint middle = key.shown.GetPosition() + key.shown.GetSize() / 2;
    EXPECT_LE(std::abs(centre.x - middle.x), 30) << "not centred on the editor";
    EXPECT_LE(std::abs(centre.y - middle.y), 30) << "not centred on the editor";
  }
}

TEST_F(SmallDialogs, ResetShowsTheCurrentAndTheSavedState) {
  wxgen.scalemode = 2;
  wxgen.unitcm = 1;
  // The texts show the factor times the unit: 0.1 * 2.54 = 0.254.
  wxgen.unitfac = 2.54;
  wxgen.fixprscale = wxgen.fixpenscale = wxgen.fixscrscale = 0.1;
  wxgen.autocentre = 1;
  wxgen.disph = wxgen.dispv = 0;
  wxgen.rescale = 1;
  // Stores the present state as the saved one. The two assignments after it change only the
  // centring, so the current and saved texts agree on scaling and differ on centring.
  Resetscale(0);
  wxgen.autocentre = 0;
  wxgen.disph = 1.5;
  // Starts as true, so that the false expected after Cancel is really returned by the dialog.
  bool redraw = true;
  wxTEST_DIALOG(redraw = Cresetsc().dodialog(nullptr), Answer<Cresetsc>([&](Cresetsc* d) {
                  EXPECT_EQ(d->GetTitle(), "Reset Scaling and Centering");
                  EXPECT_EQ(labelOf(d, 18466), "Scaling: Fixed factors (cm./A) -   0.254,  0.254,  0.254, ");
                  EXPECT_EQ(labelOf(d, 18534), "Centering: Manual - offsets  1.500 horizontal,  0.000 vertical");
                  EXPECT_EQ(labelOf(d, 18556), "Scaling: Fixed factors (cm./A) -   0.254,  0.254,  0.254, ");
                  EXPECT_EQ(labelOf(d, 18557), "Centering: Automatic - offsets  0.000 horizontal,  0.000 vertical");
                  EXPECT_EQ(labelOf(d, 18559), "Scaling:  Universal Maximum - Rescale 1.0");
                  EXPECT_EQ(labelOf(d, 18560), "Centering: Automatic");
                  EXPECT_EQ(d->GetDefaultItem(), d->FindWindow(5101));
                  return wxID_CANCEL;
                }));
  EXPECT_FALSE(redraw);
  EXPECT_EQ(wxgen.disph, 1.5);  // Cancel changes nothing
}

namespace {
// Runs a Cresetsc modally and presses `button` inside its loop.
bool runReset(int button) {
  Cresetsc dialog;
  // Queued before dodialog and run by the modal loop once it handles pending events. The captured
  // references stay valid because dodialog returns only after that.
  wxTheApp->CallAfter([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<Cresetsc*>(w)) {
        click(d, button);
        // Without this the loop would never end when the confirmation was refused, as the dialog
        // then stays open.
        if (d->IsModal()) d->EndModal(wxID_CANCEL);  // a confirmation said Cancel
      }
  });
  return dialog.dodialog(nullptr);
}
}  // namespace

TEST_F(SmallDialogs, ResetButtonsSaveRestoreOrSetTheDefaults) {
  wxgen.scalemode = 2;
  wxgen.autocentre = 0;
  wxgen.rescale = 2;
  wxgen.disph = 3;
  wxgen.dispv = 4;
  Resetscale(0);
  // The rescale value tells the states apart through the whole test: 2 is saved first, 5 becomes
  // the saved value through Current, 7 is then set and discarded by Last, and Default ends at 1.
  wxgen.rescale = 5;  // an interactive change

  {
    ScopedScriptedUi ui;  // Current: no question, no redraw, the change becomes the saved state
    EXPECT_FALSE(runReset(18554));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(wxgen.svscale[3], 5);
  }
  // Makes the current value differ from the saved 5, so that both the refused and the confirmed
  // restore can be seen.
  wxgen.rescale = 7;
  {
    ScopedScriptedUi ui;  // Last, confirmation cancelled: the dialog stayed open, nothing changed
    ui.answers = {MB_CANCEL};
    EXPECT_FALSE(runReset(18555));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Reset scaling and centering modes to previous values?");
    EXPECT_EQ(ui.shown[0].caption, "");
    EXPECT_EQ(wxgen.rescale, 7);
  }
  {
    ScopedScriptedUi ui;  // Last, confirmed: back to the saved state, redraw
    ui.answers = {MB_OK};
    EXPECT_TRUE(runReset(18555));
    EXPECT_EQ(wxgen.rescale, 5);
  }
  {
    ScopedScriptedUi ui;  // Default: defaults, saved as well
    ui.answers = {MB_OK};
    EXPECT_TRUE(runReset(18558));
    EXPECT_EQ(ui.shown[0].text, "Reset scaling and centering modes to defaults?");
    EXPECT_EQ(wxgen.scalemode, 0);
    EXPECT_EQ(wxgen.autocentre, 1);
    EXPECT_EQ(wxgen.rescale, 1);
    EXPECT_EQ(wxgen.disph, 0);
    EXPECT_EQ(wxgen.dispv, 0);
  }
  {
    ScopedScriptedUi ui;  // Default then Last shows no change
    ui.answers = {MB_OK};
    // Gives 1 and not the earlier 5, because Default also replaced the saved state.
    EXPECT_TRUE(runReset(18555));
    EXPECT_EQ(wxgen.scalemode, 0);
    EXPECT_EQ(wxgen.autocentre, 1);
    EXPECT_EQ(wxgen.rescale, 1);
    EXPECT_EQ(wxgen.disph, 0);
  }
}

TEST_F(SmallDialogs, QuestionWithHelpShowsTheTextAndThePageOfItsKey) {
  std::vector<wxString> pages;
  setHelpPageRecorder([&](const wxString& p) { pages.push_back(p); });
  bool ok = false;
  wxTEST_DIALOG(ok = Chelpdialog().dodialog(nullptr, "Read default structure display settings?", "STR_SETTINGSFILES"),
                Answer<Chelpdialog>([&](Chelpdialog* d) {
                  EXPECT_EQ(d->GetTitle(), "Query");
                  EXPECT_LT(d->FindWindow(18462)->GetPosition().y, d->FindWindow(5100)->GetPosition().y)
                      << "the question stands above its buttons";
                  EXPECT_EQ(labelOf(d, 18462), "Read default structure display settings?");
                  // The help click leaves the question open; the answer follows separately.
                  click(d, 18435);
                  return wxID_OK;
                }));
  // The recorder refers to the local `pages`, so it is removed before that goes out of scope.
  setHelpPageRecorder({});
  EXPECT_TRUE(ok);
  EXPECT_EQ(pages, std::vector<wxString>{"hidd_settingsfiles.htm"});
  wxTEST_DIALOG(ok = Chelpdialog().dodialog(nullptr, "Save default structure display settings?", "STR_SETTINGSFILES"),
                wxExpectAny(wxID_CANCEL));
  EXPECT_FALSE(ok);
}
