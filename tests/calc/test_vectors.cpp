// Atom vectors as pseudo-atoms and bonds: the vector starts where its cylinder leaves the
// atom's sphere and runs |scale| times its length beyond; styles, scale sign, spin, the
// generated = input boundary and the extra input atom and bond record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calc/vectors.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "tests/calc/bondfixture.h"

using namespace calctest;

namespace {

// sqrt(1.0^2 - 0.1^2) + 1 x 2: where a cylinder of radius 0.1 leaves a sphere of radius 1.0,
// plus the vector's length.
const double REACH = std::sqrt(0.99) + 2.0;  // 2.994987

// One atom of radius 1.0 in the middle of a P1 cube, its vector of length 2 along +a.
void onevector(int style, double scale = 1.0, double comp = 1.0) {
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 1, {"x,y,z"});
  addatom("Fe", 1, 0.5, 0.5, 0.5, 1.0);
  inat[0].shubnikov = 1;
  ASSERT_EQ(nalatvec(bc.natommax), 1);
  atvec[0].comp[0] = comp;
  atvec[0].length = 2.0;
  bc.showvec = 1;
  bc.vecstyle = style;
  bc.bndoption = 4;
  vect.radius = 0.1;
  vect.scale = scale;
  vect.rimcol = 0x123456;
  vect.fillcol = 0x654321;
  vect.rimpat = 3;
  vect.fillpat = 7;
  vect.pen = 2;
}

double distance(int a, int b) {
  double s = 0;
  for (int r = 0; r < 3; ++r) s += (bc.gnxyz[a][r] - bc.gnxyz[b][r]) * (bc.gnxyz[a][r] - bc.gnxyz[b][r]);
  return std::sqrt(s);
}

}  // namespace

TEST(Vectors, OnePseudoAtomAtTheVectorsEnd) {
  onevector(2);
  bc.vecsphinc = 0.0005;
  bc.vecarrinc = 0.001;
  atomin();
  ASSERT_EQ(bc.ngnatom, 2);
  EXPECT_EQ(bc.nvecatoms, 1);
  EXPECT_EQ(bc.ngenvec, 1);
  EXPECT_NEAR(distance(0, 1), 2.994987, 5e-7);
  EXPECT_NEAR(bc.gnxyz[1][0] - bc.gnxyz[0][0], REACH, 1e-6);
  const _gnatom& end = gnatom[1];
  EXPECT_EQ(end.inatno, 2);
  EXPECT_EQ(end.key, gnatom[0].key);
  EXPECT_EQ(end.symop, gnatom[0].symop);
  EXPECT_EQ(end.plotcode, 1);
  EXPECT_EQ(end.spin, 0);
  ASSERT_EQ(bc.ngnbond, 1);
  EXPECT_EQ(gnbond[0].spec, 1);
  EXPECT_EQ(gnbond[0].at1, 1);
  EXPECT_EQ(gnbond[0].at2, 2);
  EXPECT_NEAR(gnbond[0].length, REACH, 1e-6);
  // The look of the vectors: an input atom and a bond record past the real ones.
  EXPECT_EQ(bc.natom, 1);
  EXPECT_EQ(bc.nbond, 0);
  EXPECT_STREQ(inat[1].label, "vector");
  EXPECT_EQ(inat[1].radius, 0.0);
  EXPECT_EQ(inat[1].type, 0);
  EXPECT_EQ(inat[1].rimcol, 0x123456u);
  EXPECT_EQ(inat[1].fillpat, 7);
  EXPECT_EQ(inbo[0].radius, 0.1);
  EXPECT_EQ(inbo[0].fillcol, 0x654321u);
  EXPECT_EQ(inbo[0].pen, 2);
  EXPECT_EQ(bc.vecsphinc, 0.01);
  EXPECT_EQ(bc.vecarrinc, 0.001);
  // The structure's box takes in the end point.
  EXPECT_NEAR(wxgen.wvec0[0], bc.gnxyz[0][0] + REACH / 2, 1e-6);
}

TEST(Vectors, StylesScaleAndZeroVectors) {
  struct Case {
    int style;
    double scale, comp;
    int ends;
    int code1;
    double direction;
  };
  const Case cases[] = {
      {1, 1.0, 1.0, 2, 1, 1.0},   // double end, arrow
      {0, 1.0, 1.0, 1, 4, 1.0},   // single end, no arrow
      {2, -1.0, 1.0, 1, 1, -1.0}, // a negative scale turns the vector round
      {2, 1.0, 0.0, 0, 0, 0.0},   // all components zero: no vector
  };
  for (const Case& c : cases) {
    onevector(c.style, c.scale, c.comp);
    atomin();
    ASSERT_EQ(bc.nvecatoms, c.ends) << c.style;
    ASSERT_EQ(bc.ngnatom, 1 + c.ends);
    ASSERT_EQ(bc.ngnbond, c.ends);
    if (c.ends == 0) continue;
    EXPECT_EQ(gnatom[1].plotcode, c.code1);
    EXPECT_NEAR(bc.gnxyz[1][0] - bc.gnxyz[0][0], c.direction * REACH, 1e-6);
    if (c.ends == 2) {
      EXPECT_EQ(gnatom[2].plotcode, 4);
      EXPECT_NEAR(bc.gnxyz[2][0] - bc.gnxyz[0][0], -REACH, 1e-6);
      EXPECT_EQ(gnbond[1].at2, 3);
      EXPECT_EQ(gnbond[1].length, gnbond[0].length);
    }
  }
}

TEST(Vectors, SpinInputAtomsAndThinAtoms) {
  // The spin of the image turns its vector.
  onevector(2);
  bc.showvec = 0;
  atomin();
  gnatom[0].spin = -1;
  bc.showvec = 1;
  vecloop();
  ASSERT_EQ(bc.nvecatoms, 1);
  EXPECT_NEAR(bc.gnxyz[1][0] - bc.gnxyz[0][0], -REACH, 1e-6);

  // Generated = input atoms: the stored components are Cartesian, without spin.
  inputasgenerated();
  addatom("Fe", 1, 1, 2, 3, 1.0);
  inat[0].shubnikov = 1;
  ASSERT_EQ(nalatvec(bc.natommax), 1);
  atvec[0].comp[1] = 3.0;
  atvec[0].length = 3.0;
  bc.showvec = 1;
  bc.vecstyle = 1;
  vect.radius = 0.1;
  vect.scale = 1.0;
  atomin();
  ASSERT_EQ(bc.ngnatom, 3);
  EXPECT_NEAR(bc.gnxyz[1][1], 2 + std::sqrt(0.99) + 3.0, 1e-12);
  EXPECT_NEAR(bc.gnxyz[2][1], 2 - std::sqrt(0.99) - 3.0, 1e-12);
  EXPECT_EQ(bc.gnxyz[1][0], 1.0);

  // An atom thinner than the vector's cylinder: the vector starts at its centre.
  onevector(2);
  inat[0].radius = 0.05;
  atomin();
  ASSERT_EQ(bc.nvecatoms, 1);
  EXPECT_NEAR(distance(0, 1), 2.0, 1e-6);
}

TEST(Vectors, NoRoomForTheLookRecordsMakesNoVectors) {
  // The extra input atom or bond record cannot be had: the array's message, and no pseudo-atom
  // or bond that would name the missing record.
  struct Case {
    bool fillatoms, fillbonds;
    const char* message;
  };
  const Case cases[] = {
      {true, false, "Increased allocation of memory for input atoms FAILED"},
      {false, true, "Increased allocation of memory for input bonds FAILED"},
  };
  for (const Case& c : cases) {
    onevector(2);
    bc.showvec = 0;
    atomin();
    ASSERT_EQ(bc.ngnatom, 1);
    while (c.fillatoms && bc.natom < bc.natommax) addatom("X", 2, 0, 0, 0);
    if (c.fillbonds) {
      ASSERT_EQ(ialinbo(4), 1);
      bc.nbond = bc.nbondmax;
    } else if (bc.nbond >= bc.nbondmax) {
      ASSERT_EQ(ialinbo(bc.nbond + 1), 1);
    }
    const int natom = bc.natom, natommax = bc.natommax, nbondmax = bc.nbondmax;
    bc.showvec = 1;
    ScopedScriptedUi ui;
    failallocation(1);
    vecloop();
    failallocation(0);
    EXPECT_TRUE(ui.sawText(c.message)) << c.message;
    EXPECT_EQ(bc.nvecatoms, 0) << c.message;
    EXPECT_EQ(bc.ngnatom, 1) << c.message;
    EXPECT_EQ(bc.ngnbond, 0) << c.message;
    EXPECT_EQ(bc.natom, natom);
    EXPECT_EQ(bc.natommax, natommax);
    EXPECT_EQ(bc.nbondmax, nbondmax);

    // With room again the same call makes the vector.
    vecloop();
    EXPECT_EQ(bc.nvecatoms, 1) << c.message;
    EXPECT_EQ(bc.ngnbond, 1) << c.message;
  }
}
