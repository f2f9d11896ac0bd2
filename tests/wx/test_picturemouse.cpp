// The mouse on the picture of the graphics window, driven by mouse events on the real window:
// drag rotation in the window that draws itself, the delete tool's lasso and label moving,
// both there and on the 2-D canvas, with what the window shows meanwhile.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/startup.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/mainwin.h"
#include "core/wx/realapp.h"
#include "gui/picturemouse.h"
#include "gui/wx/canvas.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/graxframe.h"
#include "render2d/depthsort.h"
#include "strfile/openfile.h"
#include "tests/support/tempdir.h"
#include "tests/wx/graphicsfixture.h"

namespace {

// examples/nacl.str calculated, in a window with both bars and a picture of 600 x 600.
class PictureMouseTest : public GraphicsWindowTest {
 protected:
  void TearDown() override {
    lasspoint.clear();
    mlabel = _mlabel{};
    GraphicsWindowTest::TearDown();
  }

  // The window over the calculated structure; `selfdrawn` without a canvas.
  GraxFrame* open(bool selfdrawn) {
    wxgen.nohwgl = selfdrawn ? 1 : 0;
    calculatenacl();
    wxgen.perspon = 0;
    GraphicsWindowTest::openpicture();
    target = selfdrawn ? static_cast<wxWindow*>(grframe) : grframe->canvas;
    left = selfdrawn ? panewid : 0;
    return grframe;
  }
  // A mouse event at picture point (x, y) of the window that takes the mouse.
  void mouse(wxEventType type, int x, int y) {
    wxMouseEvent e(type);
    e.SetPosition(wxPoint(x + left, y));
    e.SetEventObject(target);
    target->ProcessWindowEvent(e);
  }
  void click(int x, int y) {
    mouse(wxEVT_LEFT_DOWN, x, y);
    mouse(wxEVT_LEFT_UP, x, y);
  }
  static void button(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(grframe);
    grframe->ProcessWindowEvent(event);
  }
  // The picture point of generated atom i.
  static wxPoint pictureof(int i) {
    return wxPoint(static_cast<int>(std::lround(wxgen.xcen + (wxgen.disph + bc.gnxyz[i][1]) * wxgen.scrscale)),
                   static_cast<int>(std::lround(wxgen.ycen2 - (wxgen.dispv + bc.gnxyz[i][2]) * wxgen.scrscale)));
  }

  wxWindow* target = nullptr;
  int left = 0;
};

// What the X server shows of the picture, read back by ImageMagick's import.
class Shot {
 public:
  Shot() {
    const std::string png = dir_.file("shot.png");
    const std::string cmd = "id=$(xwininfo -name 'ORVEX [nacl.str]' | awk '/Window id:/ {print $4}') && "
                            "/usr/bin/import -window \"$id\" " + png;
    ok_ = std::system(cmd.c_str()) == 0 && image_.LoadFile(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG);
    top_ = ok_ ? image_.GetHeight() - 600 : 0;
  }
  bool ok() const { return ok_; }
  // Black within a pixel of window point (x, y) of the client area.
  bool black(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int px = x + dx, py = top_ + y + dy;
        if (image_.GetRed(px, py) == 0 && image_.GetGreen(px, py) == 0 && image_.GetBlue(px, py) == 0) return true;
      }
    return false;
  }

 private:
  TempDir dir_;
  wxImage image_;
  bool ok_ = false;
  int top_ = 0;
};

// Black within a pixel of picture point (x, y) of the cached picture.
bool cachedblack(int x, int y) {
  const wxImage im = cachedbitmap()->ConvertToImage();
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (im.GetRed(x + dx, y + dy) == 0 && im.GetGreen(x + dx, y + dy) == 0 && im.GetBlue(x + dx, y + dy) == 0)
        return true;
  return false;
}

// ---- drag rotation in the window that draws itself

// The generated coordinates (depth, horizontal, vertical); a turn R moves each v to v R.
std::vector<std::array<double, 3>> coordinates() {
  std::vector<std::array<double, 3>> v(bc.ngnatom);
  for (int i = 0; i < bc.ngnatom; ++i) v[i] = {bc.gnxyz[i][0], bc.gnxyz[i][1], bc.gnxyz[i][2]};
  return v;
}

// Every atom turned about the screen normal by `degrees` (anticlockwise on the screen for
// a positive angle), its depth kept.
void expectspin(const std::vector<std::array<double, 3>>& before, double degrees, const char* where) {
  int turned = 0;
  for (int i = 0; i < bc.ngnatom; ++i) {
    EXPECT_NEAR(bc.gnxyz[i][0], before[i][0], 1e-9) << where;
    if (std::hypot(before[i][1], before[i][2]) < 0.1) continue;
    double d = std::atan2(bc.gnxyz[i][2], bc.gnxyz[i][1]) - std::atan2(before[i][2], before[i][1]);
    d = std::remainder(d, 2 * M_PI) * 180 / M_PI;
    EXPECT_NEAR(d, degrees, 1e-6) << where << " atom " << i;
    ++turned;
  }
  EXPECT_GT(turned, 0) << where;
}

TEST_F(PictureMouseTest, FrameDragTurnsFromTheBarsEdge) {
  GraxFrame* f = open(true);
  ASSERT_EQ(f->canvas, nullptr);
  EXPECT_EQ(wxgen.toolx, panewid);
  EXPECT_EQ(wxgen.xcen, 300);
  EXPECT_EQ(wxgen.margin, 60);
  wxgen.mousetool = MouseTool::rotate;
  wxgen.mousemode = MouseMode::rotate;
  bc.skelrotmode = 0;

  double before[3][3];
  std::memcpy(before, wxgen.rottot, sizeof before);
  mouse(wxEVT_LEFT_DOWN, 300, 300);
  EXPECT_EQ(wxgen.leftdown, 1);
  EXPECT_EQ(wxgen.inmotion, 1);
  EXPECT_TRUE(f->HasCapture());
  mouse(wxEVT_MOTION, 301, 301);
  EXPECT_EQ(std::memcmp(before, wxgen.rottot, sizeof before), 0) << "(1,1) turns nothing";
  EXPECT_EQ(wxgen.lastmouse.x, panewid + 300);
  EXPECT_EQ(wxgen.lastmouse.y, 300);
  const auto start = coordinates();
  mouse(wxEVT_MOTION, 302, 302);
  // About the vertical axis, then the horizontal one, 0.2 degrees each (tools/dragrotation.py).
  const double expected[3][3] = {{0.999987815352334, 0.003490651467238, -0.003490630200994},
                                 {-0.003490630200994, 0.999993907657609, 0.000012184647666},
                                 {0.003490651467238, 0.000000000000000, 0.999993907657609}};
  for (int i = 0; i < bc.ngnatom; ++i)
    for (int k = 0; k < 3; ++k) {
      double v = 0;
      for (int j = 0; j < 3; ++j) v += start[i][j] * expected[j][k];
      EXPECT_NEAR(bc.gnxyz[i][k], v, 1e-7) << "atom " << i << " coordinate " << k;
    }
  EXPECT_NE(std::memcmp(before, wxgen.rottot, sizeof before), 0) << "the scene turned";
  EXPECT_EQ(wxgen.lastmouse.x, panewid + 302);
  EXPECT_EQ(wxgen.dirty, 0) << "the step was painted at once";
  mouse(wxEVT_LEFT_UP, 302, 302);
  EXPECT_EQ(wxgen.leftdown, 0);
  EXPECT_EQ(wxgen.inmotion, 0);
  EXPECT_FALSE(f->HasCapture());

  // The strips: 10 px down 20 px right of the bar's edge (left strip, 60 px wide), 10 px
  // right at y 30 (top strip). Picture points are window points less the bar.
  const struct {
    int fromx, fromy, tox, toy;
    double degrees;
  } strips[] = {
      {20, 300, 20, 310, 1.0},
      {300, 30, 310, 30, -1.0},
  };
  for (const auto& s : strips) {
    mouse(wxEVT_LEFT_DOWN, s.fromx, s.fromy);
    const auto before = coordinates();
    mouse(wxEVT_MOTION, s.tox, s.toy);
    expectspin(before, s.degrees, s.fromy == 30 ? "top strip" : "left strip");
    mouse(wxEVT_LEFT_UP, s.tox, s.toy);
  }
  settle();
}

TEST_F(PictureMouseTest, RightPressDragsInCentreModeAndKeepsIt) {
  GraxFrame* f = open(true);
  wxgen.mousetool = MouseTool::identify;
  wxgen.mousemode = MouseMode::centre;
  double before[3][3];
  std::memcpy(before, wxgen.rottot, sizeof before);
  mouse(wxEVT_RIGHT_DOWN, 300, 300);
  EXPECT_TRUE(f->HasCapture());
  mouse(wxEVT_MOTION, 310, 300);
  EXPECT_NE(std::memcmp(before, wxgen.rottot, sizeof before), 0);
  mouse(wxEVT_RIGHT_UP, 310, 300);
  EXPECT_FALSE(f->HasCapture());
  EXPECT_EQ(wxgen.mousemode, MouseMode::centre) << "the one-shot mode waits for its click";
  EXPECT_TRUE(ui.shown.empty()) << "no centring question";
  settle();
}

TEST_F(PictureMouseTest, SkeletalDrawingWhileDragging) {
  const struct {
    bool selfdrawn;
    int dispmode;
    bool skeletal;
  } cases[] = {
      {true, ModelMode::standard, true},
      {false, ModelMode::standard, true},
      {true, ModelMode::cavities, false},  // never from the cavities mode
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.selfdrawn ? "window" : "canvas") + " mode " + std::to_string(c.dispmode));
    open(c.selfdrawn);
    ASSERT_GT(bc.ngnbond, 0) << "NaCl draws its bonds";
    bc.skelrotmode = 1;
    bc.dispmode = c.dispmode;
    wxgen.mousetool = MouseTool::identify;
    wxgen.mousemode = MouseMode::identify;
    mouse(wxEVT_RIGHT_DOWN, 300, 300);
    EXPECT_EQ(bc.dispmode == ModelMode::skeletal, c.skeletal);
    if (c.dispmode == ModelMode::standard) {
      mouse(wxEVT_MOTION, 305, 300);
      EXPECT_EQ(bc.dispmode == ModelMode::skeletal, c.skeletal) << "while dragging";
    }
    mouse(wxEVT_RIGHT_UP, 305, 300);
    EXPECT_EQ(bc.dispmode, c.dispmode) << "the saved mode is back";
    EXPECT_EQ(wxgen.tempskel, 0);
    EXPECT_EQ(wxgen.dirty, 1) << "and the picture is drawn again";
    bc.dispmode = ModelMode::standard;  // cavities are drawn in the OpenGL modes only
    settle();
    grframe->Destroy();
    settle();
    delallpt();
  }
}

TEST_F(PictureMouseTest, FrameClickIdentifiesOrRefuses) {
  const struct {
    int stereo;
    const char* text;
  } cases[] = {
      {0, "No atoms at cursor"},  // the picture's corner is empty
      {1, "No atom location for stereopairs"},
  };
  open(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ui.clear();
    wxgen.mousetool = MouseTool::identify;
    wxgen.mousemode = MouseMode::identify;
    wxgen.stereo = c.stereo;
    click(3, 3);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.text);
    EXPECT_FALSE(grframe->HasCapture());
  }
  wxgen.stereo = 0;
  settle();
}

TEST_F(PictureMouseTest, PressesDuringAnAnimationOnlyAskToStop) {
  for (bool selfdrawn : {true, false}) {
    SCOPED_TRACE(selfdrawn ? "window" : "canvas");
    open(selfdrawn);
    wxgen.mousemode = MouseMode::rotate;
    wxgen.haltquery = 0;
    realcontinuous = 1;
    for (wxEventType press : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN}) {
      wxgen.stopreq = 0;
      mouse(press, 300, 300);
      EXPECT_EQ(wxgen.stopreq, 1) << "the loop is asked to stop";
      EXPECT_EQ(wxgen.leftdown, 0) << "no drag starts";
      EXPECT_FALSE(target->HasCapture());
    }
    realcontinuous = 0;
    wxgen.stopreq = 0;
    grframe->Destroy();
    settle();
    delallpt();
  }
}

// ---- the delete tool

TEST_F(PictureMouseTest, LassoRoundHidesTheAtomsInside) {
  for (bool selfdrawn : {true, false}) {
    SCOPED_TRACE(selfdrawn ? "window" : "canvas");
    open(selfdrawn);
    ui.clear();
    ui.answers = {MB_OK};
    button(ID_DBR_TOOL);
    ASSERT_EQ(wxgen.lassoon, 1);
    settle();

    // A square of 30 px about the atom nearest the middle of the picture.
    int centre = 0;
    double best = 1e30;
    const int n = bc.ngnatom - bc.nvecatoms;
    for (int i = 0; i < n; ++i) {
      const wxPoint p = pictureof(i);
      const double d = std::hypot(p.x - wxgen.xcen, p.y - wxgen.ycen2);
      if (d < best) best = d, centre = i;
    }
    const wxPoint c = pictureof(centre);
    const int x0 = c.x - 15, y0 = c.y - 15, x1 = c.x + 15, y1 = c.y + 15;
    std::vector<int> inside;  // by a plain rectangle test
    for (int i = 0; i < n; ++i) {
      const double sx = wxgen.xcen + (wxgen.disph + bc.gnxyz[i][1]) * wxgen.scrscale;
      const double sy = wxgen.ycen2 - (wxgen.dispv + bc.gnxyz[i][2]) * wxgen.scrscale;
      if (sx > x0 && sx < x1 && sy > y0 && sy < y1) inside.push_back(i);
    }
    ASSERT_FALSE(inside.empty());

    click(x0, y0);
    click(x1, y0);
    click(x1, y1);
    mouse(wxEVT_MOTION, x0 + 5, y1);
    EXPECT_EQ(wxgen.lassocnt, 4);
    settle();
    if (selfdrawn) {
      // The lasso is shown over the picture, and the tool's caption with it.
      Shot shot;
      ASSERT_TRUE(shot.ok());
      ASSERT_FALSE(cachedblack(c.x, y0) || cachedblack(x1, c.y)) << "the picture itself is not black there";
      EXPECT_TRUE(shot.black(left + c.x, y0)) << "the first side";
      EXPECT_TRUE(shot.black(left + x1, c.y)) << "the second side";
      EXPECT_TRUE(shot.black(left + (x1 + x0 + 5) / 2, y1)) << "the moving end";
    }
    EXPECT_TRUE(ui.shown.size() == 1) << "only the hint so far";

    // The double click: its presses add the last corner, the double click closes.
    click(x0, y1);
    mouse(wxEVT_LEFT_DOWN, x0, y1);
    mouse(wxEVT_LEFT_DCLICK, x0, y1);
    mouse(wxEVT_LEFT_UP, x0, y1);
    ASSERT_EQ(ui.shown.size(), 2u);
    char question[80];
    std::snprintf(question, sizeof question, "%d atoms identified - mark all as non-plotting?",
                  static_cast<int>(inside.size()));
    EXPECT_EQ(ui.shown[1].text, question);
    for (int i = 0; i < n; ++i) {
      const bool hidden = std::find(inside.begin(), inside.end(), i) != inside.end();
      EXPECT_EQ(gnatom[i].plotcode < 0, hidden) << "atom " << i;
    }
    EXPECT_EQ(wxgen.modified, 1);
    EXPECT_EQ(wxgen.lassoon, 0);
    EXPECT_EQ(wxgen.lassocnt, 0);
    settle();
    EXPECT_EQ(wxgen.dirty, 0) << "the picture without the hidden atoms";
    grframe->Destroy();
    settle();
    delallpt();
  }
}

TEST_F(PictureMouseTest, LassoCornersThatCrossAreRefused) {
  open(true);
  ui.answers = {MB_OK};
  button(ID_DBR_TOOL);
  for (auto [x, y] : {std::pair{250, 250}, {350, 350}, {350, 250}, {250, 350}}) click(x, y);
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[1].text, "Lines may not cross - try again");
  EXPECT_EQ(wxgen.lassocnt, 4) << "three corners and the moving end";
  // The tool off by its button discards the lasso.
  ui.answers = {MB_OK};
  button(ID_DBR_TOOL);
  EXPECT_EQ(ui.shown.back().text, "Delete Tool is on - turn it off?");
  EXPECT_EQ(wxgen.lassoon, 0);
  EXPECT_EQ(wxgen.lassocnt, 0);
  settle();
}

// ---- label moving

TEST_F(PictureMouseTest, LabelDraggedIsRecordedOnce) {
  for (bool selfdrawn : {true, false}) {
    SCOPED_TRACE(selfdrawn ? "window" : "canvas");
    GraxFrame* f = open(selfdrawn);
    atmlet.show = 1;
    wxgen.mousetool = MouseTool::rotate;
    ui.clear();
    ui.answers = {MB_OK};
    button(ID_DBR_MOVELABEL);
    ASSERT_EQ(mlabel.active, 1);
    EXPECT_EQ(wxgen.mousetool, MouseTool::identify);
    settle();

    // The frontmost atom's label in the box (90, 108, 106, 94); no other label anywhere.
    const std::vector<int>& order = sortlist();
    int atom = -1;
    for (auto s = order.rbegin(); s != order.rend() && atom < 0; ++s)
      if (*s <= bc.nsortat) atom = *s - 1;
    ASSERT_GE(atom, 0);
    ASSERT_NE(genlab, nullptr);
    for (int k = 0; k < genlabcount; ++k) genlab[k] = _genlab{};
    genlab[atom].box[0] = 90;
    genlab[atom].box[1] = 108;
    genlab[atom].box[2] = 106;
    genlab[atom].box[3] = 94;

    const struct {
      int tox, toy;
      double dx, dy;
    } drags[] = {{115, 90, 0.4, 0.2}, {115, 90, 0.8, 0.4}, {95, 100, 0.8, 0.4}};
    for (const auto& d : drags) {
      wxgen.scrscale = 50;
      mouse(wxEVT_LEFT_DOWN, 95, 100);
      ASSERT_EQ(mlabel.grabbed, 1);
      EXPECT_TRUE(target->HasCapture());
      mouse(wxEVT_MOTION, (95 + d.tox) / 2, (100 + d.toy) / 2);
      mouse(wxEVT_MOTION, d.tox, d.toy);
      if (selfdrawn && d.tox != 95) {
        settle();
        Shot shot;
        ASSERT_TRUE(shot.ok());
        // The frame from (110, 96) to (128, 84) in the picture.
        ASSERT_FALSE(cachedblack(119, 96) || cachedblack(128, 90));
        EXPECT_TRUE(shot.black(left + 119, 96)) << "lower side";
        EXPECT_TRUE(shot.black(left + 128, 90)) << "right side";
      }
      mouse(wxEVT_LEFT_UP, d.tox, d.toy);
      EXPECT_FALSE(target->HasCapture());
      EXPECT_EQ(wxgen.inmotion, 0);
      ASSERT_EQ(bc.nmovelist, 1) << "one record for the label";
      EXPECT_EQ(movelist[0].item, atom);
      EXPECT_EQ(movelist[0].kind, 0);
      EXPECT_NEAR(movelist[0].dx, d.dx, 1e-12);
      EXPECT_NEAR(movelist[0].dy, d.dy, 1e-12);
      // The release's redraw wrote the boxes again: put the test's box back.
      settle();
      for (int k = 0; k < genlabcount; ++k) genlab[k] = _genlab{};
      genlab[atom] = {{90, 108, 106, 94}, 0};
    }
    EXPECT_EQ(ui.shown.size(), 1u) << "only the hint";

    // The button again, OK: label moving ends and the tool comes back.
    ui.answers = {MB_OK};
    button(ID_DBR_MOVELABEL);
    EXPECT_EQ(ui.shown.back().text, "Label moving is on - turn it off?");
    EXPECT_EQ(mlabel.active, 0);
    EXPECT_EQ(genlab, nullptr);
    EXPECT_EQ(wxgen.mousetool, MouseTool::rotate);
    settle();
    f->Destroy();
    settle();
    delallpt();
    bc.nmovelist = 0;
  }
}

TEST_F(PictureMouseTest, DoubleClickEndsLabelMovingInTheWindow) {
  GraxFrame* f = open(true);
  atmlet.show = 1;
  ui.answers = {MB_OK};
  button(ID_DBR_MOVELABEL);
  ASSERT_EQ(mlabel.active, 1);
  settle();
  for (int k = 0; k < genlabcount; ++k) genlab[k] = _genlab{};
  genlab[0] = {{90, 108, 106, 94}, 0};
  const std::vector<int>& order = sortlist();
  ASSERT_NE(std::find(order.begin(), order.end(), 1), order.end());
  // Nothing in front of atom 1's label here: every other box is empty.
  click(95, 100);
  mouse(wxEVT_LEFT_DOWN, 95, 100);
  EXPECT_TRUE(f->HasCapture()) << "the second press holds the label";
  mouse(wxEVT_LEFT_DCLICK, 95, 100);
  EXPECT_EQ(mlabel.active, 0);
  EXPECT_FALSE(f->HasCapture()) << "the drag ends with label moving";
  EXPECT_EQ(wxgen.leftdown, 0);
  mouse(wxEVT_LEFT_UP, 95, 100);
  EXPECT_EQ(bc.nmovelist, 0) << "no displacement";
  settle();
}

}  // namespace
