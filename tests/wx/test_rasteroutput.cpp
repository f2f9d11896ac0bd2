// Raster files, off-screen pictures of the 3-D view and printing, in a live application:
// the sizes and rows of off-screen pictures, 2-D raster files read back by ImageMagick, the
// raster and print dialogs, a printout on a memory device at 600 pixels per inch, and the
// program's road from rock salt on the command line to a PNG file.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/radiobox.h>
#include <wx/wx.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>
#include <wx/modalhook.h>

#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/wx/screencopy.h"
#include "gui/graxframe.h"
#include "gui/wx/canvas.h"
#include "output/raster.h"
#include "output/rasterdialog.h"
#include "output/wx/cgprint.h"
#include "output/wx/craster.h"
#include "output/wx/myprintout.h"
#include "output/wx/offscreen3d.h"
#include "output/wx/rasterfile.h"
#include "render2d/driver.h"
#include "render2d/wx/wxdctarget.h"
#include "render3d/frame.h"
#include "tests/render3d/glscene.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogfields.h"
#include "tests/wx/graphicsfixture.h"
#include "tests/wx/shades.h"
#include "tests/support/tools.h"

namespace rasteroutput {

bool exists(const std::string& path) { return std::filesystem::exists(path); }

wxImage load(const std::string& path) {
  wxImage image;
  wxLogNull quiet;
  (void)image.LoadFile(path);
  return image;
}

// The output of a command line (stdout and stderr), "" when it could not run.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
    char b[256];
    while (fgets(b, sizeof b, p)) out += b;
    pclose(p);
  }
  return out;
}

bool imagemagick() { return testtools::use("compare") && testtools::use("identify"); }

unsigned at(const wxImage& im, int x, int y) {
  return static_cast<unsigned>(rgb2cref(im.GetRed(x, y), im.GetGreen(x, y), im.GetBlue(x, y)));
}

int shades(const wxImage& im, int r, int g, int b) {
  return ::shades(im.GetData(), static_cast<size_t>(im.GetWidth()) * im.GetHeight(), r, g, b);
}

// A scene drawn in place of the structure: blue, with the top row of the frame red.
void redtoprow(double, double, double, double, double height, int) {
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, static_cast<int>(height) - 1, 4096, 1);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

// ---- off-screen pictures of the 3-D view

class OffscreenPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbitmap = wxgen.scrbitmap;
    wxgen.scrbitmap = nullptr;
    glscene::plainframe();
    wxgen.rasttype = 4;
  }
  void TearDown() override {
    setComDraw3d({});
    delete static_cast<wxBitmap*>(wxgen.scrbitmap);
    wxgen.scrbitmap = savedbitmap;
    cleanup3d();
    delallpt();
  }
  void* savedbitmap = nullptr;
  TempDir dir;
  ScopedScriptedUi ui;
};

TEST_F(OffscreenPictures, FractionalFrameIsTruncatedAndTheAtomStaysUpperLeft) {
  // A red atom 3.2 A left and 2.4 A up of the centre, at 50 pixels per Angstrom.
  glscene::redatoms({{0, -3.2, 2.4}}, 0.6);
  const std::string png = dir.file("atom.png");
  rasterfilegl(640.7, 480.2, png);
  EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
  const wxImage im = load(png);
  ASSERT_TRUE(im.IsOk());
  EXPECT_EQ(im.GetWidth(), 640);
  EXPECT_EQ(im.GetHeight(), 480);
  int red[4] = {0, 0, 0, 0};
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool r = im.GetRed(x, y) > 100 && im.GetGreen(x, y) < 60 && im.GetBlue(x, y) < 60;
      red[(y >= 240) * 2 + (x >= 320)] += r;
    }
  EXPECT_GT(red[0], 300) << "upper left";
  EXPECT_EQ(red[1] + red[2] + red[3], 0);
  EXPECT_EQ(at(im, 639, 479), static_cast<unsigned>(rgb2cref(200, 200, 200)));
}

TEST_F(OffscreenPictures, RowsComeTopFirstForEveryHeight) {
  setComDraw3d(redtoprow);
  for (int h : {1, 2, 3}) {
    screenglbmGTK(4, h);
    auto* bm = static_cast<wxBitmap*>(wxgen.scrbitmap);
    ASSERT_NE(bm, nullptr);
    const wxImage im = bm->ConvertToImage();
    ASSERT_EQ(im.GetHeight(), h);
    for (int y = 0; y < h; ++y)
      EXPECT_EQ(at(im, 2, y), y == 0 ? 0x0000ffu : 0xff0000u) << "height " << h << " row " << y;
  }
}

TEST_F(OffscreenPictures, SizesBeyondTheContextAreRefusedAndTheLargestRenders) {
  setComDraw3d(redtoprow);
  screenglbmGTK(8, 8);
  void* first = wxgen.scrbitmap;
  ASSERT_NE(first, nullptr);
  screenglbmGTK(8, 6);
  void* second = wxgen.scrbitmap;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(static_cast<wxBitmap*>(second)->GetHeight(), 6) << "one bitmap, the new one";
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {4097, 10}, {10, 4097}}) {
    ui.clear();
    screenglbmGTK(w, h);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "OSMesaMakeCurrent failed!");
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_EQ(wxgen.scrbitmap, second) << "the previous picture stays";
  }
  // Raster files: the same refusal, caption "Error", no file; also for bad sizes.
  for (auto [w, h] : {std::pair{0.0, 10.0}, {4097.0, 10.0}, {-5.0, 10.0}, {1e9, 1e9}, {10.0, std::nan("")}}) {
    ui.clear();
    const std::string path = dir.file("refused.png");
    rasterfilegl(w, h, path);
    ASSERT_EQ(ui.shown.size(), 1u) << w;
    EXPECT_EQ(ui.shown[0].text, "OSMesaMakeCurrent failed!");
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_FALSE(exists(path));
  }
  // While the window paints, the failure goes to the log.
  ui.clear();
  wxgen.inanim = 1;
  screenglbmGTK(0, 10);
  wxgen.inanim = 0;
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(ui.logged, std::vector<std::string>{"OSMesaMakeCurrent failed!"});

  // The largest sides are taken (the whole 4096 x 4096 context renders in the context's
  // own test).
  for (auto [w, h] : {std::pair{4096, 2}, {2, 4096}}) {
    wxImage big;
    ASSERT_TRUE(offscreenimage(w, h, w, h, 1, "Error", big));
    EXPECT_EQ(big.GetWidth(), w);
    EXPECT_EQ(at(big, w - 1, 0), 0x0000ffu);
    EXPECT_EQ(at(big, w - 1, h - 1), 0xff0000u);
  }
}

TEST_F(OffscreenPictures, CancelledChooserRendersNothingAndTypeNineIsPng) {
  int frames = 0;
  setComDraw3d([&](double, double, double, double, double, int) { ++frames; });
  wxTEST_DIALOG(wximgoutgl(64, 48), ChooseFile(""));
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(dir.entries(), 0u);
  wxgen.rasttype = 9;
  setComDraw3d(redtoprow);
  wxString title;
  const std::string path = dir.file("nine.png");
  wxTEST_DIALOG(wximgoutgl(64, 48), ChooseFile(path, &title));
  EXPECT_EQ(title, "Write a raster file");
  EXPECT_EQ(load(path).GetWidth(), 64);
  if (imagemagick()) {
    EXPECT_EQ(run("/usr/bin/identify -format '%m %w %h' " + path), "PNG 64 48");
  }
}

// ---- 2-D raster files of rock salt

class RasterFiles : public GraphicsWindowTest {
 protected:
  void SetUp() override {
    GraphicsWindowTest::SetUp();
    calculatenacl();
    wxgen.rasttype = 4;
    wxgen.rastbits = 24;
    wxgen.frameunits = 2;
    wxgen.rastsizex = wxgen.rastsizey = 3;
    wxgen.rastdpi = 96;
    wxgen.devdpi = wxgen.scaledpi = 72;
    wxgen.bmcache = 1;
    installscreenfile();
  }
  // The picture at the current settings into `path`, as the dialog's OK runs it.
  void write(const std::string& path) {
    const RasterFields f = rasterfields();
    const RasterFrameDots frame = rasterok(f);
    const RasterScreen screen = beginrasterrun();
    rasterfile(0, frame.across, frame.down, path);
    endrasterrun(screen);
  }
  TempDir dir;
};

TEST_F(RasterFiles, StartupFrameAsPngAndEveryFormatHoldsThePicture) {
  const char* const ext[] = {"bmp", "pcx", "tif", "png"};
  std::vector<std::string> files;
  for (int type = 1; type <= 4; ++type) {
    wxgen.rasttype = type;
    files.push_back(dir.file(std::string("nacl.") + ext[type - 1]));
    write(files.back());
    ASSERT_TRUE(exists(files.back())) << ext[type - 1];
  }
  EXPECT_TRUE(ui.shown.empty());
  const wxImage png = load(files[3]);
  ASSERT_EQ(png.GetWidth(), 288);
  EXPECT_GT(shades(png, 128, 0, 255), 100) << "Na";
  EXPECT_GT(shades(png, 0, 255, 0), 100) << "Cl";
  SKIP_WITHOUT_TOOLS("compare", "identify");
  EXPECT_EQ(run("/usr/bin/identify -format '%m %w %h' " + files[3]), "PNG 288 288");
  // Each the same as the PNG file, so all of them the same.
  for (size_t a = 0; a + 1 < files.size(); ++a)
    EXPECT_EQ(run("/usr/bin/compare -metric AE " + files[a] + " " + files[3] + " null:"), "0") << files[a];
}

TEST_F(RasterFiles, BadFramesAndTheOneBitSizeWriteNothing) {
  for (double across : {0.0, -5.0, 1e9}) {
    ui.clear();
    wxgen.rastsizex = across / 96;
    const std::string path = dir.file("bad.png");
    write(path);
    ASSERT_EQ(ui.shown.size(), 1u) << across;
    EXPECT_EQ(ui.shown[0].text, "Bitmap failed");
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_FALSE(exists(path));
  }
  wxgen.rastsizex = 3;
  ui.clear();
  wxgen.rastbits = 1;
  wxString title;
  const std::string path = dir.file("bw.png");
  const RasterScreen screen = beginrasterrun();
  wxTEST_DIALOG(wximgout(0, 288, 288), ChooseFile(path, &title));
  endrasterrun(screen);
  EXPECT_EQ(title, "Write a raster file") << "the chooser comes first";
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "B/w raster output not currently available");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_FALSE(exists(path));
}

// A save that fails, onto a write-protected file or onto a disk that fills up while the image
// goes to the file in one write larger than the stream's buffer (or in its first bytes): the
// message, the older file whole, no temporary file left.
TEST_F(RasterFiles, AFailedSaveKeepsTheOlderFileWhole) {
  auto failedsave = [this](const std::string& path, long full) {
    ui.clear();
    AtomicFile::failAfterBytes(full);
    write(path);
    AtomicFile::failAfterBytes(-1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Raster File Write Failed");
    EXPECT_EQ(ui.shown[0].caption, "Error");
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "older");
    EXPECT_EQ(dir.entries(), 1u) << "no temporary file left";
  };
  const std::string kept = dir.file("kept.png");
  std::ofstream(kept) << "older";
  std::filesystem::permissions(kept, std::filesystem::perms::owner_read);
  failedsave(kept, -1);
  std::filesystem::remove(kept);

  wxgen.rastsizex = wxgen.rastsizey = 6;
  for (int type : {1, 4}) {
    wxgen.rasttype = type;
    const std::string path = dir.file(type == 1 ? "full.bmp" : "full.png");
    ui.clear();
    write(path);
    ASSERT_TRUE(ui.shown.empty());
    const long size = static_cast<long>(std::filesystem::file_size(path));
    ASSERT_GT(size, 8192) << type;
    for (long n : {0L, 100L, 8192L, size / 2, size - 1}) {
      SCOPED_TRACE(std::to_string(type) + " full after " + std::to_string(n));
      std::ofstream(path) << "older";
      failedsave(path, n);
    }
    std::filesystem::remove(path);
  }
}

TEST_F(RasterFiles, LabelsMarksAndGridAsThePrintedPictureDrawsThem) {
  atmlet.show = 1;
  atmlet.sequence = 1;
  atmlet.opaque = 0;
  bc.markon = 1;
  bc.marktype = 2;
  bc.markopt[1] = 1;
  bc.marksize = 0.1;
  bc.gridon = 1;
  wxgen.rastdpi = 72;
  wxgen.rastsizex = 300 / 72.0;
  wxgen.rastsizey = 240 / 72.0;
  const std::string path = dir.file("labels.png");
  write(path);
  // The printer's picture of the same frame on the same device: its images, each with the
  // labels following all atoms, then the marks and the grid. (The screen's differs by the
  // device rules of the renderer: fills with a pen, narrower label boxes.)
  wxBitmap printed(300, 240, wxDisplayDepth());
  {
    wxMemoryDC dc(printed);
    WxDcTarget target(dc);
    wxgen.curdc = &target;
    target.clear(wxgen.backcolor);
    const RasterScreen screen = beginrasterrun();
    wxgen.outdevice = OutDevice::printer;
    wxgen.devkind = DevKind::raster;
    wxgen.aspect = 1;
    double x0 = 0, y0 = 0, w = 300, h = 240;
    int iw, ih, ix, iy;
    prsets(x0, y0, w, h, iw, ih, ix, iy);
    prinloop(x0, y0, w, h);
    endrasterrun(screen);
    wxgen.curdc = nullptr;
    dc.SelectObject(wxNullBitmap);
  }
  const wxImage file = load(path), reference = printed.ConvertToImage();
  ASSERT_TRUE(file.IsOk());
  ASSERT_EQ(file.GetWidth(), 300);
  long differ = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 300; ++x) differ += at(file, x, y) != at(reference, x, y);
  EXPECT_EQ(differ, 0);
  int ink = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 300; ++x) ink += at(file, x, y) == 0;
  EXPECT_GT(ink, 200) << "black labels and marks";
}

TEST_F(RasterFiles, SaveGraphicsWindowWritesTheCachedPictureOrOffersIt) {
  open(400, 300);
  ASSERT_TRUE(settleuntil([] { return wxgen.dirty == 0 && cachedbitmap() && cachedbitmap()->IsOk(); }));
  const std::string path = dir.file("window.png");
  wxString title;
  wxTEST_DIALOG(command(13879), Answer<wxDialog>([](wxDialog*) { return static_cast<int>(wxID_OK); }),
                ChooseFile(path, &title));
  EXPECT_EQ(title, "Write a raster file");
  const wxImage saved = load(path), cached = cachedbitmap()->ConvertToImage();
  ASSERT_TRUE(saved.IsOk());
  ASSERT_EQ(saved.GetWidth(), cached.GetWidth());
  ASSERT_EQ(saved.GetHeight(), cached.GetHeight());
  EXPECT_EQ(memcmp(saved.GetData(), cached.GetData(), static_cast<size_t>(saved.GetWidth()) * saved.GetHeight() * 3),
            0);
  if (imagemagick()) {
    // The same picture read by an independent reader.
    const std::string copy = dir.file("cached.bmp");
    ASSERT_TRUE(cached.SaveFile(copy, wxBITMAP_TYPE_BMP));
    EXPECT_EQ(run("/usr/bin/compare -metric AE " + path + " " + copy + " null:"), "0");
  }
  // To the primary selection, and the clipboard selection left for the text windows.
  wxscreenfile(1, cachedbitmap());
  EXPECT_TRUE(ui.shown.empty());
  wxTheClipboard->UsePrimarySelection(true);
  ASSERT_TRUE(wxTheClipboard->Open());
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
  wxTheClipboard->Close();
  wxTheClipboard->UsePrimarySelection(false);
  // Without a picture nothing happens.
  wxscreenfile(0, nullptr);
  EXPECT_TRUE(ui.shown.empty());
}

// ---- the raster dialog

using dialogfields::settext;
using dialogfields::text;
void pick(wxWindow* d, int id, int n) { dialogfields::select(d, id, n); }

enum { ID_RES = 18465, ID_FILETYPE = 18468, ID_ACROSS = 18477, ID_DOWN = 18478, ID_UNITS = 18484,
       ID_PIXELS = 18496, ID_DPI = 18497 };

TEST_F(RasterFiles, DialogShowsTheFrameInEveryUnitAndOkWritesIt) {
  wxgen.unitcm = 0;
  wxgen.unitfac = 1;
  std::strcpy(wxgen.unitname[0], "in.");
  std::strcpy(wxgen.unitname[1], "cm.");
  Craster cancelled;
  whenshown<Craster>([&](Craster* d) {
    EXPECT_EQ(d->GetTitle(), "Raster (Bitmap) File - Structure Drawing");
    EXPECT_EQ(d->helppage, "hidd_output_raster.htm");
    EXPECT_EQ(d->FindWindow(ID_RES)->GetLabel(), "Current screen resolution (dots per in.): 72");
    auto* sizes = dynamic_cast<wxRadioBox*>(d->FindWindow(ID_PIXELS));
    EXPECT_TRUE(sizes->IsItemShown(0));
    EXPECT_FALSE(sizes->IsItemShown(1));
    EXPECT_FALSE(sizes->IsItemShown(2));
    EXPECT_TRUE(sizes->IsItemShown(3));
    EXPECT_EQ(text(d, ID_ACROSS), "3");
    EXPECT_EQ(text(d, ID_DPI), "96");
    pick(d, ID_UNITS, 0);
    EXPECT_EQ(text(d, ID_ACROSS), "288");
    EXPECT_EQ(text(d, ID_DOWN), "288");
    EXPECT_EQ(text(d, ID_DPI), "1");
    pick(d, ID_UNITS, 2);
    EXPECT_EQ(text(d, ID_ACROSS), "7.62");
    EXPECT_EQ(text(d, ID_DOWN), "7.62");
    EXPECT_EQ(text(d, ID_DPI).rfind("37.795275", 0), 0u) << text(d, ID_DPI);
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(cancelled.dodialog(0, grframe, "Structure Drawing"), 0);
  EXPECT_EQ(wxgen.rastsizex, 3) << "Cancel keeps the frame";
  EXPECT_EQ(wxgen.frameunits, 2);

  // 100 dots per centimetre, 10 x 5 cm: a file of 1000 x 500 pixels.
  const std::string path = dir.file("cm.png");
  Craster dialog;
  whenshown<Craster>([&](Craster* d) {
    pick(d, ID_UNITS, 2);
    settext(d, ID_DPI, "100");
    settext(d, ID_ACROSS, "10");
    settext(d, ID_DOWN, "5");
    click(d, ID_DIALOG_OK);
  });
  {
    AnswerFiles chooser(path);
    EXPECT_EQ(dialog.dodialog(0, grframe, "Structure Drawing"), 1);
    EXPECT_EQ(chooser.seen, 1);
  }
  EXPECT_NEAR(wxgen.rastdpi, 254, 1e-9);
  EXPECT_EQ(wxgen.frameunits, 3);
  EXPECT_EQ(wxgen.printing, 0);
  EXPECT_EQ(wxgen.devdpi, 72) << "the screen's resolution back";
  const wxImage im = load(path);
  EXPECT_EQ(im.GetWidth(), 1000);
  EXPECT_EQ(im.GetHeight(), 500);
  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  EXPECT_EQ(screenresolutiontext(), "Current screen resolution (dots per cm.): 28");
}

// ---- the print dialog

enum { ID_PRUNITS = 18512, ID_PRSZACR = 18488, ID_PRRES = 18511 };

TEST_F(RasterFiles, PrintDialogLimitsUnitsAndMethod) {
  wxgen.prkind = 0;
  wxgen.frameunits = 1;
  wxgen.prsizex = 4;
  wxgen.prviaps = 1;
  wxgen.prviabm = 0;
  wxgen.drawmode = DrawMode::glsingle;
  Cgprint dialog;
  whenshown<Cgprint>([&](Cgprint* d) {
    EXPECT_EQ(d->GetTitle(), "Print Structure Image");
    EXPECT_EQ(d->helppage, "hidd_printgraph.htm");
    EXPECT_EQ(dynamic_cast<wxRadioBox*>(d->FindWindow(ID_PRUNITS))->GetSelection(), 0) << "dots open in inches";
    EXPECT_EQ(text(d, ID_PRSZACR), "4");
    pick(d, ID_PRUNITS, 1);
    EXPECT_EQ(text(d, ID_PRSZACR), "10.16");
    pick(d, ID_PRUNITS, 0);
    EXPECT_EQ(text(d, ID_PRSZACR), "4");
    for (const char* refused : {"49", "4801"}) {
      ui.clear();
      settext(d, ID_PRRES, refused);
      click(d, ID_DIALOG_OK);
      EXPECT_TRUE(d->IsModal()) << refused;
      ASSERT_FALSE(ui.shown.empty()) << refused;
      EXPECT_EQ(ui.shown[0].caption, "Error retrieving number from input box");
    }
    EXPECT_TRUE(ui.sawText("Value of 4801 is higher than limit of 4800"));
    settext(d, ID_PRRES, "49");
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(ui.sawText("Value of 49 is lower than limit of 50"));
    settext(d, ID_PRRES, "50");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(dialog.dodialog(grframe), 1);
  EXPECT_EQ(wxgen.prdpi, 50);
  EXPECT_EQ(wxgen.prviabm, 1);
  EXPECT_EQ(wxgen.prviaps, 0);
  EXPECT_EQ(wxgen.frameunits, 2);
  EXPECT_EQ(wxgen.prcheck1, 1);
  Cgprint top;
  whenshown<Cgprint>([&](Cgprint* d) {
    settext(d, ID_PRRES, "4800");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(top.dodialog(grframe), 1);
  EXPECT_EQ(wxgen.prdpi, 4800);
  // Cancel after a switch of units keeps the unit.
  Cgprint cancelled;
  whenshown<Cgprint>([&](Cgprint* d) {
    pick(d, ID_PRUNITS, 1);
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(cancelled.dodialog(grframe), 0);
  EXPECT_EQ(wxgen.frameunits, 2);
}

// ---- printing onto a memory device

// The page settings of the printing tests: Letter with the start-up margins, a blue
// background, the structure's kind of graph.
void printsettings() {
  wxgen.backcolor = static_cast<unsigned>(rgb2cref(0, 0, 255));
  wxgen.prdpi = 300;
  wxgen.prframe = 0;
  wxgen.marginleft = 0.5;
  wxgen.marginright = 0.5;
  wxgen.margintop = 1.1;
  wxgen.marginbottom = 0.5;
  wxgen.prkind = 0;
  wxgen.prback = 1;
  wxgen.prcolor = 1;
}

// One page of pw x ph pixels at `ppi` (Letter at 600 unless told); `origin` and `clip` as
// the page left them.
wxBitmap page(wxPoint* origin = nullptr, wxRect* clip = nullptr, int pw = 5100, int ph = 6600, int ppi = 600) {
  wxBitmap paper(pw, ph, wxDisplayDepth());
  wxMemoryDC dc(paper);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  MyPrintout printout("ORVEX Graphic Printout");
  printout.SetDC(&dc);
  printout.SetPPIPrinter(ppi, ppi);
  printout.SetPageSizePixels(pw, ph);
  EXPECT_TRUE(printout.OnPrintPage(1));
  if (origin) *origin = dc.GetDeviceOrigin();
  if (clip) {
    wxCoord x, y, w, h;
    dc.GetClippingBox(&x, &y, &w, &h);
    *clip = wxRect(x, y, w, h);
  }
  dc.SelectObject(wxNullBitmap);
  return paper;
}

// Blue exactly over `area` (empty: none), white around it: along rows and columns through its
// edges, its middle and the paper's margins.
void expectblue(const wxBitmap& paper, const wxRect& area) {
  const unsigned white = 0xffffff, blue = static_cast<unsigned>(rgb2cref(0, 0, 255));
  const int W = paper.GetWidth(), H = paper.GetHeight();
  std::vector<int> rows{10, H / 2, H - 10}, cols{10, W / 2, W - 10};
  if (!area.IsEmpty()) {
    for (int y : {area.GetTop() - 1, area.GetTop(), area.GetBottom(), area.GetBottom() + 1}) rows.push_back(y);
    for (int x : {area.GetLeft() - 1, area.GetLeft(), area.GetRight(), area.GetRight() + 1}) cols.push_back(x);
  }
  for (int y : rows) {
    const wxImage row = paper.GetSubBitmap(wxRect(0, y, W, 1)).ConvertToImage();
    for (int x = 0; x < W; ++x) ASSERT_EQ(at(row, x, 0), area.Contains(x, y) ? blue : white) << x << "," << y;
  }
  for (int x : cols) {
    const wxImage col = paper.GetSubBitmap(wxRect(x, 0, 1, H)).ConvertToImage();
    for (int y = 0; y < H; ++y) ASSERT_EQ(at(col, 0, y), area.Contains(x, y) ? blue : white) << x << "," << y;
  }
}

TEST_F(OffscreenPictures, PrintedLetterPageAtThreeHundredDotsPerInch) {
  printsettings();
  MyPrintout printout("t");
  int minp, maxp, from, to;
  printout.GetPageInfo(&minp, &maxp, &from, &to);
  EXPECT_EQ(minp + maxp + from + to, 4);
  EXPECT_TRUE(printout.HasPage(1));
  EXPECT_FALSE(printout.HasPage(2));
  wxPoint origin;
  wxRect clip;
  wxgen.bwscreen = 1;
  const wxBitmap paper = page(&origin, &clip);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(origin, wxPoint(300, 660));
  EXPECT_EQ(clip, wxRect(0, 0, 2250, 2820));
  // 2250 x 2820 pixels, each covering 2 x 2 of the printer's.
  expectblue(paper, wxRect(wxPoint(300, 660), wxPoint(4799, 6299)));
  EXPECT_EQ(wxgen.bwscreen, 1) << "the screen's value back";
  EXPECT_EQ(wxgen.curdc, nullptr);
}

TEST_F(OffscreenPictures, PrintedWithoutBackgroundWhiteAndTooFineAnEmptyPage) {
  printsettings();
  // Letter at 150 pixels per inch, laid out at 75 dots per inch: the same page, smaller.
  wxgen.prdpi = 75;
  wxgen.prback = 0;
  wxPoint origin;
  expectblue(page(&origin, nullptr, 1275, 1650, 150), wxRect());
  EXPECT_EQ(origin, wxPoint(74, 164));
  EXPECT_TRUE(ui.shown.empty());
  wxgen.prback = 1;
  expectblue(page(nullptr, nullptr, 1275, 1650, 150), wxRect(wxPoint(74, 164), wxPoint(74 + 2 * 562 - 1, 164 + 2 * 705 - 1)));
  // At 600 dots per inch Letter is 4500 x 5640 dots, beyond the off-screen picture.
  wxgen.prdpi = 600;
  expectblue(page(nullptr, nullptr, 2550, 3300, 300), wxRect());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "OSMesaMakeCurrent failed!");
  EXPECT_EQ(ui.shown[0].caption, "Error");
  // Margins wider than the page: the same refusal.
  ui.clear();
  wxgen.prdpi = 75;
  wxgen.marginleft = wxgen.marginright = 5;
  expectblue(page(nullptr, nullptr, 1275, 1650, 150), wxRect());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "OSMesaMakeCurrent failed!");
}

TEST_F(OffscreenPictures, PrintingReportsOnlyAFailureThatIsNoCancel) {
  reportprint(false, wxPRINTER_CANCELLED);
  reportprint(true, wxPRINTER_NO_ERROR);
  EXPECT_TRUE(ui.shown.empty());
  reportprint(false, wxPRINTER_ERROR);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "There was a problem printing.\nPerhaps your current printer is not set correctly?");
  EXPECT_EQ(ui.shown[0].caption, "Printing");
}

// ---- the road from the command line to a raster file

TEST_F(RasterFiles, NaclFromTheCommandLineToAPngIn2dAndOpenGl) {
  const int glattributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};
  const bool gl = wxGLCanvas::IsDisplaySupported(glattributes);
  for (int nohwgl : {0, 1}) {
    wxgen.nohwgl = nohwgl;
    if (nohwgl) calculatenacl();  // closing the window before reset the data state
    GraxFrame* f = open(400, 300);
    for (int mode : {DrawMode::single2d, DrawMode::glsingle}) {
      if (mode == DrawMode::glsingle && nohwgl == 0 && !gl) continue;
      f->do2d3dmode(mode);
      ASSERT_TRUE(settleuntil([] { return wxgen.dirty == 0 && cachedbitmap() && cachedbitmap()->IsOk(); }))
          << mode << " " << nohwgl << " dirty " << wxgen.dirty << " bitmap " << cachedbitmap();
      // The window's own picture shows the structure.
      const wxImage shown = cachedbitmap()->ConvertToImage();
      EXPECT_GT(shades(shown, 128, 0, 255), 100) << "Na on the screen, " << mode << " " << nohwgl;
      EXPECT_GT(shades(shown, 0, 255, 0), 100) << "Cl on the screen, " << mode << " " << nohwgl;
      const std::string path = dir.file("road" + std::to_string(mode) + std::to_string(nohwgl) + ".png");
      wxTEST_DIALOG(command(13873), Answer<Craster>([](Craster* d) {
                      EXPECT_EQ(d->GetTitle(), "Raster (Bitmap) File - Structure Drawing");
                      return static_cast<int>(ID_DIALOG_OK);
                    }),
                    ChooseFile(path));
      EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
      const wxImage im = load(path);
      ASSERT_TRUE(im.IsOk()) << path;
      EXPECT_EQ(im.GetWidth(), 288);
      EXPECT_GT(shades(im, 128, 0, 255), 100) << "Na, " << mode << " " << nohwgl;
      EXPECT_GT(shades(im, 0, 255, 0), 100) << "Cl, " << mode << " " << nohwgl;
      EXPECT_EQ(wxgen.printing, 0);
    }
    f->Destroy();
    settle();
  }
}

// The Print command in an OpenGL mode: the print options, then the library's printer dialog;
// cancelling that shows nothing and the window is drawn again.
class PrintOptionsThenCancel : public wxModalDialogHook {
 public:
  PrintOptionsThenCancel() { Register(); }
  ~PrintOptionsThenCancel() override { Unregister(); }
  std::vector<std::string> seen;

 protected:
  int Enter(wxDialog* dialog) override {
    const bool options = dynamic_cast<Cgprint*>(dialog) != nullptr;
    seen.push_back(options ? "Cgprint" : wxString(dialog->GetClassInfo()->GetClassName()).ToStdString());
    return options ? static_cast<int>(ID_DIALOG_OK) : static_cast<int>(wxID_CANCEL);
  }
  void Exit(wxDialog*) override {}
};

TEST_F(RasterFiles, CancelledPrinterDialogShowsNothing) {
  wxgen.nohwgl = 1;
  GraxFrame* f = open(400, 300);
  f->do2d3dmode(DrawMode::glsingle);
  settle();
  wxgen.dirty = 0;
  {
    PrintOptionsThenCancel answers;
    command(13865);
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[0], "Cgprint");
    EXPECT_EQ(wxPrinter::GetLastError(), wxPRINTER_CANCELLED) << answers.seen[1];
  }
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(wxgen.printing, 0);
  EXPECT_EQ(wxgen.dirty, 1) << "redrawn";
  EXPECT_EQ(wxgen.prviabm, 1);
}

}  // namespace rasteroutput
