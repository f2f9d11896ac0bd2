// The SHELX reader: the shared .res files against cctbx, the coded parameters, the instructions
// and their questions, include files, continued lines, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/shelx.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::ReaderTest;
using Shelx = ReaderTest;

std::string resfile(const std::string& name) { return ORVEX_TESTDATA_DIR "/shelx/" + name; }

// Must match the reader's message to the letter, since the tests look for the finished text. The
// second %s is empty for a single line, and the last one is the name that would go on the ignore
// list.
const char* const questionformat =
    "The line \"%s\" - line: %d%s - cannot be interpreted - do you want to add \"%s\" to the list of commands to be "
    "ignored ?";

// The one question for the `count` lines of the first four characters of `line`, the first
// of them at `lineno`.
std::string question(const std::string& line, int lineno, int count = 1) {
  // A count is named only from two lines on, as in "line: 9 (2 lines)"; a single line adds nothing
  // after its number.
  const std::string more = count > 1 ? " (" + std::to_string(count) + " lines)" : "";
  char buf[512];
  std::snprintf(buf, sizeof buf, questionformat, line.c_str(), lineno, more.c_str(), line.substr(0, 4).c_str());
  return buf;
}

// Counts messages, not instructions. The form for one instruction and the form for several both
// hold these words, so a question that names ten instructions counts as one.
int questions(const ScriptedUi& ui) {
  int n = 0;
  for (const auto& s : ui.shown)
    if (s.text.find("cannot be interpreted") != std::string::npos) ++n;
  return n;
}

struct CctbxAtom {
  std::string label;
  double xyz[3], occ, u;
};
// One file row of the table with the atom rows that follow it. The cell holds three lengths, then
// three angles; atoms is the number listed in the file, ucatoms the number in the whole unit cell.
struct CctbxFile {
  std::string file;
  double cell[6];
  int sgno, atoms, ucatoms;
  std::vector<CctbxAtom> list;
};

// tools/gen_shelx_fixture.py wrote the table with cctbx.
std::vector<CctbxFile> cctbxtable() {
  std::ifstream in(ORVEX_TESTDATA_DIR "/import/shelx_cctbx.tsv");
  std::vector<CctbxFile> files;
  std::string line;
  // A row that begins with "atom" belongs to the last file row before it; any other first word is
  // the name of a .res file and starts a new entry.
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "atom") {
      CctbxAtom a;
      words >> a.label >> a.xyz[0] >> a.xyz[1] >> a.xyz[2] >> a.occ >> a.u;
      // The stream tests true only if all six fields were read, so a short row is dropped, as is
      // an atom row before any file row.
      if (words && !files.empty()) files.back().list.push_back(a);
      continue;
    }
    CctbxFile f;
    f.file = first;
    for (double& c : f.cell) words >> c;
    words >> f.sgno >> f.atoms >> f.ucatoms;
    if (words) files.push_back(f);
  }
  return files;
}

// The atoms as the reader hands them over, before the back end sees them.
class ShelxRecords : public ReaderTest {
 protected:
  // Calls rshelx() directly and collects what it hands to the callback. The result is true only
  // for ShelxRead::Read. Damaged lines that are merely reported still count as read, so tests of
  // bad input look at the messages and the atoms as well.
  bool read(const std::string& path) {
    limpfile = std::fopen(path.c_str(), "r");
    if (!limpfile) return false;
    std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
    initimport(2);
    // Only sym starts afresh here. The callback appends to atoms and types, so a test that reads a
    // second file clears atoms first.
    sym = _lsymm{};
    bool latt = false, symm = false;
    return rshelx(sym, latt, symm, [this](const _impat& a, const char* type) {
             atoms.push_back(a);
             types.emplace_back(type);
             return true;
           }) == ShelxRead::Read;
  }
  bool readtext(const std::string& text, const std::string& name = "in.ins") {
    const std::string path = dir.file(name);
    imptest::writefile(path, text);
    return read(path);
  }
  // Gives the first atom with this label, or null. The pointer goes into the atoms vector and is
  // valid only until that is cleared or the next file is read.
  const _impat* find(const char* label) const {
    for (const _impat& a : atoms)
      if (std::strcmp(a.label, label) == 0) return &a;
    return nullptr;
  }
  _lsymm sym{};
  std::vector<_impat> atoms;
  std::vector<std::string> types;
};

TEST_F(Shelx, SharedFilesAgreeWithCctbx) {
  const std::vector<CctbxFile> files = cctbxtable();
  // A missing table gives an empty list, and the loop below would then pass without testing a
  // thing.
  ASSERT_EQ(files.size(), 2u);
  for (const CctbxFile& f : files) {
    SCOPED_TRACE(f.file);
    // Starts each file from an empty structure, so that no value of the file before can satisfy
    // the checks.
    calctest::freshstructure();
    ui.clear();
    ASSERT_TRUE(readfile(qshelx, resfile(f.file)));
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(bc.cellabc[k], f.cell[k], 1e-5);
      EXPECT_NEAR(bc.cellang[k], f.cell[k + 3], 1e-4);
    }
    EXPECT_EQ(bc.sgno, f.sgno);
    ASSERT_EQ(bc.natom, f.atoms);
    // Both lists are indexed with the same i below, so their lengths must agree before the loop.
    ASSERT_EQ(static_cast<int>(f.list.size()), f.atoms);
    ASSERT_NE(elip, nullptr);
    for (int i = 0; i < bc.natom; ++i) {
      SCOPED_TRACE(f.list[i].label);
      EXPECT_EQ(label(i), f.list[i].label);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(inat[i].xyz[k], f.list[i].xyz[k], 1e-6);
      // Isotropic atoms, riding hydrogens among them, carry cctbx's U.
      if (elip[i].tftype == 10) {
        EXPECT_NEAR(elip[i].coef[0], f.list[i].u, 2e-6);
      }
    }
    // natom counts the atoms as listed; nucellat, the number in the whole cell, is compared only
    // after atomin() has worked on them.
    atomin();
    EXPECT_EQ(bc.nucellat, f.ucatoms);
  }
}

TEST_F(Shelx, SharedFileDetails) {
  ASSERT_TRUE(readfile(qshelx, resfile("jkd77_P21n_fraction_symm.res")));
  // HTAB, which the default list lacks, is known to the reader.
  EXPECT_EQ(questions(ui), 0);
  EXPECT_FALSE(ui.sawText("LATT command not found - centric P lattice will be assumed"));
  ASSERT_EQ(label(0), "N1");
  // 7 is the atomic number of nitrogen.
  EXPECT_EQ(inat[0].type, 7);
  EXPECT_EQ(elip[0].tftype, 8);
  // Stored order: U11, U22, U33, U12, U13, U23. The file has the last three the other way round.
  const double u[6] = {0.02436, 0.01465, 0.02743, 0.00230, 0.00668, 0.00111};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(elip[0].coef[k], u[k]) << k;

  ui.clear();
  ASSERT_TRUE(readfile(qshelx, resfile("I-43d_cubic_LATT-2.res")));
  EXPECT_EQ(bc.sgno, 220);
  EXPECT_EQ(questions(ui), 0);
  // SHELXL writes the peaks of the difference map as Q1, Q2 and so on, in the form of atoms; none
  // may end up in the structure.
  for (int i = 0; i < bc.natom; ++i) EXPECT_NE(inat[i].label[0], 'Q') << label(i);
}

TEST_F(ShelxRecords, SharedFileRecords) {
  ASSERT_TRUE(read(resfile("I-43d_cubic_LATT-2.res")));
  // The negative LATT number in the file's name means no centre of symmetry, and its 2 means body
  // centring.
  EXPECT_EQ(sym.noncentric, 1);
  EXPECT_STREQ(sym.latletter, "I");
  EXPECT_EQ(sym.lattice, 6);
  const _impat* ni = find("NI1");
  ASSERT_NE(ni, nullptr);
  // The occupancy of an atom on a special position reaches the record as the reduced value and is
  // not brought back to 1 at this stage.
  EXPECT_NEAR(ni->occ, 0.33333, 1e-9);
  closeimpfile();

  // Disorder over two free variables; the restraints with suffixes pass without a question,
  // RIGU too, which the default list lacks.
  atoms.clear();
  ui.clear();
  ASSERT_TRUE(read(resfile("p21c_restraints_disorder.res")));
  EXPECT_EQ(questions(ui), 0);
  EXPECT_EQ(atoms.size(), 128u);
  // Counts the partly occupied atoms by occupancy times 100000, rounded, so that the keys are
  // whole numbers. The four values form two pairs that each add up to 1: 0.44236 with 0.55764 and
  // 0.48096 with 0.51904. That makes 56 of the 128 atoms; the other 72 are fully occupied.
  std::map<long, int> occs;
  for (const _impat& a : atoms)
    if (std::fabs(a.occ - 1.0) > 1e-9) ++occs[std::lround(a.occ * 1e5)];
  EXPECT_EQ(occs, (std::map<long, int>{{44236, 14}, {48096, 14}, {51904, 14}, {55764, 14}}));
}

TEST_F(Shelx, SharedFileWithRestraintsInTheCell) {
  ASSERT_TRUE(readfile(qshelx, resfile("p21c_restraints_disorder.res")));
  EXPECT_EQ(bc.sgno, 14);
  EXPECT_EQ(bc.natom, 128);
  atomin();
  // Group 14 has four general positions: 4 * 128 = 512.
  EXPECT_EQ(bc.nucellat, 512);
}

TEST(ShelxDecode, CodedValuesBySHELXLsRule) {
  // A value is split into 10 * m + p with m the nearest whole number. For m = 0 it stands as it
  // is, and for m = 1 or -1 it is p, held fixed. With fv[1] = 0.6 as the second free variable, 21
  // is 1 * 0.6, 16 is 20 - 4 and so -4 * 0.6 = -2.4, and -21 is -1 * (0.6 - 1) = 0.4. Variable 3
  // is not in the list, so 31 gives p = 1 and reports 3.
  const double fv[] = {1.0, 0.6};
  struct Case {
    double v, expected;
    int undefined;
  } cases[] = {
      {0.1234, 0.1234, 0}, {-1.2, -1.2, 0}, {11.0, 1.0, 0},   {10.5, 0.5, 0},   {-10.5, -0.5, 0},
      {21.0, 0.6, 0},      {-21.0, 0.4, 0}, {16.0, -2.4, 0},  {20.5, 0.3, 0},   {31.0, 1.0, 3},
      {-31.0, -1.0, 3},    {4.9, 4.9, 0},
  };
  for (const Case& c : cases) {
    // Starts at -1 so that an expected 0 shows that the function has set it.
    int undefined = -1;
    EXPECT_NEAR(shelxdecode(c.v, fv, 2, undefined), c.expected, 1e-12) << c.v;
    EXPECT_EQ(undefined, c.undefined) << c.v;
  }
  int undefined = 0;
  // This is ten times 999000000, which still fits an int: p is about 0 and the variable is
  // reported as undefined.
  EXPECT_NEAR(shelxdecode(9.99e9, fv, 2, undefined), 0.0, 1.0);
  EXPECT_GT(undefined, 2);
}

const char* const shelxhead = "TITL test\nCELL 0.71073 5 6 7 90 100 90\nLATT 1\nSYMM -X, 1/2+Y, 1/2-Z\n";

TEST_F(ShelxRecords, AtomLines) {
  ASSERT_TRUE(readtext(std::string(shelxhead) +
                       "SFAC C H N O\nFVAR 1.0 0.6\n"
                       "C1 1 0.1234 0.5678 0.9012 11.0 0.025\n"
                       "O1 4 10.5 0.2 0.3 21.0 0.02 0.03 =\n   0.04 0.004 0.005 0.006\n"
                       "O2 4 0.1 0.2 0.3 -21.0 0.01\n"
                       "H2 2 0.1 0.2 0.3 11.0 -1.5\n"
                       "N1 0 0.1 0.2 0.3\n"
                       "FE1 9 0.1 0.2 0.3\n"
                       "HKLF 4\nC9 1 0.1 0.2 0.3\n"));
  EXPECT_STREQ(sym.title, "test");
  EXPECT_EQ(sym.cellfound, 1);
  EXPECT_DOUBLE_EQ(sym.cell[4], 100.0);
  // Seven atom lines but six atoms: HKLF ends the list, so C9 behind it is not read.
  ASSERT_EQ(atoms.size(), 6u);
  const _impat& c1 = atoms[0];
  EXPECT_EQ(types[0], "C");
  EXPECT_DOUBLE_EQ(c1.occ, 1.0);
  EXPECT_EQ(c1.tftype, 10);
  EXPECT_DOUBLE_EQ(c1.uiso, 0.025);
  EXPECT_NEAR(c1.xyz[2], 0.9012, 1e-12);

  const _impat& o1 = atoms[1];
  EXPECT_EQ(types[1], "O");
  // 10.5 is a coordinate held fixed at 0.5; the coding applies to positions as well as to
  // occupancies.
  EXPECT_NEAR(o1.xyz[0], 0.5, 1e-12);
  EXPECT_NEAR(o1.occ, 0.6, 1e-12);
  EXPECT_EQ(o1.tftype, 8);
  // The continued line gives U23, U13, U12 as 0.004, 0.005, 0.006, while the record holds U12,
  // U13, U23, so the last three come out reversed.
  const double u[6] = {0.02, 0.03, 0.04, 0.006, 0.005, 0.004};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(o1.aniso[k], u[k]) << k;

  // -21 stands for 1 minus the second free variable: 1 - 0.6 = 0.4, the other part of the disorder
  // that O1 has with 0.6.
  EXPECT_NEAR(atoms[2].occ, 0.4, 1e-12);
  // Riding on O2, the last atom that does not ride.
  EXPECT_NEAR(atoms[3].uiso, 1.5 * 0.01, 1e-12);
  // Numbers outside the SFAC list: the element from the label.
  EXPECT_EQ(types[4], "");
  // SFAC has four names, so 9 is as much outside the list as the 0 of N1.
  EXPECT_EQ(types[5], "");
  // N1 ends after its coordinates, so it has no temperature factor at all.
  EXPECT_EQ(atoms[4].hastf, 0);
}

TEST_F(ShelxRecords, RidingHydrogenTakesUeqOfAnAnisotropicAtom) {
  // Orthogonal cell: Ueq is the mean of U11, U22, U33.
  ASSERT_TRUE(readtext(
      "CELL 1 5 6 7 90 90 90\nLATT 1\nSFAC C H\n"
      "C1 1 0.1 0.2 0.3 11 0.01 0.02 0.03 0.001 0.002 0.003\nH1 2 0.1 0.2 0.3 11 -1.2\nH2 2 0.1 0.2 0.3 11 -1.5\n"
      "END\n"));
  ASSERT_EQ(atoms.size(), 3u);
  // Ueq of C1 is (0.01 + 0.02 + 0.03) / 3 = 0.02.
  EXPECT_NEAR(atoms[1].uiso, 1.2 * 0.02, 1e-12);
  // H2 follows H1 but rides on C1 too. Taking the atom just before it would give 1.5 * 0.024 =
  // 0.036 instead of 0.03.
  EXPECT_NEAR(atoms[2].uiso, 1.5 * 0.02, 1e-12);
}

TEST_F(ShelxRecords, SfacForms) {
  // The second SFAC is the long form, one element with its scattering numbers. It adds a single
  // name behind the four of the first, so FE is number 5 and N stays number 3.
  ASSERT_TRUE(readtext("CELL 1 5 5 5 90 90 90\nLATT 1\nSFAC C H N O\n"
                       "SFAC FE 11.7695 4.7611 7.3573 0.3072 3.5222 15.3535 2.3045 76.8805 1.0369 =\n"
                       "    0.3911 0.3382 0.0120 0.0156 1.0 55.845\n"
                       "FE1 5 0.1 0.2 0.3\nN1 3 0.1 0.2 0.3\nEND\n"));
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0], "FE");
  EXPECT_EQ(types[1], "N");
}

TEST_F(ShelxRecords, FreeVariableNotGivenIsReportedOnce) {
  ASSERT_TRUE(readtext("CELL 1 5 5 5 90 90 90\nLATT 1\nFVAR 1.0\nSFAC C\n"
                       "C1 1 0.1 0.2 0.3 31.0\nC2 1 0.1 0.2 0.3 41.0\nEND\n"));
  ASSERT_EQ(atoms.size(), 2u);
  // Variable 3 is not given, so only the p of 31 = 10 * 3 + 1 is left as the occupancy.
  EXPECT_DOUBLE_EQ(atoms[0].occ, 1.0);
  EXPECT_TRUE(ui.sawText("Free variable 3 not defined - line: 5"));
  // C2 asks for variable 4, which is not there either, yet the one message about variable 3 is all
  // that is shown.
  EXPECT_EQ(ui.shown.size(), 1u);
}

// The sign of LATT decides on the centre of symmetry and its number on the centring. The same two
// twofold axes thus give I 2 2 2 with -2 and F m m m with 4. Without a LATT line the group is P
// -1, number 2, and only then is the user told.
TEST_F(Shelx, LatticeAndTriclinicGroups) {
  struct Case {
    const char* lines;
    int sgno;
    bool warned;
  } cases[] = {
      {"LATT -1\n", 1, false},
      {"", 2, true},
      {"LATT 1\n", 2, false},
      {"LATT -2\nSYMM -X,-Y,Z\nSYMM -X,Y,-Z\n", 23, false},  // I 2 2 2
      {"LATT 4\nSYMM -X,-Y,Z\nSYMM -X,Y,-Z\n", 69, false},   // F m m m
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    calctest::freshstructure();
    ui.clear();
    ASSERT_TRUE(readtext(qshelx, std::string("CELL 1 5 6 7 90 90 90\n") + c.lines + "SFAC C\nC1 1 0.1 0.2 0.3\nEND\n"));
    EXPECT_EQ(bc.sgno, c.sgno);
    EXPECT_EQ(ui.sawText("LATT command not found - centric P lattice will be assumed"), c.warned);
  }
}

TEST_F(ShelxRecords, InstructionsAndQuestions) {
  ui.answers = {MB_YES};
  // Only C1 may come out as an atom. The other lines shaped like one sit in a remark, in the
  // continuation of a remark, between FRAG and FEND, or are indented. The suffix on SADI and the
  // small letters of fmap must not lead to a question.
  ASSERT_TRUE(readtext("CELL 1 5 5 5 90 90 90\nLATT 1\nSFAC C\n"
                       "REM C7 1 0.1 0.2 0.3\n"
                       "REM a remark continued =\n  C8 1 0.1 0.2 0.3\n"
                       "SADI_CCF3 0.02 C1 C2\n"
                       "fmap 2\n"
                       "XNPD 1\nXNPD 2\n"
                       "FRAG 17 1 1 1 90 90 90\nC5 1 0.1 0.2 0.3\nFEND\n"
                       "C1 1 0.1 0.2 0.3 ! a comment 1 2 3\n"
                       "    C6 1 0.1 0.2 0.3\n"
                       "EXYZ C1 C2\n"
                       "END\n"));
  EXPECT_EQ(questions(ui), 1);
  EXPECT_TRUE(ui.sawText(question("XNPD 1", 9, 2)));
  // Yes puts the instruction on the ignore list by its name, so a line with another number is
  // known too.
  EXPECT_TRUE(testtag("XNPD 3"));
  ASSERT_EQ(atoms.size(), 1u);
  EXPECT_STREQ(atoms[0].label, "C1");
}

// One question for the file, however many lines and instructions it does not know: each
// instruction named with its first line and count, the first ten of them, the others counted.
TEST_F(ShelxRecords, OneQuestionForTheUnknownInstructionsOfTheFile) {
  // These atoms come after the unknown lines, so their number shows that reading went on past
  // them.
  std::string atomlines;
  for (int i = 0; i < 80; ++i) atomlines += "C" + std::to_string(i) + " 1 0.1 0.2 0.3\n";
  std::string text = "CELL 1 5 5 5 90 90 90\nLATT 1\nSFAC C\nC1 1 0.1 0.2 0.3\n";
  for (int i = 0; i < 60; ++i) text += "XNPD " + std::to_string(i) + "\n";
  text += "QQQQ 1\n";
  ui.answers = {MB_NO};
  ASSERT_TRUE(readtext(text + atomlines + "END\n"));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "The lines\n\"XNPD 0\" - line: 5 (60 lines),\n\"QQQQ 1\" - line: 65\n - cannot be interpreted - do you "
            "want to add \"XNPD\", \"QQQQ\" to the list of commands to be ignored ?");
  // After No the instruction stays unknown, although its lines were skipped in this file.
  EXPECT_FALSE(testtag("XNPD 1"));
  ASSERT_EQ(atoms.size(), 81u);

  // Yes adds every one; twelve of them are named ten and two more.
  std::string twelve;
  for (int i = 0; i < 12; ++i) twelve += "ZQ" + std::to_string(10 + i) + " 1\n";
  atoms.clear();
  ui.clear();
  ui.answers = {MB_YES};
  ASSERT_TRUE(readtext("CELL 1 5 5 5 90 90 90\nLATT 1\nSFAC C\n" + twelve + atomlines + "END\n"));
  ASSERT_EQ(questions(ui), 1);
  EXPECT_NE(ui.shown[0].text.find("\"ZQ19\" and 2 more to the list"), std::string::npos) << ui.shown[0].text;
  EXPECT_NE(ui.shown[0].text.find("\"ZQ19 1\" - line: 13 and 2 more\n"), std::string::npos) << ui.shown[0].text;
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(testtag(("ZQ" + std::to_string(10 + i) + " 2").c_str())) << i;

  // Hydrogen-bond tables and rigid-bond restraints are read and ignored.
  atoms.clear();
  ui.clear();
  ASSERT_TRUE(readtext("CELL 1 5 5 5 90 90 90\nLATT 1\nSFAC C N O\nHTAB N1 O1\nHTAB\nRIGU 0.004 0.004 C1 > C9\n"
                       "rigu_a\nC1 1 0.1 0.2 0.3\nEND\n"));
  EXPECT_TRUE(ui.shown.empty());
  ASSERT_EQ(atoms.size(), 1u);
}

TEST_F(ShelxRecords, NumbersBeyondWhatSHELXCodesMakeABadAtomLine) {
  // Each number lies outside what the coding can hold or is not finite. The line is then no atom
  // line, and the reader asks about it as about an unknown instruction.
  const char* const lines[] = {"C2 1 1e20 0.2 0.3", "C2 1 0.1 inf 0.3", "C2 1 0.1 0.2 -inf", "C2 1 0.1 0.2 nan",
                               "C2 1 0.1 0.2 0.3 11 1e300"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    atoms.clear();
    ui.clear();
    // No keeps "C2 1", the first four characters of these lines, off the ignore list.
    ui.answers = {MB_NO};
    ASSERT_TRUE(readtext(std::string("CELL 1 5 5 5 90 90 90\nLATT 1\nSFAC C\nC1 1 0.1 0.2 0.3\n") + line + "\nEND\n"));
    closeimpfile();
    EXPECT_EQ(atoms.size(), 1u);
    EXPECT_EQ(questions(ui), 1);
    EXPECT_TRUE(ui.sawText(question(line, 5)));
  }
  int undefined = -1;
  // A value too large to split comes back unchanged with no variable reported. The list may be
  // null when its count is 0.
  EXPECT_EQ(shelxdecode(1e20, nullptr, 0, undefined), 1e20);
  EXPECT_EQ(undefined, 0);
  EXPECT_TRUE(std::isinf(shelxdecode(-INFINITY, nullptr, 0, undefined)));
}

TEST_F(Shelx, OperatorsBeyond192AreToldOnceAndStrayMarksRefused) {
  std::string text = "CELL 1 5 5 5 90 90 90\nLATT -1\nSFAC C\n";
  for (int i = 0; i < 200; ++i) text += "SYMM X,Y,Z\n";  // lines 4 to 203; 191 fit behind the identity
  ASSERT_TRUE(readtext(qshelx, text + "C1 1 0.1 0.2 0.3\nEND\n"));
  int n = 0;
  for (const auto& m : ui.shown) n += m.text.find("More than 192 symmetry operators (as xyz)") != std::string::npos;
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(ui.sawText("More than 192 symmetry operators (as xyz) - line: 195 (9 lines)"));

  // A letter or a mark after an operator is refused as a trailing comma is.
  for (const char* op : {"-X,-Y,-Z,", "-X,-Y,-ZQ", "-X,-Y,-Z#C"}) {
    SCOPED_TRACE(op);
    calctest::freshstructure();
    ui.clear();
    (void)readtext(qshelx, std::string("CELL 1 5 5 5 90 90 90\nLATT -1\nSYMM ") + op + "\nSFAC C\nC1 1 0.1 0.2 0.3\nEND\n");
    // The identity is operator 1, so the first SYMM line is number 2.
    EXPECT_TRUE(ui.sawText("Failed to parse symmetry operator number 2 - it is left out"));
  }
}

TEST_F(ShelxRecords, EveryExyzBeyondTenReportedOnce) {
  std::string text = "CELL 1 5 5 5 90 90 90\nLATT 1\n";
  for (int i = 0; i < 14; ++i) text += "EXYZ FE1 NI1\n";
  ASSERT_TRUE(readtext(text + "END\n"));
  int n = 0;
  for (const auto& s : ui.shown) n += s.text == "Limit reached for EXYZ commands (multi-atom positions): 10";
  // Four of the 14 lines are beyond the limit, but the message comes once.
  EXPECT_EQ(n, 1);
}

TEST_F(ShelxRecords, IncludeFiles) {
  // END closes only the included file: C9 behind it is not read, while the outer file goes on with
  // C3.
  imptest::writefile(dir.file("inc.ins"), "C2 1 0.5 0.5 0.5\nEND\nC9 1 0.1 0.1 0.1\n");
  ASSERT_TRUE(readtext("CELL 1 5 5 5 90 90 90\nLATT 1\nSFAC C\nC1 1 0.1 0.2 0.3\n+inc.ins\nC3 1 0.3 0.3 0.3\n"
                       "+missing.ins\nEND\n"));
  // The include file that does not open is reported and skipped, and the reading still succeeds.
  ASSERT_EQ(atoms.size(), 3u);
  EXPECT_STREQ(atoms[1].label, "C2");
  EXPECT_STREQ(atoms[2].label, "C3");
  EXPECT_TRUE(ui.sawText("Open failed for include file \"missing.ins\" "));

  // A file that includes itself: four deep, then the limit, each level ended by the file's end.
  atoms.clear();
  ui.clear();
  ASSERT_TRUE(readtext("C1 1 0.1 0.2 0.3\n+self.ins\n", "self.ins"));
  // One C1 from the file itself and one from each of the four nested copies.
  EXPECT_EQ(atoms.size(), 5u);
  EXPECT_TRUE(ui.sawText("Limit reached for nested include files: 5"));
  EXPECT_TRUE(ui.sawText("End of file or read error"));
}

TEST_F(Shelx, CancelThenYesKeepsTheStructureInMemory) {
  ASSERT_TRUE(readfile(qshelx, resfile("jkd77_P21n_fraction_symm.res")));
  atomin();
  const int ucatoms = bc.nucellat;
  ui.clear();
  // Answers are used in order: Cancel to the question about XNPD, then Yes to whether the input
  // should really be aborted.
  ui.answers = {MB_CANCEL, MB_YES};
  EXPECT_FALSE(readtext(qshelx, "CELL 1 5 5 5 90 90 90\nLATT 1\nSFAC C\nC1 1 0.1 0.2 0.3\nXNPD 1\nEND\n"));
  EXPECT_TRUE(ui.sawText("Do you really want to abort input?"));
  abandonimport();  // as the dispatch does
  EXPECT_EQ(bc.natom, 44);
  // The count for the whole cell comes back along with the atoms, without another call of
  // atomin().
  EXPECT_EQ(bc.nucellat, ucatoms);
  EXPECT_NEAR(bc.cellabc[0], 9.9199, 1e-9);

  // Cancel, then No: the line is skipped and the reading goes on.
  ui.clear();
  ui.answers = {MB_CANCEL, MB_NO};
  EXPECT_TRUE(readtext(qshelx, "CELL 1 5 5 5 90 90 90\nLATT 1\nSFAC C\nXNPD 1\nC1 1 0.1 0.2 0.3\nEND\n"));
  // Here the reading went through, so the new structure replaces the 44 atoms.
  EXPECT_EQ(bc.natom, 1);
}

TEST_F(ShelxRecords, DamagedFilesAreBounded) {
  const std::string longlabel(300, 'C');
  std::string sfac200 = "SFAC";
  for (int i = 0; i < 200; ++i) sfac200 += " C";
  std::string fvar = "FVAR";
  for (int i = 0; i < 120; ++i) fvar += " 0.5";
  // A null message means that only the outcome is checked: the reader ends normally and the labels
  // stay within bounds.
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"cut at half", "CELL 1 5 5 5 90 90 90\nLATT 1\nSFAC C\nC1 1 0.1 0.2 0.3 11 0.01 0.02 =\n", "End of file or read error"},
      {"huge SFAC number", "SFAC C\nC1 999999999 0.1 0.2 0.3\nEND\n", nullptr},
      {"long label", longlabel + " 1 0.1 0.2 0.3\nEND\n", nullptr},
      {"200 SFAC names", sfac200 + "\nEND\n", "Limit reached for SFAC names: 20"},
      {"120 free variables", fvar + "\nEND\n", "Limit reached for free variables: 100"},
      {"bad CELL", "CELL 1 5 5\nEND\n", "Error reading CELL line - line: 1"},
      {"bad LATT", "LATT X\nEND\n", "Error reading LATT line - line: 1"},
      {"huge free variable", "C1 1 0.1 0.2 0.3 9999999999.0\nEND\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    atoms.clear();
    ui.clear();
    // None of these faults makes the reading fail; at most they are reported.
    EXPECT_TRUE(readtext(c.text));
    closeimpfile();
    if (c.message) {
      EXPECT_TRUE(ui.sawText(c.message));
    }
    // Less than the size, not equal to it, since the closing zero needs a place as well. The label
    // of 300 letters is the case that tests this.
    for (const _impat& a : atoms) EXPECT_LT(std::strlen(a.label), sizeof a.label);
  }

  // Seeded bytes: whatever happens, the reader ends.
  std::mt19937 random(43);
  for (int round = 0; round < 8; ++round) {
    std::string bytes(4096, ' ');
    for (char& ch : bytes) ch = static_cast<char>(random() % 256);
    ui.clear();
    // Random lines may lead to questions; No lets the reading go on. The result is ignored, since
    // such bytes may be read or refused.
    ui.answers = {MB_NO, MB_NO, MB_NO, MB_NO};
    (void)readtext(bytes);
    closeimpfile();
  }
}

}  // namespace
