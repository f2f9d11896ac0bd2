// The graphics window's view commands on the display: the right bar's fields and buttons,
// the Rotation, Transform and diffraction commands, the OpenGL canvas under Mesa, and the
// fragments bar.
#include <gtest/gtest.h>
#include <wx/glcanvas.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/matrix.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/startup.h"
#include "core/stubcalls.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/wx/mainwin.h"
#include "core/wx/realapp.h"
#include "core/wx/wxfonts.h"
#include "diffraction/wx/cpowder.h"
#include "diffraction/wx/cprecess.h"
#include "gui/wx/canvas.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/graxframe.h"
#include "gui/wx/mulpanel.h"
#include "output/wx/cmovie.h"
#include "render3d/frame.h"
#include "strfile/openfile.h"
#include "tests/support/tempdir.h"
#include "tests/wx/graphicsfixture.h"
#include "view/wx/cexpand.h"
#include "view/wx/cfindgrp.h"
#include "view/wx/cgeninput.h"
#include "tests/support/tools.h"

namespace viewcommandstests {

// Sends the graphics window the events a user would cause and checks the globals bc, wxgen and
// dffrct, the messages shown and the recorded calls. A test calculates the NaCl structure first
// and opens the window after it; the fragments tests also set up their fragments before opening,
// because the bar is filled from them. Two flags carry most checks: wxgen.dirty says a redraw is
// pending and wxgen.modified that the structure was marked as changed. They are cleared before an
// action, often after settle() has let earlier paints finish. The OpenGL tests replace the 3-D
// drawing with a function that counts its calls.
class ViewCommands : public GraphicsWindowTest {
 protected:
  // The base class goes first. The recorder keeps a pointer to this fixture and fills calls, so it
  // must not outlive the test.
  void SetUp() override {
    GraphicsWindowTest::SetUp();
    saveddf = std::make_unique<_dffrct>(dffrct);
    setStubRecorder([this](const std::string& call) { calls.push_back(call); });
  }
  // The recorder and the drawing function are removed before the base class tears down. The
  // drawing functions refer to local variables of finished tests, and a late paint would call
  // them.
  void TearDown() override {
    setStubRecorder(nullptr);
    clearStubAnswers();
    setComDraw3d(nullptr);
    GraphicsWindowTest::TearDown();
    dffrct = *saveddf;
  }

  // A click as the control sends it; the event goes up to the window.
  static void click(wxWindow* control, wxEventType type = wxEVT_BUTTON, int selection = 0) {
    // This member hides the free click(dialog, id) inside the fixture, which is why tests write
    // ::click for a button of a dialog. The event is handled before the call returns, including
    // any modal dialog it starts.
    ASSERT_NE(control, nullptr);
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    // The handler reads this number as the new state of a check box or the chosen index, since
    // sending an event does not change the control itself.
    event.SetInt(selection);
    control->ProcessWindowEvent(event);
  }
  // The user types `text` into a field and presses Enter.
  static void typeandenter(wxTextCtrl* field, const char* text) {
    // ChangeValue sends no text event and leaves the field marked as unchanged, so MarkDirty has
    // to come after it. Without the mark the field would count as written by the program and Enter
    // would not read it.
    field->ChangeValue(text);
    field->MarkDirty();
    click(field, wxEVT_TEXT_ENTER);
  }
  // Compares whole recorded strings, so the call must be written exactly as the recorder gets it,
  // as in "nosym()".
  int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

  std::vector<std::string> calls;
  std::unique_ptr<_dffrct> saveddf;
};

// ---- right bar

TEST_F(ViewCommands, StereoAndPerspectiveFieldsReadOnEnter) {
  calculatenacl();
  GraxFrame* f = open();
  // The stereo angle is taken from -10 to 10 with both ends included, and an empty field means 3.
  // The perspective distance starts at 5 and an empty field means 100. The text nan and 1e400,
  // which is too large for a double, are refused like any other value out of bounds.
  const struct {
    bool stereo;
    const char* text;
    bool stored;
    double value;
  } cases[] = {
      {true, "", true, 3.0},       {true, "10", true, 10},       {true, "-10", true, -10},
      {true, "10.01", false, 0},   {true, "nan", false, 0},      {true, "1e400", false, 0},
      {false, "5", true, 5},       {false, "4.99", false, 0},    {false, "", true, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stereo ? "stereo \"" : "perspective \"") + c.text + "\"");
    wxTextCtrl* field = c.stereo ? f->rightbar->stereotext : f->rightbar->persptext;
    double& stored = c.stereo ? wxgen.stangle : wxgen.viewdist;
    // 42 is none of the expected results, so a refused text shows by leaving it in place.
    stored = 42;
    // Paints still waiting from the previous case are finished first; they would otherwise clear
    // or set dirty in the middle of this one.
    settle();
    ui.clear();
    wxgen.dirty = 0;
    wxgen.modified = 0;
    typeandenter(field, c.text);
    EXPECT_EQ(stored, c.stored ? c.value : 42);
    // No settle() runs between Enter and this check, so the flag is still up and the redraw has
    // not happened yet.
    EXPECT_EQ(wxgen.dirty, c.stored ? 1 : 0) << "redrawn when stored";
    EXPECT_EQ(wxgen.modified, c.stored ? 1 : 0);
    if (c.stored) {
      EXPECT_TRUE(ui.shown.empty());
    } else {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, c.stereo ? "Stereo rotation angle out of bounds" : "Perspective distance less than 5 A");
      EXPECT_EQ(ui.shown[0].caption, "Warning");
    }
  }
}

TEST_F(ViewCommands, FieldsReadWhenLeftAndNotWhenTheProgramWroteThem) {
  calculatenacl();
  GraxFrame* f = open();
  wxTextCtrl* field = f->rightbar->persptext;
  wxgen.viewdist = 40;
  // A text the program writes (a dialog, the stereo steps) is not read back.
  field->SetValue("  2.00");
  click(field, wxEVT_TEXT_ENTER);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(wxgen.viewdist, 40);

  // Leaving the field reads it once the focus has moved.
  field->ChangeValue("2");
  field->MarkDirty();
  // The handler only notes that the field was left and reads it later. A message box opened inside
  // the focus change would itself move the focus, so the reading waits until settle() runs the
  // pending events.
  wxFocusEvent leave(wxEVT_KILL_FOCUS, field->GetId());
  leave.SetEventObject(field);
  field->ProcessWindowEvent(leave);
  EXPECT_TRUE(ui.shown.empty()) << "not read inside the focus change";
  settle();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Perspective distance less than 5 A");
  // Read once: Enter afterwards without a change does nothing more.
  click(field, wxEVT_TEXT_ENTER);
  // The refused text was already read once and the field's mark is gone, so the same 2 does not
  // warn a second time.
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(wxgen.viewdist, 40);
}

TEST_F(ViewCommands, TypingTwentyNeverWarnsAtTwo) {
  calculatenacl();
  GraxFrame* f = open();
  wxgen.perspon = 1;
  f->setrightctrls();
  f->Raise();
  settle();
  wxTextCtrl* field = f->rightbar->persptext;
  field->SetFocus();
  field->SelectAll();
  settle();
  // Simulated keys go to the window that has the keyboard focus, so without it the rest of the
  // test would prove nothing.
  if (!field->HasFocus()) ORVEX_SKIP_OR_FAIL("the display gives the field no keyboard focus");
  wxUIActionSimulator keyboard;
  // After the first key the field holds 2, which is below the limit of 5. Reading at each key
  // would warn here, while the finished 20 is valid.
  keyboard.Text("20");
  settle();
  EXPECT_TRUE(ui.shown.empty()) << "no warning while typing";
  EXPECT_EQ(field->GetValue(), "20");
  keyboard.Char(WXK_RETURN);
  settle();
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(wxgen.viewdist, 20);
}

TEST_F(ViewCommands, RescaleButtonsByThePercentField) {
  calculatenacl();
  GraxFrame* f = open();
  // Up multiplies by 1 + percent / 100 and Down divides by the same number. An empty field counts
  // as 5 percent: 1.05 up and 1 / 1.05 down. With 100 the factors are 2 and 0.5.
  const struct {
    const char* percent;
    int button;
    int scalemode;
    double factor;
  } cases[] = {{"", ID_DBR_UP, 0, 1.05}, {"", ID_DBR_DN, 0, 1 / 1.05}, {"100", ID_DBR_UP, 1, 2},
               {"100", ID_DBR_DN, 0, 0.5}, {"100", ID_DBR_UP, 2, 2}, {"", ID_DBR_DN, 2, 1 / 1.05}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.percent << "\" " << c.button << " mode " << c.scalemode);
    wxgen.scalemode = c.scalemode;
    wxgen.rescale = 1.5;
    wxgen.fixscrscale = 0.5;
    wxgen.fixprscale = 0.25;
    wxgen.fixpenscale = 2;
    wxgen.modified = 0;
    settle();
    wxgen.dirty = 0;
    f->rightbar->rescaletext->ChangeValue(c.percent);
    click(f->rightbar->FindWindow(c.button));
    EXPECT_EQ(wxgen.modified, 1);
    EXPECT_EQ(wxgen.dirty, 1) << "redrawn";
    // Mode 2 leaves rescale alone and multiplies the three fixed scales. With 100 percent up, 0.5
    // becomes 1, 0.25 becomes 0.5 and 2 becomes 4. Modes 0 and 1 change only rescale, so 1.5
    // becomes 3.
    if (c.scalemode == 2) {
      EXPECT_DOUBLE_EQ(wxgen.rescale, 1.5);
      EXPECT_DOUBLE_EQ(wxgen.fixscrscale, 0.5 * c.factor);
      EXPECT_DOUBLE_EQ(wxgen.fixprscale, 0.25 * c.factor);
      EXPECT_DOUBLE_EQ(wxgen.fixpenscale, 2 * c.factor);
      // The working screen scale follows at once: it is the new fixed scale times the dots per
      // inch of the device.
      EXPECT_DOUBLE_EQ(wxgen.scrscale, 0.5 * c.factor * wxgen.devdpi);
    } else {
      EXPECT_DOUBLE_EQ(wxgen.rescale, 1.5 * c.factor);
    }
  }
  // Without a calculated structure the buttons do nothing.
  wxgen.datastate = DataState::read;
  wxgen.scalemode = 0;
  wxgen.rescale = 1;
  wxgen.modified = 0;
  click(f->rightbar->FindWindow(ID_DBR_UP));
  EXPECT_EQ(wxgen.rescale, 1);
  EXPECT_EQ(wxgen.modified, 0);
  wxgen.datastate = DataState::calculated;
}

TEST_F(ViewCommands, ClinoViewTwiceTurnsBackAndTheBoxFollows) {
  calculatenacl();
  // A clinographic turn of the usual kind: about the vertical axis, then the horizontal one.
  const double a = 18.43 * M_PI / 180, b = 9.46 * M_PI / 180;
  const double rz[3][3] = {{std::cos(a), std::sin(a), 0}, {-std::sin(a), std::cos(a), 0}, {0, 0, 1}};
  const double ry[3][3] = {{std::cos(b), 0, -std::sin(b)}, {0, 1, 0}, {std::sin(b), 0, std::cos(b)}};
  // The matrix has to be a real turn. With an identity matrix the atoms would be in their old
  // places even if switching off undid nothing.
  std::memcpy(bc.clinomat, rz, sizeof rz);
  mmul(ry, bc.clinomat);
  GraxFrame* f = open();
  std::vector<double> before;
  // Flattens the coordinates, so that coordinate k of atom i stands at 3 * i + k.
  for (int i = 0; i < bc.ngnatom; ++i) before.insert(before.end(), bc.gnxyz[i], bc.gnxyz[i] + 3);
  double rottot[3][3];
  std::memcpy(rottot, wxgen.rottot, sizeof rottot);
  // Turning there and back goes through rounded products, so atoms and total rotation are compared
  // within 1e-8 and not exactly.
  auto expectback = [&](const char* how) {
    for (int i = 0; i < bc.ngnatom; ++i)
      for (int k = 0; k < 3; ++k) ASSERT_NEAR(bc.gnxyz[i][k], before[3 * i + k], 1e-8) << how << " " << i;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(wxgen.rottot[r][c], rottot[r][c], 1e-8) << how;
  };
  ASSERT_EQ(wxgen.clinoon, 0);
  // The right bar's box (the user clicks it, so it changes itself) ...
  f->rightbar->clinocheck->SetValue(true);
  click(f->rightbar->clinocheck, wxEVT_CHECKBOX, 1);
  EXPECT_EQ(wxgen.clinoon, 1);
  f->rightbar->clinocheck->SetValue(false);
  wxgen.modified = 0;
  click(f->rightbar->clinocheck, wxEVT_CHECKBOX, 0);
  EXPECT_EQ(wxgen.clinoon, 0);
  EXPECT_EQ(wxgen.modified, 1);
  expectback("Clino View box");
  // ... and the Display menu item, which sets the box.
  command(14005);
  EXPECT_EQ(wxgen.clinoon, 1);
  // The menu command comes without a click on the box, so the window itself must bring the box
  // into line with the view.
  EXPECT_TRUE(f->rightbar->clinocheck->GetValue());
  command(14005);
  EXPECT_EQ(wxgen.clinoon, 0);
  EXPECT_FALSE(f->rightbar->clinocheck->GetValue());
  expectback("Clinographic Viewing");
}

TEST_F(ViewCommands, SetCenterShowAllAndBondsBetweenMolecules) {
  calculatenacl();
  GraxFrame* f = open();
  // Set Center: Cancel keeps the mouse mode, OK makes the next click centre; both mark it.
  for (int answer : {MB_CANCEL, MB_OK}) {
    ui.clear();
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    ui.answers = {answer};
    wxgen.mousemode = MouseMode::identify;
    wxgen.modified = 0;
    click(f->rightbar->FindWindow(ID_DBR_CENTER));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Next click in graphics window will define a new center point");
    EXPECT_EQ(ui.shown[0].caption, "");
    EXPECT_EQ(wxgen.mousemode, answer == MB_OK ? MouseMode::centre : MouseMode::identify);
    // The structure is marked even after Cancel, although the mouse mode stays as it was.
    EXPECT_EQ(wxgen.modified, 1);
  }
  wxgen.mousemode = MouseMode::identify;

  // Show All with nothing hidden: the notice, then one recalculation.
  calls.clear();
  // No group is highlighted before the command and none may be afterwards. The recalculation
  // counter starts at 0, so the 1 below means exactly one run.
  bc.hlgroup = -1;
  bc.recalc = 0;
  wxgen.modified = 0;
  click(f->rightbar->FindWindow(ID_DBR_SHOWALL));
  EXPECT_TRUE(ui.sawText("There are no non-plotting atoms"));
  EXPECT_EQ(bc.recalc, 1) << "recalculated";
  EXPECT_EQ(wxgen.modified, 1);
  EXPECT_EQ(bc.hlgroup, -1);

  // Bonds between molecules: the same entry again only marks the structure.
  for (int mode : {0, 2, 2}) {
    const int before = bc.interbomode;
    settle();
    wxgen.dirty = 0;
    wxgen.modified = 0;
    // The event is sent straight to the window under the control's id, so the choice control
    // itself plays no part.
    wxCommandEvent choice(wxEVT_CHOICE, ID_DBR_INTER);
    choice.SetInt(mode);
    f->ProcessWindowEvent(choice);
    EXPECT_EQ(bc.interbomode, mode);
    EXPECT_EQ(wxgen.dirty, mode != before ? 1 : 0) << mode;
    EXPECT_EQ(wxgen.modified, 1);
  }
}

TEST_F(ViewCommands, OriginalAndInitialOrientationFollowTheClinoBox) {
  calculatenacl();
  GraxFrame* f = open();
  command(14005);  // clinographic view on
  ASSERT_TRUE(f->rightbar->clinocheck->GetValue());
  // The view was switched on above while the structure's own setting is off. Original must
  // therefore follow the structure, switch the view off and clear the box.
  bc.clinoon = 0;  // the structure's own view is not clinographic
  iaxflg = 1;
  click(f->rightbar->FindWindow(ID_DBR_ORIGINAL));
  EXPECT_EQ(wxgen.clinoon, 0);
  EXPECT_FALSE(f->rightbar->clinocheck->GetValue());
  EXPECT_EQ(iaxflg, 0);
  double id[3][3];
  rdiag(id);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(wxgen.rottot[r][c], id[r][c], 1e-12);
}

// ---- Rotation, Transform, diffraction

// The rotation dialogs themselves: tests/wx/test_rotationdialogs.cpp.
TEST_F(ViewCommands, MovieCommandPrintsWhileItsDialogRuns) {
  calculatenacl();
  open();
  calls.clear();
  wxgen.printing = 0;
  // Starts at -1 so that a dialog that never ran can be told from one that ran with printing at 0.
  int printing = -1;
  // Registered before the command, which returns only when the movie dialog has ended.
  whenshown<Cmovie>([&](Cmovie* d) {
    printing = wxgen.printing;
    EXPECT_EQ(d->GetTitle(), "Rotation Movie File (Flash)");
    d->EndModal(wxID_CANCEL);
  });
  command(14021);
  EXPECT_EQ(printing, 1);
  EXPECT_EQ(count("Cmovie::dodialog"), 1);
  EXPECT_EQ(wxgen.printing, 0);
}

TEST_F(ViewCommands, DiffractionOnlyOnCrystalsAndThePatternWindows) {
  calculatenacl();
  GraxFrame* f = open();
  // Refused structures: the message, and neither dialog runs.
  const struct {
    int symopt, cartsym, transoff2;
  } refused[] = {{SymOption::pointgroup, 0, 0}, {SymOption::nosymmetry, 0, 0}, {SymOption::spacegroup, 1, 0},
                 {SymOption::spacegroup, 0, 1}};
  const int symopt = bc.symopt;
  for (const auto& r : refused) {
    bc.symopt = r.symopt;
    bc.cartsym = r.cartsym;
    bc.transoff[2] = r.transoff2;
    for (int id : {14009, 14010}) {
      ui.clear();
      calls.clear();
      command(id);
      ASSERT_EQ(ui.shown.size(), 1u) << id;
      EXPECT_EQ(ui.shown[0].text, "Diffraction can only be done on crystals");
      EXPECT_EQ(ui.shown[0].caption, "Message");
      // A recorded call would mean that a dialog had been started in spite of the refusal.
      EXPECT_TRUE(calls.empty());
    }
  }
  bc.symopt = symopt;
  bc.cartsym = 0;
  bc.transoff[2] = 0;

  // No data: nothing at all.
  wxgen.datastate = DataState::none;
  ui.clear();
  calls.clear();
  command(14009);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_TRUE(calls.empty());
  wxgen.datastate = DataState::calculated;

  // Powder cancelled: not marked; a graph opens its window from the clamped rectangle.
  wxgen.modified = 0;
  wxTEST_DIALOG(command(14009), Answer<Cpowder>([](Cpowder*) { return wxID_CANCEL; }));
  EXPECT_EQ(wxgen.modified, 0);
  EXPECT_EQ(f->powwin, nullptr);
  // None of the first four numbers is usable, and each is replaced by its own default: the window
  // opens at 0, 20 with a size of 600 by 400.
  bc.wppowder = {-5, 2000, 50, 5000, 0};
  // Stands in for the user: it asks for a graph through powout and accepts the dialog.
  const auto graph = [](Cpowder* d) {
    d->fields.powout = 1;
    return wxID_OK;
  };
  wxTEST_DIALOG(command(14009), Answer<Cpowder>(graph));
  ASSERT_NE(f->powwin, nullptr);
  settle();
  EXPECT_EQ(f->powwin->GetPosition(), wxPoint(0, 20));
  EXPECT_EQ(f->powwin->GetSize(), wxSize(600, 400));
  EXPECT_EQ(f->powwin->GetLabel(), "Powder Diffraction Pattern");
  EXPECT_EQ(f->powwin->GetParent(), f);
  EXPECT_EQ(dffrct.powdone, 1);
  EXPECT_EQ(dffrct.pattern, 0);
  EXPECT_EQ(wxgen.modified, 1);
  // Kept to show that a second run reuses the same window and does not open another.
  wxWindow* first = f->powwin;
  calls.clear();
  wxTEST_DIALOG(command(14009), Answer<Cpowder>(graph));
  EXPECT_EQ(f->powwin, first) << "the open window is refreshed";
  first->Destroy();
  settle();
  // The frame must forget the pointer when the window goes away, or the next command would refresh
  // a destroyed window.
  EXPECT_EQ(f->powwin, nullptr) << "closed by the user";
  EXPECT_EQ(bc.powopen, 0);

  // Precession cancelled: no window, but marked.
  wxgen.modified = 0;
  wxTEST_DIALOG(command(14010), Answer<Cprecess>([](Cprecess*) { return wxID_CANCEL; }));
  EXPECT_EQ(f->prewin, nullptr);
  // Precession marks the structure even when cancelled, unlike the powder command above.
  EXPECT_EQ(wxgen.modified, 1);
  bc.wpprecess = {30, 40, 500, 450, 0};
  wxTEST_DIALOG(command(14010), Answer<Cprecess>([](Cprecess*) { return static_cast<int>(ID_DIALOG_OK); }));
  ASSERT_NE(f->prewin, nullptr);
  EXPECT_EQ(f->prewin->GetLabel(), "Precession Pattern");
  EXPECT_EQ(dffrct.precdone, 1);
  // Tells which kind was done last: 0 after the powder pattern, 1 after precession.
  EXPECT_EQ(dffrct.pattern, 1);
}

TEST_F(ViewCommands, TransformCommandsAndTheirRefusals) {
  calculatenacl();
  open();
  // Locate Groups with multiple fragments of input atoms, and with every atom in a molecule.
  const int bndoption = bc.bndoption, nfrag = bc.nfrag;
  bc.bndoption = Boundary::inputatoms;
  bc.nfrag = 2;
  wxgen.modified = 0;
  command(14023);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Groups cannot be located when multiple fragments are present");
  // A refused Locate Groups still marks the structure, whereas cancelling its dialog further down
  // does not.
  EXPECT_EQ(wxgen.modified, 1);
  bc.bndoption = bndoption;
  bc.nfrag = nfrag;
  std::vector<int> molec;
  for (int i = 0; i < bc.ngnatom; ++i) {
    // Each atom's own molecule number is kept, because putting all of them into molecule 1 would
    // otherwise change the structure for the rest of the test.
    molec.push_back(gnatom[i].molec);
    gnatom[i].molec = 1;
  }
  ui.clear();
  calls.clear();
  wxgen.modified = 0;
  command(14023);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "All atoms are already in groups or molecules");
  EXPECT_EQ(wxgen.modified, 1);
  EXPECT_EQ(count("Cfindgrp::dodialog"), 0);
  for (int i = 0; i < bc.ngnatom; ++i) gnatom[i].molec = molec[i];
  // Locate Groups cancelled: not marked.
  gnatom[0].molec = 0;
  ui.clear();
  wxgen.modified = 0;
  whenshown<Cfindgrp>([](Cfindgrp* d) { ::click(d, ID_DIALOG_CANCEL); });
  command(14023);
  EXPECT_EQ(count("Cfindgrp::dodialog"), 1);
  EXPECT_EQ(wxgen.modified, 0);

  // Multiple Structures needs Input=generated; Remove Symmetry and Expand Layers mark it, also
  // when cancelled.
  ui.clear();
  command(14024);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(count("Cmulstr::dodialog"), 0);
  // The two commands are stopped in different ways: Remove Symmetry asks a question, which takes
  // this answer, and Expand Layers opens a dialog, which is cancelled by its driver.
  ui.answers.push_back(MB_CANCEL);  // Remove Symmetry's question
  whenshown<Cexpand>([](Cexpand* d) { ::click(d, ID_DIALOG_CANCEL); });
  for (auto [id, call] : {std::pair{14025, "nosym()"}, std::pair{14026, "Cexpand::dodialog"}}) {
    wxgen.modified = 0;
    command(id);
    EXPECT_EQ(count(call), 1);
    EXPECT_EQ(wxgen.modified, 1) << call;
  }
  EXPECT_EQ(bc.bndoption, bndoption) << "nothing transformed";
  // Generated to Input: marked only when it converted.
  UiHooks hooks = uihooks();
  transformwindowhooks(hooks);
  ScopedUiHooks scoped(hooks);
  for (int converted : {0, 1}) {
    // A new driver is registered for each pass: the first cancels, the second accepts. Only the
    // second may mark the structure and leave it with input atoms.
    whenshown<Cgeninput>([converted](Cgeninput* d) { ::click(d, converted ? ID_DIALOG_OK : ID_DIALOG_CANCEL); });
    wxgen.modified = 0;
    ui.clear();
    command(14022);
    EXPECT_EQ(wxgen.modified, converted);
  }
  EXPECT_EQ(bc.bndoption, Boundary::inputatoms);
}

// ---- OpenGL canvas

// The attributes the window asks for.
const int glattributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};

// Packs red into the lowest byte, then green, then blue, the order in which backcolor is kept.
// Pure red is therefore 255, and the two can be compared directly.
unsigned pixel(const wxImage& im, int x, int y) {
  return im.GetRed(x, y) | im.GetGreen(x, y) << 8 | im.GetBlue(x, y) << 16;
}

// The canvas as the X server shows it (ImageMagick's import), compared with the cached
// picture by ImageMagick's compare; the count of differing pixels, -1 when it failed.
long differingpixels(GraxFrame* f, const wxImage& cached) {
  TempDir dir;
  const std::string shot = dir.file("shot.png"), want = dir.file("cached.png"), cut = dir.file("cut.png");
  if (!cached.SaveFile(wxString::FromUTF8(want), wxBITMAP_TYPE_PNG)) return -1;
  // The window is found by its title, so no other window on the display may carry the same one.
  const std::string grab = "id=$(xwininfo -name '" + std::string(f->GetTitle().utf8_str()) +
                           "' | awk '/Window id:/ {print $4}') && /usr/bin/import -window \"$id\" " + shot;
  if (std::system(grab.c_str()) != 0) return -1;
  wxImage image;
  if (!image.LoadFile(wxString::FromUTF8(shot), wxBITMAP_TYPE_PNG)) return -1;
  const wxSize size = f->glcanvas->GetClientSize();
  // The capture holds the whole frame with anything above the canvas. The canvas reaches down to
  // the lower edge, so its top row is the image height less the canvas height.
  const int x = f->glcanvas->GetPosition().x, y = image.GetHeight() - size.y;
  if (!image.GetSubImage(wxRect(x, y, size.x, size.y)).SaveFile(wxString::FromUTF8(cut), wxBITMAP_TYPE_PNG))
    return -1;
  // compare writes its count to the error stream, which is therefore sent into the pipe; null:
  // throws the difference picture away.
  const std::string compare = "/usr/bin/compare -metric AE " + want + " " + cut + " null: 2>&1";
  FILE* pipe = popen(compare.c_str(), "r");
  if (!pipe) return -1;
  char text[64] = {};
  const bool read = std::fgets(text, sizeof text, pipe) != nullptr;
  pclose(pipe);
  // The printed text decides and not the exit status, because compare also reports pictures that
  // differ through a nonzero status.
  return read ? std::strtol(text, nullptr, 10) : -1;
}

TEST_F(ViewCommands, OpenGLCanvasRendersOncePerDirtyPaintAndKeepsThePicture) {
  if (!wxGLCanvas::IsDisplaySupported(glattributes)) ORVEX_SKIP_OR_FAIL("no OpenGL visual on this display");
  calculatenacl();
  GraxFrame* f = open();
  int renders = 0;
  const unsigned red = 255;
  // Takes the place of the real 3-D drawing: it counts its calls and paints a picture whose top
  // and bottom cannot be confused.
  setComDraw3d([&](double, double halfwidth, double halfheight, double, double, int) {
    ++renders;
    glClearColor(cref2rgb(wxgen.backcolor, 0) / 255.0f, cref2rgb(wxgen.backcolor, 1) / 255.0f,
                 cref2rgb(wxgen.backcolor, 2) / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The top-left quarter: OpenGL counts rows from the bottom.
    glEnable(GL_SCISSOR_TEST);
    // The box starts at half the height and reaches to the top. On a canvas of 600 by 400 it is 0,
    // 200 with a size of 300 by 200.
    glScissor(0, static_cast<int>(halfheight), static_cast<int>(halfwidth), static_cast<int>(halfheight));
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the scissor box, so leaving it on would limit the background of the next
    // render to the red quarter.
    glDisable(GL_SCISSOR_TEST);
  });
  command(13994);  // OpenGL Single
  ASSERT_NE(f->glcanvas, nullptr);
  EXPECT_EQ(f->canvas, nullptr);
  const char* renderer = nullptr;
  settle();
  // Renders caused by the mode change itself are not counted.
  renders = 0;
  f->redrawgraph();
  settle();
  // glGetString needs a current context, so it is asked only after a paint has made one current.
  renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::printf("OpenGL renderer: %s\n", renderer ? renderer : "(none)");
  EXPECT_EQ(renders, 1) << "one render for a dirty paint";
  EXPECT_EQ(wxgen.dirty, 0);
  ASSERT_NE(cachedbitmap(), nullptr);
  const wxImage cached = cachedbitmap()->ConvertToImage();
  const wxSize size = f->glcanvas->GetClientSize();
  ASSERT_EQ(cached.GetSize(), size);
  // glReadPixels counts rows from the bottom and wxImage from the top. Without turning the rows
  // round, the red would be found at the lower left.
  EXPECT_EQ(pixel(cached, 10, 10), red) << "rows flipped: the red quarter is at the top";
  // The mask keeps the three colour bytes, because pixel() never sets the highest one.
  EXPECT_EQ(pixel(cached, size.x - 10, size.y - 10), wxgen.backcolor & 0xffffff);
  EXPECT_EQ(pixel(cached, 10, size.y - 10), wxgen.backcolor & 0xffffff);
  EXPECT_EQ(differingpixels(f, cached), 0) << "the window shows the cached picture";

  // An expose and a resize copy the picture.
  void* picture = wxgen.scrbitmap;
  f->glcanvas->Refresh(false);
  settle();
  f->glcanvas->SetSize(size.x - 40, size.y - 30);
  settle();
  f->glcanvas->Refresh(false);
  settle();
  EXPECT_EQ(renders, 1) << "an expose or a resize renders nothing";
  EXPECT_EQ(wxgen.scrbitmap, picture);
  f->glcanvas->SetSize(size);
  settle();

  // While dragging every paint renders (the window may get exposes of its own besides the
  // requests) and the picture is kept.
  int paints = 0;
  // A handler bound later runs before the earlier ones, and Skip passes the event on. Without Skip
  // the canvas would not paint at all.
  f->glcanvas->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
    ++paints;
    event.Skip();
  });
  wxgen.leftdown = 1;
  for (int i = 1; i <= 3; ++i) {
    // Differences are compared and not totals, because one request may be answered by more than
    // one paint.
    const int rendered = renders, painted = paints;
    f->redrawgraph();
    settle();
    EXPECT_GE(paints - painted, 1);
    EXPECT_EQ(renders - rendered, paints - painted) << "one render for each paint";
    EXPECT_EQ(wxgen.scrbitmap, picture);
    // During a drag the flag stays up, since no picture is kept. That is what makes the first
    // paint after the release render again.
    EXPECT_EQ(wxgen.dirty, 1);
  }
  wxgen.leftdown = 0;
  const int rendered = renders;
  f->glcanvas->Refresh(false);  // as the release asks
  settle();
  EXPECT_EQ(renders, rendered + 1);
  EXPECT_EQ(wxgen.dirty, 0) << "the next paint outside the drag keeps its picture";
  EXPECT_NE(wxgen.scrbitmap, picture);
}

TEST_F(ViewCommands, QuadStereoWithoutAStereoVisualFallsBackToOneView) {
  if (!wxGLCanvas::IsDisplaySupported(glattributes)) ORVEX_SKIP_OR_FAIL("no OpenGL visual on this display");
  const int stereo[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, WX_GL_STEREO, 0};
  // Where a stereo visual exists the fallback is never taken, so there is nothing to test.
  if (wxGLCanvas::IsDisplaySupported(stereo)) GTEST_SKIP() << "this display has a stereo visual";
  calculatenacl();
  GraxFrame* f = open();
  // Both starts are tried because the window holds a different kind of canvas in each: from a 2-D
  // mode the OpenGL canvas does not exist yet.
  for (int from : {13992, 13994}) {  // from a 2-D and from an OpenGL mode
    SCOPED_TRACE(from);
    command(from);
    ui.clear();
    command(13996);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Quad-buffered stereo is not available on this display - OpenGL single view used");
    EXPECT_EQ(wxgen.drawmode, DrawMode::glsingle);
    ASSERT_NE(f->glcanvas, nullptr);
    EXPECT_NE(f->glcanvas->GetXVisualInfo(), nullptr) << "a canvas with a visual";
    // The choice in the left bar must show the mode really in use, not the stereo mode that was
    // asked for.
    EXPECT_EQ(f->leftbar->drawchoice->GetSelection(), DrawMode::glsingle);
    EXPECT_TRUE(settleuntil([] { return wxgen.dirty == 0; })) << "it renders and keeps its picture";
  }
}

TEST_F(ViewCommands, OpenGLCanvasInATwoDimensionalModePaintsAsTheTwoDimensionalCanvas) {
  if (!wxGLCanvas::IsDisplaySupported(glattributes)) ORVEX_SKIP_OR_FAIL("no OpenGL visual on this display");
  calculatenacl();
  GraxFrame* f = open();
  int renders = 0;
  setComDraw3d([&](double, double, double, double, double, int) { ++renders; });
  command(13994);
  settle();
  ASSERT_NE(f->glcanvas, nullptr);
  renders = 0;
  // The mode is changed directly and not by a command, which would exchange the canvas. The OpenGL
  // canvas is thus still there while the mode already says 2-D.
  wxgen.drawmode = DrawMode::single2d;  // as a mode change would leave it for a moment
  wxgen.dirty = 1;
  f->glcanvas->Refresh(false);
  EXPECT_TRUE(settleuntil([] { return wxgen.dirty == 0; }));
  // The dirty flag was cleared without a single 3-D render, so the picture came from the 2-D
  // drawing.
  EXPECT_EQ(renders, 0);
  ASSERT_NE(cachedbitmap(), nullptr);
  const wxImage cached = cachedbitmap()->ConvertToImage();
  EXPECT_EQ(pixel(cached, 0, 0), 170u | 170u << 8 | 170u << 16) << "the 2-D picture's background";
  // Brings the mode back into line with the canvas that is still open before the window is torn
  // down.
  wxgen.drawmode = DrawMode::glsingle;
}

// ---- fragments bar

class FragmentsBarWindow : public ViewCommands {
 protected:
  // NaCl with two fragments of its input atoms: 1 and 2 (2 with its own axes).
  void twofragments() {
    calculatenacl();
    ASSERT_GE(bc.natom, 2);
    int cap = 0;
    // The old array is released before the pointer is overwritten. malgen reports the room it made
    // through cap, and bc.fragcap has to carry that number along with the array.
    std::free(frag);
    frag = static_cast<_frag*>(malgen(nullptr, sizeof(_frag), cap, 2));
    ASSERT_NE(frag, nullptr);
    bc.fragcap = cap;
    bc.nfrag = 2;
    bc.dbfrag = 1;
    // Atom numbers count from 1 and include both ends, so fragment 2 is the single atom 2, stored
    // as inat[1].
    frag[0].first = 1, frag[0].last = 1;
    frag[1].first = 2, frag[1].last = 2;
    for (int k = 0; k < 2; ++k) {
      rdiag(frag[k].mat1);
      rdiag(frag[k].mat2);
      rdiag(frag[k].xrac);
    }
    // The second matrix is the inverse of the first (2 and 0.5, 3 and 1/3). Different factors on
    // the axes show which matrix and which axis a shift went through.
    const double xxm[3][3] = {{2, 0, 0}, {0, 3, 0}, {0, 0, 1}};
    const double xxmi[3][3] = {{0.5, 0, 0}, {0, 1.0 / 3, 0}, {0, 0, 1}};
    std::memcpy(frag[1].xxm, xxm, sizeof xxm);
    std::memcpy(frag[1].xxmi, xxmi, sizeof xxmi);
    bc.rotincr = 90;
    bc.dispincr = 0.5;
  }
};

TEST_F(FragmentsBarWindow, BuiltWithXTheFirstFragmentAndFixedFields) {
  twofragments();
  GraxFrame* f = open();
  MulPanel* bar = f->fragbar;
  ASSERT_NE(bar, nullptr);
  // Both fields are written seven characters wide with two decimals, hence the leading blanks.
  EXPECT_EQ(bar->angletext->GetValue(), "  90.00");
  EXPECT_EQ(bar->disttext->GetValue(), "   0.50");
  EXPECT_EQ(bar->fragchoice->GetCount(), 2u);
  EXPECT_EQ(bar->fragchoice->GetStringSelection(), "1");
  EXPECT_EQ(bar->axisindex, 0);
  auto* x = dynamic_cast<wxRadioButton*>(bar->FindWindow(ID_DBM_AXIS));
  ASSERT_NE(x, nullptr);
  EXPECT_TRUE(x->GetValue());
  // The six axis buttons have consecutive ids, so the index of an axis is its distance from
  // ID_DBM_AXIS.
  for (int k = 1; k < 6; ++k)
    EXPECT_FALSE(dynamic_cast<wxRadioButton*>(bar->FindWindow(ID_DBM_AXIS + k))->GetValue()) << k;
  // The bar lies left of the right bar.
  EXPECT_EQ(bar->GetRect().GetRight() + 1, f->rightbar->GetPosition().x);
}

TEST_F(FragmentsBarWindow, TranslateAlongBMovesOnlyTheChosenFragment) {
  twofragments();
  GraxFrame* f = open();
  MulPanel* bar = f->fragbar;
  ASSERT_NE(bar, nullptr);
  double atoms[2][3];
  for (int i = 0; i < 2; ++i) std::memcpy(atoms[i], inat[i].xyz, sizeof atoms[i]);
  // Each recalculation of an unread structure shows its message: it counts them.
  wxgen.datastate = DataState::none;
  // Nothing can be calculated without a structure, so each attempt leaves this one message and the
  // message count gives the number of recalculations.
  const char* const norecalc = "No valid file in memory - use New, Open or Import command";
  bar->fragchoice->SetSelection(1);
  auto* b = dynamic_cast<wxRadioButton*>(bar->FindWindow(ID_DBM_AXIS + 4));
  b->SetValue(true);
  click(b, wxEVT_RADIOBUTTON);
  EXPECT_EQ(bar->axisindex, 4);
  // A zero, a text that is no number and an empty field all mean no shift, and then nothing is
  // recalculated.
  for (const char* nothing : {"0", "abc", ""}) {
    ui.clear();
    bar->disttext->ChangeValue(nothing);
    click(bar->FindWindow(ID_DBM_TRANS));
    EXPECT_TRUE(ui.shown.empty()) << '"' << nothing << "\": no recalculation";
    EXPECT_EQ(inat[1].xyz[1], atoms[1][1]);
  }
  ui.clear();
  bar->disttext->ChangeValue("2");
  click(bar->FindWindow(ID_DBM_TRANS));
  ASSERT_EQ(ui.shown.size(), 1u) << "one recalculation";
  EXPECT_EQ(ui.shown[0].text, norecalc);
  EXPECT_DOUBLE_EQ(inat[1].xyz[1], atoms[1][1] + 2);
  EXPECT_DOUBLE_EQ(inat[0].xyz[1], atoms[0][1]);
  // The shift is kept in two forms: 2 as typed in vecc, and 2 times the 1/3 of the inverse matrix,
  // 0.666667, in vecs. The rotation centre and the fragment's centre move along with the atom.
  EXPECT_NEAR(frag[1].vecs[1], 0.666667, 1e-6);
  EXPECT_DOUBLE_EQ(frag[1].vecc[1], 2);
  EXPECT_DOUBLE_EQ(frag[1].rotcen[1], 2);
  EXPECT_DOUBLE_EQ(frag[1].center[1], 2);
  // Fragments count from 1 here, so entry 1 of the choice is fragment 2.
  EXPECT_EQ(bc.curfrag, 2);

  // An emptied choice and a range past the input atoms: nothing, and no overrun.
  frag[1].last = bc.natom + 100;
  bar->fragchoice->Clear();
  ui.clear();
  click(bar->FindWindow(ID_DBM_TRANS));
  EXPECT_TRUE(ui.shown.empty());
  // Filling the choice again gives it back its entries. The field still holds 2, so the next click
  // moves the fragment and recalculates once.
  bar->fillfragments();
  bar->fragchoice->SetSelection(1);
  click(bar->FindWindow(ID_DBM_TRANS));
  EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(FragmentsBarWindow, RotateTurnsOnlyTheChosenFragmentsInputAtoms) {
  twofragments();
  GraxFrame* f = open();
  MulPanel* bar = f->fragbar;
  ASSERT_NE(bar, nullptr);
  // Fragment 2 turns about its centre, off the atom, so that the atom moves.
  const double centre[3] = {0.1, 0.2, 0.3};
  std::memcpy(frag[1].rotcen, centre, sizeof centre);
  double atoms[2][3];
  for (int i = 0; i < 2; ++i) std::memcpy(atoms[i], inat[i].xyz, sizeof atoms[i]);
  bar->fragchoice->SetSelection(1);
  bar->angletext->ChangeValue("90");
  // Without a calculated structure the buttons do nothing.
  wxgen.datastate = DataState::read;
  click(bar->FindWindow(ID_DBM_CW));
  // A comparison byte by byte also catches an atom that was written back with only a rounding
  // difference.
  EXPECT_EQ(std::memcmp(atoms[1], inat[1].xyz, sizeof atoms[1]), 0);
  wxgen.datastate = DataState::calculated;
  click(bar->FindWindow(ID_DBM_CW));
  EXPECT_EQ(std::memcmp(atoms[0], inat[0].xyz, sizeof atoms[0]), 0) << "fragment 1 stays";
  EXPECT_NE(std::memcmp(atoms[1], inat[1].xyz, sizeof atoms[1]), 0) << "fragment 2 turned";
  // The flag may not stay set after the turn, or later work would still be limited to the one
  // fragment.
  EXPECT_EQ(bc.fragonly, 0u);
  EXPECT_EQ(bc.curfrag, 2);
}

}  // namespace viewcommandstests
