// Motion files of the vibration program: the full import as a molecule and as a crystal, the
// read for the motions only, the bonds made from the bond records, and the modes file written
// from the modes, read back here by its layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "import/elements.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/vibmot.h"
#include "tests/import/mdsfile.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::MdsFile;
using imptest::readmds;

// Builds motion files from named parts, passes them to the full import or to the read of the
// motions only, and checks the global records, the messages in ui and the modes file written
// beside the motion file. A test takes a Mot or the result of plain(), changes some parts and
// hands the joined text to a helper of the Motion fixture. Nothing ties the parts together, so a
// test that changes atoms, bonds or modes must keep the counts line in step. The records are
// global, so a later read in a test starts from what the earlier one left.
bool motionsonly(int noask) { return qvibmot(noask, false) == 1; }

// The parts of a motion file, with zeros for the values the program does not use.
struct Mot {
  // The word QUAHDR marks the extended form, which goes on with another header line and has a cell
  // and displacements. With another first line the file is read as the plain form.
  std::string header = "QUAHDR\nsecond header line\n";
  std::string title = "Water, three modes\n";
  std::string cell = "P 10.0 10.0 10.0 90.0 90.0 90.0\n";
  // Minus half the sum of a row becomes its entry in bc.celldisp: a row 1 1 1 gives -1.5.
  std::string displacements = "0 0 0\n0 0 0\n0 0 0\n";
  // Nine numbers are required. The first four are the primary atoms, secondary atoms, bonds and
  // modes, and they tell the reader how many records to take from the parts that follow.
  std::string counts = "3 0 2 2 0 0 0 0 0\n";
  std::string scale = "1.0 2.5\n";
  // One number for each mode, so this part changes with the fourth count.
  std::string perMode = "0 0\n";
  std::string lists = "0\n0\n0\n";
  std::string pairs = "1 0.0 2 0.0 3 0.0 4 0.0 5 0.0 6 0.0\n";
  // One flag for each translation. In crystal mode three ones mean that the structure has no
  // translations.
  std::string flags = "0 0 0\n";
  // Takes the atom coordinates to Angstrom: with 10 on the diagonal an x of 0.0957 is 0.957 A.
  std::string matrix = "10 0 0\n0 10 0\n0 0 10\n";
  // Holds, for each secondary atom, the number of its primary atom, counted from 1. It is empty
  // here because the second count is 0.
  std::string map;
  std::string atoms =
      "1 8 0.0 0.0 0.0 O1\n"
      "2 1 0.0957 0.0 0.0 H1\n"
      "3 1 -0.0240 0.0927 0.0 H2\n";
  // The third and fifth numbers are the two bonded atoms, counted from 1.
  std::string bonds = "1 0 1 0 2\n1 0 1 0 3\n";
  // After each mode line comes one row for each primary atom: x, y, z and, in the extended form,
  // the length.
  std::string modes =
      "1 A1 0 1595.0 1.5 2.5 0.1\n"
      "0.01 0.02 0.0 0.5\n0.1 0.0 0.0 0.6\n0.0 0.1 0.0 0.7\n"
      "2 B2 0 3756.0 3.5 4.5 0.75\n"
      "0.0 0.0 0.01 0.1\n0.0 0.0 0.02 0.2\n0.0 0.0 0.03 0.3\n";

  // The records carry no keywords, so the order joined here is the file format. A part moved or
  // left out makes the reader take the next one in its place.
  std::string text() const {
    return header + title + cell + displacements + counts + scale + perMode + lists + pairs + flags + matrix + map +
           atoms + bonds + modes;
  }
};

// The same molecule in the plain form: Cartesian coordinates, no labels, no lengths.
Mot plain() {
  Mot m;
  m.header = "written by the vibration program\n";
  // Without the QUAHDR word the reader expects neither record, so they are left out rather than
  // filled with zeros.
  m.cell = m.displacements = "";
  m.matrix = "1 0 0\n0 1 0\n0 0 1\n";
  m.atoms = "1 8 0.0 0.0 0.0\n2 1 0.957 0.0 0.0\n3 1 -0.240 0.927 0.0\n";
  // The motion rows have no fourth number, so the length is computed: 3 4 0 gives 5.
  m.modes = "1 A1 0 1595.0 0 0 0\n3 4 0\n0 0 0\n0 0 0\n2 B2 0 3756.0 0 0 0\n0 0 1\n0 0 2\n0 0 3\n";
  return m;
}

class Motion : public imptest::ReaderTest {
 protected:
  // Tests start with import as a molecule (vibimpmode 0) and the constant radius 0.2 (vibradmode
  // 0). A test that needs another option sets it before its import.
  void SetUp() override {
    ReaderTest::SetUp();
    bc.vibimpmode = 0;
    bc.vibradmode = 0;
    bc.vibconstrad = 0.2;
  }
  bool import(const Mot& m) { return readtext(qvibimport, m.text(), "water.mot"); }
  // The default name differs from water.mot, so the modes file written here does not take the
  // place of the one an earlier import() made.
  bool motions(const Mot& m, const std::string& name = "other.mot") { return readtext(motionsonly, m.text(), name); }
  // What the import dispatch does after a reader gave up.
  bool importasdispatch(const Mot& m) {
    // The result is kept first, the file is closed on either outcome, and only a failed import is
    // abandoned, which brings the former structure back. import() alone does neither step.
    const bool ok = import(m);
    closeimpfile();
    if (!ok) abandonimport();
    return ok;
  }
  std::string mdspath(const std::string& name = "water") { return dir.file(name + ".mds"); }
  // A file of the test data, copied first: the modes file goes beside it.
  bool importdata(const std::string& name) {
    // Without overwrite_existing, copy_file would report an error if the name were already there.
    std::filesystem::copy_file(ORVEX_TESTDATA_DIR "/mot/" + name, dir.file(name),
                               std::filesystem::copy_options::overwrite_existing);
    return readfile(qvibimport, dir.file(name));
  }
};

TEST_F(Motion, ExtendedFileAsAMolecule) {
  Mot m;
  m.displacements = "1 1 1\n0 2 0\n-1 -1 -1\n";
  ASSERT_TRUE(import(m));
  EXPECT_STREQ(wxgen.title, "Water, three modes");
  ASSERT_EQ(bc.natom, 3);
  EXPECT_EQ(bc.mdnatom, 3);
  EXPECT_EQ(bc.mdnmap, 0);
  EXPECT_EQ(label(0), "O1");
  EXPECT_EQ(label(2), "H2");
  EXPECT_EQ(inat[0].type, 8);
  EXPECT_DOUBLE_EQ(inat[2].xyz[1], 0.0927);
  EXPECT_DOUBLE_EQ(inat[1].radius, 0.2);  // the constant radius
  EXPECT_DOUBLE_EQ(inat[1].hachspace, 0.1);
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 10.0);
  EXPECT_EQ(bc.mdlatletter, 'P');
  EXPECT_EQ(bc.mdlattice, Lattice::primitive);
  // Each value is minus half a row sum of the displacements above: 1+1+1 gives -1.5, 0+2+0 gives
  // -1 and -1-1-1 gives 1.5.
  EXPECT_DOUBLE_EQ(bc.celldisp[0], -1.5);
  EXPECT_DOUBLE_EQ(bc.celldisp[1], -1.0);
  EXPECT_DOUBLE_EQ(bc.celldisp[2], 1.5);
  // The second number of the scale line. The check after it expects the inverse of the matrix,
  // 1/10 on the diagonal.
  EXPECT_DOUBLE_EQ(vect.scale, 2.5);
  EXPECT_DOUBLE_EQ(bc.carttox[1][1], 0.1);
  // Both O-H bonds give one input bond record: the first is 0.957 A in the 10 A cell, the second
  // (0.9576 A) is within its 0.2 A allowance.
  ASSERT_EQ(bc.nbond, 1);
  EXPECT_EQ(inbo[0].type1, 8);
  EXPECT_EQ(inbo[0].type2, 1);
  EXPECT_NEAR(inbo[0].dmax, 0.957 + 0.2, 1e-9);

  EXPECT_EQ(bc.bndoption, Boundary::molecule);
  EXPECT_EQ(bc.symopt, SymOption::nosymmetry);
  EXPECT_STREQ(bc.sghm, "P1");
  EXPECT_STREQ(bc.sghall, "P 1");
  EXPECT_EQ(bc.nsymop, 1);
  EXPECT_STREQ(bc.symop[0], "X,Y,Z;");
  EXPECT_EQ(bc.transoff[2], 1);
  EXPECT_EQ(bc.hasvib, 1u);
  EXPECT_EQ(bc.mdmode, 1);
  EXPECT_EQ(bc.axtype, AxesType::triclinic);

  // The modes file: the path of the motion file as its title, the records and the vectors.
  EXPECT_EQ(wxgen.mdstate, 2);
  EXPECT_EQ(std::string(wxgen.mdfile), mdspath());
  const MdsFile f = readmds(mdspath());
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.title, dir.file("water.mot").substr(0, 79));  // the title field holds 79 characters
  EXPECT_EQ(f.natom, 3);
  ASSERT_EQ(f.nmode, 2);
  // 92 bytes of header, 16 for each of the two modes, then for each mode 56 bytes and 32 for each
  // of three atoms: 92 + 32 + 2 * 152 = 428. The 32 bytes are four doubles: x, y, z and the
  // length.
  EXPECT_EQ(f.size, 92u + 2 * 16 + 2 * (56 + 3 * 32));
  EXPECT_EQ(f.modes[0].species, "A1");
  EXPECT_DOUBLE_EQ(f.modes[1].freq, 3756.0);
  EXPECT_DOUBLE_EQ(f.modes[1].ir, 3.5);
  EXPECT_DOUBLE_EQ(f.modes[1].raman, 4.5);
  EXPECT_DOUBLE_EQ(f.modes[1].depol, 0.75);
  EXPECT_EQ(f.modes[1].values, (std::vector<double>{0, 0, 0.01, 0.1, 0, 0, 0.02, 0.2, 0, 0, 0.03, 0.3}));
  EXPECT_EQ(bc.mdnmode, 2);
  EXPECT_DOUBLE_EQ(mode[1].freq, 3756.0);
  // The first mode's motions as the atom vectors, lengths as the file gives them.
  EXPECT_EQ(inat[1].shubnikov, 1);
  EXPECT_DOUBLE_EQ(atvec[1].comp[0], 0.1);
  // Computed from 0.01 0.02 0.0 the length would be about 0.022, so 0.5 shows that the fourth
  // number of the row is used.
  EXPECT_DOUBLE_EQ(atvec[0].length, 0.5);
}

TEST_F(Motion, TheTwoFormsFromFiles) {
  ASSERT_TRUE(importdata("water.mot"));
  EXPECT_STREQ(wxgen.title, "Water, three modes");
  EXPECT_EQ(bc.natom, 3);
  EXPECT_EQ(bc.mdnmode, 3);
  EXPECT_EQ(std::string(mode[2].species), "B2");
  EXPECT_DOUBLE_EQ(atvec[1].length, 0.0709);
  // importdata, unlike importasdispatch, does not close the import file, so that is done here
  // before the second read.
  closeimpfile();

  ASSERT_TRUE(importdata("ethyne-plain.mot"));
  EXPECT_STREQ(wxgen.title, "Ethyne, one half and its image");
  ASSERT_EQ(bc.natom, 4);
  EXPECT_EQ(bc.mdnmap, 2);
  // The plain form has no labels, so the atomic number written as text serves as the label.
  EXPECT_EQ(label(3), "1");
  // C-C 1.2026 A and C-H 1.0631 A, each with its 0.2 A allowance.
  ASSERT_EQ(bc.nbond, 2);
  EXPECT_NEAR(inbo[0].dmax, 1.4026, 1e-9);
  EXPECT_NEAR(inbo[1].dmax, 1.2631, 1e-9);
  EXPECT_EQ(bc.mdnmode, 2);
  // The image atoms move as the atoms they are images of; lengths computed.
  EXPECT_DOUBLE_EQ(atvec[2].comp[2], 0.035);
  EXPECT_DOUBLE_EQ(atvec[3].length, 0.05);
  EXPECT_EQ(inat[3].shubnikov, 1);
}

TEST_F(Motion, PlainFileWithSecondaryAtoms) {
  Mot m = plain();
  m.counts = "2 1 1 1 0 0 0 0 0\n";
  m.perMode = "0\n";
  // The third atom is the image of atom 1. The file counts from 1, and bc.mdatmap keeps the number
  // that way.
  m.map = "1\n";
  // Types above 100 in size lose 100 and keep their sign: 106 is read as 6 and -106 as -6.
  m.atoms = "1 106 0.0 0.0 0.0\n2 -106 1.4 0.0 0.0\n3 106 -1.0 0.0 0.0\n";
  m.bonds = "1 0 1 0 2\n";
  // There are rows for the two primary atoms only. The third atom gets its motion through the map.
  m.modes = "1 A1 0 900.0 0 0 0\n3 4 0\n0 0 1\n";
  ASSERT_TRUE(import(m));
  ASSERT_EQ(bc.natom, 3);
  EXPECT_EQ(bc.mdnatom, 2);
  EXPECT_EQ(bc.mdnmap, 1);
  EXPECT_EQ(bc.mdatmap[0], 1);
  EXPECT_EQ(inat[0].type, 6);
  EXPECT_EQ(inat[1].type, -6);
  EXPECT_EQ(label(0), "6");
  EXPECT_EQ(label(1), "-6");
  EXPECT_DOUBLE_EQ(inat[1].xyz[0], 1.4);
  ASSERT_EQ(bc.nbond, 1);
  EXPECT_NEAR(inbo[0].dmax, 1.6, 1e-12);  // plain coordinates are Angstrom
  const MdsFile f = readmds(mdspath());
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.nmap, 1);
  EXPECT_EQ(f.map, (std::vector<std::int32_t>{1}));
  ASSERT_EQ(f.nmode, 1);
  EXPECT_EQ(f.modes[0].values, (std::vector<double>{3, 4, 0, 5, 0, 0, 1, 1}));
  // The secondary atom moves as its primary atom.
  EXPECT_EQ(inat[2].shubnikov, 1);
  EXPECT_DOUBLE_EQ(atvec[2].comp[1], 4.0);
  EXPECT_DOUBLE_EQ(atvec[2].length, 5.0);
}

// The case of the header word does not matter. QUAHDR and QUAHDR2 are followed by one further
// header line, QUAHDR1 by two. The title tells whether the right number was skipped, since one
// line too few would give "not used".
TEST_F(Motion, HeaderLines) {
  struct Case {
    const char* header;
    const char* title;
  } cases[] = {
      {"QUAHDR\nnot used\n", "The title"},
      {"quahdr1 lower case\nnot used\nnot used either\n", "The title"},
      {"Quahdr2\nnot used\n", "The title"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    Mot m;
    m.header = c.header;
    m.title = std::string(c.title) + "\n";
    ASSERT_TRUE(importasdispatch(m));
    EXPECT_STREQ(wxgen.title, c.title);
    EXPECT_EQ(label(0), "O1");
  }
  // A title is cut to 79 characters.
  Mot m;
  m.title = std::string(100, 'T') + "\n";
  ASSERT_TRUE(importasdispatch(m));
  EXPECT_EQ(std::string(wxgen.title), std::string(79, 'T'));
}

// A label keeps six characters and a species seven: CL1LONGER becomes CL1LON and A1GLONGER becomes
// A1GLONG.
TEST_F(Motion, LabelsSpeciesAndElements) {
  Mot m;
  m.atoms = "1 17 0 0 0 CL1LONGER\n2 8 0.1 0 0 O2\n3 8 0.2 0 0 O3\n";
  m.modes = "1 A1GLONGER 0 100 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0 0\n2 B 0 200 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0 0\n";
  // Selects the radius of the element, times bc.radfac, in place of the constant 0.2.
  bc.vibradmode = 1;
  ASSERT_TRUE(import(m));
  EXPECT_EQ(label(0), "CL1LON");
  EXPECT_EQ(inat[0].type, 17);
  // A label such as CL1 gives chlorine's drawing properties.
  const int cl = elementbysymbol("CL");
  // Stops the test if the symbol is not found, because cl is the index into radel and ificel
  // below.
  ASSERT_GT(cl, 0);
  EXPECT_DOUBLE_EQ(inat[0].radius, radel[cl] * bc.radfac);
  EXPECT_EQ(inat[0].fillcol, ificel[cl]);
  const MdsFile f = readmds(mdspath());
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.modes[0].species, "A1GLONG");
  EXPECT_EQ(std::string(mode[0].species), "A1GLONG");
}

// There is one record for each pair of types, in either order. The first bond sets dmax to its
// length plus 0.2, and a later bond changes it only if it is longer than that, then without the
// allowance. So 1.40 gives 1.60, a following 1.52 leaves it, and a following 1.70 makes it 1.70.
// Bonds that name an atom outside 1 to 3 are passed over.
TEST_F(Motion, BondsByPairsOfTypes) {
  struct Case {
    const char* what;
    const char* atoms;
    const char* bonds;
    int nbond;
    double dmax;
  } cases[] = {
      {"the shorter second", "1 6 0 0 0\n2 6 1.40 0 0\n3 6 0 1.52 0\n", "1 0 1 0 2\n1 0 1 0 3\n", 1, 1.60},
      {"the longer second", "1 6 0 0 0\n2 6 1.40 0 0\n3 6 0 1.70 0\n", "1 0 1 0 2\n1 0 1 0 3\n", 1, 1.70},
      {"types in either order", "1 6 0 0 0\n2 8 1.40 0 0\n3 6 1.40 0 1.0\n", "1 0 1 0 2\n1 0 2 0 3\n", 1, 1.60},
      {"atom 0 and atom 4 skipped, atom 3 used", "1 6 0 0 0\n2 8 1.0 0 0\n3 8 0 2.0 0\n",
       "1 0 0 0 2\n1 0 1 0 4\n1 0 3 0 1\n", 1, 2.2},
      {"two pairs of types", "1 6 0 0 0\n2 8 1.0 0 0\n3 1 0 1.1 0\n", "1 0 1 0 2\n1 0 1 0 3\n", 2, 1.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mot m = plain();
    m.atoms = c.atoms;
    m.bonds = c.bonds;
    // The bond count is the number of lines in the case, since the reader takes exactly as many
    // bond records as the counts line states.
    m.counts = "3 0 " + std::to_string(std::count(c.bonds, c.bonds + std::strlen(c.bonds), '\n')) + " 2 0 0 0 0 0\n";
    ASSERT_TRUE(importasdispatch(m));
    ASSERT_EQ(bc.nbond, c.nbond);
    // The last record is the one checked: with two pairs of types it is the second, 1.1 + 0.2 =
    // 1.3.
    EXPECT_NEAR(inbo[bc.nbond - 1].dmax, c.dmax, 1e-9);
  }
}

TEST_F(Motion, ABondRecordCopiesTheFirstBondOfTheStructureBefore) {
  // The bond array needs room before inbo[0] is written below.
  ASSERT_EQ(ialinbo(2), 1);
  bc.nbond = 1;
  inbo[0] = _inbo{};
  inbo[0].radius = 0.07;
  inbo[0].pen = 3;
  inbo[0].dmin = 0.5;
  // The types and dmax come from the file, while radius, pen and dmin come from what inbo[0] held
  // before the import.
  ASSERT_TRUE(import(plain()));
  ASSERT_EQ(bc.nbond, 1);
  EXPECT_DOUBLE_EQ(inbo[0].radius, 0.07);
  EXPECT_EQ(inbo[0].pen, 3);
  EXPECT_DOUBLE_EQ(inbo[0].dmin, 0.5);
  EXPECT_EQ(inbo[0].type1, 8);
}

// Broken or missing modes do not fail the import: the whole modes read before the fault are kept.
// A mode with one bad row is dropped as a whole, so the "0 x 0" in mode 2 leaves a count of 1, and
// a cut in the first mode leaves 0.
TEST_F(Motion, WhereTheModesEnd) {
  struct Case {
    const char* what;
    const char* modes;
    int count;
    bool message;
  } cases[] = {
      {"a mode line fails after two modes", "1 A 0 1 0 0 0\n0 0 0\n0 0 0\n0 0 0\n2 B 0 2 0 0 0\n0 0 0\n0 0 0\n0 0 0\n"
                                            "3 C zero 3 0 0 0\n0 0 0\n0 0 0\n0 0 0\n",
       2, true},
      {"the file ends after two modes", "1 A 0 1 0 0 0\n0 0 0\n0 0 0\n0 0 0\n2 B 0 2 0 0 0\n0 0 0\n0 0 0\n0 0 0\n", 2,
       true},
      {"a motion that is no number", "1 A 0 1 0 0 0\n0 0 0\n0 0 0\n0 0 0\n2 B 0 2 0 0 0\n0 0 0\n0 x 0\n0 0 0\n", 1,
       true},
      {"a file cut within the first mode", "1 A 0 1 0 0 0\n0 0 0\n0 0", 0, true},
      {"all three", "1 A 0 1 0 0 0\n0 0 0\n0 0 0\n0 0 0\n2 B 0 2 0 0 0\n0 0 0\n0 0 0\n0 0 0\n"
                    "3 C 0 3 0 0 0\n0 0 0\n0 0 0\n0 0 0\n",
       3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    Mot m = plain();
    m.counts = "3 0 2 3 0 0 0 0 0\n";
    m.perMode = "0 0 0\n";
    m.modes = c.modes;
    ASSERT_TRUE(importasdispatch(m));
    const MdsFile f = readmds(mdspath());
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.nmode, c.count);
    // The modes file has one position for each mode kept, not for each of the 3 that the counts
    // line promises.
    EXPECT_EQ(f.positions.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(bc.mdnmode, c.count);
    // The message names the mode after the last whole one. When all three are read, no message
    // about a mode 4 may appear.
    EXPECT_EQ(ui.sawText("Error reading mode " + std::to_string(c.count + 1)), c.message);
  }
}

TEST_F(Motion, CrystalMode) {
  bc.vibimpmode = 1;
  Mot m;
  m.cell = "C 5.0 6.0 7.0 90.0 100.0 90.0\n";
  m.displacements = "1 1 1\n1 1 1\n1 1 1\n";
  m.counts = "2 1 1 1 0 0 0 0 0\n";
  m.perMode = "0\n";
  m.map = "1\n";
  // The third atom is the secondary one. Its record and its map entry must stand in the file
  // because the counts line announces them, although crystal mode does not keep the atom.
  m.atoms = "1 14 0.1 0.2 0.3 SI1\n2 8 0.4 0.5 0.6 O1\n3 14 0.9 0.8 0.7 SI1\n";
  m.bonds = "1 0 1 0 2\n";
  m.modes = "1 AG 0 400 0 0 0\n0.1 0 0 0.5\n0 0.1 0 0.6\n";
  // One flag alone leaves the structure a crystal. It takes all three, as in the second half of
  // this test, to turn it into a molecule.
  m.flags = "0 1 0\n";
  ASSERT_TRUE(import(m));
  // Only the primary atoms; the cell and centring of the file.
  EXPECT_EQ(bc.natom, 2);
  EXPECT_EQ(bc.mdnmap, 0);
  EXPECT_DOUBLE_EQ(bc.cellang[1], 100.0);
  EXPECT_EQ(bc.lattice, Lattice::ccentred);
  EXPECT_EQ(bc.bndoption, Boundary::unitcell);
  EXPECT_EQ(bc.symopt, SymOption::custom);
  EXPECT_EQ(bc.primcell, 0u);
  EXPECT_EQ(bc.transoff[1], 0);
  EXPECT_DOUBLE_EQ(bc.celldisp[0], 0.0);  // the displacement rows are not used
  EXPECT_EQ(bc.vibimpmode, 1);
  const MdsFile f = readmds(mdspath());
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.natom, 2);
  EXPECT_EQ(f.nmap, 0);

  // All three translations off: a molecule after all, the secondary atom included.
  ui.clear();
  bc.vibimpmode = 1;
  m.flags = "1 1 1\n";
  // The switch to a molecule also changes the stored option, so vibimpmode is 0 after the read
  // although it was 1 before.
  ASSERT_TRUE(importasdispatch(m));
  EXPECT_TRUE(ui.sawText("The structure has no translations - it will be treated as a molecule"));
  EXPECT_EQ(bc.vibimpmode, 0);
  EXPECT_EQ(bc.natom, 2);  // the count was fixed when the counts line was read
  EXPECT_EQ(bc.bndoption, Boundary::molecule);
}

// The line in a message is the number of a record in the extended form, not of a line in the text.
// The counts are record 5 even in a plain file, where they stand on the third line, because the
// cell and the displacements keep their numbers.
TEST_F(Motion, UnreadableFilesKeepTheStructure) {
  // Gives the failing reads a structure to preserve: three atoms, a title and a modes file, all
  // checked again after each case.
  ASSERT_TRUE(import(plain()));
  const std::string before = wxgen.title;
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  } cases[] = {
      {"empty file", "", "Error reading .MOT file - line 1"},
      {"only the header word", "QUAHDR\n", "Error reading .MOT file - line 1"},
      {"the extra header line missing", "QUAHDR1\nsecond\n", "Error reading .MOT file - line 2"},
      {"no title", "plain header\n", "Error reading .MOT file - line 2"},
      {"a cell that is no cell", "QUAHDR\nx\ntitle\nP 5 5 five 90 90 90\n", "Error reading .MOT file - line 3"},
      {"a short counts line", "plain\ntitle\n3 0 2 2 0 0 0 0\n", "Error reading .MOT file - line 5"},
      {"counts the file cannot hold", "plain\ntitle\n999999999 0 0 1 0 0 0 0 0\n0 0\n",
       "Error reading .MOT file - line 5"},
      {"negative counts", "plain\ntitle\n-3 0 0 1 0 0 0 0 0\n", "Error reading .MOT file - line 5"},
      {"no atoms", "plain\ntitle\n0 0 0 0 0 0 0 0 0\n", noatoms("bad.mot")},
      {"an atom record cut", "plain\ntitle\n2 0 0 0 0 0 0 0 0\n0 0\n0\n0\n0\n1 0 2 0 3 0 4 0 5 0 6 0\n0 0 0\n"
                             "1 0 0\n0 1 0\n0 0 1\n1 8 0 0 0\n2 8 0 0 x\n",
       "Error reading .MOT file - line 14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    EXPECT_FALSE(readtext(qvibimport, c.text, "bad.mot"));
    closeimpfile();
    // The checks on title and atoms below hold only after this call, which puts back what the
    // failed read had changed.
    abandonimport();
    EXPECT_TRUE(ui.sawText(c.message));
    EXPECT_EQ(wxgen.title, before);
    EXPECT_EQ(bc.natom, 3);
    EXPECT_EQ(wxgen.mdstate, 2);
    // A file that fails before its modes must not leave a modes file behind.
    EXPECT_FALSE(std::filesystem::exists(mdspath("bad")));
  }

  // More secondary atoms than the map holds.
  ui.clear();
  std::string many = "plain\ntitle\n1 201 0 0 0 0 0 0 0\n";
  // The blanks make the file long enough for the 202 atoms it announces. Counts too large for the
  // file are refused with a different message, and the limit of 200 is what is tested here.
  many += std::string(4000, ' ') + "\n";
  EXPECT_FALSE(readtext(qvibimport, many, "bad.mot"));
  closeimpfile();
  abandonimport();
  EXPECT_TRUE(ui.sawText("Limit reached for secondary atoms: 200"));
  EXPECT_EQ(bc.natom, 3);
}

// This read replaces the modes, the atom vectors and wxgen.mdfile, while the atoms and the title
// stay. The other file has its own title and modes so that a mix of the two would show.
TEST_F(Motion, MotionsOnlyKeepTheStructure) {
  ASSERT_TRUE(import(plain()));
  Mot other = plain();
  other.title = "Another title\n";
  other.modes = "1 E 0 500 0 0 0\n0 0 2\n0 2 0\n2 0 0\n";
  other.counts = "3 0 2 1 0 0 0 0 0\n";
  other.perMode = "0\n";
  ASSERT_TRUE(motions(other));
  EXPECT_EQ(bc.natom, 3);
  EXPECT_STREQ(wxgen.title, "Water, three modes");
  EXPECT_EQ(std::string(wxgen.mdfile), mdspath("other"));
  EXPECT_EQ(bc.mdnmode, 1);
  EXPECT_EQ(std::string(mode[0].species), "E");
  EXPECT_DOUBLE_EQ(atvec[0].comp[2], 2.0);
  EXPECT_DOUBLE_EQ(atvec[1].length, 2.0);
  const MdsFile f = readmds(mdspath("other"));
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.title, dir.file("other.mot").substr(0, 79));
  EXPECT_EQ(f.nmode, 1);
  EXPECT_FALSE(ui.sawText("Current no. of atoms and input no. of atoms do not match"));

  // A file of four atoms: the message, then as many motions per mode as the structure has.
  ui.clear();
  Mot four = other;
  // One atom more than the structure in memory. The modes file must be written for the three atoms
  // of the structure, so g.natom is 3 and not 4.
  four.counts = "4 0 0 1 0 0 0 0 0\n";
  four.atoms += "4 1 0 0 1\n";
  four.bonds = "";
  four.modes = "1 E 0 500 0 0 0\n1 0 0\n0 1 0\n0 0 1\n1 2 3 4 0 0\n";
  ASSERT_TRUE(motions(four, "four.mot"));
  EXPECT_TRUE(ui.sawText("Current no. of atoms and input no. of atoms do not match"));
  const MdsFile g = readmds(mdspath("four"));
  ASSERT_TRUE(g.ok);
  EXPECT_EQ(g.natom, 3);
  EXPECT_EQ(g.nmode, 1);
  EXPECT_EQ(bc.natom, 3);

  // A read that fails leaves the structure and its modes as they were.
  ui.clear();
  const double cell = bc.cellabc[0];
  // The nine displacements may share one line. The cell of 5 A is read before the counts line
  // fails at x, so the check on bc.cellabc shows that the old value is back.
  EXPECT_FALSE(readtext(motionsonly, "QUAHDR\nx\ntitle\nP 5 5 5 90 90 90\n0 0 0 0 0 0 0 0 0\n3 0 x\n", "bad.mot"));
  EXPECT_TRUE(ui.sawText("Error reading .MOT file - line 5"));
  EXPECT_DOUBLE_EQ(bc.cellabc[0], cell);
  EXPECT_EQ(bc.mdnmode, 1);
  EXPECT_EQ(std::string(wxgen.mdfile), mdspath("four"));
  EXPECT_EQ(wxgen.mdstate, 2);
}

// The two obstacles end differently. Answering No to the replace question makes the import fail
// and keeps the former structure. If the file cannot be opened after Yes, the import still
// succeeds with its three atoms, but without modes.
TEST_F(Motion, TheModesFileCannotBeMade) {
  struct Case {
    const char* what;
    int answer;
    std::string message;
  } cases[] = {
      {"the user keeps the file there", MB_NO, "The file " + mdspath() + " exists - replace it?"},
      {"a folder of that name", MB_YES, ".mds file open failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calctest::freshstructure();
    // Clears the path whether a file or a folder is there, so that the first case's file is not in
    // the way when the second makes its folder.
    std::filesystem::remove_all(mdspath());
    if (c.answer == MB_NO)
      imptest::writefile(mdspath(), "older modes");
    else
      std::filesystem::create_directory(mdspath());
    bc.nbond = 0;
    ui.clear();
    // Queues the answer to the replace question, which must be in place before the import asks it.
    ui.answers = {c.answer};
    // No cancels the import: the structure before it stays.
    ASSERT_EQ(importasdispatch(plain()), c.answer == MB_YES);
    EXPECT_TRUE(ui.sawText(c.message));
    EXPECT_FALSE(importpending());
    // Read, the structure offers no mode and the final settings are not made.
    EXPECT_EQ(bc.natom, c.answer == MB_YES ? 3 : 0);
    EXPECT_EQ(wxgen.mdstate, 0);
    EXPECT_EQ(bc.mdnmode, 0);
    EXPECT_EQ(bc.hasvib, 0u);
    EXPECT_NE(bc.bndoption, Boundary::molecule);
    if (c.answer == MB_NO) {
      // Reads the file back to show that No left its content untouched, not merely its name.
      std::ifstream in(mdspath());
      std::string kept;
      std::getline(in, kept);
      EXPECT_EQ(kept, "older modes");
    }
  }
}

// storeimpvib puts the options into bc and loadimpvib reads them back from there. In molecule mode
// the choice for the secondary atoms is stored as given, here 2.
TEST_F(Motion, OptionsStoredByOk) {
  VibOptions o;
  o.readdflt = true;
  o.constrad = 0.35;
  o.radmode = 1;
  o.second = 2;
  o.impmode = 0;
  storeimpvib(o);
  EXPECT_EQ(bc.readdflt, 1u);
  EXPECT_EQ(bc.vibsecond, 2);
  const VibOptions back = loadimpvib();
  EXPECT_TRUE(back.readdflt);
  EXPECT_DOUBLE_EQ(back.constrad, 0.35);
  EXPECT_EQ(back.radmode, 1);
  // o.second is still 2 here, so the 0 checked below is set by storeimpvib itself.
  o.impmode = 1;
  storeimpvib(o);
  EXPECT_EQ(bc.vibimpmode, 1);
  EXPECT_EQ(bc.vibsecond, 0);  // crystal mode shows the secondary atoms as the primary ones
}

}  // namespace
