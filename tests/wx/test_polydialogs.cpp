// The polyhedron dialogs and the crystal forms for display, run modally: the polyhedra list,
// the polyhedron record editor and the display-forms dialog with the form editor.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/wx.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/startup.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "core/wx/mainwin.h"
#include "core/wx/realapp.h"
#include "display/wx/ccrysedges.h"
#include "display/wx/cgl3d.h"
#include "display/wx/cortep.h"
#include "display/wx/cpalcols.h"
#include "display/wx/stylecontrols.h"
#include "gui/wx/graxframe.h"
#include "input/bondlist.h"
#include "input/displayforms.h"
#include "input/polyinput.h"
#include "input/wx/cfaces.h"
#include "input/wx/cpolydata.h"
#include "input/wx/cpolyhedra.h"
#include "input/wx/crevform.h"
#include "strfile/openfile.h"
#include "tests/calc/calcfixture.h"
#include "tests/input/polyfixture.h"
#include "tests/wx/dialogdriver.h"

namespace polydialogs {

using polytest::form;
using polytest::poly;

// Both list dialogs driven here, the polyhedra list and the display forms, give their list box
// this id, so listof() and selectline() work on either one.
enum { ID_LIST = 6042 };

// The id has to belong to a text control of this dialog. For any other id the cast gives null, and
// the callers use the result without testing it.
wxTextCtrl* field(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }
// SetValue() sends a text event, as typing does, so a dialog that follows its fields sees the new
// text before any button is clicked. The colour test depends on this; ChangeValue() would send
// nothing.
void type(wxWindow* d, int id, const char* text) { field(d, id)->SetValue(text); }
wxString label(wxWindow* d, int id) { return d->FindWindow(id)->GetLabel(); }
wxListBox* listof(wxWindow* d) { return dynamic_cast<wxListBox*>(d->FindWindow(ID_LIST)); }
wxString choiceof(wxWindow* d, int id) { return dynamic_cast<wxChoice*>(d->FindWindow(id))->GetStringSelection(); }
// Setting a radio box from code sends no event, so a test that uses this checks what the dialog
// reads from the box later, usually at OK.
void choose(wxWindow* d, int id, int item) { dynamic_cast<wxRadioBox*>(d->FindWindow(id))->SetSelection(item); }

void selectline(wxWindow* d, int line) {
  wxListBox* list = listof(d);
  list->SetSelection(line);
  wxCommandEvent event(wxEVT_LISTBOX, ID_LIST);
  event.SetEventObject(list);
  event.SetInt(line);
  list->ProcessWindowEvent(event);
}

// A click on a radio button: it is checked and tells its dialog.
void pick(wxWindow* d, int id) {
  auto* button = dynamic_cast<wxRadioButton*>(d->FindWindow(id));
  // A failed ASSERT returns from this helper only. The calling test goes on, with the failure
  // recorded and no event sent.
  ASSERT_NE(button, nullptr) << id;
  button->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, id);
  event.SetEventObject(button);
  event.SetInt(1);
  button->ProcessWindowEvent(event);
}

// Gives the positions, 0 to 5, of the checked buttons among ids 6022 to 6027; button 6026 is
// reported as 4. It returns a list and not one number, so that no button checked, or two at once,
// shows up as a failed comparison.
std::vector<int> checkedhachures(wxWindow* d) {
  std::vector<int> on;
  for (int k = 0; k < 6; ++k)
    if (dynamic_cast<wxRadioButton*>(d->FindWindow(6022 + k))->GetValue()) on.push_back(k);
  return on;
}

// Fixture for dialogs run on their own, without the graphics window. Each test fills the global
// records, runs one modal dialog with a driver that acts as the user, and then compares the
// records with what the dialog should have stored. Message boxes take their answers from `ui`, and
// calls reported by stubs collect in `calls`.
class PolyDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
    setStubRecorder([this](const std::string& call) { calls.push_back(call); });
  }
  void TearDown() override {
    // The recorder holds a pointer to this fixture, so it must be taken out before the fixture is
    // destroyed; a later stub call would otherwise write into a dead object.
    setStubRecorder(nullptr);
    Paths::overrideProgramDir("");
    calctest::freshstructure();
  }
  // Runs a dialog modally and returns the result of dodialog(). The driver is handed over first
  // because dodialog() does not return until the dialog is closed, so the driver has to close it
  // on its last step. Callers name D explicitly: only then does a lambda convert to the
  // std::function parameter, since D could not be deduced from it. The remaining arguments go to
  // dodialog() unchanged.
  template <class D, class... A>
  int run(D& dialog, std::function<void(D*)> driver, A... args) {
    whenshown<D>(driver);
    Guard guard(dialog);
    return dialog.dodialog(args...);
  }
  ScopedScriptedUi ui;
  std::vector<std::string> calls;
};


TEST_F(PolyDialogs, ListLinesDeletingAndTheOtherSettings) {
  poly(6, 22, 8, 2.1);
  bc.listsel = 5;  // beyond the list: the first line
  CPolyhedra dialog;
  const int result = run<CPolyhedra>(dialog, [&](CPolyhedra* d) {
    EXPECT_EQ(d->GetTitle(), "Polyhedra");
    EXPECT_EQ(d->helppage, "hidd_input1_polyhedra.htm");
    EXPECT_EQ(label(d, 6029), "  No.   C.N.  Central    Ligands                    Max. dist.");
    wxListBox* list = listof(d);
    ASSERT_EQ(list->GetCount(), 1u);
    // The columns repeat the arguments of poly(): record 1, coordination number 6, central atom
    // 22, ligand 8 with six unused ligand places as 0, and the distance to four decimals.
    EXPECT_EQ(list->GetString(0), "    1     6     22      8   0   0   0   0   0   0    2.1000");
    EXPECT_EQ(list->GetSelection(), 0);
    bool polyshown = false;
    // The driver of an inner dialog is registered before the click that opens it, since that click
    // returns only when the inner dialog has closed. The flag set inside is checked afterwards, so
    // a dialog that never appeared fails the test.
    whenshown<Cglpoly>([&](Cglpoly* p) {
      polyshown = p->GetTitle() == "3D Polyhedra";
      click(p, ID_DIALOG_CANCEL);
    });
    click(d, 6109);
    EXPECT_TRUE(polyshown);
    wxString ellipsoids;
    whenshown<Cortep>([&](Cortep* e) {
      ellipsoids = e->GetTitle();
      click(e, ID_DIALOG_CANCEL);
    });
    click(d, 6112);
    EXPECT_EQ(ellipsoids, "Thermal Ellipsoid Parameters");
    // Both buttons opened their real dialogs; no stub reported a call.
    EXPECT_TRUE(calls.empty());
    ui.answers = {MB_NO};
    click(d, 6047);
    EXPECT_EQ(ui.shown.back().text, "Delete input polyhedron number 1 ?");
    EXPECT_EQ(ui.shown.back().caption, "");
    EXPECT_EQ(list->GetCount(), 1u);
    // The same button with the other answer: No left the line in place, Yes removes it and puts
    // the stored selection back to 0.
    ui.answers = {MB_YES};
    click(d, 6047);
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_EQ(bc.listsel, 0);
    // Nothing selected: Revise and Delete do nothing.
    const size_t asked = ui.shown.size();
    click(d, 6047);
    click(d, 6095);
    EXPECT_EQ(ui.shown.size(), asked);
    click(d, ID_DIALOG_CANCEL);
  }, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bc.npoly, 0);  // Cancel keeps what the buttons did
}

TEST_F(PolyDialogs, AddOnAnEmptyListShowsTheDefaults) {
  CPolyhedra dialog;
  run<CPolyhedra>(dialog, [&](CPolyhedra* d) {
    whenshown<Cpolydata>([&](Cpolydata* e) {
      EXPECT_EQ(e->GetTitle(), "Input Polyhedron Data");
      EXPECT_EQ(e->helppage, "hidd_input1_polydat.htm");
      EXPECT_EQ(label(e, 6029), "Add polyhedron number 1");
      // The stepping button reads "New" when the editor stands on the last record and "Next" when
      // another one follows.
      EXPECT_EQ(label(e, 6061), "New");
      EXPECT_EQ(field(e, 6113)->GetValue(), "4");
      EXPECT_EQ(field(e, 6114)->GetValue(), "14");
      EXPECT_EQ(field(e, 6115)->GetValue(), "8");
      for (int id = 6116; id <= 6121; ++id) EXPECT_EQ(field(e, id)->GetValue(), "0") << id;
      EXPECT_EQ(field(e, 6041)->GetValue(), "2");
      EXPECT_EQ(field(e, 6122)->GetValue(), "0");
      EXPECT_EQ(field(e, 6127)->GetValue(), "255");
      EXPECT_EQ(choiceof(e, 6132), "15 black");
      EXPECT_EQ(choiceof(e, 6133), "0 white");
      EXPECT_EQ(field(e, 6134)->GetValue(), "1");
      EXPECT_EQ(field(e, 6135)->GetValue(), "0");
      EXPECT_EQ(field(e, 6136)->GetValue(), "0.3");
      EXPECT_FALSE(dynamic_cast<wxCheckBox*>(e->FindWindow(6137))->GetValue());
      EXPECT_EQ(checkedhachures(e), std::vector<int>{0});
      // Out of range at OK: the message, and the dialog stays.
      type(e, 6113, "33");
      click(e, ID_DIALOG_OK);
      EXPECT_TRUE(e->IsModal());
      EXPECT_TRUE(ui.sawText("Value of 33 is higher than limit of 32"));
      // The first field is put right before the second goes out of range, so the second refusal
      // can only come from the 256.
      type(e, 6113, "6");
      type(e, 6124, "256");
      click(e, ID_DIALOG_OK);
      EXPECT_TRUE(e->IsModal());
      EXPECT_TRUE(ui.sawText("Value of 256 is higher than limit of 255"));
      click(e, ID_DIALOG_CANCEL);
    });
    click(d, 6048);
    EXPECT_EQ(bc.npoly, 0);  // Cancel took the new record back
    EXPECT_EQ(listof(d)->GetCount(), 0u);
  }, nullptr);
}

TEST_F(PolyDialogs, AddedAndStoredStaysAfterCancelOfTheList) {
  bc.newextent = 0;
  bc.ligandsph = 0;
  CPolyhedra dialog;
  const int result = run<CPolyhedra>(dialog, [&](CPolyhedra* d) {
    whenshown<Cpolydata>([&](Cpolydata* e) {
      type(e, 6113, "6");
      type(e, 6114, "22");
      type(e, 6041, "2.1");
      click(e, ID_DIALOG_OK);
    });
    // The option is changed before the record is added, so that the final Cancel has both to deal
    // with: the stored record stays, the option is dropped.
    choose(d, 6022, 2);
    click(d, 6048);
    ASSERT_EQ(listof(d)->GetCount(), 1u);
    EXPECT_EQ(listof(d)->GetString(0), "    1     6     22      8   0   0   0   0   0   0    2.1000");
    click(d, ID_DIALOG_CANCEL);
  }, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bc.npoly, 1);
  EXPECT_EQ(bc.ligandsph, 0);  // the options wait for OK
  EXPECT_EQ(bc.newextent, 0);
}

TEST_F(PolyDialogs, OnlyTheLigandOptionAndOk) {
  poly(6, 22, 8, 2.1);
  bc.newextent = 0;
  bc.ligandsph = 0;
  bc.polligrad = 0.25;
  CPolyhedra dialog;
  const int result = run<CPolyhedra>(dialog, [&](CPolyhedra* d) {
    EXPECT_EQ(field(d, 6110)->GetValue(), "0.25");
    choose(d, 6022, 1);
    click(d, ID_DIALOG_OK);
  }, nullptr);
  EXPECT_EQ(result, 1);
  // Choosing another ligand option also sets newextent, which started at 0. The untouched radius
  // must come through its text field unchanged.
  EXPECT_EQ(bc.newextent, 1);
  EXPECT_EQ(bc.ligandsph, 1);
  EXPECT_DOUBLE_EQ(bc.polligrad, 0.25);
}

// Follows one editor through three records. "New" on record 1 makes record 2 as a copy, "Last"
// goes back to record 1, "New" or "Next" goes forward again, and another "New" makes record 3.
// Cancel then removes record 3 alone, so npoly runs 1, 2, 3 and ends at 2.
TEST_F(PolyDialogs, NextOnTheLastRingsAndAppendsCancelDropsOnlyThat) {
  poly(6, 22, 8, 2.1);
  wxgen.sounds = 1;
  wxgen.nosavequery = 0;
  SaveAnswers answers(wxID_OK);
  Cpolydata editor;
  const int result = run<Cpolydata>(editor, [&](Cpolydata* e) {
    EXPECT_EQ(label(e, 6029), "Revise polyhedron number 1");
    EXPECT_EQ(label(e, 6061), "New");
    click(e, 6061);
    EXPECT_EQ(answers.asked, 0);  // nothing changed
    EXPECT_EQ(ui.bells, 1);
    EXPECT_EQ(bc.npoly, 2);
    EXPECT_EQ(label(e, 6029), "Add polyhedron number 2");
    EXPECT_EQ(field(e, 6113)->GetValue(), "6");  // a copy of record 1
    // Only the spacing changed: "Last" asks.
    click(e, 6060);
    EXPECT_EQ(answers.asked, 1);  // the new record counts as changed
    // "Last" has gone back to record 1, so this spacing belongs to inpo[0]. The next step forward
    // asks again and stores it there.
    type(e, 6136, "0.45");
    click(e, 6061);
    EXPECT_EQ(answers.asked, 2);
    EXPECT_DOUBLE_EQ(inpo[0].hachspace, 0.45);
    EXPECT_EQ(label(e, 6061), "New");
    click(e, 6061);  // on the last again: a third record
    EXPECT_EQ(bc.npoly, 3);
    EXPECT_EQ(ui.bells, 2);
    click(e, ID_DIALOG_CANCEL);
  }, 1, 0, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bc.npoly, 2);
}

// OK refuses a value out of range and stays open, but stepping to another record brings it to the
// nearest limit: 33 becomes 32, 300 becomes 255 and -4 becomes 0. Two records are needed so that
// the button steps forward and does not append.
TEST_F(PolyDialogs, SteppingClampsWhatOkWouldRefuse) {
  poly(6, 22, 8, 2.1);
  poly(4, 14, 8, 1.8);
  wxgen.nosavequery = 0;
  SaveAnswers answers(wxID_OK);
  Cpolydata editor;
  run<Cpolydata>(editor, [&](Cpolydata* e) {
    type(e, 6113, "33");
    type(e, 6122, "300");
    type(e, 6129, "-4");
    click(e, 6061);
    EXPECT_EQ(answers.asked, 1);
    click(e, ID_DIALOG_CANCEL);
  }, 1, 0, nullptr);
  // Record 1 was stored by the step, so the Cancel given on record 2 does not undo it. inpo counts
  // from 0 while polyfieldsof() counts from 1; both lines read the same record.
  EXPECT_EQ(inpo[0].cn, 32);
  const PolyFields f = polyfieldsof(1);
  EXPECT_EQ(f.rim[0], 255);
  EXPECT_EQ(f.fill[2], 0);
  // The middle fill value was not typed over and keeps its 255.
  EXPECT_EQ(f.fill[1], 255);
}

TEST_F(PolyDialogs, LastFromTheThirdLineMovesTheSelection) {
  poly(6, 22, 8, 2.1);
  poly(4, 14, 8, 1.8);
  poly(8, 20, 9, 2.6);
  CPolyhedra dialog;
  run<CPolyhedra>(dialog, [&](CPolyhedra* d) {
    whenshown<Cpolydata>([&](Cpolydata* e) {
      EXPECT_EQ(label(e, 6029), "Revise polyhedron number 3");
      click(e, 6060);
      EXPECT_EQ(label(e, 6029), "Revise polyhedron number 2");
      EXPECT_EQ(label(e, 6061), "Next");
      click(e, ID_DIALOG_OK);
    });
    selectline(d, 2);
    click(d, 6095);
    EXPECT_EQ(listof(d)->GetSelection(), 1);
    click(d, ID_DIALOG_OK);
  }, nullptr);
}

TEST_F(PolyDialogs, HachureButtonsKeepOneChecked) {
  poly(6, 22, 8, 2.1);
  inpo[0].fillpat = 40;  // from a damaged file: no item chosen, nothing else
  Cpolydata editor;
  const int result = run<Cpolydata>(editor, [&](Cpolydata* e) {
    EXPECT_EQ(choiceof(e, 6133), "");
    dynamic_cast<wxChoice*>(e->FindWindow(6133))->SetSelection(3);
    // Button 6026 lies 4 past the first hachure button, 6024 lies 2 past it. The last one picked
    // is what OK stores in hachpat.
    pick(e, 6026);
    EXPECT_EQ(checkedhachures(e), std::vector<int>{4});
    pick(e, 6024);
    EXPECT_EQ(checkedhachures(e), std::vector<int>{2});
    click(e, ID_DIALOG_OK);
  }, 1, 0, nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(inpo[0].hachpat, 2);
  EXPECT_EQ(inpo[0].fillpat, 3);
}

// ---- crystal forms for display

TEST_F(PolyDialogs, NoneWarnsThenClearsTheIndependentForms) {
  // The first argument chooses the list: 0 adds a form for display, 1 a boundary form. The indices
  // and the distance follow.
  form(0, 1, 0, 0, 2.0);
  form(0, 1, 1, 1, 3.0);
  bc.dispformmode = DispFormMode::independent;
  // Made-up counts of edges and corners, so that the zeros at the end prove they were cleared
  // together with the forms.
  bc.nedge = 12;
  bc.ncorner = 8;
  Cfaces dialog;
  const int result = run<Cfaces>(dialog, [&](Cfaces* d) {
    EXPECT_EQ(d->GetTitle(), "Crystal Forms for Display");
    EXPECT_EQ(d->helppage, "hidd_input1_faces.htm");
    EXPECT_TRUE(d->FindWindow(6094)->IsEnabled());
    ASSERT_EQ(listof(d)->GetCount(), 2u);
    EXPECT_EQ(listof(d)->GetString(1), "    2       1     1     1      3.0000");
    bool opened = false;
    whenshown<Ccrysedges>([&](Ccrysedges* edges) {
      opened = true;
      EXPECT_FALSE(edges->FindWindow(StyleId::FORMS)->IsEnabled());  // no way back to this one
    });
    click(d, 6094);
    EXPECT_TRUE(opened);
    choose(d, 6022, DispFormMode::none);
    // Cancel at the warning returns to the open dialog with both forms still there. Only the
    // second OK, confirmed this time, deletes them.
    ui.answers = {MB_CANCEL};
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, "Independent display faces will be deleted");
    EXPECT_EQ(ui.shown.back().caption, "");
    EXPECT_EQ(bc.nformdisp, 2);
    ui.answers = {MB_OK};
    click(d, ID_DIALOG_OK);
  }, 0, nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.nformdisp, 0);
  EXPECT_EQ(bc.nedge, 0);
  EXPECT_EQ(bc.ncorner, 0);
  EXPECT_EQ(bc.dispformmode, DispFormMode::none);
}

TEST_F(PolyDialogs, SameAsBoundaryCopiesTheBoundaryForms) {
  form(1, 1, 0, 0, 2.5);
  form(1, 1, 1, 0, 3.5);
  bc.facesymbnd = 1;
  bc.dispformmode = DispFormMode::none;
  Cfaces dialog;
  const int result = run<Cfaces>(dialog, [&](Cfaces* d) {
    EXPECT_FALSE(d->FindWindow(6094)->IsEnabled());  // opened from the edge dialog
    EXPECT_EQ(listof(d)->GetCount(), 0u);
    choose(d, 6022, DispFormMode::sameAsBoundary);
    // Item 2 is chosen here, yet facesymdisp ends as 1, the boundary's own setting: with this mode
    // the symmetry choice comes from the boundary together with its forms.
    choose(d, 6025, 2);
    click(d, ID_DIALOG_OK);
  }, 1, nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(bc.dispformmode, DispFormMode::sameAsBoundary);
  EXPECT_EQ(bc.nformdisp, 2);
  // The second copied form is (1 1 0), so its middle index is 1; the first form, (1 0 0), would
  // give 0.
  EXPECT_EQ(infm[0][1].hkl[1], 1);
  EXPECT_EQ(bc.facesymdisp, 1);
}

TEST_F(PolyDialogs, FormsAddedRevisedAndDeleted) {
  bc.dispformmode = DispFormMode::independent;
  Cfaces dialog;
  const int result = run<Cfaces>(dialog, [&](Cfaces* d) {
    whenshown<Crevform>([&](Crevform* e) { click(e, ID_DIALOG_CANCEL); });
    click(d, 6048);
    EXPECT_EQ(bc.nformdisp, 0);  // Cancel in the form editor: as before
    EXPECT_EQ(listof(d)->GetCount(), 0u);
    whenshown<Crevform>([&](Crevform* e) {
      type(e, 7464, "1");
      type(e, 7465, "1");
      type(e, 7466, "0");
      type(e, 7467, "4.5");
      click(e, ID_DIALOG_OK);
    });
    click(d, 6048);
    ASSERT_EQ(listof(d)->GetCount(), 1u);
    EXPECT_EQ(listof(d)->GetString(0), "    1       1     1     0      4.5000");
    whenshown<Crevform>([&](Crevform* e) {
      type(e, 7467, "5");
      click(e, ID_DIALOG_OK);
    });
    // Revise and Delete act on the selected line, so the line is selected anew before each of
    // them.
    selectline(d, 0);
    click(d, 6046);
    EXPECT_EQ(listof(d)->GetString(0), "    1       1     1     0      5.0000");
    ui.answers = {MB_YES};
    selectline(d, 0);
    click(d, 6047);
    EXPECT_EQ(ui.shown.back().text, "Delete display form number 1 ?");
    EXPECT_EQ(listof(d)->GetCount(), 0u);
    click(d, ID_DIALOG_CANCEL);
  }, 0, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bc.nformdisp, 0);
}

TEST_F(PolyDialogs, TheTwentyFirstFormIsRefused) {
  for (int i = 1; i <= 20; ++i) form(0, i, 0, 0, 1.0);
  bc.dispformmode = DispFormMode::independent;
  Cfaces dialog;
  run<Cfaces>(dialog, [&](Cfaces* d) {
    // No driver for the form editor is registered, because with 20 forms the button must give the
    // message and not open it.
    click(d, 6048);
    EXPECT_TRUE(ui.sawText("Limit reached for display forms: 20"));
    EXPECT_EQ(listof(d)->GetCount(), 20u);
    click(d, ID_DIALOG_CANCEL);
  }, 0, nullptr);
  EXPECT_EQ(bc.nformdisp, 20);
}

TEST_F(PolyDialogs, ColourFieldsAndChooserButtons) {
  poly(6, 22, 8, 2.1);
  Cpolydata editor;
  run<Cpolydata>(editor, [&](Cpolydata* e) {
    type(e, 6128, "128");  // typing reaches the swatch's colour at once
    EXPECT_EQ(e->fields.fill[1], 128);
    type(e, 6128, "12x");  // not a number yet: left as it was
    EXPECT_EQ(e->fields.fill[1], 128);
    auto cancel = [](Cpalcols*) { return static_cast<int>(ID_DIALOG_CANCEL); };
    // wxTEST_DIALOG answers the chooser's modal loop with the id returned by the lambda and fails
    // if no dialog was shown. The fill button is clicked first and the rim button second, which
    // fixes the order expected in `calls`.
    wxTEST_DIALOG(click(e, 6131), Answer<Cpalcols>(cancel));
    wxTEST_DIALOG(click(e, 6126), Answer<Cpalcols>(cancel));
    click(e, ID_DIALOG_OK);
  }, 1, 0, nullptr);
  // The chooser (cancelled) is told what it chooses for.
  EXPECT_EQ(calls, (std::vector<std::string>{"Cpalcols::dodialog(poly fill)", "Cpalcols::dodialog(polyhedron rims)"}));
}

// ---- through the graphics window's commands, on rock salt

class PolyCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opening a structure and a window changes both global records throughout, so they are copied
    // whole before any start-up call touches them.
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    setcontrolsizes();
    setrootdir();
    geninit();
    initapp();
    choosefonts();
    bc.wpgraph = {20, 20, 800, 600, 0};
  }
  // The windows go first, while the data they draw still exists. The saved records are put back
  // last, so that nothing the two calls above write to them reaches the next test.
  void TearDown() override {
    destroyallwindows();
    delallpt();
    bc = *savedbc;
    wxgen = *savedwx;
  }
  // Sends a menu command to the graphics window as its menu would. The event is handled before
  // this returns, including any modal dialog it opens, so results can be checked on the next line.
  static void command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(grframe);
    grframe->ProcessWindowEvent(event);
  }
  ScopedScriptedUi ui;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};

TEST_F(PolyCommands, OctahedraAndDisplayFormsOnRockSalt) {
  bc.calcquery = 0;
  ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
  std::snprintf(wxgen.filename, sizeof wxgen.filename, "nacl.str");
  newmainwin();
  ASSERT_NE(grframe, nullptr);
  // With automatic recalculation off, the first command only stores the polyhedron. The generated
  // ones are counted after command 13860.
  wxgen.autorecalc = 0;
  ASSERT_EQ(bc.bndoption, Boundary::unitcell);
  ASSERT_EQ(bc.npoly, 0);
  ModalWatch watch;
  // Cl centred octahedra of Na at 2.82 A (a = 5.64 A).
  whenshown<CPolyhedra>([&](CPolyhedra* d) {
    whenshown<Cpolydata>([&](Cpolydata* e) {
      type(e, 6113, "6");
      type(e, 6114, "17");
      type(e, 6115, "11");
      // The limit lies between the six Na at 2.82 A and the next Na shell at 5.64 x 0.866 = 4.88
      // A, so exactly the octahedron is found.
      type(e, 6041, "3.0");
      click(e, ID_DIALOG_OK);
    });
    click(d, 6048);
    click(d, ID_DIALOG_OK);
  });
  // Cleared just before the command, so that the 1 checked afterwards comes from this command and
  // not from opening the file.
  wxgen.modified = 0;
  command(13944);
  EXPECT_EQ(bc.npoly, 1);
  EXPECT_EQ(wxgen.modified, 1);
  command(13860);
  // In the cell from 0 to 1, only the Cl at its centre has all six Na: those at the edge
  // centres lose some beyond the faces.
  EXPECT_EQ(bc.ngnpoly, 1);

  whenshown<Cfaces>([&](Cfaces* d) {
    // Opened from the graphics window, the edge button is enabled, as when dodialog() is given 0
    // for its first argument.
    EXPECT_TRUE(d->FindWindow(6094)->IsEnabled());
    choose(d, 6022, DispFormMode::none);
    click(d, ID_DIALOG_OK);
  });
  wxgen.modified = 0;
  command(13942);
  EXPECT_EQ(bc.dispformmode, DispFormMode::none);
  EXPECT_EQ(bc.nformdisp, 0);
  EXPECT_EQ(wxgen.modified, 1);
}

}  // namespace polydialogs
