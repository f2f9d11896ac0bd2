// The POV-Ray cavity scene: the spheres of the atom images around a P1 cube, the face
// threshold, the cell edges on the cell box, the camera, the structure's own unit-cell atoms
// and faces left alone, cancelling, bad values and failed writes; rendered by POV-Ray.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "render3d/cavity3d.h"
#include "render3d/povcav.h"
#include "tests/calc/cavityfixture.h"
#include "tests/render3d/sceneoracles.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

namespace {

using sceneoracles::count;

struct Ball {
  double p[3];
  std::string radius;
};

// The spheres of a part of the file, in its order.
std::vector<Ball> spheres(const std::string& text) {
  std::vector<Ball> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    Ball b;
    char radius[64] = "";
    if (std::sscanf(line.c_str(), "sphere { <%lf, %lf, %lf> %63s", &b.p[0], &b.p[1], &b.p[2], radius) == 4) {
      b.radius = radius;
      out.push_back(b);
    }
  }
  return out;
}

std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t a = text.find(from);
  if (a == std::string::npos) return "";
  const std::size_t b = text.find(to, a);
  return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

// The spheres subtracted from the box.
std::vector<Ball> holes(const std::string& text) {
  return spheres(between(text, "#declare ONECELL =", "//***This does the actual drawing"));
}

class PovCavities : public ::testing::Test {
 protected:
  void SetUp() override {
    installcavitytargets();  // as the program's start does
    cavtest::p1atom();  // a = 5, one atom of radius 1 at the origin, level 0.7
    for (int& n : cav.ncells) n = 1;
    bc.dispmode = ModelMode::cavities;
    bc.axcell = 0;
    wxgen.perspon = 0;
  }
  void TearDown() override { AtomicFile::failAfterBytes(-1); }
  std::string write(const std::string& name = "cav.pov") {
    path = dir.file(name);
    EXPECT_EQ(writepovraycav(path), SceneWrite::ok);
    return filecontents(path);
  }
  void rendered() {
    SKIP_WITHOUT_TOOLS("povray");
    const auto v = sceneoracles::povray(path);
    EXPECT_EQ(v.status, 0) << v.messages;
    EXPECT_EQ(v.messages.find("Parse Error"), std::string::npos) << v.messages;
  }
  TempDir dir;
  std::string path;
  ScopedScriptedUi ui;
};

TEST_F(PovCavities, ImagesInTheCellsAndThoseReachingIntoThem) {
  // At the origin only the eight images with translations 0 and 1 touch the cell.
  std::vector<Ball> b = holes(write());
  EXPECT_EQ(b.size(), 8u);
  for (const Ball& s : b) EXPECT_EQ(s.radius, "1.700000");
  // At x = 0.9 the image at -0.5 A reaches in across the face x = 0.
  inat[0].xyz[0] = 0.9;
  b = holes(write());
  EXPECT_EQ(b.size(), 12u);
  rendered();
}

TEST_F(PovCavities, ASphereBeyondAFaceByItsRadiusLessTheToleranceIsWritten) {
  // The image with translations (-1, 0, 0) lies r - 0.0005 = 1.6995 A beyond the face x = 0
  // and is written with the eight inside; 0.001 A farther out it is not.
  inat[0].xyz[1] = inat[0].xyz[2] = 0.5;
  const struct {
    double x;
    std::size_t spheres;
  } cases[] = {{(5 - 1.6995) / 5, 9}, {(5 - 1.7005) / 5, 8}};
  for (const auto& c : cases) {
    inat[0].xyz[0] = c.x;
    EXPECT_EQ(holes(write()).size(), c.spheres) << c.x;
  }
}

TEST_F(PovCavities, CellEdgesLieOnTheCellBox) {
  // A monoclinic cell turned with the view, its cell shown with the default displacement.
  calctest::setcell(5, 6, 7, 90, 104, 90);
  const double c = std::cos(0.3), s = std::sin(0.3);
  double turned[3][3];
  for (int i = 0; i < 3; ++i) {
    const double* r = bc.xtocart[i];
    turned[i][0] = c * r[0] - s * r[1];
    turned[i][1] = s * r[0] + c * r[1];
    turned[i][2] = r[2];
  }
  std::memcpy(bc.xtocart, turned, sizeof turned);
  bc.axcell = 2;
  bc.ucshow = 0;
  const std::string text = write();
  ASSERT_NE(text.find("#declare UNITCELL =\nunion {\n// Unit cell\n"), std::string::npos);
  EXPECT_NE(text.find("object {UNITCELL\n  translate <0.0 0.0 0.0>\n}\n"), std::string::npos);

  // The box: the rows (h, v, -d) of the cell vectors, translated by the centre.
  double m[12];
  const std::string box = between(text, "matrix <", "}");
  ASSERT_EQ(std::sscanf(box.c_str(), "matrix <%lf, %lf, %lf,\n%lf, %lf, %lf,\n%lf, %lf, %lf,\n%lf, %lf, %lf>", &m[0],
                        &m[1], &m[2], &m[3], &m[4], &m[5], &m[6], &m[7], &m[8], &m[9], &m[10], &m[11]),
            12);
  const auto corner = [&](int u, int k) {
    double v = k == 0 ? -wxgen.wvec0[1] : k == 1 ? -wxgen.wvec0[2] : wxgen.wvec0[0];
    for (int a = 0; a < 3; ++a)
      if (u >> a & 1) v += k == 0 ? bc.xtocart[a][1] : k == 1 ? bc.xtocart[a][2] : -bc.xtocart[a][0];
    return v;
  };
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(m[9 + k], corner(0, k), 1e-6);
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(m[3 * a + k], corner(1 << a, k) - corner(0, k), 1e-6);
  }
  const std::string cell = between(text, "#declare UNITCELL =", "#declare ONECELL =");
  const std::vector<Ball> corners = spheres(cell);
  ASSERT_EQ(corners.size(), 8u);
  for (int u = 0; u < 8; ++u) {
    EXPECT_EQ(corners[u].radius, "ucelrad");
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(corners[u].p[k], corner(u, k), 1e-6) << u << k;
  }
  // Every edge runs between two corners of the box along one cell vector.
  EXPECT_EQ(count(cell, "cylinder {"), 12);
  std::istringstream lines(cell);
  std::string line;
  while (std::getline(lines, line)) {
    double e[6];
    if (std::sscanf(line.c_str(), "cylinder { <%lf, %lf, %lf> <%lf, %lf, %lf>", &e[0], &e[1], &e[2], &e[3], &e[4],
                    &e[5]) != 6)
      continue;
    int ends = 0;
    for (int u = 0; u < 8; ++u)
      for (int end = 0; end < 2; ++end) {
        bool same = true;
        for (int k = 0; k < 3; ++k) same = same && std::fabs(e[3 * end + k] - corner(u, k)) < 1e-6;
        ends += same;
      }
    EXPECT_EQ(ends, 2) << line;
  }
  rendered();

  // Hidden, or shown as faces only: no cell edges.
  for (const auto& [axcell, ucshow] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{3, 1}}) {
    bc.axcell = axcell;
    bc.ucshow = ucshow;
    EXPECT_EQ(write().find("UNITCELL"), std::string::npos) << axcell << ucshow;
  }
}

TEST_F(PovCavities, CameraOfBothProjections) {
  wxgen.dmax = 0;
  std::string text = write();
  const double dmax = wxgen.dmax;
  ASSERT_GT(dmax, 0);
  char expected[200];
  std::snprintf(expected, sizeof expected,
                "camera { \n  orthographic\n  location <0.0, 0.0, %f> \n  direction <0.0, 0.0, 1> \n"
                "  up  <0.0, %f, 0.0> \n  right <%f, 0.0, 0.0> \n  angle ",
                -wxgen.viewdist, dmax, 1.33333 * dmax);
  EXPECT_NE(text.find(expected), std::string::npos) << text.substr(0, 600);
  EXPECT_NE(text.find("#declare PolyMaterial = material {\n"), std::string::npos);
  EXPECT_NE(text.find("#declare LineMaterial = material {\n"), std::string::npos);
  EXPECT_EQ(text.find("AtomMaterial"), std::string::npos);

  wxgen.perspon = 1;
  text = write();
  EXPECT_EQ(text.find("orthographic"), std::string::npos);
  EXPECT_NE(text.find("  up  <0.0, 1.0, 0.0> \n  right <4/3, 0.0, 0.0> \n"), std::string::npos);
  rendered();
}

TEST_F(PovCavities, TheStructuresUnitCellAtomsAndFacesStayAsTheyWere) {
  ucarray();
  calcunitcell();
  ASSERT_EQ(bc.nucatoms, 1);
  uc[0].xyz[0] = 0.125;  // a value no rebuild would give
  const _uc* before = uc;
  const int count = bc.nucatoms, capacity = bc.nucmax;
  const std::vector<_uc> kept(uc, uc + capacity);
  for (auto& set : gnfc)
    for (auto& f : set) std::memset(&f, 0x5a, sizeof f);
  std::vector<unsigned char> faces(sizeof gnfc);
  std::memcpy(faces.data(), gnfc, sizeof gnfc);

  inat[0].xyz[0] = 0.9;
  EXPECT_EQ(holes(write()).size(), 12u);
  EXPECT_EQ(uc, before);
  EXPECT_EQ(bc.nucatoms, count);
  EXPECT_EQ(bc.nucmax, capacity);
  EXPECT_EQ(std::memcmp(uc, kept.data(), sizeof(_uc) * capacity), 0);
  EXPECT_EQ(std::memcmp(gnfc, faces.data(), sizeof gnfc), 0);
}

TEST_F(PovCavities, CancelledAfterTheFirstAtomTheFileIsStillWhole) {
  calctest::addatom("B", 1, 0.5, 0.5, 0.5, 1.0);
  cavtest::ScopedProgress progress;
  progress.cancelat = 2;
  const std::string text = write();
  EXPECT_EQ(progress.title, "POV-Ray Cavities Calculation");
  EXPECT_EQ(progress.finishes, 1);
  EXPECT_TRUE(ui.sawText("Cavities calculation aborted"));
  EXPECT_EQ(holes(text).size(), 8u);
  EXPECT_NE(text.find("//scale 1.0\n}\n"), std::string::npos);
  rendered();
}

TEST_F(PovCavities, BadValuesAndNoAtoms) {
  // Cell counts from a file are held to 1..20.
  cav.ncells[0] = 0;
  cav.ncells[1] = 50;
  EXPECT_EQ(holes(write()).size(), 2u * 21u * 2u);
  EXPECT_EQ(cav.ncells[0], 1);
  EXPECT_EQ(cav.ncells[1], 20);

  // A radius that is no number writes no sphere and no such number.
  for (int& n : cav.ncells) n = 1;
  inat[0].radius = NAN;
  std::string text = write();
  EXPECT_TRUE(holes(text).empty());
  EXPECT_EQ(text.find("nan"), std::string::npos);

  // No atoms: the box alone, and POV-Ray still reads it.
  bc.natom = 0;
  text = write();
  EXPECT_TRUE(holes(text).empty());
  EXPECT_NE(text.find("object {CELLBOX}\n}\n"), std::string::npos);
  rendered();
}

TEST_F(PovCavities, AFailedWriteKeepsTheOldFile) {
  write();
  const std::string old = filecontents(path);
  AtomicFile::failAfterBytes(300);
  EXPECT_EQ(writepovraycav(path), SceneWrite::writefailed);
  EXPECT_EQ(filecontents(path), old);
  AtomicFile::failAfterBytes(-1);
  EXPECT_EQ(writepovraycav(dir.file("missing/x.pov")), SceneWrite::openfailed);
}

}  // namespace
