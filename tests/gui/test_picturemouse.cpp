// Mouse rules without a display: the drag step of the window that draws itself, the
// skeletal drawing of a drag, atoms at the cursor and their marks, the lasso, label moving.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "gui/graxframe.h"
#include "gui/picturemouse.h"
#include "render2d/depthsort.h"
#include "render2d/drawtarget.h"
#include "tests/support/bcguard.h"

namespace {

struct SceneAtom {
  double x, y, z;  // depth, horizontal, vertical
  double radius;
  // The default lets the tests list four numbers an atom and still get a drawn sphere.
  int plotcode = PlotCode::sphere;
};

// A hand-built generated structure, each atom from its own input atom; freed afterwards.
class Scene {
 public:
  // The scene lives in the global arrays, so only one should exist at a time, and it must outlive
  // every use of its atoms.
  explicit Scene(const std::vector<SceneAtom>& atoms) {
    const int n = static_cast<int>(atoms.size());
    // Under the input-atoms boundary the coordinates would not be allocated with the atoms.
    bc.bndoption = Boundary::unitcell;
    // gtest's ASSERT macros return from the function and cannot be used in a constructor, so a
    // failed allocation is only recorded here.
    EXPECT_EQ(nalinat(n), 1);
    EXPECT_EQ(nalgnatom(n), 1);
    bc.natom = bc.ngnatom = n;
    bc.nvecatoms = 0;
    bc.ngnbond = bc.ngnang = bc.ngnpoly = 0;
    for (int i = 0; i < n; ++i) {
      inat[i] = _inat{};
      inat[i].radius = atoms[i].radius;
      gnatom[i] = _gnatom{};
      // Input atoms are numbered from 1 while the arrays count from 0.
      gnatom[i].inatno = i + 1;
      gnatom[i].plotcode = atoms[i].plotcode;
      bc.gnxyz[i][0] = atoms[i].x;
      bc.gnxyz[i][1] = atoms[i].y;
      bc.gnxyz[i][2] = atoms[i].z;
    }
    wxgen.perspon = 0;
  }
  // Freeing here lets a loop build a fresh scene in each pass.
  ~Scene() { delallpt(); }
};

// 800 x 600 with both bars: picture 600 wide from x 100.
void window800() {
  // The centre is counted within the picture, without the bar: xcen 300 lies at window x 400. With
  // a margin of 60 the left strip covers window x 100 to 160, and the top strip the first 60 rows.
  wxgen.toolx = 100;
  wxgen.xcen = 300;
  wxgen.ycen = wxgen.ycen2 = 300;
  wxgen.margin = 60;
  wxgen.disph = wxgen.dispv = 0;
}

TEST(FrameDrag, StripsMeasuredFromTheBarAndSlowMovesAddUp) {
  BcGuard guard;
  Scene scene({{0, 0, 0, 1}});
  window800();
  wxgen.lastmouse = {400, 300};
  // One pixel each way is too little for a step. The last position must then stay at (400, 300),
  // or slow movements would be lost; the next event is 2 pixels away from it and turns.
  EXPECT_FALSE(dragstep(401, 301, wxgen.toolx));
  EXPECT_EQ(wxgen.lastmouse.x, 400);
  EXPECT_EQ(wxgen.lastmouse.y, 300);

  // First about the vertical axis, then about the horizontal one (tools/dragrotation.py).
  ASSERT_TRUE(dragstep(402, 302, wxgen.toolx));
  // A pixel is 0.1 degree, so each turn is 0.2 degrees with sine 0.0034907. The order of the two
  // turns shows in the product of the sines, 0.0000122, which stands at [1][2] while [2][1] is
  // zero.
  const double expected[3][3] = {{0.999987815352334, 0.003490651467238, -0.003490630200994},
                                 {-0.003490630200994, 0.999993907657609, 0.000012184647666},
                                 {0.003490651467238, 0.000000000000000, 0.999993907657609}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(wxgen.rotinc[i][j], expected[i][j], 1e-8) << i << j;

  // Each drag is 10 pixels long and so turns by 1 degree. Window x 120 is 20 pixels from the bar
  // and inside the 60 pixel strip; x 170 is 70 from it and outside.
  struct Case {
    _point from, to;
    double axis[3];
    double degrees;  // about the axis, counted with the turn's own sign
  };
  const Case cases[] = {
      {{120, 300}, {120, 310}, {1, 0, 0}, 1.0},    // left strip: its width counts from the bar
      {{400, 30}, {410, 30}, {1, 0, 0}, -1.0},     // top strip
      {{170, 300}, {170, 310}, {0, 1, 0}, 1.0},    // right of the strip: the horizontal axis
  };
  for (const Case& c : cases) {
    wxgen.lastmouse = c.from;
    ASSERT_TRUE(dragstep(c.to.x, c.to.y, wxgen.toolx)) << c.to.x;
    // A turn about axis a by t leaves a fixed; the sign by the off-axis element.
    const double* a = c.axis;
    for (int j = 0; j < 3; ++j) {
      double turned = 0;
      for (int i = 0; i < 3; ++i) turned += a[i] * wxgen.rotinc[i][j];
      EXPECT_NEAR(turned, a[j], 1e-9) << c.to.x;
    }
    // The trace of a rotation is 1 + 2 cos t, which gives the size of the angle but not its sign.
    // Near 0 the arc cosine magnifies errors, about 57 times at 1 degree, hence the wider
    // tolerance.
    const double trace = wxgen.rotinc[0][0] + wxgen.rotinc[1][1] + wxgen.rotinc[2][2];
    EXPECT_NEAR(std::acos((trace - 1) / 2) * 180 / M_PI, std::fabs(c.degrees), 1e-4) << c.to.x;
    if (a[0] == 1) {
      EXPECT_EQ(wxgen.rotinc[1][2] > 0, c.degrees > 0) << c.to.x;
    }
  }
}

TEST(FrameDrag, SkeletalWhileDragging) {
  BcGuard guard;
  Scene scene({{0, 0, 0, 1}, {0, 1, 0, 1}});
  struct Case {
    int skelrotmode, skelrotmin, dispmode, bonds;
    bool skeletal;
  };
  // Mode 0 never switches, mode 1 switches whatever the number of atoms, and mode 2 only above
  // skelrotmin: the two atoms of the scene exceed 1 but not 100. Without bonds, or in the cavities
  // model, the drawing stays as it is in mode 1 too.
  const Case cases[] = {
      {1, 100, ModelMode::standard, 1, true},
      {1, 100, ModelMode::standard, 0, false},   // nothing to draw as a skeleton
      {0, 100, ModelMode::standard, 1, false},
      {2, 100, ModelMode::standard, 1, false},   // two atoms are not more than 100
      {2, 1, ModelMode::ellipsoids, 1, true},
      {1, 100, ModelMode::cavities, 1, false},
  };
  for (const Case& c : cases) {
    bc.skelrotmode = c.skelrotmode;
    bc.skelrotmin = c.skelrotmin;
    bc.dispmode = c.dispmode;
    bc.ngnbond = c.bonds;
    wxgen.tempskel = 0;
    temskelon();
    EXPECT_EQ(bc.dispmode == ModelMode::skeletal, c.skeletal) << c.skelrotmode << c.dispmode;
    EXPECT_EQ(wxgen.tempskel, c.skeletal ? 1 : 0);
    // tempskel records that the skeleton is temporary. Only then is there a model to put back, and
    // the picture must be marked for drawing again.
    if (wxgen.tempskel) {
      wxgen.dirty = 0;
      temskeloff();
      EXPECT_EQ(bc.dispmode, c.dispmode);
      EXPECT_EQ(wxgen.dirty, 1);
    }
  }
  // The last case leaves a bond count of 1 that was set by hand with no bond behind it, so it goes
  // back to 0 before the scene is freed.
  bc.ngnbond = 0;
}

TEST(FrameDrag, TitleMovesTheVerticalCentre) {
  BcGuard guard;
  wxgen.devdpi = 72;
  wxgen.titlelet.show = 1;
  wxgen.titlelet.size = -12;
  wxgen.titlelet.xoff = 0.5;
  therm.animkind = 0;
  struct Case {
    int titlecentre, mdstate;
    double ycen;
  };
  // The centre moves up by half the space of the title: its size without the sign, 12, plus the
  // offset of 0.5 inch at 72 dpi, 36 pixels. That gives 300 - 24 = 276. With mdstate set, three
  // times the size counts, 36 + 36, and the centre is at 264.
  const Case cases[] = {{0, 0, 300}, {1, 0, 300 - (12 + 36) / 2.0}, {1, 1, 300 - (36 + 36) / 2.0}};
  for (const Case& c : cases) {
    wxgen.ycen = 300;
    wxgen.titlecentre = c.titlecentre;
    wxgen.mdstate = c.mdstate;
    setyscen();
    EXPECT_DOUBLE_EQ(wxgen.ycen, c.ycen) << c.titlecentre << c.mdstate;
  }
}

// ---- atoms at the cursor

void pickwindow() {
  window800();
  wxgen.scrscale = 50;
  bc.pickradius = 0.5;
}

TEST(Pick, FrontToBackWithThePickRadius) {
  BcGuard guard;
  pickwindow();
  // B's radius 0.04 picks with the preference's 0.5; C's -0.8 with 0.8.
  Scene scene({{0, 0, 0, 1}, {1, 0.5, 0, 0.04}, {-1, 0.2, 0, -0.8}});
  // The distances from the cursor are 0.3, 0.2 and 0.1, all within the radii 1, 0.5 and 0.8. The
  // order therefore comes from the depths 1, 0, -1 and not from the nearness to the cursor.
  EXPECT_EQ(pickatoms(0.3, 0).atoms, (std::vector<int>{1, 0, 2}));
  EXPECT_TRUE(pickatoms(1, 0).atoms.empty()) << "on the circles of all three: the test is strict";
  // The first atom is 0.7 away and within its radius of 1; the others, 1.2 and 0.9 away, lie
  // outside 0.5 and 0.8.
  EXPECT_EQ(pickatoms(-0.7, 0).atoms, (std::vector<int>{0}));
}

TEST(Pick, EqualDepthsKeepTheirOrderAndTheFrontmostHundredStay) {
  BcGuard guard;
  pickwindow();
  std::vector<SceneAtom> atoms;
  // All 150 atoms lie under the cursor, so the list must drop some, and it has to drop the 50 at
  // depth 0.
  for (int i = 0; i < 150; ++i) atoms.push_back({(i % 3) * 1.0, 0, 0, 1});
  atoms.push_back({std::numeric_limits<double>::quiet_NaN(), 0, 0, 1});
  // At depth 5 this atom would lead the list if its undefined position were taken as a hit.
  atoms.push_back({5, std::numeric_limits<double>::quiet_NaN(), 0, 1});
  Scene scene(atoms);
  const PickList picks = pickatoms(0, 0);
  ASSERT_EQ(picks.atoms.size(), size_t(MAXPICK));
  // 50 atoms at each depth 2, 1, 0: all of depth 2 and 1 in array order.
  for (int k = 0; k < 50; ++k) {
    EXPECT_EQ(picks.atoms[k], 3 * k + 2);
    EXPECT_EQ(picks.atoms[50 + k], 3 * k + 1);
  }
  for (int i : picks.atoms) EXPECT_FALSE(std::isnan(bc.gnxyz[i][1]));
}

TEST(Pick, MarksAndTheirRegion) {
  BcGuard guard;
  pickwindow();
  Scene scene({{0, 0, 0, 1}});
  const PickList picks = pickatoms(0.3, 0);
  ASSERT_EQ(picks.atoms, std::vector<int>{0});
  // Radius 1 at scale 50 reaches from 250 to 350 about the centre 300, which is 101 pixels with
  // both ends counted. The region adds 6 pixels on each side, 244 to 356, so that repainting it
  // covers the ends and the width of the pen.
  EXPECT_EQ(markregion(picks), (PixelRect{244, 244, 112, 112}));
  const AtomMark m = atommark(0);
  EXPECT_EQ(m.circle, (PixelRect{250, 250, 101, 101}));
  EXPECT_EQ(std::vector<int>({m.h0.x, m.h0.y, m.h1.x, m.h1.y}), std::vector<int>({250, 300, 350, 300}));
  EXPECT_EQ(std::vector<int>({m.v0.x, m.v0.y, m.v1.x, m.v1.y}), std::vector<int>({300, 350, 300, 250}));

  struct Case {
    int bw;
    unsigned colour;
  };
  bc.blackcref = 0x000000;
  bc.whitecref = 0xffffff;
  // The mark takes the white colour normally and the black one with bwscreen set.
  for (const Case c : {Case{0, 0xffffff}, Case{1, 0x000000}}) {
    wxgen.bwscreen = c.bw;
    RecordTarget target;
    drawmarks(target, picks.atoms);
    ASSERT_GE(target.calls.size(), 5u);
    EXPECT_EQ(target.calls[0].op, RecordTarget::Pen);
    EXPECT_EQ(target.calls[0].pen, DrawPen::solid(c.colour, 3));
    const auto drawn = target.drawings();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].op, RecordTarget::Ellipse);
    // An ellipse is recorded as corner, width and height, but the two lines below as their end
    // points.
    EXPECT_EQ(drawn[0].args, (std::vector<int>{250, 250, 101, 101}));
    EXPECT_EQ(drawn[0].brush.kind, DrawBrush::Transparent);
    EXPECT_EQ(drawn[1].args, (std::vector<int>{250, 300, 350, 300}));
    EXPECT_EQ(drawn[2].args, (std::vector<int>{300, 350, 300, 250}));
    EXPECT_EQ(target.calls.back().op, RecordTarget::Brush) << "pen and brush put back";
  }
}

// ---- lasso

struct Lasso {
  // The corners are kept in a global list, so they are cleared at both ends of a lasso's life,
  // also when an assertion leaves the test early.
  Lasso() {
    wxgen.nohwgl = 0;
    wxgen.lassoon = 1;
    wxgen.lassoopen = wxgen.lassocnt = 0;
    lasspoint.clear();
  }
  ~Lasso() { lasspoint.clear(); }
};

// Picture pixels are drawing coordinates at scale 1 about (0, 0).
void pixelwindow() {
  // The picture's y runs down and the atoms' z up, so an atom at z -10.5 appears at pixel y 10.5.
  wxgen.xcen = wxgen.ycen = wxgen.ycen2 = 0;
  wxgen.scrscale = 1;
  wxgen.disph = wxgen.dispv = 0;
}

TEST(Lasso, SquareAroundOneAtom) {
  BcGuard guard;
  window800();
  wxgen.scrscale = 50;
  // (300,300) and (400,300) on the picture.
  struct Case {
    int answer;
    bool hidden;
  };
  for (const Case c : {Case{MB_OK, true}, Case{MB_CANCEL, false}}) {
    Scene scene({{0, 0, 0, 0.3}, {0, 2, 0, 0.3}});
    Lasso lasso;
    ScopedScriptedUi ui;
    ui.answers = {c.answer};
    wxgen.modified = 0;
    // The square from 250 to 350 holds the first atom at (300, 300) and leaves out the second at
    // (400, 300).
    for (_point p : {_point{250, 250}, _point{350, 250}, _point{350, 350}, _point{250, 350}}) lassoleftclick(p);
    EXPECT_EQ(wxgen.lassoopen, 1);
    int painted = 0;
    // The double click closes the outline, and the callback must see that closed state, 2, so that
    // the last side can be painted.
    EXPECT_TRUE(lassodclick([&] {
      ++painted;
      EXPECT_EQ(wxgen.lassoopen, 2);
    }));
    EXPECT_EQ(painted, 1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "1 atoms identified - mark all as non-plotting?");
    EXPECT_EQ(ui.shown[0].caption, "");
    // Hiding is stored in the sign of plotcode.
    EXPECT_EQ(gnatom[0].plotcode < 0, c.hidden);
    EXPECT_EQ(gnatom[1].plotcode, PlotCode::sphere);
    EXPECT_EQ(wxgen.modified, c.hidden ? 1 : 0);
    EXPECT_EQ(wxgen.lassoon, 0) << "the tool is off after either answer";
    EXPECT_EQ(wxgen.lassocnt, 0);
  }
}

TEST(Lasso, CrossingSidesAreRefused) {
  BcGuard guard;
  window800();
  Scene scene({{0, 0, 0, 0.3}});
  Lasso lasso;
  ScopedScriptedUi ui;
  // The third side, from (350, 250) to (250, 350), cuts the first one at (300, 300).
  for (_point p : {_point{250, 250}, _point{350, 350}, _point{350, 250}, _point{250, 350}}) lassoleftclick(p);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Lines may not cross - try again");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  // The count is one more than the corners taken: three here give 4, as 500 clicks give 501
  // further down.
  EXPECT_EQ(wxgen.lassocnt, 4) << "the refused corner is not kept";

  // A closing side that crosses: the double click's corner is taken back, the lasso stays open.
  Lasso again;
  ui.shown.clear();
  // No side crosses until closing: the line from (300, 250) back to (100, 100) cuts the second
  // side at about (245, 209).
  for (_point p : {_point{100, 100}, _point{300, 100}, _point{200, 300}, _point{300, 250}}) lassoleftclick(p);
  ASSERT_TRUE(ui.shown.empty());
  const int before = wxgen.lassocnt;
  EXPECT_FALSE(lassodclick());
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(wxgen.lassocnt, before - 1);
  EXPECT_EQ(wxgen.lassoopen, 1);

  // A side through an earlier corner crosses; a repeated click (zero length) crosses nothing.
  struct Case {
    std::vector<_point> corners;
    _point next;
    int crosses;
  };
  const Case cases[] = {
      {{{0, 0}, {100, 0}, {100, 100}}, {100, 50}, 0},    // back along the side ending here
      {{{0, 0}, {100, 0}, {100, 100}}, {100, -50}, 1},   // on through its corner
      {{{0, 0}, {100, 0}, {100, 100}}, {0, 100}, 0},
      {{{0, 0}, {100, 0}, {100, 100}}, {-50, -50}, 1},    // through the first corner
      {{{0, 0}, {100, 0}, {100, 100}}, {100, 100}, 0},
      {{{0, 0}, {100, 0}, {100, 100}}, {50, -10}, 1},
  };
  // The list is filled directly, with the tested corner as its last entry, and lassocnt must be
  // set to match. In the last case the side to (50, -10) cuts the first side near x 54.5.
  for (const Case& c : cases) {
    lasspoint = c.corners;
    lasspoint.push_back(c.next);
    wxgen.lassocnt = static_cast<int>(lasspoint.size());
    EXPECT_EQ(crosstest(c.next), c.crosses) << c.next.x << " " << c.next.y;
  }
}

TEST(Lasso, ManyCornersAndNaNAtoms) {
  BcGuard guard;
  pixelwindow();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Scene scene({{0, 10, -10.5, 0.3}, {0, nan, -10.5, 0.3}, {0, 10, nan, 0.3}});
  Lasso lasso;
  ScopedScriptedUi ui;
  // 500 corners of a zigzag that never crosses itself, then back down to close.
  for (int k = 0; k < 500; ++k) lassoleftclick({k % 2 ? 5 : 0, k});
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(wxgen.lassocnt, 501);
  lassoleftclick({100, 499});
  lassoleftclick({100, 0});
  ui.answers = {MB_CANCEL};
  EXPECT_TRUE(lassodclick());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "1 atoms identified - mark all as non-plotting?");
}

TEST(Lasso, InsideAsMatplotlibSeesIt) {
  BcGuard guard;
  pixelwindow();
  std::ifstream in(std::string(ORVEX_TESTDATA_DIR) + "/lasso/inside.txt");
  ASSERT_TRUE(in) << "tests/data/lasso/inside.txt";
  std::string line;
  std::vector<_point> polygon;
  std::vector<SceneAtom> atoms;
  std::vector<int> flags;
  int polygons = 0;
  // Tests the polygon read so far with its atoms. It runs when the next polygon starts, so it does
  // nothing at the first heading and has to be called once more after the last line.
  auto check = [&] {
    if (polygon.empty()) return;
    ++polygons;
    Scene scene(atoms);
    Lasso lasso;
    lasspoint = polygon;
    // A closed lasso repeats its first corner at the end.
    lasspoint.push_back(polygon[0]);
    wxgen.lassocnt = static_cast<int>(lasspoint.size());
    bool odd = false;
    const std::vector<int> found = lassoinside(&odd);
    EXPECT_FALSE(odd);
    std::vector<int> expected;
    for (size_t i = 0; i < flags.size(); ++i)
      if (flags[i]) expected.push_back(static_cast<int>(i));
    EXPECT_EQ(found, expected) << "polygon " << polygons;
    atoms.clear();
    flags.clear();
  };
  while (std::getline(in, line)) {
    std::istringstream s(line);
    if (line.rfind("polygon", 0) == 0) {
      check();
      std::string word;
      int n = 0;
      s >> word >> n;
      polygon.assign(n, _point{0, 0});
      for (_point& p : polygon) s >> p.x >> p.y;
      continue;
    }
    double x, y;
    int flag;
    s >> x >> y >> flag;
    atoms.push_back({0, x, -y, 0.3});  // picture y runs down
    flags.push_back(flag);
  }
  check();
  // Without this count an empty or shortened data file would pass unnoticed.
  EXPECT_EQ(polygons, 5);
}

TEST(Lasso, LevelWithACornerIsReportedOnce) {
  BcGuard guard;
  pixelwindow();
  // A triangle with a corner at y 50 on the left: atoms level with it count one side only.
  Scene scene({{0, 60, -50, 0.3}, {0, 70, -50, 0.3}, {0, 80, -40, 0.3}});
  Lasso lasso;
  ScopedScriptedUi ui;
  ui.answers = {MB_CANCEL};
  lasspoint = {{50, 50}, {100, 0}, {100, 100}, {50, 50}};
  wxgen.lassocnt = 4;
  bool odd = false;
  // The third atom, at pixel (80, 40), lies between the sides at x 60 and x 100. The first two are
  // level with the corner and left out, and although both give an odd count, only one message
  // appears.
  EXPECT_EQ(lassoinside(&odd), std::vector<int>{2});
  EXPECT_TRUE(odd);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Error - odd/even");
}

// ---- label moving

struct LabelMoving {
  LabelMoving() {
    bc.nmovelist = 0;
    bc.movelistmax = MOVELISTMAX;
    wxgen.drawmode = DrawMode::single2d;
    wxgen.scrscale = 50;
    savecursor = 0;
  }
  // This also runs after a test has ended the moving itself, so endlabelmoving must bear a second
  // call.
  ~LabelMoving() { endlabelmoving(); }
};

TEST(LabelMoving, DragsAddUpInOneRecord) {
  BcGuard guard;
  Scene scene({{0, 0, 0, 0.5}, {1, 1, 0, 0.5}});
  LabelMoving moving;
  ScopedScriptedUi ui;
  wxgen.mousetool = MouseTool::rotate;
  ASSERT_TRUE(startlabelmoving());
  EXPECT_EQ(wxgen.mousetool, MouseTool::identify);
  // The label boxes exist only between startlabelmoving and endlabelmoving, so they are filled
  // after the start. The edges are left, right, lower and upper; the width is 108 - 90 = 18 and
  // the height 94 - 106 = -12, negative because y runs down.
  genlab[0] = {{90, 108, 106, 94}, 0};
  bc.nsortat = 2;
  bc.itembase = 100;
  sortlist() = {1, 2};

  struct Step {
    _point press, release;
    int records;
    double dx, dy;
  };
  // Movement is stored in drawing units with up positive: 20 pixels right and 10 up at scale 50
  // are 0.4 and 0.2. The second drag adds to the same record instead of making another.
  const Step steps[] = {
      {{95, 100}, {115, 90}, 1, 0.4, 0.2},
      {{95, 100}, {115, 90}, 1, 0.8, 0.4},
      {{95, 100}, {95, 100}, 1, 0.8, 0.4},  // no movement: nothing
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(movlableftclick(s.press));
    EXPECT_EQ(mlabel.width, 18);
    EXPECT_EQ(mlabel.height, -12);
    movlabmousemove(s.release);
    // The frame keeps the grip on the label: the press at (95, 100) was 5 pixels right of the left
    // edge and 6 above the lower one.
    EXPECT_EQ(movlabframe(), (PixelRect{s.release.x - 5, s.release.y + 6, 18, -12}));
    movlableftup();
    EXPECT_EQ(mlabel.grabbed, 0);
    ASSERT_EQ(bc.nmovelist, s.records);
    EXPECT_EQ(movelist[0].item, 0);
    EXPECT_EQ(movelist[0].kind, 0);
    EXPECT_DOUBLE_EQ(movelist[0].dx, s.dx);
    EXPECT_DOUBLE_EQ(movelist[0].dy, s.dy);
  }
  EXPECT_TRUE(ui.shown.empty());

  EXPECT_FALSE(movlableftclick({300, 300}));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "No label at cursor");

  gnatom[0].labeloff = 1;
  EXPECT_FALSE(movlableftclick({95, 100})) << "a label switched off is never picked";
  gnatom[0].labeloff = 0;

  endlabelmoving();
  EXPECT_EQ(genlab, nullptr);
  EXPECT_EQ(wxgen.mousetool, MouseTool::rotate);
  sortlist().clear();
}

TEST(LabelMoving, NearestOfOverlappingLabels) {
  BcGuard guard;
  Scene scene({{0, 0, 0, 0.5}, {1, 1, 0, 0.5}});
  LabelMoving moving;
  ASSERT_TRUE(startlabelmoving());
  genlab[0] = {{90, 108, 106, 94}, 1.0};
  genlab[1] = {{92, 110, 94, 106}, 2.0};  // the OpenGL renderer stores the upper edge first
  bc.nsortat = 2;
  bc.itembase = 100;
  struct Case {
    int drawmode;
    std::vector<int> sort;
    int picked;
  };
  // The point (95, 100) is in both boxes. OpenGL drawing decides by the stored depths, 2 against
  // 1. Otherwise the later entry of the sort list wins; its entries count from 1, so {2, 1} ends
  // with label 0.
  const Case cases[] = {
      {DrawMode::glsingle, {}, 1},      // larger depth
      {DrawMode::single2d, {2, 1}, 0},  // later in the depth sort
      {DrawMode::single2d, {1, 2}, 1},
  };
  for (const Case& c : cases) {
    wxgen.drawmode = c.drawmode;
    sortlist() = c.sort;
    ASSERT_TRUE(movlableftclick({95, 100}));
    EXPECT_EQ(mlabel.label, c.picked) << c.drawmode;
    // Letting go by hand skips movlableftup, so the cases make no move records.
    mlabel.grabbed = 0;
  }
  sortlist().clear();
}

TEST(LabelMoving, FullListIsRefused) {
  BcGuard guard;
  Scene scene({{0, 0, 0, 0.5}});
  LabelMoving moving;
  ScopedScriptedUi ui;
  ASSERT_TRUE(startlabelmoving());
  genlab[0] = {{90, 108, 106, 94}, 0};
  bc.nsortat = 1;
  bc.itembase = 100;
  sortlist() = {1};
  bc.nmovelist = MOVELISTMAX;
  // Entry 7 belongs to the atom dragged below, and the other items match no atom of the scene. The
  // drag could therefore be added to an existing record, yet the full list must refuse it.
  for (int k = 0; k < MOVELISTMAX; ++k) movelist[k] = _movelist{k == 7 ? 0 : 1000 + k, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(movlableftclick({95, 100}));
  movlabmousemove({115, 90});
  movlableftup();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Limit reached for moved labels - 200");
  EXPECT_EQ(bc.nmovelist, MOVELISTMAX);
  EXPECT_EQ(movelist[7].dx, 0) << "even a label already in the list";
  sortlist().clear();
}

}  // namespace
