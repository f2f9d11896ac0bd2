// The overlays after the structure: the scale grid on the screen and the page, the title
// block with the modes file's lines and the temperature, and the marks of chosen atoms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render2d/overlays.h"
#include "render_fixture.h"
#include "tests/render2d/scene.h"

namespace {

using Lines = std::vector<std::string>;

class Overlays : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    scene::reset();
    wxgen.curdc = &target;
    therm = _therm{};
  }
  void TearDown() override {
    delallpt();
    RenderTest::TearDown();
  }
  Lines lines() const {
    Lines out;
    for (const auto& c : target.drawings())
      if (c.op == RecordTarget::Line) out.push_back(c.str());
    return out;
  }
  static bool has(const Lines& l, const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); }
};

TEST_F(Overlays, GridLinesStayWithTheFrame) {
  // Half area 5.5 x 3.2 Angstrom at 20 px per Angstrom.
  wxgen.xcen = 110;
  wxgen.ycen = 64;
  wxgen.scrscale = 20;
  struct Case {
    const char* what;
    double step, dh, dv;
    size_t count;
  };
  const Case cases[] = {
      // 2 centre lines, verticals at +-1..5, horizontals at +-1..3, two crosses and a plus.
      {"interval 1", 1, 0, 0, 24},
      {"displaced", 1, 2, 1, 24},
      {"wider than the area: one pair beyond it", 20, 0, 0, 2 + 2 + 2 + 6},
      {"interval 0: the centre lines", 0, 0, 0, 2},
      {"negative interval", -1, 0, 0, 2},
      {"too fine to be a grid", 1e-7, 0, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    bc.gridstep = c.step;
    wxgen.disph = c.dh;
    wxgen.dispv = c.dv;
    plgrid();
    const Lines l = lines();
    EXPECT_EQ(l.size(), c.count);
    EXPECT_EQ(wxgen.disph, c.dh);  // put back
    EXPECT_EQ(wxgen.dispv, c.dv);
    if (c.step == 1) {
      EXPECT_TRUE(has(l, "line 0 64 220 64"));    // centre line across
      EXPECT_TRUE(has(l, "line 210 128 210 0"));  // x = 5
      EXPECT_TRUE(has(l, "line 0 4 220 4"));      // y = 3
      // The second cross at the view origin, (2, 1) -> (150, 44) when displaced.
      const int x = 110 + static_cast<int>(20 * c.dh), y = 64 - static_cast<int>(20 * c.dv);
      EXPECT_TRUE(has(l, "line " + std::to_string(x) + " " + std::to_string(y + 2) + " " + std::to_string(x) + " " +
                             std::to_string(y - 2)))
          << testing::PrintToString(l);
    }
  }
}

TEST_F(Overlays, GridOnThePageTakesThePageExtents) {
  wxgen.outdevice = OutDevice::printer;
  wxgen.devkind = DevKind::printer;
  wxgen.orgx = 600;  // the page 1200 x 800 dots about its middle
  wxgen.orgy = 400;
  wxgen.prscale = 100;
  bc.gridstep = 1;
  struct Case {
    int upright;
    double aspect;
    size_t verticals;  // lines across the width: pairs up to W
  };
  // W = 600 / (aspect x 100), H = 4; exchanged on a turned page.
  const Case cases[] = {{1, 1, 2 * 6}, {1, 2, 2 * 3}, {0, 1, 2 * 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aspect);
    target.reset();
    wxgen.upright = c.upright;
    wxgen.aspect = c.aspect;
    plgrid();
    EXPECT_EQ(lines().size(), 2 + c.verticals + 2 * (c.upright ? 4 : 6) + 6);
  }
}

TEST_F(Overlays, TitleBlockGrowsUpward) {
  wxgen.titlelet = atmlet;
  wxgen.titlelet.size = 10;  // 12 px high
  wxgen.titlelet.color = 0xff0000;
  wxgen.titlelet.xoff = 0.5;
  wxgen.titlelet.yoff = 0.25;
  std::strcpy(wxgen.title, "Rutile TiO2");
  std::strcpy(bc.mdtitle, "rutile modes");
  std::vector<_mode> modes(2);
  std::memset(modes.data(), 0, sizeof(_mode) * 2);
  std::strcpy(modes[1].species, "Ag");
  modes[1].freq = 1234.5;
  modes[1].ir = 12.3;
  modes[1].raman = 0.5;
  modes[1].depol = 0.75;
  mode = modes.data();
  bc.mdnmode = 2;
  bc.mdmode = 2;

  auto texts = [&] {
    Lines out;
    for (const auto& c : target.drawings())
      if (c.op == RecordTarget::Text) out.push_back(c.str());
    return out;
  };
  plottitle(72, 400);
  EXPECT_EQ(texts(), Lines{"text 36 370 \"Rutile TiO2\""});

  target.reset();
  wxgen.mdstate = 2;
  plottitle(72, 400);
  EXPECT_EQ(texts(), (Lines{"text 36 370 \"Rutile TiO2\"", "text 36 358 \"rutile modes\"",
                            "text 36 346 \"Mode No. 2, Species   Ag, freq: 1234.5, IR: 1.2E+01, Raman: 5.0E-01, "
                            "Depol: 0.75\""}));
  // The text is black whatever the lettering's colour.
  auto colour = std::find_if(target.calls.rbegin(), target.calls.rend(),
                             [](const RecordTarget::Call& c) { return c.op == RecordTarget::TextColour; });
  ASSERT_NE(colour, target.calls.rend());
  EXPECT_EQ(colour->textColour, 0u);

  target.reset();
  therm.animkind = 2;
  therm.curtemp = 299.6;
  plottitle(72, 400);
  EXPECT_EQ(texts(), Lines{"text 46 370 \"300 K\""});

  // A selected mode without its record: the two title lines only.
  target.reset();
  therm.animkind = 0;
  bc.mdmode = 3;
  plottitle(72, 400);
  EXPECT_EQ(texts().size(), 2u);
  mode = nullptr;
  bc.mdnmode = 0;
  wxgen.mdstate = 0;
}

TEST_F(Overlays, MarksAreSquaresOnEveryDevice) {
  scene::inputatom(0.5);
  scene::atoms({{0, 0, 0}, {0, 1, 0}});
  bc.marktype = 3;
  bc.markopt[2] = 1;
  bc.marksize = 0.1;
  wxgen.devdpi = 72;
  wxgen.scrscale = 36;
  wxgen.xcen = wxgen.ycen = 100;
  atomark();
  EXPECT_EQ(lines(), (Lines{"line 96 104 104 104", "line 104 104 104 96", "line 104 96 96 96", "line 96 96 96 104"}));

  // On a printer of wide dots the square is half as wide in drawing units, square in dots.
  target.reset();
  wxgen.outdevice = OutDevice::printer;
  wxgen.devkind = DevKind::printer;
  wxgen.scaledpi = 300;
  wxgen.prscale = 100;
  wxgen.aspect = 2;
  wxgen.upright = 1;
  wxgen.orgx = wxgen.orgy = 500;
  atomark();
  EXPECT_EQ(lines(), (Lines{"line 485 515 515 515", "line 515 515 515 485", "line 515 485 485 485", "line 485 485 485 515"}));
}

TEST_F(Overlays, MarkChoicesSelectTheirAtoms) {
  ASSERT_EQ(nalinat(2), 1);
  inat[0] = _inat{};
  inat[0].type = 7;
  inat[1] = _inat{};
  inat[1].type = 8;
  bc.natom = 2;
  scene::atoms({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}});
  const int codes[6] = {1, 0, -2, 3, 4, 5};
  for (int i = 0; i < 6; ++i) {
    gnatom[i].plotcode = codes[i];
    gnatom[i].inatno = i < 3 ? 1 : 2;
  }
  bc.markopt[0] = 8;
  bc.markopt[1] = 1;
  bc.markopt[2] = 5;
  bc.marksize = 0.1;
  wxgen.scrscale = 36;
  wxgen.xcen = wxgen.ycen = 100;
  struct Case {
    int choice;
    std::vector<int> atoms;  // from 0
  };
  const Case cases[] = {{1, {3, 4, 5}}, {2, {0, 1, 2}}, {3, {4}}, {4, {1}}, {5, {2}},
                        {6, {3}},       {7, {4}},       {8, {5}}, {0, {0, 1, 2, 3, 4, 5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    target.reset();
    bc.marktype = c.choice;
    atomark();
    std::vector<int> marked;
    const auto d = target.drawings();
    for (size_t k = 0; k < d.size(); k += 4) marked.push_back(((d[k].args[0] + d[k].args[2]) / 2 - 100) / 36);
    EXPECT_EQ(marked, c.atoms);
  }
}

}  // namespace
