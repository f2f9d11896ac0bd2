// The scene files: the POV-Ray and VRML text of hand-made scenes and of rock salt, rendered by
// POV-Ray where it is installed, and the writers' failures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/colour.h"
#include "core/fieldtext.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "import/pdbread.h"
#include "render3d/scenefile.h"
#include "strfile/openfile.h"
#include "tests/render2d/scene.h"
#include "tests/render3d/solids.h"
#include "tests/import/readerfixture.h"
#include "tests/support/naclocta.h"
#include "tests/support/tools.h"

namespace {

using solids::count;
using solids::slurp;
using solids::tempdir;
using solids::written;

// POV-Ray's verdict on a scene: its exit status and messages; the picture as PPM.
struct Render {
  int status = -1;
  std::string messages;
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

Render povrender(const std::string& pov, int w = 320, int h = 240) {
  Render r;
  const std::string out = pov + ".ppm", log = pov + ".log";
  const std::string cmd = "cd \"$(dirname '" + pov + "')\" && povray +I'" + pov + "' +O'" + out + "' +W" +
                          std::to_string(w) + " +H" + std::to_string(h) + " -D +FP -V >'" + log + "' 2>&1";
  r.status = std::system(cmd.c_str());
  r.messages = slurp(log);
  std::ifstream in(out, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic;
  // POV-Ray puts comment lines after the magic number.
  while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
  if (in >> r.width >> r.height >> maxval && magic == "P6") {
    in.get();
    r.rgb.resize(static_cast<std::size_t>(3) * r.width * r.height);
    in.read(reinterpret_cast<char*>(r.rgb.data()), static_cast<std::streamsize>(r.rgb.size()));
  }
  return r;
}

double hue(int r, int g, int b) {
  const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
  if (mx == mn) return -1;
  double h;
  if (mx == r) {
    h = 60.0 * (g - b) / (mx - mn);
  } else if (mx == g) {
    h = 60.0 * (2.0 + double(b - r) / (mx - mn));
  } else {
    h = 60.0 * (4.0 + double(r - g) / (mx - mn));
  }
  return h < 0 ? h + 360 : h;
}

double huedistance(double a, double b) {
  const double d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

// What POV-Ray says of a scene beyond what it says of every file of this header: the option
// listing's "Warning Stream" and the missing #version and assumed_gamma.
std::string povcomplaints(const std::string& messages) {
  std::istringstream in(messages);
  std::string said;
  for (std::string line; std::getline(in, line);) {
    if (line.find("Warning") == std::string::npos && line.find("Error") == std::string::npos) continue;
    if (line.find("Warning Stream") != std::string::npos || line.find("#version") != std::string::npos ||
        line.find("assumed_gamma") != std::string::npos)
      continue;
    said += line + "\n";
  }
  return said;
}

// The number after `lead` in `text`, NaN when there is none.
double numberafter(const std::string& text, const std::string& lead) {
  const std::size_t at = text.find(lead);
  return at == std::string::npos ? std::nan("") : std::strtod(text.c_str() + at + lead.size(), nullptr);
}

class SceneFile : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::reset();
    dir = tempdir();
  }
  void TearDown() override {
    AtomicFile::failAfterBytes(-1);
    scene::reset();
  }
  void rocksalt() {
    ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
    bc.axcell = 0;
    wxgen.backcolor = static_cast<unsigned>(rgb2cref(0, 0, 0));
  }
  std::string pov(const std::string& name = "out.pov") {
    const std::string path = dir + "/" + name;
    EXPECT_EQ(writepovray(path), SceneWrite::ok);
    return path;
  }
  std::string wrl(const std::string& name = "out.wrl") {
    const std::string path = dir + "/" + name;
    EXPECT_EQ(writevrml(path), SceneWrite::ok);
    return path;
  }
  std::string dir;
};

// Every identifier used as a pigment, radius or material is declared above its use.
void expectdeclared(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> declared;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#declare ", 0) == 0) {
      declared.push_back(line.substr(9, line.find(' ', 9) - 9));
      continue;
    }
    for (const char* lead : {"pigment { ", "pigment {", "material {"}) {
      const std::size_t p = line.find(lead);
      if (p == std::string::npos) continue;
      std::string name = line.substr(p + std::strlen(lead));
      name = name.substr(0, name.find_first_of(" }"));
      if (name.empty() || name == "color") continue;
      EXPECT_NE(std::find(declared.begin(), declared.end(), name), declared.end()) << name << " in " << line;
      break;
    }
  }
}

TEST_F(SceneFile, RockSaltRendersInPovRayInBothProjections) {
  rocksalt();
  const unsigned na = inat[0].fillcol, cl = inat[1].fillcol;
  for (int persp : {1, 0}) {
    SCOPED_TRACE(persp);
    wxgen.perspon = persp;
    const std::string path = pov(persp ? "persp.pov" : "ortho.pov");
    const std::string text = slurp(path);
    EXPECT_EQ(count(text, "// Spherical atom"), bc.ngnatom);
    expectdeclared(text);
    SKIP_WITHOUT_TOOLS("povray");
    const Render r = povrender(path);
    ASSERT_EQ(r.status, 0) << r.messages;
    EXPECT_EQ(r.messages.find("Parse Error"), std::string::npos) << r.messages;
    ASSERT_EQ(r.width, 320);
    ASSERT_EQ(r.rgb.size(), 320u * 240 * 3);
    EXPECT_EQ(r.rgb[0] + r.rgb[1] + r.rgb[2], 0);  // the background corner
    int hits = 0;
    const double hna = hue(cref2rgb(na, 0), cref2rgb(na, 1), cref2rgb(na, 2));
    const double hcl = hue(cref2rgb(cl, 0), cref2rgb(cl, 1), cref2rgb(cl, 2));
    for (std::size_t p = 0; p < r.rgb.size(); p += 3) {
      const double h = hue(r.rgb[p], r.rgb[p + 1], r.rgb[p + 2]);
      if (h >= 0 && (huedistance(h, hna) <= 10 || huedistance(h, hcl) <= 10)) ++hits;
    }
    EXPECT_GT(hits, 320 * 240 / 10);
  }
}

TEST_F(SceneFile, RockSaltVrmlHasEveryAtomAndTheClosingSphere) {
  rocksalt();
  storeFieldText(wxgen.title, std::string("a\"b\\c"));
  const std::string text = slurp(wrl());
  EXPECT_EQ(text.rfind("#VRML V1.0 ascii\n", 0), 0u);
  EXPECT_EQ(count(text, "Sphere {"), bc.ngnatom + 1);
  EXPECT_NE(text.find("DEF Viewer Info { string \"a\\\"b\\\\c\" }\n"), std::string::npos);
  EXPECT_NE(text.find("PerspectiveCamera { position 0.000000 0.000000 "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "}\n");
  EXPECT_EQ(count(text, "Separator {") - count(text, "}\n") <= 0, true);
  SKIP_WITHOUT_TOOLS("tovrmlx3d");
  const solids::VrmlRead read = solids::tovrml(dir + "/out.wrl");
  EXPECT_EQ(read.messages, "");
  EXPECT_EQ(count(read.converted, "Sphere {"), bc.ngnatom + 1);
}

TEST_F(SceneFile, OtherModelModesWriteOnlyTheFrame) {
  rocksalt();
  for (int mode : {ModelMode::protein, ModelMode::skeletal3d}) {
    bc.dispmode = mode;
    const std::string text = slurp(wrl());
    EXPECT_EQ(count(text, "Sphere {"), 1);
    EXPECT_EQ(count(text, "Separator {"), 2);
    EXPECT_EQ(count(text, "PerspectiveCamera"), 1);
  }
}

TEST_F(SceneFile, EllipsoidModeWithoutFactorsFallsBackToStandard) {
  rocksalt();
  bc.hastfac = 0;
  bc.dispmode = ModelMode::ellipsoids;
  const std::string text = slurp(pov());
  EXPECT_EQ(bc.dispmode, ModelMode::standard);
  EXPECT_EQ(bc.ellstate, 0);
  EXPECT_EQ(count(text, "// Thermal ellipsoid"), 0);
}

TEST(PovRayHead, DeclarationsCameraAndLights) {
  scene::reset();
  scene::atoms({{0, 0, 0}});
  scene::inputatom(0.5);
  ASSERT_EQ(ialinbo(2), 1);
  inbo[0] = _inbo{};
  bc.nbond = 1;
  wxgen.perspon = 0;
  wxgen.nlights = 2;
  ligt[0] = _ligt{};
  ligt[0].pos[2] = 1;
  ligt[0].rgb[0] = ligt[0].rgb[1] = ligt[0].rgb[2] = 1;
  ligt[1] = _ligt{};
  ligt[1].type = 2;
  const std::string path = tempdir() + "/head.pov";
  ASSERT_EQ(writepovray(path), SceneWrite::ok);
  std::string text = slurp(path);
  EXPECT_NE(text.find("#declare bondrad_1 = 0.020000;\n"), std::string::npos);
  EXPECT_NE(text.find("light_source {<0.000000, 0.000000, -100.000000>"), std::string::npos);
  EXPECT_EQ(count(text, "light_source"), 1);
  EXPECT_NE(text.find("camera { \n  orthographic\n  location"), std::string::npos);
    wxgen.perspon = 1;
  ASSERT_EQ(writepovray(path), SceneWrite::ok);
  text = slurp(path);
  EXPECT_NE(text.find("camera { \n  location"), std::string::npos);
  EXPECT_EQ(text.find("-0.000000"), std::string::npos);
  // More lights than the table holds are not read past it.
  wxgen.nlights = 1000;
  ASSERT_EQ(writepovray(path), SceneWrite::ok);
  EXPECT_LE(count(slurp(path), "light_source"), MAXLIGHTS);
  delallpt();
}

TEST(ScenePrimitives, TextOfCylindersPolygonsAndNames) {
  scene::reset();
  wxgen.wvec0[0] = wxgen.wvec0[1] = wxgen.wvec0[2] = 0;
  const std::string above = written([] { vrcylind(0, 2, 0, 0, 0, 0, 0.1, 2, 0); });
  EXPECT_NE(above.find("Rotation { rotation 1.000000 0.000000 0.000000 0.000000 } "), std::string::npos) << above;
  const std::string below = written([] { vrcylind(0, 0, 0, 0, 2, 0, 0.1, 2, 0); });
  EXPECT_NE(below.find("Rotation { rotation 1.000000 0.000000 0.000000 -3.141593 } "), std::string::npos) << below;
  EXPECT_EQ(written([] { vrcylind(1, 1, 1, 1, 1, 1, 0.1, 0, 1); }), "");
  EXPECT_EQ(written([] { povcylinder(0, "LineMaterial", 1, 1, 1, 1, 1, 1, 0.1, 2, "p", "r"); }), "");
  const std::string open = written([] { povcylinder(0, "LineMaterial", 0, 0, 0, 1, 0, 0, 0.1, 0, "p", "r"); });
  EXPECT_NE(open.find(", r open\n"), std::string::npos);
  EXPECT_EQ(count(open, "cone"), 0);
  const std::string arrow = written([] { povcylinder(0, "LineMaterial", 0, 0, 0, 1, 0, 0, 0.1, 2, "p", "r"); });
  EXPECT_EQ(count(arrow, "cone {"), 1);
  EXPECT_EQ(arrow.find(" open"), std::string::npos);

  povpt.assign(4, {0, 0, 0});
  for (int k = 0; k < 4; ++k) povpt[k] = {double(k), -0.0, 1e-9};
  const std::string four = written([] { povpolygon(4, 0, "PolyMaterial", 0, "polyfil_1"); });
  EXPECT_EQ(four.rfind("//polygon with 4 corners, rendered with triangles\n", 0), 0u);
  EXPECT_EQ(count(four, "triangle { \n"), 2);
  EXPECT_NE(four.find("triangle { \n  <   0.00000,    0.00000,    0.00000>\n  <   2.00000,    0.00000,    "
                      "0.00000>\n  <   3.00000,"),
            std::string::npos)
      << four;
  const std::string three = written([] { povpolygon(3, 0, "PolyMaterial", 0, "polyfil_1"); });
  EXPECT_EQ(three.find("//polygon"), std::string::npos);
  EXPECT_EQ(count(three, "triangle"), 1);
  // A polygon larger than the buffer the caller filled writes only what is there.
  povpt.assign(5, {1, 2, 3});
  EXPECT_EQ(count(written([] { povpolygon(40, 0, "PolyMaterial", 0, "x"); }), "triangle {"), 3);

  scene::inputatom(0.5);
  std::strcpy(inat[0].label, "Na+");
  inat[0].type = 11;
  EXPECT_EQ(povatomname("atomfil", 0), "atomfil_1_Na__11");
  std::memcpy(inat[0].label, "O5*\xff\x01\"\\", 8);  // no terminator
  EXPECT_EQ(povatomname("atomrad", 0), "atomrad_1_O5______11");
  EXPECT_EQ(vrmlquoted("a\"b\\c"), "a\\\"b\\\\c");
  EXPECT_EQ(written([] { scout("%f %f %.2f x-0.000000", -0.0, -1e-9, -0.001); }), "0.000000 0.000000 0.00 x-0.000000");
  delallpt();
}

// A hand-made scene: three atoms, bonds between them, written in both formats.
class Traversal : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::reset();
    scene::atoms({{0, 0, 0}, {0, 2, 0}, {0, 0, 2}});
    scene::inputatom(0.3);
    ASSERT_EQ(ialinbo(2), 1);
    inbo[0] = _inbo{};
    inbo[0].radius = 0.1;
    inbo[1] = _inbo{};
    bc.nbond = 1;
    scene::bonds({{1, 2}, {1, 3}});
    for (int b = 0; b < 2; ++b) {
      gnbond[b].spec = 1;
      gnbond[b].length = 2;
    }
    bc.axcell = 0;
    dir = tempdir();
  }
  void TearDown() override { delallpt(); }
  std::string pov() {
    EXPECT_EQ(writepovray(dir + "/t.pov"), SceneWrite::ok);
    return slurp(dir + "/t.pov");
  }
  std::string wrl() {
    EXPECT_EQ(writevrml(dir + "/t.wrl"), SceneWrite::ok);
    return slurp(dir + "/t.wrl");
  }
  std::string dir;
};

TEST_F(Traversal, OverlappingAndHiddenBonds) {
  gnbond[1].length = -0.1;  // touching spheres
  std::string p = pov();
  EXPECT_EQ(count(p, "// Bond - input"), 1);
  EXPECT_EQ(count(p, "cylinder {"), 1);
  EXPECT_EQ(count(wrl(), "Cylinder {"), 1);
  gnbond[1].length = 2;
  // Bonds between molecules hidden: the comment line stays, the object goes.
  bc.interbomode = 3;
  gnatom[2].molec = 2;
  gnatom[0].molec = gnatom[1].molec = 1;
  p = pov();
  EXPECT_EQ(count(p, "// Bond - input 1, atom1 0, atom2 2\n"), 1);
  EXPECT_EQ(count(p, "cylinder {"), 1);
  EXPECT_EQ(count(wrl(), "Cylinder {"), 1);
  bc.interbomode = 0;
}

TEST_F(Traversal, VectorBondEndsInAConeWithoutEndSphere) {
  gnatom[2].plotcode = PlotCode::sphere;
  bc.nvecatoms = 1;
  bc.ngenvec = 1;
  bc.vecstyle = 1;
  gnatom[2].inatno = 2;  // past the input atoms: a vector end
  gnbond[1].spec = 2;
  inbo[1].radius = 0.05;
  const std::string p = pov();
  EXPECT_EQ(count(p, "cone {"), 1);
  EXPECT_EQ(count(p, "sphere {") - count(p, "// Spherical atom\n"), 0) << "no sphere closes the arrow's end";
  EXPECT_NE(p.find("#declare bondfil_2 ="), std::string::npos);
  expectdeclared(p);
  const std::string v = wrl();
  EXPECT_EQ(count(v, "Cone {"), 1);
  EXPECT_EQ(count(v, "Sphere {"), 2 + 1);
}

// Only a bond end that meets no sphere is rounded off with one of the bond's radius (0.1); an
// atom of an incomplete polyhedron drawn as a sphere (0.3) has its own.
TEST_F(Traversal, BondEndsAreRoundedOnlyWhereTheAtomHasNoSphere) {
  const struct {
    const char* kind;
    int code, ligandsph, polyatsph;
    int closers, atoms, bonds;
  } cases[] = {
      {"sphere", PlotCode::sphere, 0, 0, 0, 3, 2},
      {"ligand without sphere", PlotCode::ligand, 0, 0, 1, 2, 2},
      {"ligand as sphere", PlotCode::ligand, 1, 0, 0, 3, 2},
      {"wire-frame atom", PlotCode::wireframe, 0, 0, 1, 2, 2},
      {"incomplete polyhedron as sphere", PlotCode::incomplete, 0, 1, 0, 3, 2},
      {"incomplete polyhedron without sphere", PlotCode::incomplete, 0, 0, 0, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    gnatom[2].plotcode = c.code;
    bc.ligandsph = c.ligandsph;
    bc.polyatsph = c.polyatsph;
    const std::string v = wrl();
    EXPECT_EQ(count(v, "Sphere { radius 0.100000 }"), c.closers);
    EXPECT_EQ(count(v, "Sphere { radius 0.300000 }"), c.atoms);
    EXPECT_EQ(count(v, "Cylinder {"), c.bonds);
    const std::string p = pov();
    EXPECT_EQ(count(p, "> bondrad_1 \n"), c.closers);
    EXPECT_EQ(count(p, "// Spherical atom\n"), c.atoms);
  }
}

TEST_F(Traversal, TwoColourLineBondSplitsInTheGap) {
  ASSERT_EQ(nalinat(2), 1);
  inat[0] = _inat{};
  inat[1] = _inat{};
  inat[0].radius = 0.2;
  inat[1].radius = 0.6;
  std::strcpy(inat[0].label, "A");
  std::strcpy(inat[1].label, "B");
  bc.natom = 2;
  gnatom[1].inatno = 2;
  bc.ngnbond = 1;
  inbo[0].radius = 0;
  bc.bocolmode = 1;
  const std::string v = wrl();
  // From atom 2 (radius 0.6) toward atom 1 (0.2), 2 A apart: the gap 0.6..1.8 from atom 2 has
  // its middle 1.2 from it (the file centres the pair's box on the origin).
  EXPECT_NE(v.find("Coordinate3 {point [ 0.800000 -0.800000 0.000000, -0.400000 -0.800000 0.000000 ] }"),
            std::string::npos)
      << v;
}

TEST_F(Traversal, BadLabelsTitleAndManyEqualLabelsStayReadable) {
  ASSERT_EQ(nalinat(300), 1);
  for (int i = 0; i < 300; ++i) {
    inat[i] = _inat{};
    inat[i].radius = 0.3;
    std::memcpy(inat[i].label, "\"\\\x80 {}#", 8);
  }
  bc.natom = 300;
  std::strcpy(inat[0].label, "Na+");
  inat[0].type = 11;
  std::strcpy(inat[1].label, "O5*");
  inat[1].type = -6;
  gnatom[1].inatno = 2;
  std::memset(wxgen.title, 0, sizeof wxgen.title);
  for (int i = 0; i < 127; ++i) wxgen.title[i] = i % 2 ? '"' : '\\';
  const std::string p = pov();
  EXPECT_EQ(count(p, "#declare atomfil_"), 300);
  expectdeclared(p);
  const std::string v = wrl();
  const std::size_t at = v.find("DEF Viewer Info { string \"");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(v.find("\" }\n", at) - at - 26, 254u);
  EXPECT_NE(p.find("pigment { atomfil_1_Na__11 }"), std::string::npos);
  EXPECT_NE(p.find("pigment { atomfil_2_O5___6 }"), std::string::npos);
  if (testtools::use("tovrmlx3d")) {
    EXPECT_EQ(solids::tovrml(dir + "/t.wrl").messages, "");
  }
  SKIP_WITHOUT_TOOLS("povray");
  const Render r = povrender(dir + "/t.pov", 32, 24);
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_EQ(r.messages.find("Parse Error"), std::string::npos);
}

// A disk that fills up anywhere in a scene file, in the first of the stream's buffers or
// later: the writer says so, the older file stays whole and no temporary file is left.
TEST_F(SceneFile, FailuresLeaveTheOldFile) {
  rocksalt();
  bc.bndoption = Boundary::celllimits;  // 27 cells: files of several of the stream's buffers
  for (int i = 0; i < 3; ++i) bc.celllim[0][i] = 0, bc.celllim[1][i] = 2;
  bc.recalc = 1;
  atomin();
  ASSERT_EQ(wxgen.calcerr, 0);
  const std::string path = dir + "/keep.pov";
  for (bool vrml : {false, true}) {
    ASSERT_EQ(vrml ? writevrml(path) : writepovray(path), SceneWrite::ok);
    const long size = static_cast<long>(slurp(path).size());
    ASSERT_GT(size, 2 * 8192) << vrml;
    for (long n : {0L, 100L, 8191L, 8192L, 8193L, size / 2, size - 1}) {
      SCOPED_TRACE(std::string(vrml ? "VRML" : "POV-Ray") + " full after " + std::to_string(n));
      { std::ofstream(path) << "old\n"; }
      AtomicFile::failAfterBytes(n);
      EXPECT_EQ(vrml ? writevrml(path) : writepovray(path), SceneWrite::writefailed);
      AtomicFile::failAfterBytes(-1);
      EXPECT_EQ(slurp(path), "old\n");
      int entries = 0;
      for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
      EXPECT_EQ(entries, 1) << "no temporary file left";
    }
  }
  const std::string ro = dir + "/ro";
  ASSERT_EQ(mkdir(ro.c_str(), 0500), 0);
  if (geteuid() != 0) {
    EXPECT_EQ(writepovray(ro + "/x.pov"), SceneWrite::openfailed);
    EXPECT_EQ(writevrml(ro + "/x.wrl"), SceneWrite::openfailed);
  }
}

}  // namespace

namespace {

// Rock salt with U = diag(0.01, 0.04, 0.09) on every atom, in the thermal-ellipsoid mode.
TEST_F(SceneFile, EllipsoidsInBothFormats) {
  rocksalt();
  ASSERT_EQ(nalelip(bc.natom), 1);
  for (int i = 0; i < bc.natom; ++i) {
    elip[i] = _elip{};
    elip[i].tftype = 8;
    elip[i].coef[0] = 0.01;
    elip[i].coef[1] = 0.04;
    elip[i].coef[2] = 0.09;
  }
  bc.hastfac = 1;
  ortprep();
  bc.dispmode = ModelMode::ellipsoids;
  bc.ellscal = 1.5382;
  bc.isospheres = 0;
  bc.ortnline = 0;
  bc.ortnplane = 0;
  const std::string v = slurp(wrl());
  EXPECT_EQ(count(v, "MatrixTransform { matrix\n"), bc.ngnatom);
  // Every matrix turns without mirroring.
  for (std::size_t at = v.find("MatrixTransform { matrix\n"); at != std::string::npos;
       at = v.find("MatrixTransform { matrix\n", at + 1)) {
    std::istringstream rows(v.substr(at + 25, 200));
    double m[4][4];
    for (auto& row : m)
      for (double& e : row) rows >> e;
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    EXPECT_NEAR(det, 1.0, 1e-5);
  }
  if (testtools::use("tovrmlx3d")) {
    EXPECT_EQ(solids::tovrml(dir + "/out.wrl").messages, "");
  }
  EXPECT_NE(v.find("}\nScale { scaleFactor 0.307640 0.461460 0.153820 } \n"), std::string::npos) << v.substr(0, 2000);
  const std::string path = pov();
  const std::string p = slurp(path);
  EXPECT_EQ(bc.ellstate, 0);
  EXPECT_EQ(bc.dispmode, ModelMode::ellipsoids);
  EXPECT_EQ(count(p, "// Thermal ellipsoid\n"), bc.ngnatom);
  EXPECT_NE(p.find("  scale < 0.307640, 0.461460, 0.153820 > \n"), std::string::npos);
  SKIP_WITHOUT_TOOLS("povray");
  const Render r = povrender(path, 64, 48);
  EXPECT_EQ(r.status, 0) << r.messages;
  EXPECT_EQ(r.messages.find("Parse Error"), std::string::npos);
}

}  // namespace


namespace {

// The rock salt of the example with octahedra about sodium: 4 complete ones.
class RockSaltOctahedra : public SceneFile {
 protected:
  void SetUp() override {
    SceneFile::SetUp();
    const std::string path = dir + "/naclo.str";
    std::ofstream(path) << naclwithoctahedra(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str");
    ASSERT_EQ(openstrfile(path), 2);
    ASSERT_EQ(bc.ngnpoly, 4);
    bc.axcell = 0;
    wxgen.backcolor = static_cast<unsigned>(rgb2cref(0, 0, 0));
    poly3dnew.faces = 2;
    poly3dnew.edges = 1;
    poly3dnew.bonds = 2;
    poly3dnew.edgeradius = 0.05;
    poly3dnew.bondradius = 0.08;
    bc.polopacity = 0.6;
  }
};

TEST_F(RockSaltOctahedra, BothFilesHoldEveryFaceOnce) {
  const std::string path = pov();
  const std::string p = slurp(path);
  expectdeclared(p);
  EXPECT_EQ(count(p, "// Polyhedron - central atom no. "), 4);
  EXPECT_EQ(count(p, "  pigment { polyfil_t_1 }\n"), 4 * 8);
  EXPECT_EQ(count(p, "//polygon"), 0);
  EXPECT_NE(p.find("#declare polyfil_t_1 = color rgbt <1.000000, 1.000000, 0.000000, 0.400000>;\n"),
            std::string::npos);
  // Edges set to lines are cylinders all the same; bonds from each centre to its six corners.
  EXPECT_EQ(count(p, ", polyerad open\n"), 4 * 12);
  EXPECT_EQ(count(p, ", polybrad open\n"), 4 * 6);
  const int centres = count(p, "// Spherical atom\n");

  const std::string w = wrl();
  const std::string v = slurp(w);
  EXPECT_EQ(count(v, "IndexedFaceSet"), 4 * 8);
  EXPECT_EQ(count(v, "\n transparency 0.400000 }\n"), 4);
  EXPECT_EQ(count(v, "IndexedLineSet"), 4 * 12);

  // Opaque faces: no central atoms.
  poly3dnew.faces = 0;
  EXPECT_EQ(count(slurp(pov("opaque.pov")), "// Spherical atom\n"), centres - 4);

  if (testtools::use("tovrmlx3d")) {
    const solids::VrmlRead read = solids::tovrml(w);
    EXPECT_EQ(read.messages, "");
    EXPECT_EQ(count(read.converted, "IndexedFaceSet"), 4 * 8);
  }
  SKIP_WITHOUT_TOOLS("povray");
  const Render r = povrender(path);
  ASSERT_EQ(r.status, 0) << r.messages;
  EXPECT_EQ(r.messages.find("Parse Error"), std::string::npos) << r.messages;
  // Yellow faces over the black background.
  int yellow = 0;
  for (std::size_t k = 0; k < r.rgb.size(); k += 3) {
    const double h = hue(r.rgb[k], r.rgb[k + 1], r.rgb[k + 2]);
    yellow += h >= 0 && huedistance(h, 60) <= 10 && r.rgb[k] > 60 ? 1 : 0;
  }
  EXPECT_GT(yellow, 320 * 240 / 50);
}

}  // namespace

namespace {

// Cameras for scenes of nothing to measure and for viewers at no distance: an angle from an
// extent never measured was negative, and a viewer at 0 stood on the point it looks at.
TEST_F(SceneFile, EmptyScenesAndViewersAtNoDistanceHaveCamerasTheReadersTake) {
  const struct {
    const char* what;
    std::function<void()> set;
    bool empty, read;  // read: by the readers too, in perspective
  } cases[] = {
      {"no atoms and no cell", [] { bc.crysatoms = 2; }, true, true},
      {"nothing drawable", [] { for (int i = 0; i < bc.ngnatom; ++i) gnatom[i].plotcode = 0; }, true, false},
      {"viewing distance 0", [] { wxgen.viewdist = 0; }, false, true},
      {"negative viewing distance", [] { wxgen.viewdist = -20; }, false, false},
  };
  for (const auto& c : cases) {
    for (int persp : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (persp ? ", perspective" : ""));
      const bool read = c.read && persp == 1;
      rocksalt();
      wxgen.perspon = persp;
      c.set();
      const std::string p = slurp(pov()), v = slurp(wrl());
      const double angle = numberafter(p, "  angle "), location = numberafter(p, "  location <0.0, 0.0, ");
      EXPECT_GT(angle, 0);
      EXPECT_LT(angle, 180);
      EXPECT_LT(location, 0);
      const double height = numberafter(v, " heightAngle "), position = numberafter(v, "position 0.000000 0.000000 ");
      EXPECT_GT(height, 0);
      EXPECT_LT(height, M_PI);
      EXPECT_GT(position, 0);
      EXPECT_DOUBLE_EQ(numberafter(v, " focalDistance "), position);
      // A scene of nothing ends with its declarations: a union of no objects is a fault.
      EXPECT_EQ(count(p, "union {"), c.empty ? 0 : 1);
      if (read && testtools::use("tovrmlx3d")) {
        EXPECT_EQ(solids::tovrml(dir + "/out.wrl").messages, "");
      }
      if (!read || !testtools::use("povray")) continue;
      const Render r = povrender(dir + "/out.pov", 64, 48);
      EXPECT_EQ(r.status, 0) << r.messages;
      EXPECT_EQ(povcomplaints(r.messages), "");
    }
  }
}

// Rock salt with thermal ellipsoids, bands and cut octants: sodium's ellipsoid not positive
// definite (wrote negative scales and band heights), or with an axis of no length (a scale of
// 0 and bands of no length) while the bands have no width (discs of no length).
TEST_F(SceneFile, AtomsWithoutAnEllipsoidAreSpheresOfTheDefaultRadius) {
  const double sound[6] = {0.01, 0.04, 0.09, 0, 0, 0}, flat[6] = {0.01, 0.04, -0.005, 0, 0, 0};
  const struct {
    const char* what;
    const double* sodium;
    bool noaxis;
    double stripewid;
    int spheres;  // of the 14 sodium and 13 chlorine atoms
  } cases[] = {
      {"not positive definite", flat, false, 0.02, 14},
      {"an axis of no length, bands of no width", sound, true, 0, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rocksalt();
    ASSERT_EQ(inat[0].type, 11);  // sodium
    ASSERT_EQ(nalelip(bc.natom), 1);
    for (int i = 0; i < bc.natom; ++i) {
      elip[i] = _elip{};
      elip[i].tftype = 8;
      std::memcpy(elip[i].coef, i == 0 ? c.sodium : sound, sizeof sound);
    }
    bc.hastfac = 1;
    ortprep();
    if (c.noaxis) elip[0].eigen[1] = 0;
    bc.dispmode = ModelMode::ellipsoids;
    bc.ortdefrad = 0.3;
    bc.isospheres = 0;
    bc.ortnline = 1;
    bc.ortnplane = 3;
    bc.stripewid = c.stripewid;
    const std::string p = slurp(pov()), v = slurp(wrl());
    EXPECT_EQ(count(p, "// Spherical atom\n"), c.spheres);
    EXPECT_EQ(count(p, "> 0.300000 \n"), c.spheres);
    EXPECT_EQ(count(p, "// Thermal ellipsoid\n"), 27 - c.spheres);
    EXPECT_EQ(count(v, "Sphere { radius 0.300000 } }"), c.spheres);
    EXPECT_EQ(count(v, "MatrixTransform"), 27 - c.spheres);
    // A set of three bands to each ellipsoid that has them.
    const int bands = c.stripewid > 0 ? 27 - c.spheres : 0;
    EXPECT_EQ(count(p, "  transform Elltrans\n"), 27 - c.spheres + bands);
    EXPECT_EQ(count(v, " parts ALL}\n"), 3 * bands);
    // Every scale of an ellipsoid and every height of a band above 0.
    for (const auto& [text, lead] : {std::pair{v, std::string("Scale { scaleFactor ")}, {v, "Cylinder { height "},
                                     {p, "  scale < "}}) {
      for (std::size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1)) {
        std::istringstream numbers(text.substr(at + lead.size(), 60));
        for (int k = 0; k < (lead[0] == 'C' ? 1 : 3); ++k) {
          double x = 0;
          char comma;
          numbers >> x;
          if (lead[2] == 's') numbers >> comma;
          EXPECT_GT(x, 0) << text.substr(at, 60);
        }
      }
    }
    if (testtools::use("tovrmlx3d")) {
      EXPECT_EQ(solids::tovrml(dir + "/out.wrl").messages, "");
    }
    if (!testtools::use("povray")) continue;
    const Render r = povrender(dir + "/out.pov", 64, 48);
    EXPECT_EQ(r.status, 0) << r.messages;
    EXPECT_EQ(povcomplaints(r.messages), "");
  }
}

// An arrow head of no length, or one pointing back into its shaft, is left out of both formats.
TEST(ScenePrimitives, ArrowHeadsOfNoLengthAreLeftOut) {
  scene::reset();
  wxgen.wvec0[0] = wxgen.wvec0[1] = wxgen.wvec0[2] = 0;
  bc.vecarrinc = 0.02;
  for (double length : {2.2, 0.0, -2.2}) {
    SCOPED_TRACE(length);
    bc.vecarrlen = length;
    const std::string v = written([] { vrcylind(0, 2, 0, 0, 0, 0, 0.1, 2, 2); });
    const std::string p = written([] { povcylinder(0, "BondMaterial", 0, 0, 0, 1, 0, 0, 0.1, 2, "p", "r"); });
    EXPECT_EQ(count(v, "Cone {"), length > 0 ? 1 : 0);
    EXPECT_EQ(count(v, "Cylinder {"), 1);
    EXPECT_EQ(count(p, "cone {"), length > 0 ? 1 : 0);
    EXPECT_EQ(count(p, "cylinder {"), 1);
  }
  delallpt();
}

}  // namespace

namespace {

// The longest run of digits in `text`: "%f" writes a number of 1e300 with 301 of them, more
// than POV-Ray or VRML readers take as one number.
std::size_t longestdigits(const std::string& text) {
  std::size_t longest = 0, run = 0;
  for (char c : text) {
    run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// Values a structure that opens can hold, far beyond any picture: every number is still
// written as one its reader takes, and the camera stands off the point it looks at.
TEST_F(SceneFile, HugeAndTinyValuesGiveFilesTheReadersTake) {
  const struct {
    const char* what;
    std::function<void()> set;
  } cases[] = {
      // Its atoms as molecules, so that the cell's volume sizes no list; the cell and the axes
      // drawn.
      {"a cell of 1e300 A",
       [] {
         for (double& a : bc.cellabc) a = 1e300;
         bc.bndoption = Boundary::molecule;
         bc.axcell = 3;
         atomin();
         ASSERT_GT(bc.ngnatom, 0);
       }},
      {"an atom radius of 1e12", [] { inat[0].radius = 1e12; }},
      {"a viewing distance of 1e-7", [] { wxgen.viewdist = 1e-7; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rocksalt();
    wxgen.perspon = 1;
    c.set();
    const std::string p = slurp(pov()), v = slurp(wrl());
    EXPECT_LE(longestdigits(p), 17u);
    EXPECT_LE(longestdigits(v), 17u);
    EXPECT_LT(numberafter(p, "  location <0.0, 0.0, "), 0);
    EXPECT_GT(numberafter(v, "position 0.000000 0.000000 "), 0);
    if (testtools::use("tovrmlx3d")) {
      EXPECT_EQ(solids::tovrml(dir + "/out.wrl").messages, "");
    }
    if (testtools::use("povray")) {
      const Render r = povrender(dir + "/out.pov", 64, 48);
      EXPECT_EQ(r.status, 0) << r.messages;
      EXPECT_EQ(povcomplaints(r.messages), "");
    }
  }
}

}  // namespace

namespace {

// A protein of the test data, 1orc, imported as a user imports it.
class ProteinScene : public imptest::ReaderTest {
 protected:
  void SetUp() override {
    imptest::ReaderTest::SetUp();
    scene::reset();
    dir = tempdir();
    ASSERT_TRUE(readfile(qpdb, ORVEX_TESTDATA_DIR "/pdb/1orc.pdb"));
    if (wxgen.datastate != DataState::calculated) atomin();
    ASSERT_GT(bc.ngnatom, 500);
  }
  void TearDown() override {
    scene::reset();
    imptest::ReaderTest::TearDown();
  }
  std::string dir;
};

// In the protein mode the files would hold none of the picture: told before any chooser. In
// the standard mode both hold every atom, and their readers take them.
TEST_F(ProteinScene, ProteinModeIsToldAndTheStandardModeWritesTheAtoms) {
  bc.dispmode = ModelMode::protein;
  ui.clear();
  EXPECT_FALSE(scenefileallowed(0));
  EXPECT_FALSE(scenefileallowed(1));
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "VRML output not supported for Protein mode - use Raster file");
  EXPECT_EQ(ui.shown[1].text, "POV-Ray output not supported for Protein mode - use Raster file");

  bc.dispmode = ModelMode::standard;
  ui.clear();
  ASSERT_TRUE(scenefileallowed(0));
  ASSERT_TRUE(scenefileallowed(1));
  EXPECT_TRUE(ui.shown.empty());
  const std::string pov = dir + "/1orc.pov", wrl = dir + "/1orc.wrl";
  ASSERT_EQ(writepovray(pov), SceneWrite::ok);
  ASSERT_EQ(writevrml(wrl), SceneWrite::ok);
  EXPECT_EQ(count(slurp(pov), "// Spherical atom"), bc.ngnatom);
  EXPECT_EQ(count(slurp(wrl), "Sphere {"), bc.ngnatom + 1);
  if (testtools::use("tovrmlx3d")) {
    EXPECT_EQ(solids::tovrml(wrl).messages, "");
  }
  if (testtools::use("povray")) {
    const Render r = povrender(pov, 32, 24);
    EXPECT_EQ(r.status, 0) << r.messages;
    EXPECT_EQ(povcomplaints(r.messages), "");
  }
}

}  // namespace
