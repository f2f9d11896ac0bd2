// The dialog framework on real controls: binding, validation messages, transfer on OK only,
// help page, and a modal run that stays open on a bad field.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

#include "core/fieldtext.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/helpconnection.h"
#include "core/wx/validialog.h"
#include "tests/wx/dialogdriver.h"
#include "tests/support/tools.h"

namespace validialogtests {

// The numbers run from 100 to 109. They must stay clear of 500, 600 to 602 and 700, which some
// tests add to the dialog, and of 9999 and 4242, which have to name no control.
enum { ID_COUNT = 100, ID_SCALE, ID_LABEL, ID_SHADED, ID_KIND, ID_STYLE, ID_EXACT, ID_NAME, ID_RATIO, ID_STEPS };

// The DDX calls bind the controls to these members, so a test sets a member, transfers to the
// window, edits the control and finds the result in the same member. A few of the values are
// chosen for a check: the label, for one, is longer than the 5 bytes it is bound with.
class FieldsDialog : public Validialog {
 public:
  int count = 7;
  double scale = 5;
  double exact = 1234567.891;
  float ratio = 0.5f;
  std::string label = "abcdefgh";
  wxString name = "Quartz";
  bool shaded = true;
  int kind = 2, style = 1, steps = 4;

  bool build(const wxString& key = "STR_RESETSC") {
    // The window has to exist before controls can be its children, and the controls before the DDX
    // calls, which look them up by id. A dialog that could not be set up ends the build here.
    if (!initvalidialog(nullptr, "Fields", key)) return false;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_DIALOG_HELP, "Help"));
    buttons->Add(new wxButton(this, ID_DIALOG_CANCEL, "Cancel"));
    buttons->Add(new wxButton(this, ID_DIALOG_OK, "OK"));
    top->Add(buttons);
    // Without wxTE_PROCESS_ENTER a text control sends no event for the Enter key, which one of the
    // tests relies on.
    for (int id : {ID_COUNT, ID_SCALE, ID_LABEL, ID_EXACT, ID_NAME, ID_RATIO})
      top->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER));
    top->Add(new wxCheckBox(this, ID_SHADED, "Shaded"));
    wxString kinds[] = {"one", "two", "three"};
    top->Add(new wxRadioBox(this, ID_KIND, "Kind", wxDefaultPosition, wxDefaultSize, 3, kinds));
    top->Add(new wxChoice(this, ID_STYLE, wxDefaultPosition, wxDefaultSize, 3, kinds));
    top->Add(new wxSpinCtrl(this, ID_STEPS, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 10));
    SetSizerAndFit(top);
    DDX_Text(ID_COUNT, count);
    // Both ends of the range belong to it: 1 and 2000 are accepted, 0.5 and 2000.5 are not.
    DDX_Text(ID_SCALE, scale, true, 1, 2000);
    DDX_Text(ID_LABEL, label, 5);
    DDX_Text(ID_EXACT, exact);
    DDX_Text(ID_NAME, name, 10);
    DDX_Text(ID_RATIO, ratio, true, 0.0f, 1.0f);
    DDX_Check(ID_SHADED, shaded);
    DDX_Radio(ID_KIND, kind);
    DDX_CBIndex(ID_STYLE, style);
    DDX_Spin(ID_STEPS, steps);
    DDX_Text(9999, count);  // no such control: binds nothing
    return true;
  }
  // Gives null for an id that is missing or belongs to another sort of control.
  wxTextCtrl* field(int id) { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }
};

// Runs `driver` inside the modal loop of `dialog`; ends the dialog with -1 should the driver
// leave it open, so that a fault cannot hang the suite.
// Yields to the event loop until `done` holds, at most `seconds`; true when it held.
bool yielduntil(const std::function<bool()>& done, double seconds = 5) {
  const wxLongLong end = wxGetLocalTimeMillis() + static_cast<long>(seconds * 1000);
  // The condition is tested before the first yield, so one that already holds costs no time. The
  // clock is read after a failed test, and the short sleep keeps the wait from using a whole
  // processor.
  while (!done()) {
    if (wxGetLocalTimeMillis() > end) return false;
    wxYield();
    wxMilliSleep(2);
  }
  return true;
}

// Yields until the focus is on `window` and the work it queued on its way (the checks a field
// leaves for after the focus has settled) has run.
bool focusreaches(wxWindow* window) {
  if (!yielduntil([window] { return wxWindow::FindFocus() == window; })) return false;
  // A handler run by the first yield may queue more work; the second yield gives that its turn.
  wxYield();
  wxYield();
  return true;
}

int runModal(Validialog& dialog, std::function<void()> driver) {
  // Queued before the dialog is shown, because MyShowModal blocks. The modal loop runs the driver
  // once it handles pending events.
  dialog.CallAfter(driver);
  wxTimer guard;
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (dialog.IsModal()) dialog.EndModal(-1);
  });
  // After 20 seconds a dialog that is still open ends with -1, a result that neither OK nor Cancel
  // gives.
  guard.StartOnce(20000);
  return dialog.MyShowModal();
}


TEST(Validialog, IntegerFieldAcceptsOnlyWholeNumbers) {
  FieldsDialog d;
  ASSERT_TRUE(d.build());
  ASSERT_TRUE(d.TransferDataToWindow());
  EXPECT_EQ(d.field(ID_COUNT)->GetValue(), "7");
  // The rows pin down a strict reading: digits with an optional minus sign and nothing else.
  // Blanks, a plus sign and even "1." are refused, although the number field below takes "  7" and
  // "2.5xyz".
  struct Row {
    const char* text;
    bool ok;
    int value;
  } rows[] = {{"12", true, 12}, {"-3", true, -3}, {"", false, 0},   {"1.5", false, 0}, {"1.", false, 0},
              {"4a", false, 0}, {"+4", false, 0}, {" 4", false, 0}, {"4 ", false, 0},  {"-", false, 0},
              {"--5", false, 0}};
  for (const auto& r : rows) {
    ScopedScriptedUi ui;
    // Set again for each row, so that a refused text can be seen to leave the member at 7.
    d.count = 7;
    d.field(ID_COUNT)->ChangeValue(r.text);
    bool valid = d.Validate();
    EXPECT_EQ(valid, r.ok) << '"' << r.text << '"';
    if (r.ok) {
      EXPECT_TRUE(ui.shown.empty());
      EXPECT_TRUE(d.TransferDataFromWindow());
      EXPECT_EQ(d.count, r.value);
    } else {
      ASSERT_EQ(ui.shown.size(), 1u) << r.text;
      EXPECT_EQ(ui.shown[0].text, "'" + std::string(r.text) + "' is invalid");
      EXPECT_EQ(ui.shown[0].caption, "Error retrieving integer from input box");
      EXPECT_TRUE(ui.shown[0].style & MB_ICON_EXCLAMATION);
      EXPECT_EQ(d.count, 7);
    }
  }
}

TEST(Validialog, DoubleFieldChecksItsLimits) {
  FieldsDialog d;
  ASSERT_TRUE(d.build());
  d.TransferDataToWindow();
  // A number at the start is enough, so "2.5xyz" gives 2.5. The words "nan" and "inf" are refused
  // as invalid before any limit is looked at; a NaN compares false with both limits and would slip
  // through a plain range check.
  struct Row {
    const char* text;
    const char* message;  // "" when accepted
    double value;
  } rows[] = {
      {"0.5", "Value of 0.5 is lower than limit of 1", 0},
      {"1", "", 1},
      {"2000", "", 2000},
      {"2000.5", "Value of 2000.5 is higher than limit of 2000", 0},
      {"2.5xyz", "", 2.5},
      {"1e3", "", 1000},
      {"  7", "", 7},
      {"abc", "'abc' is invalid", 0},
      {"", "'' is invalid", 0},
      {"nan", "'nan' is invalid", 0},
      {"inf", "'inf' is invalid", 0},
  };
  for (const auto& r : rows) {
    ScopedScriptedUi ui;
    d.scale = 5;
    d.field(ID_SCALE)->ChangeValue(r.text);
    // An empty message marks a row that must be accepted.
    bool accepted = *r.message == 0;
    EXPECT_EQ(d.Validate(), accepted) << r.text;
    if (accepted) {
      EXPECT_TRUE(ui.shown.empty()) << r.text;
      d.TransferDataFromWindow();
      EXPECT_EQ(d.scale, r.value) << r.text;
    } else {
      ASSERT_EQ(ui.shown.size(), 1u) << r.text;
      EXPECT_EQ(ui.shown[0].text, r.message);
      EXPECT_EQ(ui.shown[0].caption, "Error retrieving number from input box");
      EXPECT_EQ(d.scale, 5);
    }
  }
}

TEST(Validialog, NumbersComeBackUnchangedAfterOk) {
  FieldsDialog d;
  ASSERT_TRUE(d.build());
  // As a float this is not exactly 0.1, and with the digits of a double it would show as
  // 0.100000001. The field must show "0.1" and still give the same float back.
  d.ratio = 0.1f;
  d.TransferDataToWindow();
  EXPECT_EQ(d.field(ID_EXACT)->GetValue(), "1234567.891");
  EXPECT_EQ(d.field(ID_SCALE)->GetValue(), "5");
  EXPECT_EQ(d.field(ID_RATIO)->GetValue(), "0.1");
  // Cleared, so the values compared at the end can have come from nowhere but the texts.
  d.exact = 0;
  d.ratio = 0;
  ASSERT_TRUE(d.Validate());
  ASSERT_TRUE(d.TransferDataFromWindow());
  EXPECT_EQ(d.exact, 1234567.891);
  EXPECT_EQ(d.ratio, 0.1f);
}

TEST(Validialog, DisabledFieldIsNotCheckedAndKeepsItsValue) {
  FieldsDialog d;
  ASSERT_TRUE(d.build());
  d.TransferDataToWindow();
  d.field(ID_COUNT)->ChangeValue("abc");
  // Both steps pass over a disabled field: Validate raises no message for "abc", and the transfer
  // leaves count at 7.
  d.field(ID_COUNT)->Disable();
  ScopedScriptedUi ui;
  EXPECT_TRUE(d.Validate());
  EXPECT_TRUE(d.TransferDataFromWindow());
  EXPECT_EQ(d.count, 7);
  EXPECT_TRUE(ui.shown.empty());
}

TEST(Validialog, TextFieldsAreBoundedByTheirRoom) {
  FieldsDialog d;
  ASSERT_TRUE(d.build());
  d.TransferDataToWindow();
  // The eight letters of the member are already cut to five on the way into the window.
  EXPECT_EQ(d.field(ID_LABEL)->GetValue(), "abcde");
  EXPECT_EQ(d.field(ID_NAME)->GetValue(), "Quartz");
  // Five characters fit the field, but "é" takes two bytes of the record's five.
  d.field(ID_LABEL)->ChangeValue(wxString::FromUTF8("Mn\xC3\xA9ta"));
  d.field(ID_NAME)->ChangeValue("a very long mineral name");
  ASSERT_TRUE(d.TransferDataFromWindow());
  // The text is six bytes long: M, n, two for the accented letter, t and a. Five bytes keep
  // everything up to the t, with the two-byte letter whole.
  EXPECT_EQ(d.label, "Mn\xC3\xA9t");
  EXPECT_LE(d.name.length(), 10u);
}

TEST(Validialog, ChoicesAreSetAtBindingAndBadIndexesAreKept) {
  FieldsDialog d;
  // Changed before build, because the dialog sets its choices when they are bound.
  d.kind = 1;
  d.style = 7;  // no such entry
  ASSERT_TRUE(d.build());
  // Set at once, before the dialog is shown.
  EXPECT_EQ(dynamic_cast<wxRadioBox*>(d.FindWindow(ID_KIND))->GetSelection(), 1);
  EXPECT_EQ(dynamic_cast<wxCheckBox*>(d.FindWindow(ID_SHADED))->GetValue(), true);
  EXPECT_EQ(dynamic_cast<wxChoice*>(d.FindWindow(ID_STYLE))->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(dynamic_cast<wxSpinCtrl*>(d.FindWindow(ID_STEPS))->GetValue(), 4);
  ASSERT_TRUE(d.TransferDataToWindow());
  dynamic_cast<wxRadioBox*>(d.FindWindow(ID_KIND))->SetSelection(2);
  dynamic_cast<wxCheckBox*>(d.FindWindow(ID_SHADED))->SetValue(false);
  ASSERT_TRUE(d.TransferDataFromWindow());
  EXPECT_EQ(d.kind, 2);
  EXPECT_FALSE(d.shaded);
  // With nothing selected there is no index to store, so the transfer keeps the 7 and does not
  // write wxNOT_FOUND over it.
  EXPECT_EQ(d.style, 7);
}

TEST(Validialog, HelpButtonShowsThePageOfTheHelpKey) {
  std::vector<wxString> pages;
  setHelpPageRecorder([&](const wxString& p) { pages.push_back(p); });
  // The page name comes from the key: a leading "STR_" becomes "hidd_", the rest is put in lower
  // case and ".htm" is added. A key without that start, such as MYKEY, is just lowered and given
  // the ending.
  for (auto [key, page] : {std::pair{"STR_RESETSC", "hidd_resetsc.htm"},
                           std::pair{"STR_OUTPUT_POSTSCRIPT", "hidd_output_postscript.htm"},
                           std::pair{"MYKEY", "mykey.htm"}}) {
    FieldsDialog d;
    ASSERT_TRUE(d.build(key));
    EXPECT_EQ(d.helppage, page);
    click(&d, ID_DIALOG_HELP);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back(), page);
  }
  EXPECT_EQ(pages.size(), 3u);
  // Takes the recorder away, as it refers to the local `pages`.
  setHelpPageRecorder({});
}

TEST(Validialog, ModalRunStaysOpenOnABadFieldAndTransfersOnlyOnOk) {
  ScopedScriptedUi ui;
  FieldsDialog d;
  ASSERT_TRUE(d.build());
  bool stayedOpen = false, okIsDefault = false;
  int result = runModal(d, [&] {
    okIsDefault = d.GetDefaultItem() == d.FindWindow(ID_DIALOG_OK);
    d.field(ID_COUNT)->ChangeValue("1.5");
    // This field is good, but the bad count beside it must hold back the whole transfer until the
    // second OK.
    d.field(ID_SCALE)->ChangeValue("3");
    click(&d, ID_DIALOG_OK);
    stayedOpen = d.IsModal();
    d.field(ID_COUNT)->ChangeValue("12");
    click(&d, ID_DIALOG_OK);
  });
  // The run returns the id of the button that ended it, 5100 for OK and 5101 for Cancel.
  EXPECT_EQ(result, 5100);
  EXPECT_TRUE(okIsDefault);
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(ui.sawText("'1.5' is invalid"));
  EXPECT_EQ(d.count, 12);
  EXPECT_EQ(d.scale, 3);

  // Cancel changes nothing.
  FieldsDialog c;
  ASSERT_TRUE(c.build());
  result = runModal(c, [&] {
    c.field(ID_COUNT)->ChangeValue("99");
    click(&c, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(result, 5101);
  EXPECT_EQ(c.count, 7);
}

TEST(Validialog, EnterInABadFieldShowsItsMessage) {
  FieldsDialog d;
  ASSERT_TRUE(d.build());
  d.TransferDataToWindow();
  ScopedScriptedUi ui;
  d.field(ID_RATIO)->ChangeValue("1.5");
  // The Enter key is imitated by sending its event through the field. The same event serves again
  // for 0.75, which is within 0 to 1, so the number of messages stays at one.
  wxCommandEvent enter(wxEVT_TEXT_ENTER, ID_RATIO);
  enter.SetEventObject(d.field(ID_RATIO));
  d.field(ID_RATIO)->ProcessWindowEvent(enter);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Value of 1.5 is higher than limit of 1");
  d.field(ID_RATIO)->ChangeValue("0.75");
  d.field(ID_RATIO)->ProcessWindowEvent(enter);
  EXPECT_EQ(ui.shown.size(), 1u);
}

TEST(Validialog, LeavingABadFieldForAnotherFieldShowsItsMessage) {
  ScopedScriptedUi ui;
  FieldsDialog d;
  ASSERT_TRUE(d.build());
  size_t afterLeavingForField = 0, afterLeavingForCancel = 0;
  bool focused = true;
  runModal(d, [&] {
    d.field(ID_COUNT)->SetFocus();
    // Some displays never give a window the focus. The driver then closes the dialog and notes it,
    // and the test is left after the modal run, since a return in here would leave the driver
    // alone.
    if (!(focused = focusreaches(d.field(ID_COUNT)))) {
      click(&d, ID_DIALOG_CANCEL);
      return;
    }
    d.field(ID_COUNT)->ChangeValue("4a");
    d.field(ID_SCALE)->SetFocus();
    focusreaches(d.field(ID_SCALE));
    // The check runs after the focus has settled, so the message may come a little later than the
    // focus.
    yielduntil([&] { return !ui.shown.empty(); });
    afterLeavingForField = ui.shown.size();
    // A bad text again, so that moving to Cancel really has something to complain about and the
    // silence there means something.
    d.field(ID_COUNT)->ChangeValue("4b");
    d.field(ID_COUNT)->SetFocus();
    focusreaches(d.field(ID_COUNT));
    // Counted after the focus is back, so messages from the earlier moves are not charged to the
    // move to Cancel.
    size_t before = ui.shown.size();
    d.FindWindow(ID_DIALOG_CANCEL)->SetFocus();
    focusreaches(d.FindWindow(ID_DIALOG_CANCEL));
    afterLeavingForCancel = ui.shown.size() - before;
    click(&d, ID_DIALOG_CANCEL);
  });
  if (!focused) ORVEX_SKIP_OR_FAIL("the display gives no keyboard focus to the dialog");
  ASSERT_GE(afterLeavingForField, 1u);
  EXPECT_EQ(ui.shown[0].text, "'4a' is invalid");
  EXPECT_EQ(afterLeavingForCancel, 0u);
}

TEST(Valipanel, TransfersWhenItsOwnerAsksAndTakesAsciiOnly) {
  wxFrame frame(nullptr, wxID_ANY, "owner");
  Valipanel page(&frame);
  new wxTextCtrl(&page, ID_NAME);
  wxString kinds[] = {"one", "two", "three"};
  auto* choice = new wxChoice(&page, ID_STYLE, wxDefaultPosition, wxDefaultSize, 3, kinds);
  wxString name = "Rutile";
  int style = 2;
  page.DDX_Text(ID_NAME, name, 20);
  page.DDX_CBIndex(ID_STYLE, style);
  // A panel differs here from the dialog, which sets its choices as soon as they are bound.
  EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);  // not until the owner transfers
  ASSERT_TRUE(page.TransferDataToWindow());
  EXPECT_EQ(choice->GetSelection(), 2);
  // The accented letter is dropped, not replaced, so four characters remain of the five.
  dynamic_cast<wxTextCtrl*>(page.FindWindow(ID_NAME))->ChangeValue(wxString::FromUTF8("Ti\xC3\xB6O2"));
  ASSERT_TRUE(page.TransferDataFromWindow());
  EXPECT_EQ(name, "TiO2");
}

TEST(Validialog, FieldsInsidePanelsOfTheDialogTakePart) {
  FieldsDialog d;
  ASSERT_TRUE(d.build());
  auto* box = new wxPanel(&d);
  auto* inner = new wxTextCtrl(box, 700);
  int cells = 3;
  // The lookup by id goes down into child panels, so a field two levels deep is bound, checked and
  // transferred with the others.
  d.DDX_Text(700, cells, true, 1, 8);
  ASSERT_TRUE(d.TransferDataToWindow());
  EXPECT_EQ(inner->GetValue(), "3");
  inner->ChangeValue("9");
  ScopedScriptedUi ui;
  EXPECT_FALSE(d.Validate());
  EXPECT_TRUE(ui.sawText("Value of 9 is higher than limit of 8"));
  inner->ChangeValue("5");
  EXPECT_TRUE(d.Validate());
  EXPECT_TRUE(d.TransferDataFromWindow());
  EXPECT_EQ(cells, 5);
}

TEST(Validialog, SetDlgItemTextSetsLabelsAndFieldTexts) {
  FieldsDialog d;
  ASSERT_TRUE(d.build());
  auto* label = new wxStaticText(&d, 500, "placeholder");
  // The same call sets the label of a static text and, further down, the contents of a text field.
  d.SetDlgItemText(500, "Save changes to current atom ?");
  EXPECT_EQ(label->GetLabel(), "Save changes to current atom ?");
  d.SetDlgItemText(ID_NAME, "Halite");
  EXPECT_EQ(d.field(ID_NAME)->GetValue(), "Halite");
  d.SetDlgItemText(4242, "nobody");  // no such control: nothing happens
}

TEST(Validialog, ListHeadingIsAsWideAsItsTitleInTheFixedFont) {
  FieldsDialog d;
  ASSERT_TRUE(d.build());
  wxBoxSizer* row = d.dolistbox(&d, 600, 601, "Atom   x      y      z", 100);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(d.listtitle, "Atom   x      y      z");
  auto* list = dynamic_cast<wxListBox*>(d.FindWindow(601));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCount(), 1u);
  // Every heading overwrites listwidth, so the first width is saved before the longer one is made.
  int shortWidth = d.listwidth;
  d.dolisthead(&d, 602, "Atom   x      y      z      occupancy");
  EXPECT_GT(d.listwidth, shortWidth);
  EXPECT_GT(shortWidth, 50);
  // The sizer was never given to a window, so nothing else deletes it. The controls in it belong
  // to the dialog.
  delete row;
}

// ---- the pattern every dialog follows, as the framework's header shows it

namespace {

class Cscaling : public Validialog {
 public:
  // Works on copies: the record is read into the members, the controls are bound to those, and the
  // record is written after OK alone. A return before that point leaves wxgen as it was.
  int dodialog(wxWindow* parent) {
    rescale = wxgen.rescale;
    mode = wxgen.scalemode;
    title = wxgen.title;
    automatic = wxgen.autocentre != 0;
    if (!initvalidialog(parent, "Scaling", "STR_INPUT2_SCALING")) return 0;
    buildControls();
    DDX_Text(8001, rescale, true, 0.01, 100.0);
    DDX_Radio(8002, mode);
    DDX_Text(8003, title, 80);
    DDX_Check(8004, automatic);
    if (MyShowModal() != ID_DIALOG_OK) return 0;
    wxgen.rescale = rescale;
    wxgen.scalemode = mode;
    storeFieldText(wxgen.title, title);
    wxgen.autocentre = automatic;
    return 1;
  }
  double rescale = 0;
  int mode = 0;
  std::string title;
  bool automatic = false;

 private:
  void buildControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxButton(this, ID_DIALOG_OK, "OK"));
    top->Add(new wxTextCtrl(this, 8001));
    wxString modes[] = {"Universal maximum", "Maximize for each view", "Fixed factors"};
    top->Add(new wxRadioBox(this, 8002, "Scaling", wxDefaultPosition, wxDefaultSize, 3, modes));
    top->Add(new wxTextCtrl(this, 8003));
    top->Add(new wxCheckBox(this, 8004, "Automatic centring"));
    SetSizerAndFit(top);
  }
};

// Types into the dialog and presses OK as the library's OK handler does: validate, transfer.
class TypeAndOk : public wxExpectModalBase<Cscaling, TypeAndOk> {
 public:
  TypeAndOk(const char* rescale, const char* title) : rescale_(rescale), title_(title) {}

 protected:
  // Called in place of the real modal loop, so nothing has filled the controls yet and the first
  // transfer is made here. A value out of range stops at Validate, before anything reaches the
  // members.
  int OnInvoked(Cscaling* d) const override {
    d->TransferDataToWindow();
    dynamic_cast<wxTextCtrl*>(d->FindWindow(8001))->ChangeValue(rescale_);
    dynamic_cast<wxTextCtrl*>(d->FindWindow(8003))->ChangeValue(title_);
    dynamic_cast<wxRadioBox*>(d->FindWindow(8002))->SetSelection(1);
    return d->Validate() && d->TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
  }

 private:
  const char* rescale_;
  const char* title_;
};

}  // namespace

TEST(DialogPattern, WritesTheRecordsBackOnlyAfterOk) {
  // The tests share this record, so a copy of all of it is kept and put back at the end.
  _wxgen saved = wxgen;
  wxgen.rescale = 1;
  wxgen.scalemode = 2;
  storeFieldText(wxgen.title, "Quartz");
  ScopedScriptedUi ui;
  int result = -1;
  wxTEST_DIALOG(result = Cscaling().dodialog(nullptr), TypeAndOk("250", "Alpha quartz"));
  EXPECT_EQ(result, 0);  // 250 is above the limit: nothing written
  EXPECT_TRUE(ui.sawText("Value of 250 is higher than limit of 100"));
  EXPECT_EQ(wxgen.scalemode, 2);
  EXPECT_STREQ(wxgen.title, "Quartz");
  wxTEST_DIALOG(result = Cscaling().dodialog(nullptr), TypeAndOk("1.25", "Alpha quartz"));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(wxgen.rescale, 1.25);
  EXPECT_EQ(wxgen.scalemode, 1);
  EXPECT_STREQ(wxgen.title, "Alpha quartz");
  wxgen = saved;
}

}  // namespace validialogtests
