// Dialogs at larger fonts and text scales: their pixel layouts grow with the font, so that no
// label is cut, while the default font keeps the layout's own pixels.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/chelpdialog.h"
#include "core/wx/cresetsc.h"
#include "core/wx/csavechange.h"
#include "core/wx/dialogutil.h"
#include "core/wx/screencopy.h"
#include "import/impatoms.h"
#include "import/impformats.h"
#include "import/wx/cbutimport.h"
#include "import/wx/cciflst.h"
#include "import/wx/cimpgen.h"
#include "input/polyinput.h"
#include "input/wx/cbonds.h"
#include "input/wx/cfaces.h"
#include "input/wx/cgenbond.h"
#include "input/wx/cpolydata.h"
#include "input/wx/cpolyhedra.h"
#include "symmetry/wx/csymcu.h"
#include "symmetry/wx/csymnote.h"
#include "symmetry/wx/csympt.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/bcguard.h"
#include "tests/wx/fontruns.h"

namespace {

// The labels of `win` and its descendants that their rectangles cut: "label: needs w x h,
// has w x h" for each.
void collectCut(wxWindow* win, std::vector<std::string>& cut) {
  for (wxWindow* child : win->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown()) continue;
    const bool labelled = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) ||
                          dynamic_cast<wxRadioButton*>(child) || dynamic_cast<wxButton*>(child);
    if (labelled && !child->GetLabel().empty()) {
      wxSize need = child->GetBestSize();
      const wxSize has = child->GetSize();
      // The toolkit wants buttons wider and higher than the layout's at any font; their
      // label shows whole when it fits within the button.
      if (dynamic_cast<wxButton*>(child)) need = child->GetTextExtent(child->GetLabel());
      if (need.x > has.x || need.y > has.y)
        cut.push_back(std::string(child->GetLabel().utf8_str()) + ": needs " + std::to_string(need.x) + " x " +
                      std::to_string(need.y) + ", has " + std::to_string(has.x) + " x " + std::to_string(has.y));
    }
    collectCut(child, cut);
  }
}

// Once a modal dialog is on the screen, records what its rectangles cut and cancels it; a
// guard ends a dialog that never showed.
class CheckWhenShown {
 public:
  CheckWhenShown() {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { tick(); });
    timer_.Start(100);
  }
  ~CheckWhenShown() { timer_.Stop(); }
  bool shown = false;
  std::string title;
  std::vector<std::string> cut;

 private:
  void tick() {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* d = dynamic_cast<wxDialog*>(w);
      if (!d || !d->IsModal() || !d->IsShownOnScreen()) continue;
      if (++ticks_ < 3) return;  // laid out by the toolkit
      shown = true;
      title = d->GetTitle().utf8_str();
      collectCut(d, cut);
      d->EndModal(wxID_CANCEL);
      return;
    }
  }
  int ticks_ = 0;
  wxTimer timer_;
};

class DialogFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
    setimportformats();
    setimportlist();
  }
  void TearDown() override {
    Paths::overrideProgramDir("");
    calctest::freshstructure();
  }
  BcGuard guard;
  ScopedScriptedUi ui;
};

}  // namespace

// Run by the test below in the font settings it gives, and in the suite's own.
TEST_F(DialogFonts, EveryLabelFitsItsRectangle) {
  std::strcpy(wxgen.impfile, "/data/two phases.cif");
  bc.implistmax = 100;
  ASSERT_TRUE(add2list("alpha_quartz_P3121", 1));
  wxgen.nosavequery = 0;
  const wxBitmap picture(40, 30);
  struct Row {
    const char* name;
    std::function<void()> open;
  } rows[] = {
      {"Save Changes", [] { (void)dosavechanges(nullptr, "Save changes to current polyhedron?"); }},
      {"Query", [] { (void)Chelpdialog().dodialog(nullptr, "Write archive values to SCRPTR and DEFAULTS files?", "STR_SETTINGSFILES"); }},
      {"Reset Scaling and Centering", [] { (void)Cresetsc().dodialog(nullptr); }},
      {"import formats", [] { (void)Cbutimport().dodialog(nullptr); }},
      {"import options", [] { (void)Cimpgen().dodialog(nullptr); }},
      {"Data Sets in Import File", [] { (void)Cciflst().dodialog(nullptr); }},
      {"Space-Group Symmetry", [] { (void)Csymnote().dodialog(nullptr); }},
      {"point groups", [] { (void)Csympt().dodialog(nullptr); }},
      {"own symmetry", [] { (void)Csymcu().dodialog(nullptr); }},
      {"bond list", [] { (void)Cbonds().dodialog(nullptr); }},
      {"bond generation", [] { (void)Cgenbond().dodialog(nullptr); }},
      {"Polyhedra", [] { (void)CPolyhedra().dodialog(nullptr); }},
      {"Input Polyhedron Data", [] {
         if (appendpolyrecord()) (void)Cpolydata().dodialog(bc.npoly, 1, nullptr);
       }},
      {"Crystal Forms for Display", [] { (void)Cfaces().dodialog(0, nullptr); }},
      {"Save Graphics Window", [&] { doscreentobitmap(nullptr, picture); }},
  };
  for (const Row& r : rows) {
    CheckWhenShown check;
    r.open();
    EXPECT_TRUE(check.shown) << r.name;
    for (const std::string& c : check.cut)
      ADD_FAILURE() << r.name << " (\"" << check.title << "\"): " << c << " at a layout scale of " << layoutscale();
  }
}

TEST(DialogFontRuns, NothingIsCutAtLargerFontsAndTextScales) {
  runInFonts("DialogFonts.EveryLabelFitsItsRectangle");
}
