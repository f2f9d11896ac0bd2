// The PDB reader: the shared files against gemmi, as a molecule and converted back to the
// crystal; element names, alternate locations, the connectivity table and damaged lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "calc/calccommand.h"
#include "calc/listgen.h"
#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "import/cifread.h"
#include "import/impdispatch.h"
#include "import/pdbread.h"
#include "strfile/savefile.h"
#include "tests/import/readerfixture.h"
#include "tests/support/filecontents.h"

namespace {

const char* const convertquestion = "Convert back to crystal (fractional) coordinates?";
const char* const ignorequestion = "Ignore connectivity table(s) (recommended)?";

// Answers questions by their text (Yes unless told), records all that was shown.
class AnsweringUi : public UiMessages {
 public:
  std::map<std::string, int> answers;
  std::vector<std::string> shown;
  int ask(const std::string& text, const std::string&, int style) override {
    shown.push_back(text);
    const auto a = answers.find(text);
    if (a != answers.end()) return a->second;
    return (style & MB_YES) ? MB_YES : MB_OK;
  }
  void log(const std::string&) override {}
  void bell() override {}
  bool saw(const std::string& text) const {
    for (const auto& s : shown)
      if (s == text) return true;
    return false;
  }
};

class Pdb : public imptest::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    setUi(&answering);
  }
  void TearDown() override {
    setUi(&ui);
    ReaderTest::TearDown();
  }
  bool readpdb(const std::string& text, int converting = MB_NO) {
    answering.answers[convertquestion] = converting;
    return readtext(qpdb, text, "in.pdb");
  }
  AnsweringUi answering;
};

struct GemmiFile {
  std::string file;
  int atoms = 0;
  double cell[6] = {};
  int sgno = 0;
  double first[3] = {};
  int ucatoms = 0;
};

// tools/gen_pdb_fixture.py wrote the table with gemmi.
std::vector<GemmiFile> pdbgemmitable() {
  std::ifstream in(ORVEX_TESTDATA_DIR "/import/pdb_gemmi.tsv");
  std::vector<GemmiFile> files;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    GemmiFile f;
    words >> f.file >> f.atoms;
    for (double& c : f.cell) words >> c;
    words >> f.sgno >> f.first[0] >> f.first[1] >> f.first[2] >> f.ucatoms;
    if (words) files.push_back(f);
  }
  return files;
}

std::string pdbfile(const std::string& name) { return ORVEX_TESTDATA_DIR "/pdb/" + name; }

// An ATOM line with the atom name in columns 13-16 and, when given, the element in 77-78.
std::string atomline(int serial, const char* name, const char* res, double x, double y, double z,
                     const char* element = "", const char* record = "ATOM  ", char alt = ' ') {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%-6s%5d %-4.4s%c%-3.3s A%4d    %8.3f%8.3f%8.3f  1.00  0.00          %2s\n", record,
                serial, name, alt, res, 1, x, y, z, element);
  return buf;
}

TEST_F(Pdb, SharedFilesAsMoleculesAndCrystalsAgreeWithGemmi) {
  const std::vector<GemmiFile> files = pdbgemmitable();
  ASSERT_EQ(files.size(), 2u);
  for (const GemmiFile& f : files) {
    SCOPED_TRACE(f.file);
    calctest::freshstructure();
    answering.shown.clear();
    answering.answers[convertquestion] = MB_NO;
    ASSERT_TRUE(readfile(qpdb, pdbfile(f.file)));
    EXPECT_TRUE(answering.saw(convertquestion));
    EXPECT_EQ(bc.natom, f.atoms);
    EXPECT_EQ(bc.bndoption, Boundary::inputatoms);
    EXPECT_STREQ(bc.sghm, "P1");
    EXPECT_EQ(bc.cellabc[0], 1.0);
    EXPECT_EQ(pdb.present, 1);
    wxgen.datastate = DataState::read;  // as the import command leaves it
    ASSERT_TRUE(calccommand()) << (answering.shown.empty() ? "" : answering.shown.back());
    EXPECT_EQ(bc.ngnatom, f.atoms);

    calctest::freshstructure();
    answering.answers[convertquestion] = MB_YES;
    ASSERT_TRUE(readfile(qpdb, pdbfile(f.file)));
    ASSERT_EQ(bc.natom, f.atoms);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(bc.cellabc[k], f.cell[k], 1e-4);
      EXPECT_NEAR(bc.cellang[k], f.cell[k + 3], 1e-4);
      EXPECT_NEAR(inat[0].xyz[k], f.first[k], 1e-5);
    }
    EXPECT_EQ(bc.sgno, f.sgno);
    EXPECT_EQ(bc.bndoption, Boundary::unitcell);
    EXPECT_EQ(bc.impmolec, 0);
    atomin();
    EXPECT_EQ(bc.nucellat, f.ucatoms);
    EXPECT_EQ(bc.ngnatom, f.ucatoms);  // the standard window holds each atom of the cell once
  }
}

TEST_F(Pdb, SharedFileDetails) {
  ASSERT_TRUE(readfile(qpdb, pdbfile("5e5z_peptide.pdb")));
  EXPECT_EQ(std::string(wxgen.title).rfind("5E5Z DE NOVO PROTEIN, MEMBRANE PROTEIN", 0), 0u) << wxgen.title;
  ASSERT_EQ(bc.natom, 47);
  EXPECT_EQ(pdbat[46].serial, 48);  // the TER record took serial 47
  EXPECT_FALSE(answering.saw("Atoms in alternate locations found - accepted only those designated 'A'"));
  EXPECT_STREQ(inat[0].label, "N");
  EXPECT_EQ(inat[0].type, 7);
  EXPECT_STREQ(pdbat[0].resname, "LEU");
  EXPECT_EQ(pdbat[0].kind, 1);

  answering.shown.clear();
  ASSERT_TRUE(readfile(qpdb, pdbfile("1orc.pdb")));
  EXPECT_TRUE(answering.saw("Atoms in alternate locations found - accepted only those designated 'A'"));
}

TEST_F(Pdb, ElementsFromTheAtomNameOrColumns77And78) {
  struct Case {
    const char* name;
    const char* res;
    const char* record;
    const char* element;
    int type;
  } cases[] = {
      {" CA ", "ALA", "ATOM  ", "", 6},    // blank column 13: column 14 alone
      {"CA  ", "CA", "HETATM", "", 20},    // calcium
      {"HG11", "VAL", "ATOM  ", " H", 1},  // the element columns of any version
      {"HG11", "HG", "HETATM", "", 80},    // without them the name says mercury
      {"1HB ", "ALA", "ATOM  ", "", 1},    // H in column 14
      {"FE  ", "HEM", "HETATM", "FE", 26},
      {" N  ", "ALA", "ATOM  ", "XX", 7},  // no element there: the name rule
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calctest::freshstructure();
    ASSERT_TRUE(readpdb(atomline(1, c.name, c.res, 1, 2, 3, c.element, c.record)));
    ASSERT_EQ(bc.natom, 1);
    EXPECT_EQ(inat[0].type, c.type);
    std::string label = c.name;
    label.erase(std::remove(label.begin(), label.end(), ' '), label.end());
    EXPECT_EQ(std::string(inat[0].label), label);
    EXPECT_EQ(pdbat[0].kind, std::strcmp(c.record, "ATOM  ") == 0 ? 1 : 2);
  }
}

TEST_F(Pdb, ConnectivityBySerialNumbers) {
  const std::string atoms = atomline(1, " N  ", "ALA", 0, 0, 0) + atomline(2, " CA ", "ALA", 1.458, 0, 0) +
                            atomline(3, " C  ", "ALA", 2.009, 1.42, 0) + atomline(5, " O  ", "ALA", 1.251, 2.39, 0);
  ASSERT_TRUE(readpdb(atoms + "CONECT    5    1    1    2\nCONECT    2    5\nCONECT    9    1\n"));
  EXPECT_TRUE(answering.saw(ignorequestion));
  ASSERT_EQ(bc.natom, 4);
  EXPECT_EQ(pdbat[3].serial, 5);
  // Answered No to the question, so the table is used.
  answering.answers[ignorequestion] = MB_NO;
  calctest::freshstructure();
  ASSERT_TRUE(readpdb(atoms + "CONECT    5    1    1    2\nCONECT    2    5\nCONECT    9    1\n"));
  ASSERT_EQ(bc.conntab, 2);
  EXPECT_EQ((std::vector<int>{bc.ibctab[0].at1, bc.ibctab[0].at2, bc.ibctab[0].code}), (std::vector<int>{4, 1, 0}));
  EXPECT_EQ((std::vector<int>{bc.ibctab[1].at1, bc.ibctab[1].at2, bc.ibctab[1].code}), (std::vector<int>{4, 2, 0}));
  ASSERT_EQ(bc.nbond, 1);
  EXPECT_EQ(bc.nconnrec, 1);
  EXPECT_EQ(inbo[0].type1, -3);
  EXPECT_EQ(inbo[0].type2, -3);
  EXPECT_DOUBLE_EQ(inbo[0].radius, 0.05);
  EXPECT_EQ(inbo[0].rimpat, 15);

  // A partner in field 4 is a hydrogen bond: a second record.
  calctest::freshstructure();
  ASSERT_TRUE(readpdb(atoms + "CONECT    1    2\nCONECT    3                        5\n"));
  ASSERT_EQ(bc.conntab, 2);
  EXPECT_EQ(bc.ibctab[1].code, 1);
  EXPECT_EQ(bc.ibctab[1].at2, 4);
  ASSERT_EQ(bc.nbond, 2);
  EXPECT_EQ(inbo[1].type1, -4);
  EXPECT_EQ(bc.nconnrec, 2);

  // Yes to the question: no table and no records.
  answering.answers[ignorequestion] = MB_YES;
  calctest::freshstructure();
  ASSERT_TRUE(readpdb(atoms + "CONECT    5    1    1    2\n"));
  EXPECT_EQ(bc.conntab, 0);
  EXPECT_EQ(bc.nbond, 0);
  EXPECT_EQ(bc.nconnrec, 0);
}

TEST_F(Pdb, BondsKeptFromBeforeFollowTheConnectivityRecords) {
  answering.answers[ignorequestion] = MB_NO;
  answering.answers["There are bonds present - do you want to delete them ?"] = MB_NO;
  ASSERT_EQ(ialinbo(1), 1);
  bc.nbond = 1;
  inbo[0] = _inbo{};
  inbo[0].type1 = 8;
  inbo[0].type2 = 14;
  inbo[0].dmax = 1.7;
  ASSERT_TRUE(readpdb(atomline(1, " N  ", "ALA", 0, 0, 0) + atomline(2, " CA ", "ALA", 1.458, 0, 0) +
                      "CONECT    1    2\nCONECT    1                        2\n"));
  // One pair: the hydrogen bond repeats the covalent one and is not stored.
  ASSERT_EQ(bc.conntab, 1);
  ASSERT_EQ(bc.nbond, 2);
  EXPECT_EQ(bc.nconnrec, 1);
  EXPECT_EQ(inbo[0].type1, -3);
  EXPECT_EQ(inbo[1].type1, 8);
  EXPECT_DOUBLE_EQ(inbo[1].dmax, 1.7);

  // Without CONECT the kept bonds are no connectivity records.
  calctest::freshstructure();
  ASSERT_EQ(ialinbo(1), 1);
  bc.nbond = 1;
  inbo[0] = _inbo{};
  inbo[0].type1 = 8;
  ASSERT_TRUE(readpdb(atomline(1, " N  ", "ALA", 0, 0, 0)));
  EXPECT_EQ(bc.nbond, 1);
  EXPECT_EQ(bc.nconnrec, 0);
}

TEST_F(Pdb, AlternateLocationsTheFirstLetterMet) {
  const std::string text = atomline(1, " N  ", "ALA", 0, 0, 0) + atomline(2, " CA ", "ALA", 1, 0, 0, "", "ATOM  ", 'B') +
                           atomline(3, " CA ", "ALA", 1.1, 0, 0, "", "ATOM  ", 'A') +
                           atomline(4, " C  ", "ALA", 2, 0, 0, "", "ATOM  ", 'B');
  ASSERT_TRUE(readpdb(text));
  ASSERT_EQ(bc.natom, 3);
  EXPECT_EQ(pdbat[1].altloc, 'B');
  EXPECT_EQ(pdbat[2].serial, 4);
  EXPECT_TRUE(answering.saw("Atoms in alternate locations found - accepted only those designated 'B'"));
}

// Every atom of the file is there once: in the accepted location, else in the first it has, as
// the mmCIF form of the same entry lists it; a later line in the accepted location takes the
// place of an earlier one in another.
TEST_F(Pdb, AnAtomOnlyInALaterLocationIsKept) {
  const std::string text = atomline(1, " N  ", "ALA", 0, 0, 0) + atomline(2, " CA ", "ALA", 1, 0, 0, "", "ATOM  ", 'A') +
                           atomline(3, " CA ", "ALA", 1.1, 0, 0, "", "ATOM  ", 'B') +
                           atomline(4, " CB ", "ALA", 2, 0, 0, "", "ATOM  ", 'B') +
                           atomline(5, " CB ", "ALA", 2.1, 0, 0, "", "ATOM  ", 'C') +
                           atomline(6, " CG ", "ALA", 3.1, 0, 0, "", "ATOM  ", 'B') +
                           atomline(7, " CG ", "ALA", 3, 0, 0, "", "ATOM  ", 'A');
  ASSERT_TRUE(readpdb(text));
  ASSERT_EQ(bc.natom, 4);
  const struct {
    const char* label;
    char altloc;
    int serial;
    double x;
  } kept[] = {{"N", ' ', 1, 0}, {"CA", 'A', 2, 1}, {"CB", 'B', 4, 2}, {"CG", 'A', 7, 3}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kept[i].label);
    EXPECT_EQ(label(i), kept[i].label);
    EXPECT_EQ(pdbat[i].altloc, kept[i].altloc);
    EXPECT_EQ(pdbat[i].serial, kept[i].serial);
    EXPECT_DOUBLE_EQ(inat[i].xyz[0], kept[i].x);
  }
  EXPECT_TRUE(answering.saw("Atoms in alternate locations found - accepted only those designated 'A'"));
  std::set<std::string> pdbatoms;
  for (int i = 0; i < bc.natom; ++i) pdbatoms.insert(label(i));

  // The mmCIF form lists every location; the atoms named are the same.
  calctest::freshstructure();
  std::string mmcif =
      "data_x\nloop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.label_atom_id\n_atom_site.label_alt_id\n"
      "_atom_site.label_comp_id\n_atom_site.label_asym_id\n_atom_site.label_seq_id\n"
      "_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n";
  const char* const rows[] = {"1 N . 0", "2 CA A 1", "3 CA B 1.1", "4 CB B 2", "5 CB C 2.1", "6 CG B 3.1", "7 CG A 3"};
  for (const char* row : rows) {
    std::istringstream words(row);
    std::string id, name, alt, x;
    words >> id >> name >> alt >> x;
    mmcif += "ATOM " + id + " " + name + " " + alt + " ALA A 1 " + x + " 0 0\n";
  }
  ASSERT_TRUE(readtext(readcif, mmcif, "in.cif"));
  std::set<std::string> mmcifatoms;
  for (int i = 0; i < bc.natom; ++i) mmcifatoms.insert(label(i));
  EXPECT_EQ(mmcifatoms, pdbatoms);
}

// Each model has its own locations: the atom of the second is not the first's.
TEST_F(Pdb, AlternateLocationsPerModel) {
  const std::string cb = atomline(2, " CB ", "ALA", 2, 0, 0, "", "ATOM  ", 'B');
  ASSERT_TRUE(readpdb(atomline(1, " CA ", "ALA", 1, 0, 0, "", "ATOM  ", 'A') + cb + "MODEL        2\n" + cb));
  EXPECT_EQ(bc.natom, 3);
}

// Control characters of the name, residue and chain columns would end their fields in the
// structure file: one inside the name is "_", as in the labels of the other readers, those of
// the residue are dropped, and a chain, insertion code or location of one is none.
TEST_F(Pdb, ControlCharactersLeaveTheNames) {
  std::string second = atomline(2, " CA ", "ALA", 2, 2, 3, "", "ATOM  ", '\t');
  second[21] = '\t';
  std::string third = atomline(3, " C  ", "GL\x01", 3, 2, 3, "", "ATOM  ", '\v');
  third[21] = '\x7f';
  third[26] = '\f';
  ASSERT_TRUE(readpdb(atomline(1, " N\vA", "AL\t", 1, 2, 3) + second + third));
  ASSERT_EQ(bc.natom, 3);
  EXPECT_EQ(label(0), "N_A");
  EXPECT_STREQ(pdbat[0].resname, "AL");
  EXPECT_EQ(pdbat[0].chain, 'A');
  EXPECT_EQ(label(1), "CA");
  EXPECT_STREQ(pdbat[1].resname, "ALA");
  EXPECT_EQ(pdbat[1].chain, ' ');
  EXPECT_EQ(label(2), "C");
  EXPECT_STREQ(pdbat[2].resname, "GL");
  EXPECT_EQ(pdbat[2].chain, ' ');
  EXPECT_EQ(pdbat[2].icode, ' ');
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pdbat[i].altloc, ' ');
  for (const std::string& m : answering.shown) EXPECT_EQ(m.find("Atoms in alternate locations"), std::string::npos);
}

TEST_F(Pdb, ScaleMatricesThatAskNoQuestion) {
  const std::string atom = atomline(1, " N  ", "ALA", 1, 2, 3);
  struct Case {
    const char* scale;
    bool asks;
  } cases[] = {
      {"", false},
      {"SCALE1      1.000000  0.000000  0.000000        0.00000\n"
       "SCALE2      0.000000  1.000000  0.000000        0.00000\n"
       "SCALE3      0.000000  0.000000  1.000000        0.00000\n",
       false},
      {"SCALE1      0.100000  0.000000  0.000000        0.00000\n"
       "SCALE2      0.000000  0.100000  0.000000        0.00000\n",
       false},
      {"SCALE1      0.100000  0.000000  0.000000        0.00000\n"
       "SCALE2      0.000000  0.100000  0.000000        0.00000\n"
       "SCALE3      0.000000  0.000000  0.100000        0.50000\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    calctest::freshstructure();
    answering.shown.clear();
    ASSERT_TRUE(readpdb(std::string(c.scale) + "CRYST1   10.000   10.000   10.000  90.00  90.00  90.00 P 1           1\n" +
                            atom,
                        MB_YES));
    EXPECT_EQ(answering.saw(convertquestion), c.asks);
    if (c.asks) {
      EXPECT_NEAR(inat[0].xyz[0], 0.1, 1e-12);
      EXPECT_NEAR(inat[0].xyz[2], 0.8, 1e-12);
      EXPECT_NEAR(bc.cellabc[2], 10.0, 1e-12);
      EXPECT_EQ(bc.sgno, 1);
    } else {
      EXPECT_EQ(bc.bndoption, Boundary::inputatoms);
      EXPECT_DOUBLE_EQ(inat[0].xyz[2], 3.0);
    }
  }
}

// A structure read after another one keeps nothing of the other's group: the molecule is P1
// by its number too, and so is a crystal whose symbol names no group.
TEST_F(Pdb, TheGroupNumberOfTheStructureBeforeIsNotKept) {
  const std::string hexagonal =
      "CRYST1  104.200  104.200  245.700  90.00  90.00 120.00 %s\n"
      "SCALE1      0.009597  0.005541  0.000000        0.00000\n"
      "SCALE2      0.000000  0.011082  0.000000        0.00000\n"
      "SCALE3      0.000000  0.000000  0.004070        0.00000\n";
  auto file = [&](const char* symbol) {
    char head[512];
    std::snprintf(head, sizeof head, hexagonal.c_str(), symbol);
    return head + atomline(1, " CA ", "ALA", -0.521, 20.755, 17.199, " C");
  };
  struct Case {
    const char* symbol;
    int converting;
    bool unknown;
  } cases[] = {{"H 4", MB_YES, true}, {"H 1", MB_YES, true}, {"H 3", MB_NO, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.symbol) + (c.converting == MB_YES ? " as a crystal" : " as a molecule"));
    calctest::freshstructure();
    ASSERT_TRUE(readpdb(file("H 3"), MB_YES));
    ASSERT_EQ(bc.sgno, 146);
    answering.shown.clear();
    ASSERT_TRUE(readpdb(file(c.symbol), c.converting));
    EXPECT_EQ(answering.saw("Space-group symbol not found in Int. Tables list"), c.unknown);
    EXPECT_EQ(bc.sgno, 1);
    EXPECT_STREQ(bc.symop[0], "X,Y,Z;");
    EXPECT_EQ(bc.nsymop, 1);
  }
}

// Read as a crystal, a PDB file is a crystal in every symmetry field, as the same crystal
// read from a CIF is: no point-group flag, the CIF's SYMI record in the saved file and its
// group in the listings. Read as a molecule it stays a molecule of point group 1.
TEST_F(Pdb, ACrystalHasTheSymmetryFieldsOfACifCrystal) {
  TempDir user;
  Paths::overrideUserDir(user.path());
  struct Read {
    unsigned ptgsym = 0;
    std::string symi, listed;
  };
  auto read = [&](bool (*reader)(int), const std::string& path, int converting) {
    Read r;
    calctest::freshstructure();
    answering.answers[convertquestion] = converting;
    EXPECT_TRUE(readfile(reader, path)) << path;
    r.ptgsym = bc.ptgsym;
    wxgen.datastate = DataState::read;  // as the import command leaves it
    EXPECT_TRUE(calccommand());
    lstgenat();
    for (const std::string& l : textlines(filecontents(user.file("GENATOMS.ORD"))))
      if (l.rfind("   Space group:", 0) == 0 || l.rfind("   Point group:", 0) == 0) r.listed = l;
    EXPECT_EQ(savestructure(dir.file("saved.str")), 0);
    for (const std::string& l : textlines(filecontents(dir.file("saved.str"))))
      if (l.rfind("SYMI", 0) == 0) r.symi = l;
    return r;
  };
  const Read cif = read(readcif, ORVEX_TESTDATA_DIR "/cif/cod_1526860_alpha_quartz_P3121.cif", MB_NO);
  const Read crystal = read(qpdb, ORVEX_TESTDATA_DIR "/export/quartz_all.pdb", MB_YES);
  const Read molecule = read(qpdb, ORVEX_TESTDATA_DIR "/export/quartz_all.pdb", MB_NO);
  Paths::overrideUserDir("");
  EXPECT_EQ(cif.ptgsym, 0u);
  EXPECT_EQ(cif.symi, "SYMI   0 0 0 1 1 152 0 P 0");
  EXPECT_EQ(cif.listed.rfind("   Space group: P", 0), 0u) << cif.listed;
  EXPECT_EQ(crystal.ptgsym, 0u);
  EXPECT_EQ(crystal.symi, cif.symi);
  EXPECT_EQ(crystal.listed, "   Space group: P 31 2 1 ");
  EXPECT_EQ(molecule.ptgsym, 1u);
  EXPECT_EQ(molecule.symi, "SYMI   0 1 0 1 1 1 0 P 1");
  EXPECT_EQ(molecule.listed, "   Point group: 1 - C1");
}

TEST_F(Pdb, DamagedLines) {
  struct Case {
    std::string text;
    const char* message;
    int atoms;
  } cases[] = {
      {"SCALE1      0.1 0.2\n" + atomline(1, " N  ", "ALA", 1, 2, 3), "Error reading SCALE1 line - line: 1", 1},
      {"SCALE2      0.1 inf 0.3 0.0\n" + atomline(1, " N  ", "ALA", 1, 2, 3), "Error reading SCALE2 line - line: 1", 1},
      {"ATOM      1  N   ALA A   1       1.000   2.000\n" + atomline(2, " C  ", "ALA", 1, 2, 3),
       "Error reading atom coordinate line - line: 1", 1},
      // Positions that are no positions are refused, in fixed columns or as free numbers.
      {atomline(1, " N  ", "ALA", 1, 2, 3) + "ATOM      2  C   ALA A   1         inf   2.000   3.000\n",
       "Error reading atom coordinate line - line: 2", 1},
      {atomline(1, " N  ", "ALA", 1, 2, 3) + "ATOM      2  C   ALA A   1         nan   2.000   3.000\n",
       "Error reading atom coordinate line - line: 2", 1},
      {atomline(1, " N  ", "ALA", 1, 2, 3) + "ATOM      2  C   ALA A   1    1e400   2.000   3.000\n",
       "Error reading atom coordinate line - line: 2", 1},
      // Serials that are no numbers read 0; a CONECT of no number is passed over.
      {"ATOM  *****  N   ALA A   1       1.000   2.000   3.000\nCONECT *****    1\n", nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    calctest::freshstructure();
    answering.shown.clear();
    ASSERT_TRUE(readpdb(c.text));
    if (c.message) {
      EXPECT_TRUE(answering.saw(c.message));
    }
    EXPECT_EQ(bc.natom, c.atoms);
    EXPECT_EQ(bc.conntab, 0);
  }
  EXPECT_EQ(pdbat[0].serial, 0);
}

// The serial (columns 7-11) and residue number (23-26) as files write them: blanks first, a
// sign, digits that touch what follows; a field without digits is 0.
TEST_F(Pdb, SerialAndResidueNumbers) {
  const struct {
    const char* serial;
    const char* resseq;
    int wantserial, wantresseq;
  } cases[] = {{"    7", "  12", 7, 12}, {"99999", "9999", 99999, 9999}, {"  -42", "  -3", -42, -3},
               {"  +15", " +08", 15, 8},  {"00042", "0000", 42, 0},      {"     ", "    ", 0, 0},
               {"    -", "   +", 0, 0},   {"  12x", " 7AB", 12, 7},      {"   -0", "  -0", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serial);
    std::string line = atomline(1, " N  ", "ALA", 1, 2, 3);
    line.replace(6, 5, c.serial);
    line.replace(22, 4, c.resseq);
    calctest::freshstructure();
    ASSERT_TRUE(readpdb(line));
    ASSERT_EQ(bc.natom, 1);
    EXPECT_EQ(pdbat[0].serial, c.wantserial);
    EXPECT_EQ(pdbat[0].resseq, c.wantresseq);
  }
}

TEST_F(Pdb, ManyBadLinesGiveOneMessage) {
  std::string text = atomline(1, " N  ", "ALA", 1, 2, 3);
  for (int i = 0; i < 50; ++i) text += "ATOM      2  C   ALA A   1       1.000   2.000\n";
  for (int i = 0; i < 3; ++i) text += "SCALE3      0.1\n";
  ASSERT_TRUE(readpdb(text));
  EXPECT_EQ(bc.natom, 1);
  int coordinate = 0, scale = 0;
  for (const std::string& m : answering.shown) {
    coordinate += m.find("Error reading atom coordinate line") == 0;
    scale += m.find("Error reading SCALE3 line") == 0;
  }
  EXPECT_EQ(coordinate, 1);
  EXPECT_EQ(scale, 1);
  EXPECT_TRUE(answering.saw("Error reading atom coordinate line - line: 2 (50 lines)"));
  EXPECT_TRUE(answering.saw("Error reading SCALE3 line - line: 52 (3 lines)"));
}

TEST_F(Pdb, CoordinatesThatTouchTheirNeighbours) {
  // Eight columns each, as the format writes large negative values.
  ASSERT_TRUE(readpdb("HETATM    1  O   HOH A   1    -100.123-200.456 -50.000  1.00  0.00           O\n"));
  ASSERT_EQ(bc.natom, 1);
  EXPECT_DOUBLE_EQ(inat[0].xyz[0], -100.123);
  EXPECT_DOUBLE_EQ(inat[0].xyz[1], -200.456);
  EXPECT_DOUBLE_EQ(inat[0].xyz[2], -50.0);
  // Numbers between blanks, off the columns, as a hand-made file may have them.
  calctest::freshstructure();
  ASSERT_TRUE(readpdb("ATOM      1  N   ALA A   1      1.5 2.5    3.5\n"));
  ASSERT_EQ(bc.natom, 1);
  EXPECT_DOUBLE_EQ(inat[0].xyz[1], 2.5);
}

TEST_F(Pdb, ThroughTheDispatchAndGarbageKeepsTheStructure) {
  calctest::nacl();
  const int before = bc.natom;
  const std::string path = dir.file("noise.pdb");
  std::string noise(4096, '\0');
  unsigned seed = 7;
  for (char& ch : noise) ch = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  imptest::writefile(path, "CONECT 999999999 999999999\nSCALE1 9e999\n" + noise);
  UiHooks hooks = uihooks();
  static std::string chosen;
  chosen = path;
  hooks.impgen = [] { return 1; };
  hooks.chooseopenfile = [](const OpenFileRequest&) { return chosen; };
  ScopedUiHooks scoped(hooks);
  EXPECT_FALSE(switchimport(15));
  EXPECT_TRUE(answering.saw("No atoms found in import file\n" + path));
  EXPECT_EQ(bc.natom, before);
  EXPECT_EQ(bc.cellabc[0], 5.64);
}

}  // namespace
