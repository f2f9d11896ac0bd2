// The Z-matrix's atoms into the structure: Add and Replace with their questions, the display
// properties by type, and the switch to a molecule on unit Cartesian axes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "import/elements.h"
#include "input/zmatatoms.h"
#include "input/zmatrix.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/tempdir.h"

namespace {

// Builds a small Z-matrix and a known structure in the program's global records, runs the add,
// replace, question and property functions on them, and reads the result back from bc and inat.
// The fixture clears those globals before and after a test, since they outlive it; water() fills
// the rows and crystal() the structure to be changed. A ScopedScriptedUi must exist before the
// call whose messages it records or answers.
class ZmatAtoms : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    // The element table is looked up under the program directory, so the override has to come
    // before readelem().
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
    ASSERT_TRUE(readelem());
    zmatrow.clear();
    zinat.clear();
    nzzmat = nzmatat = 0;
    ASSERT_TRUE(zmatopen());
    zmatdefaults(posmatrix);
  }
  void TearDown() override {
    Paths::overrideProgramDir("");
    calctest::freshstructure();
    zmatrow.clear();
    zinat.clear();
    nzzmat = nzmatat = 0;
  }
  // Water as rows: O, H at 0.96, H at 0.96 and 104.5 degrees.
  static void water(int htype = 1) {
    // Writes straight into the first three rows without growing the store, so zmatopen() must have
    // run.
    nzmatat = 3;
    zmatrow[0] = _zmatrow{"O1", 8, 0, 0, 0, 0, 0, 0};
    zmatrow[1] = _zmatrow{"H1", htype, 0, 1, 0, 0.96, 0, 0};
    zmatrow[2] = _zmatrow{"H2", htype, 1, 1, 0, 0.96, 104.5, 0};
    // Partners are row numbers counted from 1: H2 lies 0.96 from row 1 (O) and makes its angle
    // there with row 2 (H1). A third row needs no dihedral partner.
    zmatrow[2].bondpartner = 1;
    zmatrow[2].anglepartner = 2;
  }
  // A crystal with every field that the switch to a molecule sets at other values.
  static void crystal() {
    calctest::setcell(5, 6, 7, 80, 85, 95);
    bc.bndoption = Boundary::unitcell;
    bc.slicemode = 1;
    bc.axtype = AxesType::triclinic;
    bc.rhombaxes = 1;
    for (int& t : bc.transoff) t = 0;
    bc.lattice = Lattice::facecentred;
    bc.latletter = 'F';
    bc.noncentric = 0;
    bc.curfrag = 2;
    bc.nfrag = 3;
    // Two atoms, so rows added afterwards start at inat[2].
    calctest::addatom("NA1", 11, 0, 0, 0);
    calctest::addatom("CL1", 17, 0.5, 0.5, 0.5);
  }
};

TEST_F(ZmatAtoms, AddOnACrystalMakesAMolecule) {
  crystal();
  water();
  ScopedScriptedUi ui;
  // No answer is queued; the question then counts as accepted.
  ASSERT_TRUE(zmataddquestion());
  EXPECT_EQ(ui.shown.at(0).text, "Add the generated atoms to the input atom list and change to Cartesian axes?");
  ASSERT_TRUE(zmataddatoms());
  EXPECT_EQ(bc.natom, 5);
  EXPECT_STREQ(inat[0].label, "NA1");
  EXPECT_STREQ(inat[2].label, "O1");
  EXPECT_STREQ(inat[4].label, "H2");
  // inat[3] is row 2, behind the two old atoms and O. On unit axes its x is the bond length
  // itself.
  EXPECT_NEAR(inat[3].xyz[0], 0.96, 1e-12);
  EXPECT_NEAR(std::hypot(inat[4].xyz[0], inat[4].xyz[1]), 0.96, 1e-12);
  // With edges of 1 and right angles, cell coordinates and Cartesian ones are the same numbers.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bc.cellabc[i], 1.0);
    EXPECT_EQ(bc.cellang[i], 90.0);
    EXPECT_EQ(bc.transoff[i], 1);
  }
  EXPECT_EQ(bc.bndoption, Boundary::molecule);
  EXPECT_EQ(bc.slicemode, 0u);
  EXPECT_EQ(bc.axtype, AxesType::cartesian);
  EXPECT_EQ(bc.rhombaxes, 0u);
  EXPECT_EQ(bc.lattice, Lattice::primitive);
  EXPECT_EQ(bc.latletter, 'P');
  EXPECT_EQ(bc.noncentric, 1);
  EXPECT_EQ(bc.curfrag, 1);
  EXPECT_EQ(bc.nfrag, 1);
}

TEST_F(ZmatAtoms, AMoleculeKeepsItsCell) {
  for (int option : {Boundary::molecule, Boundary::inputatoms}) {
    SCOPED_TRACE(option);
    // Without a fresh start the second pass would count six atoms.
    calctest::freshstructure();
    calctest::setcell(5, 6, 7, 80, 85, 95);
    bc.bndoption = option;
    bc.axtype = AxesType::triclinic;
    bc.lattice = Lattice::bodycentred;
    water();
    ASSERT_TRUE(zmataddatoms());
    EXPECT_EQ(bc.natom, 3);
    EXPECT_EQ(bc.cellabc[0], 5);
    EXPECT_EQ(bc.cellang[2], 95);
    EXPECT_EQ(bc.axtype, AxesType::triclinic);
    EXPECT_EQ(bc.lattice, Lattice::bodycentred);
  }
}

TEST_F(ZmatAtoms, QuestionsOnlyWhenAtomsExist) {
  ScopedScriptedUi ui;
  EXPECT_TRUE(zmataddquestion());
  EXPECT_TRUE(zmatreplacequestion());
  EXPECT_TRUE(ui.shown.empty());
  crystal();
  // Answers are used up in order: the first Cancel goes to Add, the second to Replace, whose text
  // is therefore shown.at(1).
  ui.answers = {MB_CANCEL, MB_CANCEL};
  EXPECT_FALSE(zmataddquestion());
  EXPECT_FALSE(zmatreplacequestion());
  EXPECT_EQ(ui.shown.at(1).text, "Replace the current input atoms with the new atoms and change to Cartesian axes?");
  EXPECT_EQ(ui.shown.at(1).caption, "");
}

TEST_F(ZmatAtoms, PropertiesByType) {
  struct Case {
    const char* what;
    const char* label;
    int type;
    int typeafter;
    int entry;  // element table entry, -1 the plain defaults
  };
  // elementbynumber() needs the table that SetUp reads, so the cases are built inside the test.
  const Case cases[] = {
      {"carbon by type", "XY", 6, 6, elementbynumber(6)},
      {"type 0 by its label", "O1", 0, 8, elementbynumber(8)},
      {"a type the table lacks", "Q", 999, 1, -1},
  };
  bc.radfac = 1.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calctest::freshstructure();
    // Set after freshstructure(), so the factor holds whatever that call leaves in bc.
    bc.radfac = 1.5;
    calctest::addatom(c.label, c.type, 0, 0, 0, 9.0);
    atomprop(0);
    const _inat& a = inat[0];
    EXPECT_EQ(a.type, c.typeafter);
    if (c.entry >= 0) {
      EXPECT_DOUBLE_EQ(a.radius, radel[c.entry] * 1.5);
      EXPECT_EQ(a.rimcol, iricel[c.entry]);
      EXPECT_EQ(a.fillcol, ificel[c.entry]);
      EXPECT_EQ(a.rimpat, iripel[c.entry]);
      EXPECT_EQ(a.fillpat, ifipel[c.entry]);
      EXPECT_EQ(a.pen, ipenel[c.entry]);
    } else {
      // The default radius is not scaled: with radfac 1.5 a scaled one would be 0.3.
      EXPECT_EQ(a.radius, 0.2);
      EXPECT_EQ(a.rimcol, bc.blackcref);
      EXPECT_EQ(a.fillcol, bc.whitecref);
      EXPECT_EQ(a.rimpat, 15);
      EXPECT_EQ(a.fillpat, 3);
      EXPECT_EQ(a.pen, 1);
    }
  }
}

TEST_F(ZmatAtoms, ReplaceTakesThePlaceOfAllAtoms) {
  crystal();
  // Allocates the elip records, which must exist before elip[0] is written below.
  ASSERT_EQ(nalelip(bc.natommax), 1);
  bc.hastfac = 1;
  elip[0].coef[0] = 0.5;  // an old atom's record must not pass to a new one
  // Type 0 leaves the element to be found from the label.
  water(0);
  ASSERT_TRUE(zmatreplaceatoms());
  EXPECT_EQ(bc.natom, 3);
  EXPECT_STREQ(inat[0].label, "O1");
  EXPECT_EQ(inat[0].type, 8);
  EXPECT_EQ(inat[1].type, 1);  // type 0 "H1": hydrogen by its label
  EXPECT_EQ(elip[0].coef[0], 0);
  EXPECT_EQ(bc.axtype, AxesType::cartesian);

  // No rows: no atoms.
  nzmatat = 0;
  ASSERT_TRUE(zmatreplaceatoms());
  EXPECT_EQ(bc.natom, 0);
}

TEST_F(ZmatAtoms, ReplaceGoesOnWithoutTheElementTable) {
  TempDir empty;
  Paths::overrideProgramDir(empty.path());
  water();
  ScopedScriptedUi ui;
  ASSERT_TRUE(zmatreplaceatoms());
  // SetUp has already read a good table, so the message shows that Replace reads it anew.
  EXPECT_TRUE(ui.sawText("Error in file ELEMENTS - standard defaults will be used"));
  EXPECT_EQ(bc.natom, 3);
}

TEST_F(ZmatAtoms, RowsThatDoNotConvertAddNothing) {
  crystal();
  water();
  // Row 3 now names itself as its angle partner, which the conversion refuses.
  zmatrow[2].anglepartner = 3;
  ScopedScriptedUi ui;
  EXPECT_FALSE(zmataddatoms());
  EXPECT_FALSE(zmatreplaceatoms());
  EXPECT_TRUE(ui.sawText("Z-matrix row 3: partners must be earlier rows"));
  // Replace has to convert before it drops the old atoms, or the crystal would be lost here.
  EXPECT_EQ(bc.natom, 2);
  EXPECT_EQ(bc.axtype, AxesType::triclinic);
}

TEST_F(ZmatAtoms, AddGrowsTheArrays) {
  crystal();
  const int room = bc.natommax;
  nzmatat = 0;
  while (nzzmat < room + 5) ASSERT_TRUE(zmatrealloc());
  // A chain in which row k + 1 hangs on the three rows before it: for k = 3, row 4 has partners 3,
  // 2 and 1. The first three rows get only the partners they can have.
  for (int k = 0; k < room + 5; ++k) {
    zmatrow[nzmatat] = _zmatrow{"C", 6, 0, 0, 0, 0, 0, 0};
    if (k > 0) {
      zmatrow[nzmatat].bondpartner = k;
      zmatrow[nzmatat].distance = 1.5;
    }
    if (k > 1) {
      zmatrow[nzmatat].anglepartner = k - 1;
      zmatrow[nzmatat].angle = 110;
    }
    if (k > 2) zmatrow[nzmatat].dihedpartner = k - 2;
    ++nzmatat;
  }
  ASSERT_TRUE(zmataddatoms());
  // The crystal's 2 atoms and room + 5 rows, 7 more than the arrays held at the start.
  EXPECT_EQ(bc.natom, room + 7);
  EXPECT_GE(bc.natommax, bc.natom);
  EXPECT_STREQ(inat[bc.natom - 1].label, "C");
}

}  // namespace
