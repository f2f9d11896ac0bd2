// Rules of the graphics window without a display: the canvas between the bars, the paint
// through the cached picture on a recording target, the model and drawing modes with their
// refusals and questions, and the drag-rotation step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "gui/graxframe.h"
#include "render2d/drawtarget.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/bcguard.h"
#include "tests/support/tempdir.h"

namespace {

// Frees the arrays a calculation made before the guard puts the old records back.
struct Switches {
  // Values for bc.dbleft, bc.dbright, bc.dbfrag and bc.nfrag, in this order.
  int left, right, frag, nfrag;
};

TEST(CanvasRect, StripsOfTheBars) {
  BcGuard guard;
  struct Case {
    Switches bars;
    int clientw, clienth;
    CanvasRect expected;
  };
  // Each visible bar takes 100 pixels of the width, and only the left one moves x. The fragments
  // bar needs its switch and more than one fragment: with two, 800 - 300 leaves 500. The last case
  // gives 250 - 300 = -50, since canvasrect itself does not clamp.
  const Case cases[] = {
      {{1, 1, 0, 1}, 800, 600, {100, 0, 600, 600}},
      {{1, 1, 1, 1}, 800, 600, {100, 0, 600, 600}},  // one fragment: no fragments bar
      {{0, 1, 0, 1}, 800, 600, {0, 0, 700, 600}},
      {{1, 1, 1, 2}, 800, 600, {100, 0, 500, 600}},
      {{0, 0, 0, 0}, 800, 600, {0, 0, 800, 600}},
      {{1, 0, 0, 0}, 800, 600, {100, 0, 700, 600}},
      {{1, 1, 1, 3}, 250, 40, {100, 0, -50, 40}},  // narrower than the bars: the caller clamps
  };
  for (const Case& c : cases) {
    bc.dbleft = c.bars.left;
    bc.dbright = c.bars.right;
    bc.dbfrag = c.bars.frag;
    bc.nfrag = c.bars.nfrag;
    const CanvasRect r = canvasrect(c.clientw, c.clienth);
    EXPECT_EQ(r, c.expected) << c.bars.left << c.bars.right << c.bars.frag << c.bars.nfrag << ": " << r.x << " "
                             << r.width;
    // The bars' summed width must be exactly what the canvas lost, so that the two functions
    // cannot drift apart: 800 - 500 = 300 with all three bars.
    EXPECT_EQ(barswidth(fragbarwanted()), c.clientw - c.expected.width);
  }
}

TEST(GraphRules, WindowRectangleAndStoredModes) {
  BcGuard guard;
  struct Case {
    _winpos stored, expected;
  };
  // A value out of range is replaced by its own default and not by the nearest limit: width 99
  // becomes 700 and height 4001 becomes 500, while the limits 100 and 4000 are kept. The other
  // members of the rectangle stay as stored.
  const Case cases[] = {
      {{-5, 1001, 99, 4001, 1}, {0, 20, 700, 500, 1}},
      {{1000, 0, 100, 4000, 0}, {1000, 0, 100, 4000, 0}},
      {{30, 40, 4001, 99, 0}, {30, 40, 700, 500, 0}},
  };
  for (const Case& c : cases) {
    const _winpos r = clampgraphrect(c.stored);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
  // Neither number is a known mode, so both fall back to the plain ones.
  wxgen.drawmode = 7;
  bc.dispmode = 9;
  sanemodes();
  EXPECT_EQ(wxgen.drawmode, DrawMode::single2d);
  EXPECT_EQ(bc.dispmode, ModelMode::standard);
  bc.dispmode = ModelMode::skeletal3d;
  sanemodes();
  EXPECT_EQ(bc.dispmode, ModelMode::skeletal3d) << "the temporary skeletal modes stay";
  // -1 means that the list has no item for the mode, which holds for the temporary skeletal modes.
  // An unknown number gives item 0 instead.
  EXPECT_EQ(modechoiceitem(ModelMode::skeletal), -1);
  EXPECT_EQ(modechoiceitem(ModelMode::skeletal3d), -1);
  EXPECT_EQ(modechoiceitem(9), 0);
  EXPECT_EQ(modechoiceitem(ModelMode::protein), 3);
  EXPECT_EQ(drawchoiceitem(7), 0);
  EXPECT_EQ(drawchoiceitem(DrawMode::glquad), 4);
  // The five drawing modes are ordered: 0 and 1 are the 2D ones, 2 to 4 the OpenGL ones.
  for (int d = 0; d <= 4; ++d) {
    wxgen.drawmode = d;
    EXPECT_EQ(get3D(), d >= 2) << d;
  }
  // A negative second argument gives size 0, not a negative size.
  EXPECT_EQ(cursorsize(3.5, -2), 0);
}

// ---- paint

// A window whose cached picture and drawing go to recording targets.
class FakeSurface : public PictureSurface {
 public:
  // bitmap records what goes into the cached picture, direct what is drawn straight into the
  // window.
  RecordTarget bitmap, direct;
  // Tells whether a cached picture exists; newbitmap or a successful draw3d sets it.
  bool have = false;
  int hints = 0, bitmaps = 0, copies = 0, renders3d = 0;
  bool draws3d = false;

  bool hasbitmap() override { return have; }
  void hint() override { ++hints; }
  DrawTarget* newbitmap(int, int) override {
    ++bitmaps;
    have = true;
    // The record starts anew with each bitmap, so pictures(bitmap) counts only the drawings into
    // the latest one. The counter bitmaps tells how many there were.
    bitmap.reset();
    return &bitmap;
  }
  DrawTarget* window() override { return &direct; }
  // Attempts are counted too, even when there is nothing to copy.
  bool copybitmap() override {
    ++copies;
    return have;
  }
  bool draw3d(int, int) override {
    ++renders3d;
    // With draws3d set the window renders off-screen and leaves a picture to copy. Without it the
    // false result says that the OpenGL canvas draws for itself.
    if (draws3d) have = true;
    return draws3d;
  }
};

// The number of pictures a target received: each starts by clearing the device.
int pictures(const RecordTarget& t) {
  int n = 0;
  for (const auto& c : t.calls) n += c.op == RecordTarget::Clear;
  return n;
}

class Paint : public ::testing::Test {
 protected:
  void SetUp() override {
    // A real calculation of the sodium chloride cell, so that the paint has atoms to draw.
    calctest::nacl();
    calctest::unitcellboundary();
    bc.calcout = 0;
    atomin();
    // A fatal failure in SetUp keeps the test body from running on a failed calculation.
    ASSERT_EQ(wxgen.calcerr, 0);
    wxgen.datastate = DataState::calculated;
    wxgen.drawmode = DrawMode::single2d;
    // Starts from a cached 2D window that has no redraw pending; each test sets only what it
    // changes.
    wxgen.bmcache = 1;
    wxgen.printing = 0;
    wxgen.inmotion = 0;
    wxgen.inanim = 0;
    wxgen.dirty = 0;
  }
  // Members are destroyed in reverse order: freed releases the arrays of the calculation before
  // guard puts the old records back. Swapping the two would lose the pointers first.
  BcGuard guard;
  FreedArrays freed;
  ScopedScriptedUi ui;
  FakeSurface surface;
};

TEST_F(Paint, SeveralRequestsDrawOnceAndExposesCopy) {
  // dirty is a flag and not a counter, so three requests end in one drawing.
  for (int i = 0; i < 3; ++i) wxgen.dirty = 1;  // three redraw requests
  paintpicture(surface, 640, 480, 24);
  EXPECT_EQ(surface.bitmaps, 1);
  EXPECT_EQ(pictures(surface.bitmap), 1);
  EXPECT_EQ(surface.copies, 1);
  EXPECT_EQ(wxgen.dirty, 0);
  // The paint stores the size it was given; the centre follows from it, 640 / 2 = 320.
  EXPECT_EQ(wxgen.drawwid, 640);
  EXPECT_EQ(wxgen.drawhgt, 480);
  EXPECT_DOUBLE_EQ(wxgen.xcen, 320);
  EXPECT_EQ(wxgen.margin, 64);
  EXPECT_DOUBLE_EQ(wxgen.devdpi, 72);
  EXPECT_EQ(wxgen.inanim, 0);
  // The first call of a picture clears the device with the background colour, which is also what
  // pictures() counts.
  EXPECT_EQ(surface.bitmap.calls.front().args, std::vector<int>{static_cast<int>(wxgen.backcolor)});

  // Nothing is dirty and the bitmap exists, so the window is only copied again.
  paintpicture(surface, 640, 480, 24);  // an expose alone
  EXPECT_EQ(surface.bitmaps, 1);
  EXPECT_EQ(pictures(surface.bitmap), 1);
  EXPECT_EQ(surface.copies, 2);
  EXPECT_TRUE(ui.logged.empty());
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Paint, NothingWhilePrintingOrOnAnEmptyArea) {
  wxgen.dirty = 1;
  wxgen.printing = 1;
  paintpicture(surface, 640, 480, 24);
  wxgen.printing = 0;
  // No width and height, then a width without height: both count as an empty area.
  paintpicture(surface, 0, 0, 24);
  paintpicture(surface, 200, 0, 24);
  // The counters cannot be negative, so a sum of zero means that each is zero.
  EXPECT_EQ(surface.bitmaps + surface.copies + surface.hints, 0);
  // The request is kept, so the first paint after printing, or with a real size, still draws it.
  EXPECT_EQ(wxgen.dirty, 1);
}

TEST_F(Paint, HintBeforeACalculation) {
  // The data are read but not calculated, so there is nothing to draw even though a redraw is
  // pending.
  wxgen.datastate = DataState::read;
  wxgen.dirty = 1;
  paintpicture(surface, 640, 480, 24);
  EXPECT_EQ(surface.hints, 1);
  EXPECT_EQ(surface.bitmaps, 0);
}

TEST_F(Paint, MissingPictureIsLoggedOnceAndDrawnNext) {
  // Nothing is dirty, yet no cached picture exists. The paint logs this, copies nothing and sets
  // dirty, so that the next paint makes the picture instead of logging again.
  paintpicture(surface, 640, 480, 24);
  EXPECT_EQ(ui.logged, std::vector<std::string>{"No bitmap exists"});
  EXPECT_TRUE(ui.shown.empty()) << "no box from a paint";
  EXPECT_EQ(wxgen.dirty, 1);
  EXPECT_EQ(surface.copies, 0);
  paintpicture(surface, 640, 480, 24);
  EXPECT_EQ(ui.logged.size(), 1u);
  EXPECT_EQ(surface.bitmaps, 1);
}

TEST_F(Paint, UncachedAndOpenGLModes) {
  // Without the cache the picture goes straight to the window: no bitmap is made, and the request
  // still counts as done.
  wxgen.bmcache = 0;
  wxgen.dirty = 1;
  paintpicture(surface, 300, 200, 24);
  EXPECT_EQ(pictures(surface.direct), 1);
  EXPECT_EQ(surface.bitmaps, 0);
  EXPECT_EQ(wxgen.dirty, 0);

  wxgen.bmcache = 1;
  wxgen.drawmode = DrawMode::glsingle;
  wxgen.dirty = 1;
  paintpicture(surface, 300, 200, 24);  // the OpenGL canvas draws for itself
  EXPECT_EQ(surface.renders3d, 1);
  // draw3d returned false, so the paint leaves the request for the OpenGL canvas to settle.
  EXPECT_EQ(wxgen.dirty, 1);
  surface.draws3d = true;  // the window that draws itself renders off-screen
  paintpicture(surface, 300, 200, 24);
  EXPECT_EQ(wxgen.dirty, 0);
  // The only copy of the three paints: the uncached one and the self-drawing canvas made none.
  EXPECT_EQ(surface.copies, 1);
}

// ---- modes

class FakeModeWindow : public ModeWindow {
 public:
  // One list for all calls, so that the tests check their order as well as their number.
  std::vector<std::string> calls;
  // The canvas it has, which a drawing mode of another kind replaces.
  CanvasKind kind = CanvasKind::picture2d;
  // Reads wxgen.drawmode, so the new mode has to be stored before this is called. A canvas that
  // already has the right kind is neither replaced nor listed.
  void followdrawingmode() override {
    const CanvasKind need = canvasfor(wxgen.drawmode);
    if (need == kind) return;
    kind = need;
    calls.push_back(need == CanvasKind::picture2d ? "2d" : need == CanvasKind::opengl ? "gl" : "gl stereo");
  }
  void setmodechoice(int m) override { calls.push_back("modechoice " + std::to_string(m)); }
  void setdrawchoice(int m) override { calls.push_back("drawchoice " + std::to_string(m)); }
  // The two endings write different words, which shows whether a change of model or of drawing
  // mode finished.
  void afterdisplaymode() override { calls.push_back("redraw"); }
  void afterdrawingmode() override { calls.push_back("rightctrls redraw"); }
};

class Modes : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::nacl();
    calctest::unitcellboundary();
    bc.calcout = 0;
    // The document's path lies in a temporary folder, so files written beside it disappear with
    // the test.
    std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", dir.file("nacl.str").c_str());
    // Only read and not calculated, so a mode change by itself has no earlier calculation to
    // repeat.
    wxgen.datastate = DataState::read;
    wxgen.nohwgl = 0;
    wxgen.drawmode = DrawMode::single2d;
    bc.dispmode = ModelMode::standard;
    bc.transoff[0] = bc.transoff[1] = bc.transoff[2] = 0;
    // Saved by hand and put back in TearDown; the tests then start without protein information.
    savedpdb = pdb.present;
    pdb.present = 0;
  }
  void TearDown() override { pdb.present = savedpdb; }
  BcGuard guard;
  FreedArrays freed;
  TempDir dir;
  ScopedScriptedUi ui;
  FakeModeWindow window;
  int savedpdb = 0;
};

TEST_F(Modes, RefusalsKeepTheModes) {
  struct Case {
    int model;
    int transoff2;
    const char* message;
  };
  // The protein mode fails on pdb.present being 0. Cavities are refused because of the nonzero
  // third transoff value, which is 0 in the other row.
  const Case cases[] = {
      {ModelMode::protein, 0, "No valid protein information - must be obtained by importing PDB file"},
      {ModelMode::cavities, 1, "Cavities mode is not applicable to molecules or polymers"},
  };
  for (const Case& c : cases) {
    ui.clear();
    window.calls.clear();
    bc.transoff[2] = c.transoff2;
    // Not the fixture's starting mode, so that a refusal which reset the drawing mode would be
    // noticed.
    wxgen.drawmode = DrawMode::pair2d;
    dodisplaymode(c.model, window);
    ASSERT_EQ(ui.shown.size(), 1u) << c.model;
    EXPECT_EQ(ui.shown[0].text, c.message);
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_EQ(bc.dispmode, ModelMode::standard);
    EXPECT_EQ(wxgen.drawmode, DrawMode::pair2d);
    // Nothing is redrawn. The list is only set back to the item of the mode that stays, here 0.
    EXPECT_EQ(window.calls, std::vector<std::string>{"modechoice 0"});
  }
}

TEST_F(Modes, CavitiesMoveToTheOpenGLTwinAndBackAsks) {
  // Cavities need OpenGL, so the 2D pair becomes the OpenGL pair and the stereo view is kept. The
  // canvas is exchanged before the redraw.
  wxgen.drawmode = DrawMode::pair2d;
  dodisplaymode(ModelMode::cavities, window);
  EXPECT_EQ(bc.dispmode, ModelMode::cavities);
  EXPECT_EQ(wxgen.drawmode, DrawMode::glpair);
  EXPECT_EQ(wxgen.stereo, 1);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"gl", "redraw"}));

  window.calls.clear();
  // No leaves model and drawing mode alone and puts the drawing list back to item 3, the OpenGL
  // pair.
  ui.answers = {MB_NO};
  do2d3dmode(DrawMode::single2d, window);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "Cavities and Protein drawing modes can only be done in 3D  Do you want to return to standard 2D mode?");
  EXPECT_EQ(ui.shown[0].caption, "Query");
  EXPECT_EQ(wxgen.drawmode, DrawMode::glpair);
  EXPECT_EQ(window.calls, std::vector<std::string>{"drawchoice 3"});

  window.calls.clear();
  // Yes gives up the cavities: the model returns to standard, and only then can the 2D mode take
  // effect.
  ui.answers = {MB_YES};
  do2d3dmode(DrawMode::single2d, window);
  EXPECT_EQ(bc.dispmode, ModelMode::standard);
  EXPECT_EQ(wxgen.drawmode, DrawMode::single2d);
  EXPECT_EQ(wxgen.stereo, 0);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"2d", "rightctrls redraw"}));

  wxgen.drawmode = DrawMode::glquad;
  // The drawing mode was assigned directly, past followdrawingmode, so the fake's canvas is set to
  // match. Otherwise the next call would list a change of canvas.
  window.kind = CanvasKind::openglstereo;
  window.calls.clear();
  dodisplaymode(ModelMode::cavities, window);
  EXPECT_EQ(wxgen.drawmode, DrawMode::glquad);
  // Quad-buffered mode does not use the stereo flag that the OpenGL pair sets.
  EXPECT_EQ(wxgen.stereo, 0);
  EXPECT_EQ(window.calls, std::vector<std::string>{"redraw"}) << "no canvas change inside OpenGL";
}

// Quad-buffered stereo needs a canvas of its own even from another OpenGL mode.
TEST_F(Modes, EachDrawingModeGetsTheCanvasOfItsKind) {
  for (int mode : {DrawMode::glpair, DrawMode::glquad, DrawMode::glsingle, DrawMode::pair2d, DrawMode::single2d})
    do2d3dmode(mode, window);
  // Five changes give four new canvases: the last step, from pair2d to single2d, keeps the 2D
  // canvas and lists only its redraw.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"gl", "rightctrls redraw", "gl stereo", "rightctrls redraw", "gl",
                                                    "rightctrls redraw", "2d", "rightctrls redraw",
                                                    "rightctrls redraw"}));
}

TEST_F(Modes, NoCanvasChangesWithoutHardwareOpenGL) {
  // The same window serves all modes here, so drawmode changes while the canvas stays.
  wxgen.nohwgl = 1;
  // Lets the protein mode through; without it the call would be refused before any drawing mode
  // changed.
  pdb.present = 1;
  dodisplaymode(ModelMode::protein, window);
  EXPECT_EQ(wxgen.drawmode, DrawMode::glsingle);
  do2d3dmode(DrawMode::pair2d, window);
  EXPECT_EQ(wxgen.drawmode, DrawMode::pair2d);
  for (const std::string& c : window.calls) EXPECT_TRUE(c != "gl" && c != "2d") << c;
}

TEST_F(Modes, EllipsoidsWithoutTemperatureFactorsAskAndRecalculateOnce) {
  atomin();
  ASSERT_EQ(wxgen.calcerr, 0);
  wxgen.datastate = DataState::calculated;
  // No temperature factors in the records although they are switched on: the state in which
  // ellipsoids have to ask first.
  bc.hastfac = 0;
  bc.tfacton = 1;
  int calculations = 0;
  // The hook is a lambda without captures, so it reaches the local count through this static
  // pointer.
  static int* counter;
  counter = &calculations;
  // Starting from the present hooks keeps the scripted message boxes working; only the output hook
  // is replaced.
  UiHooks hooks = uihooks();
  hooks.showcalcoutput = [](const char*) { ++*counter; };
  ScopedUiHooks scoped(hooks);
  // With this setting each calculation shows its output once, so the calls of the hook count the
  // calculations.
  bc.calcout = 2;

  // No keeps the old model and calculates nothing.
  ui.answers = {MB_NO};
  dodisplaymode(ModelMode::ellipsoids, window);
  EXPECT_EQ(bc.dispmode, ModelMode::standard);
  EXPECT_EQ(calculations, 0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "");
  // Masked, so that further style bits such as an icon do not matter.
  EXPECT_EQ(ui.shown[0].style & MB_YES_NO, MB_YES_NO);

  // Yes creates the missing factors and calculates once with them.
  ui.answers = {MB_YES};
  dodisplaymode(ModelMode::ellipsoids, window);
  EXPECT_EQ(bc.dispmode, ModelMode::ellipsoids);
  EXPECT_EQ(bc.hastfac, 1u);
  EXPECT_EQ(calculations, 1);
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  EXPECT_EQ(window.calls.back(), "redraw");

  dodisplaymode(ModelMode::standard, window);  // leaving ellipsoids recalculates too
  EXPECT_EQ(calculations, 2);
  // The two boxes are those of the No and the Yes; going back to standard asked nothing.
  EXPECT_EQ(ui.shown.size(), 2u) << "no question once the records exist";
}

// ---- mouse

TEST(DragStep, PixelsAddUpAndStripsSpin) {
  BcGuard guard;
  FreedArrays freed;
  calctest::nacl();
  calctest::unitcellboundary();
  bc.calcout = 0;
  atomin();
  ASSERT_EQ(wxgen.calcerr, 0);
  // The strips along the edges are 64 pixels wide: a start at 10 lies in one, a start at 300 in
  // the middle.
  wxgen.margin = 64;
  struct Case {
    int fromx, fromy, tox, toy;
    bool moved;
    double axis[3];  // rotinc turns about this axis
    double degrees;
  };
  // A pixel turns by 0.1 degree, so 5 pixels give 0.5. In the middle a horizontal drag turns about
  // the third axis and a vertical one about the second. A drag along the left or top strip turns
  // about the first axis instead.
  const Case cases[] = {
      {300, 300, 301, 300, false, {0, 0, 1}, 0},
      {300, 300, 302, 300, true, {0, 0, 1}, 0.2},
      {300, 300, 300, 305, true, {0, 1, 0}, 0.5},
      {10, 300, 10, 304, true, {1, 0, 0}, 0.4},     // vertical in the left strip
      {300, 10, 304, 10, true, {1, 0, 0}, -0.4},    // horizontal in the top strip
      {10, 300, 14, 300, true, {0, 0, 1}, 0.4},     // horizontal in the left strip: as in the middle
  };
  for (const Case& c : cases) {
    wxgen.lastmouse = {c.fromx, c.fromy};
    EXPECT_EQ(dragstep(c.tox, c.toy), c.moved);
    EXPECT_NEAR(wxgen.dragstep, 0.1, 1e-8);
    // The last position is not moved on, so the next pixel is measured from the same start: 300 to
    // 301 does nothing, but 302 then counts as two pixels.
    if (!c.moved) {
      EXPECT_EQ(wxgen.lastmouse.x, c.fromx) << "one-pixel moves add up";
      // No turn was made, so rotinc has nothing to compare.
      continue;
    }
    EXPECT_EQ(wxgen.lastmouse.x, c.tox);
    // The turn leaves its axis fixed and turns by the angle.
    const double* a = c.axis;
    // Row vector times matrix, as the scene applies rotinc.
    for (int j = 0; j < 3; ++j) {
      double turned = 0;
      for (int i = 0; i < 3; ++i) turned += a[i] * wxgen.rotinc[i][j];
      EXPECT_NEAR(turned, a[j], 1e-9);
    }
    const double trace = wxgen.rotinc[0][0] + wxgen.rotinc[1][1] + wxgen.rotinc[2][2];
    // The angle comes back from the trace, 1 + 2 cos(angle). acos yields no negative angles, so it
    // is compared with the size of the expected one.
    EXPECT_NEAR(std::acos((trace - 1) / 2) * 180 / M_PI, std::fabs(c.degrees), 1e-4)
        << c.tox << " " << c.toy;
  }
}

TEST(MouseModes, CentreQuestionSetsTheDisplacement) {
  BcGuard guard;
  ScopedScriptedUi ui;
  wxgen.mousetool = MouseTool::rotate;
  wxgen.mousemode = MouseMode::centre;
  ui.answers = {MB_CANCEL};
  // A mark that must survive the Cancel.
  wxgen.disph = 1;
  EXPECT_FALSE(centreclick(1.5, -2.25));
  EXPECT_EQ(wxgen.disph, 1);
  EXPECT_EQ(wxgen.mousemode, MouseMode::rotate) << "Cancel still ends the one-shot mode";
  ASSERT_EQ(ui.shown.size(), 1u);
  // Both numbers are printed 8 wide with two decimals, which explains the wide gaps.
  EXPECT_EQ(ui.shown[0].text, "Center the drawing at     1.50 y and    -2.25 z Angstroms ?");
  EXPECT_EQ(ui.shown[0].caption, "");

  wxgen.mousetool = MouseTool::identify;
  wxgen.mousemode = MouseMode::centre;
  wxgen.autocentre = 1;
  EXPECT_TRUE(centreclick(1.5, -2.25));
  // The displacement is the clicked point with its signs turned, which brings that point to the
  // centre: 1.5 becomes -1.5 and -2.25 becomes 2.25.
  EXPECT_EQ(wxgen.disph, -1.5);
  EXPECT_EQ(wxgen.dispv, 2.25);
  // Automatic centring is switched off, as it would compete with the chosen centre.
  EXPECT_EQ(wxgen.autocentre, 0);
  // The mode returns to that of the selected tool, here identify, where the first click went back
  // to rotate.
  EXPECT_EQ(wxgen.mousemode, MouseMode::identify);

  wxgen.mousemode = MouseMode::axes;
  wxgen.autocentre = 1;
  // The axes are placed relative to this offset: the click at 2, 3 gives 2 - 0.5 = 1.5 across and
  // 3 - 1 = 2 up.
  wxgen.wvec0[1] = 0.5;
  wxgen.wvec0[2] = 1;
  EXPECT_TRUE(axesclick(2, 3));
  EXPECT_EQ(ui.shown.back().text,
            "Locate the crystal axes at     1.50 across and     2.00 up (Angstroms) from crystal center ?");
  EXPECT_EQ(wxgen.axorgx, 1.5);
  EXPECT_EQ(wxgen.axorgy, 2);

  // The right button rotates even in another mode; without it only the rotate mode does.
  wxgen.mousemode = MouseMode::identify;
  wxgen.rightpress = 1;
  EXPECT_TRUE(shouldrotate());
  wxgen.rightpress = 0;
  EXPECT_FALSE(shouldrotate());
  wxgen.mousemode = MouseMode::rotate;
  EXPECT_TRUE(shouldrotate());
}

}  // namespace

TEST(GraphRules, WindowGrowsToItsBarsAndStaysOnTheScreen) {
  struct Case {
    _winpos stored;
    int needw, needh;
    ScreenArea screen;
    _winpos expected;
  };
  // Each row gives the stored rectangle, the width and height the bars need, the screen and the
  // result. In the third, 1024 - 780 = 244 is the lowest y at which the grown window fits. In the
  // last, the height stops at the 700 of the screen, and y moves to 24, where that screen begins.
  const Case cases[] = {
      // 553 x 379 is smaller than the bars: grown, in place.
      {{20, 20, 553, 379, 0}, 500, 780, {0, 0, 1280, 1024}, {20, 20, 553, 780, 0}},
      // Larger than needed: kept.
      {{20, 20, 900, 800, 0}, 500, 780, {0, 0, 1280, 1024}, {20, 20, 900, 800, 0}},
      // Grown past the screen's bottom: moved up into it.
      {{20, 400, 553, 379, 0}, 500, 780, {0, 0, 1280, 1024}, {20, 244, 553, 780, 0}},
      // A screen too small for the bars: as large as the screen, at its corner.
      {{20, 20, 553, 379, 0}, 500, 780, {0, 24, 1024, 700}, {20, 24, 553, 700, 0}},
  };
  for (const Case& c : cases) {
    const _winpos r = fitgraphrect(c.stored, c.needw, c.needh, c.screen);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
}

TEST(GraphRules, TextWindowsOpenBesideTheGraphicsWindowsMenuBar) {
  const ScreenArea screen{0, 0, 1280, 1024};
  const ScreenArea graphics{20, 20, 700, 800};
  // Bottom edge of the menu bar on the screen for a graphics window at y = 20, that is 30 pixels
  // below its top.
  const int menubottom = 50;
  struct Case {
    _winpos text;
    ScreenArea graphics;
    _winpos expected;
  };
  // A text window that would cover the menu bar moves to the right edge, 20 + 700 = 720. In the
  // fourth case that edge is 1300, past the screen's 1280, so it goes left to 600 - 500 = 100. In
  // the last neither side has room, so y becomes 30, just below the bar.
  const Case cases[] = {
      {{30, 30, 500, 300, 0}, graphics, {720, 30, 500, 300, 0}},             // over the menu bar: right of it
      {{30, 300, 500, 300, 0}, graphics, {30, 300, 500, 300, 0}},            // below the menu bar: kept
      {{800, 30, 400, 300, 0}, graphics, {800, 30, 400, 300, 0}},            // beside it already
      {{600, 30, 500, 300, 0}, {600, 20, 700, 800}, {100, 30, 500, 300, 0}},  // no room right: left
      {{30, 20, 500, 300, 0}, {0, 0, 1280, 1000}, {30, 30, 500, 300, 0}},     // no room beside: below
  };
  for (const Case& c : cases) {
    // Moves the menu bar's bottom along with each window: 50 for a window at y = 20, 30 for the
    // one at y = 0.
    const _winpos r = textwindowplace(c.text, c.graphics, c.graphics.y + menubottom - 20, screen);
    EXPECT_EQ(r.x, c.expected.x) << c.text.x;
    EXPECT_EQ(r.y, c.expected.y) << c.text.x;
  }
}
