// The atomic vectors, vibrational modes and thermal motion dialogs run modally: what OK,
// Cancel and their buttons store, the questions of Delete, the mode list of the fixture
// modes file (tools/gen_mds_fixture.py), and the movie's lettering put back.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/wx.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "diffraction/mdsfile.h"
#include "diffraction/wx/cmodes.h"
#include "diffraction/wx/cthermal.h"
#include "diffraction/wx/cvector.h"
#include "tests/calc/calcfixture.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/graxframe.h"
#include "output/wx/cmovie.h"
#include "tests/wx/dialogdriver.h"
#include "tests/wx/graphicsfixture.h"

namespace vibdialogs {

// Drives each dialog from inside its own modal loop: run() registers a driver that types, clicks
// and ends the dialog, and the test then compares the return code with the global records bc,
// vect, therm and wxgen. Those records are shared by the whole program, so the fixture resets the
// structure, the modes file and the mode array around each test and puts vect and therm back.
// Questions and warnings go to a scripted interface whose answers are queued beforehand and whose
// shown texts are checked afterwards. The last test reaches the modes dialog through the left bar
// of a real graphics window instead.
const std::string data = ORVEX_SOURCE_DIR "/tests/data/diffraction/";
// Control numbers are looked up inside one dialog at a time, so the same number may serve two of
// them: 6030 is the file field of the modes dialog and the low temperature of the thermal one.
enum {
  ID_OPTION = 6020, ID_SCALE = 6058, ID_DELETE = 6031,                               // vectors
  ID_LIST = 6042, ID_SELECTED = 6181, ID_FILE = 6030, ID_READ = 6096, ID_SELECT = 6095,  // modes
  ID_SECOND = 6024, ID_MDELETE = 6047, ID_SCREEN = 8171, ID_MOVIE = 8172,
  ID_TLOW = 6030, ID_FRAMES = 6064,  // thermal
};

// The id has to belong to a text control of d, because the result of the cast is used directly.
void type(wxWindow* d, int id, const char* text) { dynamic_cast<wxTextCtrl*>(d->FindWindow(id))->SetValue(text); }
wxListBox* listof(wxWindow* d) { return dynamic_cast<wxListBox*>(d->FindWindow(ID_LIST)); }
wxChoice* latticeof(wxWindow* d) { return dynamic_cast<wxChoice*>(d->FindWindow(6003)); }

class VibDialogs : public ::testing::Test {
 protected:
  // The mode array is freed and set to null together with its count, so that a mode left by an
  // earlier test can be neither listed nor freed twice.
  void SetUp() override {
    calctest::freshstructure();
    closemdfile();
    std::free(mode);
    mode = nullptr;
    bc.mdnmode = 0;
    bc.hasvib = 0;
    bc.vibimpmode = 0;
  }
  // The recorder is emptied here because a test may install one that refers to its own local
  // variables, which are gone by now.
  void TearDown() override {
    closemdfile();
    std::free(mode);
    mode = nullptr;
    vect = savedvect;
    therm = savedtherm;
    setStubRecorder({});
    calctest::freshstructure();
  }
  // The driver has to be registered before dodialog, which does not return until the dialog has
  // ended. The result is the dialog's own return code, which differs between the three dialogs.
  template <class D>
  int run(std::function<void(D*)> driver) {
    D dialog;
    whenshown<D>(driver);
    Guard guard(dialog);
    return dialog.dodialog(nullptr);
  }
  // Makes room for three input atoms before the file is opened and leaves the path in
  // wxgen.mdfile, cut to the size of that buffer. A failed assertion in here ends only this
  // helper, not the calling test.
  void openfixture(const char* name) {
    ASSERT_EQ(nalinat(3), 1);
    bc.natom = 3;
    std::snprintf(wxgen.mdfile, sizeof wxgen.mdfile, "%s", (data + name).c_str());
    bc.mdmode = 1;
    ASSERT_EQ(openmdfile(), 1);
    // Drops whatever opening the file has shown, so that a test counts only the messages of its
    // own dialog.
    ui.clear();
  }
  ScopedScriptedUi ui;
  // Both copies are taken when the fixture is constructed, before SetUp or the test can change the
  // settings.
  _vect savedvect = vect;
  _therm savedtherm = therm;
};

TEST_F(VibDialogs, VectorsOkStoresAndCancelDoesNot) {
  vect.scale = 0.5;
  EXPECT_EQ(run<Cvector>([](Cvector* d) {
              type(d, ID_SCALE, "0");
              d->EndModal(wxID_CANCEL);
            }),
            0);
  EXPECT_EQ(vect.scale, 0.5);
  // A typed scale of 0 is stored as 1, while a negative one is kept: "0" gives 1.0 and "-2" gives
  // -2.0.
  for (const char* typed : {"0", "-2"}) {
    EXPECT_EQ(run<Cvector>([typed](Cvector* d) {
                type(d, ID_SCALE, typed);
                click(d, ID_DIALOG_OK);
              }),
              1);
    EXPECT_EQ(vect.scale, std::string(typed) == "0" ? 1.0 : -2.0);
  }
  EXPECT_EQ(bc.nbond, 0);
  EXPECT_GE(bc.nbondmax, 4);
}

TEST_F(VibDialogs, VectorModesWithVibrationInformation) {
  bc.hasvib = 1;
  // With vibration information the box has two entries, so the stored 2 is shown as entry 1, and
  // OK writes that 1 back.
  bc.showvec = 2;
  int items = 0, shown = -1;
  EXPECT_EQ(run<Cvector>([&](Cvector* d) {
              auto* option = dynamic_cast<wxRadioBox*>(d->FindWindow(ID_OPTION));
              items = static_cast<int>(option->GetCount());
              shown = option->GetSelection();
              EXPECT_EQ(option->GetString(1), "Use vectors");
              click(d, ID_DIALOG_OK);
            }),
            1);
  EXPECT_EQ(items, 2);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(bc.showvec, 1u);
}

TEST_F(VibDialogs, DeleteVectorsAsksAndClearsEverything) {
  ASSERT_EQ(nalatvec(3), 1);
  bc.showvec = 1;
  bc.mdnmode = 0;
  // Cancel at the short question keeps the dialog open and the vectors.
  ui.answers = {MB_CANCEL};
  bool open = false;
  EXPECT_EQ(run<Cvector>([&](Cvector* d) {
              click(d, ID_DELETE);
              open = d->IsModal();
              d->EndModal(wxID_CANCEL);
            }),
            0);
  EXPECT_TRUE(open);
  EXPECT_TRUE(ui.sawText("Are you sure you want to delete all vectors?"));
  EXPECT_NE(atvec, nullptr);
  // With modes, the long question; OK ends the dialog with 0 and nothing of it is stored.
  openfixture("three.mds");
  bc.hasvib = 1;
  vect.scale = 0.5;
  // The driver never ends the dialog itself; run() returns because Delete does it. The typed 3 is
  // lost with it, so the scale is still 0.5 at the end.
  EXPECT_EQ(run<Cvector>([](Cvector* d) {
              type(d, ID_SCALE, "3");
              click(d, ID_DELETE);
            }),
            0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Are you sure you want to delete all vectors and vibrational information?");
  EXPECT_EQ(ui.shown[0].caption, "Warning");
  EXPECT_EQ(atvec, nullptr);
  EXPECT_EQ(bc.hasvectors, 0u);
  EXPECT_EQ(bc.showvec, 0u);
  EXPECT_EQ(bc.hasvib, 0u);
  EXPECT_EQ(bc.mdnmode, 0);
  EXPECT_EQ(wxgen.mdstate, 0);
  EXPECT_EQ(vect.scale, 0.5);
}

TEST_F(VibDialogs, ModesWithoutAFile) {
  bc.mdmode = 2;
  bc.mdlattice = 0;
  // The modes file has no lattice of its own here (mdlattice is 0), so the disabled choice falls
  // back to the structure's lattice and shows F.
  bc.lattice = Lattice::facecentred;
  wxString line, lattice;
  bool latticeon = true;
  unsigned rows = 99;
  EXPECT_EQ(run<Cmodes>([&](Cmodes* d) {
              line = d->FindWindow(ID_SELECTED)->GetLabel();
              rows = listof(d)->GetCount();
              lattice = latticeof(d)->GetStringSelection();
              latticeon = latticeof(d)->IsEnabled();
              click(d, ID_SELECT);
              d->EndModal(wxID_CANCEL);
            }),
            0);
  EXPECT_EQ(line, "No mode selected - no file open");
  EXPECT_EQ(rows, 0u);
  EXPECT_EQ(lattice, "F") << "the structure's own lattice, the one drawn";
  EXPECT_FALSE(latticeon);
  EXPECT_TRUE(ui.sawText("No .mds file loaded"));
  EXPECT_EQ(bc.mdmode, 2);
}

TEST_F(VibDialogs, ModesListOfTheFixture) {
  openfixture("three.mds");
  // Mode 7 does not exist in a file of three modes; the list then starts on its first row, index
  // 0.
  bc.mdmode = 7;
  bc.hasvib = 1;
  bc.mdlattice = Lattice::bodycentred;
  wxString first, lattice;
  bool latticeon = false;
  int selected = -2;
  bool secondshown = false;
  EXPECT_EQ(run<Cmodes>([&](Cmodes* d) {
              ASSERT_EQ(listof(d)->GetCount(), 3u);
              first = listof(d)->GetString(0);
              selected = listof(d)->GetSelection();
              secondshown = d->FindWindow(ID_SECOND)->IsShown();
              lattice = latticeof(d)->GetStringSelection();
              latticeon = latticeof(d)->IsEnabled();
              // Select Mode on row 3 loads its vectors.
              listof(d)->SetSelection(2);
              click(d, ID_SELECT);
              latticeof(d)->SetSelection(3);
              click(d, ID_DIALOG_OK);
            }),
            1);
  EXPECT_EQ(first, "   1     Ag    1234.5    1.230E+01    5.000E-01     0.75");
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(secondshown);
  EXPECT_EQ(lattice, "I");
  EXPECT_TRUE(latticeon);
  EXPECT_EQ(bc.mdlattice, Lattice::ccentred);
  // Rows count from 0 and modes from 1, so the row selected as 2 is stored as mode 3.
  EXPECT_EQ(bc.mdmode, 3);
  EXPECT_EQ(atvec[1].comp[0], 0.15);
  EXPECT_EQ(std::string(wxgen.mdfile), data + "three.mds");
}

TEST_F(VibDialogs, ModesCrystalModeReadNamedFileAndDelete) {
  bc.vibimpmode = 1;
  // The atoms and vectors are allocated by hand, since this test opens its file through the
  // dialog's Read button and not through openfixture.
  ASSERT_EQ(nalinat(3), 1);
  bc.natom = 3;
  ASSERT_EQ(nalatvec(3), 1);
  bool secondshown = true;
  wxString info;
  unsigned rows = 0;
  EXPECT_EQ(run<Cmodes>([&](Cmodes* d) {
              secondshown = d->FindWindow(ID_SECOND)->IsShown();
              type(d, ID_FILE, (data + "thermal.mds").c_str());
              click(d, ID_READ);
              rows = listof(d)->GetCount();
              info = d->FindWindow(6074)->GetLabel();
              click(d, ID_MDELETE);
            }),
            0);
  EXPECT_FALSE(secondshown);
  EXPECT_EQ(rows, 2u);
  EXPECT_EQ(info, "Using crystal boundary option - ");
  EXPECT_TRUE(ui.sawText("Are you sure you want to delete all vibrational information and vectors?"));
  EXPECT_EQ(wxgen.mdstate, 0);
  EXPECT_EQ(bc.hasvectors, 0u);
}

TEST_F(VibDialogs, ModesScreenNeedsVectors) {
  openfixture("thermal.mds");
  // With magsym set, Screen leaves the dialog open; with it cleared, the same click ends the
  // dialog with 9.
  bc.magsym = 1;
  bool open = false;
  EXPECT_EQ(run<Cmodes>([&](Cmodes* d) {
              click(d, ID_SCREEN);
              open = d->IsModal();
              d->EndModal(wxID_CANCEL);
            }),
            0);
  EXPECT_TRUE(open);
  bc.magsym = 0;
  EXPECT_EQ(run<Cmodes>([](Cmodes* d) { click(d, ID_SCREEN); }), 9);
}

TEST_F(VibDialogs, ThermalCancelScreenAndMovie) {
  therm.tlow = 400;
  EXPECT_EQ(run<Cthermal>([](Cthermal* d) {
              type(d, ID_TLOW, "10");
              d->EndModal(wxID_CANCEL);
            }),
            1);
  // Cancel returns 1 here, unlike the 0 of the other two dialogs, so the return code alone does
  // not tell that values were stored. The kept 400 does.
  EXPECT_EQ(therm.tlow, 400);
  EXPECT_EQ(run<Cthermal>([](Cthermal* d) {
              type(d, ID_FRAMES, "12");
              click(d, ID_SCREEN);
            }),
            9);
  EXPECT_EQ(therm.frames, 12);

  // Movie stores the values and shows the temperature unscaled; the lettering comes back
  // whatever the movie did with it.
  wxgen.titlelet.show = 0;
  bc.scalelet = 1;
  therm.showtemp = 1;
  int showduring = -1, scaleduring = -1;
  // Notes the lettering at the moment the movie dialog starts, then overwrites it with 5 and 7.
  // Finding 0 and 1 afterwards proves that saved values are put back, not merely that two switches
  // are flipped again.
  setStubRecorder([&](const std::string& call) {
    if (call != "Cmovie::dodialog") return;
    showduring = wxgen.titlelet.show;
    scaleduring = bc.scalelet;
    wxgen.titlelet.show = 5;
    bc.scalelet = 7;
  });
  EXPECT_EQ(run<Cthermal>([](Cthermal* d) {
              type(d, ID_TLOW, "250");
              // Registered inside the outer driver and before the click, because the click on
              // Movie runs the second dialog to its end before it returns.
              whenshown<Cmovie>([](Cmovie* m) {
                EXPECT_EQ(m->GetTitle(), "Thermal Motion Flash File (Flash)");
                m->EndModal(wxID_CANCEL);
              });
              click(d, ID_MOVIE);
              d->EndModal(wxID_CANCEL);
            }),
            1);
  EXPECT_EQ(showduring, 1);
  EXPECT_EQ(scaleduring, 0);
  // The Cancel that follows Movie does not take back what Movie has stored: 250 replaces the 400
  // set at the start.
  EXPECT_EQ(therm.tlow, 250);
  EXPECT_EQ(wxgen.titlelet.show, 0);
  EXPECT_EQ(bc.scalelet, 1);
}


namespace {

class ModeButton : public GraphicsWindowTest {};

// The left bar's Mode button runs the Vibrational Modes command; its Cancel changes nothing.
TEST_F(ModeButton, RunsTheVibrationalModesCommand) {
  GraxFrame* f = open();
  ScopedScriptedUi ui;
  wxgen.modified = 0;
  bool shown = false;
  whenshown<Cmodes>([&](Cmodes* d) {
    shown = true;
    d->EndModal(wxID_CANCEL);
  });
  // The click runs the whole modal dialog, so shown is already settled when it returns.
  click(f->leftbar, 8197);
  EXPECT_TRUE(shown);
  EXPECT_EQ(wxgen.modified, 0);
}

}  // namespace

}  // namespace vibdialogs
