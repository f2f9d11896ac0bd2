// The boundary dialogs run modally: the option chooser, the unit-cell, forms, molecule,
// translation-limits and whole-molecule dialogs, the form editor, the option loop through
// them, and the Boundary command of the graphics window on examples/nacl.str.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/startup.h"
#include "core/uimessages.h"
#include "core/wx/mainwin.h"
#include "core/wx/realapp.h"
#include "gui/wx/graxframe.h"
#include "input/boundaryinput.h"
#include "input/wx/cbndfrms.h"
#include "input/wx/cbndmol.h"
#include "input/wx/cbndnone.h"
#include "input/wx/cbndry.h"
#include "input/wx/cbndtr.h"
#include "input/wx/cbnducell.h"
#include "input/wx/crevform.h"
#include "strfile/openfile.h"
#include "tests/calc/calcfixture.h"
#include "tests/wx/dialogdriver.h"

namespace boundarydialogs {

// Control ids of the dialogs.
enum {
  // First of ten consecutive ids: button k has id 7401 + k, up to 7410 for k = 9. choose and
  // checked count on this.
  CHOOSER_FIRST = 7401,
  UCELL_SUBOPT = 7422,
  UCELL_DEFAULT = 7424,
  UCELL_LIST = 7426,
  UCELL_GETFACES = 7427,
  UCELL_CHANGE = 7428,
  // Each axis takes three ids in a row: check box, lower limit, upper limit. The check boxes are
  // therefore 7441, 7444 and 7447.
  TR_FIRST = 7441,
  // The cell counts for the three axes follow each other from here, 7453 to 7455.
  MOL_FIRSTCELL = 7453,
  MOL_WHICH = 7452,
  FORM_HEADING = 7461,
  FORM_LAST = 7462,
  FORM_NEXT = 7463,
  // The h, k and l fields are FORM_H, FORM_H + 1 and FORM_H + 2, just before the gap to FORM_DIST.
  FORM_H = 7464,
  FORM_DIST = 7467,
  FRMS_SYMMETRY = 7471,
  FRMS_LIST = 7473,
  FRMS_ADD = 7474,
  FRMS_REVISE = 7475,
  FRMS_DELETE = 7476,
  FRMS_TRANSA = 7477,
  FRMS_INDIVIDUAL = 7480,
  FRMS_CHANGE = 7482,
};

// Like the helpers below that cast, this gives null if the control is missing or of another class,
// so the id has to match the type asked for.
wxTextCtrl* field(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }
void type(wxWindow* d, int id, const char* text) { field(d, id)->SetValue(text); }
wxString label(wxWindow* d, int id) { return d->FindWindow(id)->GetLabel(); }
wxListBox* listof(wxWindow* d, int id) { return dynamic_cast<wxListBox*>(d->FindWindow(id)); }
wxRadioBox* radiobox(wxWindow* d, int id) { return dynamic_cast<wxRadioBox*>(d->FindWindow(id)); }
wxCheckBox* checkbox(wxWindow* d, int id) { return dynamic_cast<wxCheckBox*>(d->FindWindow(id)); }

// A selection made by code is silent, so the event is sent as well; the dialog then acts on the
// row as after a click. Rows count from 0, while the forms in the messages count from 1.
void selectline(wxWindow* d, int id, int line) {
  wxListBox* list = listof(d, id);
  list->SetSelection(line);
  wxCommandEvent event(wxEVT_LISTBOX, id);
  event.SetEventObject(list);
  event.SetInt(line);
  list->ProcessWindowEvent(event);
}

// Selects item n of a radio box as a click does.
void pick(wxWindow* d, int id, int n) {
  // SetSelection on a radio box raises no event either, hence the hand-made one with the item
  // number.
  wxRadioBox* box = radiobox(d, id);
  box->SetSelection(n);
  wxCommandEvent event(wxEVT_RADIOBOX, id);
  event.SetEventObject(box);
  event.SetInt(n);
  box->ProcessWindowEvent(event);
}

// Clicks chooser button k (0 to 9).
void choose(wxWindow* d, int k) {
  // The ten buttons are spread over two boxes, so the dialog itself has to clear the button in the
  // other box. It does that when it handles the event sent here, not through SetValue.
  auto* button = dynamic_cast<wxRadioButton*>(d->FindWindow(CHOOSER_FIRST + k));
  ASSERT_NE(button, nullptr);
  button->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, CHOOSER_FIRST + k);
  event.SetEventObject(button);
  event.SetInt(1);
  button->ProcessWindowEvent(event);
}

// The chooser buttons that are checked.
std::vector<int> checked(wxWindow* d) {
  // Returns button positions, not boundary options; an empty result means that no button is on.
  std::vector<int> on;
  for (int k = 0; k < 10; ++k)
    if (dynamic_cast<wxRadioButton*>(d->FindWindow(CHOOSER_FIRST + k))->GetValue()) on.push_back(k);
  return on;
}

// Form number n is held in infm[1][n - 1], so i counts from 0. The rows of indivdst, in contrast,
// are indexed by the form number itself.
void setform(int i, int h, int k, int l, double dist) {
  infm[1][i].hkl[0] = h;
  infm[1][i].hkl[1] = k;
  infm[1][i].hkl[2] = l;
  infm[1][i].dist = dist;
}

// Gives each form an h equal to its number and a distance of 9 plus that number: form 4 is (4 0 0)
// at 13. After a deletion, h tells which form moved into a row.
void boundaryforms(int n) {
  for (int i = 0; i < n; ++i) setform(i, i + 1, 0, 0, 10.0 + i);
  bc.nformbnd = n;
}

// Runs the dialogs on a bare structure with a 10 by 10 by 10 cell. The cell and lattice are set
// after freshstructure, which would otherwise undo them.
class BoundaryWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    calctest::setcell(10, 10, 10);
    bc.lattice = 1;
  }
  void TearDown() override { calctest::freshstructure(); }
  // Registers the driver first, since dodialog blocks until the dialog ends, then passes on the
  // remaining arguments and returns the dialog's result.
  template <class D, class... A>
  int run(D& dialog, std::function<void(D*)> driver, A... args) {
    whenshown<D>(driver);
    Guard guard(dialog);
    return dialog.dodialog(args...);
  }
  ScopedScriptedUi ui;
};


// ---- chooser

TEST_F(BoundaryWindows, ChooserKeepsOneButtonCheckedAcrossBothBoxes) {
  // Option numbers and button positions differ: option 8 is button 6, and button 9 gives option
  // 11.
  bc.bndoption = 8;
  Cbndry dialog;
  int result = run<Cbndry>(dialog, [&](Cbndry* d) {
    EXPECT_EQ(d->GetTitle(), "Boundary Option");
    EXPECT_EQ(d->helppage, "hidd_input1_boundary.htm");
    EXPECT_EQ(checked(d), std::vector<int>{6});
    EXPECT_EQ(label(d, CHOOSER_FIRST + 5), "Sphere");
    EXPECT_EQ(label(d, CHOOSER_FIRST + 9), "Sphere - molecules");
    choose(d, 2);
    EXPECT_EQ(checked(d), std::vector<int>{2});
    // Button 9 is in the other box, so button 2 going off shows that the two boxes act as one
    // group.
    choose(d, 9);
    EXPECT_EQ(checked(d), std::vector<int>{9});
    click(d, ID_DIALOG_OK);
  }, nullptr);
  EXPECT_EQ(result, 11);
  EXPECT_EQ(bc.bndoption, 8);  // the chooser writes nothing

  // Cancel gives the option at entry; option 6 opens with nothing checked.
  bc.bndoption = 6;
  Cbndry second;
  result = run<Cbndry>(second, [&](Cbndry* d) {
    EXPECT_TRUE(checked(d).empty());
    // Cancel must ignore this click and return the option held at entry, 6.
    choose(d, 4);
    click(d, ID_DIALOG_CANCEL);
  }, nullptr);
  EXPECT_EQ(result, 6);
  Cbndry third;
  // OK with no button checked returns 0, which sets it apart from Cancel, which would return 6.
  result = run<Cbndry>(third, [&](Cbndry* d) { click(d, ID_DIALOG_OK); }, nullptr);
  EXPECT_EQ(result, 0);
}

// ---- the loop through the real dialogs

TEST_F(BoundaryWindows, ChangeOptionAndCancelOpensTheFormsAgain) {
  bc.bndoption = 2;
  // A nonzero start value, so that the reset to 0 after the option loop can be seen.
  bc.nedge = 9;
  int formsshown = 0;
  // The drivers are nested in the order the dialogs open: forms, chooser, forms again. Each is
  // registered before the click that leads to its dialog. Cancel in the chooser returns option 2,
  // so the loop goes back to the forms.
  whenshown<Cbndfrms>([&](Cbndfrms* d) {
    ++formsshown;
    whenshown<Cbndry>([&](Cbndry* c) {
      EXPECT_EQ(checked(c), std::vector<int>{1});
      whenshown<Cbndfrms>([&](Cbndfrms* again) {
        ++formsshown;
        click(again, ID_DIALOG_OK);
      });
      click(c, ID_DIALOG_CANCEL);
    });
    click(d, FRMS_CHANGE);
  });
  ModalWatch watch;
  getboundary(static_cast<wxWindow*>(nullptr));
  EXPECT_EQ(formsshown, 2);
  EXPECT_EQ(bc.bndoption, 2);
  EXPECT_EQ(bc.nedge, 0);
}

// ---- unit cell

TEST_F(BoundaryWindows, UnitCellGetFacesThenCancel) {
  bc.bndoption = 1;
  bc.bnddefopt = 1;
  // This and transoff[2] start at 1 because the test expects both to be 0 afterwards.
  bc.ucellsubopt = 1;
  bc.transoff[2] = 1;
  bc.listsel = 40;  // beyond the list: the first row
  boundaryforms(2);
  Cbnducell dialog;
  const int result = run<Cbnducell>(dialog, [&](Cbnducell* d) {
    EXPECT_EQ(d->GetTitle(), "Boundary - Unit Cell");
    wxListBox* list = listof(d, UCELL_LIST);
    ASSERT_EQ(list->GetCount(), 2u);  // the forms standing when it opens
    EXPECT_EQ(list->GetSelection(), 0);
    pick(d, UCELL_SUBOPT, 0);
    pick(d, UCELL_DEFAULT, 4);
    // Replaces the two forms by six faces, an opposite pair for each axis. The first pair lies at
    // 4.9900 and 5.0090, together 9.999, just short of the cell edge of 10.
    click(d, UCELL_GETFACES);
    ASSERT_EQ(list->GetCount(), 6u);
    EXPECT_EQ(list->GetString(0), "    1      -1     0     0      4.9900    10.0000");
    EXPECT_EQ(list->GetString(1), "    2       1     0     0      5.0090    10.0000");
    click(d, ID_DIALOG_CANCEL);
  }, nullptr);
  // Cancel returns 0, but it does not undo the faces already fetched or the suboption set with
  // them.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bc.nformbnd, 6);
  EXPECT_EQ(bc.ucellsubopt, 0);
  EXPECT_EQ(bc.transoff[2], 0);
  EXPECT_EQ(bc.bnddefopt, 1);  // the "Default" choice only by OK
}

TEST_F(BoundaryWindows, UnitCellOkStoresTheDefaultChoice) {
  calctest::nacl();
  bc.bndoption = 1;
  Cbnducell dialog;
  const int result = run<Cbnducell>(dialog, [&](Cbnducell* d) {
    pick(d, 7421, 1);  // "Primitive"
    pick(d, UCELL_SUBOPT, 2);
    pick(d, UCELL_DEFAULT, 3);
    click(d, ID_DIALOG_OK);
  }, nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.bnddefopt, 3);
  EXPECT_EQ(bc.primcell, 1u);
  ASSERT_EQ(bc.nformbnd, 6);
  EXPECT_EQ(infm[1][1].hkl[0], 1);
  EXPECT_EQ(infm[1][1].hkl[1], -1);
  EXPECT_NEAR(infm[1][0].dist, 0.0001, 1e-12);  // no bonds: 0 to 1 plus nothing
  // 3.25626 is 5.64 / sqrt(3), the spacing of the (111) planes in rock salt; these planes bound
  // the primitive cell. The opposite face lies at 0, and both are moved out by 0.0001.
  EXPECT_NEAR(infm[1][1].dist, 3.25626 + 0.0001, 1e-5);
}

// ---- forms

TEST_F(BoundaryWindows, FormsLimitDeleteAndTranslations) {
  bc.bndoption = 2;
  // Fills the list to its limit, so Add must answer with a message and leave the count at 20.
  boundaryforms(20);
  Cbndfrms dialog;
  int result = run<Cbndfrms>(dialog, [&](Cbndfrms* d) {
    EXPECT_EQ(d->GetTitle(), "Boundary - Enter Forms");
    EXPECT_TRUE(checkbox(d, FRMS_INDIVIDUAL)->IsShown());
    click(d, FRMS_ADD);  // no editor opens: nothing is waiting for one
    EXPECT_TRUE(ui.sawText("Limit reached for boundary forms: 20"));
    EXPECT_EQ(bc.nformbnd, 20);
    click(d, ID_DIALOG_CANCEL);
  }, nullptr);
  EXPECT_EQ(result, 0);

  boundaryforms(4);
  bc.natom = 1;
  // Marks each row with its form number, so that the test can tell whether the distances move up
  // along with the forms.
  for (int f = 1; f <= 4; ++f) bc.indivdst[f][1] = f;
  Cbndfrms second;
  result = run<Cbndfrms>(second, [&](Cbndfrms* d) {
    // The box is checked when translation is allowed, while transoff is 1 when it is off; clearing
    // the first box therefore gives {1, 0, 0}.
    checkbox(d, FRMS_TRANSA)->SetValue(false);
    pick(d, FRMS_SYMMETRY, 1);
    selectline(d, FRMS_LIST, 1);
    ui.answers = {MB_YES};
    click(d, FRMS_DELETE);
    EXPECT_EQ(ui.shown.back().text, "Delete boundary form number 2 ?");
    wxListBox* list = listof(d, FRMS_LIST);
    ASSERT_EQ(list->GetCount(), 3u);
    // The selection stays on the same row, which now shows the former form 3.
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_EQ(list->GetString(1).substr(0, 14), "    2       3 ");
    // The boxes and the symmetry stay as set.
    EXPECT_FALSE(checkbox(d, FRMS_TRANSA)->GetValue());
    EXPECT_EQ(radiobox(d, FRMS_SYMMETRY)->GetSelection(), 1);
    selectline(d, FRMS_LIST, 2);
    click(d, FRMS_DELETE);
    EXPECT_EQ(list->GetSelection(), 0);  // after the last form, the first row
    click(d, ID_DIALOG_OK);
  }, nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.nformbnd, 2);
  // Forms 2 and 4 are gone, so row 2 holds the distance that belonged to form 3.
  EXPECT_DOUBLE_EQ(bc.indivdst[2][1], 3);
  EXPECT_EQ(std::vector<int>(bc.transoff, bc.transoff + 3), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(bc.facesymbnd, 1);
}

TEST_F(BoundaryWindows, FormsIndividualDistancesAndMolecules) {
  bc.bndoption = 2;
  // Seven forms are too many for independent distances, so OK shows the message and indivdist
  // stays 0.
  boundaryforms(7);
  Cbndfrms dialog;
  int result = run<Cbndfrms>(dialog, [&](Cbndfrms* d) {
    checkbox(d, FRMS_INDIVIDUAL)->SetValue(true);
    click(d, ID_DIALOG_OK);
  }, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(ui.sawText("Too many forms for independent distances"));
  EXPECT_EQ(bc.indivdist, 0u);

  // Option 9 uses the same dialog for molecules. Individual distances are not offered there, and
  // the same seven forms are accepted.
  bc.bndoption = 9;
  Cbndfrms second;
  result = run<Cbndfrms>(second, [&](Cbndfrms* d) {
    EXPECT_EQ(d->GetTitle(), "Boundary - Enter Forms MOLECULES");
    EXPECT_FALSE(checkbox(d, FRMS_INDIVIDUAL)->IsShown());
    click(d, ID_DIALOG_OK);
  }, nullptr);
  EXPECT_EQ(result, 1);
}

// ---- form editor

TEST_F(BoundaryWindows, EditorNewFormThenCancel) {
  wxgen.sounds = 1;
  boundaryforms(3);
  Crevform editor;
  // Opens on form 3 as an existing form. Being the last one, it has "New Form" on the button that
  // otherwise goes to the next.
  run<Crevform>(editor, [&](Crevform* e) {
    EXPECT_EQ(e->GetTitle(), "Add/Revise Form");
    EXPECT_EQ(label(e, FORM_HEADING), "Revise boundary form number 3");
    EXPECT_EQ(label(e, FORM_NEXT), "New Form");
    click(e, FORM_NEXT);
    EXPECT_EQ(ui.bells, 1);
    EXPECT_EQ(bc.nformbnd, 4);
    EXPECT_EQ(label(e, FORM_HEADING), "Add boundary form number 4");
    // Form 4 is still new at this point, so Cancel removes it and the count returns to 3.
    click(e, ID_DIALOG_CANCEL);
  }, 3, 0, 1, nullptr);
  EXPECT_EQ(bc.nformbnd, 3);
}

TEST_F(BoundaryWindows, EditorLimitZeroIndicesAndDeclinedNewForm) {
  boundaryforms(20);
  Crevform full;
  run<Crevform>(full, [&](Crevform* e) {
    click(e, FORM_NEXT);
    EXPECT_TRUE(ui.sawText("Limit reached for forms: 20"));
    EXPECT_EQ(label(e, FORM_HEADING), "Revise boundary form number 20");
  }, 20, 0, 1, nullptr);
  EXPECT_EQ(bc.nformbnd, 20);

  boundaryforms(3);
  Crevform zero;
  {
    // Lives only inside this block, so that it is gone before the later block sets up the opposite
    // answer.
    SaveAnswers yes(wxID_OK);
    run<Crevform>(zero, [&](Crevform* e) {
      for (int i = 0; i < 3; ++i) type(e, FORM_H + i, "0");
      // The change is to be saved, but 0 0 0 describes no plane, so the editor stays on form 2 and
      // the stored indices remain as they were.
      click(e, FORM_NEXT);
      EXPECT_EQ(yes.asked, 1);
      EXPECT_TRUE(ui.sawText("Indices cannot all be zero"));
      EXPECT_EQ(label(e, FORM_HEADING), "Revise boundary form number 2");
      click(e, ID_DIALOG_OK);  // refused as well: the dialog stays open
      EXPECT_TRUE(e->IsModal());
      click(e, ID_DIALOG_CANCEL);
    }, 2, 0, 1, nullptr);
  }
  EXPECT_EQ(bc.nformbnd, 3);
  EXPECT_EQ(infm[1][1].hkl[0], 2);

  // Add (count 5), edit, Last, No: the new form goes.
  boundaryforms(5);
  Crevform added;
  {
    // Here the save question is declined. For a form just added, this drops the form itself and
    // not only the edit.
    SaveAnswers no(wxID_CANCEL);
    run<Crevform>(added, [&](Crevform* e) {
      EXPECT_EQ(label(e, FORM_HEADING), "Add boundary form number 5");
      type(e, FORM_H, "7");
      click(e, FORM_LAST);
      EXPECT_EQ(bc.nformbnd, 4);
      EXPECT_EQ(label(e, FORM_HEADING), "Revise boundary form number 4");
      EXPECT_EQ(field(e, FORM_H)->GetValue(), "4");
      // The editor now shows form 4, which is not new, so this Cancel removes nothing more.
      click(e, ID_DIALOG_CANCEL);
    }, 5, 1, 1, nullptr);
  }
  EXPECT_EQ(bc.nformbnd, 4);
}

TEST_F(BoundaryWindows, AddFormThroughTheFormsDialog) {
  bc.bndoption = 2;
  // With two atoms, row 2 of indivdst has an entry for each, and the second one is checked at the
  // end.
  bc.natom = 2;
  boundaryforms(1);
  Cbndfrms dialog;
  run<Cbndfrms>(dialog, [&](Cbndfrms* d) {
    whenshown<Crevform>([&](Crevform* e) {
      EXPECT_EQ(label(e, FORM_HEADING), "Add boundary form number 2");
      type(e, FORM_H, "1");
      type(e, FORM_H + 1, "1");
      type(e, FORM_H + 2, "1");
      type(e, FORM_DIST, "12");
      click(e, ID_DIALOG_OK);
    });
    click(d, FRMS_ADD);
    ASSERT_EQ(listof(d, FRMS_LIST)->GetCount(), 2u);
    // The form was accepted by the editor's own OK, so cancelling the outer dialog does not remove
    // it.
    click(d, ID_DIALOG_CANCEL);
  }, nullptr);
  ASSERT_EQ(bc.nformbnd, 2);
  EXPECT_EQ(infm[1][1].hkl[2], 1);
  EXPECT_DOUBLE_EQ(infm[1][1].dist, 12);
  EXPECT_DOUBLE_EQ(bc.indivdst[2][2], 12);  // the new form's row starts at its distance
}

// ---- molecule, translation limits, whole molecules

TEST_F(BoundaryWindows, MoleculeDialog) {
  bc.bndoption = 4;
  Cbndnone dialog;
  int result = run<Cbndnone>(dialog, [&](Cbndnone* d) {
    EXPECT_EQ(d->GetTitle(), "Boundary - None");
    click(d, ID_DIALOG_OK);
  }, 0, 0, nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.bndoption, 4);
  // OK turns translation off along all three axes, whatever the cell.
  EXPECT_EQ(std::vector<int>(bc.transoff, bc.transoff + 3), (std::vector<int>{1, 1, 1}));
}

TEST_F(BoundaryWindows, TranslationLimitsDialog) {
  bc.bndoption = 5;
  Cbndtr dialog;
  int result = run<Cbndtr>(dialog, [&](Cbndtr* d) {
    EXPECT_EQ(d->GetTitle(), "Boundary - Translation Limits");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(checkbox(d, TR_FIRST + 3 * i)->GetValue());
    EXPECT_EQ(field(d, TR_FIRST + 1)->GetValue(), "0");
    // Cell limits are whole numbers, so 1.5 is refused and the dialog stays open for the
    // correction.
    type(d, TR_FIRST + 2, "1.5");
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    EXPECT_TRUE(ui.sawText("'1.5' is invalid"));
    type(d, TR_FIRST + 2, "1");
    // Clears the box of the third axis (7441 + 6 = 7447), which sets transoff[2] to 1.
    checkbox(d, TR_FIRST + 6)->SetValue(false);
    click(d, ID_DIALOG_OK);
  }, nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::vector<int>(bc.transoff, bc.transoff + 3), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(bc.celllim[1][0], 1);
}

TEST_F(BoundaryWindows, WholeMoleculesDialog) {
  bc.bndoption = 8;
  Cbndmol dialog;
  int result = run<Cbndmol>(dialog, [&](Cbndmol* d) {
    EXPECT_EQ(d->GetTitle(), "Boundary - Unit Cells (Molecules in Crystal)");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(field(d, MOL_FIRSTCELL + i)->GetValue(), "1");
    EXPECT_EQ(radiobox(d, MOL_WHICH)->GetSelection(), 0);
    EXPECT_EQ(radiobox(d, MOL_WHICH)->GetString(0), "Find only symmetry-unique molecules ");
    // One above the limit of 20, to show that OK is refused before a valid count is typed.
    type(d, MOL_FIRSTCELL + 1, "21");
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    EXPECT_TRUE(ui.sawText("Value of 21 is higher than limit of 20"));
    type(d, MOL_FIRSTCELL + 1, "2");
    pick(d, MOL_WHICH, 1);
    click(d, ID_DIALOG_OK);
  }, nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.molcells[1], 2);
  EXPECT_EQ(bc.molwhich, 1);
  EXPECT_EQ(bc.bndoption, 8);
}

// ---- end to end: the Boundary command and Calculate

class BoundaryCommand : public ::testing::Test {
 protected:
  // Starts the program's globals as a real run needs them. Both records are copied before the
  // startup calls change them, and the graph window's place is set last, ahead of newmainwin in
  // the test.
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    setcontrolsizes();
    setrootdir();
    geninit();
    initapp();
    choosefonts();
    bc.wpgraph = {20, 20, 800, 600, 0};
  }
  // The windows go first, while the globals they draw from are still in place; the arrays are
  // freed next, and only then are the saved records put back.
  void TearDown() override {
    destroyallwindows();
    delallpt();
    bc = *savedbc;
    wxgen = *savedwx;
  }
  ScopedScriptedUi ui;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};

TEST_F(BoundaryCommand, FormsOnRockSalt) {
  bc.calcquery = 0;
  ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
  snprintf(wxgen.filename, sizeof wxgen.filename, "nacl.str");
  newmainwin();
  ASSERT_NE(grframe, nullptr);
  wxgen.autorecalc = 0;
  const int start = bc.bndoption;
  // The strings are captured by value because the inner driver runs later, from within the click
  // on Add.
  auto addform = [](Cbndfrms* d, const char* h, const char* k, const char* l, const char* dist) {
    whenshown<Crevform>([=](Crevform* e) {
      type(e, FORM_H, h);
      type(e, FORM_H + 1, k);
      type(e, FORM_H + 2, l);
      type(e, FORM_DIST, dist);
      click(e, ID_DIALOG_OK);
    });
    click(d, FRMS_ADD);
  };
  auto forms = [&](Cbndfrms* d) {
    // Empties the list from the top, one question per form, so the reply is set again on each
    // pass. The loop ends because each Yes lowers nformbnd.
    while (bc.nformbnd > 0) {
      selectline(d, FRMS_LIST, 0);
      ui.answers = {MB_YES};
      click(d, FRMS_DELETE);
    }
    addform(d, "1", "0", "0", "10");
    addform(d, "1", "1", "1", "12");
    pick(d, FRMS_SYMMETRY, 0);  // "Same as atom symmetry"
    click(d, ID_DIALOG_OK);
  };
  auto chooser = [&](Cbndry* c) {
    // The forms dialog opens only after the chooser has closed with OK, so its driver is
    // registered here, ahead of that click.
    whenshown<Cbndfrms>(forms);
    choose(c, 1);  // "Enter forms"
    click(c, ID_DIALOG_OK);
  };
  // From whatever the file holds, through the chooser to the forms.
  if (start == 1) {
    whenshown<Cbnducell>([&](Cbnducell* u) {
      whenshown<Cbndry>(chooser);
      click(u, UCELL_CHANGE);
    });
  } else {
    // Only the way in from option 1 is scripted; FAIL leaves the test here, before a dialog
    // without a driver could open.
    FAIL() << "examples/nacl.str holds boundary option " << start;
  }
  ModalWatch watch;
  wxCommandEvent boundary(wxEVT_MENU, 13941);
  boundary.SetEventObject(grframe);
  // Returns after the whole chain of dialogs has closed, so the results can be checked right away.
  grframe->ProcessWindowEvent(boundary);
  EXPECT_EQ(bc.bndoption, 2);
  EXPECT_EQ(bc.nformbnd, 2);
  EXPECT_EQ(wxgen.modified, 1);

  wxCommandEvent calculate(wxEVT_MENU, 13860);
  calculate.SetEventObject(grframe);
  grframe->ProcessWindowEvent(calculate);
  // Six cube faces from (1 0 0) and eight octahedron faces from (1 1 1) make 14.
  EXPECT_EQ(bc.nfacebnd, 14);
  // The (1 1 1) planes satisfy x + y + z = 12 * sqrt(3) = 20.78. That lies between 20 at the
  // middle of a cube edge and 30 at a corner, so each of the 8 corners is cut off into 3 new ones.
  EXPECT_EQ(bc.ncorner, 24);
  // The cube of edge 20 has volume 8000. Each cut removes a corner with legs of 30 - 20.785 =
  // 9.215, a volume of 9.215^3 / 6 = 130.43, and eight of them leave 6956.53.
  EXPECT_NEAR(bc.ucvolume, 6956.53, 0.01);
}

}  // namespace boundarydialogs
