// The CIF reader: the shared test files against gemmi, and the rules of items, loops, values,
// data blocks, disorder, the Cambridge database labels and mmCIF on small hand-made files.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "import/cifread.h"
#include "import/impdispatch.h"
#include "import/pdbmode.h"
#include "tests/import/oracletable.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::DataSetChoice;
using imptest::ReaderTest;
using CifRead = ReaderTest;

std::string datafile(const std::string& name) {
  for (const char* folder : {"/cif/", "/iza/", "/mmcif/"}) {
    const std::string path = ORVEX_TESTDATA_DIR + std::string(folder) + name;
    if (std::ifstream(path)) return path;
  }
  return {};
}

struct GemmiRow {
  std::string file;
  double cell[6];
  int sgno, atoms, ucatoms;
};

// tools/gen_cifimport_fixture.py wrote the table with gemmi.
std::vector<GemmiRow> gemmitable() {
  std::ifstream in(ORVEX_TESTDATA_DIR "/import/cifimport_gemmi.tsv");
  std::vector<GemmiRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    GemmiRow r;
    words >> r.file;
    for (double& c : r.cell) words >> c;
    words >> r.sgno >> r.atoms >> r.ucatoms;
    if (words) rows.push_back(r);
  }
  return rows;
}

// Every shared CIF with the default options, then Calculate.
TEST_F(CifRead, SharedFilesAgreeWithGemmi) {
  const std::vector<GemmiRow> rows = gemmitable();
  ASSERT_EQ(rows.size(), 16u);
  for (const GemmiRow& r : rows) {
    SCOPED_TRACE(r.file);
    calctest::freshstructure();
    ui.clear();
    const std::string path = datafile(r.file);
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(readfile(readcif, path));
    const bool macro = pdb.present != 0;
    const double edge = macro ? 1e-3 : 1e-4, angle = macro ? 0.01 : 1e-3;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(bc.cellabc[k], r.cell[k], edge) << k;
      EXPECT_NEAR(bc.cellang[k], r.cell[k + 3], angle) << k;
    }
    // The graphite file lists six operations of P 63 m c: its group is what they make.
    if (r.file.rfind("diffpy_graphite", 0) != 0) {
      EXPECT_EQ(bc.sgno, r.sgno);
    }
    EXPECT_EQ(bc.natom, r.atoms);
    atomin();
    EXPECT_EQ(bc.nucellat, r.ucatoms);
    // The standard window holds each atom of the cell once.
    if (bc.bndoption == Boundary::unitcell && bc.ucellsubopt == 0) {
      EXPECT_EQ(bc.ngnatom, r.ucatoms);
    }
  }
}

TEST_F(CifRead, FileDetails) {
  // In shares the site of Sn in disorder group 2: not kept.
  ASSERT_TRUE(readfile(readcif, datafile("cod_4003024_CsSnCl3_Pm-3m_aniso.cif")));
  std::vector<std::string> labels;
  for (int i = 0; i < bc.natom; ++i) labels.push_back(label(i));
  EXPECT_EQ(labels, (std::vector<std::string>{"Cs1", "Sn2", "Cl1"}));
  ASSERT_NE(elip, nullptr);
  EXPECT_EQ(elip[0].tftype, 8);  // anisotropic U

  // Uncertainties stripped; the anisotropic loop after the atoms.
  ASSERT_TRUE(readfile(readcif, datafile("cod_2013551_MgI2_P-3m1_aniso.cif")));
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(1), "I");
  EXPECT_DOUBLE_EQ(inat[1].xyz[2], 0.75763);
  ASSERT_NE(elip, nullptr);
  EXPECT_EQ(elip[1].tftype, 8);
  EXPECT_DOUBLE_EQ(elip[1].coef[0], 0.0105);
  EXPECT_DOUBLE_EQ(elip[1].coef[3], 0.00525);

  // The T atom of a zeolite is silicon by its type symbol.
  ASSERT_TRUE(readfile(readcif, datafile("iza_LTA.cif")));
  ASSERT_EQ(bc.natom, 4);
  EXPECT_EQ(label(3), "T1");
  EXPECT_EQ(inat[3].type, 14);

  // "." stands for 0.
  ASSERT_TRUE(readfile(readcif, datafile("icsd_59959_KMnF3_dot_zeros.cif")));
  ASSERT_EQ(bc.natom, 3);
  EXPECT_DOUBLE_EQ(inat[2].xyz[1], 0.0);

  // The operators of origin choice 1 beside a symbol that alone means choice 2.
  ASSERT_TRUE(readfile(readcif, datafile("cod_9008566_Si_diamond_Fd-3m.cif")));
  EXPECT_STREQ(bc.sgnumber, "227:1");

  // A Hall symbol and no operators.
  ASSERT_TRUE(readfile(readcif, datafile("cod_2002023_C15H24O2_P21n_no_symops.cif")));
  EXPECT_EQ(bc.symkind, 1);
  EXPECT_EQ(bc.sgno, 14);

  // The mmCIF peptide: residues with every atom, the matrix's cell.
  ASSERT_TRUE(readfile(readcif, datafile("5i55.cif")));
  ASSERT_EQ(bc.natom, 218);
  ASSERT_NE(pdbat, nullptr);
  EXPECT_STREQ(bc.sghm, "P 1 21 1");
  // Selenomethionine, a HETATM of residue 1.
  EXPECT_EQ(std::string(pdbat[0].resname, 3), "MSE");
  EXPECT_EQ(pdbat[0].serial, 1);
  EXPECT_EQ(pdbat[0].resseq, 1);
  EXPECT_EQ(pdbat[0].kind, 2);
}

// A small structure around the lines under test.
std::string block(const std::string& items, const std::string& name = "test") {
  return "data_" + name + "\n" + items +
         "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nC1 0.1 0.2 0.3\n";
}

TEST_F(CifRead, CellEdgesInAngstromNanometresPicometres) {
  for (const char* items : {"_cell_length_a 5.4307(2)\n", "_cell_length_a_nm 0.54307\n", "_cell_length_a_pm 543.07\n"}) {
    SCOPED_TRACE(items);
    ASSERT_TRUE(readtext(readcif, block(std::string(items) + "_cell_length_b 5.4307\n_cell_length_c 5.4307\n")));
    EXPECT_NEAR(bc.cellabc[0], 5.4307, 1e-12);
  }
}

TEST_F(CifRead, ItemValues) {
  const std::string cell = "_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n";
  ASSERT_TRUE(readtext(readcif, block(cell + "_symmetry_space_group_name_H-M   'P 21/c'  # a comment\n"
                                             "_cell_angle_beta 100\n_symmetry_cell_setting Rhombohedral\n")));
  EXPECT_STREQ(bc.sghm, "P 21/c");
  EXPECT_EQ(bc.axtype, 1);
  // A value on the line after its name is not read.
  ASSERT_TRUE(readtext(readcif, block(cell + "_symmetry_space_group_name_H-M\n'P 21/c'\n")));
  EXPECT_STRNE(bc.sghm, "P 21/c");
}

TEST_F(CifRead, MissingCellWarnsAndStillImports) {
  ASSERT_TRUE(readtext(readcif, block("")));
  EXPECT_TRUE(ui.sawText(" Cell dimension(s) missing!"));
  EXPECT_EQ(bc.natom, 1);
}

TEST_F(CifRead, AtomRowsAndDisorderGroups) {
  const std::string text =
      "data_x\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n"
      "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
      "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_disorder_group\n"
      "O1 O 0.1 0.2 0.3 0.012(3) .\n"
      "N1 N 0.2 0.2 0.3 0.01 1  N2 N 0.3 0.2 0.3 0.01 -1\n"
      "C9 C 0.4 0.2 0.3 0.01 2\n"
      "S1 S 0.5 0.2 0.3 0.01 ?\n";
  ASSERT_TRUE(readtext(readcif, text));
  std::vector<std::string> labels;
  for (int i = 0; i < bc.natom; ++i) labels.push_back(label(i));
  EXPECT_EQ(labels, (std::vector<std::string>{"O1", "N1", "N2", "S1"}));
  EXPECT_EQ(inat[0].type, 8);
  ASSERT_NE(elip, nullptr);
  EXPECT_EQ(elip[0].tftype, 10);
  EXPECT_DOUBLE_EQ(elip[0].coef[0], 0.012);
}

// The thermal records come uncleared: those past the atoms (rows of a second disorder group
// counted but not stored, and the spare record) must still read as zero once the file is in,
// however the block was used before.
TEST_F(CifRead, ThermalRecordsPastTheAtomsAreZero) {
  std::string text =
      "data_x\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n"
      "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
      "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_disorder_group\n";
  constexpr int KEPT = 30, SKIPPED = 10;
  for (int i = 0; i < KEPT + SKIPPED; ++i)
    text += "C" + std::to_string(i + 1) + " C 0." + std::to_string(10 + i) + " 0.2 0.3 0.01 " + (i < KEPT ? "." : "2") + "\n";
  // Every block handed out filled with bytes that are no zeros (glibc; elsewhere a no-op).
  mallopt(M_PERTURB, 0x5A);
  const bool read = readtext(readcif, text);
  mallopt(M_PERTURB, 0);
  ASSERT_TRUE(read);
  ASSERT_EQ(bc.natom, KEPT);
  ASSERT_NE(elip, nullptr);
  EXPECT_EQ(elip[KEPT - 1].tftype, 10);
  const auto* bytes = reinterpret_cast<const unsigned char*>(elip + bc.natom);
  const std::size_t size = static_cast<std::size_t>(bc.natommax + 1 - bc.natom) * sizeof(_elip);
  EXPECT_EQ(std::count(bytes, bytes + size, 0), static_cast<std::ptrdiff_t>(size));
}

TEST_F(CifRead, CambridgeLabelsOfOtherMoleculesAreSkippedInACrystal) {
  const std::string atoms =
      "_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n"
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
      "C1 0.1 0.1 0.1\nC1A 0.2 0.2 0.2\nH1? 0.3 0.3 0.3\n";
  struct Case {
    const char* name;
    int impbound;
    std::vector<std::string> labels;
  } cases[] = {
      {"CSD_CIF_X", 0, {"C1", "H1?"}},
      {"CSD_CIF_X", 1, {"C1", "C1A", "H1?"}},
      {"csd_cif_x", 0, {"C1", "C1A", "H1?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.impbound));
    bc.impbound = c.impbound;
    ASSERT_TRUE(readtext(readcif, "data_" + std::string(c.name) + "\n" + atoms));
    std::vector<std::string> labels;
    for (int i = 0; i < bc.natom; ++i) labels.push_back(label(i));
    EXPECT_EQ(labels, c.labels);
  }
}

TEST_F(CifRead, OperatorRows) {
  const std::string head =
      "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_beta 100\n"
      "loop_\n_symmetry_equiv_pos_site_id\n_symmetry_equiv_pos_as_xyz\n";
  const std::string atoms =
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nC1 0.1 0.2 0.3\n";
  // The four operators of P 21/c, in the ways a file may split and quote them.
  const char* cases[] = {
      "1 'x, y, z'\n2 '-x, y+1/2, -z+1/2'\n3 '-x, -y, -z'\n4 'x, -y+1/2, z+1/2'\n",
      "1\n'x, y, z'\n2 '-x, y+1/2,\n -z+1/2'\n3\n\n# between\n'-x, -y, -z' 4 'x, -y+1/2, z+1/2'\n",
      "1 \"x, y, z\" 2 \"-x, y+1/2, -z+1/2\" 3 \"-x, -y, -z\" 4 \"x, -y+1/2, z+1/2\"\n",
  };
  for (const char* rows : cases) {
    SCOPED_TRACE(rows);
    ASSERT_TRUE(readtext(readcif, head + rows + atoms));
    EXPECT_EQ(bc.sgno, 14);
    EXPECT_EQ(bc.nsymop, 2);  // the inversion copies are the centric flag
    EXPECT_EQ(bc.natom, 1);
    EXPECT_FALSE(ui.sawText("Unable to assign space-group symbols"));
  }
}

// Symbols that name no group: with no operators beside them the structure is P1, as one
// without a symbol (it had no symmetry at all, and Calculate found no atoms); a symbol whose
// quote the line leaves open is the symbol after the quote.
TEST_F(CifRead, SymbolsThatNameNoGroup) {
  const std::string cell = "_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_beta 100\n";
  const std::string p1 = "Insufficient information to assign symmetry - default P1 will be used";
  struct Case {
    const char* items;
    const char* sghm;  // null: as the operators give it
    char letter;
    int atoms;    // generated by Calculate
    bool failed;  // "Space-group assignment failed"
    bool p1;      // the default P1 and its message
  } cases[] = {
      {"_symmetry_space_group_name_H-M 'Q 7'\n", "P1", 'P', 1, true, true},
      {"_symmetry_space_group_name_Hall '-Q 1'\n", "P1", 'P', 1, true, true},
      {"_symmetry_space_group_name_H-M 'P 1\n", "P 1", 'P', 1, false, false},
      {"_symmetry_space_group_name_H-M 'P 21/c\n", "P 21/c", 'P', 4, false, false},
      {"_symmetry_space_group_name_H-M \"C 2/c\n", "C 2/c", 'C', 8, false, false},
      // The operators stand in for a symbol that names no group.
      {"_symmetry_space_group_name_H-M 'Q 7'\nloop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x,-y,-z\n", nullptr, 'P', 2,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    ui.clear();
    ASSERT_TRUE(readtext(readcif, block(cell + c.items)));
    EXPECT_EQ(ui.sawText(p1), c.p1);
    EXPECT_EQ(ui.sawText("Space-group assignment failed"), c.failed);
    if (c.sghm) {
      EXPECT_STREQ(bc.sghm, c.sghm);
    }
    EXPECT_EQ(bc.latletter, c.letter);
    ui.clear();
    atomin();
    EXPECT_EQ(wxgen.calcerr, 0);
    EXPECT_EQ(bc.ngnatom, c.atoms);
    EXPECT_EQ(bc.nucellat, c.atoms);
  }
}

// Operators listed with their centring copies and no symbol: the user keeping the copies still
// gets the group, I 4 and F 2 2 2, not P 1.
TEST_F(CifRead, OperatorsWithTheirCentringCopiesKept) {
  struct Case {
    const char* ops;
    const char* question;
    const char* hm;
    int sgno;
  } cases[] = {
      {"'x,y,z' '-x,-y,z' '-y,x,z' 'y,-x,z' 'x+1/2,y+1/2,z+1/2' '-x+1/2,-y+1/2,z+1/2' '-y+1/2,x+1/2,z+1/2'"
       " 'y+1/2,-x+1/2,z+1/2'",
       "I lattice centering detected - do you want to remove extra operators?", "I_4", 79},
      {"'x,y,z' '-x,-y,z' 'x,-y,-z' '-x,y,-z' 'x,y+1/2,z+1/2' '-x,-y+1/2,z+1/2' 'x,-y+1/2,-z+1/2'"
       " '-x,y+1/2,-z+1/2' 'x+1/2,y,z+1/2' '-x+1/2,-y,z+1/2' 'x+1/2,-y,-z+1/2' '-x+1/2,y,-z+1/2'"
       " 'x+1/2,y+1/2,z' '-x+1/2,-y+1/2,z' 'x+1/2,-y+1/2,-z' '-x+1/2,y+1/2,-z'",
       "F lattice centering detected - do you want to remove extra operators?", "F_2_2_2", 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hm);
    calctest::freshstructure();
    ui.clear();
    ui.answers.assign(6, MB_NO);
    ASSERT_TRUE(readtext(readcif, "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
                                  "loop_\n_symmetry_equiv_pos_as_xyz\n" + std::string(c.ops) +
                                  "\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                                  "_atom_site_fract_z\nC1 0.1 0.2 0.3\n"));
    EXPECT_TRUE(ui.sawText(c.question));
    EXPECT_FALSE(ui.sawText("Unable to assign space-group symbols"));
    EXPECT_STREQ(bc.sghm, c.hm);
    EXPECT_EQ(bc.sgno, c.sgno);
  }
}

TEST_F(CifRead, UnknownLoopsAndItemsAreIgnored) {
  ASSERT_TRUE(readtext(readcif, block("loop_\n_publ_author_name\n_publ_author_address\n'Doe, J.' 'Here'\n"
                                      "'Roe, R.' 'There'\n_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n"
                                      "_unknown_item 3\n")));
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 4.0);
  EXPECT_EQ(bc.natom, 1);
}

// The loop forms CIF allows, each in a whole structure, read as gemmi reads them: names and
// values on one line, loops of one name, values on the line of the last name, loops ended by a
// data name, by another loop, by the next block and by the end of the file. An author loop
// whose value stands on the name's line ends there, and the items after it are read.
TEST_F(CifRead, LoopFormsAsGemmi) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  DataSetChoice::chosen = 1;
  // tools/gen_cifloops_fixture.py wrote the files and what gemmi read from them.
  const std::string folder = ORVEX_TESTDATA_DIR "/import/cifloops/";
  const auto rows = imptest::oraclerows(folder + "cifloops_gemmi.tsv");
  ASSERT_EQ(rows.size(), 7u);
  for (const imptest::OracleRow& r : rows) {
    SCOPED_TRACE(r.file);
    calctest::freshstructure();
    ui.clear();
    ASSERT_TRUE(readfile(readcif, folder + r.file));
    // The operators of a centric, body-centred group bring their questions; nothing else is said.
    for (const auto& m : ui.shown)
      EXPECT_NE(m.text.find("detected - do you want to remove extra operators?"), std::string::npos) << m.text;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(bc.cellabc[k], r.cell[k], 1e-6) << k;
      EXPECT_NEAR(bc.cellang[k], r.cell[k + 3], 1e-6) << k;
    }
    ASSERT_EQ(bc.natom, r.count(1));
    for (int i = 0; i < bc.natom; ++i) {
      const std::size_t at = 3 + 4 * static_cast<std::size_t>(i);
      ASSERT_LT(at + 3, r.rest.size());
      EXPECT_EQ(label(i), r.rest[at]);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(inat[i].xyz[k], std::stod(r.rest[at + 1 + k]), 1e-6);
    }
    atomin();
    EXPECT_EQ(wxgen.calcerr, 0);
    EXPECT_EQ(bc.sgno, r.count(0));
    EXPECT_EQ(bc.nucellat, r.count(2));
  }
}

// ---- rows that are no atoms

// A site whose coordinates the file does not know ("?", or a row of nothing but "?" and ".")
// is left out, and said once: with no atom left the import is refused and the structure in
// memory stays. A named atom's "." is its coordinate 0, as databases write it.
TEST_F(CifRead, SitesWithUnknownCoordinatesAreNoAtoms) {
  const std::string head = "data_u\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
                           "_symmetry_space_group_name_H-M 'P 1'\n"
                           "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  struct Case {
    const char* rows;
    std::vector<std::string> labels;  // none: refused
    const char* message;              // the one message of the rows, or null for none
  } cases[] = {
      {"? ? ? ?\n", {}, "WARNING - no atoms found"},
      {". . . .\n", {}, "WARNING - no atoms found"},
      {"? . . .\nC1 ? ? ?\n", {}, "WARNING - no atoms found"},
      {"C1 0.1 0.2 0.3\nH1 ? ? ?\n", {"C1"}, "Atom site with unknown coordinates left out: H1"},
      {"H1 0.5 ? 0.5\nC1 0.1 0.2 0.3\n? ? ? ?\nH3 ? 0.1 0.1\n", {"C1"},
       "3 atom sites with unknown coordinates left out, the first: H1"},
      {"Mn1 . . .\nF1 .5 . .\n", {"Mn1", "F1"}, nullptr},
      {"C1 0.1 0.2 0.3\n", {"C1"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    ASSERT_TRUE(readtext(readcif, block("_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n")));
    ui.clear();
    const bool read = readtext(readcif, head + c.rows);
    if (!read) abandonimport();  // as the dispatch does
    EXPECT_EQ(read, !c.labels.empty());
    if (c.message) {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, read ? c.message : c.message + std::string("\n") + dir.file("in.txt"));
    } else {
      EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    }
    std::vector<std::string> labels;
    for (int i = 0; i < bc.natom; ++i) labels.push_back(label(i));
    EXPECT_EQ(labels, read ? c.labels : std::vector<std::string>{"C1"});
    EXPECT_DOUBLE_EQ(bc.cellabc[1], read ? 6.0 : 4.0);
  }
}

// A loop whose values do not fill its rows is damaged: here the rows of an anisotropic loop
// whose header was lost, 42 values under the 4 names of an atom loop (gemmi refuses the file).
// It is said with its first name and counts, gives no atom, and the rest of the file is read:
// the 5 atoms of the whole loop after it. The same for a loop cut at the end of the file after
// a whole one, and for a damaged loop whose rows also carry factors.
TEST_F(CifRead, DamagedAtomLoopGivesNoAtom) {
  const std::string cell =
      "data_damaged\n_cell_length_a 7.1\n_cell_length_b 8.2\n_cell_length_c 9.3\n_cell_angle_alpha 90\n"
      "_cell_angle_beta 101.5\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1 21/c 1'\n";
  const std::string headless =
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
      "S1 0.01300 0.01700 0.01500 0.00000 0.00200 0.00000\n"
      "S2 0.01100 0.01400 0.01200 0.00100 0.00300 -0.00100\n"
      "O1 0.02000 0.02500 0.01900 -0.00200 0.00500 0.00100\n"
      "O2 0.02200 0.01800 0.02400 0.00300 0.00600 -0.00200\n"
      "N1 0.01500 0.01600 0.01700 0.00000 0.00400 0.00000\n"
      "C1 0.01800 0.01900 0.01600 0.00100 0.00500 0.00000\n";
  const std::string whole =
      "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
      "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
      "S1 S 0.11 0.22 0.33 0.015\nS2 S 0.41 0.12 0.23 0.013\nO1 O 0.21 0.32 0.13 0.021\n"
      "O2 O 0.31 0.42 0.03 0.022\nN1 N 0.05 0.15 0.45 0.016\n";
  const std::vector<std::string> five = {"S1", "S2", "O1", "O2", "N1"};
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"headless rows before a whole loop", cell + headless + whole,
       "Damaged loop of _atom_site_label: 42 values for 4 names - its atoms are left out"},
      {"a loop cut at the end of the file",
       cell + whole + "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                      "C7 0.1 0.2 0.3\nC8 0.4",
       "Damaged loop of _atom_site_label: 6 values for 4 names - its atoms are left out"},
      {"factors in the rows of a damaged loop", cell + whole +
           "loop_\n_atom_site_label\n_atom_site_aniso_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
           "_atom_site_fract_z\n_atom_site_aniso_U_11\nC7 S1 0.1 0.2 0.3 0.5\nC8 S2 0.4\n_cell_length_a 7.1\n",
       "Damaged loop of _atom_site_label: 9 values for 6 names - its atoms are left out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calctest::freshstructure();
    ui.clear();
    ASSERT_TRUE(readtext(readcif, c.text));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.message);
    std::vector<std::string> labels;
    for (int i = 0; i < bc.natom; ++i) labels.push_back(label(i));
    EXPECT_EQ(labels, five);
    for (int i = 0; i < bc.natom; ++i) EXPECT_GT(inat[i].type, 0) << label(i);
    EXPECT_DOUBLE_EQ(inat[0].xyz[0], 0.11);
    ASSERT_NE(elip, nullptr);
    EXPECT_EQ(elip[0].tftype, 10);  // the factor of the damaged loop's row is not taken
    EXPECT_DOUBLE_EQ(elip[0].coef[0], 0.015);
    atomin();
    EXPECT_EQ(wxgen.calcerr, 0);
    EXPECT_EQ(bc.nucellat, 20);
  }
}

TEST_F(CifRead, AnisotropicLoopFindsItsAtoms) {
  const std::string text = block("_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n") +
                           "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
                           "_atom_site_aniso_U_33\n_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n"
                           "_atom_site_aniso_U_23\nC1 0.01 0.02 0.03(1) 0.001 0 0\nX9 0 0 0 0 0 0\n";
  ASSERT_TRUE(readtext(readcif, text));
  ASSERT_NE(elip, nullptr);
  EXPECT_EQ(elip[0].tftype, 8);
  EXPECT_DOUBLE_EQ(elip[0].coef[2], 0.03);
  EXPECT_TRUE(ui.sawText("Temperature factor atom label not identified"));
}

TEST_F(CifRead, BlockEndsAtTheNextBlockOrEnd) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  DataSetChoice::chosen = 1;
  for (const char* end : {"data_next\n", "#END\n"}) {
    SCOPED_TRACE(end);
    ASSERT_TRUE(readtext(readcif, block("_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n") + end +
                                      "_cell_length_a 9\n"));
    EXPECT_DOUBLE_EQ(bc.cellabc[0], 5.0);
  }
}

TEST_F(CifRead, TwoBlocksAskWhichOne) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  const std::string cell = "_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n";
  const std::string text = block(cell, "first") + "data_second\n" + cell +
                           "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                           "N1 0 0 0\nN2 0.5 0.5 0.5\n";
  DataSetChoice::chosen = 2;
  DataSetChoice::opened = 0;
  ASSERT_TRUE(readtext(readcif, text));
  EXPECT_EQ(DataSetChoice::opened, 1);
  EXPECT_EQ(wxgen.ndatasets, 2);
  EXPECT_EQ(getxdatnam(1), "first");
  EXPECT_STREQ(wxgen.title, "second");
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(0), "N1");
}


TEST_F(CifRead, FailureKeepsTheStructureInMemory) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  ASSERT_TRUE(readfile(readcif, datafile("amcsd_KCl_rocksalt_Fm3m_ops_only.cif")));
  atomin();
  wxgen.datastate = DataState::calculated;
  const int ucatoms = bc.nucellat;

  const std::string cell = "_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n";
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"no block", "_cell_length_a 5\nloop_\n_atom_site_label\nC1\n", "No data_ line found"},
      {"chooser cancelled", block(cell, "one") + block(cell, "two"), nullptr},
  };
  DataSetChoice::chosen = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    EXPECT_FALSE(readtext(readcif, c.text));
    EXPECT_EQ(limpfile, nullptr);
    abandonimport();  // as the dispatch does
    if (c.message) {
      EXPECT_TRUE(ui.sawText(c.message + std::string("\n") + dir.file("in.txt")));
    }
    EXPECT_EQ(bc.natom, 2);
    EXPECT_EQ(bc.nucellat, ucatoms);
    EXPECT_DOUBLE_EQ(bc.cellabc[0], 6.2879);
    EXPECT_EQ(wxgen.datastate, DataState::calculated);
  }
}

TEST_F(CifRead, MmcifRowsCarryResidues) {
  const std::string text =
      "data_m\n_cell.length_a 30\n_cell.length_b 40\n_cell.length_c 50\n"
      "loop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n_atom_site.label_atom_id\n"
      "_atom_site.label_comp_id\n_atom_site.label_asym_id\n_atom_site.label_seq_id\n_atom_site.auth_seq_id\n"
      "_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n"
      "HETATM 1201 O O HOH A . 301 1.0 2.0 3.0\n"
      "ATOM 7 C CA GLY BC 12 99 4.0 5.0 6.0\n";
  ASSERT_TRUE(readtext(readcif, text));
  ASSERT_EQ(bc.natom, 2);
  ASSERT_NE(pdbat, nullptr);
  EXPECT_EQ(pdb.present, 1);
  EXPECT_EQ(pdbat[0].kind, 2);
  EXPECT_EQ(std::string(pdbat[0].resname, 3), "HOH");
  EXPECT_EQ(pdbat[0].chain, 'A');
  EXPECT_EQ(pdbat[0].resseq, 0);
  EXPECT_EQ(pdbat[0].serial, 1201);
  EXPECT_EQ(pdbat[1].kind, 1);
  EXPECT_EQ(pdbat[1].resseq, 12);
  EXPECT_EQ(pdbat[1].chain, 'B');
  EXPECT_EQ(label(1), "CA");
  EXPECT_EQ(inat[1].type, 6);
  // Cartesian atoms in the unit Cartesian cell.
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 1.0);
  EXPECT_DOUBLE_EQ(inat[1].xyz[2], 6.0);
}

// Atoms of a small-molecule loop before the mmCIF loop keep their places beside the residues.
TEST_F(CifRead, AtomsBeforeTheSwitchToPdbModeStay) {
  const std::string text =
      "data_m\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
      "ZN1 0.1 0.1 0.1\n"
      "loop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.label_atom_id\n_atom_site.label_comp_id\n"
      "_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\nATOM 5 CA ALA 1 2 3\n";
  ASSERT_TRUE(readtext(readcif, text));
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(0), "ZN1");
  ASSERT_NE(pdbat, nullptr);
  EXPECT_EQ(pdbat[0].serial, 0);
  EXPECT_EQ(pdbat[1].serial, 5);
  EXPECT_EQ(std::string(pdbat[1].resname, 3), "ALA");
}

TEST_F(CifRead, SmallMoleculeLoopStaysOutOfPdbMode) {
  ASSERT_TRUE(readtext(readcif, block("_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n")));
  EXPECT_EQ(pdb.present, 0);
}

// A monoclinic matrix: the cell comes back from it as gemmi has it for 3DG1.
TEST_F(CifRead, FractionalisationMatrixRowByRow) {
  ASSERT_TRUE(readfile(readcif, datafile("3dg1_final_refmac_column_order.cif")));
  EXPECT_NEAR(bc.cellabc[0], 41.400, 1e-3);
  EXPECT_NEAR(bc.cellang[1], 115.88, 0.01);
  EXPECT_EQ(bc.sgno, 5);
  EXPECT_EQ(bc.natom, 41);
}

// ---- values: a quote ends a quoted value only where a blank or the line end follows

// A nucleic acid: names with quotes, a text field in the atom loop and keywords in a text field
// before it; tools/gen_cifsym_fixture.py wrote every atom as gemmi reads it.
TEST_F(CifRead, NucleicAcidNamesWithQuotesAsGemmi) {
  std::ifstream in(ORVEX_TESTDATA_DIR "/import/nucleic_quotes_gemmi.tsv");
  struct Atom {
    std::string name, resname;
    int z;
    double xyz[3];
  };
  std::vector<Atom> atoms;
  for (Atom a; in >> a.name >> a.z >> a.xyz[0] >> a.xyz[1] >> a.xyz[2] >> a.resname;) atoms.push_back(a);
  ASSERT_EQ(atoms.size(), 52u);
  ASSERT_TRUE(readfile(readcif, ORVEX_TESTDATA_DIR "/import/nucleic_quotes.cif"));
  ASSERT_EQ(bc.natom, static_cast<int>(atoms.size()));
  ASSERT_NE(pdbat, nullptr);
  for (int i = 0; i < bc.natom; ++i) {
    const Atom& a = atoms[static_cast<std::size_t>(i)];
    SCOPED_TRACE(a.name);
    EXPECT_EQ(label(i), a.name);
    EXPECT_EQ(inat[i].type, a.z);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(inat[i].xyz[k], a.xyz[k], 1e-9);
    EXPECT_EQ(std::string(pdbat[i].resname, strnlen(pdbat[i].resname, 3)), a.resname);
  }
}

TEST_F(CifRead, QuotedValuesEndAtAQuoteBeforeABlank) {
  const std::string head =
      "data_q\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n"
      "_symmetry_space_group_name_H-M 'P 21/c' # it's monoclinic\n"
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  struct Case {
    const char* rows;
    std::vector<std::string> labels;
  } cases[] = {
      {"'a'b' 0.1 0.1 0.1\n\"O5'\" 0.2 0.2 0.2 'C4\"' 0.3 0.3 0.3\n", {"a'b", "O5'", "C4\""}},
      // Quotes inside unquoted values are characters; doubled quotes stay two.
      {"O5' 0.1 0.1 0.1 H5'' 0.2 0.2 0.2 \"H5''\" 0.3 0.3 0.3\n", {"O5'", "H5''", "H5''"}},
      // One value with its blank, which the label keeps as "_".
      {"'x y' 0.1 0.1 0.1 'ab''c' 0.2 0.2 0.2\n", {"x_y", "ab''c"}},
      // A quoted value open at the line end goes on; the rule holds on the next line too.
      {"'O5\n' 0.1 0.1 0.1 'C1'x\ny' 0.2 0.2 0.2\n", {"O5", "C1'xy"}},
      // A text field is one value, whatever its lines begin with.
      {"N1\n;0.1\n_cell_length_a 9\nloop_\n# not a comment\n;\n0.1 0.1\nC2 0.2\n;0.2\n; 0.2 C3 0.3 0.3 0.3\n",
       {"N1", "C2", "C3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    ASSERT_TRUE(readtext(readcif, head + c.rows));
    std::vector<std::string> labels;
    for (int i = 0; i < bc.natom; ++i) labels.push_back(label(i));
    EXPECT_EQ(labels, c.labels);
    EXPECT_DOUBLE_EQ(bc.cellabc[0], 5.0);
  }
  EXPECT_STREQ(bc.sghm, "P 21/c");

  // Text fields of items are not read, and hide what their lines look like.
  ASSERT_TRUE(readtext(readcif, block("_cell_length_a 5\n_cell_length_b 5\n_publ_section_abstract\n"
                                      ";\n_cell_length_c 9\ndata_other\nloop_\n_atom_site_label\nX1\n;\n"
                                      "_cell_length_c 5\n")));
  EXPECT_DOUBLE_EQ(bc.cellabc[2], 5.0);
  ASSERT_EQ(bc.natom, 1);
  EXPECT_EQ(label(0), "C1");
}

// Rows whose values stand anywhere on lines of any length: every start and end of a value
// before, at and after a multiple of 64 bytes, between blanks, tabs and bytes above 127, with
// LF or CR LF line ends and the last row without a line end.
TEST_F(CifRead, RowValuesAtAnyPlaceOfLongLines) {
  const std::string head =
      "data_r\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n"
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  const std::string gaps[] = {" ", "\t", "  \t ", "\xa0", " \xff\t"};
  for (const char* end : {"\n", "\r\n"}) {
    std::string text = head;
    std::vector<std::string> labels;
    std::vector<double> xs;
    for (int lead = 0; lead <= 130; ++lead) {
      const std::string& gap = gaps[lead % 5];
      const std::string name = "A" + std::string(static_cast<size_t>(lead % 3), 'b') + std::to_string(lead);
      const double x = 0.001 * lead;
      char number[32];
      std::snprintf(number, sizeof number, "%.3f", x);
      // One row goes on on the next line, one line holds a quoted label after its row.
      std::string row = name + std::string(static_cast<size_t>(lead), lead % 2 ? ' ' : '\t') + gap + number + gap +
                        "0.2" + (lead == 90 ? std::string(end) : gap) + std::string(static_cast<size_t>(lead % 7), '0') +
                        "0.3" + std::string(static_cast<size_t>(lead % 4), ' ');
      if (lead == 70) row += " 'q r' 0.4 0.4 0.4";
      text += row + (lead == 130 ? "" : end);
      labels.push_back(name);
      xs.push_back(x);
      if (lead == 70) {
        labels.push_back("q_r");
        xs.push_back(0.4);
      }
    }
    SCOPED_TRACE(end);
    ASSERT_TRUE(readtext(readcif, text));
    ASSERT_EQ(bc.natom, static_cast<int>(labels.size()));
    for (int i = 0; i < bc.natom; ++i) {
      EXPECT_EQ(label(i), labels[static_cast<size_t>(i)]);
      EXPECT_DOUBLE_EQ(inat[i].xyz[0], xs[static_cast<size_t>(i)]) << i;
      EXPECT_DOUBLE_EQ(inat[i].xyz[1], labels[static_cast<size_t>(i)] == "q_r" ? 0.4 : 0.2) << i;
      EXPECT_DOUBLE_EQ(inat[i].xyz[2], labels[static_cast<size_t>(i)] == "q_r" ? 0.4 : 0.3) << i;
    }
  }
}

// Labels and type symbols go into their fields alike wherever their text lies: in the file's
// own text (a plain row, its last value at the very end of the file) or put together from the
// pieces of a quoted value over two lines. A label is kept to 15 characters, which the
// Cambridge database rule reads the last of, and to 7 in the atom.
TEST_F(CifRead, RowFieldsAsTheirValuesGiveThem) {
  const std::string head =
      "_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n"
      "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
      "_atom_site_fract_z\n";
  // Labels of 1 to 21 characters that end in a letter only past the 15th, so that the rule
  // skips none of them when the label is cut where it must be.
  std::vector<std::string> names;
  for (int length = 1; length <= 21; ++length) {
    std::string name = length == 1 ? "7" : "C" + std::string(static_cast<size_t>(length - 1), '7');
    if (length > 15) name.back() = 'x';
    names.push_back(name);
  }
  const std::string symbols[] = {"C", "Fe", "O" + std::string(80, 'q')};
  std::string plain, pieces;
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string& symbol = symbols[k % 3];
    char row[32];
    std::snprintf(row, sizeof row, " 0.1 %.2f 0.3", 0.04 * static_cast<double>(k + 1));
    plain += names[k] + " " + symbol + row + (k + 1 == names.size() ? "" : "\n");
    const size_t cut = names[k].size() / 2;
    pieces += "'" + names[k].substr(0, cut) + "\n" + names[k].substr(cut) + "' '" + symbol.substr(0, 1) + "\n" +
              symbol.substr(1) + "'" + row + "\n";
  }
  for (const char* block : {"data_x\n", "data_CSD_CIF_X\n"}) {
    std::vector<std::vector<std::string>> labels;
    std::vector<std::vector<int>> types;
    for (const std::string& rows : {plain, pieces}) {
      SCOPED_TRACE(std::string(block) + (&rows == &plain ? "plain" : "pieces"));
      bc.impbound = 0;
      ASSERT_TRUE(readtext(readcif, block + head + rows));
      ASSERT_EQ(bc.natom, static_cast<int>(names.size()));
      labels.emplace_back();
      types.emplace_back();
      for (int i = 0; i < bc.natom; ++i) {
        labels.back().push_back(label(i));
        types.back().push_back(inat[i].type);
        EXPECT_EQ(label(i), names[static_cast<size_t>(i)].substr(0, 7));
        EXPECT_EQ(inat[i].type, i % 3 == 1 ? 26 : i % 3 == 0 ? 6 : 8) << i;
      }
    }
    EXPECT_EQ(labels[0], labels[1]);
    EXPECT_EQ(types[0], types[1]);
  }
}

// A row sets only the values its loop has: those of a row of the loop before do not stay,
// as a row without a type symbol, displacement or occupancy after rows that had them shows.
TEST_F(CifRead, ValuesOfOneLoopStayOutOfTheNext) {
  const std::string text =
      "data_x\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n"
      "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
      "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_occupancy\n"
      "Fe1 O 0.1 0.2 0.3 0.02 0.5\nFe2 O 0.2 0.2 0.3 0.03 0.25\n"
      "loop_\n_atom_site_label\n_atom_site_fract_y\n"
      "Fe3 0.4\nFe4 0.6\n";
  ASSERT_TRUE(readtext(readcif, text));
  ASSERT_EQ(bc.natom, 4);
  ASSERT_NE(elip, nullptr);
  const struct {
    const char* label;
    int type, tftype;
    double x, y, z, u;
  } expected[] = {
      {"Fe1", 8, TfType::uiso, 0.1, 0.2, 0.3, 0.02},
      {"Fe2", 8, TfType::uiso, 0.2, 0.2, 0.3, 0.03},
      {"Fe3", 26, TfType::sphere, 0.0, 0.4, 0.0, 0.0},
      {"Fe4", 26, TfType::sphere, 0.0, 0.6, 0.0, 0.0},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i].label);
    EXPECT_EQ(label(i), expected[i].label);
    EXPECT_EQ(inat[i].type, expected[i].type);
    EXPECT_EQ(elip[i].tftype, expected[i].tftype);
    EXPECT_DOUBLE_EQ(elip[i].coef[0], expected[i].u);
    EXPECT_DOUBLE_EQ(inat[i].xyz[0], expected[i].x);
    EXPECT_DOUBLE_EQ(inat[i].xyz[1], expected[i].y);
    EXPECT_DOUBLE_EQ(inat[i].xyz[2], expected[i].z);
  }
}

// ---- loops that refer to each other, in either order

// `text` with the loop that begins with the name `second` moved before the one that begins
// with `first`, the two being next to each other.
std::string swaploops(const std::string& text, const std::string& first, const std::string& second) {
  const std::size_t a = text.find("loop_\n" + first + "\n");
  const std::size_t b = text.find("loop_\n" + second + "\n");
  const std::size_t end = text.find("loop_\n", b + 1);
  return text.substr(0, a) + text.substr(b, end - b) + text.substr(a, b - a) + text.substr(end);
}

TEST_F(CifRead, AnisotropicLoopBeforeTheAtomLoop) {
  std::ifstream in(datafile("cod_2013551_MgI2_P-3m1_aniso.cif"));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(readtext(readcif, text));
  ASSERT_NE(elip, nullptr);
  std::vector<std::vector<double>> usual;
  for (int i = 0; i < bc.natom; ++i) usual.emplace_back(elip[i].coef, elip[i].coef + 6);

  const std::string swapped = swaploops(text, "_atom_site_label", "_atom_site_aniso_label");
  ASSERT_LT(swapped.find("_atom_site_aniso_label"), swapped.find("_atom_site_label\n"));
  ui.clear();
  ASSERT_TRUE(readtext(readcif, swapped));
  EXPECT_FALSE(ui.sawText("Temperature factor atom label not identified"));
  ASSERT_NE(elip, nullptr);
  ASSERT_EQ(bc.natom, static_cast<int>(usual.size()));
  for (int i = 0; i < bc.natom; ++i) {
    EXPECT_EQ(elip[i].tftype, 8);
    EXPECT_EQ(std::vector<double>(elip[i].coef, elip[i].coef + 6), usual[static_cast<std::size_t>(i)]) << i;
  }
}

// ---- symmetry from the file's operators

// The images in the unit cell of each atom, as tools/gen_cifsym_fixture.py counted them with gemmi.
int gemmiimages(const std::string& file) {
  std::ifstream in(ORVEX_TESTDATA_DIR "/import/cifsym_gemmi.tsv");
  std::string name, atom;
  int n = 0, total = 0;
  while (in >> name >> atom >> n)
    if (name == file) total += n;
  return total;
}

// The reverse setting of R: the operators' centrings alone, not the obverse ones of the letter.
TEST_F(CifRead, ReverseRhombohedralOperatorsAsGemmi) {
  const int expected = gemmiimages("r3m_reverse_ops_only.cif");
  ASSERT_EQ(expected, 30);
  for (int checkxyz : {0, 1}) {
    SCOPED_TRACE(checkxyz);
    calctest::freshstructure();
    wxgen.checkxyz = checkxyz;
    ASSERT_TRUE(readfile(readcif, ORVEX_TESTDATA_DIR "/import/r3m_reverse_ops_only.cif"));
    EXPECT_EQ(bc.lattice, Lattice::primitive);
    atomin();
    EXPECT_EQ(bc.nucellat, expected);
  }
}

// The sign a unit-cell atom's moment takes from the operation that made it: the structure keeps
// the time-reversal sign times the determinant when the symmetry operates on spins.
int timereversal(const _uc& u) {
  const double* r = smat[u.symop - 1].rot;
  const double det = r[0] * (r[4] * r[8] - r[5] * r[7]) - r[1] * (r[3] * r[8] - r[5] * r[6]) +
                     r[2] * (r[3] * r[7] - r[4] * r[6]);
  const int g = u.code >= 5 ? -1 : 1;
  return u.spin * g * (det < 0 ? -1 : 1);
}

// Moments of the Ni planes (111) of NiO alternate: the sign of a site (i/4, j/4, k/4) of the
// magnetic cell is that of (-1)^((i+j+k)/2).
int nioplane(const double* xyz) {
  const long q = std::lround(2.0 * (xyz[0] + xyz[1] + xyz[2]));
  return q % 2 == 0 ? 1 : -1;
}

// A magnetic CIF of the test data, and the same in the names of the older dictionary
// ("_space_group_symop.magn_operation_xyz" for "_space_group_symop_magn_operation.xyz").
std::pair<std::string, std::string> magneticfile(const std::string& name, const std::string& kind = "") {
  std::ifstream in(ORVEX_TESTDATA_DIR "/import/" + name);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string older = text;
  for (const char* part : {"operation", "centering"}) {
    const std::string now = "_space_group_symop_magn_" + kind + part + ".";
    for (std::size_t p; (p = older.find(now)) != std::string::npos;)
      older.replace(p, now.size(), "_space_group_symop.magn_" + kind + part + "_");
  }
  EXPECT_NE(older, text);
  return {text, older};
}

TEST_F(CifRead, MagneticOperatorsGiveTheMagneticCell) {
  const auto [text, older] = magneticfile("nio_magnetic_cell.mcif");
  const int expected = gemmiimages("nio_magnetic_cell.mcif");
  ASSERT_EQ(expected, 64);
  for (const std::string* t : {&text, static_cast<const std::string*>(&older)}) {
    calctest::freshstructure();
    ui.clear();
    ASSERT_TRUE(readtext(readcif, *t, "nio.mcif"));
    EXPECT_FALSE(ui.sawText("Insufficient information to assign symmetry - default P1 will be used"));
    // Its 32 pure translations make no group of the table: said once, and no failure.
    EXPECT_FALSE(ui.sawText("Add2ListSeitzMx failed"));
    int unassigned = 0;
    for (const auto& s : ui.shown) unassigned += s.text == "Unable to assign space-group symbols";
    EXPECT_LE(unassigned, 1);
    EXPECT_EQ(bc.magsym, 1u);
    // Each operation keeps the sign of the centring it came with.
    ASSERT_GT(bc.nsymmat, 0);
    for (int i = 0; i < bc.nsymmat; ++i) {
      const double* r = smat[i].rot;
      const double det = r[0] * (r[4] * r[8] - r[5] * r[7]) - r[1] * (r[3] * r[8] - r[5] * r[6]) +
                         r[2] * (r[3] * r[7] - r[4] * r[6]);
      EXPECT_EQ(smat[i].spin, nioplane(smat[i].trans) * (det < 0 ? -1 : 1)) << bc.symop[i];
    }
    atomin();
    ASSERT_EQ(bc.nucellat, expected);
    // The unit cell once more, with the matrices the calculation built, to look at its atoms.
    ucarray();
    calcunitcell();
    int nickel = 0;
    for (int i = 0; i < bc.nucatoms; ++i) {
      if (uc[i].inatno != 1) continue;
      ++nickel;
      EXPECT_EQ(timereversal(uc[i]), nioplane(uc[i].xyz)) << uc[i].xyz[0] << " " << uc[i].xyz[1] << " " << uc[i].xyz[2];
    }
    EXPECT_EQ(nickel, 32);
  }

  // A centring that reverses time is kept with its sign, not taken for the lattice's.
  const std::string anti =
      "data_anti\n_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n"
      "loop_\n_space_group_symop_magn_operation.xyz\nx,y,z,+1\n-x,-y,-z,+1\n"
      "loop_\n_space_group_symop_magn_centering.xyz\nx,y,z,+1\nx+1/2,y+1/2,z+1/2,-1\n"
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nFe1 0.1 0.2 0.3\n";
  calctest::freshstructure();
  ASSERT_TRUE(readtext(readcif, anti, "anti.mcif"));
  atomin();
  ASSERT_EQ(bc.nucellat, 4);
  ucarray();
  calcunitcell();
  for (int i = 0; i < bc.nucatoms; ++i) {
    const bool shifted = std::fabs(uc[i].xyz[0] - 0.6) < 1e-6 || std::fabs(uc[i].xyz[0] - 0.4) < 1e-6;
    EXPECT_EQ(timereversal(uc[i]), shifted ? -1 : 1) << uc[i].xyz[0];
  }
}

// A plain file read after a magnetic one: its operators reverse no time, whatever the last
// structure left in the records, by either choice of the symmetry and with or without a symbol.
TEST_F(CifRead, PlainOperatorsAfterAMagneticFileKeepNoSigns) {
  const std::string ops =
      "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x,-y,-z\n-x,y+1/2,-z+1/2\nx,-y+1/2,z+1/2\n"
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nFe1 0.1 0.2 0.3\n";
  const std::string cell = "_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_beta 100\n";
  for (const char* symbol : {"", "_symmetry_space_group_name_H-M 'P 1 21/c 1'\n"})
    for (int checkxyz : {0, 1}) {
      SCOPED_TRACE(std::string(symbol) + " checkxyz " + std::to_string(checkxyz));
      calctest::freshstructure();
      ASSERT_TRUE(readtext(readcif, magneticfile("nio_magnetic_cell.mcif").first, "nio.mcif"));
      wxgen.checkxyz = checkxyz;
      ASSERT_TRUE(readtext(readcif, "data_plain\n" + cell + symbol + ops, "plain.cif"));
      EXPECT_EQ(bc.magsym, 0u);
      atomin();
      ASSERT_GT(bc.nsymmat, 0);
      // The signs a group built from its symbol has: the determinant, as for axial vectors.
      for (int i = 0; i < bc.nsymmat; ++i) {
        const double* r = smat[i].rot;
        const double det = r[0] * (r[4] * r[8] - r[5] * r[7]) - r[1] * (r[3] * r[8] - r[5] * r[6]) +
                           r[2] * (r[3] * r[7] - r[4] * r[6]);
        EXPECT_EQ(smat[i].spin, det < 0 ? -1 : 1) << bc.symop[i];
      }
    }
}

// Displacement factors given as B are taken as U = B / 8 pi^2, as those given as U are; a
// column of factors in a form the reader does not know is said, once, and not left as zeros
// without a word.
TEST_F(CifRead, AnisotropicFactorsInB) {
  const std::string atoms =
      block("_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_symmetry_space_group_name_H-M 'P 1'\n");
  const std::string bloop =
      "loop_\n_atom_site_aniso_label\n_atom_site_aniso_type_symbol\n_atom_site_aniso_B_11\n_atom_site_aniso_B_22\n"
      "_atom_site_aniso_B_33\n_atom_site_aniso_B_12\n_atom_site_aniso_B_13\n_atom_site_aniso_B_23\n"
      "C1 C 1.25(3) 0.98 2.5 -0.11 0.07 0.0312\n";
  ASSERT_TRUE(readtext(readcif, atoms + bloop));
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
  ASSERT_NE(elip, nullptr);
  EXPECT_EQ(elip[0].tftype, 8);
  const double b[6] = {1.25, 0.98, 2.5, -0.11, 0.07, 0.0312};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(elip[0].coef[k], b[k] / (8 * M_PI * M_PI), 1e-9) << k;

  struct Case {
    const char* what;
    std::string names;
    const char* message;
  } cases[] = {
      {"beta of the core names", "_atom_site_aniso_beta_11\n_atom_site_aniso_beta_22\n_atom_site_aniso_beta_33\n",
       "Anisotropic factor columns not read: _atom_site_aniso_beta_11, _atom_site_aniso_beta_22, "
       "_atom_site_aniso_beta_33"},
      {"dotted U", "_atom_site_aniso.U_11\n_atom_site_aniso_U_11_su\n_atom_site_aniso_ratio\n",
       "Anisotropic factor column not read: _atom_site_aniso.U_11"},
  };
  for (const Case& c : cases) {
    for (const char* label : {"_atom_site_aniso_label", "_atom_site_aniso.label"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + label);
      ui.clear();
      const std::string loop = "loop_\n" + std::string(label) + "\n" + c.names + "C1 1 2 3\n";
      // Twice: the same column in two loops is one message still.
      ASSERT_TRUE(readtext(readcif, atoms + loop + loop));
      int told = 0;
      for (const auto& s : ui.shown) told += s.text.find("Anisotropic factor") != std::string::npos;
      EXPECT_EQ(told, 1);
      EXPECT_TRUE(ui.sawText(c.message));
      // No zeros in place of what was not read.
      EXPECT_TRUE(elip == nullptr || elip[0].tftype != 8);
    }
  }
  // An mmCIF loop of factors is no loop of the reader's: nothing to say.
  ui.clear();
  ASSERT_TRUE(readtext(readcif, atoms + "loop_\n_atom_site_anisotrop.id\n_atom_site_anisotrop.U[1][1]\n1 0.01\n"));
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
}

// The operators of an incommensurate magnetic structure in superspace: the 3-D part of each,
// with its time-reversal sign; those that differ only in the internal coordinate are one.
TEST_F(CifRead, SuperspaceMagneticOperators) {
  const auto [text, older] = magneticfile("cr_incommensurate.mcif", "ssg_");
  for (const std::string* t : {&text, static_cast<const std::string*>(&older)}) {
    calctest::freshstructure();
    ui.clear();
    ASSERT_TRUE(readtext(readcif, *t, "cr.mcif"));
    EXPECT_FALSE(ui.sawText("Insufficient information to assign symmetry - default P1 will be used"));
    EXPECT_FALSE(ui.sawText("Add2ListSeitzMx failed"));
    EXPECT_EQ(bc.magsym, 1u);
    ASSERT_EQ(bc.natom, 1);
    atomin();
    EXPECT_EQ(bc.nucellat, 2);  // body-centred
    ucarray();
    calcunitcell();
    ASSERT_EQ(bc.nucatoms, 2);
    EXPECT_NEAR(uc[1].xyz[0] + uc[1].xyz[1] + uc[1].xyz[2] - (uc[0].xyz[0] + uc[0].xyz[1] + uc[0].xyz[2]), 1.5, 1e-9);
  }
}

// Magnetic operators that do not parse: one message with their count, however many.
TEST_F(CifRead, BadMagneticOperatorsOneMessage) {
  std::string text = "data_bad\n_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n"
                     "loop_\n_space_group_symop_magn_operation.id\n_space_group_symop_magn_operation.xyz\n"
                     "1 x,y,z,+1\n";
  for (int k = 0; k < 60; ++k) text += std::to_string(k + 2) + " x,y,q" + std::to_string(k) + ",+1\n";
  text += "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nFe1 0.1 0.2 0.3\n";
  ASSERT_TRUE(readtext(readcif, text, "bad.mcif"));
  int told = 0;
  for (const auto& s : ui.shown) told += s.text.find("Failed to parse") != std::string::npos;
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(ui.sawText("Failed to parse 60 symmetry operators, the first: x,y,q0,+1"));
  EXPECT_EQ(bc.natom, 1);
}

// ---- every atom of a large cell once

// 10^5 random atoms in a P1 cell of 100 A, one in each cell of a grid of 50 x 50 x 40 and a
// little away from its faces, so that no two are within the tolerance of a duplicate: every
// one is imported, in the cell, and in the standard window, once.
TEST_F(CifRead, RandomAtomsOfALargeCellAllKeptOnce) {
  calctest::freshstructure();
  const int n = 100000;
  std::string text = "data_random\n_cell_length_a 100\n_cell_length_b 100\n_cell_length_c 100\n"
                     "_symmetry_space_group_name_H-M 'P 1'\n"
                     "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  std::mt19937 random(5);
  std::uniform_real_distribution<double> u(0.05, 0.95);
  char line[96];
  for (int i = 0; i < n; ++i) {
    const double x = (i % 50 + u(random)) / 50, y = (i / 50 % 50 + u(random)) / 50, z = (i / 2500 + u(random)) / 40;
    std::snprintf(line, sizeof line, "C%d %.6f %.6f %.6f\n", i + 1, x, y, z);
    text += line;
  }
  ASSERT_TRUE(readtext(readcif, text, "random.cif"));
  ASSERT_EQ(bc.natom, n);
  atomin();
  EXPECT_EQ(wxgen.calcerr, 0);
  EXPECT_EQ(bc.nucellat, n);
  ASSERT_EQ(bc.ngnatom, n);
  std::vector<int> images(static_cast<size_t>(n) + 1, 0);
  for (int i = 0; i < bc.ngnatom; ++i) ++images[static_cast<size_t>(gnatom[i].inatno)];
  EXPECT_EQ(std::count(images.begin() + 1, images.end(), 1), n);
}

// ---- bad input: a message at most, and no overrun
TEST_F(CifRead, OversizedInputIsBounded) {
  std::string wide = "data_w\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\nloop_\n";
  for (int k = 0; k < 36; ++k) wide += "_unknown_" + std::to_string(k) + "\n";
  wide += "_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  std::string row;
  for (int k = 0; k < 36; ++k) row += std::string(100, 'v') + " ";
  wide += row + std::string(100, 'L') + " 0.1 0.2 0.3\n" + row + "C2 0.5 0.5 0.5\n";
  ASSERT_TRUE(readtext(readcif, wide));
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(0), std::string(7, 'L'));
  EXPECT_EQ(label(1), "C2");

  // 300 operators: 192 kept, one message.
  std::string many = "data_o\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\nloop_\n_symmetry_equiv_pos_as_xyz\n";
  for (int k = 0; k < 300; ++k) many += "'x,y,z+" + std::to_string(k) + "'\n";
  many += "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nC1 0 0 0\n";
  ui.clear();
  (void)readtext(readcif, many);
  int messages = 0;
  for (const auto& s : ui.shown) messages += s.text.find("More than 192 symmetry operators") != std::string::npos;
  EXPECT_EQ(messages, 1);

  // A quote open at the end of the file, and a block of nothing but loop words.
  for (const std::string& text : {block("") + "loop_\n_symmetry_equiv_pos_as_xyz\n'x,y",
                                  std::string("data_\nloop_\nloop_\n_atom_site_label\n'\n")}) {
    ui.clear();
    if (!readtext(readcif, text)) abandonimport();
  }

  // Garbage: a message, and the structure before it stays.
  ASSERT_TRUE(readtext(readcif, block("_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n")));
  ui.clear();
  EXPECT_FALSE(readtext(readcif, std::string("\x01\xff\xfe garbage\n\n\x7f\x80")));
  abandonimport();
  EXPECT_TRUE(ui.sawText("No data_ line found\n" + dir.file("in.txt")));
  ASSERT_EQ(bc.natom, 1);
  EXPECT_EQ(label(0), "C1");
}

TEST(CifHelpers, NumbersWithUncertainties) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"1.234(5)", 1.234}, {"?", 0}, {".", 0}, {"-0.5", -0.5}, {"abc", 0}, {"12(3)e", 12}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(cif::fpnostd(c.text), c.value) << c.text;
  EXPECT_EQ(cif::intnostd("12(1)"), 12);
  EXPECT_EQ(cif::intnostd("."), 0);
}

// Every number reads as from_chars reads the part before its uncertainty, to the last bit, as a
// value of its own and in place in a text: hand-picked forms and random decimals of 1 to 17
// digits. nan and inf stay what they are,
// a number beyond a double is an infinity and one below it 0, for the import to refuse or keep.
TEST(CifHelpers, NumbersAsFromChars) {
  auto reference = [](const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    if (p < end && *p == '+') ++p;
    double v = 0.0;
    const auto r = std::from_chars(p, end, v);
    if (r.ec == std::errc::result_out_of_range) {
      const double d = std::strtod(std::string(p, r.ptr).c_str(), nullptr);
      return std::isinf(d) ? d : 0.0;
    }
    if (r.ec != std::errc()) return 0.0;
    return v;
  };
  std::vector<std::string> texts = {"0",     "-0",    "-0.0",  "1.",     ".5",     "-.5",    "+2.5",  "+-5",
                                    "--5",   "1.2.3", "1e3",   "1.5E-2", "12.5e",  "0.1",    "0.3(1)", "007.25",
                                    "-",     "+",     ".",     "1,5",    "2.(3)",  "999999999999999", "9999999999999999",
                                    "0.000000000000001", "123456.789012345", "1e400", "inf", "nan",
                                    "-1e400", "1e-400", "-Infinity", "NaN(1)", "1e999(3)", "0.12345678",
                                    "0.123456789", "-0.00000001(2)", "1234567.12345678", "12345678.12345678",
                                    "1.12345678e2", "0.1234567(8)", "5.0000000"};
  std::mt19937 random(11);
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 17);
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    std::string t = random() % 3 == 0 ? "-" : "";
    for (int k = 0; k < digits; ++k) {
      if (k == point) t += '.';
      t += static_cast<char>('0' + random() % 10);
    }
    if (random() % 4 == 0) t += "(12)";
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    const double got = cif::fpnostd(t), want = reference(t);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << t << ": " << got << " for " << want;
    // In place, followed by bytes that would make another number.
    for (const char* after : {"12345678", "\0\0\0\0\0\0\0\0", "e5555555", ".9999999"}) {
      const std::string text = t + std::string(after, 8);
      const double inplace = cif::fpnostdpadded(std::string_view(text.data(), t.size()));
      EXPECT_EQ(std::memcmp(&inplace, &want, sizeof inplace), 0) << t << ": " << inplace << " for " << want;
    }
  }
}

TEST(CifHelpers, LinesToSkip) {
  struct Case {
    const char* line;
    bool kept;
    const char* trimmed;
  } cases[] = {{"  _cell_length_a 5  ", true, "_cell_length_a 5"}, {"# comment", false, ""},
               {"   ", false, ""},                                   {"\t \t# x", false, ""},
               {"C1 0 0 0 # note", true, "C1 0 0 0 # note"}};
  for (const Case& c : cases) {
    std::string s = c.line;
    EXPECT_EQ(cif::trimcline(s), c.kept) << c.line;
    if (c.kept) {
      EXPECT_EQ(s, c.trimmed);
    }
  }
}

}  // namespace
