// PostScript atoms, zones and labels: the lines of an uncut atom, the order of cuts, the zone
// table of the default shading, labels with their boxes, many cuts on one atom, and the
// documents Ghostscript must read.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>

#include "../support/psprolog.h"
#include "../support/tempdir.h"
#include "bench/benchmodel.h"
#include "core/arrays.h"
#include "output/psatoms.h"
#include "render2d/atomdraw.h"
#include "render2d/depthsort.h"
#include "render2d/scene.h"
#include "render2d/shading.h"
#include "tests/render2d/render_fixture.h"

namespace {

constexpr double kDeg = M_PI / 180;

class PsAtoms : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    wxgen.outdevice = OutDevice::postscript;
    wxgen.devkind = DevKind::postscript;
    wxgen.tol = 0.0005;
    wxgen.pi = M_PI;
    wxgen.twopi = 2 * M_PI;
    wxgen.halfpi = M_PI / 2;
    wxgen.degrad = kDeg;
    wxgen.prscale = 100;
    wxgen.orgx = wxgen.orgy = 500;
    wxgen.psportrait = 1;
    bc.fontfac = 1;
    bc.nshadezones = 16;
    bc.darkangle = 110;
    bc.darkest = 0.1;
    bc.nsortat = 1000000;
    bc.itembase = 2000000;
  }
  void TearDown() override {
    useoverlaplists(true);
    delallpt();
    RenderTest::TearDown();
  }

  // Atom 1 of radius 1 at the origin and n neighbours of radius 1 at the same depth, 1.5
  // away at the rim angles given (degrees), each overlapping it (bond length stored negative).
  void overlapping(const std::vector<double>& angles) {
    const int n = static_cast<int>(angles.size());
    ASSERT_EQ(nalinat(1), 1);
    inat[0] = _inat{};
    inat[0].radius = 1;
    inat[0].fillcol = 0x0000ff;
    bc.natom = 1;
    ASSERT_EQ(nalgnatom(n + 1), 1);
    for (int i = 0; i <= n; ++i) {
      gnatom[i] = _gnatom{};
      gnatom[i].inatno = 1;
      gnatom[i].plotcode = PlotCode::sphere;
      const double t = i == 0 ? 0 : angles[i - 1] * kDeg, d = i == 0 ? 0 : 1.5;
      const double xyz[3] = {0, d * std::sin(t), d * std::cos(t)};
      for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = xyz[k];
    }
    bc.ngnatom = n + 1;
    ASSERT_EQ(nalgnbond(n), 1);
    for (int i = 0; i < n; ++i) {
      gnbond[i] = _gnbond{};
      gnbond[i].at1 = 1;
      gnbond[i].at2 = i + 2;
      gnbond[i].length = -1.5;
    }
    bc.ngnbond = n;
    bc.bondovflag = 1;
    bc.resort = 1;
    sortht(bc.nsort);
  }

  // Runs Ghostscript's null device on the prolog and the lines written; its exit status.
  int readable() {
    TempDir dir;
    const std::string path = dir.file("t.ps");
    std::ofstream(path) << "%!PS-Adobe-3.0\n" << psprolog() << "/Helvetica findfont 40 scalefont setfont\n"
                        << ps.text << "end showpage\n";
    std::string out;
    int status = rungs("-sDEVICE=nullpage '" + path + "'", out);
    EXPECT_EQ(out, "");
    return status;
  }

  static bool endswith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
};

TEST_F(PsAtoms, AtomWithoutCutsIsOneFullCircle) {
  const struct {
    int upright;
    const char* arc;
  } cases[] = {{1, "   0.000 360.000 a"}, {0, "  90.000 450.000 a"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.upright);
    overlapping({});
    bc.atomrims = 1;
    wxgen.upright = c.upright;
    ps.text.clear();
    int n = 1;
    psover(n);
    std::vector<std::string> lines = pslines();
    ASSERT_GE(lines.size(), 9u);
    EXPECT_TRUE(endswith(lines[0], " w"));  // the atom's line width
    EXPECT_EQ(lines[1], "n");
    EXPECT_TRUE(endswith(lines[2], c.arc)) << lines[2];
    const std::vector<std::string> rest(lines.begin() + 3, lines.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"c", "v", " 1.000 0.000 0.000 q", "f", "r", " 0.000 0.000 0.000 q", "s"}));
    delallpt();
  }
}

TEST_F(PsAtoms, CutsAreDrawnByTheirMiddleAngles) {
  // Middle angles (after the turn by -90 degrees) 100, 50, 75 in the order the bonds come.
  overlapping({190, 140, 165});
  int n = 1;
  psover(n);
  const PsAtomWork& w = psatomwork();
  ASSERT_EQ(w.order.size(), 3u);
  std::vector<double> mids;
  for (int j : w.order) mids.push_back(w.cuts[j].mid);
  EXPECT_NEAR(mids[0], 50, 1e-5);
  EXPECT_NEAR(mids[1], 75, 1e-5);
  EXPECT_NEAR(mids[2], 100, 1e-5);
  EXPECT_EQ(w.order, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(bc.psarc, 3);
  // Each arc runs from where a cut ends to where the next begins, round the circle.
  int arcs = 0;
  for (const auto& l : pslines()) arcs += endswith(l, " a");
  EXPECT_EQ(arcs, 3);
  EXPECT_EQ(readable(), 0);
}

TEST_F(PsAtoms, FortyCutsOnOneAtom) {
  std::vector<double> angles;
  for (int i = 0; i < 40; ++i) angles.push_back(i * 9.0);
  overlapping(angles);
  bc.atomrims = 1;
  int n = 1;
  psover(n);
  EXPECT_EQ(bc.psarc, 40);
  EXPECT_EQ(psatomwork().order.size(), 40u);
  EXPECT_EQ(readable(), 0);
}

TEST_F(PsAtoms, DefaultZonesInThePictureAreChordsAtEvenCosines) {
  bc.illumvec[0] = 0;
  bc.illumvec[1] = 0.6;
  bc.illumvec[2] = 0.8;
  psini();
  ASSERT_EQ(bc.curzone, 17);
  const std::vector<_pszone>& z = psatomwork().zones;
  ASSERT_EQ(z.size(), 18u);
  const double c110 = std::cos(110 * kDeg);
  const double C = bc.psshade[0], S = bc.psshade[1];
  for (int i = 1; i <= 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(z[i].kind, 1);
    // Both ends of the chord lie at the zone's cosine from the light.
    EXPECT_NEAR(-S * z[i].p1[0] + C * z[i].p1[1], 1 - i * (1 - c110) / 16, 1e-12);
    EXPECT_NEAR(-S * z[i].p2[0] + C * z[i].p2[1], 1 - i * (1 - c110) / 16, 1e-12);
    // Intensity linear in the cosine, taken just inside the zone.
    EXPECT_NEAR(z[i].intensity, 1 - (i - 0.999) / 16, 1e-12);
  }
  EXPECT_NEAR(z[17].intensity, 0, 1e-12);  // the dark side
  // The light's direction in the picture: (-S, C) along (ly, lz).
  EXPECT_NEAR(-S, 0.6, 1e-12);
  EXPECT_NEAR(C, 0.8, 1e-12);
}

TEST_F(PsAtoms, LightAlongTheViewGivesWholeEllipsesOrNothing) {
  bc.illumvec[0] = 1;
  bc.illumvec[1] = bc.illumvec[2] = 0;
  psini();
  const std::vector<_pszone>& z = psatomwork().zones;
  for (int k = 1; k <= bc.curzone; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(z[k].kind == 2 || z[k].kind == 3) << z[k].kind;
  }
}

TEST_F(PsAtoms, ShadedAtomsGiveValidDocuments) {
  const double lights[][3] = {{0.90453, -0.30151, 0.30151}, {1, 0, 0}, {0, 0.6, 0.8}, {-0.5, 0.5, -0.7}};
  for (int bw = 0; bw <= 1; ++bw)
    for (const auto& l : lights) {
      SCOPED_TRACE(l[0]);
      overlapping({30, 200});
      std::memcpy(bc.illumvec, l, sizeof l);
      bc.shadeatoms = 1;
      bc.atomrims = 1;
      wxgen.psbw = wxgen.bwout = bw;
      ps.text.clear();
      psini();
      for (int n = 1; n <= 3; ++n) psover(n);
      EXPECT_NE(ps.text.find("clip"), std::string::npos);
      EXPECT_EQ(readable(), 0);
      delallpt();
    }
}

TEST_F(PsAtoms, ShadedAtomWithoutZonesIsOneFill) {
  // Only a picture sets the zones up; an atom drawn before any is filled once, in the light.
  overlapping({});
  bc.shadeatoms = 1;
  psatomwork().zones.assign(1, _pszone{});
  ps.text.clear();
  int n = 1;
  psover(n);
  const std::vector<std::string> lines = pslines();
  const auto clip = std::find(lines.begin(), lines.end(), "clip");
  ASSERT_NE(clip, lines.end());
  EXPECT_EQ(std::count(clip, lines.end(), "f"), 1);
  EXPECT_EQ(psatomwork().zones.size(), 1u);
  EXPECT_EQ(readable(), 0);
}

TEST_F(PsAtoms, LabelsWithAndWithoutTheirBox) {
  atmlet.opaque = 1;
  atmlet.bgcolor = 0xffffff;
  atmlet.color = 0xff0000;
  const struct {
    int bw, portrait;
    std::vector<std::string> lines;
  } cases[] = {
      {1, 1, {"1.000 g", "20 (O\\(1\\)) 200 100 blab", "0.000 g", "(O\\(1\\)) 210 100 lab"}},
      {0, 1, {" 1.000 1.000 1.000 q", "20 (O\\(1\\)) 200 100 blab", " 0.000 0.000 1.000 q", "(O\\(1\\)) 210 100 lab"}},
      {1, 0, {"1.000 g", "20 (O\\(1\\)) 100 200 blab", "0.000 g", "(O\\(1\\)) 90 200 lab"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bw * 10 + c.portrait);
    wxgen.psbw = c.bw;
    wxgen.psportrait = c.portrait;
    ps.text.clear();
    pslabel(100, 200, "O(1)", "Helvetica", -10);
    std::vector<std::string> lines = pslines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "/Helvetica findfont 41.666668 scalefont setfont");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.lines);
  }
  atmlet.opaque = 0;
  wxgen.psportrait = 1;
  ps.text.clear();
  pslabel(0, 0, "x) show (y\\", "a b", 10);
  EXPECT_EQ(pslines().back(), "(x\\) show \\(y\\\\) 10 0 lab");
  EXPECT_EQ(pslines().front(), "/a-b findfont 41.666668 scalefont setfont");
  // A font scaled to nothing, or to what "%f" writes as 0: no label, since PostScript cannot
  // measure text in it.
  for (double fac : {0.0, 1e-8, std::nan("")}) {
    SCOPED_TRACE(fac);
    bc.fontfac = fac;
    ps.text.clear();
    EXPECT_FALSE(pslabel(0, 0, "O1", "Helvetica", 10));
    EXPECT_EQ(ps.text, "");
  }
  // A font and offsets far beyond the page are held there, the place computed in double: the
  // sums of int fields and the font's quarter cannot overflow.
  bc.fontfac = 1;
  atmlet.dxoff = INT_MAX;
  atmlet.dyoff = INT_MIN;
  ps.text.clear();
  EXPECT_TRUE(pslabel(2e9, -2e9, "O1", "Helvetica", INT_MIN));
  EXPECT_EQ(pslines().front(), "/Helvetica findfont 1000000.000000 scalefont setfont");
  EXPECT_EQ(pslines().back(), "(O1) 1250000 1000000 lab");
  atmlet.dxoff = atmlet.dyoff = 0;
}

TEST_F(PsAtoms, OwnBondListsWriteTheSameDocumentAsTheWholeList) {
  ASSERT_TRUE(benchmodel::gridscene(200, 0.6, 0.2));
  bc.illumvec[0] = 0.9;
  bc.illumvec[1] = -0.3;
  bc.illumvec[2] = 0.3;
  bc.shadeatoms = 1;
  wxgen.prscale = 40;
  inishd();
  bc.resort = 1;
  sortht(bc.nsort);
  std::string documents[2];
  for (int whole = 0; whole <= 1; ++whole) {
    useoverlaplists(whole == 0);
    ps.text.clear();
    draw();
    documents[whole] = ps.text;
  }
  EXPECT_GT(documents[0].size(), 10000u);
  EXPECT_NE(documents[0].find(" e\n"), std::string::npos);  // cut by the bonds
  EXPECT_EQ(documents[0], documents[1]);
}

}  // namespace
