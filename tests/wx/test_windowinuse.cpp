// The graphics window used as a user uses it, one command after another with the program's
// parts installed.
#include <gtest/gtest.h>
#include <wx/glcanvas.h>
#include <wx/popupwin.h>
#include <wx/printdlg.h>
#include <wx/spinctrl.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>


#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/wxui.h"
#include "gui/wx/canvas.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/graxframe.h"
#include "input/wx/catoms.h"
#include "input/wx/cnewdat.h"
#include "input/wx/ctitleaxes.h"
#include "output/wx/cgprint.h"
#include "output/wx/cmovie.h"
#include "output/wx/cpenplot.h"
#include "output/wx/cpostsc.h"
#include "output/wx/craster.h"
#include "output/wx/myprintout.h"
#include "render3d/wx/cvrml.h"
#include "strfile/newfile.h"
#include "tests/output/moviefixture.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogfields.h"
#include "tests/wx/graphicsfixture.h"
#include "tests/wx/imagefiles.h"
#include "tests/wx/shades.h"
#include "view/wx/cfindgrp.h"
// Last: Xlib's macros.
#include "tests/wx/screenpixel.h"
#include "tests/wx/windowmanager.h"
#include "tests/support/tools.h"

namespace windowinuse {

enum : int { PRINT = 13865, PENPLOT = 13872, RASTER = 13873, SAVEWINDOW = 13879, ATOMS = 13943, MOVIE = 14021,
             GROUPS = 14023 };
enum : int { GROUPDISPLAY = 6326 };
// The movie dialog's frame and steps.
enum : int { MOVIEACROSS = 6283, MOVIEDOWN = 6284, MOVIEDPI = 6285, MOVIEUNITS = 8074, MOVIESTEP = 8075,
             MOVIEMAX = 8076, MOVIEFPS = 8077 };

// The movie dialog up next is answered with a square frame of `dots` at `dpi`, turns of 45
// degrees up to 90 and 15 frames a second.
void movieofturns(int dots, int dpi) {
  whenshown<Cmovie>([dots, dpi](Cmovie* d) {
    dialogfields::select(d, MOVIEUNITS, 0);
    dialogfields::settext(d, MOVIEACROSS, std::to_string(dots).c_str());
    dialogfields::settext(d, MOVIEDOWN, std::to_string(dots).c_str());
    dialogfields::settext(d, MOVIEDPI, std::to_string(dpi).c_str());
    dialogfields::settext(d, MOVIESTEP, "45");
    dialogfields::settext(d, MOVIEMAX, "90");
    dynamic_cast<wxSpinCtrl*>(d->FindWindow(MOVIEFPS))->SetValue(15);
    click(d, ID_DIALOG_OK);
  });
}

const int glattributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};

// Pixels where two pictures of one size differ; all of them when the sizes differ.
size_t differing(const wxImage& a, const wxImage& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return static_cast<size_t>(-1);
  const size_t pixels = static_cast<size_t>(a.GetWidth()) * a.GetHeight();
  size_t n = 0;
  for (size_t i = 0; i < pixels * 3; i += 3) n += std::memcmp(a.GetData() + i, b.GetData() + i, 3) != 0;
  return n;
}

// Rock salt's sodium (violet) and chlorine (green) in a picture.
bool showsrocksalt(const wxImage& im) {
  if (!im.IsOk()) return false;
  const size_t pixels = static_cast<size_t>(im.GetWidth()) * im.GetHeight();
  return shades(im.GetData(), pixels, 128, 0, 255) > 100 && shades(im.GetData(), pixels, 0, 255, 0) > 100;
}

class WindowInUse : public GraphicsWindowTest {
 protected:
  void SetUp() override {
    GraphicsWindowTest::SetUp();
    userealsavechooser();
    pngrasterfiles();
    wxgen.bmcache = 1;
    calculatenacl();
  }
  // The chooser takes a path a moment after it is given.
  static void setpath(wxFileDialog* d, const std::string& path) {
    d->SetPath(wxString::FromUTF8(path));
    for (int i = 0; i < 200 && d->GetPath() != wxString::FromUTF8(path); ++i) wxYield(), wxMilliSleep(10);
  }
  static bool drawn() { return wxgen.dirty == 0 && cachedbitmap() && cachedbitmap()->IsOk(); }
  // File > Raster File with the dialog's settings, into `path`.
  static void rasterfile(const std::string& path) {
    whenshown<Craster>([](Craster* d) { click(d, ID_DIALOG_OK); });
    AnswerFiles chooser(path);
    command(RASTER);
  }
  // The canvas the drawing mode shows, and its picture as the X server shows it once the
  // window has settled.
  static wxWindow* shown() { return get3D() ? static_cast<wxWindow*>(grframe->glcanvas) : grframe->canvas; }
  static wxImage canvasonscreen() {
    settle();
    return shown() ? screenimage(shown()) : wxImage();
  }
  TempDir dir;
};

// ---- Save Graphics Window

TEST_F(WindowInUse, SaveGraphicsWindowWritesThePictureItWasGivenWhateverIsPaintedMeanwhile) {
  open(400, 300);
  ASSERT_TRUE(settleuntil(drawn));
  const wxImage given = cachedbitmap()->ConvertToImage();
  // The window is resized under the dialog and again under the file chooser: each time the
  // paint replaces the cached picture.
  const auto resizeto = [](int w, int h) {
    const int before = cachedbitmap()->GetWidth();
    grframe->SetClientSize(w, h);
    return settleuntil([before] { return drawn() && cachedbitmap()->GetWidth() != before; });
  };
  const std::string path = dir.file("window.png");
  wxTEST_DIALOG(command(SAVEWINDOW), Answer<wxDialog>([&](wxDialog*) {
                  EXPECT_TRUE(resizeto(560, 420));
                  return static_cast<int>(wxID_OK);
                }),
                Answer<wxFileDialog>([&](wxFileDialog* d) {
                  EXPECT_TRUE(resizeto(640, 480));
                  setpath(d, path);
                  return static_cast<int>(wxID_OK);
                }));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_TRUE(sameimage(loadimage(path), given)) << "the picture shown when the command was given";

  // After a pen-plot file the window paints anew while the dialog opens.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    const std::string plot = dir.file("nacl" + std::to_string(run) + ".pgl");
    wxTEST_DIALOG(command(PENPLOT), Answer<Cpenplot>([](Cpenplot*) { return static_cast<int>(ID_DIALOG_OK); }),
                  ChooseFile(wxString::FromUTF8(plot)));
    ASSERT_TRUE(std::filesystem::exists(plot));
    const std::string copy = dir.file("after" + std::to_string(run) + ".png");
    wxTEST_DIALOG(command(SAVEWINDOW), Answer<wxDialog>([](wxDialog*) {
                    settle();
                    return static_cast<int>(wxID_OK);
                  }),
                  Answer<wxFileDialog>([&](wxFileDialog* d) {
                    settle();
                    setpath(d, copy);
                    return static_cast<int>(wxID_OK);
                  }));
    EXPECT_TRUE(showsrocksalt(loadimage(copy)));
  }
}

// ---- the OpenGL view after off-screen pictures

// The print options with OK; the printer's dialog draws the page onto a memory device, as
// its Print button would on the printer, and ends as a cancelled print.
class PrintOnMemory : public wxModalDialogHook {
 public:
  PrintOnMemory() { Register(); }
  ~PrintOnMemory() override { Unregister(); }
  int pages = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    if (dynamic_cast<Cgprint*>(dialog)) return ID_DIALOG_OK;
    if (!dynamic_cast<wxPrintDialogBase*>(dialog)) return wxID_NONE;
    wxBitmap paper(850, 1100, wxDisplayDepth());
    wxMemoryDC dc(paper);
    MyPrintout printout("ORVEX Graphic Printout");
    printout.SetDC(&dc);
    printout.SetPPIPrinter(100, 100);
    printout.SetPageSizePixels(850, 1100);
    pages += printout.OnPrintPage(1) ? 1 : 0;
    dc.SelectObject(wxNullBitmap);
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

TEST_F(WindowInUse, TheOpenGlViewDrawsTheStructureAfterEachOffscreenPicture) {
  if (!wxGLCanvas::IsDisplaySupported(glattributes)) ORVEX_SKIP_OR_FAIL("no OpenGL visual on this display");
  GraxFrame* f = open(400, 300);
  f->do2d3dmode(DrawMode::glsingle);
  ASSERT_TRUE(settleuntil(drawn));
  ASSERT_TRUE(showsrocksalt(canvasonscreen())) << "before any output";
  wxgen.prdpi = 100;
  struct Output {
    const char* name;
    std::function<void()> run;
  } outputs[] = {
      {"raster file", [&] { rasterfile(dir.file("gl.png")); }},
      {"print",
       [] {
         PrintOnMemory printer;
         command(PRINT);
         EXPECT_EQ(printer.pages, 1);
       }},
      {"movie",
       [&] {
         movieofturns(120, 72);
         AnswerFiles chooser(dir.file("gl.swf"));
         command(MOVIE);
         EXPECT_TRUE(std::filesystem::exists(dir.file("gl.swf")));
       }},
  };
  for (const Output& o : outputs) {
    SCOPED_TRACE(o.name);
    ui.clear();
    o.run();
    EXPECT_EQ(wxgen.printing, 0);
    EXPECT_TRUE(settleuntil(drawn));
    EXPECT_TRUE(showsrocksalt(canvasonscreen())) << "the window's own picture again";
    // And it keeps drawing: a Replot renders the scene into the window once more.
    grframe->redrawgraph();
    EXPECT_TRUE(settleuntil(drawn));
    EXPECT_TRUE(showsrocksalt(canvasonscreen())) << "after a Replot";
  }
}

// A file saved in the other kind of drawing, opened as a user opens it: its drawing mode
// comes with it, and a canvas of that kind in the place of the old one shows the structure.
TEST_F(WindowInUse, AFileOfTheOtherDrawingKindIsShownOnItsOwnCanvas) {
  if (!wxGLCanvas::IsDisplaySupported(glattributes)) ORVEX_SKIP_OR_FAIL("no OpenGL visual on this display");
  wxgen.drawmode = DrawMode::glsingle;
  const std::string glfile = dir.file("gl.str");
  ASSERT_EQ(nfinoutw(glfile.c_str()), 1);
  wxgen.drawmode = DrawMode::single2d;
  GraxFrame* f = open(400, 300);
  ASSERT_TRUE(settleuntil(drawn));
  const wxRect place = f->canvas->GetRect();
  struct Row {
    const std::string& file;
    int drawmode;
  };
  for (const Row& row : {Row{glfile, DrawMode::glsingle}, Row{nacl, DrawMode::single2d}}) {
    SCOPED_TRACE(row.file);
    wxgen.modified = 0;
    {
      AnswerFiles chooser(row.file);
      initdoopen();
      EXPECT_EQ(chooser.seen, 1);
    }
    ASSERT_EQ(wxgen.drawmode, row.drawmode);
    EXPECT_EQ(f->leftbar->drawchoice->GetSelection(), row.drawmode);
    const bool gl = row.drawmode == DrawMode::glsingle;
    EXPECT_EQ(gl ? static_cast<wxWindow*>(f->canvas) : static_cast<wxWindow*>(f->glcanvas), nullptr)
        << "the canvas of the other kind is gone";
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->GetRect(), place);
    EXPECT_TRUE(settleuntil(drawn));
    EXPECT_TRUE(showsrocksalt(canvasonscreen())) << "the structure on the new canvas";
  }
}

// ---- one scale for every output of one view

TEST_F(WindowInUse, RasterFilesAndAMovieOfOneViewAreOnePicture) {
  struct Case {
    int scalemode, drawmode;
  };
  std::vector<Case> cases = {{1, DrawMode::single2d}, {0, DrawMode::single2d}};
  if (wxGLCanvas::IsDisplaySupported(glattributes))
    cases.push_back({1, DrawMode::glsingle});
  else if (testtools::required())
    ADD_FAILURE() << "no OpenGL visual on this display (required in CI)";
  for (const Case& c : cases) {
    const int scalemode = c.scalemode;
    SCOPED_TRACE(scalemode);
    SCOPED_TRACE(c.drawmode);
    calculatenacl();  // the first output after a file is opened
    wxgen.scalemode = scalemode;  // as the Scaling dialog sets it (the file has its own)
    GraxFrame* f = open(400, 300);
    f->do2d3dmode(c.drawmode);
    ASSERT_TRUE(settleuntil(drawn));
    const wxImage window = cachedbitmap()->ConvertToImage();
    std::vector<wxImage> files;
    for (int k = 0; k < 3; ++k) {
      const std::string path = dir.file("view" + std::to_string(k) + ".png");
      rasterfile(path);
      files.push_back(loadimage(path));
      ASSERT_TRUE(files.back().IsOk()) << k;
      ASSERT_TRUE(settleuntil(drawn));
      EXPECT_EQ(differing(cachedbitmap()->ConvertToImage(), window), 0u) << "the window's picture after file " << k;
    }
    EXPECT_TRUE(showsrocksalt(files[0]));
    EXPECT_EQ(differing(files[0], files[1]), 0u);
    EXPECT_EQ(differing(files[1], files[2]), 0u);
    // A rotation movie's first frame is the unturned view, at the raster file's size.
    wxgen.frameunits = 2;
    movieofturns(288, 96);
    const std::string movie = dir.file("view.swf");
    {
      AnswerFiles chooser(movie);
      command(MOVIE);
    }
    ASSERT_TRUE(std::filesystem::exists(movie));
    ASSERT_TRUE(settleuntil(drawn));
    EXPECT_EQ(differing(cachedbitmap()->ConvertToImage(), window), 0u) << "the window's picture after the movie";
    if (movietest::ffmpeg()) {
      bool ok = false;
      (void)movietest::run("cd '" + dir.path() + "' && /usr/bin/ffmpeg -y -v error -i view.swf -frames:v 1 frame.png", &ok);
      ASSERT_TRUE(ok);
      EXPECT_EQ(differing(loadimage(dir.file("frame.png")), files[0]), 0u) << "frame 1 and the raster file";
    }
    // The movie leaves the view as it found it, to the last bit: later files are the same.
    const std::string after = dir.file("after.png");
    rasterfile(after);
    EXPECT_EQ(differing(loadimage(after), files[0]), 0u) << "a raster file after the movie";
    f->Destroy();
    settle();
    delallpt();
  }
}

TEST_F(WindowInUse, ARasterFileOfOneViewDoesNotDependOnTheWindowsSize) {
  // The axes in a corner are placed in the file's own frame, at the file's scale. (Letters
  // scaled with the picture keep the size they have against the window's picture.)
  std::vector<wxImage> files;
  for (const wxSize client : {wxSize(400, 300), wxSize(800, 600)}) {
    SCOPED_TRACE(client.x);
    calculatenacl();
    bc.axcell = 3;
    bc.axpos = 1;
    bc.scalelet = 0;
    GraxFrame* f = open(client.x, client.y);
    ASSERT_TRUE(settleuntil(drawn));
    const std::string path = dir.file("axes" + std::to_string(client.x) + ".png");
    rasterfile(path);
    files.push_back(loadimage(path));
    ASSERT_TRUE(showsrocksalt(files.back()));
    f->Destroy();
    settle();
    delallpt();
  }
  EXPECT_EQ(differing(files[0], files[1]), 0u);
}

// ---- the window after each output

// OK in the output's dialog once it is up.
template <class D>
void okwhenshown() {
  whenshown<D>([](D* d) { click(d, ID_DIALOG_OK); });
}

TEST_F(WindowInUse, TheWindowShowsItsPictureAgainAfterEachOutput) {
  enum : int { POSTSCRIPT = 13871, VRML = 13876, POVRAY = 13877 };
  open(600, 400);
  ASSERT_TRUE(settleuntil(drawn));
  const wxImage before = canvasonscreen();
  ASSERT_TRUE(showsrocksalt(before));
  const struct Output {
    const char* name;
    int command;
    const char* file;
    void (*arm)();
    const char* said = nullptr;  // the one message the output shows
  } outputs[] = {
      {"PostScript", POSTSCRIPT, "nacl.ps", okwhenshown<Cpostsc>},
      {"pen plot", PENPLOT, "nacl.pgl", okwhenshown<Cpenplot>},
      {"raster file", RASTER, "nacl.png", okwhenshown<Craster>},
      {"VRML", VRML, "nacl.wrl", okwhenshown<Cvrml>},
      {"POV-Ray", POVRAY, "nacl.pov", okwhenshown<Cvrml>},
      {"movie", MOVIE, "nacl.swf", [] { movieofturns(120, 72); }, "Finished writing movie"},
      {"Save Graphics Window", SAVEWINDOW, "window.png",
       [] { whenshown<wxDialog>([](wxDialog* d) { d->EndModal(wxID_OK); }); }},
  };
  for (const Output& o : outputs) {
    SCOPED_TRACE(o.name);
    ui.clear();
    const std::string path = dir.file(o.file);
    o.arm();
    {
      AnswerFiles chooser(path);
      command(o.command);
    }
    EXPECT_TRUE(std::filesystem::exists(path));
    std::vector<std::string> shown;
    for (const auto& m : ui.shown) shown.push_back(m.text);
    EXPECT_EQ(shown, o.said ? std::vector<std::string>{o.said} : std::vector<std::string>{});
    EXPECT_EQ(wxgen.printing, 0);
    ASSERT_TRUE(settleuntil(drawn));
    EXPECT_EQ(differing(canvasonscreen(), before), 0u) << "the picture on the screen";
  }
}

// ---- Locate Groups

TEST_F(WindowInUse, HidingAllButTheLastGroupLeavesItDrawn) {
  enum : int { REMOVESYMMETRY = 14025 };
  const struct {
    const char* name;
    bool removesymmetry;
  } cases[] = {{"as calculated", false}, {"after Remove Crystal Symmetry", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calculatenacl();
    GraxFrame* f = open(600, 400);
    ASSERT_TRUE(settleuntil(drawn));
    // Without bonds every atom is a group of its own (also once calculated again): the first
    // is the sodium at the origin.
    bc.nbond = 0;
    for (int b = 0; b < bc.ngnbond; ++b) gnbond[b].spec = 0;
    if (c.removesymmetry) {
      command(REMOVESYMMETRY);
      ASSERT_TRUE(settleuntil(drawn));
    }
    whenshown<Cfindgrp>([](Cfindgrp* d) { click(d, ID_DIALOG_OK); });
    whenshown<Cgrpfnd>([](Cgrpfnd* d) {
      dialogfields::choose(d, GROUPDISPLAY, 1);
      click(d, ID_DIALOG_OK);
    });
    command(GROUPS);
    int shown = 0;
    for (int g = 0; g < bc.ngnatom; ++g) shown += gnatom[g].plotcode > 0;
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(settleuntil(drawn));
    const wxImage picture = canvasonscreen();
    const size_t pixels = static_cast<size_t>(picture.GetWidth()) * picture.GetHeight();
    EXPECT_GT(shades(picture.GetData(), pixels, 128, 0, 255), 100) << "the sodium of the last group";
    EXPECT_EQ(shades(picture.GetData(), pixels, 0, 255, 0), 0) << "no chlorine";
    f->Destroy();
    settle();
    delallpt();
  }
}

// Atoms that all have radius 0 are drawn by no calculation: they are as calculated, and Locate
// Groups opens its dialogs at once, with no message and no calculation of its own.
TEST_F(WindowInUse, GroupsOfAtomsOfRadiusZeroAreLocated) {
  enum : int { CALCULATE = 13860 };
  GraxFrame* f = open(600, 400);
  ASSERT_TRUE(settleuntil(drawn));
  for (int i = 0; i < bc.natom; ++i) inat[i].radius = 0;
  command(CALCULATE);
  settle();
  ASSERT_GT(bc.ngnatom, 1);
  for (int g = 0; g < bc.ngnatom; ++g) ASSERT_EQ(gnatom[g].plotcode, 0) << g;
  // Without bonds each atom is a group of its own: the last atom keeps a group number that a
  // calculation would clear.
  bc.nbond = 0;
  for (int b = 0; b < bc.ngnbond; ++b) gnbond[b].spec = 0;
  bc.nmolec = 5;
  gnatom[bc.ngnatom - 1].molec = 5;
  ui.clear();
  static bool located;  // a driver left waiting outlives the test
  located = false;
  whenshown<Cfindgrp>([](Cfindgrp* d) { click(d, ID_DIALOG_OK); });
  whenshown<Cgrpfnd>([](Cgrpfnd* d) {
    located = true;
    click(d, ID_DIALOG_OK);
  });
  command(GROUPS);
  EXPECT_TRUE(located);
  EXPECT_EQ(bc.nmolfound, 1);
  EXPECT_EQ(bc.nmolec, 6);
  int grouped = 0;
  for (int g = 0; g < bc.ngnatom; ++g) grouped += gnatom[g].molec == 6;
  EXPECT_EQ(grouped, 1);
  EXPECT_EQ(gnatom[bc.ngnatom - 1].molec, 5) << "not calculated again";
  EXPECT_TRUE(ui.shown.empty());
  f->Destroy();
  settle();
}

// ---- the picture while a dialog is up

// Pixels where two grabs of one canvas differ outside `covered` (canvas coordinates), and how
// many pixels lie outside it.
std::pair<size_t, size_t> differingoutside(const wxImage& a, const wxImage& b, const wxRect& covered) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return {static_cast<size_t>(-1), 0};
  size_t n = 0, outside = 0;
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x) {
      if (covered.Contains(x, y)) continue;
      ++outside;
      const size_t i = (static_cast<size_t>(y) * a.GetWidth() + x) * 3;
      n += std::memcmp(a.GetData() + i, b.GetData() + i, 3) != 0;
    }
  return {n, outside};
}

// A suite of its own, so a process of its own: once a window manager has run, wxGTK keeps
// the size of its frames and places later windows by it.
class WindowInUseUnderAWindowManager : public WindowInUse {};

TEST_F(WindowInUseUnderAWindowManager, ThePictureStaysOnTheScreenWhileADialogIsUp) {
  WindowManager wm;
  ASSERT_TRUE(wm.running()) << "openbox is needed (tools/install-deps.sh installs it)";
  // Large enough for much of the canvas to lie beside the dialogs.
  GraxFrame* f = open(1150, 900);
  for (int i = 0; i < 100 && !grframe->IsShownOnScreen(); ++i) settle();
  std::vector<int> modes = {DrawMode::single2d};
  if (wxGLCanvas::IsDisplaySupported(glattributes)) modes.push_back(DrawMode::glsingle);
  for (int mode : modes) {
    SCOPED_TRACE(mode);
    f->do2d3dmode(mode);
    ASSERT_TRUE(settleuntil(drawn));
    const wxImage before = canvasonscreen();
    ASSERT_TRUE(showsrocksalt(before));
    const auto whileup = [&](wxDialog* d) {
      for (int i = 0; i < 20; ++i) settle(), wxMilliSleep(10);
      const wxImage during = canvasonscreen();
      wxRect covered = d->GetScreenRect();
      covered.SetPosition(shown()->ScreenToClient(covered.GetPosition()));
      const auto [n, outside] = differingoutside(before, during, covered);
      EXPECT_GT(outside, 10000u);
      EXPECT_EQ(n, 0u) << "of " << outside << " pixels beside the dialog";
    };
    struct Case {
      const char* name;
      int command;
      std::function<void()> expect;
    } cases[] = {
        {"Atoms", ATOMS, [&] { whenshown<Catoms>([&](Catoms* d) { whileup(d), click(d, ID_DIALOG_CANCEL); }); }},
        {"Raster File", RASTER, [&] { whenshown<Craster>([&](Craster* d) { whileup(d), click(d, ID_DIALOG_CANCEL); }); }},
        {"Movie", MOVIE, [&] { whenshown<Cmovie>([&](Cmovie* d) { whileup(d), click(d, ID_DIALOG_CANCEL); }); }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      c.expect();
      command(c.command);
    }
  }
}

// ---- the picture under the questions and message boxes

// Every question and message shown as the program shows it, in its real box: `whileup` runs
// with the box's rectangle while the box is on the screen, then the box is closed, and the
// answer is the one scripted for its text or caption (else Cancel).
class ShownBoxes : public UiMessages {
 public:
  ShownBoxes() : previous_(&ui()) { setUi(this); }
  ~ShownBoxes() override { setUi(previous_ == this ? nullptr : previous_); }
  ShownBoxes(const ShownBoxes&) = delete;
  ShownBoxes& operator=(const ShownBoxes&) = delete;
  std::function<void(const wxRect& box)> whileup;
  std::map<std::string, int> answers;
  std::vector<std::string> shown;

  int ask(const std::string& text, const std::string& caption, int style) override {
    shown.push_back(caption.empty() ? text : caption);
    int ticks = 0, waited = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      // Up once it is on the screen and the window manager has given it the keyboard.
      wxDialog* box = nullptr;
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal() && d->IsShownOnScreen()) box = d;
      if (!box) return;
      if (++waited > 200) {
        ADD_FAILURE() << "the box did not get the keyboard";
        timer.Stop();
        box->EndModal(wxID_CANCEL);
        return;
      }
      if (!box->IsActive() || ++ticks != 5) return;
      timer.Stop();
      if (whileup) whileup(box->GetScreenRect());
      box->EndModal(wxID_CANCEL);
    });
    timer.Start(50);
    const int given = real_.ask(text, caption, style);
    if (auto it = answers.find(text); it != answers.end()) return it->second;
    if (auto it = answers.find(caption); it != answers.end()) return it->second;
    return given;
  }
  void log(const std::string& text) override { real_.log(text); }
  void bell() override {}

 private:
  WxUiMessages real_;
  UiMessages* previous_;
};

// A suite of its own (see above).
class WindowInUseUnderQuestions : public WindowInUse {};

TEST_F(WindowInUseUnderQuestions, ThePictureStaysOnTheScreenUnderEveryBoxAndTheDialogsAfter) {
  enum : int { NEW = 13857, CAVITIES = 13983, STANDARD = 13980, SINGLE2D = 13992, ABORT = 7562 };
  WindowManager wm;
  ASSERT_TRUE(wm.running()) << "openbox is needed (tools/install-deps.sh installs it)";
  GraxFrame* f = open(1150, 900);
  for (int i = 0; i < 100 && !grframe->IsShownOnScreen(); ++i) settle();
  wxImage before;
  wxWindow* canvas = nullptr;  // the one that showed `before` (a question may change the mode first)
  int checked = 0;
  ShownBoxes boxes;
  // The canvas outside `covered` (screen coordinates, asked again at each look: a busy
  // window manager may still be placing the window) as it was before, once what the last
  // box uncovered has been painted (a busy display takes a while).
  const auto unchanged = [&](const std::function<wxRect()>& covered, const std::string& what) {
    ASSERT_NE(canvas, nullptr);
    std::pair<size_t, size_t> d;
    for (int i = 0; i < 40; ++i) {
      for (int k = 0; k < 5; ++k) settle(), wxMilliSleep(10);
      wxRect r = covered();
      r.SetPosition(canvas->ScreenToClient(r.GetPosition()));
      d = differingoutside(before, screenimage(canvas), r);
      if (d.first == 0) break;
    }
    EXPECT_GT(d.second, 10000u);
    EXPECT_EQ(d.first, 0u) << "of " << d.second << " pixels beside " << what;
    ++checked;
  };
  boxes.whileup = [&](const wxRect& box) {
    unchanged([box] { return box; }, "the box " + std::to_string(boxes.shown.size()));
  };
  // A dialog is looked beside once it is on the screen with the keyboard, as the boxes are:
  // its driver runs as soon as it is modal, before the window manager has placed it.
  const auto unchangedbeside = [&](wxDialog* d) {
    for (int i = 0; i < 200 && !(d->IsShownOnScreen() && d->IsActive()); ++i) settle(), wxMilliSleep(10);
    EXPECT_TRUE(d->IsActive()) << d->GetTitle() << " did not get the keyboard";
    unchanged([d] { return d->GetScreenRect(); }, d->GetTitle().ToStdString());
  };

  // The OpenGL view under the question of a drawing mode that cannot show the model; the
  // question is asked with the mode already changed.
  if (!wxGLCanvas::IsDisplaySupported(glattributes) && testtools::required())
    ADD_FAILURE() << "no OpenGL visual on this display (required in CI)";
  if (wxGLCanvas::IsDisplaySupported(glattributes)) {
    SCOPED_TRACE("Cavities in 2D");
    f->do2d3dmode(DrawMode::glsingle);
    command(CAVITIES);
    ASSERT_EQ(bc.dispmode, ModelMode::cavities);
    ASSERT_TRUE(settleuntil(drawn));
    before = canvasonscreen();
    canvas = shown();
    boxes.answers["Query"] = MB_NO;
    // A menu closed as the question opens: the canvas it covered is painted under the box.
    auto* menu = new wxPopupWindow(f);
    menu->SetBackgroundColour(*wxBLUE);
    menu->SetSize(canvas->ClientToScreen(wxPoint(20, 20)).x, canvas->ClientToScreen(wxPoint(20, 20)).y, 200, 300);
    menu->Show();
    for (int i = 0; i < 20; ++i) settle(), wxMilliSleep(10);
    menu->Destroy();
    command(SINGLE2D);
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"Query"});
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(wxgen.drawmode, DrawMode::glsingle);
    command(STANDARD);
    f->do2d3dmode(DrawMode::single2d);
  }

  // New on a changed structure: the question of the save, then the wizard's questions and
  // dialogs over the structure set aside, up to Abort.
  SCOPED_TRACE("New");
  ASSERT_TRUE(settleuntil(drawn));
  before = canvasonscreen();
  canvas = shown();
  ASSERT_TRUE(showsrocksalt(before));
  wxgen.modified = 1;
  boxes.shown.clear();
  checked = 0;
  boxes.answers = {{"Save changes to file:", MB_NO}, {"There are bonds present - do you want to delete them ?", MB_NO}};
  whenshown<CTitleAxes>([&](CTitleAxes* d) {
    unchangedbeside(d);
    whenshown<Cnewdat>([&](Cnewdat* prompt) {
      unchangedbeside(prompt);
      click(prompt, ABORT);
    });
    click(d, ID_DIALOG_CANCEL);
  });
  command(NEW);
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown[0], "Save changes to file:");
  EXPECT_EQ(checked, static_cast<int>(boxes.shown.size()) + 2) << "every box and both dialogs";
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  ASSERT_TRUE(settleuntil(drawn));
  EXPECT_EQ(differing(canvasonscreen(), before), 0u) << "after Abort";
  // The left bar painted the structure set aside as no data; it shows the one given back.
  for (int id : {ID_DBL_REPLOT, ID_DBL_PRINT, ID_DBL_STEP}) {
    wxWindow* w = f->leftbar->FindWindow(id);
    ASSERT_NE(w, nullptr) << id;
    EXPECT_TRUE(w->IsEnabled()) << id << " after Abort";
  }
}

}  // namespace windowinuse
