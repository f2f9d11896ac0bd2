// One scene drawn by both roads of the 2-D renderer: on a memory bitmap through the wx draw
// target, and as PostScript rendered by Ghostscript. Cut outlines and painting order must put
// every atom's colour in the same place.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../support/tempdir.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/reset.h"
#include "render2d/depthsort.h"
#include "render2d/scene.h"
#include "render2d/shading.h"
#include "render2d/sinks.h"
#include "render2d/wx/wxdctarget.h"
#include "settings/defaults.h"

namespace {

// Draws one small scene twice and demands nearly the same picture both times. scene() rebuilds the
// shared globals bc, wxgen, inat, gnatom and gnbond before each pass. The first pass paints a
// bitmap through a draw target; the second collects PostScript text, which is wrapped in a small
// prologue and turned into a PNG by the external gs program. classify() then reduces both images
// to colour indices, and the test compares area overlap and centroid for each atom colour.
constexpr int S = 256;
constexpr unsigned kColours[4] = {0xffffff, 0x0000ff, 0x00c000, 0xc00000};  // white, then atoms

// Two atoms of radius 1 at one depth whose spheres overlap (bond length stored negative),
// and a smaller nearer atom over both, in flat colours without rims.
void scene() {
  // Clears what an earlier call left, since the test builds the scene once for each pass.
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
  // The first coordinate is depth, so the atom at 1.2 lies in front. The other two are 1.5 apart,
  // less than their summed radii of 2, which forces a cut outline.
  const double xyz[3][3] = {{0, -0.75, -0.3}, {0, 0.75, -0.3}, {1.2, 0.1, 0.5}};
  for (int i = 0; i < 3; ++i) {
    gnatom[i] = _gnatom{};
    // Atom numbers count from 1 while the arrays count from 0; at1 and at2 below do the same.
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
  // Equal screen and print scales make the two pictures comparable pixel by pixel.
  wxgen.scrscale = wxgen.prscale = 40;
  wxgen.xcen = wxgen.ycen = S / 2;
  wxgen.orgx = wxgen.orgy = S / 2;
  wxgen.aspect = 1;
  wxgen.upright = 1;
  bc.resort = 1;
  sortht(bc.nsort);
}

std::string ghostscript(const std::string& eps, const std::string& png) {
  // At 72 dpi one PostScript unit is one pixel. Alpha bits of 1 switch off antialiasing, and 2>&1
  // brings error text into the returned string, so an empty result means a quiet run.
  std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -g256x256 "
                    "-dGraphicsAlphaBits=1 -dTextAlphaBits=1 -sOutputFile='" +
                    png + "' '" + eps + "' 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    if (pclose(p) != 0) out += "(exit status not 0)";
  }
  return out;
}

// Index of the scene colour nearest to each pixel.
std::vector<int> classify(const wxImage& img) {
  std::vector<int> out(S * S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      int best = 0;
      // The value -1 means no colour has been tried yet; on a tie the lower index stays.
      long bestd = -1;
      for (int c = 0; c < 4; ++c) {
        long dr = img.GetRed(x, y) - cref2rgb(kColours[c], 0), dg = img.GetGreen(x, y) - cref2rgb(kColours[c], 1),
             db = img.GetBlue(x, y) - cref2rgb(kColours[c], 2);
        long d = dr * dr + dg * dg + db * db;
        if (bestd < 0 || d < bestd) {
          best = c;
          bestd = d;
        }
      }
      out[y * S + x] = best;
    }
  return out;
}

TEST(ScenePixels, ScreenAndPostScriptRoadsAgree) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  TempDir dir;

  scene();
  wxBitmap bitmap(S, S, 24);
  {
    // The block ends the DC's hold on the bitmap before it is converted, and curdc is cleared
    // before its target goes away.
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
  wxImage screen = bitmap.ConvertToImage();

  scene();
  StringSink body;
  {
    ScopedPsSink sink(&body);
    wxgen.outdevice = OutDevice::postscript;
    wxgen.devkind = DevKind::postscript;
    wxgen.psdpi = 72;
    wxgen.psbw = 0;
    bc.prefflag6 = 1;
    inishd();
    draw();
  }
  std::string eps = dir.file("scene.eps"), png = dir.file("scene.png");
  {
    std::ofstream f(eps);
    // The prologue defines the one-letter operators used by the body. Its last line flips y to run
    // downwards as on the screen: y = 10 lands at 256 - 10 = 246.
    f << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 256 256\n"
         "/ordict 20 dict def\nordict begin\n"
         "/g {setgray} bind def\n/m {moveto} bind def\n/l {lineto} bind def\n/n {newpath} bind def\n"
         "/c {closepath} bind def\n/r {grestore} bind def\n/v {gsave} bind def\n/s {stroke} bind def\n"
         "/d {setdash} bind def\n/w {setlinewidth} bind def\n/f {fill} bind def\n/a {arc} bind def\n"
         "/q {setrgbcolor} bind def\n"
         "1 -1 scale 0 -256 translate\n"
      << body.text << "end showpage\n";
  }
  std::string gsout = ghostscript(eps, png);
  ASSERT_EQ(gsout, "") << body.text;
  wxImage paper;
  ASSERT_TRUE(paper.LoadFile(png, wxBITMAP_TYPE_PNG));
  ASSERT_EQ(paper.GetWidth(), S);
  if (const char* keep = std::getenv("ORVEX_KEEP_PNG")) {
    screen.SaveFile(std::string(keep) + "-screen.png", wxBITMAP_TYPE_PNG);
    paper.SaveFile(std::string(keep) + "-ps.png", wxBITMAP_TYPE_PNG);
  }

  std::vector<int> a = classify(screen), b = classify(paper);
  // Index 0, the white background, is left out because its large area would hide differences.
  for (int c = 1; c < 4; ++c) {
    SCOPED_TRACE(c);
    long inter = 0, uni = 0, na = 0, nb = 0;
    double ax = 0, ay = 0, bx = 0, by = 0;
    for (int i = 0; i < S * S; ++i) {
      bool ia = a[i] == c, ib = b[i] == c;
      inter += ia && ib;
      uni += ia || ib;
      if (ia) ++na, ax += i % S, ay += i / S;
      if (ib) ++nb, bx += i % S, by += i / S;
    }
    // The minimum also keeps the divisions below away from zero.
    ASSERT_GT(na, 500);
    ASSERT_GT(nb, 500);
    // Shared pixels over covered pixels: 3150 shared out of 3250 gives 0.969 and fails.
    EXPECT_GE(static_cast<double>(inter) / uni, 0.97) << ax / na << " " << bx / nb << " " << ay / na << " " << by / nb << " " << na << " " << nb;
    EXPECT_NEAR(ax / na, bx / nb, 1.0);
    EXPECT_NEAR(ay / na, by / nb, 1.0);
  }
  delallpt();
}

}  // namespace
