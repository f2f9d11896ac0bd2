// Enter answers every dialog of the program with its default button, OK (Cancel where there is no OK): each dialog is opened
// as its command opens it, Return is pressed on the real keyboard, and the dialog must end as OK.
#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <functional>
#include <string>

#include "calc/wx/ccavity.h"
#include "core/arrays.h"
#include "core/wx/chelpdialog.h"
#include "core/wx/cresetsc.h"
#include "core/wx/csavechange.h"
#include "display/wx/cgl3d.h"
#include "display/wx/cgllight.h"
#include "gui/wx/catcurs.h"
#include "gui/wx/cellipsoid.h"
#include "gui/wx/cfullscrn.h"
#include "gui/wx/cgenat.h"
#include "import/wx/cbutimport.h"
#include "import/wx/cciflst.h"
#include "import/wx/cexport.h"
#include "import/wx/cimpgen.h"
#include "import/wx/cimpvib.h"
#include "input/wx/caddh.h"
#include "input/wx/catglobnote.h"
#include "input/wx/catoms.h"
#include "input/wx/catomsnote.h"
#include "input/wx/cbndfrms.h"
#include "input/wx/cbndmol.h"
#include "input/wx/cbndnone.h"
#include "input/wx/cbndry.h"
#include "input/wx/cbndsl.h"
#include "input/wx/cbndtr.h"
#include "input/wx/cbnducell.h"
#include "input/wx/cbonddat.h"
#include "input/wx/cbonds.h"
#include "input/wx/ccoord.h"
#include "input/wx/cfaces.h"
#include "input/wx/cgenbond.h"
#include "input/wx/chbonds.h"
#include "input/wx/clstinp.h"
#include "input/wx/cnewdat.h"
#include "input/wx/cpolydata.h"
#include "input/wx/cpolyhedra.h"
#include "input/wx/crevform.h"
#include "input/wx/csphere.h"
#include "input/wx/ctitleaxes.h"
#include "input/wx/czmatrix.h"
#include "symmetry/wx/csymct.h"
#include "symmetry/wx/csymcu.h"
#include "symmetry/wx/csymdlg.h"
#include "symmetry/wx/csymnote.h"
#include "symmetry/wx/csympt.h"
#include "tests/wx/graphicsfixture.h"

namespace {

// Presses Return on the first dialog shown once it is on the screen (with the pointer over
// it, which gives it the keyboard without a window manager) and keeps the id of the button
// that the key pressed. What that button opens (a file chooser, the next page) and a dialog
// that stays are ended with Cancel.
class EnterOnFirstDialog : public wxModalDialogHook, public wxEventFilter {
 public:
  EnterOnFirstDialog() {
    // The hook learns of each modal dialog as it is about to show, and the filter sees events
    // before their handlers do. Both are needed: Enter tells which dialog came first, FilterEvent
    // which button the key reached.
    wxModalDialogHook::Register();
    wxEvtHandler::AddFilter(this);
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { tick(); });
    // The command under test blocks inside its modal dialog, so the key has to come from an event
    // that the dialog's own loop delivers. The timer provides it every 100 ms.
    timer_.Start(100);
  }
  // wxWidgets keeps plain pointers to the hook and the filter, so both are taken out before the
  // object goes; the next row registers a new one.
  ~EnterOnFirstDialog() override {
    timer_.Stop();
    wxEvtHandler::RemoveFilter(this);
    wxModalDialogHook::Unregister();
  }
  // Copied when the dialog opens, because the dialog is closed by the time the test prints its
  // message.
  std::string title;
  int button = -1;  // the id of the button Return pressed
  bool pressed = false;

 protected:
  int Enter(wxDialog* dialog) override {
    // Later dialogs leave first_ and title alone, which is how tick tells them from the one under
    // test.
    if (!first_) {
      first_ = dialog;
      title = std::string(dialog->GetTitle().utf8_str());
    }
    // wxID_NONE lets the dialog show as usual. Another value would become the result of ShowModal,
    // with nothing shown and nothing to press Return on.
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
  int FilterEvent(wxEvent& event) override {
    // Three conditions keep the answer to the key's own: button events before the key are ignored,
    // the first one after it wins, and it must come from a window inside the first dialog, not
    // from one that its button opened.
    if (pressed && button < 0 && event.GetEventType() == wxEVT_BUTTON)
      if (auto* w = dynamic_cast<wxWindow*>(event.GetEventObject()); w && wxGetTopLevelParent(w) == first_)
        button = event.GetId();
    // The event goes on to its handlers, so the button does its normal work after its id is noted.
    return Event_Skip;
  }

 private:
  void tick() {
    wxDialog* top = nullptr;
    // The loop has no break: of several modal dialogs on the screen the last in the list is taken,
    // which is the newest, since windows are appended as they are created.
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal() && d->IsShownOnScreen()) top = d;
    if (!top) return;
    if (top != first_ || pressed) {
      // At the eleventh such tick, about 1.1 s, the dialog is cancelled. The count is not reset,
      // so any further dialog of the same row is cancelled at the next tick that finds it, and a
      // chain of them cannot hold up the test.
      if (++stale_ > 10) top->EndModal(wxID_CANCEL);
      return;
    }
    // Two ticks pass and the third acts, which gives the dialog time to be laid out and drawn
    // before its rectangle is read.
    if (++ticks_ < 3) return;
    const wxRect r = top->GetScreenRect();
    wxUIActionSimulator keyboard;
    // The middle of the top edge, 4 pixels down: a dialog 400 wide at (100, 50) gets the pointer
    // at (300, 54).
    keyboard.MouseMove(r.GetPosition() + wxPoint(r.width / 2, 4));
    // Lets the pointer's move be handled before the key is sent.
    wxYield();
    // Set before the key, since FilterEvent drops button events until then.
    pressed = true;
    keyboard.Char(WXK_RETURN);
  }
  // Only compared with other pointers after Enter, never followed, so it may outlast its dialog.
  wxDialog* first_ = nullptr;
  int ticks_ = 0, stale_ = 0;
  wxTimer timer_;
};

struct DialogRow {
  const char* name;
  std::function<void(wxWindow*)> open;
  // Rows that name no button expect wxID_OK.
  int button = wxID_OK;  // the default button
};

}  // namespace

class DialogEnter : public GraphicsWindowTest {};

TEST_F(DialogEnter, ReturnPressesTheDefaultButtonOfEveryDialog) {
  calculatenacl();
  GraxFrame* frame = open();
  // These two arrays are captured by reference in the rows below, so they must live until the loop
  // has run.
  int picked[1] = {0};
  double bond[2] = {0, 0};
  const DialogRow rows[] = {
      {"Import a File", [](wxWindow* p) { (void)Cbutimport().dodialog(p); }},
      {"Import File", [](wxWindow* p) { (void)Cimpgen().dodialog(p); }},
      {"Import vibration", [](wxWindow* p) { (void)Cimpvib().dodialog(p); }},
      {"Data sets", [](wxWindow* p) {
         // Gives the dialog one entry to list. The setting is not undone here, so the rows after
         // this one run with it too.
         wxgen.ndatasets = 1;
         std::snprintf(wxgen.dsname[0], sizeof wxgen.dsname[0], "quartz");
         (void)Cciflst().dodialog(p);
       }},
      {"Export", [](wxWindow* p) { (void)Cexport().dodialog(p); }},
      {"Generate Bonds from Atomic Radii", [](wxWindow* p) { (void)Cgenbond().dodialog(p); }},
      {"Bonds", [](wxWindow* p) { (void)Cbonds().dodialog(p); }},
      {"Bond data", [](wxWindow* p) { (void)Cbonddat().dodialog(1, 0, 0, p); }},
      {"Hydrogen bonds", [](wxWindow* p) { (void)Chbonds().dodialog(p); }},
      {"Polyhedra", [](wxWindow* p) { (void)CPolyhedra().dodialog(p); }},
      {"Polyhedron data", [](wxWindow* p) { (void)Cpolydata().dodialog(1, 1, p); }},
      {"Boundary", [](wxWindow* p) { (void)Cbndry().dodialog(p); }},
      {"Boundary: none", [](wxWindow* p) { (void)Cbndnone().dodialog(0, 0, p); }},
      {"Boundary: slice", [](wxWindow* p) { (void)Cbndsl().dodialog(p); }},
      {"Boundary: translations", [](wxWindow* p) { (void)Cbndtr().dodialog(p); }},
      {"Boundary: unit cells", [](wxWindow* p) { (void)Cbnducell().dodialog(p); }},
      {"Boundary: forms", [](wxWindow* p) { (void)Cbndfrms().dodialog(p); }},
      {"Boundary: molecules", [](wxWindow* p) { (void)Cbndmol().dodialog(p); }},
      {"Sphere", [](wxWindow* p) { (void)Csphere().dodialog(p); }},
      {"Faces", [](wxWindow* p) { (void)Cfaces().dodialog(0, p); }},
      {"Form", [](wxWindow* p) { (void)Crevform().dodialog(1, 1, 0, p); }},
      {"Title and axes", [](wxWindow* p) { (void)CTitleAxes().dodialog(p); }},
      {"Atoms", [](wxWindow* p) { (void)Catoms().dodialog(p); }},
      {"Atom", [](wxWindow* p) { (void)Catomsnote().dodialog(1, 0, p); }},
      {"Atoms global", [](wxWindow* p) { (void)Catglobnote().dodialog(p); }},
      {"Coordination", [](wxWindow* p) { (void)Ccoord().dodialog(1, p); }},
      {"Add hydrogens", [](wxWindow* p) { (void)Caddh().dodialog(p); }},
      {"List input", [](wxWindow* p) { (void)Clstinp().dodialog(p); }},
      {"New data", [](wxWindow* p) { (void)Cnewdat().dodialog(p); }, 7561},         // Continue
      {"New defaults", [](wxWindow* p) { (void)Cnewdefault().dodialog(p); }, 7566},  // Continue
      {"Z-matrix", [](wxWindow* p) { (void)Czmatrix().dodialog(p); }, wxID_CANCEL},  // Done
      {"Symmetry", [](wxWindow* p) { (void)Csymnote().dodialog(p); }},
      {"Symmetry: Cartesian", [](wxWindow* p) { (void)Csymct().dodialog(p); }},
      {"Symmetry: custom", [](wxWindow* p) { (void)Csymcu().dodialog(p); }},
      {"Symmetry: space group", [](wxWindow* p) { (void)Csymdlg().dodialog(p); }},
      {"Symmetry: point group", [](wxWindow* p) { (void)Csympt().dodialog(p); }},
      {"Cavity", [](wxWindow* p) { (void)Ccavity().dodialog(p); }},
      {"3D General", [](wxWindow* p) { (void)Cglgeneral().dodialog(p); }},
      {"3D Light Sources", [](wxWindow* p) { (void)Cgllight().dodialog(p); }},
      {"3D Material", [](wxWindow* p) { (void)Cglmater().dodialog(p); }},
      {"3D Fog", [](wxWindow* p) { (void)Cglfog().dodialog(p); }},
      {"3D Polyhedra", [](wxWindow* p) { (void)Cglpoly().dodialog(p); }},
      {"Atom at Cursor", [](wxWindow* p) { (void)Cgenat().dodialog(0, p); }},
      {"Atoms at Cursor", [&picked](wxWindow* p) { (void)Catcurs().dodialog(1, picked, p); }},
      {"Ellipsoid", [&bond](wxWindow* p) { (void)CEllipsoid().dodialog(0, bond, p); }},
      {"Full screen", [](wxWindow* p) {
         int code = 0;
         (void)Cfullscrn().dodialog(code, p);
       }},
      {"Reset scaling", [](wxWindow* p) { (void)Cresetsc().dodialog(p); }, wxID_CANCEL},  // no OK
      {"Help text", [](wxWindow* p) { (void)Chelpdialog().dodialog(p, "A hint", "STR_HINT"); }},
      {"Save changes", [](wxWindow* p) { (void)Csavechange().dodialog(p, "Save changes to current bond?"); }},
  };
  for (const DialogRow& row : rows) {
    // A new driver for each row starts with no first dialog and zero counts. It must exist before
    // the command runs, or the hook would miss the dialog.
    EnterOnFirstDialog driver;
    // Returns once the command's modal dialogs have ended; the driver's timer does its work during
    // this call.
    row.open(frame);
    EXPECT_TRUE(driver.pressed) << row.name << ": not shown";
    // If Return reached no button, the driver still holds -1 and the row fails here. EXPECT,
    // unlike ASSERT, lets the remaining rows run.
    EXPECT_EQ(driver.button, row.button) << row.name << " (" << driver.title << ")";
    // Handles events still pending from the closed dialog before the next one opens.
    for (int i = 0; i < 5; ++i) wxYield();
  }
}
