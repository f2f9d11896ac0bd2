// The graphics window on the display: its menus, the strips of the bars and the canvas, the
// canvas kind after mode changes, the paint through the cached picture, the mouse on the 2-D
// canvas, and the picture of examples/nacl.str as the X server shows it.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/wx.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/orientbox.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/startup.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/initframe.h"
#include "core/wx/mainwin.h"
#include "core/wx/realapp.h"
#include "core/wx/textframe.h"
#include "gui/wx/canvas.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/graxframe.h"
#include "strfile/openfile.h"
#include "tests/support/tempdir.h"
#include "tests/wx/fontruns.h"
#include "tests/wx/graphicsfixture.h"

namespace graphicswindow {

// Each test sets fields of the shared records (`wxgen`, `bc`), opens a window with `open()`,
// drives it by menu ids through `command()` or by synthetic events, and lets pending work run with
// `settle()` before it reads sizes, flags or pixels. Fields that decide how a window is built are
// set before `open()`. Questions put to the user go through `ui`: the answers are queued before
// the command that asks, and the texts are read from `ui.shown` afterwards. The later tests also
// grab the window from the X server and compare pixels.
class GraphicsWindow : public GraphicsWindowTest {
 protected:
  // The position of a child is relative to its parent, so the rectangles of the canvas and the
  // bars are in the client coordinates of the frame and can be compared with each other.
  static wxRect rectof(wxWindow* w) { return wxRect(w->GetPosition(), w->GetSize()); }
};

// ---- frames

TEST_F(GraphicsWindow, ItsFramesCarryTheProgramIcon) {
  GraxFrame* f = open();
  auto* listing = new TextFrame(nullptr, nullptr, "", f, wxID_ANY, "listing");
  // The casts give both entries one type, without which the braced list of a range-for does not
  // compile.
  for (wxTopLevelWindow* w : {static_cast<wxTopLevelWindow*>(f), static_cast<wxTopLevelWindow*>(listing)})
    EXPECT_EQ(w->GetIcons().GetIconCount(), 7u) << w->GetTitle() << ": icons/orvex-<size>.png beside the program";
  // `Destroy()` on a top-level window only schedules its deletion for idle time, so the pointer
  // must not be used after this.
  listing->Destroy();
}

// Run by the test below in the font settings it gives, and in the suite's own.
TEST_F(GraphicsWindow, BarsHoldTheirControlsAndLabels) {
  GraxFrame* f = open();
  for (wxWindow* bar : {static_cast<wxWindow*>(f->leftbar), static_cast<wxWindow*>(f->rightbar)}) {
    const int width = bar->GetClientSize().x;
    for (wxWindow* w : bar->GetChildren()) {
      // A hidden control takes no visible room and its text cannot be cut on the screen, so it is
      // left out of both checks.
      if (!w->IsShown()) continue;
      // `GetRight()` is the last column inside the rectangle: in a bar 100 wide, a control at x =
      // 4 with width 96 ends at 99 and passes, one with width 97 ends at 100 and fails.
      EXPECT_LE(w->GetRect().GetRight(), width - 1)
          << "control " << w->GetId() << " overruns its bar at a layout scale of " << layoutscale();
      if (dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxCheckBox*>(w)) {
        EXPECT_LE(w->GetTextExtent(w->GetLabel()).x, w->GetSize().x)
            << w->GetLabel() << " is cut at a layout scale of " << layoutscale();
      }
    }
  }
}

TEST(GraphicsWindowFonts, NothingIsCutAtLargerFontsAndTextScales) {
  // The string is the full name of the test above and must be changed along with it. This is a
  // plain `TEST`, so the window fixture is not set up around the call.
  runInFonts("GraphicsWindow.BarsHoldTheirControlsAndLabels");
}

// ---- menus

TEST_F(GraphicsWindow, MenusOfTheWindow) {
  GraxFrame* f = open();
  EXPECT_EQ(f->GetTitle(), "ORVEX [nacl.str]");
  wxMenuBar* bar = f->GetMenuBar();
  const char* const titles[] = {"&File", "Input&1", "Input&2", "&Display", "&Rotation",
                                "&Transform", "&Settings", "&Window", "&Help"};
  // The count is asserted, not just expected, because the loop below asks for labels by index up
  // to 8.
  ASSERT_EQ(bar->GetMenuCount(), 9u);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]) << i;
  // The shortcuts come from the part of each item's label after the tab, as in "&New\tCtrl+N",
  // which wx binds by itself.
  EXPECT_FALSE(f->GetAcceleratorTable()->IsOk()) << "no accelerator table";

  // One kind stands for two answers of an item: N expects neither checkable nor submenu, C expects
  // checkable only, S expects submenu only. An item that changes its kind must therefore change
  // its row.
  enum { N, C, S };  // normal, check, submenu
  struct Row {
    int id;
    const char* label;
    int kind;
  };
  // Labels are compared whole, with the "&" and the shortcut after the tab, so moving a mnemonic
  // also fails the test.
  const Row rows[] = {
      {13857, "&New\tCtrl+N", N}, {13858, "&Open\tCtrl+O", N}, {13859, "&Close\tCtrl+W", N},
      {13862, "&Save\tCtrl+S", N}, {13863, "Save&As", N}, {13882, "&Open Recent File", S},
      {13864, "&Import File...", N}, {13880, "&Export...", N}, {13860, "&Calculate", N},
      {13865, "&Print\tCtrl+P", N}, {13867, "&Page Set&up...", N}, {13870, "&Listings", S},
      {13871, "Direct PostScript..", N}, {13872, "Pen Plo&tter (Vector) File...", N},
      {13873, "&Raster File...", N}, {13879, "&Save Graphics Window", N}, {13876, "&VRML...", N},
      {13877, "&POV-Ray...", N}, {13861, "E&xit", N},
      {13915, "List &Input", N}, {13916, "List &Generated Atoms", N}, {13917, "List &Generated Faces", N},
      {13918, "List &Totals", N},
      {13939, "&Title+Axes...", N}, {13940, "&Symmetry...", N}, {13941, "&Boundary...", N},
      {13942, "&Display Faces...", C}, {13943, "&Atoms...", C}, {13944, "&Polyhedra...", C},
      {13945, "&Bonds...", C}, {13946, "Atoms/Bonds - &Global...", N}, {13947, "&Atomic Vectors...", C},
      {13948, "&Vibrational Modes...", C}, {13950, "&Thermal Motion...", C}, {13949, "&Cavity Parameters...", N},
      {13959, "Crystal &Edges and Faces...", C}, {13960, "&Perspective...", C}, {13961, "&Stereopair Angle...", C},
      {13962, "&Rims...", C}, {13963, "&Linewidths...", N}, {13964, "S&hading...", C},
      {13965, "&Background Color...", N}, {13966, "Crystal &Axes...", C}, {13967, "&Unit Cell...", C},
      {13968, "Ellipsoi&d Parameters...", N}, {13969, "3D Parameters", S}, {13970, "&PDB (Protein) Parameters", N},
      {13971, "&Initial Orientation...", N}, {13972, "S&caling...", N}, {13973, "Ce&ntering and Displacements...", N},
      {13974, "&Reset Centering and Displacements...", N}, {13975, "Calculation &Output...", C},
      {13976, "Ato&m and Bond Plot States...", N},
      {13951, "General...", N}, {13952, "Lighting...", N}, {13953, "Material...", N}, {13954, "Fog (Fading)...", N},
      {13955, "Polyhedra...", N},
      {13978, "&Model", S}, {13979, "&Drawing", S}, {13988, "Fullscreen", N}, {13977, "&Cursor", S},
      {13998, "Re&plot", N}, {13999, "&Color", C}, {14000, "&Atom Labels...", C}, {14001, "&Bond Labels...", C},
      {14002, "A&ngle Labels...", C}, {14003, "Scale &Grid...", C}, {14004, "&Mark Atoms...", C},
      {14005, "Clinographic &Viewing...", C}, {14011, "&General Planes...", C},
      {14012, "General &Lines or Cylinders...", C}, {14006, "Dialog Bar - &Left", C},
      {14007, "Dialog Bar - &Right", C}, {14008, "Dialog Bar - &Fragments", C}, {14009, "Powder Diffraction...", C},
      {14010, "Precession Pattern...", C},
      {13980, "&Standard", C}, {13982, "&Ellipsoid", C}, {13983, "&Cavities", C}, {13987, "&Protein", C},
      {13992, "2D Single", C}, {13993, "2D Stereo Pair", C}, {13994, "OpenGL Single", C},
      {13995, "OpenGL Stereo Pair", C}, {13996, "OpenGL Quad Stereo", C}, {13990, "&Atom Identification", C},
      {13991, "&Rotate", C},
      {14013, "&Cartesian Axes...", N}, {14014, "Structure &Vector...", N}, {14015, "&C&linographic Viewing...", C},
      {14016, "&Align Face or Vector...", N}, {14017, "&Stereopair Rotations...", N},
      {14018, "Save-&Recover Orientation...", N}, {14019, "C&urrent Orientation...", N},
      {14020, "C&ontinuous Rotation...", N}, {14021, "Rotation &Movie...", N},
      {14022, "&Generated to Input...", N}, {14023, "&Locate Groups...", N}, {14024, "&Multiple Structures...", N},
      {14025, "&Remove Crystal Symmetry...", N}, {14026, "&Expand Layers...", N},
      {24567, "&Preferences...", N}, {24568, "P&ostScript Settings...", N}, {24569, "Pen P&lotter Settings...", N},
      {24570, "P&alette...", N}, {24571, "&Read Defaults...", N}, {24572, "&Save Defaults...", N},
      {24573, "Read archi&ve SCRPTR and DEFAULTS...", N}, {24574, "Save archive SCRPTR and &DEFAULTS...", N},
      {14034, "&Graphics Window", N}, {14035, "&Powder Pattern Window", N},
      {14036, "&Precession Pattern Window", N}, {14037, "&Input Data Text Window", N},
      {14038, "&Generated Atoms Text Window", N}, {14039, "&Faces Text Window", N},
      {14040, "&Totals Text Window", N}, {14041, "&Powder Data Text Window", N},
      {14042, "&Cavity Data Text Window", N}, {14043, "&Calculation Output Text Window", N},
      {14044, "C&oordination Text Window", N},
      {13938, "&ORVEX Help Topics...\tCtrl+H", N}, {24561, "&About...\tCtrl+A", N},
  };
  for (const Row& r : rows) {
    // `FindItem` searches the submenus too, so the table need not say which menu holds an item. A
    // missing id gives null, and the assertion ends the test before the item is used.
    wxMenuItem* item = bar->FindItem(r.id);
    ASSERT_NE(item, nullptr) << r.id;
    EXPECT_EQ(item->GetItemLabel(), r.label) << r.id;
    EXPECT_EQ(item->IsCheckable(), r.kind == C) << r.id;
    EXPECT_EQ(item->IsSubMenu(), r.kind == S) << r.id;
  }
  EXPECT_EQ(bar->FindItem(13864)->GetHelp(), "Import a data file");
  EXPECT_EQ(bar->FindItem(13938)->GetHelp(), "Show Help Topics");
  EXPECT_EQ(bar->FindItem(24561)->GetHelp(), "Show about dialog");
  EXPECT_EQ(bar->FindItem(13857)->GetHelp(), "");
  // Both ends are included: sixteen ids that must not turn up in any menu or submenu.
  for (int id = 8210; id <= 8225; ++id) EXPECT_EQ(bar->FindItem(id), nullptr) << id;
  // These counts take in the separators, which the table cannot list, and count a submenu as one
  // entry whatever it holds. Adding a separator changes them as well.
  EXPECT_EQ(f->filemenu->GetMenuItemCount(), 26u);
  EXPECT_EQ(f->dispmenu->GetMenuItemCount(), 22u);
}

// ---- strips of the bars and the canvas

TEST_F(GraphicsWindow, CanvasBetweenTheBars) {
  GraxFrame* f = open();
  ASSERT_NE(f->canvas, nullptr);
  EXPECT_EQ(f->glcanvas, nullptr);
  // The client area is 800 wide here: two bars of 100 leave 800 - 200 = 600 for the canvas, which
  // starts where the left bar ends.
  EXPECT_EQ(rectof(f->canvas), wxRect(100, 0, 600, 600));
  EXPECT_EQ(rectof(f->leftbar), wxRect(0, 0, 100, 600));
  EXPECT_EQ(rectof(f->rightbar), wxRect(700, 0, 100, 600));
  EXPECT_EQ(f->fragbar, nullptr);
  EXPECT_EQ(f->fragshown, 0);
  // Runs the update handlers at once. The check marks and enabled states of the menu read below
  // would otherwise be those of the last idle time.
  f->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(f->GetMenuBar()->IsEnabled(14008));
  EXPECT_TRUE(f->GetMenuBar()->IsChecked(14006));

  // The command toggles the bar. Turning it off ends the panel and clears the pointer, and the
  // canvas takes over its strip: x goes from 100 to 0 and the width from 600 to 700.
  command(14006);  // left bar off
  settle();
  EXPECT_EQ(f->leftbar, nullptr);
  EXPECT_EQ(bc.dbleft, 0);
  EXPECT_EQ(rectof(f->canvas), wxRect(0, 0, 700, 600));
  command(14007);
  settle();
  EXPECT_EQ(rectof(f->canvas), wxRect(0, 0, 800, 600)) << "no bars: the whole client area";

  // Both side bars come back first, so that the fragments strip is measured with all three in
  // place: 800 - 3 * 100 = 500 for the canvas, and the strip starts at 100 + 500 = 600.
  command(14006);
  command(14007);
  bc.nfrag = 2;
  command(14008);  // fragments on
  settle();
  ASSERT_NE(f->fragbar, nullptr);
  EXPECT_EQ(f->fragshown, 1);
  EXPECT_EQ(rectof(f->canvas), wxRect(100, 0, 500, 600));
  EXPECT_EQ(rectof(f->fragbar), wxRect(600, 0, 100, 600)) << "touches the right bar";
  f->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(f->GetMenuBar()->IsEnabled(14008));
}

TEST_F(GraphicsWindow, NoCanvasWithoutHardwareOpenGL) {
  wxgen.nohwgl = 1;
  GraxFrame* f = open();
  EXPECT_EQ(f->canvas, nullptr);
  EXPECT_EQ(f->glcanvas, nullptr);
  // Besides the bars the frame has no child window here, so nothing covers the middle; `rrect`
  // still gives that area as 600 by 600.
  for (wxWindow* child : f->GetChildren()) EXPECT_EQ(child->GetName(), "DialogBar");
  EXPECT_EQ(rrect.width, 600);
  EXPECT_EQ(rrect.height, 600);
}

TEST_F(GraphicsWindow, ModesChangeTheCanvas) {
  GraxFrame* f = open();
  // A refused mode must leave `bc.dispmode` as it was, so each refusal is checked by its message
  // and by the mode that stays.
  command(13987);  // Protein without PDB data
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "No valid protein information - must be obtained by importing PDB file");
  EXPECT_EQ(bc.dispmode, ModelMode::standard);

  // A nonzero entry here makes the structure count as a molecule or polymer. It is set back to 0
  // below, or the later Cavities command would be refused as well.
  bc.transoff[2] = 1;
  command(13983);  // Cavities for a molecule
  EXPECT_EQ(ui.shown.back().text, "Cavities mode is not applicable to molecules or polymers");
  EXPECT_EQ(bc.dispmode, ModelMode::standard);
  bc.transoff[2] = 0;

  // Starting from a stereo pair shows what Cavities does with the drawing mode: it moves to OpenGL
  // but stays stereo, so `pair2d` becomes `glpair` and not `glsingle`, and the 2-D canvas is
  // replaced by the OpenGL one.
  command(13993);  // 2D Stereo Pair
  EXPECT_EQ(wxgen.drawmode, DrawMode::pair2d);
  EXPECT_TRUE(f->rightbar->stereotext->IsShown());
  command(13983);  // Cavities
  settle();
  EXPECT_EQ(bc.dispmode, ModelMode::cavities);
  EXPECT_EQ(wxgen.drawmode, DrawMode::glpair);
  EXPECT_EQ(f->canvas, nullptr);
  ASSERT_NE(f->glcanvas, nullptr);
  EXPECT_EQ(rectof(f->glcanvas), wxRect(100, 0, 600, 600));
  // The choices count from 0 in the order of the menu items: OpenGL Stereo Pair is the fourth
  // drawing mode, hence 3, and Cavities the third model, hence 2.
  EXPECT_EQ(f->leftbar->drawchoice->GetSelection(), 3);
  EXPECT_EQ(f->leftbar->modechoice->GetSelection(), 2);

  // The answer is queued before the command, since the question is asked while the command runs.
  // After No, the mode and the item shown in the bar must both still be the old ones.
  ui.answers = {MB_NO};
  command(13992);  // 2D Single: asks
  EXPECT_EQ(ui.shown.back().caption, "Query");
  EXPECT_EQ(wxgen.drawmode, DrawMode::glpair);
  EXPECT_EQ(f->leftbar->drawchoice->GetSelection(), 3);
  // Yes gives up the cavities along with OpenGL: the model falls back to standard and the canvas
  // is swapped back.
  ui.answers = {MB_YES};
  command(13992);
  settle();
  EXPECT_EQ(wxgen.drawmode, DrawMode::single2d);
  EXPECT_EQ(bc.dispmode, ModelMode::standard);
  EXPECT_NE(f->canvas, nullptr);
  EXPECT_EQ(f->glcanvas, nullptr);
  EXPECT_FALSE(f->rightbar->stereotext->IsShown());

  f->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(f->GetMenuBar()->IsChecked(13980));
  EXPECT_TRUE(f->GetMenuBar()->IsChecked(13992));
  EXPECT_FALSE(f->GetMenuBar()->IsChecked(13993));
  command(13991);  // the rotation tool
  f->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_EQ(wxgen.mousemode, MouseMode::rotate);
  EXPECT_EQ(f->rightbar->modebox->GetSelection(), 1);
  EXPECT_TRUE(f->GetMenuBar()->IsChecked(13991));
  EXPECT_FALSE(f->GetMenuBar()->IsChecked(13990));
}

TEST_F(GraphicsWindow, StoredModesOutOfRangeShowModeZero) {
  // Both values lie outside the known modes and are set before `open()`, which has to cope with
  // them while it builds the canvas and the bar.
  wxgen.drawmode = 7;
  bc.dispmode = 9;
  GraxFrame* f = open();
  EXPECT_EQ(wxgen.drawmode, 0);
  EXPECT_NE(f->canvas, nullptr);
  EXPECT_EQ(f->leftbar->modechoice->GetSelection(), 0);
  bc.dispmode = ModelMode::skeletal3d;
  // Item 1 is selected first so that a kept item can be told from a reset to item 0.
  f->leftbar->modechoice->SetSelection(1);
  f->leftbar->showmodes();
  EXPECT_EQ(f->leftbar->modechoice->GetSelection(), 1) << "a skeletal mode keeps the item shown";
}

// ---- the bars

TEST_F(GraphicsWindow, LeftBarFollowsTheDataState) {
  GraxFrame* f = open();
  DBLPanel* bar = f->leftbar;
  // The number is padded to seven characters, so the two leading blanks belong to the expected
  // text.
  EXPECT_EQ(bar->steptext->GetValue(), "  90.00");
  // Ids of the controls that need calculated data: the same list must be disabled here and enabled
  // after `calculatenacl()`. The ids in the loop after the next one work without a calculation.
  const int calculatedonly[] = {8001, 8002, 8003, 8004, 8005, 8006, 8009, 8015, 8007, 8045};
  for (int id : calculatedonly) EXPECT_FALSE(bar->FindWindow(id)->IsEnabled()) << id;
  for (int id : {8011, 8012, 8021, 8013, 8014, 8030, 8175, 8017, 8018})
    EXPECT_TRUE(bar->FindWindow(id)->IsEnabled()) << id;

  calculatenacl();
  // Cleared so that the value checked below, 35 / 5.64 or about 6.2057, can only come from the
  // refresh that follows and not from earlier work.
  axfac = 0;
  iaxflg = 0;
  bar->Refresh();
  settle();
  for (int id : calculatedonly) EXPECT_TRUE(bar->FindWindow(id)->IsEnabled()) << id;
  EXPECT_NEAR(axfac, 35 / 5.64, 1e-4);
  for (int id : {8171, 8196, 8197}) EXPECT_FALSE(bar->FindWindow(id)->IsShown()) << id;
  EXPECT_EQ(bar->FindWindow(8001)->GetPosition(), wxPoint(18, 104));
  EXPECT_EQ(bar->FindWindow(8018)->GetPosition(), wxPoint(4, 544));
  EXPECT_EQ(bar->FindWindow(8171)->GetPosition(), wxPoint(4, 704));
}

TEST_F(GraphicsWindow, RightBarLayoutAndGroups) {
  // The two rounds differ in the choice for the bonds between molecules, which exists only when
  // `nmolec` is above 0 and pushes the Help button 55 pixels down, from 580 to 635.
  for (int nmolec : {0, 3}) {
    bc.nmolec = nmolec;
    wxgen.perspon = 0;
    GraxFrame* f = open();
    DBRPanel* bar = f->rightbar;
    EXPECT_EQ(bar->helpbutton->GetPosition().y, nmolec ? 635 : 580);
    EXPECT_EQ(bar->interchoice != nullptr, nmolec > 0);
    EXPECT_EQ(bar->FindWindow(8034)->GetPosition(), wxPoint(15, 160));
    struct Case {
      int drawmode, perspon;
      bool stereo, persp;
    };
    // Modes 1, 3 and 4 show the stereo group, while the perspective group follows `perspon` in
    // every row. The row {3, 0} has stereo without perspective, so one group cannot simply be tied
    // to the other.
    const Case cases[] = {{0, 0, false, false}, {1, 1, true, true}, {2, 0, false, false},
                          {3, 0, true, false},  {4, 1, true, true}};
    for (const Case& c : cases) {
      wxgen.drawmode = c.drawmode;
      wxgen.perspon = c.perspon;
      f->setrightctrls();
      EXPECT_EQ(bar->stereobox->IsShown(), c.stereo) << c.drawmode;
      EXPECT_EQ(bar->stereolabel->IsShown(), c.stereo) << c.drawmode;
      EXPECT_EQ(bar->persptext->IsShown(), c.persp) << c.drawmode;
      EXPECT_EQ(bar->perspbox->IsShown(), c.persp) << c.drawmode;
    }
    // Otherwise the next round would open its window in mode 4, left over from the last row.
    wxgen.drawmode = 0;
    f->Destroy();
    // The deletion that `Destroy()` scheduled happens here; only then is `grframe` null and the
    // way free for the next window.
    settle();
    EXPECT_EQ(grframe, nullptr);
  }
}

// GTK shortens an item that a choice cannot hold ("Nor..."): the bar's choice for the bonds
// between molecules is as wide as its widest item needs, inside the bar, which widens for it.
TEST_F(GraphicsWindow, RightBarChoiceShowsEveryItemWhole) {
  bc.nmolec = 3;
  GraxFrame* f = open(800, 700);  // tall enough for the bar's Help button at 635
  DBRPanel* bar = f->rightbar;
  ASSERT_NE(bar->interchoice, nullptr);
  settle();
  wxChoice* choice = bar->interchoice;
  // wx caches the best size. Dropping it makes the next call measure the items afresh, so the
  // width is not compared with an outdated value.
  choice->InvalidateBestSize();
  EXPECT_GE(choice->GetSize().x, choice->GetBestSize().x);
  const wxRect inside(wxPoint(0, 0), bar->GetClientSize());
  for (wxWindow* control : bar->GetChildren())
    EXPECT_TRUE(inside.Contains(control->GetRect())) << control->GetLabel() << " " << control->GetId();
  // `panewidr` is the width the frame reserves for this bar. It must agree with the real width and
  // does not fall below the usual 100.
  EXPECT_EQ(bar->GetSize().x, panewidr);
  EXPECT_GE(panewidr, 100);
  f->Destroy();
  settle();
  bc.nmolec = 0;
}

// ---- painting and the mouse

TEST_F(GraphicsWindow, RequestsBeforeAPaintDrawOnce) {
  calculatenacl();
  GraxFrame* f = open();
  ASSERT_NE(cachedbitmap(), nullptr);
  EXPECT_EQ(wxgen.dirty, 0);
  // The address of the bitmap tells a copy from a drawing: an expose keeps the bitmap, while a
  // redraw puts a new one in its place.
  void* first = wxgen.scrbitmap;
  f->canvas->Refresh(false);  // an expose alone
  settle();
  EXPECT_EQ(wxgen.scrbitmap, first) << "copied, not drawn";
  // Requests do not add up: `dirty` is a flag that stands at 1 after three calls, and one paint
  // clears it.
  for (int i = 0; i < 3; ++i) f->redrawgraph();
  EXPECT_EQ(wxgen.dirty, 1);
  settle();
  EXPECT_EQ(wxgen.dirty, 0);
  EXPECT_NE(wxgen.scrbitmap, first);
  EXPECT_EQ(cachedbitmap()->GetWidth(), 600);

  void* second = wxgen.scrbitmap;
  // Printing holds the drawing back but does not lose the request: `dirty` stays 1 for a paint
  // after printing ends.
  wxgen.printing = 1;
  f->redrawgraph();
  settle();
  EXPECT_EQ(wxgen.scrbitmap, second) << "nothing drawn while printing";
  EXPECT_EQ(wxgen.dirty, 1);
  wxgen.printing = 0;
}

TEST_F(GraphicsWindow, DragRotatesAndCentreClickAsks) {
  calculatenacl();
  GraxFrame* f = open();
  BaseCanvas* c = f->canvas;
  // Hands the event straight to the canvas handlers, which finish before the call returns, so the
  // state can be checked at once without `settle()`. The position is in canvas pixels.
  auto mouse = [c](wxEventType type, int x, int y) {
    wxMouseEvent e(type);
    e.SetPosition(wxPoint(x, y));
    e.SetEventObject(c);
    c->ProcessWindowEvent(e);
  };
  double before[3][3];
  // A copy of the total rotation; `turned()` compares it byte for byte, so any change at all
  // counts as a turn.
  std::memcpy(before, wxgen.rottot, sizeof before);
  auto turned = [&] { return std::memcmp(before, wxgen.rottot, sizeof before) != 0; };
  mouse(wxEVT_RIGHT_DOWN, 300, 300);
  EXPECT_EQ(wxgen.inmotion, 1);
  mouse(wxEVT_MOTION, 301, 300);
  EXPECT_FALSE(turned()) << "one pixel does not turn";
  // Two pixels from the press at 300, though only one from the event before it, and this is enough
  // to turn.
  mouse(wxEVT_MOTION, 302, 300);
  EXPECT_TRUE(turned());
  mouse(wxEVT_RIGHT_UP, 302, 300);
  EXPECT_EQ(wxgen.inmotion, 0);
  EXPECT_FALSE(c->HasCapture());
  settle();

  wxgen.mousemode = MouseMode::centre;
  wxgen.mousetool = MouseTool::identify;
  ui.answers = {MB_OK};
  // Worked out before the click, which changes `disph` and `dispv`. The canvas is 600 by 600 with
  // its centre at (300, 300), so the click at (310, 280) is 10 right and 20 up, as y grows
  // downwards. With a scale of 50 and no displacement, h = 0.2 and v = 0.4, and the displacements
  // become -0.2 and -0.4.
  const double h = 10 / wxgen.scrscale - wxgen.disph, v = 20 / wxgen.scrscale - wxgen.dispv;
  mouse(wxEVT_LEFT_DOWN, 300 + 10, 300 - 20);
  ASSERT_FALSE(ui.shown.empty());
  char expected[128];
  std::snprintf(expected, sizeof expected, "Center the drawing at %8.2f y and %8.2f z Angstroms ?", h, v);
  EXPECT_EQ(ui.shown.back().text, expected);
  EXPECT_NEAR(wxgen.disph, -h, 1e-9);
  EXPECT_NEAR(wxgen.dispv, -v, 1e-9);
  // Centring is for one click: afterwards the mode returns to the one that belongs to `mousetool`,
  // set to identify above.
  EXPECT_EQ(wxgen.mousemode, MouseMode::identify);
}

// The picture as the X server holds it, read back by ImageMagick's import.
class Grab {
 public:
  // Finds the window by its exact title, so only one window may carry it at that time. The title
  // goes into single quotes in the shell and must not contain one. The id is the fourth word of
  // the line "xwininfo: Window id: 0x...". If the command or the loading of the file fails, `ok()`
  // is false and the image must not be used.
  explicit Grab(const std::string& title) {
    TempDir* dir = new TempDir;
    dir_.reset(dir);
    const std::string png = dir->file("shot.png");
    const std::string cmd = "id=$(xwininfo -name '" + title + "' | awk '/Window id:/ {print $4}') && "
                            "/usr/bin/import -window \"$id\" " + png;
    ok_ = std::system(cmd.c_str()) == 0 && image_.LoadFile(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG);
  }
  bool ok() const { return ok_; }
  const wxImage& image() const { return image_; }

 private:
  std::unique_ptr<TempDir> dir_;
  wxImage image_;
  bool ok_ = false;
};

// Red is the lowest byte, so `p & 0xff` gives red. The grey (170, 170, 170) becomes 0xAAAAAA.
unsigned pixel(const wxImage& im, int x, int y) {
  return im.GetRed(x, y) | im.GetGreen(x, y) << 8 | im.GetBlue(x, y) << 16;
}

TEST_F(GraphicsWindow, NaclAsTheServerShowsIt) {
  const unsigned grey = 170 | 170 << 8 | 170 << 16;
  wxImage canvaspicture;
  for (int nohwgl : {0, 1}) {
    // Set before `open()`, which decides by it whether there is a canvas: with 0 the picture is
    // shown by the canvas, with 1 by the frame itself.
    wxgen.nohwgl = nohwgl;
    calculatenacl();
    GraxFrame* f = open();
    settle();
    ASSERT_NE(cachedbitmap(), nullptr) << nohwgl;
    const wxImage cached = cachedbitmap()->ConvertToImage();
    for (wxWindow* bar : {static_cast<wxWindow*>(f->leftbar), static_cast<wxWindow*>(f->rightbar)})
      for (wxWindow* w : bar->GetChildren())
        EXPECT_LE(w->GetRect().GetRight(), 99) << "control " << w->GetId() << " overruns its bar";
    EXPECT_EQ(cached.GetWidth(), 600);
    Grab grab("ORVEX [nacl.str]");
    ASSERT_TRUE(grab.ok());
    const wxImage& shot = grab.image();
    ASSERT_GE(shot.GetWidth(), 800);
    // The picture lies right of the left bar, in both ways of drawing.
    const wxImage picture = shot.GetSubImage(wxRect(100, shot.GetHeight() - 600, 600, 600));
    // The corners lie outside the structure and must have the background colour, which also shows
    // that the cut-out is neither shifted nor covered by a bar.
    for (auto [x, y] : {std::pair{0, 0}, {599, 0}, {0, 599}, {599, 599}})
      EXPECT_EQ(pixel(picture, x, y), grey) << nohwgl << " " << x << "," << y;
    int differ = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 600; ++x) differ += pixel(picture, x, y) != pixel(cached, x, y);
    EXPECT_EQ(differ, 0) << "the window shows the cached picture";
    int ink = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 600; ++x) ink += pixel(picture, x, y) != grey;
    EXPECT_GT(ink, 100) << "something of the structure is drawn";
    // The first round keeps its picture and the second compares all 600 * 600 * 3 bytes with it,
    // so both ways of drawing must agree exactly.
    if (nohwgl == 0) canvaspicture = picture;
    else EXPECT_EQ(std::memcmp(canvaspicture.GetData(), picture.GetData(), 600 * 600 * 3), 0);
    // The window of the next round has the same title, so this one must be gone before `Grab`
    // looks for it by name.
    f->Destroy();
    settle();
    delallpt();
  }
}

TEST_F(GraphicsWindow, HintBeforeACalculation) {
  // The title and the hint depend on these fields, so they are set before the window is made. The
  // test calls `newmainwin()` itself to have its own file name in the title, and sizes the window
  // to 800 by 600 for the offsets below.
  snprintf(wxgen.filename, sizeof wxgen.filename, "hint.str");
  wxgen.datastate = DataState::read;
  newmainwin();
  grframe->SetClientSize(800, 600);
  settle();
  Grab grab("ORVEX [hint.str]");
  ASSERT_TRUE(grab.ok());
  const wxImage& shot = grab.image();
  // The grab includes the menu bar above the client area, so the lowest 600 rows are the client
  // area: in a grab 628 high it starts at row 28.
  const int top = shot.GetHeight() - 600;
  const unsigned lightgrey = wxLIGHT_GREY->Red() | wxLIGHT_GREY->Green() << 8 | wxLIGHT_GREY->Blue() << 16;
  EXPECT_EQ(pixel(shot, 100 + 5, top + 5), lightgrey);
  EXPECT_EQ(pixel(shot, 100 + 599, top + 599), lightgrey);
  int text = 0;  // "Hit Calculate to see structure" starts at (40, 40)
  for (int y = 40; y < 60; ++y)
    for (int x = 40; x < 200; ++x) text += pixel(shot, 100 + x, top + y) != lightgrey;
  EXPECT_GT(text, 50);
  // Rows 0 to 37 must be empty, which pins the top of the text near 40; rows 38 and 39 are left
  // out as a margin.
  int above = 0;
  for (int y = 0; y < 38; ++y)
    for (int x = 0; x < 600; ++x) above += pixel(shot, 100 + x, top + y) != lightgrey;
  EXPECT_EQ(above, 0);
}


namespace {

TEST_F(GraphicsWindow, StartWindowHiddenWhileTheWindowLives) {
  openstartwindow();
  settle();  // mapped before the graphics window hides it, as at start-up
  wxgen.datastate = DataState::read;
  GraxFrame* f = open();
  EXPECT_EQ(f->GetParent(), iniframe);
  EXPECT_FALSE(iniframe->IsShown());
  EXPECT_EQ(f->GetPosition(), wxPoint(20, 20));
  // `delete` runs the destructor at once, unlike `Destroy()`, so the checks below need no
  // `settle()`. The end of the window resets the data state, drops the cached picture and brings
  // the start window back.
  delete f;  // the window's own end, as a close leads to it
  EXPECT_EQ(grframe, nullptr);
  EXPECT_EQ(wxgen.datastate, DataState::none);
  EXPECT_EQ(wxgen.scrbitmap, nullptr);
  EXPECT_TRUE(iniframe->IsShown());
}

TEST_F(GraphicsWindow, OrientationBoxShowsTheAxes) {
  calculatenacl();
  GraxFrame* f = open();
  settle();
  Grab grab("ORVEX [nacl.str]");
  ASSERT_TRUE(grab.ok());
  const wxImage& shot = grab.image();
  const int top = shot.GetHeight() - 600;
  const unsigned lightgrey = wxLIGHT_GREY->Red() | wxLIGHT_GREY->Green() << 8 | wxLIGHT_GREY->Blue() << 16;
  // The box is light grey with black axis lines through its centre (50, 50).
  int dark = 0, grey = 0;
  const wxPoint bar = f->leftbar->GetPosition();
  // Five pixels at each side are left out, which leaves 90 * 90 = 8100 to count. More than 6000
  // must be plain box colour, so the lines and letters can only take a small part.
  for (int y = 5; y < 95; ++y)
    for (int x = 5; x < 95; ++x) {
      const unsigned p = pixel(shot, bar.x + x, top + bar.y + y);
      // The red byte alone is enough here, because the axes are black and the box is light grey.
      dark += (p & 0xff) < 60;
      grey += p == lightgrey;
    }
  EXPECT_GT(dark, 60) << "axis lines and letters";
  EXPECT_GT(grey, 6000) << "the box";
  EXPECT_LT((pixel(shot, bar.x + 50, top + bar.y + 50) & 0xff), 60u) << "the axes meet at the centre";
}

}  // namespace

}  // namespace graphicswindow
