// The scene walk over hand-built scenes: the order and orientation of the items it hands on,
// the filters and dimming, the messages, and the per-atom bond lists of the overlap scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "core/arrays.h"
#include "core/uimessages.h"
#include "render2d/atomdraw.h"
#include "render2d/depthsort.h"
#include "render2d/itemstyle.h"
#include "render2d/scene.h"
#include "render2d/shading.h"
#include "render_fixture.h"
#include "tests/render2d/scene.h"

using Lines = std::vector<std::string>;

namespace {

class Walk : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    scene::reset();
    wxgen.curdc = &target;
    wxgen.xcen = wxgen.ycen = 100;
    wxgen.scrscale = 40;
    wxgen.inanim = 1;  // painting: messages go to the log
    pendingcalls().clear();
  }

  void TearDown() override {
    delallpt();
    sortlist().clear();
    bc.nsort = 0;
    useoverlaplists(true);
    RenderTest::TearDown();
  }

  // Input atoms of the given radii, one colour each.
  static void inputs(std::initializer_list<double> radii) {
    ASSERT_EQ(nalinat(static_cast<int>(radii.size())), 1);
    static const unsigned colours[] = {0x0000ff, 0x00ff00, 0xff0000, 0xff00ff, 0x00ffff, 0xffff00};
    int i = 0;
    for (double r : radii) {
      inat[i] = _inat{};
      inat[i].radius = r;
      inat[i].fillcol = colours[i % 6];
      inat[i].fillpat = i % 16;
      ++i;
    }
    bc.natom = i;
  }

  static void sort() {
    bc.resort = 1;
    sortht(bc.nsort);
  }

  static Lines calls(const char* prefix) {
    Lines out;
    for (const auto& c : pendingcalls())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  std::vector<RecordTarget::Call> ofkind(RecordTarget::Op op) const {
    std::vector<RecordTarget::Call> out;
    for (const auto& c : target.drawings())
      if (c.op == op) out.push_back(c);
    return out;
  }
};

TEST_F(Walk, BondsGoFromTheFartherAtomToTheNearerWithTheirLabels) {
  inputs({0.5});
  scene::atoms({{1, 0, 0}, {-1, 2, 0}, {0, 0, 3}});
  scene::bonds({{1, 2}, {3, 2}});
  gnbond[0].length = 2.83;
  gnbond[1].length = 3.32;
  bndlet.show = 1;
  bndlet.sequence = 0;
  atmlet.show = 2;  // generated-atom numbers
  atmlet.sequence = 0;
  inishd();
  sort();
  draw();
  auto b = ofkind(RecordTarget::Line);
  ASSERT_EQ(b.size(), 2u);
  // Atom 2, at device (180, 100), lies behind both others: both lines start at its end. Bond
  // 2 comes first and runs up toward atom 3 at (100, -20), bond 1 left to atom 1 at (100, 100).
  EXPECT_GT(b[0].args[0], b[0].args[2]);
  EXPECT_GT(b[0].args[1], b[0].args[3] + 50);
  EXPECT_GT(b[1].args[0], b[1].args[2]);
  EXPECT_EQ(b[1].args[1], 100);
  EXPECT_EQ(b[1].args[3], 100);
  Lines bondtexts, atomtexts;
  for (const auto& t : ofkind(RecordTarget::Text))
    (t.text.find('.') != std::string::npos ? bondtexts : atomtexts).push_back(t.text);
  EXPECT_EQ(bondtexts, (Lines{"3.32", "2.83"}));
  EXPECT_EQ(atomtexts, (Lines{"2", "3", "1"}));
  EXPECT_EQ(ofkind(RecordTarget::Ellipse).size(), 3u);
  bndlet = _letter{};
  atmlet = _letter{};
}

TEST_F(Walk, BondFiltersAndDimming) {
  struct Case {
    const char* what;
    int plotcode2, molec2, interbomode, hlgroup;
    bool drawn;
  };
  const Case cases[] = {
      {"plain bond", 1, 0, 0, -1, true},
      {"end on a hidden atom", -1, 0, 0, -1, false},
      {"end on a non-plotting atom", 0, 0, 0, -1, false},
      {"end on a wire-frame atom", 4, 0, 0, -1, true},
      {"hidden between molecules", 1, 1, 3, -1, false},
      {"mode 3 inside one molecule", 1, 0, 3, -1, true},
      {"dimmed between molecules", 1, 1, 2, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pendingcalls().clear();
    target.reset();
    delallpt();
    inputs({0.3});
    scene::atoms({{0, 0, 0}, {0.5, 1.5, 0}});
    scene::bonds({{1, 2}});
    gnbond[0].length = 1.58;
    gnatom[1].plotcode = c.plotcode2;
    gnatom[1].molec = c.molec2;
    bc.interbomode = c.interbomode;
    bc.hlgroup = c.hlgroup;
    inishd();
    sort();
    draw();
    EXPECT_EQ(ofkind(RecordTarget::Line).size(), c.drawn ? 1u : 0u);
  }
}

TEST_F(Walk, DimmingRules) {
  inputs({0.3});
  scene::atoms({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
  gnatom[0].molec = gnatom[1].molec = 1;
  gnatom[2].molec = 2;
  struct Case {
    int mode, hlgroup, a, b, result;
  };
  const Case cases[] = {
      {3, -1, 0, 2, 2}, {3, -1, 0, 1, 0}, {1, -1, 0, 1, 1}, {1, -1, 0, 2, 0}, {2, -1, 0, 2, 1},
      {2, -1, 0, 1, 0}, {0, 1, 0, 1, 0},  {0, 2, 0, 1, 1},  {0, 1, 1, 2, 1}, {3, 1, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " group " << c.hlgroup << " atoms " << c.a << c.b);
    bc.interbomode = c.mode;
    bc.hlgroup = c.hlgroup;
    bonddim(c.a, c.b);
    EXPECT_EQ(bc.dimresult, c.result);
  }
  bc.interbomode = 0;
  bc.hlgroup = 2;
  atomdim(0);
  EXPECT_EQ(bc.dimresult, 1);
  atomdim(2);
  EXPECT_EQ(bc.dimresult, 0);
  bc.interbomode = 1;
  atomdim(2);
  EXPECT_EQ(bc.dimresult, 1);
  // On white, a quarter of the colour is left; the shade lightens to a quarter.
  wxgen.backcolor = 0xffffff;
  wxgen.curcolor = 0x0000ff;
  bc.curcolor = 12;
  dimcol();
  EXPECT_EQ(wxgen.curcolor, 0xbfbfffu);
  EXPECT_EQ(bc.curcolor, 3u);
  wxgen.drawmode = DrawMode::glsingle;
  wxgen.curcolor = 0;
  dimcol();
  EXPECT_EQ(wxgen.curcolor, static_cast<unsigned>(rgb2cref(223, 223, 223)));
}

TEST_F(Walk, AtomsBehindTheEyeGiveOneMessagePerPicture) {
  ScopedScriptedUi ui;
  inputs({0.3});
  scene::atoms({{9.6, 0, 0}, {9.7, 1, 0}, {9.8, -1, 0}, {0, 0, 1}, {2, 1, 1}});
  wxgen.perspon = 1;
  wxgen.viewdist = 10;
  inishd();
  sort();
  draw();
  EXPECT_EQ(ui.logged, Lines{"Atom(s) behind observer - increase perspective distance"});
  EXPECT_EQ(ui.bells, 1);
  EXPECT_EQ(ofkind(RecordTarget::Ellipse).size(), 2u);
  draw();
  EXPECT_EQ(ui.logged.size(), 2u);  // once more for the next picture
}

TEST_F(Walk, EllipsoidModeRefusesVectorsAndDrawsNothing) {
  ScopedScriptedUi ui;
  inputs({0.3});
  scene::atoms({{0, 0, 0}});
  bc.dispmode = ModelMode::ellipsoids;
  bc.showvec = 1;
  wxgen.datastate = DataState::calculated;
  sort();
  draw();
  EXPECT_EQ(ui.logged, Lines{"Vectors not allowed in Ellipsoid mode - Atomic Vectors (Input1 Menu) will be turned off"});
  EXPECT_EQ(bc.showvec, 0u);
  EXPECT_EQ(wxgen.datastate, DataState::read);
  EXPECT_TRUE(target.drawings().empty());
  EXPECT_TRUE(pendingcalls().empty());
  // Ellipsoids made for other input atoms: recalculate.
  bc.ortready = 5;
  draw();
  EXPECT_EQ(ui.logged.back(), "Problem in thermal ellipsoids - please recalculate");
  EXPECT_EQ(bc.ortview[0], 1e8);  // the ellipsoid options were taken up first
  EXPECT_TRUE(pendingcalls().empty());
}

TEST_F(Walk, AtomKindsFiltersAndLabels) {
  struct Case {
    const char* what;
    int plotcode;
    int setting;  // ligandsph or polyatsph, by kind
    int pdbhide;
    const char* resname;
    Lines calls;
    size_t ellipses;
  };
  const Case cases[] = {
      {"sphere", 1, 0, 0, "ALA", {"1"}, 1},
      // The walk hands it to the labels, whose filter leaves out atoms not plotted.
      {"hidden atom: no label while non-plotting atoms are not labelled", -1, 0, 0, "ALA", {}, 0},
      {"ligand without its sphere", 3, 0, 0, "ALA", {"1"}, 0},
      {"ligand as a sphere", 3, 1, 0, "ALA", {"1"}, 1},
      {"polyhedron centre without a polyhedron: its label only", 2, 0, 0, "ALA", {"1"}, 0},
      {"water hidden", 1, 0, 2, "HOH", {}, 0},
      {"water kept while only hetero atoms are hidden otherwise", 1, 0, 2, "SO4", {"1"}, 1},
      {"hetero atoms hidden", 1, 0, 1, "SO4", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pendingcalls().clear();
    target.reset();
    delallpt();
    pdb.present = 1;  // the input atoms get their protein records
    inputs({0.3});
    ASSERT_NE(pdbat, nullptr);
    scene::atoms({{0, 0, 0}});
    gnatom[0].plotcode = c.plotcode;
    bc.ligandsph = c.plotcode == 3 ? c.setting : 0;
    atmlet.show = 2;
    atmlet.sequence = 0;
    pdb.hide = c.pdbhide;
    pdbat[0].kind = 2;
    std::strcpy(pdbat[0].resname, c.resname);
    inishd();
    sort();
    draw();
    Lines texts;
    for (const auto& t : ofkind(RecordTarget::Text)) texts.push_back(t.text);
    EXPECT_EQ(texts, c.calls);
    EXPECT_EQ(ofkind(RecordTarget::Ellipse).size(), c.ellipses);
  }
  pdb = _pdb{};
  atmlet = _letter{};
}

TEST_F(Walk, MovedLabelsFindTheirItems) {
  inputs({0.3});
  scene::atoms({{0, 0, 0}, {0, 1, 0}});
  scene::bonds({{1, 2}});
  scene::angles({{0, 1, 1}});
  bc.nmovelist = 4;
  movelist[0].item = 1;    // atom 2
  movelist[1].item = 2;    // bond 1
  movelist[2].item = 3;    // angle 1
  movelist[3].item = 999;  // nothing: left out
  sort();
  draw();
  EXPECT_EQ(gnatom[1].movidx, 1);
  EXPECT_EQ(gnatom[0].movidx, 0);
  EXPECT_EQ(gnbond[0].movidx, 2);
  EXPECT_EQ(gnang[0].movidx, 3);
  bc.nmovelist = 0;
}

TEST_F(Walk, SkeletalModeDrawsStrokesAndHalfBondsInAtomColours) {
  inputs({0.3, 0.3});
  scene::atoms({{0, 0, 0}, {0, 2, 0}});
  gnatom[1].inatno = 2;
  scene::bonds({{1, 2}});
  gnbond[0].length = 2;
  bc.dispmode = ModelMode::skeletal;
  bc.skelcolmode = 0;
  bc.widthscr[1] = 1;
  sort();
  draw();
  EXPECT_EQ(ofkind(RecordTarget::Line).size(), 11u);  // five strokes per atom, one bond line
  // The bond drawing is not used: it would add a twelfth line (the bond has no record).
  EXPECT_EQ(ofkind(RecordTarget::Polygon).size(), 0u);
  target.reset();
  bc.skelcolmode = 1;
  draw();
  auto lines = ofkind(RecordTarget::Line);
  ASSERT_EQ(lines.size(), 2u);  // the atoms are their half bonds, the second atom's first
  EXPECT_EQ(lines[0].pen.colour, inat[1].fillcol);
  EXPECT_EQ(lines[1].pen.colour, inat[0].fillcol);
  EXPECT_EQ(lines[0].args[2], 140);  // they meet half way
  EXPECT_EQ(lines[1].args[0], 140);
}

TEST_F(Walk, EndOnBondBetweenSpheresIsLeftOut) {
  inputs({0.3});
  scene::atoms({{0, 1, 1}, {2, 1, 1}, {-1, 0, 0}});
  scene::bonds({{1, 2}, {3, 1}});
  gnbond[0].length = gnbond[1].length = 2;
  gnatom[2].plotcode = 4;
  gnbond[1].spec = -99;  // no input bond record: the common width
  bc.lwbondon = 1;
  bc.lwbond = 0.01;
  sort();
  draw();
  auto b = ofkind(RecordTarget::Line);
  ASSERT_EQ(b.size(), 1u);
  // Bond 2 alone, from the bare wire-frame atom 3 at the centre up toward atom 1.
  EXPECT_EQ(b[0].args[0], 100);
  EXPECT_EQ(b[0].args[1], 100);
  EXPECT_GT(b[0].args[2], 100);
  EXPECT_LT(b[0].args[3], 100);
  // The bond without an input bond record is the last item that sets a width.
  gnatom[0].plotcode = 4;
  gnatom[1].plotcode = 0;
  draw();
  EXPECT_EQ(bc.penwidth, 0.01);
}

TEST_F(Walk, AngleLabelsOnlyWhenShownAndNotHidden) {
  inputs({0.3});
  scene::atoms({{0, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  scene::angles({{0, 1, 2}, {0, 2, 1}});
  gnang[1].hidden = 1;
  for (int g = 0; g < 2; ++g) {
    gnang[g].angle = 90;
    gnang[g].arc[0] = 1;
    gnang[g].ratio = 1;
  }
  anglet.opaque = 0;
  sort();
  draw();
  EXPECT_TRUE(ofkind(RecordTarget::Text).empty());
  anglet.show = 1;
  draw();
  ASSERT_EQ(ofkind(RecordTarget::Text).size(), 1u);
  EXPECT_EQ(ofkind(RecordTarget::Text)[0].text, " 90.0");
  anglet = _letter{};
}

// The per-atom bond lists give the same picture as walking the whole sort list per atom.
TEST_F(Walk, OverlapScanByAtomListsEqualsTheWholeListScan) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> pos(-6, 6), rad(0.5, 1.2);
  const int N = 200;
  ASSERT_EQ(nalinat(N), 1);
  bc.natom = N;
  ASSERT_EQ(nalgnatom(N), 1);
  for (int i = 0; i < N; ++i) {
    inat[i] = _inat{};
    inat[i].radius = rad(rng);
    inat[i].fillcol = static_cast<unsigned>(rng() & 0xffffff);
    gnatom[i] = _gnatom{};
    gnatom[i].inatno = i + 1;
    gnatom[i].plotcode = 1;
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = pos(rng);
  }
  bc.ngnatom = N;
  ASSERT_EQ(ialinbo(1), 1);
  inbo[0] = _inbo{};
  inbo[0].radius = 0.3;
  bc.nbond = 1;
  std::vector<std::array<int, 2>> pairs;
  std::vector<double> lengths;
  for (int i = 0; i < N; ++i)
    for (int j = i + 1; j < N; ++j) {
      double d2 = 0;
      for (int k = 0; k < 3; ++k) d2 += std::pow(bc.gnxyz[i][k] - bc.gnxyz[j][k], 2);
      double d = std::sqrt(d2), rs = inat[i].radius + inat[j].radius;
      if (d < 2.6) {
        pairs.push_back({i + 1, j + 1});
        lengths.push_back(d < rs ? -d : d);
      }
    }
  ASSERT_GT(pairs.size(), 100u);
  ASSERT_EQ(nalgnbond(static_cast<int>(pairs.size())), 1);
  for (size_t b = 0; b < pairs.size(); ++b) {
    gnbond[b] = _gnbond{};
    gnbond[b].at1 = pairs[b][0];
    gnbond[b].at2 = pairs[b][1];
    gnbond[b].spec = 1;
    gnbond[b].length = lengths[b];
  }
  bc.ngnbond = static_cast<int>(pairs.size());
  bc.bondovflag = 1;
  for (bool shaded : {false, true}) {
    SCOPED_TRACE(shaded ? "shaded" : "flat");
    bc.shadeatoms = shaded;
    inishd();
    sort();
    target.reset();
    useoverlaplists(true);
    bc.pen = _pen{};  // the same device state for both pictures
    draw();
    std::string bylists = target.dump();
    target.reset();
    useoverlaplists(false);
    bc.pen = _pen{};
    draw();
    std::string whole = target.dump();
    // The first line that differs, not the whole recording.
    size_t at = std::mismatch(whole.begin(), whole.end(), bylists.begin(), bylists.end()).first - whole.begin();
    EXPECT_EQ(at, whole.size()) << whole.substr(whole.rfind('\n', at) + 1, 300) << "\n---\n"
                                << bylists.substr(bylists.rfind('\n', at) + 1, 300);
    EXPECT_EQ(whole.size(), bylists.size());
    EXPECT_GT(ofkind(RecordTarget::Polygon).size(), 20u);  // many atoms were cut
  }
}

}  // namespace
