// PostScript primitives: the exact lines, the page transform, string escaping, and the
// written text read back by Ghostscript.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "../support/tempdir.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"
#include "ghostscript.h"
#include "render_fixture.h"
#include "tests/support/tools.h"

using Lines = std::vector<std::string>;

namespace {

using namespace gs;

// The fixture sets a page of plain numbers, so the expected lines can be worked out by hand: 100
// page units to a drawing unit and the origin at (1200, 1500). Tests that need another scale or
// origin set it again before they write.
class PsPrim : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    wxgen.outdevice = 2;
    wxgen.prscale = 100;
    wxgen.orgx = 1200;
    wxgen.orgy = 1500;
  }
};

TEST_F(PsPrim, PlainPrimitivesWriteOneLineEach) {
  psnewpath();
  psclosepath();
  psgsave();
  psgrestore();
  psfill();
  psstroke();
  psclip();
  psmoveto(0, 0);
  // The coordinate fields are minimum widths: 0 is padded to five characters, while 123456 widens
  // its field and keeps every digit.
  pslineto(123456, -7);
  pssetlw(2.0);
  wxgen.psrgb[0] = 1;
  wxgen.psrgb[1] = 0.5;
  wxgen.psrgb[2] = 1.0 / 3;
  pssetrgb();
  psdash();
  psdoff();
  EXPECT_EQ(pslines(), (Lines{"n", "c", "v", "r", "f", "s", "clip", "    0     0 m",
                              "123456    -7 l", "  2.0 w", " 1.000 0.500 0.333 q",
                              "[ 27.000  33.000]  13.500 d", "[] 0 d"}));
}

TEST_F(PsPrim, GreyGoesThroughTheTransferFunction) {
  // With no custom transfer function the grey is written as given, which is why the same 0.5 gives
  // 0.500 here and 0.700 once the table is on.
  pssetgray(0.5);
  wxgen.pscustomtf = 1;
  // Entry i holds the output for grey i / 10. The table starts as the identity, so only greys
  // between 0.4 and 0.6 are altered by the changed entry 5. For 0.45 the result is 0.4 + 0.5 x
  // (0.7 - 0.4) = 0.55.
  for (int i = 0; i <= 10; ++i) wxgen.pstransfer[i] = i / 10.0;
  wxgen.pstransfer[5] = 0.7;
  pssetgray(0.5);
  pssetgray(0.45);  // halfway between 0.4 and 0.7
  pssetgray(0);
  pssetgray(1);
  EXPECT_EQ(pslines(), (Lines{"0.500 g", "0.700 g", "0.550 g", "0.000 g", "1.000 g"}));
}

TEST_F(PsPrim, PointListsBecomeClosedPaths) {
  wxgen.pts1[0] = {1, 2};
  wxgen.pts1[1] = {3, 4};
  wxgen.pts2[0] = {5, 6};
  // The second argument picks pts1 or pts2 and the first is the number of points. The points are
  // written as page coordinates, without scale or origin. A single point still gives a move and a
  // close, and a count of 0 writes nothing.
  polyps(2, 1);
  polyps(1, 2);
  polyps(0, 1);
  EXPECT_EQ(pslines(), (Lines{"    1     2 m", "    3     4 l", "c", "    5     6 m", "c"}));
}

TEST_F(PsPrim, TransformingPrimitivesPlaceDrawingPointsOnThePage) {
  // The displacement is added before scaling: X = (1 + 0.5) x 100 = 150. Upright, the page point
  // is (1200 + X, 1500 - Y), here (1350, 1300).
  wxgen.disph = 0.5;
  psxmov(1, 2);     // X = 150, Y = 200
  psxlin(-1, 0.25);  // X = -50, Y = 25
  pscirc(0, 0, 1.234, 10, 20);
  pscirc(0, 0, 1, 360, 0);  // a full turn given backwards is written forwards
  psell(1, 0.5, 0, 0, 0.6, 0.8, 0, wxgen.pi);
  // Turned a quarter, the page point is (1200 + Y, 1500 + X), so the same move lands on (1400,
  // 1650). Arc angles gain 90 degrees, and the ellipse's axis direction (0.6, 0.8) becomes (0.8,
  // -0.6).
  wxgen.upright = 0;
  psxmov(1, 2);
  pscirc(0, 0, 1, 0, 360);
  pscirc(0, 0, 1, 360, 0);
  psell(1, 0.5, 0, 0, 0.6, 0.8, 0, wxgen.pi);
  EXPECT_EQ(pslines(),
            (Lines{" 1350  1300 m", " 1150  1475 l", " 1250  1500   123   10.000  20.000 a",
                   " 1250  1500   100    0.000 360.000 a",
                   "   100.00    50.00  1250.00  1500.00  0.60000  0.80000    0.000  180.000 e",
                   " 1400  1650 m", " 1200  1550   100   90.000 450.000 a",
                   " 1200  1550   100   90.000 450.000 a",
                   "   100.00    50.00  1200.00  1550.00  0.80000 -0.60000    0.000  180.000 e"}));
}

// Numbers held at the page's reach fill their fields: a blank still stands between them.
TEST_F(PsPrim, NumbersThatFillTheirFieldsStayApart) {
  pscirc(0, 0, 1, 1e7, -1e7);
  // The ellipse's angles are in radians and come out mirrored and swapped: the huge end angle
  // fills the first angle field as the negative limit, and the start angle 0 gives 180 in the
  // second.
  psell(1e12, 1e12, -1e12, 0, 1, 0, 0, 1e12);
  EXPECT_EQ(pslines(), (Lines{" 1200  1500   100  1000000.000 -1000000.000 a",
                              " 1000000.00 1000000.00 -1000000.00  1500.00  1.00000  0.00000 -1000000.000  180.000 e"}));
}

TEST_F(PsPrim, LongLinesAreWrittenWhole) {
  // The whole line is 307 characters, so a short fixed buffer in psprintf would cut it and lose
  // the closing parenthesis.
  std::string label(300, 'x');
  psprintf("%s show", psstring(label).c_str());
  ASSERT_EQ(pslines().size(), 1u);
  EXPECT_EQ(pslines()[0], "(" + label + ") show");
}

TEST_F(PsPrim, StringsAreEscaped) {
  EXPECT_EQ(psstring("Cl(123"), "(Cl\\(123)");
  EXPECT_EQ(psstring("a)b\\c"), "(a\\)b\\\\c)");
  // Bytes outside printable ASCII become a backslash and three octal digits: tab is 011, newline
  // 012 and 0xe9 is 351. Three digits keep a following digit from being read as part of the code.
  EXPECT_EQ(psstring("tab\there\n\xe9"), "(tab\\011here\\012\\351)");
  EXPECT_EQ(psstring(""), "()");
}

TEST_F(PsPrim, RgbsurfScalesTheCurrentColour) {
  wxgen.curcolor = 0x80ff40;  // red 0x40, green 0xff, blue 0x80
  unsigned c = 1;
  // A first argument of 1 sends the scaled colour to psrgb and leaves c alone; 0 packs it into c
  // and rounds each component.
  rgbsurf(1, 0.5, c);
  EXPECT_EQ(c, 1u);
  EXPECT_DOUBLE_EQ(wxgen.psrgb[0], 32.0 / 255);
  EXPECT_DOUBLE_EQ(wxgen.psrgb[1], 127.5 / 255);
  EXPECT_DOUBLE_EQ(wxgen.psrgb[2], 64.0 / 255);
  rgbsurf(0, 0.5, c);
  EXPECT_EQ(c, 0x408020u);  // 127.5 rounds up
  rgbsurf(1, 2, c);
  EXPECT_DOUBLE_EQ(wxgen.psrgb[1], 2.0);  // PostScript limits colours itself
  rgbsurf(0, 2, c);
  EXPECT_EQ(c, 0xffff80u);  // a packed component cannot spill into its neighbour
  // The arguments are a double and an int, which std::max would not accept without a cast.
  EXPECT_EQ(max(1.5, -2), 1.5);
}

// ---- read back by Ghostscript

TEST_F(PsPrim, GhostscriptReadsTheWrittenPrimitives) {
  SKIP_WITHOUT_TOOLS("gs");
  wxgen.prscale = 10;
  wxgen.orgx = 300;
  wxgen.orgy = 400;
  psize(0.01);
  wxgen.curcolor = 0x3399cc;
  unsigned unused = 0;
  rgbsurf(1, 0.8, unused);
  pssetrgb();
  psnewpath();
  psxmov(-5, -5);
  psxlin(5, -5);
  psxlin(0, 5);
  psclosepath();
  // In PostScript a fill uses up the current path. Saving the state before it and restoring it
  // afterwards brings the triangle back for the stroke.
  psgsave();
  psfill();
  psgrestore();
  pssetgray(0);
  psstroke();
  psdash();
  psnewpath();
  psxmov(-10, 0);
  psxlin(10, 0);
  psstroke();
  psdoff();
  psnewpath();
  pscirc(0, 0, 3, 30, 300);
  psell(4, 2, 0, 0, 0.6, 0.8, 0.5, 2.5);
  psclosepath();
  psstroke();
  wxgen.pts2[0] = {10, 10};
  wxgen.pts2[1] = {50, 10};
  wxgen.pts2[2] = {30, 40};
  psnewpath();
  polyps(3, 2);
  psfill();
  // A label cut to six letters, "Cl(123)" -> "Cl(123", must not open a string that swallows
  // the rest of the document.
  psprintf("100 100 m %s show", psstring("Cl(123").c_str());
  psprintf("100 200 m %s show", psstring("a)b\\c\x01").c_str());
  TempDir dir;
  std::string out;
  int status = runGs("nullpage", writeDoc(dir, ps.text), out);
  EXPECT_EQ(status, 0) << out;
  // The exit status and the output are both checked, so an error that is only reported in the text
  // also fails the test.
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;

  // The same label unescaped is the fault the escaping prevents.
  out.clear();
  // The inner parenthesis opens a nested string, so the one closing parenthesis ends only that.
  // The rest of the document is then read as string text.
  status = runGs("nullpage", writeDoc(dir, "100 100 m (Cl(123) show\nn 0 0 m\n"), out);
  EXPECT_TRUE(status != 0 || out.find("Error") != std::string::npos) << out;
}

TEST_F(PsPrim, FullCirclesFill) {
  SKIP_WITHOUT_TOOLS("gs");
  wxgen.prscale = 1;
  wxgen.orgx = 200;
  wxgen.orgy = 200;
  psnewpath();
  pscirc(0, 0, 50, 360, 0);
  psclosepath();
  psfill();
  TempDir dir;
  std::string out;
  // The bbox device prints the bounding box of what was painted, which measures the filled area
  // without rendering a picture.
  ASSERT_EQ(runGs("bbox", writeDoc(dir, ps.text), out), 0) << out;
  size_t at = out.find("%%BoundingBox:");
  ASSERT_NE(at, std::string::npos) << out;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Each doubled percent sign in the format matches a single one in the text.
  ASSERT_EQ(std::sscanf(out.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &x0, &y0, &x1, &y1), 4);
  // A disc of radius 50 about (200, 200); "360 0 arc" would have given a single point.
  EXPECT_NEAR(x0, 150, 1);
  EXPECT_NEAR(y0, 150, 1);
  EXPECT_NEAR(x1, 250, 1);
  EXPECT_NEAR(y1, 250, 1);
}

}  // namespace

namespace {

TEST(PsSinks, FileSinkAndTheOpenPostScriptFile) {
  TempDir dir;
  std::string path = dir.file("out.ps");
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  {
    FileSink sink(f);
    // The sink takes the output only within this block. The file stays open after the sink is
    // gone, so the test itself goes on writing to it and closes it.
    ScopedPsSink scoped(&sink);
    psnewpath();
    EXPECT_TRUE(sink.good());
  }
  // Without a sink the lines go to the open document file.
  wxgen.psfile = f;
  psstroke();
  wxgen.psfile = nullptr;
  psfill();  // nowhere
  // Closing flushes the buffer, so it has to come before the file is read back.
  std::fclose(f);
  std::ifstream in(path);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "n\ns\n");
}

TEST(PsSinks, AFailedWriteIsKept) {
  FILE* f = std::fopen("/dev/full", "w");
  if (!f) GTEST_SKIP() << "no /dev/full";
  // Without buffering the full device refuses the byte during write() itself. With a buffer the
  // failure would not show until a flush, after good() had been asked.
  std::setvbuf(f, nullptr, _IONBF, 0);
  FileSink sink(f);
  sink.write("x", 1);
  EXPECT_FALSE(sink.good());
  std::fclose(f);
  // A sink without a file accepts the call and reports the write as failed.
  FileSink none(nullptr);
  none.write("x", 1);
  EXPECT_FALSE(none.good());
}

}  // namespace
