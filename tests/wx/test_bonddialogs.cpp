// The bond dialogs run modally: the bond list, the record editor, the hydrogen-bond table and
// the bond generation from radii, with the dialogs they open.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/wx/csavechange.h"
#include "core/wx/wxui.h"
#include "input/bondlist.h"
#include "input/wx/cbonddat.h"
#include "input/wx/cbonds.h"
#include "input/wx/cgenbond.h"
#include "input/wx/chbonds.h"
#include "tests/calc/calcfixture.h"
#include "tests/wx/dialogdriver.h"

namespace bonddialogs {

// Ids of the two list boxes that selectline works on; the tests find the other controls by plain
// number.
enum { ID_CBONDS_LIST = 6139, ID_CHBONDS_LIST = 6042 };

// FindWindow searches the children of d, and the cast gives null for a missing id or another kind
// of control, so the id must be that of a text field in d.
wxTextCtrl* field(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }
// SetValue replaces the whole text and sends a text event, where ChangeValue would send none. The
// hydrogen-bond dialog copies each edit into its table on that event.
void type(wxWindow* d, int id, const char* text) { field(d, id)->SetValue(text); }  // as typed: events
wxString label(wxWindow* d, int id) { return d->FindWindow(id)->GetLabel(); }
wxListBox* listof(wxWindow* d, int id) { return dynamic_cast<wxListBox*>(d->FindWindow(id)); }

// Selecting by code sends no event in wxWidgets, so the list event a user's click would cause is
// built and sent by hand; without it the dialog would not learn of the new row. The line counts
// from 0.
void selectline(wxWindow* d, int id, int line) {
  wxListBox* list = listof(d, id);
  list->SetSelection(line);
  wxCommandEvent event(wxEVT_LISTBOX, id);
  event.SetEventObject(list);
  event.SetInt(line);
  list->ProcessWindowEvent(event);
}

// Appends one record to inbo and fills in what the tests care about. A failed ASSERT here leaves
// only this helper, not the test that called it.
void bond(int type1, int type2, double dmin, double dmax, double radius) {
  ASSERT_TRUE(appendbondrecord());
  _inbo& b = inbo[bc.nbond - 1];
  // The whole default record is copied first, so fields not given as arguments have known values;
  // copied later, it would wipe out the values set below.
  b = firstbond();
  b.type1 = type1;
  b.type2 = type2;
  b.dmin = dmin;
  b.dmax = dmax;
  b.radius = radius;
}

// Each test starts from a fresh structure and leaves one behind, because the dialogs work directly
// on globals such as bc and inbo, which would otherwise carry over from test to test.
class BondDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  }
  void TearDown() override {
    Paths::overrideProgramDir("");
    calctest::freshstructure();
  }
  // Shows a dialog and plays the user. The dialog type has to be written out in the call, as a
  // lambda does not let the compiler deduce D from std::function. Whatever follows the driver goes
  // on to dodialog, whose result is returned.
  template <class D, class... A>
  int run(D& dialog, std::function<void(D*)> driver, A... args) {
    // Registered before dodialog, because that call does not return until the dialog has ended.
    whenshown<D>(driver);
    Guard guard(dialog);
    return dialog.dodialog(args...);
  }
  // Stands in for the message boxes: tests put replies in answers, then read the texts in shown
  // and the count in bells.
  ScopedScriptedUi ui;
};


TEST_F(BondDialogs, ListLinesAndDeletingTablesOrOneBond) {
  bond(-1, 0, 0, 0, 0.1);
  bond(-3, 0, 0, 0, 0.1);
  bond(11, 17, 0.2, 3.216, 0.18);
  bond(6, 8, 0.2, 1.7, 0.2);
  bond(8, 8, 0.2, 1.6, 0.2);
  // Matches the two records above with a negative first type, which stand for connectivity tables
  // in the list.
  bc.nconnrec = 2;
  // Any nonzero value would do; it lets the test see the reset to 0 after the tables are deleted.
  bc.conntab = 7;
  bc.listsel = 9;  // beyond the list: the first line
  Cbonds dialog;
  const int result = run<Cbonds>(dialog, [&](Cbonds* d) {
    EXPECT_EQ(d->GetTitle(), "Bonds");
    EXPECT_EQ(d->helppage, "hidd_input1_bonds.htm");
    wxListBox* list = listof(d, ID_CBONDS_LIST);
    ASSERT_EQ(list->GetCount(), 5u);
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(list->GetString(2), "    3     11  17       0.2000    3.2160     0.1800");
    EXPECT_EQ(label(d, 6031), "0 intermolecular bonds");
    EXPECT_FALSE(d->FindWindow(6142)->IsShown());
    EXPECT_FALSE(d->FindWindow(6141)->IsShown());
    selectline(d, ID_CBONDS_LIST, 1);
    // The reply must be in place before the click, since the question is asked and answered inside
    // it.
    ui.answers = {MB_YES};
    click(d, 6047);
    EXPECT_EQ(ui.shown.back().text, "Delete all connectivity tables ?");
    EXPECT_EQ(ui.shown.back().caption, "");
    // Both table records go with one question, though only one was selected: 5 rows less 2 leaves
    // 3, and the old bond 3 is renumbered 1.
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(0), "    1     11  17       0.2000    3.2160     0.1800");
    EXPECT_EQ(bc.conntab, 0);
    // Row 2 is now an ordinary bond, so the question names that single bond, counted from 1, and
    // No leaves the list alone.
    selectline(d, ID_CBONDS_LIST, 2);
    ui.answers = {MB_NO};
    click(d, 6047);
    EXPECT_EQ(ui.shown.back().text, "Delete input bond number 3 ?");
    EXPECT_EQ(list->GetCount(), 3u);
    click(d, ID_DIALOG_CANCEL);
  }, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bc.nbond, 3);  // Cancel keeps what the buttons did
}

TEST_F(BondDialogs, InterMoleculeFlagsAreCountedAndCleared) {
  bond(6, 6, 0.2, 1.8, 0.2);
  bond(6, 8, 0.2, 1.7, 0.2);
  inbo[0].intermol = inbo[1].intermol = 1;
  pdb.present = 1;
  Cbonds dialog;
  const int result = run<Cbonds>(dialog, [&](Cbonds* d) {
    EXPECT_EQ(label(d, 6031), "2 intermolecular bonds");
    EXPECT_TRUE(d->FindWindow(6142)->IsShown());
    EXPECT_TRUE(d->FindWindow(6141)->IsShown());
    ui.answers = {MB_OK};
    click(d, 6142);
    EXPECT_EQ(ui.shown.back().text, "Do you want to clear all intermolecular bond flags?");
    EXPECT_EQ(label(d, 6031), "0 intermolecular bonds");
    EXPECT_FALSE(d->FindWindow(6142)->IsShown());
    // Setting a check box by code sends no event, so the value has to be read when OK is pressed
    // for quickbond to become 0.
    dynamic_cast<wxCheckBox*>(d->FindWindow(6141))->SetValue(false);
    click(d, ID_DIALOG_OK);
  }, nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(pdb.quickbond, 0);
  pdb.present = 0;
}

TEST_F(BondDialogs, AddOnAnEmptyListShowsTheDefaults) {
  Cbonds dialog;
  run<Cbonds>(dialog, [&](Cbonds* d) {
    // The editor's driver is registered before the click on Add, because that click returns only
    // once the editor has closed.
    whenshown<Cbonddat>([&](Cbonddat* e) {
      EXPECT_EQ(e->GetTitle(), "Input Bond Data");
      EXPECT_EQ(label(e, 6029), "Add bond number 1");
      EXPECT_EQ(label(e, 6061), "New");
      EXPECT_EQ(field(e, 6143)->GetValue(), "1");
      EXPECT_EQ(field(e, 6144)->GetValue(), "1");
      EXPECT_EQ(field(e, 6145)->GetValue(), "0.4");
      EXPECT_EQ(field(e, 6146)->GetValue(), "2");
      EXPECT_EQ(field(e, 6110)->GetValue(), "0.1");
      EXPECT_EQ(field(e, 6134)->GetValue(), "1");
      EXPECT_EQ(field(e, 6122)->GetValue(), "0");
      EXPECT_EQ(field(e, 6127)->GetValue(), "255");
      EXPECT_EQ(dynamic_cast<wxChoice*>(e->FindWindow(6132))->GetStringSelection(), "15 black");
      EXPECT_EQ(dynamic_cast<wxChoice*>(e->FindWindow(6133))->GetStringSelection(), "0 white");
      // A rim red of 256 keeps the dialog open.
      type(e, 6122, "256");
      click(e, ID_DIALOG_OK);
      EXPECT_TRUE(e->IsModal());
      EXPECT_TRUE(ui.sawText("Value of 256 is higher than limit of 255"));
      click(e, ID_DIALOG_CANCEL);
    });
    click(d, 6048);
    EXPECT_EQ(bc.nbond, 0);  // Cancel took the new record back
    EXPECT_EQ(listof(d, ID_CBONDS_LIST)->GetCount(), 0u);
    EXPECT_EQ(label(d, 6031), "0 intermolecular bonds");
  }, nullptr);
}

TEST_F(BondDialogs, NextOnTheLastRecordAppendsAndAsksOnlyWhenChanged) {
  bond(6, 6, 0.2, 1.8, 0.2);
  // With sounds on, the bell for an appended record can be counted in ui.bells.
  wxgen.sounds = 1;
  wxgen.nosavequery = 0;
  // Answers every save question with OK and counts them in asked.
  SaveAnswers answers(wxID_OK);
  Cbonddat editor;
  // Opens on bond 1 as an existing record, hence "Revise"; it is also the last one, so the Next
  // button reads "New".
  const int result = run<Cbonddat>(editor, [&](Cbonddat* e) {
    EXPECT_EQ(label(e, 6029), "Revise bond number 1");
    EXPECT_EQ(label(e, 6061), "New");
    click(e, 6061);  // nothing changed: no question
    EXPECT_EQ(answers.asked, 0);
    EXPECT_EQ(ui.bells, 1);
    EXPECT_EQ(bc.nbond, 2);
    EXPECT_EQ(label(e, 6029), "Add bond number 2");
    EXPECT_EQ(field(e, 6146)->GetValue(), "1.8");  // a copy of record 1
    click(e, 6060);  // back from the new record: it was new, so the question comes
    EXPECT_EQ(answers.asked, 1);
    // Answering OK keeps the appended record, so stepping back does not shrink the list.
    EXPECT_EQ(bc.nbond, 2);
    // The editor is on record 1 again, so this edit lands in inbo[0] when Next saves it. Record 2
    // is then the last of two, the button reads "New" once more, and nothing is appended.
    type(e, 6146, "2.5");
    click(e, 6061);
    EXPECT_EQ(answers.asked, 2);
    EXPECT_DOUBLE_EQ(inbo[0].dmax, 2.5);
    EXPECT_EQ(label(e, 6061), "New");
    EXPECT_EQ(bc.nbond, 2);
    click(e, ID_DIALOG_CANCEL);
  }, 1, 0, BondKind::ordinary, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bc.nbond, 2);
}

TEST_F(BondDialogs, HydrogenBondTable) {
  ASSERT_EQ(bc.nhbtypes, 8);
  Chbonds table;
  const int result = run<Chbonds>(table, [&](Chbonds* d) {
    EXPECT_EQ(d->GetTitle(), "Hydrogen Bond Specifications");
    wxListBox* list = listof(d, ID_CHBONDS_LIST);
    ASSERT_EQ(list->GetCount(), 8u);
    EXPECT_EQ(list->GetString(1), " 2    8     1.180     2.250    1");
    // Typing goes into the table at once.
    selectline(d, ID_CHBONDS_LIST, 2);
    EXPECT_EQ(label(d, 6029), "Edit no. 3");
    type(d, 6234, "8");
    EXPECT_EQ(bc.hbtab[2].type, 8);
    EXPECT_EQ(list->GetString(2), " 3    8     1.150     2.210    1");
    // Eight clicks take the table from 8 rows to its limit of 16, k being the count after each
    // click; the next Add is refused with a message.
    for (int k = 9; k <= 16; ++k) click(d, 6048);
    EXPECT_EQ(bc.nhbtypes, 16);
    EXPECT_EQ(label(d, 6029), "Edit no. 16");
    click(d, 6048);
    EXPECT_TRUE(ui.sawText("Limit reached for H-bond specifications: 16"));
    EXPECT_EQ(list->GetCount(), 16u);
    click(d, ID_DIALOG_CANCEL);
  }, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bc.nhbtypes, 16);  // Add then Cancel keeps the type-0 rows
  EXPECT_EQ(bc.hbtab[15].type, 0);
}

TEST_F(BondDialogs, GenerateWithTheDefaultStyle) {
  calctest::addatom("Na1", 11, 0, 0, 0, 1.0);
  calctest::addatom("Cl1", 17, 0.5, 0.5, 0.5, 1.0);
  ASSERT_EQ(bc.nbondmax, 0);
  Cgenbond dialog;
  const int result = run<Cgenbond>(dialog, [&](Cgenbond* d) {
    EXPECT_EQ(d->GetTitle(), "Generate Bonds from Atomic Radii");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(d->FindWindow(6309))->GetValue());
    EXPECT_EQ(field(d, 6057)->GetValue(), "1.2");
    EXPECT_EQ(field(d, 6311)->GetValue(), "0.3");
    click(d, ID_DIALOG_OK);
  }, nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.nbondmax, 10);
  // Two atom types give three unordered pairs: 11 with 11, 11 with 17, and 17 with 17.
  ASSERT_EQ(bc.nbond, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(inbo[i].rimcol, 0u);
    EXPECT_EQ(inbo[i].fillcol, 0xffffffu);
    EXPECT_EQ(inbo[i].rimpat, 15);
    EXPECT_EQ(inbo[i].fillpat, 0);
    EXPECT_EQ(inbo[i].pen, 1);
  }
  EXPECT_NEAR(inbo[1].dmax, 3.216, 1e-12);
}

TEST_F(BondDialogs, DefaultColorsGiveEveryNewBondTheirFill) {
  calctest::addatom("Na1", 11, 0, 0, 0, 1.0);
  calctest::addatom("Cl1", 17, 0.5, 0.5, 0.5, 1.0);
  bond(6, 6, 0.2, 1.8, 0.2);
  bond(6, 8, 0.2, 1.7, 0.2);
  Cgenbond dialog;
  const int result = run<Cgenbond>(dialog, [&](Cgenbond* d) {
    whenshown<Cbonddat>([&](Cbonddat* e) {
      EXPECT_EQ(label(e, 6029), "Default colors for generated bonds");
      EXPECT_FALSE(e->FindWindow(6143)->IsShown());
      EXPECT_FALSE(e->FindWindow(6110)->IsShown());
      EXPECT_FALSE(e->FindWindow(6061)->IsShown());
      // Only green and blue are cleared; red keeps its 255. Red sits in the lowest byte, so the
      // fill is 255 + 0 * 256 + 0 * 65536 = 0x0000ff.
      type(e, 6128, "0");
      type(e, 6129, "0");
      click(e, ID_DIALOG_OK);
    });
    click(d, 6310);
    // Choosing the default style adds no record; the count is still that of the two bonds made
    // above.
    EXPECT_EQ(bc.nbond, 2);
    // With this box checked, the generated bonds replace the two old ones, so the result is 3
    // bonds and not 5.
    dynamic_cast<wxCheckBox*>(d->FindWindow(6309))->SetValue(true);
    click(d, ID_DIALOG_OK);
  }, nullptr);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(bc.nbond, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(inbo[i].type1 == 11 || inbo[i].type1 == 17, true) << i;
    EXPECT_EQ(inbo[i].fillcol, 0x0000ffu) << i;
  }
}

TEST_F(BondDialogs, CancelKeepsTheTableEditsAndGeneratesNothing) {
  calctest::addatom("C1", 6, 0, 0, 0, 1.0);
  const int keepold = bc.bndkeepold;
  Cgenbond dialog;
  const int result = run<Cgenbond>(dialog, [&](Cgenbond* d) {
    whenshown<Chbonds>([&](Chbonds* h) {
      selectline(h, ID_CHBONDS_LIST, 0);
      // The text event stores 1.3 in the table at once, so the Cancel that follows has nothing to
      // take back.
      type(h, 6145, "1.3");
      click(h, ID_DIALOG_CANCEL);
    });
    click(d, 6314);
    // This choice is stored only by OK, so bndkeepold must come out as it was at entry.
    dynamic_cast<wxCheckBox*>(d->FindWindow(6309))->SetValue(false);
    click(d, ID_DIALOG_CANCEL);
  }, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_DOUBLE_EQ(bc.hbtab[0].dmin, 1.3);
  EXPECT_EQ(bc.nbond, 0);
  EXPECT_EQ(bc.bndkeepold, keepold);
}

TEST_F(BondDialogs, AnImportOpensTheGenerationDialog) {
  installwindowhooks();
  ScopedScriptedUi answers;  // the window hooks put the wx messages in
  // Proves that the hook really opened the dialog; the result 0 alone could not show it.
  Cgenbond* seen = nullptr;
  whenshown<Cgenbond>([&](Cgenbond* d) {
    seen = d;
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(uihooks().genbonds(), 0);
  EXPECT_NE(seen, nullptr);
  removewindowhooks();
}

}  // namespace bonddialogs
