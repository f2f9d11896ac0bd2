// The plotter command stream: the line forms, the transform into plotter units, clipping,
// dashes, the pen changes, and a write that fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/uimessages.h"
#include "output/penplotstream.h"
#include "render2d/sinks.h"
#include "tests/render2d/scene.h"
#include "tests/support/bcguard.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

namespace {

using Lines = std::vector<std::string>;

// A sink whose write number `failat` (from 1) and every later one fail.
class FailingSink : public OutSink {
 public:
  explicit FailingSink(int failat) : failat_(failat) {}
  void write(const char* data, size_t length) override {
    if (!good_) return;
    if (++writes_ >= failat_) {
      good_ = false;
      return;
    }
    text.append(data, length);
  }
  bool good() const override { return good_; }
  std::string text;

 private:
  int failat_, writes_ = 0;
  bool good_ = true;
};

class PenStream : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::reset();
    wxgen.penscale = 1;
    wxgen.disph = wxgen.dispv = 0;
    wxgen.upright = 0;
    bc.plotseg[0] = bc.plotseg[1] = 0;
    const double clip[4] = {-1e6, 1e6, -1e6, 1e6};
    std::copy(clip, clip + 4, bc.plotclip);
    bc.curpen = -1;
    setplotsink(&sink);
  }
  void TearDown() override { setplotsink(nullptr); }

  Lines lines() const {
    Lines out;
    std::istringstream in(sink.text);
    for (std::string line; std::getline(in, line);) {
      EXPECT_FALSE(line.empty() || line.back() != '\r') << "every line ends with CR LF";
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.push_back(line);
    }
    return out;
  }

  BcGuard guard;
  ScopedScriptedUi ui;
  StringSink sink;
};

TEST_F(PenStream, SinglePenPlotOfOneSegment) {
  // One solid segment landing on plotter points (1000, 2000) and (3000, 2000).
  bc.plotseg[0] = 1000;
  bc.plotseg[1] = 2000;
  cmxon();
  chpen(wxgen.pennum);
  cmxplt(0, 0, 2000, 0, 0);
  cmxoff();
  EXPECT_EQ(sink.text, " IN ;\r\n VS 30 ;\r\n SP 1 ;\r\n PU 1000 2000 ;\r\n PD 3000 2000 ;\r\n PU 0 7962 ;\r\n SP0 ;\r\n");
  EXPECT_TRUE(ui.shown.empty());

  // hp2xx, an independent HP-GL reader, reads the same pen moves back.
  SKIP_WITHOUT_TOOLS("hp2xx");
  TempDir dir;
  std::ofstream(dir.file("f.pgl"), std::ios::binary) << sink.text;
  const std::string command = "cd " + dir.path() +
                              " && hp2xx -q -t -x 0 -X 10364 -y 0 -Y 7962 -m hpgl -f o.hpgl f.pgl > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dir.file("o.hpgl"));
  std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == '\n' || c == '\r'; }), out.end());
  EXPECT_EQ(out, "SP1;SP1;PA;PU1000.000000,2000.000000;PD3000.000000,2000.000000;SP0;");
}

TEST_F(PenStream, ClippingIsComplete) {
  const double window[4] = {-100, 100, -50, 50};
  std::copy(window, window + 4, bc.plotclip);
  const struct {
    double x1, y1, x2, y2;
    int outside, moved;
    double cx1, cy1, cx2, cy2;
  } rows[] = {
      {-150, 0, -120, 10, 1, 0, 0, 0, 0, 0},         // both beyond one edge
      {0, 0, 100, 50, 0, 0, 0, 0, 100, 50},          // inside, the corner included
      {0, 0, 200, 0, 0, 0, 0, 0, 100, 0},            // leaves through one edge
      {-200, 0, 200, 0, 0, 1, -100, 0, 100, 0},      // crosses between opposite edges
      {90, 70, 120, 40, 1, 0, 0, 0, 0, 0},           // passes outside the corner
      {-150, -20, 0, 55, 0, 1, -100, 5, -10, 50},    // enters through one edge, leaves by another
      {100, -60, 100, 60, 0, 1, 100, -50, 100, 50},  // along an edge
      {0.0001, -80, 0.0003, 80, 0, 1, 0.0001 + 0.0002 * 30 / 160, -50, 0.0001 + 0.0002 * 130 / 160, 50},
  };
  for (const auto& r : rows) {
    int outside = -1, moved = -1;
    double cx1, cy1, cx2, cy2;
    penclip(outside, moved, r.x1, r.y1, r.x2, r.y2, cx1, cy1, cx2, cy2);
    SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.y1) + " - " + std::to_string(r.x2) + "," +
                 std::to_string(r.y2));
    EXPECT_EQ(outside, r.outside);
    if (r.outside) continue;
    EXPECT_EQ(moved, r.moved);
    EXPECT_NEAR(cx1, r.cx1, 1e-9);
    EXPECT_NEAR(cy1, r.cy1, 1e-9);
    EXPECT_NEAR(cx2, r.cx2, 1e-9);
    EXPECT_NEAR(cy2, r.cy2, 1e-9);
  }
  // A segment cut by the window writes what lies inside; the cut ends lie exactly on the edges.
  bc.plotseg[0] = 500;
  bc.plotseg[1] = 500;
  cmxplt(-300, 20, 300, 20, 0);
  cmxplt(150, 0, 90, 70, 0);  // outside the corner: nothing
  EXPECT_EQ(lines(), (Lines{" PU 400 520 ;", " PD 600 520 ;"}));
}

TEST_F(PenStream, NoClippingWhenSwitchedOff) {
  const double window[4] = {-100, 100, -50, 50};
  std::copy(window, window + 4, bc.plotclip);
  bc.cirsegon = 0;
  cmxplt(-300, -20, 300, 20, 0);
  EXPECT_EQ(lines(), (Lines{" PU -300 -20 ;", " PD 300 20 ;"}));
}

TEST_F(PenStream, TransformAndRounding) {
  wxgen.penscale = 2;
  wxgen.disph = 1;
  bc.plotseg[0] = 100;
  bc.plotseg[1] = 50;
  cmxplt(616.25, 0, -618.25, 0, 0);  // X 1234.5 and -1234.5, halves away from zero
  wxgen.upright = 1;                  // turned: drawing +x runs along plotter +y, +y along -x
  cmxplt(-1, 1, 9, 1, 0);
  cmxplt(-1, 1, -1, 11, 0);
  wxgen.ppfinx = -3.9;
  wxgen.ppfiny = 7962.9;  // the park position is truncated
  cmxoff();
  EXPECT_EQ(lines(), (Lines{" PU 1335 50 ;", " PD -1135 50 ;", " PU 98 50 ;", " PD 98 70 ;", " PU 98 50 ;",
                            " PD 78 50 ;", " PU -3 7962 ;", " SP0 ;"}));
}

// The x where each move and each draw line of a horizontal dashed line lands.
std::vector<std::pair<int, int>> dashpairs(const Lines& lines) {
  std::vector<std::pair<int, int>> out;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    int a = 0, b = 0, y = 0;
    EXPECT_EQ(std::sscanf(lines[i].c_str(), " PU %d %d ;", &a, &y), 2) << lines[i];
    EXPECT_EQ(std::sscanf(lines[i + 1].c_str(), " PD %d %d ;", &b, &y), 2) << lines[i + 1];
    out.emplace_back(a, b);
  }
  return out;
}

TEST_F(PenStream, DashedBackEdges) {
  wxgen.ppunits = 1021;
  wxgen.dashlen = 0.2;
  wxgen.dashratio = 0.5;
  bc.plotscale = wxgen.ppunits * wxgen.dashlen;
  bc.backedges = 1;
  cmxplt(0, 0, 1000, 0, 1);
  using P = std::pair<int, int>;
  EXPECT_EQ(dashpairs(lines()), (std::vector<P>{{0, 102}, {204, 306}, {408, 511}, {613, 715}, {817, 919}}));

  const struct {
    double x2;
    int dashed, backedges;
    std::vector<P> pairs;
  } rows[] = {
      {0.0004, 1, 1, {}},                                 // shorter than the tolerance
      {150, 1, 1, {{0, 102}}},                            // shorter than a period: one dash
      {90, 1, 1, {{0, 90}}},                              // the dash would pass the end
      {300, 0, 1, {{0, 300}}},                            // a solid line
      {300, 1, 2, {{0, 300}}},                            // back edges drawn solid
  };
  for (const auto& r : rows) {
    sink.text.clear();
    bc.backedges = r.backedges;
    cmxplt(0, 0, r.x2, 0, r.dashed);
    EXPECT_EQ(dashpairs(lines()), r.pairs) << r.x2;
  }
  // No dash period: a dash would never end, the line is drawn solid.
  sink.text.clear();
  bc.backedges = 1;
  bc.plotscale = 0;
  cmxplt(0, 0, 300, 0, 1);
  EXPECT_EQ(dashpairs(lines()), (std::vector<P>{{0, 300}}));
}

TEST_F(PenStream, PenChanges) {
  // One pen on a multiple-pen plotter: a change-pen line only when the pen differs.
  wxgen.penchange = 0;
  chpen(3);
  chpen(3);
  wxgen.penchange = 2;  // by command
  chpen(4);
  chpen(4);
  chpen(3);
  EXPECT_EQ(lines(), (Lines{" SP 3 ;", " SP 4 ;", " SP 3 ;"}));
  EXPECT_TRUE(ui.shown.empty());

  // By hand: the plot ends, the user is asked for the pen, the plot starts again.
  sink.text.clear();
  wxgen.penchange = 1;
  chpen(2);
  EXPECT_EQ(lines(), (Lines{" PU 0 7962 ;", " SP0 ;", " IN ;", " VS 30 ;"}));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Please insert new pen, number 2");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(bc.curpen, 2);
}

TEST_F(PenStream, TheFirstFailedWriteEndsTheRun) {
  wxgen.penchange = 2;
  // cmxon, chpen, two segments, cmxoff: nine lines; the write that fails names its line.
  const struct {
    int failat;
    const char* message;
    std::size_t written;
  } rows[] = {
      {1, "WriteFile error - cmxon1", 0}, {2, "WriteFile error - cmxon2", 1}, {3, "WriteFile error - chpen", 2},
      {4, "WriteFile error - pline1", 3}, {5, "WriteFile error - pline2", 4}, {8, "WriteFile error - cmxoff1", 7},
      {9, "WriteFile error - cmxoff2", 8},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.message);
    FailingSink failing(r.failat);
    setplotsink(&failing);
    ui.clear();
    wxgen.calcerr = 0;
    bc.curpen = -1;
    cmxon();
    chpen(1);
    cmxplt(0, 0, 10, 10, 0);
    cmxplt(0, 0, 20, 20, 0);  // after a failure: nothing is tried
    cmxoff();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, r.message);
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_EQ(wxgen.calcerr, 1);
    EXPECT_EQ(static_cast<std::size_t>(std::count(failing.text.begin(), failing.text.end(), '\n')), r.written);
  }
  // A hand pen change after a failure asks for no pen.
  FailingSink failing(1);
  setplotsink(&failing);
  ui.clear();
  cmxon();
  wxgen.penchange = 1;
  chpen(5);
  EXPECT_EQ(ui.shown.size(), 1u);
}

}  // namespace
