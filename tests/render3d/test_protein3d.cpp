// The protein model in 3-D: the residue colours, the backbone of a real peptide seen through
// the fourth target, listed residues, hidden water, per-item dimming and the OpenGL picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/calccommand.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "import/pdbread.h"
#include "input/bondgen.h"
#include "render3d/frame.h"
#include "render3d/protein3d.h"
#include "render3d/targets.h"
#include "tests/import/readerfixture.h"
#include "tests/render3d/d3dcalls.h"
#include "tests/render3d/glscene.h"

namespace {

using glscene::Frame;

unsigned rgb(int r, int g, int b) { return static_cast<unsigned>(rgb2cref(r, g, b)); }

TEST(ResidueColours, OneTableSearchedByTheWholeName) {
  const struct {
    const char* name;
    int r, g, b;
  } cases[] = {{"ASP", 160, 0, 66},     {"THR", 160, 0, 66},     {"SEP", 255, 76, 76},   {"GLN", 255, 76, 76},
               {"SER", 255, 255, 255},  {"XYZ", 255, 255, 255},  {"ALA", 140, 255, 140}, {"LEU", 69, 94, 69},
               {"A", 160, 160, 255},    {"  A", 160, 160, 255},  {"+A ", 160, 160, 255}, {" +A", 160, 160, 255},
               {"  U", 184, 184, 184},  {"U  ", 184, 184, 184},  {"G", 255, 112, 112},   {"  T", 160, 255, 160},
               {" A ", 255, 255, 255},  {"AA", 255, 255, 255},   {"", 255, 255, 255},    {"CYS", 255, 255, 112}};
  for (const auto& c : cases) {
    char field[4] = {};
    std::strncpy(field, c.name, 3);
    EXPECT_EQ(residuecolour(field), rgb(c.r, c.g, c.b)) << '"' << c.name << '"';
  }
}

// ---- a peptide read from its PDB file

const char* const convertquestion = "Convert back to crystal (fractional) coordinates?";

// Keeps the molecule as the file gives it.
class NoConversion : public ScriptedUi {
 public:
  int ask(const std::string& text, const std::string& caption, int style) override {
    const int answer = ScriptedUi::ask(text, caption, style);
    return text == convertquestion ? MB_NO : answer;
  }
};

struct Sphere {
  int atom;  // generated, from 0
  double r;
  unsigned colour;
  bool dimmed;
};
struct Piece {
  double a[3], b[3];
  unsigned colour;
  int cyl;
  double r;
};

// What the protein drawing hands the fourth target, each atom with the colour of the material
// call before it. The recorder writes numbers to six digits; the colours are read whole from
// the current colour the drawing keeps.
struct Drawn {
  std::vector<Sphere> spheres;
  std::vector<Piece> pieces;
};

Drawn drawthroughrecorder() {
  Drawn drawn;
  unsigned colour = 0;
  bool dimmed = false;
  d3dcalls::Watch watch([&](d3dcalls::Call& c) {
    if (c.name == "D3Dcolmat") {
      colour = wxgen.curcolor;
      dimmed = wxgen.gldim != 0;
    } else if (c.name == "D3Ddrawatom") {
      drawn.spheres.push_back({static_cast<int>(c.v[0]), c.v[1], colour, dimmed});
    } else if (c.name == "D3Dlinedash") {
      Piece p{{c.v[0], c.v[1], c.v[2]}, {c.v[3], c.v[4], c.v[5]}, wxgen.curcolor, static_cast<int>(c.v[7]), c.v[9]};
      drawn.pieces.push_back(p);
    }
  });
  drawprotback3d(Target3d::none);
  return drawn;
}

class Peptide : public imptest::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    setUi(&answers);
    ASSERT_TRUE(readfile(qpdb, ORVEX_TESTDATA_DIR "/pdb/5e5z_peptide.pdb"));
    ASSERT_TRUE(answers.sawText(convertquestion));
    ASSERT_EQ(bc.natom, 47);
    // Bonds from the radii of the atom types, as the import of a PDB file generates them.
    GenbondOptions bonds = loadgenbondoptions();
    bonds.radsrc = 1;
    ASSERT_EQ(genbondsok(bonds, false), 1);
    wxgen.datastate = DataState::read;
    rdiag(wxgen.rottot);  // the view of a fresh start
    ASSERT_TRUE(calccommand());
    ASSERT_EQ(bc.ngnatom, 47);
    bc.dispmode = ModelMode::protein;
    pdb.hide = 0;
    pdb.nresshow = 0;
  }
  void TearDown() override {
    setUi(&ui);
    ReaderTest::TearDown();
  }
  int input(int g) const { return gnatom[g].inatno - 1; }
  std::string resname(int g) const { return std::string(pdbat[input(g)].resname, 3); }
  std::string name(int g) const { return label(input(g)); }
  NoConversion answers;
};

TEST_F(Peptide, BackboneSpheresAndSticksInResidueColours) {
  const std::map<std::string, unsigned> colours = {{"LEU", rgb(69, 94, 69)},     {"VAL", rgb(255, 90, 180)},
                                                   {"HIS", rgb(112, 112, 255)},  {"SER", rgb(255, 255, 255)},
                                                   {"ASN", rgb(255, 124, 112)}};
  const Drawn d = drawthroughrecorder();
  int backbone = 0, water = 0;
  for (const Sphere& s : d.spheres) {
    if (resname(s.atom) == "HOH") {
      ++water;
      EXPECT_DOUBLE_EQ(s.r, std::fabs(inat[input(s.atom)].radius));
      EXPECT_EQ(s.colour, inat[input(s.atom)].fillcol);
      continue;
    }
    ++backbone;
    EXPECT_TRUE(name(s.atom) == "N" || name(s.atom) == "CA" || name(s.atom) == "C") << name(s.atom);
    EXPECT_EQ(s.r, pdb.stickrad);
    EXPECT_EQ(s.colour, colours.at(resname(s.atom))) << resname(s.atom);
  }
  EXPECT_EQ(backbone, 18);
  EXPECT_EQ(water, 1);

  // 17 sticks: N-CA and CA-C of six residues whole, the five peptide bonds C-N between them;
  // SER-SER whole (both white), the four others in two halves: 21 pieces.
  ASSERT_EQ(d.pieces.size(), 21u);
  int halves = 0;
  for (const Piece& p : d.pieces) {
    EXPECT_EQ(p.cyl, 1);
    EXPECT_EQ(p.r, pdb.stickrad);
    double length = 0;
    for (int k = 0; k < 3; ++k) length += (p.a[k] - p.b[k]) * (p.a[k] - p.b[k]);
    // A half of a peptide bond of 1.33 A is shorter than every whole stick.
    halves += std::sqrt(length) < 0.8 ? 1 : 0;
  }
  EXPECT_EQ(halves, 8);

  // Omit water: the hetero group goes.
  pdb.hide = 2;
  const Drawn dry = drawthroughrecorder();
  EXPECT_EQ(dry.spheres.size(), 18u);
  EXPECT_EQ(dry.pieces.size(), 21u);
}

TEST_F(Peptide, AListedResidueShowsItsSideChainOnlyForItsChain) {
  pdb.nresshow = 1;
  pdb.resshow[0] = 3;
  pdb.chainshow[0] = 'B';
  const Drawn wrongchain = drawthroughrecorder();
  EXPECT_EQ(wrongchain.spheres.size(), 19u);
  EXPECT_EQ(wrongchain.pieces.size(), 21u);

  pdb.chainshow[0] = 'A';
  const Drawn d = drawthroughrecorder();
  std::set<std::string> histidine;
  for (const Sphere& s : d.spheres) {
    if (resname(s.atom) != "HIS" || s.r == pdb.stickrad) continue;
    histidine.insert(name(s.atom));
    EXPECT_EQ(s.colour, inat[input(s.atom)].fillcol);
    EXPECT_DOUBLE_EQ(s.r, std::fabs(inat[input(s.atom)].radius));
  }
  EXPECT_EQ(histidine, (std::set<std::string>{"O", "CB", "CG", "ND1", "CD2", "CE1", "NE2"}));
  EXPECT_EQ(d.spheres.size(), 26u);
  // Its eight bonds (CA-CB, C-O and the six of the side chain and ring) are ordinary bonds
  // beside the 21 pieces of the backbone.
  ASSERT_EQ(d.pieces.size(), 21u + 8u);
  int ordinary = 0;
  for (const Piece& p : d.pieces) ordinary += p.r != pdb.stickrad;
  EXPECT_EQ(ordinary, 8);
}

// ---- hand-made residues

// Input atoms with their residues, one generated atom each at the given view position.
struct Atom {
  const char* name;
  const char* res;
  int seq;
  int kind;
  double x, y, z;
};

void residues(std::initializer_list<Atom> atoms, std::initializer_list<std::array<int, 2>> bonds) {
  glscene::plainframe();
  const int n = static_cast<int>(atoms.size());
  ASSERT_EQ(nalinat(n), 1);
  ASSERT_EQ(nalpdbat(n), 1);
  ASSERT_EQ(nalgnatom(n), 1);
  int i = 0;
  for (const Atom& a : atoms) {
    inat[i] = _inat{};
    std::snprintf(inat[i].label, sizeof inat[i].label, "%s", a.name);
    inat[i].radius = 0.6;
    inat[i].fillcol = rgb(255, 0, 0);
    pdbat[i] = _pdbat{};
    std::snprintf(pdbat[i].resname, sizeof pdbat[i].resname, "%s", a.res);
    pdbat[i].resseq = a.seq;
    pdbat[i].kind = a.kind;
    pdbat[i].chain = 'A';
    gnatom[i] = _gnatom{};
    gnatom[i].plotcode = PlotCode::sphere;
    gnatom[i].inatno = i + 1;
    bc.gnxyz[i][0] = a.x;
    bc.gnxyz[i][1] = a.y;
    bc.gnxyz[i][2] = a.z;
    ++i;
  }
  bc.natom = bc.ngnatom = n;
  pdb.present = 1;
  pdb.hide = 0;
  pdb.nresshow = 0;
  pdb.stickrad = 0.15;
  scene::bonds(bonds);
  ASSERT_EQ(ialinbo(2), 1);
  inbo[0] = _inbo{};
  inbo[0].radius = 0.1;
  inbo[0].fillcol = rgb(0, 0, 255);
  bc.nbond = 1;
  for (int b = 0; b < bc.ngnbond; ++b) gnbond[b].spec = 1, gnbond[b].length = 1.5;
  bc.dispmode = ModelMode::protein;
}

TEST(ProteinSticks, EqualColoursOneStickSideChainsOnlyWhenListed) {
  // ASP and THR share a colour; the CB of an unlisted residue takes its bond with it.
  residues({{"C", "ASP", 1, 1, 0, -1, 0}, {"N", "THR", 2, 1, 0, 1, 0}, {"CB", "THR", 2, 1, 0, 1, 1.5}},
           {{1, 2}, {2, 3}});
  Drawn d = drawthroughrecorder();
  ASSERT_EQ(d.pieces.size(), 1u);
  EXPECT_EQ(d.pieces[0].colour, rgb(160, 0, 66));
  EXPECT_EQ(d.spheres.size(), 2u);

  // Listed, the side chain is an atom of its own colour with an ordinary bond.
  pdb.nresshow = 1;
  pdb.resshow[0] = 2;
  pdb.chainshow[0] = 'A';
  d = drawthroughrecorder();
  ASSERT_EQ(d.spheres.size(), 3u);
  EXPECT_EQ(d.spheres[2].colour, rgb(255, 0, 0));
  EXPECT_DOUBLE_EQ(d.spheres[2].r, 0.6);
  ASSERT_EQ(d.pieces.size(), 2u);
  EXPECT_EQ(d.pieces[1].colour, rgb(0, 0, 255));
  EXPECT_DOUBLE_EQ(d.pieces[1].r, 0.1);

  // A hetero atom is a full atom; "Omit all hetatoms" takes it and its bonds away.
  pdbat[2].kind = 2;
  pdb.nresshow = 0;
  EXPECT_EQ(drawthroughrecorder().pieces.size(), 2u);
  pdb.hide = 1;
  d = drawthroughrecorder();
  EXPECT_EQ(d.spheres.size(), 2u);
  EXPECT_EQ(d.pieces.size(), 1u);
}

TEST(ProteinSticks, FullItemsAreDimmedByTheirOwnRuleBackboneNever) {
  residues({{"CA", "GLY", 1, 1, 0, -1, 0}, {"O", "HOH", 5, 2, 0, 1, 0}}, {{1, 2}});
  // A dimming decision left over from some other drawing changes nothing here.
  bc.dimresult = 1;
  bc.interbomode = 0;
  bc.hlgroup = -1;
  Drawn d = drawthroughrecorder();
  ASSERT_EQ(d.spheres.size(), 2u);
  EXPECT_FALSE(d.spheres[0].dimmed);
  EXPECT_FALSE(d.spheres[1].dimmed);

  // All atoms dimmed: the water is, the backbone atom keeps its residue colour undimmed.
  bc.interbomode = 1;
  d = drawthroughrecorder();
  ASSERT_EQ(d.spheres.size(), 2u);
  EXPECT_FALSE(d.spheres[0].dimmed);
  EXPECT_TRUE(d.spheres[1].dimmed);
  // Mode 3 hides bonds between molecules.
  bc.interbomode = 3;
  gnatom[1].molec = 1;
  EXPECT_TRUE(drawthroughrecorder().pieces.empty());
}

TEST(ProteinResidues, BackboneNamesOfAtomRecordsOnly) {
  // The sugar atoms of a nucleic acid by the old names (star) and the current ones (prime).
  residues({{"CA", "GLY", 1, 1, 0, 0, 0}, {"CA", "CA", 2, 2, 0, 0, 0}, {"C4*", "  A", 3, 1, 0, 0, 0},
            {"C1*", "  A", 3, 1, 0, 0, 0}, {"P", "  U", 4, 1, 0, 0, 0}, {"CB", "CYS", 5, 1, 0, 0, 0},
            {"O3'", " DA", 6, 1, 0, 0, 0}, {"C2'", " DA", 6, 1, 0, 0, 0}},
           {});
  const bool expected[] = {true, false, true, false, true, false, true, false};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(isbackbone(i), expected[i]) << i;
  EXPECT_FALSE(isbackbone(8));
  EXPECT_FALSE(isbackbone(-1));
  EXPECT_TRUE(isCYS(5));
  EXPECT_FALSE(isCYS(0));
  EXPECT_EQ(getshapelycol(4), rgb(184, 184, 184));
}

double hue(const unsigned char* p) {
  const int r = p[0], g = p[1], b = p[2];
  const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
  if (mx == mn) return -1;
  double h = mx == r ? 60.0 * (g - b) / (mx - mn) : mx == g ? 60.0 * (2.0 + double(b - r) / (mx - mn))
                                                            : 60.0 * (4.0 + double(r - g) / (mx - mn));
  return h < 0 ? h + 360 : h;
}

TEST_F(Frame, PeptideStickInTwoHalvesOnTheScreen) {
  auto gl = context();
  residues({{"C", "LEU", 1, 1, 0, -1.5, 0}, {"N", "VAL", 2, 1, 0, 1.5, 0}}, {{1, 2}});
  glscene::frame(200, 200);
  const glscene::Picture p = glscene::picture(*gl);
  // 50 px per A: the left half green (LEU), the right half pink (VAL), each end a sphere.
  const double left = hue(p.at(70, 100)), right = hue(p.at(130, 100));
  EXPECT_NEAR(left, 120.0, 8.0);
  EXPECT_NEAR(right, 326.0, 8.0);
  EXPECT_TRUE(p.background(100, 60));
}

}  // namespace
