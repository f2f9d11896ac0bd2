// "Cavity Mode Parameters" run modally: what OK returns and evaluates, "List Coords", the
// range messages, the colour fields and the listing's text window.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "calc/cavity.h"
#include "calc/cavlist.h"
#include "calc/wx/cavitytext.h"
#include "calc/wx/ccavity.h"
#include "core/paths.h"
#include "core/progress.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/wx/textframe.h"
#include "display/wx/cpalcols.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogdriver.h"

namespace {

// Installs itself as the progress sink for as long as it lives. The destructor sets the sink to
// null instead of putting an earlier one back, so only one should exist at a time. `starts` begins
// at 0 for each object, and the tests read one call of `start` as one evaluation of the grid.
class CountingProgress : public Progress {
 public:
  int starts = 0;
  CountingProgress() { setProgress(this); }
  ~CountingProgress() override { setProgress(nullptr); }
  void start(const std::string&, const std::string&, int) override { ++starts; }
  bool update(int, const std::string&) override { return true; }
  void finish() override {}
};

// A P1 cube of 5 A with one atom of radius 1 at the origin, its grid evaluated.
void cube() {
  bc.cellabc[0] = bc.cellabc[1] = bc.cellabc[2] = 5.0;
  bc.cellang[0] = bc.cellang[1] = bc.cellang[2] = 90.0;
  cav = _cav{};
  cav.spacing = 0.4;
  cav.radius = 0.7;
  cav.ncells[0] = cav.ncells[1] = cav.ncells[2] = 1;
  // The middle byte is green. It holds 255 here, and typing 128 in the colour test turns the value
  // into 0x0080ff.
  cav.outcolor = 0x00ffff;
  cav.facecolor = 0x0000ff;
  cav.porosity = 0.79;
  // A grid of the right size with made-up values: the dialog only sizes and stores it.
  setgrid();
  // `npts` is read only after `setgrid`, which is why the cell, spacing and cell counts are set
  // above it. Each value grows with its indices, so point (1, 2, 3) gets 0.6.
  for (int i = 0; i < cav.npts[0]; ++i)
    for (int j = 0; j < cav.npts[1]; ++j)
      for (int k = 0; k < cav.npts[2]; ++k) cav.grid[cavindex(i, j, k)] = 0.1 * (i + j + k);
  // With `regrid` at 0 the grid counts as evaluated. The OK test depends on this when it expects
  // no evaluation for an unchanged dialog.
  cav.regrid = 0;
}

// Gives null when the id is missing or is not a text control. Callers use the result unchecked, so
// the id must name a text field.
wxTextCtrl* field(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }

// Runs the dialog and `driver` inside its modal loop; closes it with Cancel should the
// driver leave it open.
int runCavity(std::function<void(Ccavity*)> driver) {
  Ccavity dialog;
  // Queued before `dodialog` because that call blocks. The modal loop then runs the queued
  // function, and the captured references stay valid as `runCavity` is still waiting.
  wxTheApp->CallAfter([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<Ccavity*>(w)) {
        if (!d->IsModal()) continue;
        driver(d);
        // `dodialog` turns this into 0, the same result as a click on Cancel, which the range test
        // expects.
        if (d->IsModal()) d->EndModal(wxID_CANCEL);
      }
  });
  // Ends a dialog that is still modal after 20 seconds, so a driver that never ran cannot hang the
  // test run. The timer's event is delivered by the same modal loop.
  wxTimer guard;
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (dialog.IsModal()) dialog.EndModal(-1);
  });
  guard.StartOnce(20000);
  return dialog.dodialog(nullptr);
}

// Gives each test a fresh `cube()` and undoes it afterwards. `bc` gets its earlier contents back,
// while `cav` is reset to defaults and not restored.
class CavityDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbc = bc;
    cube();
  }
  void TearDown() override {
    // Runs while `cav` still describes the grid; resetting `cav` first would wipe the fields that
    // belong to it.
    killgrid();
    cav = _cav{};
    bc = savedbc;
  }
  ct_bc savedbc;
};

}  // namespace

TEST_F(CavityDialog, ShowsTheRecord) {
  int result = runCavity([](Ccavity* d) {
    EXPECT_EQ(d->GetTitle(), "Cavity Mode Parameters");
    EXPECT_EQ(d->helppage, "hidd_cavity.htm");
    EXPECT_EQ(field(d, 6603)->GetValue(), "0.4");
    EXPECT_EQ(field(d, 6603)->GetName(), "IDC_EDITGRIDINT");
    EXPECT_EQ(field(d, 6110)->GetValue(), "0.7");
    EXPECT_EQ(field(d, 6196)->GetValue(), "255");
    EXPECT_EQ(field(d, 6011)->GetValue(), "0");
    EXPECT_EQ(field(d, 6155)->GetValue(), "0");
    EXPECT_EQ(field(d, 6124)->GetValue(), "255");
    EXPECT_EQ(field(d, 6611)->GetValue(), "1");
    EXPECT_EQ(field(d, 6608)->GetValue(), "0");
    EXPECT_EQ(d->FindWindow(6181)->GetLabel(), "Porosity:  0.79");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(d->FindWindow(6614))->GetValue());
    // Sixteen entries, 0 to 15. Of the three checked, the two ends carry a word and 7 is a bare
    // number.
    auto* shades = dynamic_cast<wxChoice*>(d->FindWindow(6607));
    ASSERT_NE(shades, nullptr);
    ASSERT_EQ(shades->GetCount(), 16u);
    EXPECT_EQ(shades->GetString(0), "0 white");
    EXPECT_EQ(shades->GetString(7), "7");
    EXPECT_EQ(shades->GetString(15), "15 black");
    EXPECT_EQ(d->FindWindow(6615)->GetLabel(), "List Coords");
    EXPECT_EQ(d->FindWindow(6200)->GetLabel(), "Select Outer Color...");
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(result, 0);
}

TEST_F(CavityDialog, OkReturnsWhetherToRedrawAndEvaluatesForANewSpacing) {
  // Each row edits one field and gives the expected return value and number of evaluations. A new
  // radius asks for a redraw from the existing grid, a new spacing needs the grid evaluated again
  // as well, and an offset or cell count does neither here.
  const struct {
    const char* what;
    int id;
    const char* text;
    int result, evaluations;
  } cases[] = {
      {"unchanged", 6603, "0.4", 0, 0},
      {"radius", 6110, "1.2", 1, 0},
      {"spacing", 6603, "0.5", 1, 1},
      {"offset", 6609, "0.5", 0, 0},
      {"cells", 6613, "3", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts every row from the same record, so the spacing of 0.5 from one row does not count as
    // a change in the next.
    cube();
    CountingProgress progress;
    int result = runCavity([&](Ccavity* d) {
      // `ChangeValue` sends no text event, unlike `SetValue`, so OK has to pick the text up from
      // the control itself.
      field(d, c.id)->ChangeValue(c.text);
      click(d, ID_DIALOG_OK);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(progress.starts, c.evaluations);
    // Holds for the spacing row too: the evaluation is finished by the time the dialog returns,
    // not left pending.
    EXPECT_EQ(cav.regrid, 0);
  }
  // Only the last row's edit can be checked here, as `cube()` wiped the earlier ones. The offset
  // is therefore entered again below.
  EXPECT_EQ(cav.ncells[2], 3);
  cube();
  runCavity([&](Ccavity* d) {
    field(d, 6609)->ChangeValue("0.5");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(cav.offset[1], 0.5);
  EXPECT_EQ(cav.spacing, 0.4);
}

TEST_F(CavityDialog, CancelStoresNothing) {
  CountingProgress progress;
  int result = runCavity([](Ccavity* d) {
    field(d, 6603)->ChangeValue("0.9");
    field(d, 6110)->ChangeValue("2");
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(result, 0);
  // Exact comparison works because the value was assigned from this same literal and no arithmetic
  // touched it.
  EXPECT_EQ(cav.spacing, 0.4);
  EXPECT_EQ(cav.radius, 0.7);
  EXPECT_EQ(progress.starts, 0);
}

TEST_F(CavityDialog, ValuesOutOfRangeKeepTheDialogOpen) {
  // Each text lies just outside a limit or well beyond it: 21 against 20, 256 against 255, 0
  // against 1. The limit of 0.9999 makes a whole 1 too high.
  const struct {
    int id;
    const char* text;
    const char* message;
  } cases[] = {
      {6110, "150", "Value of 150 is higher than limit of 100"},
      {6611, "21", "Value of 21 is higher than limit of 20"},
      {6612, "0", "Value of 0 is lower than limit of 1"},
      {6197, "256", "Value of 256 is higher than limit of 255"},
      {6610, "1", "Value of 1 is higher than limit of 0.9999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScopedScriptedUi ui;
    bool stayedOpen = false;
    int result = runCavity([&](Ccavity* d) {
      field(d, c.id)->ChangeValue(c.text);
      click(d, ID_DIALOG_OK);
      // Must be read straight after the click, because `runCavity` cancels a dialog that is still
      // open once the driver returns. That cancel is also where the 0 below comes from.
      stayedOpen = d->IsModal();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(ui.sawText(c.message));
    EXPECT_EQ(result, 0);
  }
  EXPECT_EQ(cav.radius, 0.7);
}

TEST_F(CavityDialog, ListCoordsListsWithTheEditedRadius) {
  TempDir dir;
  // The listing is written to the user directory, so the override puts it where the test can read
  // it. It is cleared after the run, while `dir` still exists for the reading below.
  Paths::overrideUserDir(dir.path());
  int result = runCavity([](Ccavity* d) {
    field(d, 6110)->ChangeValue("1.5");
    field(d, 6603)->ChangeValue("0.3");  // dropped: only the radius counts
    click(d, 6615);
  });
  Paths::overrideUserDir("");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(cav.radius, 1.5);
  EXPECT_EQ(cav.spacing, 0.4);
  std::ifstream in(dir.file("CAVVAL.ORD"));
  std::string first;
  std::getline(in, first);
  // The radius is printed with two decimals, so 1.5 shows as 1.50. Seeing it, and not the 0.7 of
  // `cube()`, proves the edit was stored before listing.
  EXPECT_EQ(first, " Grid points with cavity value greater than   1.50");
}

TEST_F(CavityDialog, TypingAColourFollowsInTheSwatch) {
  std::vector<std::string> calls;
  setStubRecorder([&](const std::string& c) { calls.push_back(c); });
  runCavity([](Ccavity* d) {
    // `SetValue` sends the text event that updates `fields` at once, without waiting for OK.
    field(d, 6197)->SetValue("128");  // a text change, as typing gives
    EXPECT_EQ(d->fields.green1, 128);
    field(d, 6604)->SetValue("12x");  // not a number yet: left as it was
    EXPECT_EQ(d->fields.green2, 0);
    field(d, 6604)->SetValue("64");
    EXPECT_EQ(d->fields.green2, 64);
    // Back to the value from `cube()`, so only the first green differs when OK stores the colours.
    field(d, 6604)->SetValue("0");
    // the chooser, cancelled: nothing changes
    wxTEST_DIALOG(click(d, 6200), Answer<Cpalcols>([](Cpalcols*) { return static_cast<int>(ID_DIALOG_CANCEL); }));
    EXPECT_EQ(d->fields.green1, 128);
    click(d, ID_DIALOG_OK);
  });
  // The recorder holds a reference to the local `calls`, so it must be removed before the test
  // returns.
  setStubRecorder(nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"Cpalcols::dodialog(Cavities)"});
  // 128 is 0x80 and replaces the middle byte of 0x00ffff; the other two bytes are kept.
  EXPECT_EQ(cav.outcolor, 0x0080ffu);
}

TEST_F(CavityDialog, TheListingShowsInOneTextWindow) {
  TempDir dir;
  Paths::overrideUserDir(dir.path());
  // Copies the hooks in force and replaces just one, so the others go on working as before.
  UiHooks hooks = uihooks();
  hooks.showcavitylisting = [](const char* path) { showcavitylisting(nullptr, path); };
  // Held by pointer so that the hooks can be put back before the window is closed, not only at the
  // end of the test.
  auto scoped = std::make_unique<ScopedUiHooks>(hooks);
  listcav();
  wxWindow* window = cavitylistingwindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetLabel(), "Cavity Data (File: Cavval.ord)");
  // A different radius changes the first line, which shows that the second call really reloaded
  // the text.
  cav.radius = 2.0;
  listcav();
  EXPECT_EQ(cavitylistingwindow(), window);  // reloaded, not a second one
  auto* frame = dynamic_cast<TextFrame*>(window);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->textctrl()->GetValue().StartsWith(" Grid points with cavity value greater than   2.00"));
  scoped.reset();
  Paths::overrideUserDir("");
  frame->Close(true);
  // Closing a frame queues its destruction instead of deleting it at once, so events are run
  // before the check for null.
  wxYield();
  EXPECT_EQ(cavitylistingwindow(), nullptr);
}
