// The precession photograph: circle clipping, the NaCl zero layer against cctbx (fixture of
// tools/gen_precession_oracle.py), absences, the click report, bad settings, PostScript, and
// the settings dialog's OK; the powder window's read-out.
#include <gtest/gtest.h>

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
#include "core/uimessages.h"
#include "diffraction/patternframe.h"
#include "diffraction/precession.h"
#include "diffraction/precessiondraw.h"
#include "diffraction/precessionsettings.h"
#include "render2d/drawtarget.h"
#include "render2d/sinks.h"
#include "strfile/openfile.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/psprolog.h"
#include "tests/support/tempdir.h"

namespace {

// Each row gives a segment, the number of crossings expected and the two points expected. A line
// that touches the circle, as y = 1 does at (0, 1), counts as one crossing and is written to the
// second point, leaving the first alone. A segment of no length gives 0.
TEST(Circlesq, IntersectionsWithTheUnitCircle) {
  struct Case {
    double x1, y1, x2, y2;
    int n;
    double xa, ya, xb, yb;  // 9 where left untouched
  } cases[] = {
      {-2, 0, 2, 0, 2, -1, 0, 1, 0},
      {-2, 1, 2, 1, 1, 9, 9, 0, 1},
      {-2, 2, 2, 2, 0, 9, 9, 9, 9},
      {0.5, 0.5, 0.5, 0.5, 0, 9, 9, 9, 9},
      {0.5, -2, 0.5, 2, 2, 0.5, -std::sqrt(0.75), 0.5, std::sqrt(0.75)},  // steeper than 45 degrees
      {-1, -1, 1, 1, 2, -std::sqrt(0.5), -std::sqrt(0.5), std::sqrt(0.5), std::sqrt(0.5)},
  };
  for (const Case& c : cases) {
    // 9 lies outside the unit circle, so an output that circlesq left unwritten can't be taken for
    // a computed crossing.
    double xa = 9, ya = 9, xb = 9, yb = 9;
    EXPECT_EQ(circlesq(1.0, c.x1, c.y1, c.x2, c.y2, xa, ya, xb, yb), c.n) << c.x1 << " " << c.y1;
    EXPECT_NEAR(xa, c.xa, 1e-12);
    EXPECT_NEAR(ya, c.ya, 1e-12);
    EXPECT_NEAR(xb, c.xb, 1e-12);
    EXPECT_NEAR(yb, c.yb, 1e-12);
  }
}

// One node of the fixture.
struct OracleNode {
  // The indices and |F| are compared with the program's node, and size with the half-size of the
  // drawn square in dots. An absent node must have no square at all.
  int h, k, l;
  bool absent;
  double fmod;
  int size;
  bool open;
};

// Returns the node table and adds the separate click reflections to clicks, keyed by their indices
// with single blanks between them, such as "1 3 1".
std::vector<OracleNode> readoracle(std::map<std::string, double>& clicks) {
  std::ifstream in(std::string(ORVEX_TESTDATA_DIR) + "/precession/nacl.txt");
  std::string line, word;
  // The first line is passed over; the count after the next word sizes the table, so the count and
  // the rows must agree or the click rows would be read from the wrong place.
  std::getline(in, line);
  int n = 0;
  in >> word >> n;
  std::vector<OracleNode> nodes(n);
  for (OracleNode& o : nodes) {
    int absent, open;
    double exact;
    in >> o.h >> o.k >> o.l >> absent >> o.fmod >> o.size >> open >> exact;
    o.absent = absent;
    o.open = open;
  }
  int h, k, l;
  // These rows carry no count: the loop runs until an extraction fails, normally at the end of the
  // file.
  double f;
  while (in >> word >> h >> k >> l >> f) clicks[std::to_string(h) + " " + std::to_string(k) + " " + std::to_string(l)] = f;
  // The tests split these 192 into 44 allowed nodes, drawn as squares, and 148 absent ones, drawn
  // as circles when extinctions are shown.
  EXPECT_EQ(nodes.size(), 192u);
  return nodes;
}

// Opens the rock salt example with fixed precession settings before each test. The helpers then
// work as a chain: draw() leaves the picture's geometry in dffrct and a kept layer, at() turns
// node indices into a dot with that geometry, and click() reports on that dot from the layer. A
// test that changes dffrct must therefore draw again before it clicks.
class Precession : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    // The scattering factors are read from the program directory, so it has to point at the data
    // before the first layer is made.
    Paths::overrideProgramDir(std::string(ORVEX_SOURCE_DIR) + "/data");
    Paths::overrideUserDir(dir_.path());
    ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
    // The amplitudes depend on this value, so the fixture's |F| can be matched only while the
    // default stays 2.
    ASSERT_EQ(dffrct.defaultb, 2.0);
    // Starting from the current settings leaves the fields not named here at their present values.
    PrecessionFields f = precessionfields();
    f.horizontal = 0;
    f.other = 1;
    f.angle = 30;
    f.anode = 5;  // Mo
    f.level = 0;
    f.scaling = 0;
    f.infac = 1;
    f.grid = true;
    f.lp = true;
    f.ext = false;
    ASSERT_TRUE(storeprecessionfields(f));
    // Kind 0 is the screen. Drawings for the other kinds tested here leave the picking geometry
    // alone, and at() and click() would then work with stale numbers.
    wxgen.devkind = 0;
    ui_.clear();
  }
  void TearDown() override {
    // The kept layer, the structure and the path overrides are shared by the whole program, so
    // they are undone here rather than left for the next test.
    dropprecessionlayer();
    delallpt();
    Paths::overrideProgramDir("");
    Paths::overrideUserDir("");
  }
  // The NaCl picture of the fixture: 600 x 600 at 72 dpi.
  RecordTarget draw(int width = 600, int height = 600) {
    // The result must be 1, so tests that expect a refusal call wxprspec themselves.
    RecordTarget t;
    EXPECT_EQ(wxprspec(t, width, height, 0, 72.0, 0), 1);
    return t;
  }
  // Keeps the drawing order, so the first ellipse found is the first one drawn. The calls are
  // copied and may outlive the target.
  static std::vector<RecordTarget::Call> calls(const RecordTarget& t, RecordTarget::Op op) {
    std::vector<RecordTarget::Call> out;
    for (const auto& c : t.calls)
      if (c.op == op) out.push_back(c);
    return out;
  }
  struct DevicePoint {
    int x, y;
  };
  // The device point of node (i, j) of the picture the record's geometry describes.
  static DevicePoint at(double i, double j) {
    // The horizontal axis lies along x, so i adds nothing to y. Device y grows downwards, hence
    // the minus below. For node (2, 0) of rock salt x is 2 / 5.64 = 0.3546, times 190.823 is 67.7,
    // and the dot is (300 + 68, 324).
    const double x = i * dffrct.prbasis[0] + j * dffrct.prbasis[1], y = j * dffrct.prbasis[2];
    return {dffrct.prcentre[0] + static_cast<int>(std::lround(dffrct.prscale * x)),
            dffrct.prcentre[1] - static_cast<int>(std::lround(dffrct.prscale * y))};
  }
  // Needs a screen drawing first. An empty answer means that no node was hit, while "no layer"
  // means that there was nothing to ask.
  std::string click(double i, double j) {
    const DevicePoint p = at(i, j);
    const PrecessionLayer* layer = keptprecessionlayer();
    return layer ? precessionreport(*layer, p.x, p.y) : "no layer";
  }
  // One atom in a P 1 cell, Mo at 30 degrees on the a*/b* zero layer.
  static void p1structure(double a, double b, double c, double gamma, const char* label, int type) {
    calctest::freshstructure();
    calctest::setcell(a, b, c, 90, 90, gamma);
    calctest::setsymmetry(1, 1, {"x,y,z"});
    calctest::addatom(label, type, 0.1, 0.2, 0.3);
    wxgen.datastate = DataState::read;
    dffrct.prlambda = 0.7107;
    dffrct.prangle = 30;
    // These are written straight to the record, so the layer axis has to be given too;
    // storeprecessionfields would derive it from the other two.
    dffrct.praxis[0] = 0;
    dffrct.praxis[1] = 1;
    dffrct.praxis[2] = 2;
  }

  // Serves as the user directory and takes the PostScript file given to Ghostscript.
  TempDir dir_;
  // Collects messages in shown instead of putting them on a screen, so a test can check both their
  // text and how often they came.
  ScopedScriptedUi ui_;
};

TEST_F(Precession, NaclZeroLayerAgainstCctbx) {
  // The lettering takes height from the picture, so the centre and the scale below hold for this
  // size only.
  ASSERT_EQ(std::abs(dffrct.font.size), 10) << "the default lettering";
  const RecordTarget t = draw();
  // The square of the radius 2 sin(mu) / lambda in reciprocal Angstrom: at 30 degrees it is 1 /
  // 0.7107 = 1.40706, squared 1.97983. At 190.823 dots a unit the circle has a radius of 268.5
  // dots.
  EXPECT_NEAR(dffrct.prlimit2, 1.97983, 5e-6);
  EXPECT_EQ(dffrct.prcentre[0], 300);
  EXPECT_EQ(dffrct.prcentre[1], 324);
  EXPECT_NEAR(dffrct.prscale, 190.823, 5e-4);
  // The origin marker, R0 7: the only ellipse without extinctions.
  const auto ellipses = calls(t, RecordTarget::Ellipse);
  ASSERT_EQ(ellipses.size(), 1u);
  // The arguments are left, top, width and height: 300 - 7, 324 - 7 and twice 7.
  EXPECT_EQ(ellipses[0].args, (std::vector<int>{293, 317, 14, 14}));
  EXPECT_EQ(ellipses[0].brush, DrawBrush::solid(0));
  // The low byte of a colour is red, so this is a red outline.
  EXPECT_EQ(ellipses[0].pen, DrawPen::solid(0x0000ff, 1));
  std::map<std::string, double> clicks;
  const std::vector<OracleNode> oracle = readoracle(clicks);
  std::map<std::pair<int, int>, int> spots;  // device centre -> half-size
  for (const auto& r : calls(t, RecordTarget::Rectangle)) {
    ASSERT_EQ(r.args[2], r.args[3]);
    EXPECT_EQ(r.brush, DrawBrush::solid(0));
    EXPECT_EQ(r.pen, DrawPen::solid(0, 1));
    // A square is 2k + 1 dots wide so that it has a middle dot: half-size 19 gives 39 dots, and
    // the centre is the corner plus 19.
    const int k = (r.args[2] - 1) / 2;
    spots[{r.args[0] + k, r.args[1] + k}] = k;
  }
  // The map is keyed by centre, so two spots falling on one dot would make the count too small.
  EXPECT_EQ(spots.size(), 44u);
  const PrecessionLayer* layer = keptprecessionlayer();
  ASSERT_NE(layer, nullptr);
  int allowed = 0;
  for (const OracleNode& o : oracle) {
    // With a* horizontal and b* as the other axis, the node's two net indices are h and k.
    const PrecessionNode* n = layer->node(o.h, o.k);
    ASSERT_NE(n, nullptr) << o.h << " " << o.k;
    EXPECT_TRUE(n->inside);
    // An absent node sums to 0 up to the program's value of pi.
    EXPECT_NEAR(n->fmod, o.fmod, o.absent ? 1e-5 : 1e-6 * o.fmod) << o.h << " " << o.k;
    const DevicePoint p = at(o.h, o.k);
    const auto s = spots.find({p.x, p.y});
    if (o.absent) {
      EXPECT_EQ(s, spots.end()) << o.h << " " << o.k;
      continue;
    }
    ++allowed;
    ASSERT_NE(s, spots.end()) << o.h << " " << o.k;
    EXPECT_EQ(s->second, o.size) << o.h << " " << o.k;
  }
  EXPECT_EQ(allowed, 44);
  // 8 0 0 lies beyond the circle (x^2 = 2.0118), 6 2 0 inside.
  EXPECT_FALSE(layer->node(8, 0) && layer->node(8, 0)->inside);
  // Gives -1 where no spot is centred on the node, which no half-size can equal.
  const auto spotat = [&](int i, int j) {
    const auto s = spots.find({at(i, j).x, at(i, j).y});
    return s == spots.end() ? -1 : s->second;
  };
  EXPECT_EQ(spotat(6, 2), 2);
  EXPECT_EQ(spotat(2, 0), 19);
  EXPECT_EQ(spotat(6, 4), 2);
  // The header, from the top.
  const auto texts = calls(t, RecordTarget::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "Sodium chloride (rock salt), NaCl");
  EXPECT_EQ(texts[1].text, "Hor. axis: a*  Other axis: b*  Level: 0  Lambda:  0.71070  Mu angle:  30.0  Xtl-film(mm):  60.0");
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the line and leaves the remaining angles open.
  EXPECT_EQ(texts[2].text.rfind("Space group: F m -3 m  Direct cell:    5.6400    5.6400    5.6400   90.00", 0), 0u);
  EXPECT_EQ(texts[0].args, (std::vector<int>{7, 7}));
  EXPECT_EQ(texts[1].args, (std::vector<int>{7, 21}));
  EXPECT_EQ(texts[0].font.family, 72);
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Precession, ExtinctionsAndAbsenceCodes) {
  dffrct.prext = 1;
  const RecordTarget t = draw();
  // The origin marker has the same red outline, so the white filling is what tells an extinction
  // circle from it.
  int circles = 0;
  for (const auto& e : calls(t, RecordTarget::Ellipse))
    if (e.brush == DrawBrush::solid(0xffffff)) {
      ++circles;
      EXPECT_EQ(e.args[2], 14);
      EXPECT_EQ(e.pen, DrawPen::solid(0x0000ff, 1));
    }
  EXPECT_EQ(circles, 148);
  EXPECT_EQ(calls(t, RecordTarget::Rectangle).size(), 44u);

  // P 1 21/c 1 on the h0l layer: the c glide takes out l odd.
  calctest::freshstructure();
  calctest::setcell(7, 9, 11, 90, 105, 90);
  calctest::setsymmetry(1, 0, {"x,y,z", "-x,y+1/2,-z+1/2", "-x,-y,-z", "x,-y+1/2,z+1/2"});
  std::snprintf(bc.sghall, sizeof bc.sghall, "-P 2ybc");
  std::snprintf(bc.sghm, sizeof bc.sghm, "P 1 21/c 1");
  bc.symkind = 1;
  bc.keepsymmat = 1;
  calctest::addatom("C1", 6, 0.1, 0.2, 0.3);
  wxgen.datastate = DataState::read;
  // a* and c* span the net and b* is the layer axis, so level 0 holds k = 0.
  dffrct.praxis[0] = 0;
  dffrct.praxis[1] = 2;
  dffrct.praxis[2] = 1;
  dffrct.prlevel = 0;
  dffrct.prext = 1;
  dffrct.prlambda = 1.5418;
  const RecordTarget m = draw();
  const PrecessionLayer* layer = keptprecessionlayer();
  ASSERT_NE(layer, nullptr);
  int marked = 0, inside = 0;
  for (const PrecessionNode& n : layer->nodes) {
    if (!n.inside) continue;
    ++inside;
    EXPECT_EQ(n.k, 0);
    // For k = 0 the glide repeats each atom's term multiplied by (-1)^l: the pair cancels at l = 1
    // and doubles at l = 2. Comparing with 0 rather than 1 matters for negative l, as -3 % 2 is
    // -1.
    EXPECT_EQ(n.absent, n.l % 2 != 0) << n.h << " " << n.k << " " << n.l;
    marked += n.absent;
  }
  // Guards against a layer so small that the loop above would prove nothing.
  EXPECT_GT(inside, 20);
  int circlesdrawn = 0;
  for (const auto& e : calls(m, RecordTarget::Ellipse)) circlesdrawn += e.brush == DrawBrush::solid(0xffffff);
  EXPECT_EQ(circlesdrawn, marked);
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Precession, ClickReports) {
  dffrct.prlevel = 1;
  draw();
  // d is 5.64 / sqrt(1 + 9 + 1) = 1.700524. The intensity is |F| times Lp, 9.134837 x 0.925530,
  // and not the square of |F|.
  EXPECT_EQ(click(1, 3),
            "Indices: 1  3  1 \nd-spacing:  1.700524 \n|F|:  9.134837 \nInt:  8.454564 \nLp:  0.925530");
  std::map<std::string, double> clicks;
  readoracle(clicks);
  EXPECT_NEAR(keptprecessionlayer()->node(1, 3)->fmod, clicks["1 3 1"], 1e-6);
  // A click need not be exact, but it must be near a node: 0.15 of a step away still finds it,
  // while 0.3 and the midpoint between two nodes do not.
  EXPECT_EQ(click(1.5, 3), "");
  EXPECT_EQ(click(1, 3.5), "");
  EXPECT_NE(click(1.15, 3), "");
  EXPECT_EQ(click(1.3, 3), "");
  EXPECT_EQ(click(40, 0), "") << "outside the region";
  // With the correction off Lp is reported as 1, so the intensity equals |F|.
  dffrct.prlp = 0;
  draw();
  EXPECT_EQ(click(1, 3), "Indices: 1  3  1 \nd-spacing:  1.700524 \n|F|:  9.134837 \nInt:  9.134837 \nLp:  1.000000");
  // The absent 1 3 2 of the second layer.
  dffrct.prlevel = 2;
  draw();
  // Mixed odd and even indices are absent in a face-centred cell. The node still answers a click,
  // with |F| 0, though it has no spot.
  EXPECT_EQ(click(1, 3).rfind("Indices: 1  3  2 \nd-spacing:  1.507353 \n|F|:  0.000000 \n", 0), 0u) << click(1, 3);
  EXPECT_EQ(clicks["1 3 2"], 0.0);
  // The other axes: horizontal b*, other a*, layer c*.
  dffrct.praxis[0] = 1;
  dffrct.praxis[1] = 0;
  dffrct.prlevel = 1;
  draw();
  // The first net index now counts along b*, so position (3, 1) must be reported as h = 1, k = 3.
  EXPECT_EQ(click(3, 1).rfind("Indices: 1  3  1 ", 0), 0u);
  EXPECT_TRUE(ui_.shown.empty());
}

// A click reads no file: the layer keeps what it needs.
TEST_F(Precession, ClicksAndRepaintsReadNoFile) {
  draw();
  const PrecessionLayer* layer = keptprecessionlayer();
  ASSERT_NE(layer, nullptr);
  // With an empty program directory, an attempt to read the scattering factors would fail and show
  // a message.
  TempDir empty;
  Paths::overrideProgramDir(empty.path());
  EXPECT_NE(click(2, 0), "");
  RecordTarget again;
  ASSERT_EQ(wxprspec(again, 600, 600, 0, 72.0, 0), 1);
  // The same address shows that the repaint used the kept layer and did not make another.
  EXPECT_EQ(keptprecessionlayer(), layer);
  EXPECT_TRUE(ui_.shown.empty());
  // A new structure drops it; the file is read again and its failure told once.
  delgen();
  EXPECT_EQ(keptprecessionlayer(), nullptr);
  EXPECT_TRUE(precessionlayerdue());
  RecordTarget none;
  EXPECT_EQ(wxprspec(none, 600, 600, 0, 72.0, 0), 0);
  EXPECT_TRUE(none.calls.empty());
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, "Scattering factor file open failed");
  // A failed attempt counts as made: the layer is no longer due, and asking again gives null
  // without a second message. Otherwise every repaint would show the message anew.
  EXPECT_FALSE(precessionlayerdue());
  EXPECT_EQ(precessionlayer(false), nullptr);
  EXPECT_EQ(ui_.shown.size(), 1u) << "the failure is kept";
  EXPECT_EQ(dffrct.scattab, nullptr);
  // Changed settings make a new one.
  Paths::overrideProgramDir(std::string(ORVEX_SOURCE_DIR) + "/data");
  dffrct.prlevel = 1;
  EXPECT_TRUE(precessionlayerdue());
  EXPECT_NE(precessionlayer(false), nullptr);
}

// Settings that leave nothing to plot draw the header only and resolve no click.
TEST_F(Precession, BadSettingsDrawTheHeaderOnly) {
  // At mu 0 the circle has radius 0, so there is nothing to fit to the frame, yet a fixed factor
  // can still place the origin marker. Three header lines of size 300 leave no room in 600 dots. A
  // negative size is still plotted.
  struct Case {
    const char* what;
    int level, fit, size;
    double angle, factor;
    bool plotted;
  } cases[] = {
      {"level 100 at mu 60", 100, 1, 10, 60, 1, false},
      {"mu 0, fitted", 0, 1, 10, 0, 1, false},
      {"factor 0", 0, 0, 10, 30, 0, false},
      {"lettering 300", 0, 1, 300, 30, 1, false},
      {"lettering -10", 0, 1, -10, 30, 1, true},
      {"mu 0, fixed", 0, 0, 10, 0, 1, true},
      {"mu 90", 1, 1, 10, 90, 1, false},
      {"level 3 at mu 60 (no blind disc)", 3, 1, 10, 60, 1, true},
      {"mu not a number", 0, 1, 10, std::nan(""), 1, false},
  };
  for (const Case& c : cases) {
    dffrct.prlevel = c.level;
    dffrct.prfit = c.fit;
    dffrct.font.size = c.size;
    dffrct.prangle = c.angle;
    dffrct.prfactor = c.factor;
    const RecordTarget t = draw();
    EXPECT_FALSE(precessionlayerdue()) << c.what << ": made once";
    EXPECT_EQ(calls(t, RecordTarget::Text).size(), 3u) << c.what;
    // The origin marker is an ellipse, so the presence of one tells whether the picture was
    // plotted below the header.
    EXPECT_EQ(!calls(t, RecordTarget::Ellipse).empty(), c.plotted) << c.what;
    // A coordinate this large would come from converting a huge or non-finite number to a dot.
    for (const auto& call : t.calls)
      for (int v : call.args) EXPECT_LT(std::abs(v), 100000) << c.what << ": " << call.str();
    EXPECT_TRUE(std::isfinite(dffrct.prscale) && std::isfinite(dffrct.prlimit2)) << c.what;
    if (!c.plotted) {
      // Scale 0 is the sign that no geometry exists. The report must test it before turning a dot
      // back into indices, which would divide by it.
      EXPECT_EQ(dffrct.prscale, 0.0) << c.what;
      EXPECT_EQ(precessionreport(*keptprecessionlayer(), 300, 324), "") << c.what;
      EXPECT_EQ(precessionreport(*keptprecessionlayer(), 320, 324), "") << c.what;
    }
    for (const PrecessionNode& n : keptprecessionlayer()->nodes)
      EXPECT_TRUE(std::isfinite(n.fmod) && std::isfinite(n.L) && std::isfinite(n.P) && std::isfinite(n.d)) << c.what;
  }
  // Before any drawing: no geometry, nothing resolved.
  dffrct.prscale = 0;
  EXPECT_EQ(precessionreport(*keptprecessionlayer(), 300, 324), "");
  EXPECT_TRUE(ui_.shown.empty());
}

// The blind disc of an upper layer hides the grid inside it; the reflections within it are
// not drawn, and with Lorentz-polarization off they are.
TEST_F(Precession, UpperLayerBlindRegion) {
  dffrct.prlevel = 1;
  const RecordTarget t = draw();
  const auto ellipses = calls(t, RecordTarget::Ellipse);
  ASSERT_GE(ellipses.size(), 2u);
  // The white disc comes before the origin marker, which would otherwise be covered by it.
  EXPECT_EQ(ellipses[0].pen, DrawPen::solid(0xffffff, 1));
  EXPECT_EQ(ellipses[0].brush, DrawBrush::solid(0xffffff));
  const int ri = ellipses[0].args[2] / 2;
  EXPECT_GT(ri, 0);
  const PrecessionLayer* layer = keptprecessionlayer();
  int blind = 0;
  for (const PrecessionNode& n : layer->nodes) blind += n.inside && n.blind;
  EXPECT_GT(blind, 0);
  const size_t spots = calls(t, RecordTarget::Rectangle).size();
  dffrct.prlp = 0;
  const RecordTarget u = draw();
  // The one ellipse left is the origin marker.
  EXPECT_EQ(calls(u, RecordTarget::Ellipse).size(), 1u) << "no blind disc";
  EXPECT_GT(calls(u, RecordTarget::Rectangle).size(), spots);
}

// An amplitude of F(000) of 0 draws no spots: a structure of one atom whose scattering factor
// is 0 everywhere.
TEST_F(Precession, NoSpotsWithoutForwardScattering) {
  TempDir data;
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the drawing reads it. The leading 1 is the atom type given to p1structure below.
  std::ofstream(data.file("SCATFAC.DAT")) << "1 Zz 0 0 0 0 0 0 0 0 0 0 1\n";
  Paths::overrideProgramDir(data.path());
  p1structure(5, 5, 5, 90, "Zz1", 1);
  dffrct.prgrid = 1;
  const RecordTarget t = draw();
  EXPECT_EQ(keptprecessionlayer()->f000, 0.0);
  EXPECT_TRUE(calls(t, RecordTarget::Rectangle).empty());
  EXPECT_FALSE(calls(t, RecordTarget::Line).empty()) << "the grid";
  EXPECT_TRUE(ui_.shown.empty());
}

// Structure factors that overflow are said to be no photograph, once; nothing is drawn.
TEST_F(Precession, FactorsThatAreNotFiniteAreTold) {
  // The temperature factor exp(-B / 4d^2) grows without bound for a negative B. For 2 0 0, with d
  // = 2.82, the exponent is about 31400, while a double overflows past 709.
  dffrct.defaultb = -1e6;
  RecordTarget t;
  EXPECT_EQ(wxprspec(t, 600, 600, 0, 72.0, 0), 0);
  EXPECT_EQ(keptprecessionlayer(), nullptr);
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text,
            "The precession photograph cannot be calculated: its structure factors are not finite numbers");
  EXPECT_EQ(precessionlayer(false), nullptr);
  EXPECT_EQ(ui_.shown.size(), 1u) << "the failure is kept";
}

// A layer of more nodes than the table holds (a cell of 1000 Angstrom) draws the header, and
// the limit is told once, as the powder list's; a cell within it draws its spots.
TEST_F(Precession, ALayerBeyondTheNodeLimitIsToldOnce) {
  // One index step is 0.001 reciprocal Angstrom, so the radius 1.407 spans 1407 steps and the
  // circle holds about 6.2 million nodes, above the limit of 4000000.
  p1structure(1000, 1000, 1000, 90, "C1", 6);
  dffrct.prfit = 1;
  const RecordTarget t = draw();
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, "Limit reached for nodes of a precession layer: 4000000");
  EXPECT_EQ(ui_.shown[0].caption, "Warning");
  EXPECT_EQ(calls(t, RecordTarget::Text).size(), 3u);
  EXPECT_TRUE(calls(t, RecordTarget::Ellipse).empty());
  ASSERT_NE(keptprecessionlayer(), nullptr);
  // The layer is kept without nodes, which lets the header be drawn and the next repaint stay
  // silent.
  EXPECT_TRUE(keptprecessionlayer()->nodes.empty());
  draw();
  EXPECT_EQ(ui_.shown.size(), 1u) << "told once for these settings";
  // The net is spanned by a* and b*, so c can stay at 1000. The radius is now about 141 steps,
  // some 62 thousand nodes.
  bc.cellabc[0] = bc.cellabc[1] = 100;
  const RecordTarget u = draw();
  EXPECT_EQ(ui_.shown.size(), 1u);
  EXPECT_FALSE(calls(u, RecordTarget::Ellipse).empty());
  EXPECT_FALSE(calls(u, RecordTarget::Rectangle).empty());
}

// Cells the arithmetic cannot take: one too small or too flat for a reciprocal lattice is told
// and nothing is drawn; one too large for it, or with a reciprocal axis far longer than the
// other, has more nodes than the table holds, told as such with the header drawn. Each is told
// once for its settings, and the structure stays as it was.
TEST_F(Precession, CellsBeyondTheArithmeticAreTold) {
  const std::string smallcell = "The precession photograph cannot be calculated: the unit cell is too small or too flat";
  const std::string crowded = "Limit reached for nodes of a precession layer: 4000000";
  // The reciprocal of 1e-317 is beyond the largest double, about 1.8e308. That of 1e-300 is still
  // finite, but the cell volume, 1e-900, underflows to 0. At gamma 180 the a and b edges lie on
  // one line and the volume is 0 as well.
  const struct {
    const char* what;
    double a, b, c, gamma;
    const std::string& message;
    bool header;  // drawn
  } cases[] = {
      {"edges 1e-317", 1e-317, 1e-317, 1e-317, 90, smallcell, false},
      {"edges 5e-317", 5e-317, 5e-317, 5e-317, 90, smallcell, false},
      {"edge a 5e-317", 5e-317, 5.64, 5.64, 90, smallcell, false},
      {"edge c 1e-317, the layer axis", 5.64, 5.64, 1e-317, 90, smallcell, false},
      {"edges 1e-300", 1e-300, 1e-300, 1e-300, 90, smallcell, false},
      {"gamma 180", 5.64, 5.64, 5.64, 180, smallcell, false},
      {"edges 1e300", 1e300, 1e300, 1e300, 90, crowded, true},
      {"edge b 1e300", 5.64, 1e300, 5.64, 90, crowded, true},
      {"edge a 1e-150", 1e-150, 5.64, 5.64, 90, crowded, true},
  };
  // Taken before the loop to show that a refused cell changes neither the atoms nor the cell
  // itself.
  const int atoms = bc.natom;
  const double x = inat[1].xyz[0];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bc.cellabc[0] = c.a;
    bc.cellabc[1] = c.b;
    bc.cellabc[2] = c.c;
    bc.cellang[2] = c.gamma;
    ui_.clear();
    RecordTarget t;
    EXPECT_EQ(wxprspec(t, 600, 600, 0, 72.0, 0), c.header ? 1 : 0);
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.shown[0].text, c.message);
    EXPECT_EQ(calls(t, RecordTarget::Text).size(), c.header ? 3u : 0u);
    EXPECT_TRUE(calls(t, RecordTarget::Ellipse).empty());
    EXPECT_TRUE(calls(t, RecordTarget::Rectangle).empty());
    EXPECT_EQ(dffrct.prscale, 0.0);
    (void)precessionlayer(false);
    EXPECT_EQ(ui_.shown.size(), 1u) << "told once for these settings";
    EXPECT_EQ(bc.natom, atoms);
    EXPECT_EQ(inat[1].xyz[0], x);
    EXPECT_EQ(bc.cellabc[0], c.a);
    EXPECT_EQ(bc.cellang[2], c.gamma);
  }
  // A usable cell must draw again without a message, so no refusal may stick beyond its own
  // settings.
  bc.cellabc[0] = bc.cellabc[1] = bc.cellabc[2] = 5.64;
  bc.cellang[2] = 90;
  ui_.clear();
  const RecordTarget t = draw();
  EXPECT_TRUE(ui_.shown.empty());
  EXPECT_FALSE(calls(t, RecordTarget::Rectangle).empty());
}

// On an oblique net the ranges reach every node of the circle.
TEST_F(Precession, ObliqueNetMissesNoNode) {
  p1structure(5, 5, 8, 150, "C1", 6);
  draw();
  const PrecessionLayer* layer = keptprecessionlayer();
  ASSERT_NE(layer, nullptr);
  int inside = 0, counted = 0;
  // At gamma 150 a* is 1 / (5 sin 150) = 0.4, and the radius 1.407 over 0.4 suggests indices up to
  // 3. The slanted net in fact reaches 1.407 x 5, so up to 7. Scanning to 60 covers this amply,
  // and the origin is left out because it is not counted as a node inside.
  for (int i = -60; i <= 60; ++i)
    for (int j = -60; j <= 60; ++j) {
      const double x = i * layer->basis[0] + j * layer->basis[1], y = j * layer->basis[2];
      if ((i || j) && x * x + y * y <= layer->limit2) ++counted;
    }
  for (const PrecessionNode& n : layer->nodes) inside += n.inside;
  EXPECT_EQ(inside, counted);
  EXPECT_GT(counted, 50);
}

// Any output but the screen leaves the picking geometry of the window's own picture.
TEST_F(Precession, OutputKeepsThePicking) {
  draw();
  // The drawings below differ in size and resolution, so if either stored its geometry these
  // numbers would change.
  const int cx = dffrct.prcentre[0];
  const double scale = dffrct.prscale;
  wxgen.devkind = 4;
  RecordTarget raster;
  ASSERT_EQ(wxprspec(raster, 300, 200, 0, 150.0, 0), 1);
  StringSink ps;
  {
    ScopedPsSink sink(&ps);
    wxgen.devkind = 2;
    ASSERT_EQ(prspec(2400, 3000, 1, 300.0, 0), 1);
  }
  EXPECT_EQ(dffrct.prcentre[0], cx);
  EXPECT_EQ(dffrct.prscale, scale);
  EXPECT_EQ(dffrct.scattab, nullptr);
}

// Every arc line has the one layout; black and white dashes the grid alone; the title is a
// valid string; Ghostscript runs the drawing.
TEST_F(Precession, PostScript) {
  // Parentheses and backslashes delimit and escape PostScript strings, so each must come out with
  // a backslash before it.
  std::snprintf(wxgen.title, sizeof wxgen.title, "NaCl (rock salt) \\ a");
  dffrct.prext = 1;
  dffrct.prlevel = 1;
  for (int bw = 0; bw <= 1; ++bw)
    for (int portrait = 0; portrait <= 1; ++portrait) {
      wxgen.psbw = bw;
      wxgen.psportrait = portrait;
      wxgen.devkind = 2;
      StringSink ps;
      {
        ScopedPsSink sink(&ps);
        ASSERT_EQ(prspec(2400, 3000, 1, 300.0, 0), 1);
      }
      wxgen.devkind = 0;
      std::istringstream lines(ps.text);
      std::string line;
      int arcs = 0, dash = -1, solid = -1, firstchord = -1, lastchord = -1, firstarc = -1, n = 0;
      // The operator ending a line tells arcs from grid lines, and the line numbers kept here let
      // the order of dashing, grid and arcs be checked afterwards.
      while (std::getline(lines, line)) {
        ++n;
        if (line.size() > 2 && line.compare(line.size() - 2, 2, " a") == 0) {
          int x, y, r;
          double a1, a2;
          ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d %lf %lf a", &x, &y, &r, &a1, &a2), 5) << line;
          char again[96];
          // Reading skips blanks, so only printing the numbers again in the fixed layout shows a
          // difference in width or decimals.
          std::snprintf(again, sizeof again, "%5d %5d %5d %8.3f %8.3f a", x, y, r, a1, a2);
          EXPECT_EQ(line, again);
          EXPECT_EQ(a1, 0.0);
          EXPECT_EQ(a2, 360.0);
          ++arcs;
          if (firstarc < 0) firstarc = n;
        }
        if (line == "[6] 0 setdash") dash = n;
        if (line == "[] 0 d") solid = n;
        if (line.size() > 2 && line.compare(line.size() - 2, 2, " l") == 0) {
          if (firstchord < 0) firstchord = n;
          lastchord = n;
        }
      }
      EXPECT_GT(arcs, 100);
      ASSERT_GT(firstchord, 0);
      if (bw) {
        // The dash setting stays in force until changed, so it must be reset before the arcs or
        // their outlines would be broken too.
        EXPECT_TRUE(dash > 0 && dash < firstchord) << "dashed before the grid";
        EXPECT_TRUE(solid > lastchord && solid < firstarc) << "solid again after it";
      } else {
        EXPECT_EQ(dash, -1);
        EXPECT_EQ(solid, -1);
        EXPECT_NE(ps.text.find(" 1.000 0.000 0.000 q"), std::string::npos) << "a red grid";
      }
      EXPECT_NE(ps.text.find("(NaCl \\(rock salt\\) \\\\ a)"), std::string::npos);
      // Size 10 in points is 10 x 300 / 72 = 41.666667 dots.
      EXPECT_EQ(ps.text.rfind("/Times-Roman findfont 41.666667 scalefont setfont\n", 0), 0u);
      EXPECT_NE(ps.text.find(portrait ? "1 -1 scale (" : "1 -1 scale -90 rotate ("), std::string::npos);
      if (!bw || portrait) continue;
      // Ghostscript once, on the dashed, turned drawing.
      const std::string file = dir_.file("precession.ps");
      // Moves the origin to the top of an 11 inch page, 792 points, and turns y downwards. 0.24 is
      // 72 / 300, from dots to points. The prolog has to come first because the drawing uses its
      // short operators.
      std::ofstream(file) << "%!PS\n" << psprolog() << "0 792 translate 0.24 -0.24 scale\n" << ps.text << "showpage\n";
      std::string out;
      EXPECT_EQ(rungs("-sDEVICE=nullpage " + file, out), 0) << out;
    }
}

// Landscape turns the layout: a layout point (X, Y) is written at (W - Y, X).
TEST_F(Precession, PostScriptLandscapeTurnsTheLayout) {
  wxgen.psportrait = 0;
  wxgen.devkind = 2;
  StringSink ps;
  {
    ScopedPsSink sink(&ps);
    ASSERT_EQ(prspec(2400, 3000, 1, 300.0, 0), 1);
  }
  wxgen.devkind = 0;
  // The origin marker, the first full circle: laid out in 3000 x 2400.
  const PrecessionPicture p = layoutphotograph(*keptprecessionlayer(), 3000, 2400, 300.0, precessionlineheight(true, 300));
  char origin[96];
  // 2400 is the width of the page as written, while the layout was made with the sides exchanged.
  // The marker's centre is turned with it, but its radius stays.
  std::snprintf(origin, sizeof origin, "%5d %5d %5d %8.3f %8.3f a", 2400 - p.cy, p.cx, p.r0, 0.0, 360.0);
  EXPECT_NE(ps.text.find(origin), std::string::npos) << origin;
  // The middle of the long side, which becomes the vertical position on the page.
  EXPECT_EQ(p.cx, 1500);
}

TEST_F(Precession, PrintFlagDotsTheGrid) {
  // The flag passed after the size marks a print. Without colour the grid is told apart by black
  // dots; with colour it keeps the screen's red line.
  wxgen.prcolor = 0;
  RecordTarget t;
  ASSERT_EQ(wxprspec(t, 600, 600, 1, 72.0, 0), 1);
  for (const auto& l : calls(t, RecordTarget::Line)) EXPECT_EQ(l.pen, DrawPen::dotted(0, 1));
  wxgen.prcolor = 1;
  RecordTarget c;
  ASSERT_EQ(wxprspec(c, 600, 600, 1, 72.0, 0), 1);
  for (const auto& l : calls(c, RecordTarget::Line)) EXPECT_EQ(l.pen, DrawPen::solid(0x0000ff, 1));
}

// ---- the settings dialog's OK

TEST_F(Precession, SettingsStoreAndTheLayerAxis) {
  struct Case {
    int horizontal, other, layer;
  } axes[] = {{1, 0, 2}, {0, 1, 2}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}, {2, 0, 1}};
  // The layer axis is the one left over, 3 - horizontal - other: for 2 and 0 it is 1.
  for (const Case& c : axes) EXPECT_EQ(layeraxis(c.horizontal, c.other), c.layer) << c.horizontal << c.other;
  PrecessionFields f = precessionfields();
  f.horizontal = 1;
  f.other = 0;
  f.anode = 4;
  f.scaling = 1;
  f.factor = 2.5;
  ASSERT_TRUE(precessionaxesok(f));
  ASSERT_TRUE(storeprecessionfields(f));
  EXPECT_EQ(dffrct.praxis[2], 2);
  EXPECT_EQ(dffrct.prlambda, 1.5418);
  // Choosing the fixed scaling turns fitting off, and then prfactor sets the size.
  EXPECT_EQ(dffrct.prfit, 0);
  EXPECT_EQ(dffrct.prfactor, 2.5);
  f.horizontal = f.other = 2;
  EXPECT_FALSE(precessionaxesok(f));
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, "Axes must be different");
  ui_.clear();
  f.other = 1;
  // The atoms are checked only after the settings are stored, so a false result does not mean that
  // the record is unchanged.
  bc.natom = 0;
  EXPECT_FALSE(storeprecessionfields(f));
  EXPECT_EQ(ui_.shown.at(0).text, "No input atoms");
  EXPECT_EQ(dffrct.praxis[2], 0) << "stored all the same";
}

// ---- the powder window's read-out

TEST(PowderReadout, InvertsTheDrawing) {
  calctest::freshstructure();
  EXPECT_EQ(powderreadout(100, 100), "") << "before any drawing";
  dffrct.tthmin = 10;
  dffrct.poworigin[0] = 32;
  dffrct.poworigin[1] = 300;
  dffrct.powxscale = 8;
  dffrct.powyscale = 200;
  dffrct.lambda[0] = 1.54178;
  // d = lambda / (2 sin theta): 8.8450 at 10 degrees, 8.0430 at 11.
  EXPECT_EQ(powderreadout(32, 300), "2-theta:  10.00  d-spacing:  8.8450  Intensity:   0.0");
  // 8 dots right of the origin at 8 dots a degree is 10 + 1 degrees; 100 dots above the axis of a
  // 200 dot scale is 50 percent.
  EXPECT_EQ(powderreadout(40, 200), "2-theta:  11.00  d-spacing:  8.0430  Intensity:  50.0");
  // The plain arithmetic would give -6.5 degrees and 145 percent; both are held to their range. At
  // 0 degrees d would divide by sin 0, so 0 is shown instead.
  EXPECT_EQ(powderreadout(-100, 10), "2-theta:   0.00  d-spacing:  0.0000  Intensity: 100.0");
  EXPECT_EQ(powderreadout(32, 400), "2-theta:  10.00  d-spacing:  8.8450  Intensity:   0.0");
}

}  // namespace
