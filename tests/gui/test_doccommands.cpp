// The graphics window's command rules without a display: the rotation buttons and their step
// angle, the rules after an input dialog, the guards of the output commands, the page body of a
// printout, the delete-tool switch, the listing windows and the pagination of a printed text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/orientbox.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "gui/doccommands.h"
#include "gui/graxframe.h"
#include "render2d/drawtarget.h"
#include "tests/support/bcguard.h"
#include "tests/support/changerecorder.h"

namespace {

TEST(StepAngle, PositiveLeadingNumberElseNinety) {
  // The number is read as C reads one: the leading blank of " 12.5deg" is skipped, reading stops
  // at the first letter that cannot belong to it, and "1e1" counts as 10. "-30" and "0" are
  // readable numbers but not positive, so they fall back to 90 like "abc" and the empty text.
  const struct {
    const char* text;
    double angle;
  } cases[] = {{"45", 45}, {"-30", 90}, {"abc", 90}, {"", 90}, {"0", 90}, {" 12.5deg", 12.5}, {"1e1", 10}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(stepangle(c.text), c.angle) << '"' << c.text << '"';
}

// The rotation a button builds, applied to the unit vectors as the scene's row vectors are.
void expectrotinc(const double want[3][3], const char* what) {
  // The tolerance absorbs rounding; a failure names the row and column as two digits after the
  // text.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(wxgen.rotinc[r][c], want[r][c], 1e-9) << what << " " << r << c;
}

TEST(RotationButtons, AxisFromTheClinographicRowsAndOddButtonsTurnBack) {
  BcGuard guard;
  // With no generated atoms the test needs no atom arrays and looks at the matrices alone.
  bc.ngnatom = 0;
  const double c = std::cos(30 * M_PI / 180);
  for (bool clino : {false, true}) {
    SCOPED_TRACE(clino);
    rdiag(wxgen.clinomat);
    if (clino) {  // the clinographic frame: the screen axes turned 90 degrees about the normal
      // The rows are the axes: buttons 2 and 3 now turn about (0, 0, 1), buttons 4 and 5 about (0,
      // -1, 0).
      const double m[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
      std::memcpy(wxgen.clinomat, m, sizeof m);
    }
    rdiag(xp);
    rdiag(wxgen.rottot);
    // Buttons come in pairs that share an axis: button / 2 is the row of clinomat, so 4 and 5 both
    // use row 2.
    for (int button = 0; button < 6; ++button) {
      SCOPED_TRACE(button);
      // Cleared before each press, so that the 1 found afterwards was set by this press.
      iaxflg = 0;
      butrot(button, 30);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(wxgen.wvec[k], wxgen.clinomat[button / 2][k]);
      // The axis stays; the two others turn by the angle, one sense for even, the other for odd.
      double axis[3], turned[3] = {0, 0, 0};
      std::memcpy(axis, wxgen.wvec, sizeof axis);
      // Row vector times matrix, the order in which the scene applies rotinc. An unchanged axis
      // proves what the turn is about, not how far it goes or in which sense.
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) turned[j] += axis[k] * wxgen.rotinc[k][j];
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(turned[k], axis[k], 1e-9);
      // The trace of a rotation is 1 + 2 cos(angle) about any axis, here 2.7321 for 30 degrees.
      // The rounded pi shifts the angle by about 7.7e-9 radian and the trace by as much, which a
      // tolerance of 1e-9 would refuse.
      double trace = 0;
      for (int k = 0; k < 3; ++k) trace += wxgen.rotinc[k][k];
      EXPECT_NEAR(trace, 1 + 2 * c, 1e-7) << "the program turns with pi as 3.1415927";
      EXPECT_EQ(iaxflg, 1);
      EXPECT_EQ(bc.replotpend, 0) << "the rotation is applied";
      // xp is still the identity set before the loop, so the product reduces to rotinc. This holds
      // for each button in turn, which shows that a press does not build up xp.
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(frx[r][k], wxgen.rotinc[r][k], 1e-12) << "frx = xp x rotinc";
    }
    // Button 0 then button 1: back where it started.
    rdiag(wxgen.rottot);
    butrot(0, 30);
    double first[3][3];
    // The copy is needed because the next press overwrites rotinc.
    std::memcpy(first, wxgen.rotinc, sizeof first);
    butrot(1, 30);
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(wxgen.rottot[r][k], identity[r][k], 1e-9);
    // The inverse of a rotation is its transpose. The trace is equal for both senses, so this
    // comparison is the one that tells button 1 from button 0.
    double back[3][3];
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) back[r][k] = first[k][r];
    expectrotinc(back, "odd = transpose of even");
  }
}

TEST(AfterDialog, TheFourRules) {
  BcGuard guard;
  // The first field asks for a recalculation, the second for a redraw.
  const AfterDialog none, recalc{true, false}, redraw{false, true};
  // The input rule follows autorecalc and ignores the dialog's result. Redraw and recalc follow
  // the result: they are tried with autorecalc set against it, so following the wrong one would
  // fail. Store asks for nothing either way.
  const struct {
    DialogRule rule;
    bool result;
    int autorecalc;
    AfterDialog after;
  } cases[] = {
      {DialogRule::input, false, 1, recalc},  {DialogRule::input, true, 1, recalc},
      {DialogRule::input, false, 0, none},    {DialogRule::input, true, 0, none},
      {DialogRule::redraw, false, 1, none},   {DialogRule::redraw, true, 0, redraw},
      {DialogRule::recalc, false, 1, none},   {DialogRule::recalc, true, 0, recalc},
      {DialogRule::store, true, 1, none},     {DialogRule::store, false, 1, none},
  };
  for (const auto& c : cases) {
    // The label packs the case into decimal digits: the last is autorecalc, the one before it the
    // result.
    SCOPED_TRACE(static_cast<int>(c.rule) * 100 + c.result * 10 + c.autorecalc);
    wxgen.modified = 0;
    wxgen.autorecalc = c.autorecalc;
    // A new recorder for each case, so that it holds the notices of this one call.
    ChangeRecorder told;
    EXPECT_EQ(afterdialog(c.rule, c.result), c.after);
    EXPECT_EQ(wxgen.modified, 1) << "marked modified whatever the dialog returned";
    // Exactly one notice is expected. A recalculation is announced as dialogstored too, since only
    // the redraw flag selects the other one.
    EXPECT_TRUE(told.are({c.after.redraw ? Told::dialogredrawn : Told::dialogstored}));
  }
}

TEST(OutputGuards, PostScriptOnlyIn2DAndExportOnlyWhenCalculated) {
  BcGuard guard;
  ScopedScriptedUi ui;
  for (int mode : {DrawMode::single2d, DrawMode::pair2d}) {
    wxgen.drawmode = mode;
    EXPECT_TRUE(postscriptallowed());
  }
  EXPECT_TRUE(ui.shown.empty());
  wxgen.drawmode = DrawMode::glsingle;
  EXPECT_FALSE(postscriptallowed());
  // Stops here when no box was shown, because the next lines index the first one.
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "PostScript output not supported for 3D mode - use Raster file");
  EXPECT_EQ(ui.shown[0].caption, "Message");

  ui.clear();
  // The drawing mode is still the 3D one, so the success below also shows that export does not
  // depend on it.
  wxgen.datastate = DataState::read;
  EXPECT_FALSE(exportallowed());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "No generated atoms present - must Calculate");
  wxgen.datastate = DataState::calculated;
  EXPECT_TRUE(exportallowed());
  // Still the one box of the refusal: the allowed call added none.
  EXPECT_EQ(ui.shown.size(), 1u);
}

TEST(DeleteTool, RefusedWhileMovingLabelsOfferedOffWhileOn) {
  BcGuard guard;
  // The table below keeps pointers into this string, so it has to outlive the table.
  const std::string hint =
      "To 'delete' atoms, click to make a polygon\nsurrounding the atoms.\nDouble-click to finish - last\n"
      "point will automatically be\nconnected to first point";
  // Label moving is tested first: it refuses whether the tool is on or off and leaves that state
  // alone. Otherwise OK flips the tool and asks for a redraw, and Cancel changes nothing.
  const struct {
    int moving, on, answer;
    const char* text;
    bool redraw;
    int onafter;
  } cases[] = {
      {1, 0, MB_OK, "Moving Labels - can't use Delete Tool", false, 0},
      {1, 1, MB_OK, "Moving Labels - can't use Delete Tool", false, 1},
      {0, 1, MB_OK, "Delete Tool is on - turn it off?", true, 0},
      {0, 1, MB_CANCEL, "Delete Tool is on - turn it off?", false, 1},
      {0, 0, MB_OK, hint.c_str(), true, 1},
      {0, 0, MB_CANCEL, hint.c_str(), false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScopedScriptedUi ui;
    ui.answers = {c.answer};
    mlabel.active = c.moving;
    wxgen.lassoon = c.on;
    // An unfinished lasso of three points, so that emptying it can be told from leaving it alone.
    wxgen.lassocnt = 3;
    wxgen.lassoopen = 1;
    EXPECT_EQ(deletetoolcommand(), c.redraw);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.text);
    EXPECT_EQ(ui.shown[0].caption, c.moving ? "Message" : "Delete Tool");
    EXPECT_EQ(wxgen.lassoon, c.onafter);
    if (c.redraw) EXPECT_EQ(wxgen.lassocnt, 0) << "an empty lasso";
    else EXPECT_EQ(wxgen.lassocnt, 3) << "unchanged";
  }
  // No label move stays active for the tests that run after this one.
  mlabel.active = 0;
}

TEST(ListingWindows, FilesInThePerUserFolderAndTheirMenuItems) {
  // The ids run on except for 14043, which belongs to calcout. That slot has a window but no file,
  // so it is checked apart below.
  const struct {
    int slot;
    const char* file;
    int id;
  } cases[] = {{ListingSlot::input, "/INPUT.ORD", 14037},  {ListingSlot::atoms, "/GENATOMS.ORD", 14038},
               {ListingSlot::faces, "/FACES.ORD", 14039},  {ListingSlot::totals, "/TOTALS.ORD", 14040},
               {ListingSlot::powder, "/POWDER.ORD", 14041}, {ListingSlot::cavity, "/CAVVAL.ORD", 14042},
               {ListingSlot::coordination, "/BONDS.ORD", 14044}};
  for (const auto& c : cases) {
    const std::string path = listingpath(c.slot);
    EXPECT_EQ(path.front(), '/') << path;
    // The subtraction in the next line is unsigned: with a shorter path it would wrap and substr
    // would throw.
    ASSERT_GE(path.size(), std::strlen(c.file));
    EXPECT_EQ(path.substr(path.size() - std::strlen(c.file)), c.file);
    // Searching for an empty root folder would match at position 0 and fail, so a character that
    // no listing path contains takes its place.
    EXPECT_EQ(path.find(wxgen.rootdir[0] ? wxgen.rootdir : "\x01"), std::string::npos) << "not the program folder";
    EXPECT_EQ(listingslotofwindowid(c.id), c.slot);
  }
  EXPECT_EQ(listingpath(ListingSlot::calcout), "");
  EXPECT_EQ(listingslotofwindowid(14043), ListingSlot::calcout);
  // An id of no listing window gives -1, and a slot number without a listing gives an empty path.
  EXPECT_EQ(listingslotofwindowid(14034), -1);
  EXPECT_EQ(listingpath(8), "");
}

TEST(PrintPage, BackgroundOnlyInColourNothingForOtherKindsScaleRestored) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.ngnatom = 0;
  wxgen.drawmode = DrawMode::single2d;
  // A colour unlikely to come from anywhere else, so that the rectangle can be recognised by it.
  wxgen.backcolor = 0x203040;
  wxgen.scrscale = 25;
  wxgen.titlelet.show = 0;
  // Kind 0 draws the page body; its background needs prback set and bwout clear. Kinds 3 and 5
  // draw nothing here even with prback set.
  const struct {
    int kind, prback, bwout;
    bool background, drawn;
  } cases[] = {{0, 1, 0, true, true}, {0, 1, 1, false, true}, {0, 0, 0, false, true},
               {3, 1, 0, false, false}, {5, 1, 0, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.prback * 10 + c.bwout);
    RecordTarget page;
    wxgen.curdc = &page;
    wxgen.prkind = c.kind;
    wxgen.prback = c.prback;
    wxgen.bwout = c.bwout;
    // Zeroed because a page without atoms and background may record no calls; a changed psheight
    // then still shows that the body ran.
    wxgen.psheight = 0;
    doprintgraph(850, 1100, 850, 1100, 0, 0, 0, 0);
    const std::vector<RecordTarget::Call> drawn = page.drawings();
    // The background counts only as the very first drawing, since later it would cover the
    // picture, and only when it fills the whole 850 x 1100 page.
    const bool background = !drawn.empty() && drawn[0].op == RecordTarget::Rectangle &&
                            drawn[0].args == std::vector<int>{0, 0, 850, 1100} && drawn[0].brush.colour == 0x203040;
    EXPECT_EQ(background, c.background);
    EXPECT_EQ(!page.calls.empty() || wxgen.psheight != 0, c.drawn) << "another kind's page stays empty";
    EXPECT_EQ(wxgen.scrscale, 25) << "the screen scale comes back";
  }
  // The last page went out of scope with its loop round, so the pointer must not stay.
  wxgen.curdc = nullptr;
}

}  // namespace

TEST(IncompletePolyhedra, AtomsStayDrawnAndOneMessageWhenNoneIsComplete) {
  BcGuard guard;
  ScopedScriptedUi ui;
  // Allocates the four atoms written below; zero would mean that there is no array to write to.
  ASSERT_NE(nalgnatom(4), 0);
  // One code is negative, to show that the sign survives the change from incomplete to sphere.
  const int codes[4] = {PlotCode::incomplete, -PlotCode::incomplete, PlotCode::sphere, PlotCode::incomplete};
  bc.ngnatom = 4;
  for (int i = 0; i < 4; ++i) gnatom[i].plotcode = codes[i];
  wxgen.datastate = DataState::calculated;
  // Polyhedra are asked for, but none was generated: the condition for the notice.
  bc.npoly = 1;
  bc.ngnpoly = 0;
  EXPECT_TRUE(incompletepolyhedranotice());
  const int drawn[4] = {PlotCode::sphere, -PlotCode::sphere, PlotCode::sphere, PlotCode::sphere};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gnatom[i].plotcode, drawn[i]) << i;
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, kNoCompletePolyhedron);
  // Said once: the atoms are plain atoms now.
  EXPECT_FALSE(incompletepolyhedranotice());
  EXPECT_EQ(ui.shown.size(), 1u);

  // A complete polyhedron, or none asked for: nothing changes, nothing is said.
  gnatom[0].plotcode = PlotCode::incomplete;
  // First one asked for and one generated, then none of either. The incomplete atom has to keep
  // its code in both.
  for (int npoly : {1, 0}) {
    bc.npoly = npoly;
    bc.ngnpoly = npoly;
    EXPECT_FALSE(incompletepolyhedranotice());
    EXPECT_EQ(gnatom[0].plotcode, PlotCode::incomplete);
  }
  EXPECT_EQ(ui.shown.size(), 1u);
  // Frees the atom array while the records still point to it; the guard puts the old records back
  // only afterwards.
  delallpt();
}
