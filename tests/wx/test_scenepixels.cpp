// One scene drawn by both roads of the 2-D renderer: on a memory bitmap through the wx draw
// target, and as PostScript rendered by Ghostscript. Cut outlines and painting order must put
// every atom's colour in the same place.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../support/psprolog.h"
#include "../support/tempdir.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/reset.h"
#include "output/outputdevices.h"
#include "render2d/depthsort.h"
#include "render2d/devicehooks.h"
#include "render2d/scene.h"
#include "render2d/shading.h"
#include "render2d/sinks.h"
#include "render2d/wx/wxdctarget.h"
#include "settings/defaults.h"

namespace {

constexpr int S = 256;
constexpr unsigned kColours[4] = {0xffffff, 0x0000ff, 0x00c000, 0xc00000};  // white, then atoms

// Two atoms of radius 1 at one depth whose spheres overlap (bond length stored negative),
// and a smaller nearer atom over both, in flat colours without rims.
void scene() {
  delallpt();
  initatoms();
  bc.shadeatoms = 0;
  bc.atomrims = 0;
  bc.fading = 0;
  wxgen.bwout = 0;
  wxgen.backcolor = 0xffffff;
  ASSERT_EQ(nalinat(3), 1);
  const double radii[3] = {1, 1, 0.8};
  for (int i = 0; i < 3; ++i) {
    inat[i] = _inat{};
    inat[i].radius = radii[i];
    inat[i].fillcol = kColours[i + 1];
  }
  bc.natom = 3;
  ASSERT_EQ(nalgnatom(3), 1);
  const double xyz[3][3] = {{0, -0.75, -0.3}, {0, 0.75, -0.3}, {1.2, 0.1, 0.5}};
  for (int i = 0; i < 3; ++i) {
    gnatom[i] = _gnatom{};
    gnatom[i].inatno = i + 1;
    gnatom[i].plotcode = 1;
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = xyz[i][k];
  }
  bc.ngnatom = 3;
  ASSERT_EQ(nalgnbond(1), 1);
  gnbond[0] = _gnbond{};
  gnbond[0].at1 = 1;
  gnbond[0].at2 = 2;
  gnbond[0].length = -1.5;
  bc.ngnbond = 1;
  bc.bondovflag = 1;
  wxgen.scrscale = wxgen.prscale = 40;
  wxgen.xcen = wxgen.ycen = S / 2;
  wxgen.orgx = wxgen.orgy = S / 2;
  wxgen.aspect = 1;
  wxgen.upright = 1;
  bc.resort = 1;
  sortht(bc.nsort);
}

// Three atoms joined by cylinder bonds thinner than the atoms, at different depths, so that
// each bond cuts the outlines of its atoms with its side lines, its far end or its near cap.
void bondedspheres() {
  scene();
  ASSERT_EQ(ialinbo(1), 1);
  inbo[0] = _inbo{};
  inbo[0].radius = 0.35;
  inbo[0].fillcol = inbo[0].rimcol = kColours[3];
  bc.nbond = 1;
  const double xyz[3][3] = {{0, -1.3, -0.6}, {-0.9, 1.1, -0.4}, {0.9, 0.2, 1.1}};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = xyz[i][k];
  const double radii[3] = {0.9, 0.8, 0.7};
  for (int i = 0; i < 3; ++i) inat[i].radius = radii[i];
  ASSERT_EQ(nalgnbond(2), 1);
  for (int i = 0; i < 2; ++i) {
    gnbond[i] = _gnbond{};
    gnbond[i].at1 = 3;
    gnbond[i].at2 = i + 1;
    gnbond[i].spec = 1;
    gnbond[i].length = std::sqrt(std::pow(xyz[2][0] - xyz[i][0], 2) + std::pow(xyz[2][1] - xyz[i][1], 2) +
                                 std::pow(xyz[2][2] - xyz[i][2], 2));
  }
  bc.ngnbond = 2;
  bc.shadebonds = 0;
  bc.bondrims = 0;
  bc.bocolmode = 0;
  bc.resort = 1;
  sortht(bc.nsort);
}

std::string ghostscript(const std::string& eps, const std::string& png, int size = S) {
  std::string out, g = std::to_string(size);
  if (rungs("-sDEVICE=png16m -r72 -g" + g + "x" + g + " -dGraphicsAlphaBits=1 -dTextAlphaBits=1 -sOutputFile='" +
                png + "' '" + eps + "'",
            out) != 0)
    out += "(exit status not 0)";
  return out;
}

// The document around a drawing of size x size dots: prolog, y turned up, the drawing.
void writeeps(const std::string& path, const std::string& body, int size = S) {
  std::ofstream f(path);
  f << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " << size << " " << size << "\n"
    << psprolog() << "1 -1 scale 0 -" << size << " translate\n"
    << body << "end showpage\n";
}

// Index of the scene colour nearest to each pixel.
std::vector<int> classify(const wxImage& img, const unsigned* colours, int ncolours, int size = S) {
  std::vector<int> out(size * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int best = 0;
      long bestd = -1;
      for (int c = 0; c < ncolours; ++c) {
        long dr = img.GetRed(x, y) - cref2rgb(colours[c], 0), dg = img.GetGreen(x, y) - cref2rgb(colours[c], 1),
             db = img.GetBlue(x, y) - cref2rgb(colours[c], 2);
        long d = dr * dr + dg * dg + db * db;
        if (bestd < 0 || d < bestd) {
          best = c;
          bestd = d;
        }
      }
      out[y * size + x] = best;
    }
  return out;
}

// Per-colour agreement of the two roads: intersection over union and centroids.
void compare(const std::vector<int>& a, const std::vector<int>& b, int ncolours, int size, long minpixels,
             double miniou = 0.97) {
  for (int c = 1; c < ncolours; ++c) {
    SCOPED_TRACE(c);
    long inter = 0, uni = 0, na = 0, nb = 0;
    double ax = 0, ay = 0, bx = 0, by = 0;
    for (int i = 0; i < size * size; ++i) {
      bool ia = a[i] == c, ib = b[i] == c;
      inter += ia && ib;
      uni += ia || ib;
      if (ia) ++na, ax += i % size, ay += i / size;
      if (ib) ++nb, bx += i % size, by += i / size;
    }
    ASSERT_GT(na, minpixels);
    ASSERT_GT(nb, minpixels);
    EXPECT_GE(static_cast<double>(inter) / uni, miniou) << ax / na << " " << bx / nb << " " << ay / na << " " << by / nb << " " << na << " " << nb;
    EXPECT_NEAR(ax / na, bx / nb, 1.0);
    EXPECT_NEAR(ay / na, by / nb, 1.0);
  }
}

// The scene `make` builds, drawn on a white bitmap of `size` pixels through the device context.
wxImage screenroad(void (*make)(), int size) {
  make();
  wxBitmap bitmap(size, size, 24);
  {
    wxMemoryDC dc(bitmap);
    WxDcTarget target(dc);
    wxgen.curdc = &target;
    wxgen.outdevice = OutDevice::screen;
    wxgen.devkind = DevKind::screen;
    target.clear(0xffffff);
    inishd();
    draw();
    wxgen.curdc = nullptr;
  }
  return bitmap.ConvertToImage();
}

// The same scene as the body of a colour PostScript page: atoms as cut polygons like the
// screen's, or (`outlines`) as the paths of circle and elliptic arcs PostScript fills itself.
void postscriptroad(void (*make)(), StringSink& body, bool outlines = false) {
  make();
  ScopedPsSink sink(&body);
  wxgen.outdevice = OutDevice::postscript;
  wxgen.devkind = DevKind::postscript;
  wxgen.psdpi = 72;
  wxgen.psbw = 0;
  bc.prefflag6 = outlines ? 0 : 1;
  inishd();
  draw();
}

TEST(ScenePixels, ScreenAndPostScriptRoadsAgree) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  TempDir dir;

  const wxImage screen = screenroad(scene, S);
  StringSink body;
  postscriptroad(scene, body);
  std::string eps = dir.file("scene.eps"), png = dir.file("scene.png");
  writeeps(eps, body.text);
  std::string gsout = ghostscript(eps, png);
  ASSERT_EQ(gsout, "") << body.text;
  wxImage paper;
  ASSERT_TRUE(paper.LoadFile(png, wxBITMAP_TYPE_PNG));
  ASSERT_EQ(paper.GetWidth(), S);
  if (const char* keep = std::getenv("ORVEX_KEEP_PNG")) {
    screen.SaveFile(std::string(keep) + "-screen.png", wxBITMAP_TYPE_PNG);
    paper.SaveFile(std::string(keep) + "-ps.png", wxBITMAP_TYPE_PNG);
  }

  compare(classify(screen, kColours, 4), classify(paper, kColours, 4), 4, S, 500);
  delallpt();
}

TEST(ScenePixels, ScreenAndPostScriptOutlinesAgree) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  installoutputdevices();
  TempDir dir;
  int which = 0;
  for (void (*make)() : {scene, bondedspheres}) {
    SCOPED_TRACE(which++);
    const wxImage screen = screenroad(make, S);
    StringSink body;
    postscriptroad(make, body, true);
    std::string eps = dir.file("outlines.eps"), png = dir.file("outlines.png");
    writeeps(eps, body.text);
    ASSERT_EQ(ghostscript(eps, png), "") << body.text;
    wxImage paper;
    ASSERT_TRUE(paper.LoadFile(png, wxBITMAP_TYPE_PNG));
    if (const char* keep = std::getenv("ORVEX_KEEP_PNG")) {
      screen.SaveFile(std::string(keep) + "-outl-screen.png", wxBITMAP_TYPE_PNG);
      paper.SaveFile(std::string(keep) + "-outl-ps.png", wxBITMAP_TYPE_PNG);
    }
    // True arcs against the device's polygons: half a pixel along the rim of small discs; an
    // arc drawn the wrong way round would take half a disc.
    compare(classify(screen, kColours, 4), classify(paper, kColours, 4), 4, S, 500, 0.95);
  }
  installdevicehooks({});
  delallpt();
}

// Three cylinders of radius 1.1 tilted 40 degrees out of the drawing plane between wire-frame
// atoms, the far end receding: each shows an elliptic far end and a filled near cap, 88 px
// wide at 40 px per Angstrom. Flat colours, no rims.
constexpr int S2 = 384;
constexpr unsigned kBondColours[4] = {0xffffff, 0xff0000, 0x00c000, 0x0000c0};

void cylinders() {
  delallpt();
  initatoms();
  bc.shadeatoms = bc.shadebonds = 0;
  bc.atomrims = bc.bondrims = 0;
  bc.bocolmode = 0;
  bc.fading = 0;
  bc.dispmode = ModelMode::standard;
  wxgen.bwout = 0;
  wxgen.backcolor = 0xffffff;
  ASSERT_EQ(nalinat(1), 1);
  inat[0] = _inat{};
  inat[0].radius = 0.5;
  bc.natom = 1;
  ASSERT_EQ(ialinbo(3), 1);
  for (int i = 0; i < 3; ++i) {
    inbo[i] = _inbo{};
    inbo[i].radius = 1.1;
    inbo[i].fillcol = inbo[i].rimcol = kBondColours[i + 1];
  }
  bc.nbond = 3;
  ASSERT_EQ(nalgnatom(6), 1);
  const double s40 = std::sin(40 * M_PI / 180) * 3, c40 = std::cos(40 * M_PI / 180) * 3;
  for (int i = 0; i < 6; ++i) {
    gnatom[i] = _gnatom{};
    gnatom[i].inatno = 1;
    gnatom[i].plotcode = PlotCode::wireframe;
    double z = 2.9 * (1 - i / 2);
    const double xyz[3] = {i % 2 == 0 ? -s40 : 0.0, i % 2 == 0 ? -c40 / 2 : c40 / 2, z};
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = xyz[k];
  }
  bc.ngnatom = 6;
  ASSERT_EQ(nalgnbond(3), 1);
  for (int i = 0; i < 3; ++i) {
    gnbond[i] = _gnbond{};
    gnbond[i].at1 = 2 * i + 1;
    gnbond[i].at2 = 2 * i + 2;
    gnbond[i].length = 3;
    gnbond[i].spec = i + 1;
  }
  bc.ngnbond = 3;
  wxgen.scrscale = wxgen.prscale = 40;
  wxgen.xcen = wxgen.ycen = S2 / 2;
  wxgen.orgx = wxgen.orgy = S2 / 2;
  wxgen.aspect = 1;
  wxgen.upright = 1;
  bc.resort = 1;
  sortht(bc.nsort);
}

TEST(ScenePixels, TiltedCylindersAgreeOnBothRoads) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  TempDir dir;

  const wxImage screen = screenroad(cylinders, S2);
  StringSink body;
  postscriptroad(cylinders, body);
  // Each cylinder: both ends of its outline and the near cap are arcs of the ellipse operator.
  size_t arcs = 0;
  for (size_t at = 0; (at = body.text.find(" e\n", at)) != std::string::npos; ++at) ++arcs;
  EXPECT_EQ(arcs, 9u) << body.text;
  std::string eps = dir.file("cylinders.eps"), png = dir.file("cylinders.png");
  writeeps(eps, body.text, S2);
  ASSERT_EQ(ghostscript(eps, png, S2), "") << body.text;
  wxImage paper;
  ASSERT_TRUE(paper.LoadFile(png, wxBITMAP_TYPE_PNG));
  ASSERT_EQ(paper.GetWidth(), S2);
  if (const char* keep = std::getenv("ORVEX_KEEP_PNG")) {
    screen.SaveFile(std::string(keep) + "-cyl-screen.png", wxBITMAP_TYPE_PNG);
    paper.SaveFile(std::string(keep) + "-cyl-ps.png", wxBITMAP_TYPE_PNG);
  }
  compare(classify(screen, kBondColours, 4, S2), classify(paper, kBondColours, 4, S2), 4, S2, 5000);
  delallpt();
}

}  // namespace
