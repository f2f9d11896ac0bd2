// Labels and lettering: the texts of bond and angle labels, the boxes of atom labels on the
// screen and the printer, the raised symmetry numeral, angle arcs, moved labels, the label
// filters, the fonts of a lettering and the device sizes of the letterings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "ghostscript.h"
#include "render2d/labels.h"
#include "render2d/psprim.h"
#include "render_fixture.h"
#include "settings/deftables.h"
#include "tests/render2d/scene.h"
#include "tests/support/tools.h"

namespace {

using Lines = std::vector<std::string>;

class Labels : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    scene::reset();
    wxgen.curdc = &target;
    wxgen.xcen = wxgen.ycen = 100;
    wxgen.scrscale = 40;
    wxgen.devdpi = 72;
    bc.labelscale = 1;
    buildcirc(4);
    pendingcalls().clear();
  }
  void TearDown() override {
    delallpt();
    RenderTest::TearDown();
  }

  // The texts drawn, in order.
  Lines texts() const {
    Lines out;
    for (const auto& c : target.drawings())
      if (c.op == RecordTarget::Text) out.push_back(c.text);
    return out;
  }
  std::vector<RecordTarget::Call> ofkind(RecordTarget::Op op) const {
    std::vector<RecordTarget::Call> out;
    for (const auto& c : target.drawings())
      if (c.op == op) out.push_back(c);
    return out;
  }

  // An atom "Na1" at the origin, its symmetry number `sym`.
  void sodium(int sym = 1) {
    scene::inputatom(0.5);
    std::strcpy(inat[0].label, "Na1");
    scene::atoms({{0, 0, 0}});
    gnatom[0].opcount = sym;
    atmlet.show = 1;
  }
};

TEST_F(Labels, BondLengthsByTheirDecimals) {
  struct Case {
    int decimals, maxlet;
    double length;
    const char* text;
  };
  const Case cases[] = {
      {5, 6, 2.123456, "2.1234"},   // "2.12346" cut to six letters
      {5, 10, 2.123456, "2.12346"},
      {1, 6, 2.46, "2.5"},
      {2, 6, 2.5, "2.50"},
      {3, 6, 2.1234, "2.123"},
      {4, 6, 2.12345678, "2.1235"},
      {0, 6, 2.5, "2.50"},  // any other choice: two decimals
      {9, 6, 2.5, "2.50"},
  };
  scene::atoms({{0, 0, 0}, {0, 1, 0}});
  scene::bonds({{1, 2}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    target.reset();
    bc.bolabdec = c.decimals;
    bc.labmaxlet = c.maxlet;
    labelbo(0, c.length, 0, 0);
    EXPECT_EQ(texts(), Lines{c.text});
  }
}

TEST_F(Labels, AnglesDrawChordsBetweenTheBlankEnds) {
  // A 10 degree angle at atom 0 between the y axis and a line 10 degrees above it, arms 1.
  const double t = 10 * wxgen.degrad;
  scene::inputatom(0.2);
  scene::atoms({{0, 0, 0}, {0, 1, 0}, {0, std::cos(t), std::sin(t)}});
  scene::angles({{0, 1, 2}});
  gnang[0].angle = 10;
  gnang[0].cosang = std::cos(t);
  gnang[0].arc[0] = std::sin(t);
  gnang[0].arc[1] = std::cos(t / 2);
  gnang[0].arc[2] = std::sin(t / 2);
  gnang[0].ratio = 1;
  bc.anglabfrac = 0.8;
  bc.anglabblank = 1;
  bc.anglabrad = 4;
  anglet.show = 1;
  struct Case {
    int decimals;
    double angle;
    const char* text;
  };
  for (const Case& c : {Case{0, 109.47, " 109"}, Case{1, 109.47, "109.5"}, Case{2, 109.47, "109.47"}}) {
    // The text only: formatted from the stored angle.
    SCOPED_TRACE(c.text);
    target.reset();
    bc.anglabdec = c.decimals;
    const double a = gnang[0].angle;
    gnang[0].angle = c.angle;
    bc.anglabrad = 0;  // no arc
    planglab(0);
    EXPECT_EQ(texts(), Lines{c.text});
    gnang[0].angle = a;
    bc.anglabrad = 4;
  }
  // Chords 1-4, 4-8 and 8-9 degrees at radius 0.8 (32 px).
  target.reset();
  planglab(0);
  Lines lines;
  for (const auto& l : ofkind(RecordTarget::Line)) lines.push_back(l.str());
  EXPECT_EQ(lines, (Lines{"line 132 99 132 98", "line 132 98 132 96", "line 132 96 132 95"}));
  // An end atom that is not drawn: nothing at all.
  target.reset();
  gnatom[2].plotcode = 0;
  planglab(0);
  EXPECT_TRUE(target.drawings().empty());
  anglet = _letter{};
}

TEST_F(Labels, AtomLabelBoxesOnTheScreenAndThePrinter) {
  sodium();
  const int entries = bc.ngnatom;
  std::vector<_genlab> boxes(entries);
  genlab = boxes.data();
  genlabcount = entries;
  struct Case {
    int device;
    int box[4];  // left, right, bottom, top
  };
  // "Na1" measures 18 x 12: widened to 20 on the screen, 24 on the printer.
  const Case cases[] = {{OutDevice::screen, {90, 110, 106, 94}}, {OutDevice::printer, {88, 112, 106, 94}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    target.reset();
    wxgen.outdevice = wxgen.devkind = c.device;
    wxgen.orgx = wxgen.orgy = 100;
    wxgen.prscale = 40;
    bc.scalelet = 0;
    labelsub(1);
    EXPECT_EQ(texts(), Lines{"Na1"});
    EXPECT_EQ(std::vector<int>(boxes[0].box, boxes[0].box + 4), std::vector<int>(c.box, c.box + 4));
    // The opaque background first, in the label's background colour.
    auto rects = ofkind(RecordTarget::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].args, (std::vector<int>{c.box[0], 94, c.box[1] - c.box[0], 12}));
    EXPECT_EQ(rects[0].brush.colour, atmlet.bgcolor);
  }
  // A table made before a recalculation added labels: the new labels' boxes go nowhere.
  boxes.assign(entries, _genlab{});
  genlabcount = 0;
  target.reset();
  labelsub(1);
  EXPECT_EQ(texts(), Lines{"Na1"});
  EXPECT_EQ(boxes[0].box[1], 0);
  genlab = nullptr;
}

TEST_F(Labels, SymmetryNumbersAreRaisedRomanNumerals) {
  struct Case {
    int sym;
    Lines texts;
  };
  const Case cases[] = {{5, {"Na1", "iv"}}, {2, {"Na1", "i"}}, {1, {"Na1", " "}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sym);
    delallpt();
    target.reset();
    sodium(c.sym);
    bc.labsymnum = 1;
    labelsub(1);
    EXPECT_EQ(texts(), c.texts);
    // At the right of the label, raised by three quarters of its height, in the label's
    // lettering at three quarters of its size.
    auto t = ofkind(RecordTarget::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].args, (std::vector<int>{110, 91}));
    EXPECT_EQ(t[1].font.size, 8);
    EXPECT_EQ(t[0].font.size, 10);
  }
}

TEST_F(Labels, MovedLabelsAndTheirBounds) {
  sodium();
  atmlet.opaque = 0;
  struct Case {
    int nmove, movidx;
    std::vector<int> at;  // top-left corner of the text
  };
  const Case cases[] = {
      {1, 1, {130, 54}},    // moved by (1, 1) Angstrom: 40 px right, 40 up
      {0, 1, {90, 94}},     // no records in use
      {1, 2, {90, 94}},     // an index past the records in use
      {1, 9999, {90, 94}},  // past the table
  };
  movelist[0].dx = movelist[0].dy = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.movidx);
    target.reset();
    bc.nmovelist = c.nmove;
    gnatom[0].movidx = c.movidx;
    labelsub(1);
    auto t = ofkind(RecordTarget::Text);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].args, c.at);
  }
  bc.nmovelist = 0;
}

TEST_F(Labels, FiltersAndTheAllAtOnceOrder) {
  scene::inputatom(0.5);
  std::strcpy(inat[0].label, "O1");
  inat[0].shubnikov = 1;
  scene::atoms({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
  gnatom[1].plotcode = PlotCode::centre;
  gnatom[2].labeloff = 1;
  gnatom[2].spin = -1;
  scene::bonds({{1, 2}, {1, 3}});
  gnbond[0].length = 1;
  gnbond[1].length = 2;
  atmlet.show = 2;  // generated-atom numbers
  atmlet.opaque = 0;
  bc.magsym = 1;
  labelall();
  // Atom 3's label is off, its spin sign is still written.
  EXPECT_EQ(texts(), (Lines{"1", "+", "2", "+", "-"}));
  target.reset();
  bc.labpolyh = 1;
  labelall();
  EXPECT_EQ(texts(), (Lines{"1", "+", "+", "-"}));
  // A bond to a polyhedron centre gets no label.
  target.reset();
  laballbo();
  EXPECT_EQ(texts(), Lines{"2.00"});
  auto t = ofkind(RecordTarget::Text);
  EXPECT_EQ(t[0].args[0] + 13, 100 + 40);  // at the midpoint (0, 1): 4 letters of 6 px, widened to 26
  bc.magsym = 0;
}

TEST_F(Labels, FontsOfALettering) {
  _letter let{};
  std::strcpy(let.face, "DejaVu Sans");
  let.family = 74;
  let.size = -12;
  let.color = 0x112233;
  struct Case {
    const char* what;
    int devkind, weight, italic, modesview, drawpass;
    DrawFont font;
    unsigned colour;
  };
  const Case cases[] = {
      {"screen, bold", DevKind::screen, 40, 0, 0, 0, {"DejaVu Sans", 0, 12, true, false}, 0x112233},
      {"screen, weight 0", DevKind::screen, 0, 1, 0, 0, {"DejaVu Sans", 0, 12, false, true}, 0x112233},
      {"negative weight", DevKind::screen, -1, 0, 0, 0, {"DejaVu Sans", 0, 12, false, false}, 0x112233},
      {"printer: the family", DevKind::printer, 0, 0, 0, 0, {"", 74, 24, false, false}, 0x112233},
      {"anaglyph, second image", DevKind::screen, 0, 0, 4, 1, {"DejaVu Sans", 0, 12, false, false}, 0x0000ff},
  };
  wxgen.stcolleft = 0xff0000;
  wxgen.stcolright = 0x0000ff;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    wxgen.devkind = c.devkind;
    wxgen.outdevice = c.devkind == DevKind::printer ? OutDevice::printer : OutDevice::screen;
    wxgen.devdpi = 144;  // unscaled lettering on the printer: 2 dots a point
    bc.scalelet = 0;
    let.weight = c.weight;
    let.italic = c.italic;
    bc.modesview = c.modesview;
    bc.drawpass = c.drawpass;
    selectafont(&let);
    ASSERT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(target.calls[0].op, RecordTarget::TextColour);
    EXPECT_EQ(target.calls[0].textColour, c.colour);
    EXPECT_EQ(target.calls[1].font, c.font);
  }
  // Scaled lettering on the printer follows the picture's scale against the reference.
  target.reset();
  bc.modesview = 0;
  bc.scalelet = 1;
  wxgen.devkind = DevKind::printer;
  wxgen.outdevice = OutDevice::printer;
  wxgen.prscale = 300;
  wxgen.fontref = 100;
  selectafont(&let);
  EXPECT_EQ(target.calls[1].font.size, 36);
}

TEST_F(Labels, DeviceSizesOfTheLetterings) {
  atmlet.show = 1;
  atmlet.size = -10;
  atmlet.xoff = 0.5;
  struct Case {
    const char* what;
    int outdevice, devkind;
    unsigned scalelet;
    double fontfac, titlefac;
    int dsize, dxoff;
  };
  const Case cases[] = {
      {"screen", OutDevice::screen, DevKind::screen, 1, 1.0, 1.0, 5, 36},
      {"PostScript unscaled", OutDevice::postscript, DevKind::postscript, 0, 1.0, 300.0 / 72, 21, 150},
      {"printer scaled", OutDevice::printer, DevKind::printer, 1, 2.0, 2.0 * 96 / 72, 13, 96},
  };
  wxgen.psdpi = 300;
  wxgen.gldpi = 96;
  wxgen.prscale = 200;
  wxgen.fontref = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wxgen.outdevice = c.outdevice;
    wxgen.devkind = c.devkind;
    bc.scalelet = c.scalelet;
    fontscale();
    EXPECT_DOUBLE_EQ(bc.fontfac, c.fontfac);
    EXPECT_DOUBLE_EQ(bc.titlefac, c.titlefac);
    EXPECT_EQ(atmlet.dsize, c.dsize);
    EXPECT_EQ(atmlet.dxoff, c.dxoff);
  }
  // No lettering in use: only the factor goes back to 1.
  atmlet.show = 0;
  bc.fontfac = 5;
  fontscale();
  EXPECT_EQ(bc.fontfac, 1.0);
  EXPECT_EQ(atmlet.dsize, 13);
}

TEST_F(Labels, PostScriptLabelsOfParenthesesReadBack) {
  SKIP_WITHOUT_TOOLS("gs");
  sodium(3);
  const std::string parens = "(((((((((((((((((((()))))))))))))))))))x";  // 40 letters
  std::strcpy(inat[0].label, "Na1");
  wxgen.outdevice = wxgen.devkind = OutDevice::postscript;
  wxgen.orgx = wxgen.orgy = 300;
  wxgen.prscale = 100;
  bc.labsymnum = 1;
  bc.labmaxlet = 40;
  std::vector<char> text(parens.begin(), parens.end());
  text.push_back(0);
  std::strcpy(bc.romanbuf, "ii)");  // escaped like every string
  ps.text = "100 100 m\n";
  bc.fontfac = 1;
  labelgen(0, 0, text.data(), &atmlet);
  EXPECT_NE(ps.text.find("/Times-Roman findfont"), std::string::npos) << ps.text;
  EXPECT_NE(ps.text.find(psstring(parens) + " "), std::string::npos) << ps.text;
  bc.labmaxlet = 6;
  labelgen(0, 0, text.data(), &atmlet);
  EXPECT_NE(ps.text.find(psstring("((((((") + " "), std::string::npos) << ps.text;
  TempDir dir;
  std::string out;
  EXPECT_EQ(gs::runGs("nullpage", gs::writeDoc(dir, ps.text), out), 0) << ps.text << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}

}  // namespace
