// What an import accepts, the structure file keeps: every reader's files imported, saved,
// opened again and saved again give the same records, field by field; and what the import
// settles itself (symmetry option, unique axis, labels, vector flag, operator texts) reads
// back as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "import/adf.h"
#include "import/ammin.h"
#include "import/cifread.h"
#include "import/fdat.h"
#include "import/freeform.h"
#include "import/fullprof.h"
#include "import/gaussian.h"
#include "import/gsas.h"
#include "import/icsd.h"
#include "import/impdispatch.h"
#include "import/iza.h"
#include "import/orvexfile.h"
#include "import/pdbread.h"
#include "import/quavern.h"
#include "import/shelx.h"
#include "import/tovik.h"
#include "import/wien2k.h"
#include "import/xtlview.h"
#include "strfile/newfile.h"
#include "strfile/readfile.h"
#include "symmetry/symoplist.h"
#include "tests/import/readerfixture.h"
#include "tests/support/filecontents.h"

namespace {

using imptest::ReaderTest;
using ImportSaveOpen = ReaderTest;

std::vector<std::string> filelines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Saves the structure in memory, opens the file and saves it again; the two files hold the
// same records. The first record that differs is named with both of its forms.
void expectkept(const std::string& folder) {
  const std::string first = folder + "/first.str", second = folder + "/second.str";
  ASSERT_EQ(nfinoutw(first.c_str()), 1);
  int error = 1;
  finoutr(first.c_str(), error);
  ASSERT_EQ(error, 0) << "the structure file of the import is refused";
  ASSERT_EQ(nfinoutw(second.c_str()), 1);
  const std::vector<std::string> a = filelines(first), b = filelines(second);
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    ASSERT_EQ(a[i], b[i]) << "record " << i + 1;
  EXPECT_EQ(a.size(), b.size());
}

// The bytes of the structure in memory as its file: what a refused import leaves as it was.
std::string savedbytes(const std::string& path) {
  EXPECT_EQ(nfinoutw(path.c_str()), 1);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A fresh structure with the example opened, and its bytes as saved to `path` ("" when it did
// not open).
std::string openexample(const std::string& path) {
  calctest::freshstructure();
  int error = 1;
  finoutr(ORVEX_SOURCE_DIR "/examples/nacl.str", error);
  return error == 0 ? savedbytes(path) : std::string();
}

// A WIEN2k file of one atom: lattice line, cell line, no operations.
std::string wienfile(const char* lattice, const char* cell) {
  return std::string("cell ") + lattice + "\n" + lattice + "   LATTICE,NONEQUIV.ATOMS:  1 166_R-3m\nMODE OF CALC=RELA unit=ang\n" +
         cell +
         "\nATOM   1: X=0.00000000 Y=0.00000000 Z=0.00000000\n          MULT= 1          ISPLIT= 2\n"
         "La1        NPT=  781  R0=0.00001000 RMT=   2.50000   Z: 57.0\n"
         "LOCAL ROT MATRIX:    1.0000000 0.0000000 0.0000000\n                     0.0000000 1.0000000 0.0000000\n"
         "                     0.0000000 0.0000000 1.0000000\n   0      NUMBER OF SYMMETRY OPERATIONS\n";
}

int firstdataset() { return 1; }

bool icsdretrieve(int noask) { return allicsd(noask, 6); }

const std::string testdata = ORVEX_TESTDATA_DIR;

TEST_F(ImportSaveOpen, EveryReadersFiles) {
  struct Case {
    bool (*reader)(int);
    std::string path;
  };
  std::vector<Case> cases;
  auto folder = [&](bool (*reader)(int), const std::string& name, const std::string& ext) {
    for (const auto& e : std::filesystem::directory_iterator(testdata + "/" + name))
      if (e.path().extension() == ext) cases.push_back({reader, e.path().string()});
  };
  folder(readcif, "cif", ".cif");
  folder(readcif, "mmcif", ".cif");
  folder(qshelx, "shelx", ".res");
  folder(qgsas, "gsas", ".EXP");
  folder(qfullp, "fullprof", ".pcr");
  folder(qwien, "wien2k", ".struct");
  folder(qpdb, "pdb", ".pdb");
  folder(qloggauss, "gaussian", ".log");
  folder(qloggauss, "gaussian", ".out");
  folder(qadf, "adf", ".out");
  cases.push_back({qiza, testdata + "/iza/LTA.iza"});
  cases.push_back({qrorvex, testdata + "/tovik/MgI2.inp"});
  cases.push_back({qammin, testdata + "/ammin/KCl.amc"});
  cases.push_back({fdat, testdata + "/fdat/azathioprine.fdt"});
  cases.push_back({qquaver, testdata + "/quavern/quartz.qvn"});
  cases.push_back({icsdretrieve, testdata + "/icsd/two.ret"});
  cases.push_back({rdorvex, std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"});
  struct Text {
    bool (*reader)(int);
    const char* name;
    const char* text;
  } texts[] = {
      {qinput, "free.inp", "CELL 5 6 7 90 100 90\nSPGP P 21/c\nFE1 0.1 0.2 0.3\nO1 0.3 0.2 0.1\n"},
      {qxtlview, "x.xtl", "t\nskipped\nSPACE GROUP P 1\n5 6 7 90 90 90 0\nC1\n 0.1 0.2 0.3\nO1\n 0.9 0.5 0.5\nEND\n"},
      // A vertical tab in an atom name and a tab in a residue name.
      {qpdb, "control.pdb",
       "ATOM      1  N\vA ALA A   1       1.000   2.000   3.000  1.00  0.00           N\n"
       "ATOM      2  CA  AL\t A   1       2.000   2.000   3.000  1.00  0.00           C\n"},
  };
  for (const Text& t : texts) {
    imptest::writefile(dir.file(t.name), t.text);
    cases.push_back({t.reader, dir.file(t.name)});
  }
  ASSERT_GE(cases.size(), 30u);

  UiHooks hooks = uihooks();
  hooks.choosedataset = firstdataset;
  ScopedUiHooks scoped(hooks);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    calctest::freshstructure();
    // The modes files of the logs go beside a copy, not into the test data.
    const std::string copy = dir.file(std::filesystem::path(c.path).filename().string());
    if (copy != c.path) std::filesystem::copy_file(c.path, copy, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(readfile(c.reader, copy));
    closeimpfile();
    expectkept(dir.path());
  }
}

// The fields the import settles itself, each through a file that used to leave it unsettled.
TEST_F(ImportSaveOpen, WhatTheImportSettles) {
  // A symbol the library does not know: no symmetry choice made, and the option is settled.
  ASSERT_TRUE(readtext(qinput, "CELL 5 6 7 90 90 90\nSPGP Q 7\nC1 0.1 0.2 0.3\n", "q.inp"));
  EXPECT_NE(bc.symopt, SymOption::notchosen);
  expectkept(dir.path());

  // A cubic group keeps no unique axis; a monoclinic one keeps its axis.
  ASSERT_TRUE(readfile(qiza, ORVEX_TESTDATA_DIR "/iza/LTA.iza"));
  EXPECT_EQ(bc.monoaxis, 0);
  ASSERT_TRUE(readtext(qinput, "CELL 5 6 7 90 90 100\nSPGP P 1 1 21/b\nC1 0.1 0.2 0.3\n", "m.inp"));
  EXPECT_EQ(bc.monoaxis, 2);

  // A blank or a control character inside a label is "_": one word of the file.
  ASSERT_TRUE(readtext(readcif,
                       "data_x\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n"
                       "_symmetry_space_group_name_H-M 'P 1'\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                       "_atom_site_fract_y\n_atom_site_fract_z\n'C 1' 0.1 0.2 0.3\nO\x0b"
                       "2 0.3 0.2 0.1\n",
                       "l.cif"));
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(0), "C_1");
  EXPECT_EQ(label(1), "O_2");
  expectkept(dir.path());

  // An operator text of 76 characters does not fit the list the file keeps.
  std::string op = "x";
  while (op.size() < 72) op += "+0";
  ASSERT_TRUE(readtext(qinput, "CELL 5 5 5 90 90 90\nSYMM " + op + ",y,z\nC1 0.1 0.2 0.3\n", "o.inp"));
  for (int i = 0; i < bc.nsymop; ++i) EXPECT_LE(strnlen(bc.symop[i], SYMOPLEN), std::size_t{SYMOPTEXTMAX});
  expectkept(dir.path());
}

// The residue and chain of an mmCIF atom given as text fields, line breaks and all, keep
// their records: the saved file opens again without a word and saves as it was.
TEST_F(ImportSaveOpen, TextFieldsOfAnAtomLoopKeepTheirRecords) {
  ASSERT_TRUE(readtext(readcif,
                       "data_x\nloop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n"
                       "_atom_site.label_atom_id\n_atom_site.label_comp_id\n_atom_site.label_asym_id\n"
                       "_atom_site.label_seq_id\n_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n"
                       "ATOM 1 N N\n;\nALA\n;\n;\nA\n;\n1 11.104 13.207 2.100\n"
                       "ATOM 2 C CA ALA\n;\tB\r\n;\n1 12.560 13.317 2.339\n",
                       "t.cif"));
  ASSERT_EQ(bc.natom, 2);
  EXPECT_STREQ(pdbat[0].resname, "ALA");
  EXPECT_EQ(pdbat[0].chain, 'A');
  EXPECT_EQ(pdbat[1].chain, 'B');
  ui.clear();
  expectkept(dir.path());
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
  EXPECT_EQ(pdbat[0].chain, 'A');
}

// An mmCIF atom name with a blank is its own label, not that of the atom whose name has none:
// 'C A' and CA of one residue stay two labels through a save and a reopening.
TEST_F(ImportSaveOpen, AtomNamesWithABlankStayApart) {
  ASSERT_TRUE(readtext(readcif,
                       "data_x\nloop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n"
                       "_atom_site.label_atom_id\n_atom_site.label_comp_id\n_atom_site.label_asym_id\n"
                       "_atom_site.label_seq_id\n_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n"
                       "HETATM 1 C 'C A' LIG A 1 11.104 13.207 2.100\n"
                       "HETATM 2 C CA LIG A 1 12.560 13.317 2.339\n"
                       "HETATM 3 N 'N A' LIG A 1 13.010 14.120 2.900\n",
                       "blank.cif"));
  ASSERT_EQ(bc.natom, 3);
  const std::vector<std::string> labels = {"C_A", "CA", "N_A"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(label(i), labels[static_cast<std::size_t>(i)]);
  EXPECT_EQ(inat[0].type, 6);
  expectkept(dir.path());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(label(i), labels[static_cast<std::size_t>(i)]);
  EXPECT_EQ(inat[1].type, 6);
}

// One rule for a cell at import and on opening: a cell the structure file would refuse, also
// one that only a repair of the import (the oblique angle moved to the unique axis) or the
// digits the file keeps make impossible, is refused with the structure in memory kept byte for
// byte; every cell accepted saves and reopens.
TEST_F(ImportSaveOpen, CellsAreTestedAsTheFileKeepsThem) {
  const std::string impossible = badcellmessage;
  struct Case {
    const char* what;
    bool (*reader)(int);
    const char* name;
    std::string text;
    bool refused;
  } cases[] = {
      // c = 0 on hexagonal axes: three angles of 120 degrees on rhombohedral ones.
      {"WIEN2k R, c = 0", qwien, "r.struct", wienfile("R", "  5.000000  5.000000  0.000000 90.000000 90.000000120.000000"),
       true},
      // Possible in full precision, flat in the six digits the file keeps.
      {"flat R cell", qinput, "r.inp", "CELL 5 5 5 119.9999991 119.9999991 119.9999991\nSPGP R -3 :R\nC1 0.1 0.2 0.3\n",
       true},
      // The group moves the angle 8 to beta, beside the gamma of 8: 90/8/8.
      {"90/8/8 monoclinic", qinput, "m.inp", "CELL 5 6 7 90 85 8\nSPGP P 1 21/c 1\nC1 0.1 0.2 0.3\n", true},
      {"WIEN2k P, c = 0 as 1 A", qwien, "p.struct", wienfile("P", "  5.000000  5.000000  0.000000 90.000000 90.000000 90.000000"),
       false},
      {"monoclinic, unique axis c", qinput, "c.inp", "CELL 5 6 7 90 90 100\nSPGP P 1 1 21/b\nC1 0.1 0.2 0.3\n", false},
      {"nearly flat R cell", qinput, "n.inp", "CELL 5 5 5 119.9 119.9 119.9\nSPGP R -3 :R\nC1 0.1 0.2 0.3\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = openexample(dir.file("before.str"));
    ASSERT_FALSE(before.empty());
    ui.clear();
    const bool imported = readtext(c.reader, c.text, c.name);
    closeimpfile();
    EXPECT_EQ(imported, !c.refused);
    if (c.refused) {
      EXPECT_TRUE(ui.sawText(impossible + "\n" + dir.file(c.name)));
      EXPECT_EQ(savedbytes(dir.file("after.str")), before);
    } else {
      expectkept(dir.path());
    }
  }
}

// The unique axis an import writes is the one the file's reader derives: a P1 cell with gamma
// 100 saves, opens and saves as the same file.
TEST_F(ImportSaveOpen, TheUniqueAxisOfAMonoclinicCellReadsBack) {
  ASSERT_TRUE(readtext(qinput, "CELL 5 6 7 90 90 100\nSPGP P 1\nC1 0.1 0.2 0.3\n", "g.inp"));
  EXPECT_EQ(bc.axtype, AxesType::monoclinic);
  EXPECT_EQ(bc.monoaxis, 2);
  const std::string first = savedbytes(dir.file("one.str"));
  int error = 1;
  finoutr(dir.file("one.str").c_str(), error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(savedbytes(dir.file("two.str")), first);
}

// What cannot be imported as Open would refuse it leaves the structure in memory byte for
// byte, with one message: a CIF taken for a SHELX file, and a structure file of the program
// whose atom has coordinates that are no numbers.
TEST_F(ImportSaveOpen, RefusedFilesKeepTheStructure) {
  struct Case {
    const char* what;
    bool (*reader)(int);
    std::string path;
    std::string message;
  } cases[] = {
      {"CIF as SHELX", qshelx, testdata + "/cif/cod_1519159_azathioprine_P21c_H.cif",
       "Not a SHELX instruction file - "},
      {"NaN coordinate", rdorvex, dir.file("nan.str"),
       "Impossible atom coordinates - the coordinates must be numbers: ATBAS1 Cl1    17   n"},
  };
  // The example with its second atom's x turned into nan.
  std::ifstream in(ORVEX_SOURCE_DIR "/examples/nacl.str");
  std::ofstream out(dir.file("nan.str"));
  int atoms = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("ATBAS1", 0) == 0 && ++atoms == 2) line.replace(line.find("5.00000e-01"), 11, "nan");
    out << line << "\n";
  }
  out.close();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = openexample(dir.file("before.str"));
    ASSERT_FALSE(before.empty());
    ui.clear();
    EXPECT_FALSE(readfile(c.reader, c.path));
    closeimpfile();
    // The question every import asks first, whether the bonds of the example go, is no fault.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text.rfind("There are bonds present", 0), 0u) << ui.shown[0].text;
    EXPECT_EQ(ui.shown[1].text.rfind(c.message, 0), 0u) << ui.shown[1].text;
    EXPECT_EQ(savedbytes(dir.file("after.str")), before);
  }
}

// `text` with the value after each `context` (the first one only unless `every`) replaced by
// `value`: right-aligned in the columns of the value it replaces, taking blanks before it
// where it is longer, one blank kept, so that fixed columns stay in place.
std::string withvalue(std::string text, const std::string& context, const std::string& value, bool every) {
  for (std::size_t at = text.find(context); at != std::string::npos; at = text.find(context, at + 1)) {
    const std::size_t after = at + context.size();
    std::size_t b = after;
    while (b < text.size() && text[b] == ' ') ++b;
    std::size_t e = b;
    while (e < text.size() && !std::isspace(static_cast<unsigned char>(text[e]))) ++e;
    std::size_t width = e - b;
    while (width < value.size() && b > after + 1) --b, ++width;
    text.replace(b, e - b, std::string(width > value.size() ? width - value.size() : 0, ' ') + value);
    if (!every) break;
  }
  return text;
}

std::string chosenimport;
std::string choosechosen(const OpenFileRequest&) { return chosenimport; }
int importoptionsok() { return 1; }

// A coordinate that is no number (nan, inf, a number beyond a double) in a file of every
// reader, imported as the import command imports it: refused with one message that names the
// atom as the file labels it and the file (or the reader's own message), the structure in
// memory kept byte for byte; or, by the reader's rule for a line or field it cannot read,
// imported without the atom (SHELX, PDB) or with the integer field as 0 (the fixed columns of
// FDAT), so that its structure file opens again.
TEST_F(ImportSaveOpen, CoordinatesThatAreNoNumbersAreRefusedOrKept) {
  const std::string data = testdata + "/";
  std::string dbws =
      "title line\n   3   1   1   1   0   0\n0\n  1.5406\n   0\n       5\n10.0 0.02 100.0\nphase one\n   1\nP 21/c\n"
      "C1      1 C       0.1000  0.2000  0.3000  0.5000  1.0000\n"
      "                    0.0     0.0     0.0     0.0     0.0\n"
      "  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000\n  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000\n"
      "  0.0000  0.0000\n  0.0000  0.0000\n"
      "  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000\n  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000\n"
      "  5.0000  6.0000  7.0000 90.0000100.0000 90.0000\n  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000\n";
  for (int k = 0; k < 8; ++k) dbws += "  0.0000  0.0000  0.0000\n";
  // LHPM lacks the lines of DBWS's second set of values.
  const std::string lhpm =
      "title line\n   3   1   1   1   0   0\n0\n  1.5406\n   0\n       5\n10.0 0.02 100.0\nphase one\n   1\nP 21/c\n"
      "C1      1 C       0.1000  0.2000  0.3000  0.5000  1.0000\n"
      "  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000\n  0.0000  0.0000\n"
      "  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000\n  5.0000  6.0000  7.0000 90.0000100.0000 90.0000\n"
      "  0.0000  0.0000  0.0000\n  0.0000  0.0000  0.0000\n";
  struct Case {
    const char* what;
    int code;
    const char* name;
    std::string text;
    const char* context;  // the coordinate is the value after it
    bool every;           // in every block of the file (the logs keep the last)
    // The refusal: the label of the atom in the import's message (the file named below it), or
    // with a leading "=" the reader's own whole message; empty: imported, with `lost` atoms
    // fewer than the file as it is.
    std::string refusal;
    int lost = 0;
  } cases[] = {
      {"free-form", 0, "f.inp", "CELL 5 6 7 90 100 90\nSPGP P 21/c\nFE1 0.1 0.2 0.3\n", "FE1", false, "FE1"},
      {"FDAT", 1, "a.fdt", filecontents(data + "fdat/azathioprine.fdt"), "S1", false, "", 0},
      {"SHELX", 2, "s.res", filecontents(data + "shelx/I-43d_cubic_LATT-2.res"), "P1    4", false, "", 1},
      {"CIF", 3, "c.cif", filecontents(data + "cif/amcsd_KCl_rocksalt_Fm3m_ops_only.cif"), "\nCl", false, "Cl"},
      {"mmCIF", 3, "m.cif", filecontents(data + "mmcif/3dg1_final_refmac_column_order.cif"),
       "\n2  A . A CA  SER 1 1 C ATOM   ?", false, "CA"},
      {"DBWS", 4, "d.dbw", dbws, "C1      1 C", false, "C1"},
      {"LHPM", 5, "l.dbw", lhpm, "C1      1 C", false, "C1"},
      {"ICSD RETRIEVE", 6, "i.ret", filecontents(data + "icsd/two.ret"), "Al   1   3.000 16a", false, "Al1"},
      {"ICSD CAN/SND", 7, "i.cry", filecontents(data + "icsd/two.cry"), "Ca1", false, "Ca1"},
      {"ICSD Original", 8, "i.ori", filecontents(data + "icsd/two.ori"), "O     1  -2.000 96h", false, "O1"},
      {"ORTEP", 9, "o.ort", filecontents(data + "ortep/ortep3_nacl.dat"), "\n  Na", false, "Na"},
      // Option 1 after the cell: the symbol, no operator list.
      {"XTLVIEW", 10, "x.xtl", "t\nskipped\nSPACE GROUP P 1\n5 6 7 90 90 90 1\nC1\n 0.1 0.2 0.3\nEND\n", "C1\n", false,
       "C1"},
      // The RIETAN-2000 template of the test data ends early: a file of one atom in P -1.
      {"RIETAN", 11, "r.ins",
       "  one atom\nline\nENDCON1\n   10\nC1       1.0  0.1  0.2  0.3  0.5\nskipped\n    2\nskipped 1\nskipped 2\n"
       "5.0 6.0 7.0 0.0 0.0 0.0\nskipped\nskipped\n     0.0000 1 0     0.0000 2 0     0.0000 3 0\n  (skipped)\n"
       "     0.0000-1 0     0.0000-2 0     0.0000-3 0\n  (skipped)\nENDSYM\n",
       "C1       1.0", false, "C1"},
      {"GSAS", 12, "g.exp", filecontents(data + "gsas/SF6_190K_Im-3m.EXP"), "CRS1  AT  2A  F", false, "F"},
      {"Am Mineral", 13, "k.amc", filecontents(data + "ammin/KCl.amc"), "\nCl", false, "Cl"},
      {"FULLPROF", 14, "p.pcr", filecontents(data + "fullprof/ce1_CeO2_Fm3m.pcr"), "\nO      O", false, "O"},
      {"PDB", 15, "p.pdb", filecontents(data + "pdb/5e5z_peptide.pdb"), "ATOM      2  CA  LEU A   1", false, "", 1},
      // The program's own file names its record, as Open does.
      {"ORVEX current", 16, "n.str", filecontents(ORVEX_SOURCE_DIR "/examples/nacl.str"), "ATBAS1 Cl1    17",
       false, "ATBAS1 Cl1    17    "},
      {"ORVEX previous", 16, "o.str", filecontents(data + "strfile/nacl_oruniv_4.95.str"), "\nCl1 2 17\n", false,
       "Cl1"},
      {"QUAVERN .MOT", 17, "w.mot", filecontents(data + "mot/water.mot"), "\n2 1", false,
       "=Error reading .MOT file - line 21"},
      {"QUAVERN .QVN", 18, "q.qvn", filecontents(data + "quavern/quartz.qvn"), "ATOM 1 O1 8", false, "O1"},
      {"ICSD FINDIT", 19, "i.fnd", filecontents(data + "icsd/two.fnd"), "Ca   1  +2   24 c", false, "Ca1"},
      {"Tovik", 20, "t.inp", filecontents(data + "tovik/MgI2.inp"), "\nI ", false, "I1"},
      {"WIEN2k", 21, "w.struct", filecontents(data + "wien2k/lacoo3_LaCoO3_Pm-3m_48ops.struct"), "ATOM   2: X=",
       false, "Co1"},
      {"IZA", 22, "l.iza", filecontents(data + "iza/LTA.iza"), "O2   O", false, "O2"},
      {"Gaussian", 24, "d.out", filecontents(data + "gaussian/g16_dvb_freq_hpmodes.out"),
       "\n      2          6           0", true, "C"},
      {"ADF", 25, "w.out", filecontents(data + "adf/adf2014_water_opt_analytical_freq.out"),
       "\n     2 H       0.000000   -1.455289   -1.125457", false, "H"},
  };
  UiHooks hooks = uihooks();
  hooks.choosedataset = firstdataset;
  hooks.impgen = importoptionsok;
  hooks.impvib = importoptionsok;
  hooks.chooseopenfile = choosechosen;
  ScopedUiHooks scoped(hooks);
  for (const Case& c : cases) {
    // First the file as it is: one that is refused anyway would pass every value.
    int atoms = 0;
    for (const std::string value : {"", "nan", "inf", "1e999"}) {
      SCOPED_TRACE(std::string(c.what) + " " + (value.empty() ? "as it is" : value));
      const std::string text = value.empty() ? c.text : withvalue(c.text, c.context, value, c.every);
      if (!value.empty()) {
        ASSERT_NE(text, c.text);
      }
      const std::string before = openexample(dir.file("before.str"));
      ASSERT_FALSE(before.empty());
      chosenimport = dir.file(c.name);
      imptest::writefile(chosenimport, text);
      // The logs write their modes beside them as they read; a file left by the case before
      // would add its question.
      std::filesystem::remove(std::filesystem::path(chosenimport).replace_extension(".mds"));
      ui.clear();
      const bool imported = switchimport(c.code);
      if (value.empty()) {
        ASSERT_TRUE(imported) << (ui.shown.empty() ? std::string() : ui.shown.back().text);
        atoms = bc.natom;
        continue;
      }
      ASSERT_EQ(imported, c.refusal.empty()) << (ui.shown.empty() ? std::string() : ui.shown.back().text);
      if (imported) {
        // The readers that pass over a line they cannot read or read a field that is no
        // integer as 0 say so or not as they do for any such field.
        EXPECT_EQ(bc.natom, atoms - c.lost);
        expectkept(dir.path());
        continue;
      }
      // The question every import asks first, whether the bonds of the example go, is no fault.
      ASSERT_FALSE(ui.shown.empty());
      EXPECT_EQ(ui.shown[0].text.rfind("There are bonds present", 0), 0u) << ui.shown[0].text;
      std::string told;
      for (std::size_t k = 1; k < ui.shown.size(); ++k) told += ui.shown[k].text + " | ";
      EXPECT_EQ(ui.shown.size(), 2u) << told;
      EXPECT_EQ(ui.shown.back().text,
                c.refusal[0] == '=' ? c.refusal.substr(1)
                                    : "Impossible atom coordinates - the coordinates must be numbers: " + c.refusal +
                                          "\n" + chosenimport);
      EXPECT_EQ(savedbytes(dir.file("after.str")), before);
    }
  }
}

// The other reals an import takes: the cell, temperature factors, vectors and the crystal
// forms that reach the structure file are refused as its coordinates are; an occupancy, which
// the structure does not keep, is no fault.
TEST_F(ImportSaveOpen, OtherRealsThatAreNoNumbersAreRefusedOrKept) {
  const std::string cif = "data_x\n_cell_length_a @a\n_cell_length_b 5\n_cell_length_c 5\n_cell_angle_beta @b\n"
                          "_symmetry_space_group_name_H-M 'P 1'\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                          "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_occupancy\n"
                          "C1 0.1 0.2 0.3 @u @o\nloop_\n_exptl_crystal_face_index_h\n_exptl_crystal_face_index_k\n"
                          "_exptl_crystal_face_index_l\n_exptl_crystal_face_perp_dist\n1 0 0 @d\n";
  // The anisotropic factors replace the isotropic one.
  const std::string aniso = cif + "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
                                  "_atom_site_aniso_U_33\nC1 @1 0.01 0.01\n";
  const std::string values = "Impossible values - the values must be numbers: ";
  struct Case {
    const char* what;
    bool (*reader)(int);
    std::string text;
    std::string field, value;
    std::string refusal;  // the start of the message; empty: imported
  } cases[] = {
      {"CIF edge", readcif, cif, "@a", "nan", badcellmessage},
      {"CIF angle", readcif, cif, "@b", "1e999", badcellmessage},
      {"CIF Uiso", readcif, cif, "@u", "inf", values + "ATTFS"},
      {"CIF U11", readcif, aniso, "@1", "-1e999", values + "ATTFS"},
      {"CIF Uiso beside U11", readcif, aniso, "@u", "nan", ""},
      {"CIF face distance", readcif, cif, "@d", "nan", values + "FMBND"},
      {"CIF occupancy", readcif, cif, "@o", "nan", ""},
      {"free-form vector", qinput, "CELL 5 6 7 90 100 90\nFIELDS LAB COO VEC\nFE1 0.1 0.2 0.3\n@v 0 0 1\n", "@v", "inf",
       values + "ATVEC"},
      {"free-form temperature factor", qinput, "CELL 5 6 7 90 100 90\nFIELDS LAB COO TFU\nFE1 0.1 0.2 0.3\n0.01 @t 0.01\n",
       "@t", "nan", values + "ATTFS"},
  };
  const std::map<std::string, std::string> plain = {{"@a", "5"}, {"@b", "100"}, {"@u", "0.01"}, {"@o", "1"},
                                                    {"@1", "0.02"}, {"@d", "0.1"}, {"@v", "0"}, {"@t", "0.02"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = c.text;
    for (const auto& [field, value] : plain) {
      const std::size_t at = text.find(field);
      if (at != std::string::npos) text.replace(at, field.size(), field == c.field ? c.value : value);
    }
    const std::string before = openexample(dir.file("before.str"));
    ASSERT_FALSE(before.empty());
    ui.clear();
    ui.answers = {MB_YES, MB_YES};  // the bonds of the example go; the crystal forms make the boundary
    const bool imported = readtext(c.reader, text, "in.txt");
    closeimpfile();
    EXPECT_EQ(imported, c.refusal.empty());
    if (imported) {
      expectkept(dir.path());
      continue;
    }
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text.rfind(c.refusal, 0), 0u) << ui.shown.back().text;
    int refusals = 0;
    for (const auto& m : ui.shown) refusals += m.text.rfind("Impossible", 0) == 0;
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(savedbytes(dir.file("after.str")), before);
  }
}

// Operators that do not parse are left out at import with one message, so that the file saved
// opens without one.
TEST_F(ImportSaveOpen, OperatorsThatDoNotParseAreLeftOut) {
  ASSERT_TRUE(readtext(qinput,
                       "CELL 5 6 7 90 100 90\nSYMM x,y,z\nSYMM -x,y+1/2,q\nSYMM -x,-y,-z\nSYMM x,,z\nSYMM x,-y+1/2,z+1/2\n"
                       "SYMM 1/0\nC1 0.1 0.2 0.3\n",
                       "o.inp"));
  int told = 0;
  for (const auto& m : ui.shown) told += m.text.find("symmetry operator") != std::string::npos;
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(ui.sawText("Failed to parse symmetry operator number 2 - it is left out, with 2 more that do not parse"));
  EXPECT_EQ(bc.nsymop, 3);
  ui.clear();
  expectkept(dir.path());
  EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
