// The sphere boundary's rules: the fields of the record, the centre atom refused outside the
// input atoms, "Get coordinates", what OK writes, and the atoms of a sphere in quartz.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/fieldtext.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "import/cifread.h"
#include "input/spherebound.h"
#include "tests/calc/calcfixture.h"
#include "tests/import/readerfixture.h"
#include "tests/input/boundaryoracle.h"

using namespace calctest;

namespace {

// The five atoms share y and z and differ in x, so a stored centre tells by its x which atom it
// came from. They have the same type, since these tests need only the labels and the places.
class SphereBound : public ::testing::Test {
 protected:
  void SetUp() override {
    freshstructure();
    setcell(5, 5, 5);
    const char* labels[] = {"Na1", "Cl1", "O3", "K4", "Ca5"};
    const double x[] = {0.125, 0.25, 0.375, 0.5, 0.625};
    for (int i = 0; i < 5; ++i) addatom(labels[i], 8, x[i], 0.2, 0.3);
    bc.bndoption = Boundary::sphere;
  }
  void TearDown() override { freshstructure(); }
  ScopedScriptedUi ui;
};

std::vector<double> centre() { return std::vector<double>(bc.sphxyz, bc.sphxyz + 3); }

}  // namespace

TEST_F(SphereBound, OpensOnTheStoredCentre) {
  // The choice is 1 for a centre on an atom and 0 for typed coordinates. It is 1 only when the
  // stored number lies within the five input atoms.
  struct Case {
    int stored, choice;
    const char* line;
  };
  const Case cases[] = {
      {0, 0, ""},
      {3, 1, "Label: O3"},
      {5, 1, "Label: Ca5"},
      {7, 0, ""},  // atoms deleted since: the coordinates, no label
      {-1, 0, ""},
  };
  for (const Case& c : cases) {
    bc.sphcentre = c.stored;
    const SphereFields f = spherefieldsofbc();
    EXPECT_EQ(f.centre, c.choice) << c.stored;
    // The atom field keeps the stored number even when it is out of range, as 7 and -1 show; only
    // the choice changes.
    EXPECT_EQ(f.atom, c.stored);
    EXPECT_EQ(spherelabelline(), c.line) << c.stored;
  }
  // The record and the fields have opposite senses: 1 in transoff means that the translation is
  // off, so trans[2] becomes false.
  bc.transoff[2] = 1;
  bc.sphradius = 4.5;
  const SphereFields f = spherefieldsofbc();
  EXPECT_EQ(f.radius, 4.5);
  EXPECT_TRUE(f.trans[0] && f.trans[1] && !f.trans[2]);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SphereBound, OkStoresCentreTranslationsAndRadius) {
  SphereFields f = spherefieldsofbc();
  f.centre = 1;
  f.atom = 2;
  f.xyz[0] = 9;  // typed, not used
  f.radius = 2.5;
  f.trans[1] = false;
  // Set beforehand to show that OK clears the mode left by a slice boundary.
  bc.slicemode = 1;
  ASSERT_TRUE(sphereok(f));
  EXPECT_EQ(bc.sphcentre, 2);
  EXPECT_EQ(centre(), (std::vector<double>{0.25, 0.2, 0.3}));
  EXPECT_EQ(std::vector<int>(bc.transoff, bc.transoff + 3), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(bc.sphradius, 2.5);
  EXPECT_EQ(bc.slicemode, 0u);
  EXPECT_EQ(bc.bndoption, Boundary::sphere);

  // The coordinates choice: the typed centre, whatever number the atom field holds.
  f.centre = 0;
  f.atom = 99;
  f.xyz[0] = 0.5;
  f.xyz[1] = 0.25;
  f.xyz[2] = 0;
  // Atom 99 does not exist, but the range check applies only when the centre is an atom. The
  // stored centre number goes back to 0.
  ASSERT_TRUE(sphereok(f));
  EXPECT_EQ(bc.sphcentre, 0);
  EXPECT_EQ(centre(), (std::vector<double>{0.5, 0.25, 0}));
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SphereBound, CentreAtomOutsideTheInputAtomsIsRefused) {
  struct Case {
    int atom;
    const char* message;
  };
  const Case cases[] = {
      {7, "Value of 7 is higher than limit of 5"},
      {6, "Value of 6 is higher than limit of 5"},
      {0, "Value of 0 is lower than limit of 1"},
      {-1, "Value of -1 is lower than limit of 1"},
  };
  // The 0.4 differs from the x of 0.5 that atom 4 really has, so even copying that atom again
  // would show up as a write.
  bc.sphcentre = 4;
  bc.sphxyz[0] = 0.4;
  bc.sphradius = 3;
  for (const Case& c : cases) {
    SphereFields f = spherefieldsofbc();
    f.centre = 1;
    f.atom = c.atom;
    f.radius = 9;
    // OK and "Get coordinates" share the range check, so each bad number is tried through both.
    // Neither may change the record.
    for (bool ok : {true, false}) {
      ui.clear();
      EXPECT_FALSE(ok ? sphereok(f) : spheregetcoor(f)) << c.atom;
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, c.message);
      EXPECT_EQ(ui.shown[0].caption, kIntFieldCaption);
      EXPECT_EQ(bc.sphcentre, 4);
      EXPECT_EQ(bc.sphxyz[0], 0.4);
      EXPECT_EQ(bc.sphradius, 3);
    }
  }
  // No input atoms at all.
  bc.natom = 0;
  SphereFields f = spherefieldsofbc();
  f.centre = 1;
  f.atom = 1;
  ui.clear();
  EXPECT_FALSE(sphereok(f));
  EXPECT_EQ(ui.shown.at(0).text, "Value of 1 is higher than limit of 0");
}

TEST_F(SphereBound, GetCoordinatesStoresAtOnce) {
  SphereFields f = spherefieldsofbc();
  f.centre = 1;
  f.atom = 3;
  f.radius = 8;
  // The coordinates go to two places, the fields passed in and the record, along with the number
  // of the centre.
  ASSERT_TRUE(spheregetcoor(f));
  EXPECT_EQ(bc.sphcentre, 3);
  EXPECT_EQ(centre(), (std::vector<double>{0.375, 0.2, 0.3}));
  EXPECT_EQ(std::vector<double>(f.xyz, f.xyz + 3), centre());
  EXPECT_EQ(spherelabelline(), "Label: O3");
  EXPECT_EQ(bc.sphradius, 3.0);  // the radius waits for OK

  // With the coordinates chosen nothing happens.
  f.centre = 0;
  f.atom = 1;
  f.xyz[0] = 0.9;
  // Returns true although it does nothing: only a refused atom number gives false.
  ASSERT_TRUE(spheregetcoor(f));
  EXPECT_EQ(bc.sphcentre, 3);
  EXPECT_EQ(f.xyz[0], 0.9);
  EXPECT_TRUE(ui.shown.empty());
}

// ---- the sphere in quartz

class QuartzSphere : public imptest::ReaderTest {};

TEST_F(QuartzSphere, AtomsWithinTheRadiusAsGemmi) {
  std::vector<boundaryoracle::Plane> planes;
  std::vector<boundaryoracle::Sphere> spheres;
  boundaryoracle::read(planes, spheres);
  // Guards against an empty reference list, with which the loop would pass unnoticed.
  ASSERT_FALSE(spheres.empty());
  for (const auto& s : spheres) {
    SCOPED_TRACE(s.file + " " + std::to_string(s.radius));
    calctest::freshstructure();
    ASSERT_TRUE(readfile(readcif, boundaryoracle::path(s.file)));
    // The centre must be one of the atoms just read; otherwise sphereok would refuse it for a
    // reason that has nothing to do with the radius.
    ASSERT_GE(bc.natom, s.centre);
    bc.bndoption = Boundary::sphere;
    SphereFields f = spherefieldsofbc();
    f.centre = 1;
    f.atom = s.centre;
    f.radius = s.radius;
    ASSERT_TRUE(sphereok(f));
    // Has to follow sphereok, because atomin generates the atoms from the boundary stored in the
    // record. ngnatom is the number it produced.
    atomin();
    EXPECT_EQ(bc.ngnatom, s.count);
  }
}
