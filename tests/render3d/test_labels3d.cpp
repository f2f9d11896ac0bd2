// OpenGL lettering over a font server of fixed metrics: the font search and its fallbacks,
// fonts and glyph lists kept across frames and contexts, atom labels with their boxes,
// depths, moved labels and numbers, and the title lines.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render3d/glfonts.h"
#include "render3d/labels3d.h"
#include "render3d/titles3d.h"
#include "tests/render3d/fakefonts.h"
#include "tests/render3d/glscene.h"

namespace {

using fakefonts::drawn;
using fakefonts::Text;

std::vector<std::string> textsof(const std::vector<Text>& t) {
  std::vector<std::string> out;
  for (const auto& x : t) out.push_back(x.text);
  return out;
}

// Window y of a view height v (Angstrom) in the test frame: 2 A above and below the centre
// over the frame's 201 rows.
double windowy(double v) { return (1 + v / 2) * 201 / 2; }

void face(_letter& l, const char* name, int size) {
  std::snprintf(l.face, sizeof l.face, "%s", name);
  l.size = size;
}

class Labels : public glscene::Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    gl = context();
    face(atmlet, "Helvetica", 12);
    atmlet.show = 1;
    atmlet.sequence = 0;
    atmlet.opaque = 0;
    atmlet.xoff = atmlet.yoff = 0;
    bc.labsymnum = 0;
    bc.labnonplot = bc.labpolyh = bc.lablig = 0;
    bc.magsym = 0;
    bc.nmovelist = 0;
    wxgen.titlelet.show = 0;
    therm.animkind = 0;
    wxgen.mdstate = 0;
  }
  void TearDown() override {
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    genlab = nullptr;
    genlabcount = 0;
    Frame::TearDown();
  }
  // One red atom of radius 1 labelled `label` at each view point.
  void atoms(std::initializer_list<std::array<double, 3>> xyz, const char* label = "Na1") {
    glscene::redatoms(xyz);
    std::snprintf(inat[0].label, sizeof inat[0].label, "%s", label);
  }
  std::vector<Text> labels() {
    return drawn([] {
      for (int i = 0; i < bc.ngnatom; ++i) atlabel(i, 0, 0, 0, 0, 0);
    });
  }
  // A frame as the render paths run it, into the feedback buffer: its fonts, matrices and
  // state without the cost of rasterising it.
  static void frame(int w = 200, int h = 200) {
    setup3d(w / 2.0, h / 2.0);
    glscene::capture([w, h] { ComDraw3d(0, w / 2.0, h / 2.0, 0.0, h, 1); });
  }
  std::vector<_genlab> boxes;
  void recordboxes() {
    boxes.assign(bc.ngnatom, _genlab{});
    genlab = boxes.data();
    genlabcount = bc.ngnatom;
  }

  fakefonts::Server fonts;
  std::unique_ptr<OffscreenGL> gl;
};

TEST_F(Labels, SearchOrderAndFallbacks) {
  auto pattern = [](const char* family, int size) { return xlfdpattern(family, size); };
  EXPECT_EQ(pattern("Helvetica", 100), "-*-*helvetica*-medium-r-normal--*-100-*-*-*-*-iso8859-?");
  // The runs of 10 points: the size itself, then the smaller sizes of the table.
  auto runs = [&](std::initializer_list<const char*> families) {
    std::vector<std::string> out;
    for (const char* f : families)
      for (int size : {100, 90, 80}) out.push_back(pattern(f, size));
    return out;
  };
  std::vector<std::string> everything = runs({"nosuchface", "times", "roman", "courier"});
  everything.push_back(pattern("times", 120));
  everything.push_back("fixed");
  auto only = [](std::string name) { return [name](const std::string& p) { return p == name; }; };

  const struct {
    const char* what;
    const char* face;
    int size;
    std::function<bool(const std::string&)> has;
    std::vector<std::string> loads;
    const char* font;  // the pattern the font was found by, "" none
  } cases[] = {
      {"helvetica 10 pt", "Helvetica", 10, nullptr, {pattern("helvetica", 100)}, "helvetica"},
      {"a negative size asks the same", "Helvetica", -10, nullptr, {pattern("helvetica", 100)}, "helvetica"},
      {"a missing face falls to times", "nosuchface", 10, only(pattern("times", 80)), runs({"nosuchface", "times"}),
       "times"},
      {"only fixed", "nosuchface", 10, only("fixed"), everything, "fixed"},
      {"none", "nosuchface", 10, only(""), everything, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setglfontsource(&fonts);  // forgets the searches made before
    fonts.loads.clear();
    fonts.has = c.has ? c.has : [](const std::string&) { return true; };
    _letter l = atmlet;
    face(l, c.face, c.size);
    EXPECT_EQ(getglfontgtk(l), *c.font ? 1 : 0);
    EXPECT_EQ(fonts.loads, c.loads);
    EXPECT_NE(fonts.name(l.xfont).find(c.font), std::string::npos) << fonts.name(l.xfont);
    EXPECT_EQ(setglfontbase(&l), *c.font != 0);
  }
}

TEST_F(Labels, WithoutAFontNothingIsDrawn) {
  fonts.has = [](const std::string&) { return false; };
  atoms({{0, 0, 0}});
  frame();
  const auto all = glscene::capture([] { atlabel(0, 0, 0, 0, 0, 0); });
  EXPECT_TRUE(all.glyphs.empty());
  EXPECT_TRUE(all.primitives.empty());
  setglfontsource(nullptr);
  frame();
  EXPECT_TRUE(glscene::capture([] { atlabel(0, 0, 0, 0, 0, 0); }).glyphs.empty());
}

TEST_F(Labels, AtomLabelBoxDepthAndPlace) {
  atoms({{0, 0, 0}});
  recordboxes();
  frame();
  const auto t = labels();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "Na1");
  // 18 pixels wide, 12 high at 50 px/A about the centre (100, 100): half width 0.2 A, half
  // height 0.2 A; the text starts at the box's left and a quarter of its height down.
  EXPECT_NEAR(t[0].at[0], 90, 1e-3);
  EXPECT_NEAR(t[0].at[1], windowy(-0.1), 1e-3);
  EXPECT_NEAR(t[0].at[2], 0.5 - 1.02 / 80, 1e-6);  // 0.02 in front of the atom's front
  EXPECT_EQ(std::vector<int>(boxes[0].box, boxes[0].box + 4), (std::vector<int>{88, 110, 90, 110}));
  EXPECT_EQ(boxes[0].depth, 1.0);

  // In front of the whole structure: one Angstrom before its largest depth.
  atmlet.sequence = 1;
  wxgen.dmax = 3;
  frame();
  labels();
  EXPECT_EQ(boxes[0].depth, 4.0);

  // Moved: the record's displacement in Angstrom.
  atmlet.sequence = 0;
  movelist[0] = _movelist{};
  movelist[0].dx = 0.5;
  movelist[0].dy = -0.2;
  bc.nmovelist = 1;
  gnatom[0].movidx = 1;
  const auto moved = labels();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_NEAR(moved[0].at[0], 115, 1e-3);
  EXPECT_NEAR(moved[0].at[1], windowy(-0.3), 1e-3);
  EXPECT_EQ(std::vector<int>(boxes[0].box, boxes[0].box + 4), (std::vector<int>{113, 135, 100, 120}));
  // A move index past the records in use leaves the label where it was.
  gnatom[0].movidx = 7;
  EXPECT_NEAR(labels()[0].at[0], 90, 1e-3);
}

TEST_F(Labels, LabelStandsInFrontOfWhatIsDrawn) {
  atoms({{0, 0, 0}});
  recordboxes();
  frame();
  ASSERT_EQ(nalelip(1), 1);
  ASSERT_EQ(ialinpo(1), 1);
  inpo[0] = _inpo{};
  inpo[0].dmax = 2.2;
  bc.npoly = 1;
  bc.ellscal = 1.5382;
  const struct {
    const char* what;
    int mode, plotcode, style, axesok, isospheres, tftype;
    double depth;
  } cases[] = {
      {"sphere", ModelMode::standard, 1, 0, 0, 0, 8, 1.0},
      // The ellipsoid as drawn, at the probability scale, and a little in front of it.
      {"ellipsoid", ModelMode::ellipsoids, 1, 0, 0, 0, 8, 0.3 * 1.5382 + 0.1},
      {"isotropic shown as a sphere", ModelMode::ellipsoids, 1, 0, 1, 1, 10, 1.0},
      {"no factors", ModelMode::ellipsoids, 1, 0, 0, 0, 7, 1.0},
      {"polyhedron centre", ModelMode::standard, 2, 0, 0, 0, 8, 2.2},
      {"polyhedron centre, other styles", ModelMode::standard, 2, 1, 0, 0, 8, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bc.dispmode = c.mode;
    gnatom[0].plotcode = c.plotcode;
    bc.gl3dstyle = c.style;
    elip[0] = _elip{};
    elip[0].eigen[0] = 0.1, elip[0].eigen[1] = 0.2, elip[0].eigen[2] = 0.3;
    elip[0].axmax = 0.3;
    elip[0].axesok = static_cast<unsigned char>(c.axesok);
    elip[0].tftype = c.tftype;
    bc.isospheres = c.isospheres;
    boxes[0] = _genlab{};
    drawn([] { atlabel(0, 1, 0, 0, 0, 0); });
    EXPECT_NEAR(boxes[0].depth, c.depth, 1e-12);
  }
}

TEST_F(Labels, TextsNumbersAndOmittedAtoms) {
  std::vector<std::array<double, 3>> row;
  for (int i = 0; i < 12; ++i) row.push_back({0, -1.5 + 0.25 * i, 0});
  scene::inputatom(1.0);
  ASSERT_EQ(nalgnatom(12), 1);
  std::memset(gnatom, 0, sizeof(_gnatom) * 12);
  for (int i = 0; i < 12; ++i) {
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = row[i][k];
    gnatom[i].plotcode = 1;
    gnatom[i].inatno = 1;
  }
  bc.ngnatom = 12;
  atmlet.show = 2;
  frame();
  const auto numbers = textsof(labels());
  ASSERT_EQ(numbers.size(), 12u);
  EXPECT_EQ(numbers[11], "12");

  // Switched off, and the "Atoms to omit" settings.
  atmlet.show = 1;
  gnatom[0].labeloff = 1;
  gnatom[1].plotcode = 0;
  gnatom[2].plotcode = 3;
  bc.labnonplot = 1;
  bc.lablig = 1;
  EXPECT_EQ(labels().size(), 9u);
}

TEST_F(Labels, EachLetteringIsLoadedOnceAcrossFrames) {
  atoms({{0, 0, 0}});
  bndlet.show = 1;
  face(bndlet, "Times", 10);
  wxgen.titlelet.show = 1;
  face(wxgen.titlelet, "Helvetica", 12);  // the same font as the atom labels
  frame();
  const auto first = fonts.loads;
  const int compiled = fonts.compiles;
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(compiled, 2);
  for (int k = 0; k < 2; ++k) {
    frame();
    cleanup3d();
  }
  EXPECT_EQ(fonts.loads, first);
  EXPECT_EQ(fonts.compiles, compiled);
  // Lists for every byte code.
  ASSERT_GT(atmlet.gllist, 0);
  EXPECT_TRUE(glIsList(static_cast<GLuint>(atmlet.gllist) + 255));

  // A context of its own gets lists of its own; the font is not searched again.
  gl.reset();
  gl = context(100, 100);
  frame(100, 100);
  EXPECT_EQ(fonts.loads, first);
  EXPECT_EQ(fonts.compiles, compiled + 2);
  ASSERT_TRUE(setglfontbase(&atmlet));
  EXPECT_EQ(textsof(drawn([] { atlabel(0, 0, 0, 0, 0, 0); })), (std::vector<std::string>{"Na1"}));
}

TEST_F(Labels, MagneticSignAndRomanNumeral) {
  atoms({{0, 0, 0}, {0, 1, 0}});
  gnatom[1].spin = -1;
  bc.magsym = 1;
  bc.showvec = 0;
  maglet = atmlet;
  atmlet.show = 0;
  frame();
  EXPECT_EQ(textsof(labels()), (std::vector<std::string>{"+", "-"}));

  atmlet.show = 1;
  bc.magsym = 0;
  bc.labsymnum = 1;
  std::snprintf(bc.romanbuf, sizeof bc.romanbuf, "iv");
  ASSERT_TRUE(setglfontbase(&atmlet));
  const auto t = drawn([] { atlabelgl(0, 0, 0, 0, 0, 1, "Na1", 0, 0, 0, 0, 0, 3, 1); });
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].text, "iv");
  EXPECT_NEAR(t[1].at[0], 110, 1e-3);  // right of the label's half width
  EXPECT_NEAR(t[1].at[1], windowy(0), 1e-3);
}

TEST_F(Labels, OpaqueBoxBehindTheText) {
  atoms({{0, 0, 0}});
  atmlet.opaque = 1;
  frame();
  glDisable(GL_CULL_FACE);
  const auto all = glscene::capture([] { atlabel(0, 0, 0, 0, 0, 0); });
  // The box, in whatever triangles OpenGL makes of it.
  ASSERT_FALSE(all.primitives.empty());
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (const auto& p : all.primitives)
    for (const auto& q : p.points)
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], q[k]), hi[k] = std::max(hi[k], q[k]);
  EXPECT_NEAR(lo[0], 88, 1e-3);
  EXPECT_NEAR(hi[0], 110, 1e-3);
  EXPECT_NEAR(lo[1], windowy(-0.2), 1e-3);
  EXPECT_NEAR(hi[1], windowy(0.2), 1e-3);
  EXPECT_FLOAT_EQ(lo[2], hi[2]);
  ASSERT_FALSE(all.glyphs.empty());
  EXPECT_GT(lo[2], all.glyphs[0].at[2]);  // the text stands in front of its box
}

TEST_F(Labels, BadLetteringDrawsBoundedAndFinite) {
  // Bytes above 127 have glyph lists of their own.
  atoms({{0, 0, 0}}, "\xe9\xff");
  frame();
  const auto high = glscene::capture([] { atlabel(0, 0, 0, 0, 0, 0); }).glyphs;
  ASSERT_EQ(high.size(), 2u);
  EXPECT_EQ(high[0].code, 0xe9);
  EXPECT_EQ(high[1].code, 0xff);

  // A face that fills its whole field, without an end.
  std::memset(atmlet.face, 'a', sizeof atmlet.face);
  fonts.loads.clear();
  frame();
  ASSERT_FALSE(fonts.loads.empty());
  EXPECT_EQ(fonts.loads[0], xlfdpattern(std::string(sizeof atmlet.face, 'a'), 120));

  // Sizes 0 and -999: a font of no size and one of the largest size asked.
  const struct {
    int size;
    int decipoints;
  } sizes[] = {{0, 0}, {-999, 3600}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.size);
    face(atmlet, "helvetica", c.size);
    fonts.loads.clear();
    atmlet.opaque = 1;
    frame();
    ASSERT_FALSE(fonts.loads.empty());
    EXPECT_EQ(fonts.loads[0], xlfdpattern("helvetica", c.decipoints));
    const auto all = glscene::capture([] { atlabel(0, 0, 0, 0, 0, 0); });
    for (const auto& p : all.primitives)
      for (const auto& q : p.points)
        for (float v : q) EXPECT_TRUE(std::isfinite(v));
    for (const auto& g : all.glyphs)
      for (float v : g.at) EXPECT_TRUE(std::isfinite(v));
  }
  EXPECT_EQ(glfontdecipoints(-2147483647 - 1, 1.0), 3600);
}

TEST_F(Labels, TemperatureAloneDuringThermalMotion) {
  atmlet.show = 0;
  wxgen.titlelet.show = 1;
  face(wxgen.titlelet, "helvetica", 12);
  wxgen.titlelet.xoff = 0.1;
  wxgen.titlelet.yoff = 0.1;
  std::snprintf(wxgen.title, sizeof wxgen.title, "Sodium chloride");
  ASSERT_TRUE(setuptitle3d(100, 0, 200));
  auto draw = [] { ComDraw3d(0, 100, 100, 0, 200, 1); };

  therm.animkind = 2;
  therm.curtemp = 299.6;
  setup3d(100, 100);
  EXPECT_EQ(textsof(drawn(draw)), (std::vector<std::string>{"300 K"}));

  // The title, and with a modes file its title and the selected mode, one line step apart
  // upward from the lower left corner.
  therm.animkind = 0;
  wxgen.mdstate = 1;
  std::snprintf(bc.mdtitle, sizeof bc.mdtitle, "modes");
  _mode m[1] = {};
  std::memcpy(m[0].species, "A1g ", 4);
  m[0].freq = 123.46;
  mode = m;
  bc.mdmode = 1;
  bc.mdnmode = 1;
  const auto lines = drawn(draw);
  mode = nullptr;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "Sodium chloride");
  EXPECT_EQ(lines[1].text, "modes");
  EXPECT_EQ(lines[2].text.rfind("Mode No. 1, Species A1g , freq:  123.5", 0), 0u) << lines[2].text;
  const double step = 16 * 72 / 72.0;  // |round(12 x 1.3)| points at 72 dpi
  EXPECT_NEAR(lines[0].at[0], 7.2, 1e-3);
  // The lower edge, lifted by the offset and a quarter of the text height.
  EXPECT_NEAR(lines[0].at[1], windowy(-2 + (7.2 + 12 / 1.2 / 2) / 50), 1e-3);
  EXPECT_NEAR(lines[1].at[1] - lines[0].at[1], step * 201 / 200, 1e-3);
  EXPECT_NEAR(lines[2].at[1] - lines[1].at[1], step * 201 / 200, 1e-3);

  wxgen.titlelet.show = 0;
  EXPECT_FALSE(setuptitle3d(100, 0, 200));
}

}  // namespace
