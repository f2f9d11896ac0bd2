// The powder pattern drawing on a recording device and as PostScript.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "diffraction/powder.h"
#include "diffraction/powderdraw.h"
#include "output/outputdevices.h"
#include "output/psdialog.h"
#include "output/psout.h"
#include "render2d/drawtarget.h"
#include "render2d/sinks.h"
#include "strfile/openfile.h"
#include "tests/calc/calcfixture.h"
#include "tests/diffraction/naclpowder.h"
#include "tests/support/psprolog.h"
#include "tests/support/tempdir.h"

namespace {

class PowderDraw : public NaclPowderTest {
 protected:
  static bool hastext(const RecordTarget& t, const std::string& s) {
    for (const auto& c : t.calls)
      if (c.op == RecordTarget::Text && c.text == s) return true;
    return false;
  }
};

TEST_F(PowderDraw, LayoutAtScreenResolution) {
  const PowderLayout l = powderlayout(false, 600, 400, 72.0, 0);
  EXPECT_EQ(l.L, 16);
  EXPECT_EQ(l.S, 5);
  EXPECT_EQ(l.E, 10);
  EXPECT_EQ(l.G, 14);
  EXPECT_EQ(l.T, 7);
  EXPECT_EQ(l.B, 18);
  EXPECT_EQ(l.X0, 32);
}

TEST_F(PowderDraw, LastTickWithinATenth) {
  dffrct.tthmin = 10;
  for (const auto& [tthmax, drawn] : {std::pair{79.95, true}, std::pair{79.85, false}, std::pair{80.0, true}}) {
    dffrct.tthmax = tthmax;
    RecordTarget t;
    ASSERT_EQ(wxdmspec(t, 600, 400, 0, 72.0, 0), 1);
    EXPECT_EQ(hastext(t, "80"), drawn) << tthmax;
    EXPECT_TRUE(hastext(t, "10"));
    EXPECT_FALSE(hastext(t, "0"));
  }
  EXPECT_EQ(dffrct.poworigin[0], 32);
  EXPECT_NEAR(dffrct.powxscale, (600 - 64) / (80.0 - 10), 1e-9);
}

TEST_F(PowderDraw, DefaultsKeptOnlyAfterTheScreen) {
  dffrct.tthmax = 0.0;
  RecordTarget t;
  wxgen.devkind = 4;
  ASSERT_EQ(wxdmspec(t, 600, 400, 0, 150.0, 0), 1);
  EXPECT_EQ(dffrct.tthmax, 0.0);
  wxgen.devkind = 0;
  ASSERT_EQ(wxdmspec(t, 600, 400, 0, 72.0, 0), 1);
  EXPECT_EQ(dffrct.tthmax, 80.0);
  wxgen.datastate = 0;
  RecordTarget none;
  EXPECT_EQ(wxdmspec(none, 600, 400, 0, 72.0, 0), 0);
  EXPECT_TRUE(none.calls.empty());
}

// A reversed range, no lines, odd font sizes: frame and header only, never a fault.
TEST_F(PowderDraw, BadSettingsDrawFrameAndHeader) {
  struct Case {
    double tthmin, tthmax, magnif;
    int size;
  } cases[] = {{60, 10, 1, 12}, {10, 10, 1, 12}, {0, 60, 0, 12}, {0, 60, 1, 0}, {0, 60, 1, -300}};
  for (const Case& c : cases) {
    dffrct.tthmin = c.tthmin;
    dffrct.tthmax = c.tthmax;
    dffrct.magnif = c.magnif;
    dffrct.font.size = c.size;
    RecordTarget t;
    ASSERT_EQ(wxdmspec(t, 600, 400, 0, 72.0, 0), 1);
    EXPECT_TRUE(hastext(t, "Sodium chloride (rock salt), NaCl"));
    StringSink ps;
    ScopedPsSink sink(&ps);
    wxgen.devkind = 2;
    ASSERT_EQ(dmspec(2000, 1500, 1, 300.0, 0), 1);
    wxgen.devkind = 0;
    EXPECT_NE(ps.text.find("Sodium chloride"), std::string::npos);
  }
  // PostScript lettering falls back on size 10 for sizes beyond 200 or within 3.
  bc.fontfac = 1.0;
  EXPECT_DOUBLE_EQ(powderlayout(true, 2000, 1500, 72.0, 0).ps, 10.0);
}

// A profile far wider than the range (a FWHM a settings file may hold) is flat, every point
// taking the whole of every line; lines far off the range reach no point. Summed line by line
// and by bins, and drawn, with no point range that overflows.
TEST_F(PowderDraw, ProfilesFarBeyondTheRange) {
  ASSERT_EQ(dffrct.nwave, 1);
  double total = 0;
  for (int r = 0; r < dffrct.nrefl; ++r) total += dffrct.refl[r].inten[0];
  ASSERT_GT(total, 0);
  const struct {
    double fwhm, tthmin;
    bool flat;
  } cases[] = {{1e7, 0, true}, {1e8, 0, true}, {1e300, 0, true}, {-1e300, 0, false},
               {0.2, -1e12, false}, {0.2, 1e12, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fwhm) + " from " + std::to_string(c.tthmin));
    dffrct.fwhm = c.fwhm;
    for (bool binned : {false, true}) {
      const std::vector<double> profile = powderprofile(4000, c.tthmin, 0.02, binned);
      ASSERT_EQ(profile.size(), 4001u);
      for (double v : profile) {
        if (c.flat) ASSERT_NEAR(v, total, 1e-9 * total) << binned;
        else ASSERT_EQ(v, 0.0) << binned;
      }
    }
    dffrct.tthmin = c.tthmin;
    dffrct.tthmax = c.tthmin + 80;
    dffrct.graphtype = 1;
    RecordTarget t;
    ASSERT_EQ(wxdmspec(t, 600, 400, 0, 72.0, 0), 1);
    EXPECT_TRUE(hastext(t, "Sodium chloride (rock salt), NaCl"));
  }
}

TEST_F(PowderDraw, PostScriptGhostscriptAccepts) {
  dffrct.indexgr = 1;
  dffrct.graphtype = 1;
  wxgen.psportrait = 1;
  StringSink ps;
  {
    ScopedPsSink sink(&ps);
    wxgen.devkind = 2;
    ASSERT_EQ(dmspec(2400, 1800, 1, 300.0, 0), 1);
  }
  EXPECT_NE(ps.text.find("(Sodium chloride \\(rock salt\\), NaCl)"), std::string::npos);
  EXPECT_NE(ps.text.find("(20) "), std::string::npos);
  EXPECT_NE(ps.text.find(" lab\n"), std::string::npos);
  // The program's own dictionary, with its `lab`, ahead of the page.
  StringSink dict;
  {
    ScopedPsSink sink(&dict);
    ordict();
  }
  const std::string file = dir_.file("powder.ps");
  std::ofstream(file) << "%!PS\n" << psprolog() << dict.text << "0 792 translate 0.24 -0.24 scale\n" << ps.text
                      << "showpage\n";
  std::string out;
  EXPECT_EQ(rungs("-sDEVICE=nullpage " + file, out), 0) << out;
}

// The answer of the EPS chooser, and the name it proposed.
std::string epspath, proposedname;
std::string chooseeps(const SaveFileRequest& request) {
  proposedname = request.name;
  return epspath;
}

// The text Ghostscript draws on a letter page, one run of characters each, with the box of
// its baseline in points from the top left corner: the "<span bbox=...>" and "<char ... c=>"
// lines of txtwrite.
struct TextRun {
  std::string text;
  double x0, y0, x1, y1;
};
std::vector<TextRun> textruns(const std::string& file) {
  std::string out;
  EXPECT_EQ(rungs("-dTextFormat=0 -dDEVICEWIDTHPOINTS=612 -dDEVICEHEIGHTPOINTS=792 -dFIXEDMEDIA -sDEVICE=txtwrite "
                  "-sOutputFile=- '" + file + "'",
                  out),
            0)
      << out;
  std::vector<TextRun> runs;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    TextRun r{};
    if (std::sscanf(line.c_str(), "<span bbox=\"%lf %lf %lf %lf\"", &r.x0, &r.y0, &r.x1, &r.y1) == 4) {
      runs.push_back(r);
      continue;
    }
    const std::size_t v = line.find(" c=\"");
    const std::size_t end = line.rfind("\"/>");
    if (runs.empty() || line.find("<char ") == std::string::npos || v == std::string::npos || end < v + 4) continue;
    const std::string ch = line.substr(v + 4, end - v - 4);
    runs.back().text += ch == "&amp;" ? "&" : ch == "&lt;" ? "<" : ch == "&gt;" ? ">" : ch == "&quot;" ? "\"" : ch;
  }
  return runs;
}

}  // namespace

// The EPS file of the powder window holds what the window shows: each header line whole and
// inside the bounding box, as Ghostscript lays out its text, in portrait and landscape, in a
// frame narrower than the cell's line and on a full page; the chooser proposes the pattern's
// own name beside the structure drawing's.
TEST_F(PowderDraw, EpsFileHoldsTheWholeHeader) {
  installoutputdevices();
  PatternDrawings patterns;
  patterns.dmspec = [](int w, int h, int mode, double dpi, int yoff) { (void)dmspec(w, h, mode, dpi, yoff); };
  installpatterndrawings(patterns);
  UiHooks hooks = uihooks();
  hooks.choosesavefile = chooseeps;
  ScopedUiHooks scoped(hooks);
  epspath = dir_.file("powder.eps");
  char cell[120];
  std::snprintf(cell, sizeof cell, "Space grp: %s  Direct cell: %9.4f %9.4f %9.4f %7.2f %7.2f %7.2f", bc.sghm,
                bc.cellabc[0], bc.cellabc[1], bc.cellabc[2], bc.cellang[0], bc.cellang[1], bc.cellang[2]);
  const std::string header[] = {"Sodium chloride (rock salt), NaCl", "Lambda:  1.54178  Magnif:   1.0  FWHM:  0.200",
                                cell};
  const struct {
    const char* what;
    int landscape, frametype;
    double across, down;  // inches
  } cases[] = {{"portrait, 4 x 4", 0, 1, 4, 4}, {"landscape, 3 x 5", 1, 1, 3, 5}, {"portrait, full page", 0, 0, 4, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wxgen.psdest = 1;
    PsOutputFields f = psoutputfields();
    f.shownunits = FrameUnits::inches;
    f.units = 1;
    f.frame[0] = c.across;
    f.frame[1] = c.down;
    f.frame[2] = f.frame[3] = 0;
    f.frametype = c.frametype;
    f.landscape = c.landscape;
    proposedname.clear();
    psoutputok(f, 1);
    ASSERT_TRUE(ui_.shown.empty()) << ui_.shown[0].text;
    std::ifstream in(epspath);
    std::string first, box;
    std::getline(in, first);
    std::getline(in, box);
    double llx, lly, urx, ury;
    ASSERT_EQ(std::sscanf(box.c_str(), "%%%%BoundingBox: %lf %lf %lf %lf", &llx, &lly, &urx, &ury), 4) << box;
    ASSERT_EQ(wxgen.pspagey, 11.0);  // the page Ghostscript is given
    const double top = 792 - ury, bottom = 792 - lly;
    const std::vector<TextRun> runs = textruns(epspath);
    for (const std::string& line : header) {
      SCOPED_TRACE(line);
      const TextRun* found = nullptr;
      for (const TextRun& r : runs)
        if (r.text == line) found = &r;
      ASSERT_NE(found, nullptr) << "the line whole, in one run";
      EXPECT_GE(std::min(found->x0, found->x1), llx - 0.5);
      EXPECT_LE(std::max(found->x0, found->x1), urx + 0.5);
      EXPECT_GE(std::min(found->y0, found->y1), top - 0.5);
      EXPECT_LE(std::max(found->y0, found->y1), bottom + 0.5);
    }
  }
  EXPECT_EQ(proposedname, "nacl_powder.eps");
  psoutputok(psoutputfields(), 0);
  EXPECT_EQ(proposedname, "nacl.eps");
  installpatterndrawings({});
}

// On a device the hkl labels read upwards, centred on their line, a quarter of their length
// above its top; each label of a stack starts E higher.
TEST_F(PowderDraw, DeviceIndexLabelsReadUpwards) {
  dffrct.indexgr = 1;
  dffrct.graphtype = 0;
  RecordTarget target;
  ASSERT_EQ(wxdmspec(target, 600, 400, 0, 72.0, 0), 1);
  int labels = 0;
  for (const auto& c : target.calls) {
    if (c.op == RecordTarget::Text) {
      EXPECT_NE(c.text, "0 0 2") << "an hkl label drawn upright";
    }
    if (c.op != RecordTarget::UpwardText) continue;
    ++labels;
    const int tw = static_cast<int>(c.text.size()) * ((6 * 10 + 5) / 10), th = (12 * 10 + 5) / 10;
    // The label's line: the bar drawn just before at x = args[0] + th / 2.
    bool online = false;
    for (const auto& d : target.calls) {
      if (d.op == RecordTarget::Line && d.args[0] == d.args[2] && d.args[0] == c.args[0] + th / 2) online = true;
    }
    EXPECT_TRUE(online) << c.str();
    EXPECT_GT(tw, 0);
  }
  EXPECT_EQ(labels, 5) << target.dump();  // the five lines of rock salt to 60 degrees
  EXPECT_NE(target.dump().find("uptext"), std::string::npos);
  EXPECT_NE(target.dump().find("\"0 0 2\""), std::string::npos) << target.dump();
}

// Rock salt in a cell of 300 A, 168 thousand lines: on a device the lines that fall on one dot
// of the axis are drawn as the tallest of them, a few hundred calls in all, and each line
// reaches as high as its own intensity takes it.
TEST_F(PowderDraw, LinesOnOneDotDrawnOnce) {
  for (int i = 0; i < 3; ++i) bc.cellabc[i] = 300;
  ASSERT_EQ(dopowder([] { return storepowderfields(powderfields()); }), 0);
  ASSERT_GT(dffrct.nrefl, 100000);
  dffrct.graphtype = 0;
  dffrct.indexgr = 0;
  RecordTarget target;
  ASSERT_EQ(wxdmspec(target, 600, 400, 0, 72.0, 0), 1);
  const int y0 = dffrct.poworigin[1];
  std::map<int, int> tallest;  // x -> height of the upright line from the axis
  int lines = 0;
  for (const auto& c : target.calls) {
    if (c.op != RecordTarget::Line) continue;
    ++lines;
    if (c.args[0] == c.args[2] && c.args[1] == y0 && c.args[3] <= y0) tallest[c.args[0]] = std::max(tallest[c.args[0]], y0 - c.args[3]);
  }
  EXPECT_LT(lines, 1000);
  double top = 0;
  for (int i = 0; i < dffrct.nrefl; ++i) top = std::max(top, dffrct.refl[i].inten[0]);
  int highest = 0;
  for (const auto& [x, h] : tallest) highest = std::max(highest, h);
  ASSERT_GT(highest, 0);
  for (int i = 0; i < dffrct.nrefl; ++i) {
    const _reflec& r = dffrct.refl[i];
    if (r.twotheta[0] < dffrct.tthmin || r.twotheta[0] > dffrct.tthmax) continue;
    const int x = dffrct.poworigin[0] + static_cast<int>(std::lround(dffrct.powxscale * (r.twotheta[0] - dffrct.tthmin)));
    ASSERT_TRUE(tallest.count(x)) << i;
    EXPECT_GE(tallest[x] + 1, r.inten[0] / top * highest) << i;
  }
}

// A repaint of the same list draws the same picture; a list that changed draws its own.
TEST_F(PowderDraw, RepaintsFollowTheList) {
  dffrct.graphtype = 1;
  auto curve = [] {
    RecordTarget t;
    EXPECT_EQ(wxdmspec(t, 600, 400, 0, 72.0, 0), 1);
    for (const auto& c : t.calls)
      if (c.op == RecordTarget::Polyline) return c.args;
    return std::vector<int>{};
  };
  const std::vector<int> first = curve();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(curve(), first);
  const double kept = dffrct.refl[2].inten[0];
  dffrct.refl[2].inten[0] = 4 * kept;
  EXPECT_NE(curve(), first);
  dffrct.refl[2].inten[0] = kept;
  EXPECT_EQ(curve(), first);
  dffrct.fwhm *= 2;
  EXPECT_NE(curve(), first);
}

// The curve of a list of 168 thousand lines, summed by the bins' series, is the line-by-line
// sum to the last bits at every point, the points beyond every line's cut-off 0 in both: with
// both lines of copper, wide and narrow peaks (bins of a fraction of a step and of many), the
// screen's and PostScript's steps, and a range that starts between lines.
TEST_F(PowderDraw, BinnedProfileIsTheLineByLineSum) {
  for (int i = 0; i < 3; ++i) bc.cellabc[i] = 300;
  struct Case {
    int radiation;
    double fwhm, delta, tthmin, tthmax;
  };
  // Past the last line at 60 degrees the points lose the lines one by one to the cut-off.
  const Case cases[] = {{0, 0.2, 0.02, 0, 70},     {1, 0.2, 0.02, 0, 70},   {0, 0.2, 0.2, 0, 70},
                        {0, 0.05, 0.02, 0, 70},    {1, 1.5, 0.02, 0, 70},   {0, 0.01, 0.02, 0, 70},
                        {0, 0.2, 0.02, 20.013, 65}, {1, 0.3, 0.2, 33.3, 70}};
  for (const Case& c : cases) {
    PowderFields f = powderfields();
    f.radiation = c.radiation;
    f.anode = 4;
    f.tthmin = 0;
    f.tthmax = 60;
    f.fwhm = c.fwhm;
    ASSERT_TRUE(storepowderfields(f));
    ASSERT_EQ(dopowder([] { return storepowderfields(powderfields()); }), 0);
    ASSERT_GT(dffrct.nrefl, 100000);
    const int npts = static_cast<int>((c.tthmax - c.tthmin) / c.delta + 0.4999);
    const std::vector<double> binned = powderprofile(npts, c.tthmin, c.delta, true);
    const std::vector<double> direct = powderprofile(npts, c.tthmin, c.delta, false);
    ASSERT_EQ(binned.size(), direct.size());
    double worst = 0;
    int zeros = 0;
    for (std::size_t i = 0; i < direct.size(); ++i) {
      ASSERT_EQ(binned[i] == 0, direct[i] == 0) << c.fwhm << ' ' << c.delta << ' ' << i;
      zeros += direct[i] == 0;
      if (direct[i] > 0) worst = std::max(worst, std::abs(binned[i] - direct[i]) / direct[i]);
    }
    // Wide peaks add thousands of terms a point, each sum with roundings of its own.
    EXPECT_LT(worst, 3e-13) << c.radiation << ' ' << c.fwhm << ' ' << c.delta << ' ' << c.tthmin;
    EXPECT_GT(zeros, 0);
  }
}
