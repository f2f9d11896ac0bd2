// The Z-matrix builder and the added-hydrogens dialog run modally: typing rows, the plane
// warning shown in the fields, Show with its one text window, Add into the structure, the
// row buttons, and the connectivity question of "Add Hydrogen Atoms".
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/wx.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/textframe.h"
#include "input/addhydrogen.h"
#include "input/wx/caddh.h"
#include "input/wx/czmatrix.h"
#include "input/zmatrix.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogdriver.h"

namespace zmatrixdialogs {

// Control ids of the dialogs.
enum {
  ZM_NUMBER = 7901,
  ZM_FIELD = 7911,
  ZM_UP = 7993,
  ZM_INSERT = 7995,
  ZM_DELETE = 7996,
  ZM_ADD = 7997,
  ZM_SHOW = 8001,
  ZM_ORIENT = 8011,
  AH_ACTION = 7881,
};
// Field ids run row by row, with both indexes counted from 0: with eight columns, the first field
// of the second line is 7911 + 8 = 7919.
int fieldid(int line, int column) { return ZM_FIELD + ZCOLUMNS * line + column; }
// Gives null when the id is absent or is not a text control; the callers here use the result
// unchecked, so the id must exist in the dialog.
wxTextCtrl* field(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }
// SetValue also sends the text-changed event, so handlers bound to it run as they would for
// typing.
void type(wxWindow* d, int line, int column, const char* text) { field(d, fieldid(line, column))->SetValue(text); }
// Overwrites the whole row: arguments left out clear their fields. The texts must stay in the
// dialog's column order, and the second column is "6" whatever the label, even for "O5" or "H1".
void typerow(wxWindow* d, int line, const char* label, const char* bond, const char* dist, const char* anglep = "",
             const char* angle = "", const char* dihedp = "", const char* dihed = "") {
  const char* texts[ZCOLUMNS] = {label, "6", bond, dist, anglep, angle, dihedp, dihed};
  for (int c = 0; c < ZCOLUMNS; ++c) type(d, line, c, texts[c]);
}

// The dialogs work on global records, so each test starts from an empty matrix and structure, with
// user files going to a temporary directory, and the globals are put back afterwards. Tests run a
// dialog through run() and then check the globals and the messages collected in ui.
class ZmatrixDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    calctest::freshstructure();
    Paths::overrideUserDir(user.path());
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
    zmatrow.clear();
    zinat.clear();
    nzzmat = nzmatat = 0;
    zmatdefaults(posmatrix);
  }
  void TearDown() override {
    // Destroy on a top-level window normally only queues its deletion, so the list can be walked
    // meanwhile; the yield then lets the queued deletions happen before the next test counts
    // windows.
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    wxYield();
    Paths::overrideUserDir("");
    Paths::overrideProgramDir("");
    delallpt();
    bc = *savedbc;
    wxgen = *savedwx;
    zmatrow.clear();
    zinat.clear();
    nzzmat = nzmatat = 0;
  }
  // The driver is registered first because dodialog blocks until the dialog closes. The drivers
  // capture local variables by reference, which works because those outlive this call.
  template <class D>
  bool run(D& dialog, std::function<void(D*)> driver) {
    whenshown<D>(driver);
    Guard guard(dialog);
    return dialog.dodialog(nullptr);
  }
  ScopedScriptedUi ui;
  TempDir user;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};

TEST_F(ZmatrixDialogs, ShowWritesTheListingIntoOneWindow) {
  Czmatrix dialog;
  int windows = 0;
  wxString title;
  const bool result = run<Czmatrix>(dialog, [&](Czmatrix* d) {
    EXPECT_EQ(d->GetTitle(), "Construct Molecule from Z-matrix");
    EXPECT_EQ(field(d, ZM_ORIENT + 8)->GetValue(), "-1");  // the default normal
    // The first lines hide what their rows cannot use.
    EXPECT_FALSE(d->FindWindow(fieldid(0, ZBOND))->IsShown());
    EXPECT_TRUE(d->FindWindow(fieldid(1, ZDIST))->IsShown());
    EXPECT_FALSE(d->FindWindow(fieldid(2, ZDIHED))->IsShown());
    EXPECT_TRUE(d->FindWindow(fieldid(3, ZDIHED))->IsShown());
    typerow(d, 0, "C1", "", "");
    typerow(d, 1, "C2", "1", "1.54");
    typerow(d, 2, "C3", "2", "1.54", "1", "109.5");
    typerow(d, 3, "C4", "3", "1.54", "2", "109.5", "1", "60");
    click(d, ZM_SHOW);
    click(d, ZM_SHOW);
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* t = dynamic_cast<TextFrame*>(w)) {
        ++windows;
        title = t->GetTitle();
        // The third number can be checked by hand: C4 stands off the plane of the first three
        // atoms by 1.54 × sin 109.5° × sin 60° = 1.25718.
        EXPECT_NE(t->textctrl()->GetValue().Find(" C4        1.54146    2.17853    1.25718  6"), wxNOT_FOUND);
      }
  });
  EXPECT_FALSE(result);  // ended with Done
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(title, "Z-matrix and Converted Atoms (File: ZMAT.ord)");
  EXPECT_EQ(nzmatat, 4);
  // The title shows the extension in lower case, but the file is opened as ZMAT.ORD, which matters
  // where file names are case-sensitive.
  std::ifstream listing(user.file("ZMAT.ORD"));
  std::string first;
  std::getline(listing, first);
  EXPECT_EQ(first, "Z-matrix:");
}

TEST_F(ZmatrixDialogs, PlaneWarningShowsTheNewNormal) {
  Czmatrix dialog;
  wxString normal[3];
  run<Czmatrix>(dialog, [&](Czmatrix* d) {
    field(d, ZM_ORIENT + 6)->SetValue("1");
    field(d, ZM_ORIENT + 8)->SetValue("0");
    // The four blank rows before it count too: nzmatat becomes 5 and the label lands at index 4.
    typerow(d, 4, "O5", "1", "1.2");  // line 5 of an empty matrix
    click(d, ZM_UP);
    // Read while the dialog still runs, since the fields belong to it. The reset normal is (0, 0,
    // 1), although the last field opens with -1.
    for (int k = 0; k < 3; ++k) normal[k] = field(d, ZM_ORIENT + 6 + k)->GetValue();
  });
  EXPECT_TRUE(ui.sawText("Vector and plane not parallel - plane will be reset to default"));
  EXPECT_EQ(normal[0], "0");
  EXPECT_EQ(normal[1], "0");
  EXPECT_EQ(normal[2], "1");
  EXPECT_EQ(nzmatat, 5);
  EXPECT_STREQ(zmatrow[4].label, "O5");
}

TEST_F(ZmatrixDialogs, RowsStayForTheNextOpening) {
  {
    Czmatrix dialog;
    run<Czmatrix>(dialog, [&](Czmatrix* d) {
      typerow(d, 0, "N1", "", "");
      typerow(d, 1, "H1", "1", "1.0");
      // The new row pushes the others down: N1 moves to index 1 and H1 to index 2, which makes
      // three rows without Add being clicked.
      click(d, ZM_INSERT);  // "XX" at the selected first line
    });
  }
  ASSERT_EQ(nzmatat, 3);
  Czmatrix again;
  run<Czmatrix>(again, [&](Czmatrix* d) {
    EXPECT_EQ(field(d, fieldid(0, ZLABEL))->GetValue(), "XX");
    // H1's distance was typed as "1.0"; the reopened dialog formats it from the stored number.
    EXPECT_EQ(field(d, fieldid(2, ZDIST))->GetValue(), "1.000000");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(d->FindWindow(ZM_NUMBER))->GetValue());
    // The answer must be queued before the click, because the question is asked while the click is
    // being handled.
    ui.answers = {MB_OK};
    click(d, ZM_DELETE);
  });
  EXPECT_TRUE(ui.sawText("Delete atom number 1?"));
  EXPECT_EQ(nzmatat, 2);
  EXPECT_STREQ(zmatrow[0].label, "N1");
}

TEST_F(ZmatrixDialogs, AddPutsTheMoleculeIntoTheStructure) {
  calctest::setcell(5, 5, 5);
  bc.bndoption = Boundary::unitcell;
  calctest::addatom("NA1", 11, 0, 0, 0);
  Czzmatrix dialog;
  const bool result = run<Czzmatrix>(dialog, [&](Czzmatrix* d) {
    typerow(d, 0, "C1", "", "");
    // No answer is queued for the question that Add raises; the test relies on the scripted ui
    // accepting it.
    typerow(d, 1, "C2", "1", "1.54");
    click(d, ZM_ADD);
  });
  EXPECT_TRUE(result);
  EXPECT_TRUE(ui.sawText("Add the generated atoms to the input atom list and change to Cartesian axes?"));
  ASSERT_EQ(bc.natom, 3);
  EXPECT_STREQ(inat[2].label, "C2");
  // The coordinate is the Cartesian distance itself; as a fraction of a cell edge of 5 it would be
  // 0.308. Index 2 follows from NA1 and C1 coming first.
  EXPECT_NEAR(inat[2].xyz[0], 1.54, 1e-12);
  EXPECT_EQ(bc.bndoption, Boundary::molecule);
  EXPECT_EQ(bc.axtype, AxesType::cartesian);
}

TEST_F(ZmatrixDialogs, AddedHydrogensAskAboutConnectivityTables) {
  calctest::setcell(1, 1, 1);
  calctest::setsymmetry(1, 1, {"x,y,z"});
  for (int& t : bc.transoff) t = 1;
  bc.bndoption = Boundary::molecule;
  calctest::addatom("C1", 6, 0, 0, 0);
  calctest::addatom("C2", 6, 1.54, 0, 0);
  // Room for the three records has to exist before inbo is filled below.
  ASSERT_EQ(ialinbo(3), 1);
  bc.nbond = 3;
  // Only the two records with a negative type1 are to go; the one with 6 must survive and move
  // down to index 0.
  inbo[0].type1 = -1;
  inbo[1].type1 = -2;
  inbo[2].type1 = 6;
  bc.nconnrec = 2;
  bc.conntab = -1;

  {
    Caddh dialog;
    ui.answers = {MB_CANCEL};
    const bool cancelled = run<Caddh>(dialog, [&](Caddh* d) {
      EXPECT_EQ(d->GetTitle(), "Add Hydrogen Atoms");
      click(d, wxID_OK);
    });
    EXPECT_FALSE(cancelled);
    // Cancelling has to leave both the records and the atoms as they were.
    EXPECT_EQ(bc.nbond, 3);
    EXPECT_EQ(bc.natom, 2);
  }
  Caddh dialog;
  // Otherwise the question from the cancelled run would satisfy the sawText check below.
  ui.shown.clear();
  const bool done = run<Caddh>(dialog, [&](Caddh* d) { click(d, wxID_OK); });
  EXPECT_TRUE(done);
  EXPECT_TRUE(ui.sawText("Connectivity tables will be deleted - proceed?"));
  EXPECT_EQ(bc.nbond, 1);
  EXPECT_EQ(inbo[0].type1, 6);
  EXPECT_EQ(bc.nconnrec, 0);
  EXPECT_EQ(bc.conntab, 0);
  // Two carbons 1.54 apart take three hydrogens each: 2 + 6 = 8 atoms.
  EXPECT_EQ(bc.natom, 8);

  // Weights ask nothing.
  calctest::freshstructure();
  calctest::setcell(1, 1, 1);
  calctest::setsymmetry(1, 1, {"x,y,z"});
  for (int& t : bc.transoff) t = 1;
  calctest::addatom("C1", 6, 0, 0, 0);
  calctest::addatom("C2", 6, 1.54, 0, 0);
  // A connectivity record is present again, so the absence of a question below comes from the
  // chosen action and not from there being nothing to delete.
  bc.nconnrec = 1;
  ui.shown.clear();
  Caddh weights;
  EXPECT_TRUE(run<Caddh>(weights, [&](Caddh* d) {
    auto* box = dynamic_cast<wxRadioBox*>(d->FindWindow(AH_ACTION));
    box->SetSelection(1);
    click(d, wxID_OK);
  }));
  EXPECT_TRUE(ui.shown.empty());
  // The action shows in the existing atom, whose type changes from 6 to 306.
  EXPECT_EQ(inat[0].type, 306);
  EXPECT_EQ(bc.addhaction, HydrogenAction::weights);
}

}  // namespace zmatrixdialogs
