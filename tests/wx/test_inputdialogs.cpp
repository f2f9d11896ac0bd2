// The title and cell dialog, the input atom list, the input listing and the coordination
// dialog run modally, and the graphics window's commands that open them.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontdlg.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/radiobox.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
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
#include "core/wx/textframe.h"
#include "gui/doccommands.h"
#include "gui/wx/graxframe.h"
#include "input/wx/catoms.h"
#include "input/wx/catomsnote.h"
#include "input/wx/ccoord.h"
#include "input/wx/clstinp.h"
#include "input/wx/ctitleaxes.h"
#include "strfile/openfile.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogdriver.h"

namespace inputdialogs {

// Control ids of the dialogs.
enum {
  // Tests reach the controls by these numbers alone, through FindWindow. The helpers below
  // dereference what they find without a check, so a number that no longer matches its dialog
  // crashes the test instead of failing an expectation.
  TA_TITLE = 7501,
  TA_AXES = 7502,
  TA_CELL = 7503,  // a, b, c, alpha, beta, gamma
  TA_FONT = 7518,
  TA_FONTLINE = 7519,
  AT_HEADING = 7601,
  AT_LIST = 7602,
  AT_ADD = 7604,
  AT_DELETE = 7605,
  AT_RANGE = 7606,
  AT_FROM = 7607,
  AT_TO = 7608,
  AT_FILENAME = 7609,
  AT_READ = 7610,
  AT_COORD = 7612,
  AT_HEXCART = 7615,
  AT_DX = 7617,
  AT_TRANSLATE = 7620,
  AT_TFACTORS = 7622,
  CO_WHICH = 7701,
  CO_ATOMTEXT = 7702,
  CO_CENTRAL = 7703,
  CO_LIGAND = 7704,
  CO_ANGLES = 7705,
  // Section s of the listing has its check box at LI_FIRST + s, so the box labelled Polyhedra,
  // section 5, is 7806.
  LI_FIRST = 7801,
  LI_ALLON = 7830,
};

// Gives null both when no control has the id and when the control is of another class. Callers use
// the result at once, so they must name a control that exists in the open dialog.
wxTextCtrl* field(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }
// SetValue also sends a text event, as typing would, so handlers that follow a field's text run
// here.
void type(wxWindow* d, int id, const wxString& text) { field(d, id)->SetValue(text); }
wxListBox* listof(wxWindow* d) { return dynamic_cast<wxListBox*>(d->FindWindow(AT_LIST)); }
wxCheckBox* checkbox(wxWindow* d, int id) { return dynamic_cast<wxCheckBox*>(d->FindWindow(id)); }
bool shown(wxWindow* d, int id) { return d->FindWindow(id)->IsShown(); }

// Setting the selection from code sends no event in wxWidgets, so the click's event is built by
// hand. The line goes into SetInt, the list is named as sender, and the event climbs from the list
// to the dialog that handles it.
void selectline(wxWindow* d, int line) {
  wxListBox* list = listof(d);
  list->SetSelection(line);
  wxCommandEvent event(wxEVT_LISTBOX, AT_LIST);
  event.SetEventObject(list);
  event.SetInt(line);
  list->ProcessWindowEvent(event);
}

// The same for the axes choice: the selection is set first, so a handler that asks the control and
// one that reads the event see the same index. The dialog may close and reopen before this
// returns.
void chooseaxes(wxWindow* d, int index) {
  auto* choice = dynamic_cast<wxChoice*>(d->FindWindow(TA_AXES));
  choice->SetSelection(index);
  wxCommandEvent event(wxEVT_CHOICE, TA_AXES);
  event.SetEventObject(choice);
  event.SetInt(index);
  choice->ProcessWindowEvent(event);
}

// A file that is missing or cannot be opened gives an empty string, the same as an empty file.
// Tests that compare two readings therefore also check the size or the content of one of them.
std::string readtext(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Answers the font chooser with `face` at `size` points.
class ChooseFont : public wxModalDialogHook {
 public:
  // From here until destruction wxWidgets asks this hook about modal dialogs before showing them,
  // so an instance must outlive the click that opens the font chooser.
  ChooseFont(const wxString& face, int size) : face_(face), size_(size) { Register(); }
  ~ChooseFont() override { Unregister(); }
  int asked = 0;

 protected:
  // Returning wxID_NONE lets a dialog appear as usual, which is why the title dialog itself still
  // runs under this hook. Other values become the result of ShowModal without showing anything, so
  // the font has to be placed in the chooser's data here, where a user's choice would have gone.
  int Enter(wxDialog* dialog) override {
    auto* chooser = dynamic_cast<wxFontDialog*>(dialog);
    if (!chooser) return wxID_NONE;
    ++asked;
    chooser->GetFontData().SetChosenFont(wxFont(wxFontInfo(size_).FaceName(face_)));
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}

 private:
  wxString face_;
  int size_;
};

class InputDialogs : public ::testing::Test {
 protected:
  // The global records are copied before freshstructure touches them, so TearDown can hand later
  // tests what this one found. The per-user directory becomes a temporary one, where the tests
  // then look for INPUT.ORD and BONDS.ORD.
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    calctest::freshstructure();
    Paths::overrideUserDir(user.path());
    setStubRecorder([this](const std::string& call) { calls.push_back(call); });
  }
  // The recorder goes first because its lambda holds this fixture's address. Windows are destroyed
  // while the test's data still exist, and the saved records return last, overwriting whatever the
  // earlier steps left in bc and wxgen.
  void TearDown() override {
    setStubRecorder(nullptr);
    destroyallwindows();
    Paths::overrideUserDir("");
    delallpt();
    bc = *savedbc;
    wxgen = *savedwx;
  }
  template <class D, class... A>
  auto run(D& dialog, std::function<void(D*)> driver, A... args) {
    // The driver is queued before dodialog is called, because dodialog returns only after the
    // modal loop has ended. The driver runs inside that loop and has to close the dialog, normally
    // by clicking OK or Cancel.
    whenshown<D>(driver);
    Guard guard(dialog);
    // Without further arguments the dialog gets a null parent. The test is made at compile time so
    // that a dialog with another signature, such as Ccoord with an atom number and a parent, is
    // never compiled against dodialog(nullptr).
    if constexpr (sizeof...(A) == 0) return dialog.dodialog(nullptr);
    else return dialog.dodialog(args...);
  }
  // n atoms "A1" ... at x = number / 100.
  static void atoms(int n) {
    // Numbers start at 1 while inat starts at 0: inat[1] is "A2" at x = 0.02, which a translation
    // by 0.5 moves to 0.52.
    for (int i = 1; i <= n; ++i) calctest::addatom(("A" + std::to_string(i)).c_str(), 1, i / 100.0, 0, 0);
  }
  // A structure in the graphics window: examples/nacl.str read and calculated.
  static void graphicswindow() {
    // The structure file is opened before the window is made, so the window starts with data. A
    // failed ASSERT here leaves this helper only, and the calling test carries on.
    setcontrolsizes();
    setrootdir();
    geninit();
    initapp();
    choosefonts();
    bc.wpgraph = {20, 20, 800, 600, 0};
    bc.calcquery = 0;
    ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
    newmainwin();
    ASSERT_NE(grframe, nullptr);
  }
  // Message boxes land in ui.shown instead of on the screen, and ui.answers can script the replies
  // in order. Tests that look for one message among several steps call ui.clear() in between.
  ScopedScriptedUi ui;
  TempDir user;
  std::vector<std::string> calls;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};

// ---- Title-Axes

TEST_F(InputDialogs, NewDataOpensOnUnitCartesian) {
  bc.axtype = AxesType::cartesian;
  wxgen.title[0] = '\0';
  // Values that are wrong for unit Cartesian axes, so that the 1 and 90 found after OK must have
  // been stored by the dialog.
  bc.cellabc[0] = 7;
  bc.cellang[1] = 100;
  CTitleAxes dialog;
  const int result = run<CTitleAxes>(dialog, [](CTitleAxes* d) {
    EXPECT_EQ(d->GetTitle(), "Title-Axes");
    EXPECT_EQ(d->helppage, "hidd_input1_titleaxes.htm");
    EXPECT_EQ(dynamic_cast<wxChoice*>(d->FindWindow(TA_AXES))->GetStringSelection(), "unit Cartesian");
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(shown(d, TA_CELL + k)) << k;
    EXPECT_EQ(field(d, TA_TITLE)->GetValue(), "");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  // All six cell values are reset although their fields were hidden: edges 7 and angle 100 from
  // above are gone.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(bc.cellabc[k], 1.0);
    EXPECT_EQ(bc.cellang[k], 90.0);
  }
  EXPECT_EQ(bc.axtype, AxesType::cartesian);
}

TEST_F(InputDialogs, ChangingTheAxesTypeReopensTheDialog) {
  bc.axtype = AxesType::cubic;
  // Three different edges in a cubic cell, which shows only a. If the dialog filled b and c from
  // a, the reopened one would show 5 in place of 3 and 4.
  bc.cellabc[0] = 5;
  bc.cellabc[1] = 3;
  bc.cellabc[2] = 4;
  CTitleAxes dialog;
  int runs = 0;
  const int result = run<CTitleAxes>(dialog, [&](CTitleAxes* d) {
    ++runs;
    EXPECT_TRUE(shown(d, TA_CELL));
    EXPECT_FALSE(shown(d, TA_CELL + 1));
    type(d, TA_TITLE, "Two\nlines");
    // The second driver must be waiting before the axes change, since that change closes this
    // dialog and opens it again inside the same dodialog call. Queued later, nothing would close
    // the reopened dialog.
    whenshown<CTitleAxes>([&](CTitleAxes* again) {
      ++runs;
      // b and c as their members held, not copies of a.
      EXPECT_EQ(field(again, TA_CELL + 1)->GetValue(), "3");
      EXPECT_EQ(field(again, TA_CELL + 2)->GetValue(), "4");
      for (int k = 0; k < 6; ++k) EXPECT_TRUE(shown(again, TA_CELL + k)) << k;
      EXPECT_EQ(field(again, TA_TITLE)->GetValue(), "Two\nlines");
      click(again, ID_DIALOG_OK);
    });
    chooseaxes(d, 1);  // triclinic
  });
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.axtype, AxesType::triclinic);
  EXPECT_EQ(bc.cellabc[1], 3.0);
  EXPECT_EQ(bc.cellabc[2], 4.0);
  // The line break survived the reopening, as the second driver saw, and became a space only when
  // OK stored the title.
  EXPECT_STREQ(wxgen.title, "Two lines");
}

TEST_F(InputDialogs, EdgesAboveTheirLimitStopOk) {
  bc.axtype = AxesType::triclinic;
  bc.cellabc[0] = 12.3456789;
  CTitleAxes dialog;
  const int result = run<CTitleAxes>(dialog, [&](CTitleAxes* d) {
    // Every digit shown, so that OK keeps the value.
    EXPECT_EQ(field(d, TA_CELL)->GetValue(), "12.3456789");
    // The limit itself is allowed: 1000.0001 is refused with a message and 1000 passes below.
    type(d, TA_CELL + 1, "1000.0001");
    click(d, ID_DIALOG_OK);
    // Still being modal is how the tests see that OK was refused; an accepted OK would have ended
    // the modal loop by now.
    EXPECT_TRUE(d->IsModal());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Error retrieving number from input box");
    type(d, TA_CELL + 1, "1000");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.cellabc[0], 12.3456789);
  EXPECT_EQ(bc.cellabc[1], 1000.0);
}

TEST_F(InputDialogs, HiddenFieldsAreCheckedToo) {
  // A cubic cell whose hidden b lies outside its range: OK is refused for it.
  bc.axtype = AxesType::cubic;
  // The visible edge is within range, so the refusal can come only from b.
  bc.cellabc[0] = 5;
  bc.cellabc[1] = 2000;
  CTitleAxes dialog;
  const int result = run<CTitleAxes>(dialog, [&](CTitleAxes* d) {
    EXPECT_FALSE(shown(d, TA_CELL + 1));
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    EXPECT_TRUE(ui.sawText("Value of 2000 is higher than limit of 1000"));
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(result, 0);
  // Cancel does not check or correct the stored cell, so the value outside the range stays.
  EXPECT_EQ(bc.cellabc[1], 2000.0);
}

TEST_F(InputDialogs, FontThenCancelKeepsOnlyTheFont) {
  bc.axtype = AxesType::cubic;
  std::snprintf(wxgen.title, sizeof wxgen.title, "%s", "Rock salt");
  std::snprintf(wxgen.titlelet.face, sizeof wxgen.titlelet.face, "%s", "Sans");
  // The stored size may be negative. The font line shows its magnitude, 12 pt, while a size picked
  // in the chooser is stored as positive 17.
  wxgen.titlelet.size = -12;
  ChooseFont chooser("Serif", 17);
  CTitleAxes dialog;
  const int result = run<CTitleAxes>(dialog, [&](CTitleAxes* d) {
    EXPECT_EQ(d->FindWindow(TA_FONTLINE)->GetLabel(), "Sans - 12 pt");
    type(d, TA_TITLE, "Changed");
    // First half: a changed title and a changed axes type are both carried into the reopened
    // dialog, whose Cancel must discard them. The checks at the end find "Rock salt" and cubic.
    whenshown<CTitleAxes>([](CTitleAxes* again) { click(again, ID_DIALOG_CANCEL); });
    chooseaxes(d, 0);
  });
  EXPECT_EQ(result, 0);  // the reopened dialog was cancelled
  CTitleAxes again;
  // Second half: the font button writes to wxgen.titlelet as soon as the chooser is answered, so
  // the Cancel that follows has nothing to take back.
  EXPECT_EQ(run<CTitleAxes>(again, [&](CTitleAxes* d) {
    click(d, TA_FONT);
    EXPECT_EQ(d->FindWindow(TA_FONTLINE)->GetLabel(), "Serif - 17 pt");
    click(d, ID_DIALOG_CANCEL);
  }), 0);
  EXPECT_EQ(chooser.asked, 1);
  EXPECT_STREQ(wxgen.titlelet.face, "Serif");
  EXPECT_EQ(wxgen.titlelet.size, 17);
  EXPECT_STREQ(wxgen.title, "Rock salt");
  EXPECT_EQ(bc.axtype, AxesType::cubic);
}

// ---- Input Atoms

TEST_F(InputDialogs, AtomRowsAndBlocks) {
  // One atom more than a block holds. The first block then has 2000 atom rows and a row leading
  // onward, 2001 in all; the second has a row leading back and the last atom, 2 in all.
  for (int i = 0; i < 2001; ++i) calctest::addatom("O1", 8, 0.25, 0.5, 0.125, 0.6);
  bc.listsel = 0;
  Catoms dialog;
  const int result = run<Catoms>(dialog, [](Catoms* d) {
    EXPECT_EQ(d->GetTitle(), "Input Atoms");
    EXPECT_EQ(d->FindWindow(AT_HEADING)->GetLabel(), "   No. Label           Coordinates           Type   Radius");
    wxListBox* list = listof(d);
    ASSERT_EQ(list->GetCount(), 2001u);
    // Rows count from 0 and atoms from 1, so row 6 is atom 7.
    EXPECT_EQ(list->GetString(6), "     7 O1       0.25000   0.50000   0.12500    8    0.600");
    EXPECT_EQ(list->GetString(2000), "Next block of 2000 (total no. atoms = 2001)");
    EXPECT_EQ(list->GetSelection(), 0);
    // Row 2000 is not an atom but the link to the next block; selecting it refills the list and
    // moves the selection to atom 2001.
    selectline(d, 2000);
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetString(0), "Previous block of 2000 (total no. atoms = 2001)");
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_EQ(list->GetString(1).substr(0, 6), "  2001");
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(result, 0);
  // The selection is kept as an index from 0 across all blocks, so atom 2001 is 2000. It is
  // updated while browsing, and Cancel does not undo it.
  EXPECT_EQ(bc.listsel, 2000);
}

TEST_F(InputDialogs, DeleteRangeAndDelete) {
  atoms(5);
  Catoms dialog;
  run<Catoms>(dialog, [&](Catoms* d) {
    // With five atoms a low limit of 6 selects nothing, so the range is refused before any
    // question is asked.
    type(d, AT_FROM, "6");
    type(d, AT_TO, "9");
    click(d, AT_RANGE);
    EXPECT_TRUE(ui.sawText("Low limit greater than number of input atoms"));
    ui.clear();
    // Row 2 is atom 3. After its deletion A4 moves up and is numbered 3, in the same row.
    selectline(d, 2);
    click(d, AT_DELETE);
    EXPECT_TRUE(ui.sawText("Delete input atom number 3 ?"));
    ASSERT_EQ(listof(d)->GetCount(), 4u);
    EXPECT_EQ(listof(d)->GetString(2).substr(0, 9), "     3 A4");
    EXPECT_EQ(listof(d)->GetSelection(), 2);  // the atom that took its place
    // Limits outside the list are drawn in to the atoms that exist, 1 and 4 here. The question
    // uses the corrected numbers and the fields are rewritten with them.
    type(d, AT_FROM, "0");
    type(d, AT_TO, "99999");
    ui.clear();
    click(d, AT_RANGE);
    EXPECT_TRUE(ui.sawText("Delete input atoms numbers 1 through 4 ?"));
    EXPECT_EQ(listof(d)->GetCount(), 0u);
    EXPECT_EQ(field(d, AT_FROM)->GetValue(), "1");
    EXPECT_EQ(field(d, AT_TO)->GetValue(), "4");
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(bc.natom, 0);  // what the buttons did stays done
}

TEST_F(InputDialogs, TranslateAndTemperatureFactors) {
  atoms(2);
  // The ellipsoid array has to exist, or finding elip null at the end would prove nothing.
  ASSERT_EQ(nalelip(bc.natommax), 1);
  bc.hastfac = 1;
  bc.dispmode = ModelMode::ellipsoids;
  Catoms dialog;
  run<Catoms>(dialog, [&](Catoms* d) {
    // Coordinates of 0.01 and 0.02 look fractional, so a question about that comes before the
    // usual confirmation, which makes two messages.
    type(d, AT_DX, "0.5");
    click(d, AT_TRANSLATE);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, "You are changing what appear to be fractional coordinates - proceed?");
    EXPECT_EQ(ui.shown[1].text, "Translate all atoms by 0.500000, 0.000000, 0.000000 ?");
    EXPECT_EQ(listof(d)->GetString(0).substr(0, 23), "     1 A1       0.51000");
    ui.clear();
    // Removing the temperature factors also frees the ellipsoid array, clears the flag and leaves
    // the ellipsoid display mode, which could not be drawn without them.
    click(d, AT_TFACTORS);  // two Yes
    EXPECT_EQ(ui.shown.size(), 2u);
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_DOUBLE_EQ(inat[1].xyz[0], 0.52);
  EXPECT_EQ(elip, nullptr);
  EXPECT_EQ(bc.hastfac, 0u);
  EXPECT_EQ(bc.dispmode, ModelMode::standard);
}

// A translation of a million, typed as a user types it: the field shows it whole afterwards,
// not its last digits.
TEST_F(InputDialogs, TranslateFieldsShowTheirValuesWhole) {
  atoms(2);
  bc.transoff[0] = bc.transoff[1] = bc.transoff[2] = 1;  // Cartesian: no question about fractions
  Catoms dialog;
  run<Catoms>(dialog, [&](Catoms* d) {
    type(d, AT_DX, "1000000");
    // The cursor stands at the end, as after typing, where a field too narrow for the number would
    // have scrolled its first digits out of view.
    field(d, AT_DX)->SetInsertionPointEnd();
    click(d, AT_TRANSLATE);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Translate all atoms by 1000000.000000, 0.000000, 0.000000 ?");
    wxTextCtrl* x = field(d, AT_DX);
    EXPECT_EQ(x->GetValue(), "1000000");
    // The text and the field's own frame and margins.
    const int need = x->GetTextExtent(x->GetValue()).x + x->GetSizeFromTextSize(0).x;
    EXPECT_GE(x->GetSize().x, need);
    EXPECT_TRUE(wxRect(wxPoint(0, 0), d->GetClientSize()).Contains(x->GetRect())) << "inside the dialog";
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_DOUBLE_EQ(inat[0].xyz[0], 1000000.01);
}

TEST_F(InputDialogs, AddAppendsAndOkStoresTheFileName) {
  Catoms dialog;
  // Longer than the 513 characters the dialog accepts, so the first OK must refuse it and leave
  // the dialog open.
  const std::string toolong(600, 'f');
  const int result = run<Catoms>(dialog, [&](Catoms* d) {
    EXPECT_EQ(listof(d)->GetCount(), 0u);
    EXPECT_EQ(listof(d)->GetSelection(), wxNOT_FOUND);
    click(d, AT_DELETE);  // nothing selected: nothing asked
    EXPECT_TRUE(ui.shown.empty());
    wxString editortitle;
    // Queued before Add is clicked, because Add opens the atom editor modally. The title is kept
    // outside the lambda, so if the editor never appeared the comparison below would fail on an
    // empty string.
    whenshown<Catomsnote>([&](Catomsnote* e) {
      editortitle = e->GetTitle();
      click(e, ID_DIALOG_CANCEL);
    });
    click(d, AT_ADD);
    EXPECT_EQ(editortitle, "Add Atom Number 1");
    EXPECT_EQ(bc.natom, 1);  // Cancel keeps the atom added
    EXPECT_STREQ(inat[0].label, "xxx");
    EXPECT_EQ(field(d, AT_FILENAME)->GetName(), "IDC_EDIT1");
    type(d, AT_FILENAME, toolong);
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    EXPECT_TRUE(ui.sawText("File name too long (at most 513 characters): " + toolong));
    type(d, AT_FILENAME, "/data/atoms.inp");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(bc.infile, "/data/atoms.inp");
}

TEST_F(InputDialogs, ReadNamedFileStaysAfterCancel) {
  // TearDown restores the user directory but not this one, so the test resets it itself. A failed
  // ASSERT inside the driver leaves only the driver, and the reset is still reached.
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  const std::string path = user.file("atoms.inp");
  // The unnamed stream is closed at the end of this statement, so the three atoms are on disk
  // before the dialog reads them.
  std::ofstream(path) << "C1 0.1 0.2 0.3\nC2 0.2 0.3 0.4\nO1 0.3 0.4 0.5\n";
  Catoms dialog;
  run<Catoms>(dialog, [&](Catoms* d) {
    type(d, AT_FILENAME, wxString::FromUTF8(path));
    click(d, AT_READ);
    ASSERT_EQ(listof(d)->GetCount(), 3u);
    EXPECT_EQ(listof(d)->GetString(2).substr(0, 9), "     3 O1");
    click(d, ID_DIALOG_CANCEL);
  });
  Paths::overrideProgramDir("");
  // Reading acts on the structure at once: atoms and file name remain although the dialog was
  // cancelled.
  EXPECT_EQ(bc.natom, 3);
  EXPECT_EQ(std::string(bc.infile), path);
}

TEST_F(InputDialogs, CoordinationNeedsTheGraphicsWindow) {
  atoms(1);
  Catoms dialog;
  run<Catoms>(dialog, [&](Catoms* d) {
    // The list was opened without a parent and no graphics window exists, so the button answers
    // with a message instead of opening the coordination dialog.
    click(d, AT_COORD);
    EXPECT_TRUE(ui.sawText("Please complete input before using this option - \nGraphics Window must be present"));
    ui.clear();
    // An angle gamma of 90 is not hexagonal, which brings up the second question. Cancelling that
    // one leaves the coordinates alone, as the x of 0.01 shows at the end.
    bc.cellang[2] = 90;
    ui.answers = {MB_OK, MB_CANCEL};  // the conversion's question, then "not hexagonal"
    click(d, AT_HEXCART);
    EXPECT_EQ(ui.shown.at(0).text, "Transform all atom coordinates from current hexagonal to unit Cartesian?");
    EXPECT_EQ(ui.shown.at(1).text, "Warning - current axes are not hexagonal");
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(inat[0].xyz[0], 0.01);
}

// ---- List Input Data

TEST_F(InputDialogs, InputListingSections) {
  calctest::nacl();
  Clstinp dialog;
  EXPECT_TRUE(run<Clstinp>(dialog, [](Clstinp* d) {
    EXPECT_EQ(d->GetTitle(), "List Input Data");
    EXPECT_EQ(d->FindWindow(LI_FIRST + 5)->GetLabel(), "Polyhedra");
    for (int s = 0; s < NINPUTSECTIONS; ++s) EXPECT_FALSE(checkbox(d, LI_FIRST + s)->GetValue()) << s;
    click(d, ID_DIALOG_OK);
  }));
  const std::string path = user.file("INPUT.ORD");
  // Nothing ticked: the header alone.
  const std::string header = readtext(path);
  const std::string tail = " Listing from List Input command, File menu\n"
                           " Close this window or click on graphics window to return to normal operating mode\n\n";
  // Checked first because the subtraction below is unsigned: a header shorter than the tail would
  // wrap to a huge position and make substr throw.
  ASSERT_GE(header.size(), tail.size());
  EXPECT_EQ(header.substr(header.size() - tail.size()), tail);

  Clstinp all;
  EXPECT_TRUE(run<Clstinp>(all, [](Clstinp* d) {
    // Every box clear again; "All On" then "Atoms" off lists every section but the atoms.
    EXPECT_FALSE(checkbox(d, LI_FIRST)->GetValue());
    click(d, LI_ALLON);
    EXPECT_TRUE(checkbox(d, LI_FIRST + 5)->GetValue());
    // Setting a check box from code sends no event, so this box counts only because OK reads the
    // state of the boxes.
    checkbox(d, LI_FIRST + 4)->SetValue(false);
    click(d, ID_DIALOG_OK);
  }));
  std::array<bool, NINPUTSECTIONS> expected;
  expected.fill(true);
  expected[4] = false;
  EXPECT_EQ(all.sections, expected);
  // The second run replaces the listing under the same name, and the added sections make it longer
  // than the bare header.
  EXPECT_GT(readtext(path).size(), header.size());

  // Cancel leaves the file alone.
  const std::string before = readtext(path);
  Clstinp cancelled;
  EXPECT_FALSE(run<Clstinp>(cancelled, [](Clstinp* d) {
    click(d, LI_ALLON);
    click(d, ID_DIALOG_CANCEL);
  }));
  EXPECT_EQ(readtext(path), before);

  // An unwritable per-user directory.
  std::ofstream(user.file("plain")) << "x";
  Paths::overrideUserDir(user.file("plain/sub"));
  ui.clear();
  Clstinp unwritable;
  EXPECT_FALSE(run<Clstinp>(unwritable, [](Clstinp* d) { click(d, ID_DIALOG_OK); }));
  EXPECT_TRUE(ui.sawText("Error opening INPUT.ORD file (initial)"));
}

// ---- Coordination of Atoms

TEST_F(InputDialogs, CoordinationDialogAndItsWindow) {
  graphicswindow();
  ASSERT_GE(bc.natom, 1);
  // Starting values for the dialog: limits of 3.0 and 3.4 appear as "3" and "3.4", without
  // trailing zeros.
  bc.coordangles = 0;
  bc.coordcl = 3.0;
  bc.coordll = 3.4;
  bc.coordwhich = 1;
  Ccoord dialog;
  EXPECT_EQ(run<Ccoord>(dialog, [&](Ccoord* d) {
              EXPECT_EQ(d->GetTitle(), "Coordination of Atoms");
              auto* which = dynamic_cast<wxRadioBox*>(d->FindWindow(CO_WHICH));
              EXPECT_EQ(which->GetStringSelection(), "Selected atom only:");
              EXPECT_EQ(d->FindWindow(CO_ATOMTEXT)->GetLabel(),
                        wxString::Format("Number: 1  label: %s", wxString::FromUTF8(inat[0].label)));
              EXPECT_EQ(field(d, CO_CENTRAL)->GetValue(), "3");
              EXPECT_EQ(field(d, CO_LIGAND)->GetValue(), "3.4");
              EXPECT_FALSE(checkbox(d, CO_ANGLES)->GetValue());
              // The upper limit belongs to the range: 10.5 keeps the dialog open and 10 is
              // accepted and stored.
              type(d, CO_CENTRAL, "10.5");
              click(d, ID_DIALOG_OK);
              EXPECT_TRUE(d->IsModal());
              EXPECT_TRUE(ui.sawText("Value of 10.5 is higher than limit of 10"));
              type(d, CO_CENTRAL, "10");
              click(d, ID_DIALOG_OK);
            }, 1, static_cast<wxWindow*>(grframe)),
            1);
  EXPECT_EQ(bc.coordcl, 10.0);
  // The frame keeps its listing window in a slot for this kind of listing. The second run must
  // find the same pointer there, which shows that the window was reloaded and not replaced.
  TextFrame* window = grframe->textwin[ListingSlot::coordination];
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle(), "Atom Coordination (File: Bonds.ord)");
  EXPECT_EQ(window->path(), wxString::FromUTF8(user.file("BONDS.ORD")));

  // A second listing reloads the one window.
  Ccoord second;
  EXPECT_EQ(run<Ccoord>(second, [](Ccoord* d) { click(d, ID_DIALOG_OK); }, 1, static_cast<wxWindow*>(grframe)), 1);
  EXPECT_EQ(grframe->textwin[ListingSlot::coordination], window);
  // The slot alone could hide a stray window, so the text windows among all top-level ones are
  // counted as well.
  int windows = 0;
  for (wxWindow* w : wxTopLevelWindows) windows += dynamic_cast<TextFrame*>(w) != nullptr;
  EXPECT_EQ(windows, 1);

  // Through the atom list, which then ends as cancelled.
  Catoms atomlist;
  // Neither OK nor Cancel is clicked in the atom list. The coordination dialog runs inside its
  // button's handler, and once the listing is made the list closes itself with result 0.
  EXPECT_EQ(run<Catoms>(atomlist, [](Catoms* d) {
              whenshown<Ccoord>([](Ccoord* c) { click(c, ID_DIALOG_OK); });
              selectline(d, 0);
              click(d, AT_COORD);
            }, static_cast<wxWindow*>(grframe)),
            0);

  // A listing that cannot be written is not shown.
  std::filesystem::remove(user.file("BONDS.ORD"));
  std::ofstream(user.file("plain")) << "x";
  Paths::overrideUserDir(user.file("plain/sub"));
  Ccoord unwritable;
  EXPECT_EQ(run<Ccoord>(unwritable, [](Ccoord* d) { click(d, ID_DIALOG_OK); }, 1, static_cast<wxWindow*>(grframe)),
            0);
  EXPECT_TRUE(ui.sawText("Error opening BONDS.ORD file (initial)"));
}

}  // namespace inputdialogs
