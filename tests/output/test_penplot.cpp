// The pen-plot run: the file chooser, the window and origin of the frame, the order of the
// parts and pens, a stereo pair, and a run that cannot be written; and the rules of the
// pen-plot output dialog that turn the frame into the run's arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/atomicfile.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "output/cpenplot.h"
#include "output/outputdevices.h"
#include "output/penplot.h"
#include "render2d/devicehooks.h"
#include "tests/render2d/scene.h"
#include "tests/support/bcguard.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"

namespace {

using Lines = std::vector<std::string>;

std::string plotpath;
SaveFileRequest lastplot;
std::string plotanswer(const SaveFileRequest& r) {
  lastplot = r;
  return plotpath;
}

Lines split(const std::string& text) {
  Lines out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

class PenPlotRun : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::reset();
    hooks_ = std::make_unique<ScopedUiHooks>(withchooser());
    installoutputdevices();
    plotpath = dir.file("plot.pgl");
    wxgen.calcerr = 0;
    bc.axcell = 0;
    bc.markon = 0;
    bc.gridon = 0;
    // Fixed scale: 1021 plotter units per Angstrom.
    wxgen.scalemode = 2;
    wxgen.fixpenscale = 1;
    wxgen.disph = wxgen.dispv = 0;
    wxgen.autocentre = 0;
  }
  void TearDown() override {
    AtomicFile::failAfterBytes(-1);
    installdevicehooks({});
    hooks_.reset();
    scene::reset();
  }
  static UiHooks withchooser() {
    UiHooks h = uihooks();
    h.choosesavefile = plotanswer;
    return h;
  }

  // A crystal of one front edge (z 1) and one back edge (z 2), both from y 0 to 1.
  static void crystal() {
    bc.crysatoms = 2;
    for (int e = 1; e <= 2; ++e) {
      const double n = e == 1 ? 0.3 : -0.3;
      gnfc[0][2 * e - 2].normal[0] = gnfc[0][2 * e - 1].normal[0] = n;
      corn[2 * e - 2].xyz[1] = 0, corn[2 * e - 2].xyz[2] = e;
      corn[2 * e - 1].xyz[1] = 1, corn[2 * e - 1].xyz[2] = e;
      bc.edgetab[0][e] = 2 * e - 1, bc.edgetab[1][e] = 2 * e, bc.edgetab[2][e] = 2 * e - 1, bc.edgetab[3][e] = 2 * e;
    }
    bc.ncorner = 4;
    bc.nfacedisp = 4;
    bc.nedge = 2;
    bc.backedges = 2;  // solid
    bc.backedgepen = 1;
    bc.frontedgepen = 2;
  }

  Lines plotted() const { return split(filecontents(plotpath)); }

  BcGuard guard;
  ScopedScriptedUi ui;
  TempDir dir;
  std::unique_ptr<ScopedUiHooks> hooks_;
};

TEST_F(PenPlotRun, FullPageWindowAndOrigin) {
  ppout(0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx);
  EXPECT_EQ(lastplot.message, "Write a Pen-Plot File");
  EXPECT_EQ(lastplot.extension, "pgl");
  EXPECT_NE(lastplot.filter.find("Pen-plot files"), std::string::npos);
  EXPECT_EQ(std::vector<double>(bc.plotclip, bc.plotclip + 4), (std::vector<double>{-5182, 5182, -3981, 3981}));
  EXPECT_EQ(bc.plotseg[0], 5182);
  EXPECT_EQ(bc.plotseg[1], 3981);
  EXPECT_EQ(wxgen.outdevice, OutDevice::plotter);
  EXPECT_EQ(wxgen.devkind, DevKind::plotter);

  // Landscape: the drawing's across runs along the page's short side, +x along plotter +y.
  wxgen.upright = 1;
  crystal();
  ppout(0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx);
  EXPECT_EQ(std::vector<double>(bc.plotclip, bc.plotclip + 4), (std::vector<double>{-3981, 3981, -5182, 5182}));
  const Lines lines = plotted();
  // The front edge from drawing (0, 1) to (1, 1): one Angstrom of +x is 1021 units of +y.
  EXPECT_NE(std::find(lines.begin(), lines.end(), " PU 4161 3981 ;"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), " PD 4161 5002 ;"), lines.end());
}

TEST_F(PenPlotRun, AFrameFromTheDialog) {
  // A 4 x 4 inch frame at 1 inch across and half an inch down.
  wxgen.frameunits = 2;
  PenPlotFields f = penplotfields();
  f.sizeacross = f.sizedown = 4;
  f.offacross = 1;
  f.offdown = 0.5;
  f.outputtype = 1;
  const PenPlotFrame frame = penplotok(f);
  ppout(frame.xoff, frame.yoff, frame.ylen, frame.xlen);
  EXPECT_EQ(bc.plotseg[0], 3063);
  EXPECT_EQ(bc.plotseg[1], 5409.5);
  EXPECT_EQ(std::vector<double>(bc.plotclip, bc.plotclip + 4), (std::vector<double>{-2042, 2042, -2042, 2042}));
}

TEST_F(PenPlotRun, PartsInTheirPens) {
  crystal();
  wxgen.penchange = 2;
  ppout(0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx);
  EXPECT_EQ(plotted(), (Lines{" IN ;", " VS 30 ;", " SP 1 ;", " PU 5182 6023 ;", " PD 6203 6023 ;", " SP 2 ;",
                              " PU 5182 5002 ;", " PD 6203 5002 ;", " PU 0 7962 ;", " SP0 ;"}));
  EXPECT_TRUE(ui.shown.empty());

  // Pens by hand: the plot stops and starts again before each group.
  wxgen.penchange = 1;
  ppout(0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx);
  EXPECT_EQ(plotted(), (Lines{" IN ;", " VS 30 ;", " PU 0 7962 ;", " SP0 ;", " IN ;", " VS 30 ;", " PU 5182 6023 ;",
                              " PD 6203 6023 ;", " PU 0 7962 ;", " SP0 ;", " IN ;", " VS 30 ;", " PU 5182 5002 ;",
                              " PD 6203 5002 ;", " PU 0 7962 ;", " SP0 ;"}));
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Please insert new pen, number 1");
  EXPECT_EQ(ui.shown[1].text, "Please insert new pen, number 2");

  // One pen on a single-pen plotter: no pen line at all.
  ui.clear();
  wxgen.penchange = 0;
  wxgen.pentype = 1;
  ppout(0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx);
  EXPECT_EQ(plotted().size(), 8u);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(PenPlotRun, AnEarlierDrawingErrorLeavesOnlyStartAndEnd) {
  crystal();
  wxgen.calcerr = 1;
  ppout(0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx);
  EXPECT_EQ(plotted(), (Lines{" IN ;", " VS 30 ;", " PU 0 7962 ;", " SP0 ;"}));
}

TEST_F(PenPlotRun, CancelledChooserWritesNothing) {
  plotpath.clear();
  wxgen.outdevice = OutDevice::screen;
  ppout(0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx);
  EXPECT_EQ(wxgen.outdevice, OutDevice::screen);
  EXPECT_EQ(dir.entries(), 0u);
}

TEST_F(PenPlotRun, StereoPairLeavesTheViewAsItWas) {
  crystal();
  wxgen.stereo = 1;
  wxgen.stangle = 3;
  double before[3][3];
  std::memcpy(before, wxgen.rottot, sizeof before);
  ppout(0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx);
  EXPECT_EQ(wxgen.nviews, 2);
  EXPECT_EQ(wxgen.imgshift, 10364 * 0.25);
  const Lines lines = plotted();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), " SP 1 ;"), 2) << "each image starts with its pen";
  EXPECT_EQ(lines.size(), 2u + 2 * (1 + 4) + 2);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(wxgen.rottot[i][j], before[i][j], 1e-12);
}

TEST_F(PenPlotRun, AFailedWriteKeepsTheFileThatWasThere) {
  crystal();
  ppout(0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx);
  const std::string whole = filecontents(plotpath);
  const long size = static_cast<long>(whole.size());
  ASSERT_GT(size, 20);
  std::ofstream(plotpath) << "old plot\n";
  // Fail in the first, a middle and the last line.
  for (long at : {0L, size / 2, size - 1}) {
    SCOPED_TRACE(at);
    ui.clear();
    wxgen.calcerr = 0;
    AtomicFile::failAfterBytes(at);
    ppout(0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx);
    AtomicFile::failAfterBytes(-1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.rfind("WriteFile error - ", 0), 0u) << ui.shown[0].text;
    EXPECT_EQ(filecontents(plotpath), "old plot\n");
    EXPECT_EQ(dir.entries(), 1u) << "no temporary file left";
  }
  EXPECT_EQ(ui.shown[0].text, "WriteFile error - cmxoff2");
  wxgen.calcerr = 0;
  ppout(0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx);
  EXPECT_EQ(filecontents(plotpath), whole);
}

// ---- the dialog's rules

TEST(PenPlotDialogRules, UnitsAndFrame) {
  BcGuard guard;
  scene::reset();
  wxgen.frameunits = 2;
  PenPlotFields f = penplotfields();
  EXPECT_EQ(f.sizeacross, 4);
  EXPECT_EQ(f.unitindex, 1);
  f.offacross = 1;
  f.offdown = 2;
  f.unitindex = 0;  // dots are plotter units
  penplotunits(f);
  EXPECT_DOUBLE_EQ(f.sizeacross, 4084);
  EXPECT_DOUBLE_EQ(f.sizedown, 4084);
  EXPECT_DOUBLE_EQ(f.offacross, 1021);
  EXPECT_DOUBLE_EQ(f.offdown, 2042);
  f.unitindex = 2;
  penplotunits(f);
  EXPECT_DOUBLE_EQ(f.sizeacross, 10.16);
  EXPECT_EQ(f.unitshown, 3);

  // A frame entered in centimetres is stored in inches; the unit shown is not stored.
  f.outputtype = 1;
  f.sizeacross = 2.54 * 3;
  f.offdown = 2.54;
  const PenPlotFrame portrait = penplotok(f);
  EXPECT_DOUBLE_EQ(wxgen.ppsizex, 3);
  EXPECT_DOUBLE_EQ(wxgen.ppoffy, 1);
  EXPECT_EQ(wxgen.frameunits, 2);
  EXPECT_EQ(wxgen.upright, 0);
  EXPECT_DOUBLE_EQ(portrait.xoff, 1021 * wxgen.ppoffx);
  EXPECT_DOUBLE_EQ(portrait.yoff, 1021);
  EXPECT_DOUBLE_EQ(portrait.ylen, 1021 * wxgen.ppsizey);
  EXPECT_DOUBLE_EQ(portrait.xlen, 3063);
  // Landscape exchanges across and down; a full page ignores the frame.
  f.orientation = 1;
  const PenPlotFrame landscape = penplotok(f);
  EXPECT_EQ(wxgen.upright, 1);
  EXPECT_DOUBLE_EQ(landscape.xoff, portrait.yoff);
  EXPECT_DOUBLE_EQ(landscape.yoff, portrait.xoff);
  EXPECT_DOUBLE_EQ(landscape.ylen, portrait.xlen);
  EXPECT_DOUBLE_EQ(landscape.xlen, portrait.ylen);
  f.outputtype = 0;
  const PenPlotFrame page = penplotok(f);
  EXPECT_EQ(page.xoff, 0);
  EXPECT_EQ(page.yoff, 0);
  EXPECT_EQ(page.ylen, 7962);
  EXPECT_EQ(page.xlen, 10364);
  EXPECT_EQ(wxgen.ppframe, 0);
  EXPECT_EQ(wxgen.ppland, 1);
}

}  // namespace
