// Crystal system from the cell, completing a cell from its system, the space group from a
// symbol or number, and the standard boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "import/cifread.h"
#include "import/impcell.h"
#include "import/imprecords.h"
#include "import/pdbread.h"
#include "tests/import/importfixture.h"
#include "tests/import/readerfixture.h"
#include "tests/support/bcguard.h"

namespace {

using imptest::ImportTest;

TEST(setisyst, CrystalSystemFromTheCell) {
  BcGuard guard;
  struct Case {
    double cell[6];
    int axtype;
    unsigned rhomb;
    int monoaxis;  // -1 not looked at
  } cases[] = {
      {{5, 5, 5, 90, 90, 90}, 7, 0, -1},       {{1, 1, 1, 90, 90, 90}, 8, 0, -1},
      {{5, 5, 7, 90, 90, 90}, 5, 0, -1},       {{5, 7, 7, 90, 90, 90}, 3, 0, -1},
      {{5, 5, 5, 80, 80, 80}, 4, 1, -1},       {{5, 5, 6, 80, 80, 80}, 1, 0, -1},
      {{5, 5, 7, 90, 90, 120}, 6, 0, -1},      {{5, 6, 7, 90, 90, 120}, 2, 0, 2},
      {{5, 6, 7, 90.005, 100, 90}, 2, 0, 0},   {{5, 6, 7, 100, 90, 90}, 2, 0, 1},
      {{5, 6, 7, 80, 85, 95}, 1, 0, -1},       {{5.00005, 5, 5, 90, 90, 90}, 7, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.cell));
    for (int k = 0; k < 3; ++k) {
      bc.cellabc[k] = c.cell[k];
      bc.cellang[k] = c.cell[k + 3];
    }
    bc.monoaxis = -1;
    setisyst();
    EXPECT_EQ(bc.axtype, c.axtype);
    EXPECT_EQ(bc.rhombaxes, c.rhomb);
    if (c.monoaxis >= 0) {
      EXPECT_EQ(bc.monoaxis, c.monoaxis);
    }
  }
}

// The cell vectors as columns: a along x, b in the xy plane, then the whole turned by `turn`.
Mat33 cellvectors(const double cell[6], const Mat33& turn) {
  const double d = M_PI / 180;
  const double ca = std::cos(cell[3] * d), cb = std::cos(cell[4] * d), cg = std::cos(cell[5] * d);
  const double sg = std::sin(cell[5] * d);
  const double cy = (ca - cb * cg) / sg;
  const Vec3 a{cell[0], 0, 0};
  const Vec3 b{cell[1] * cg, cell[1] * sg, 0};
  const Vec3 c{cell[2] * cb, cell[2] * cy, cell[2] * std::sqrt(1 - cb * cb - cy * cy)};
  return turn * transpose(Mat33::fromRows(a, b, c));
}

TEST(cellfromfractional, TheCellOfItsMatrixInAnyFrame) {
  const double d = M_PI / 180;
  const Mat33 aboutz = Mat33::fromRows({std::cos(30 * d), -std::sin(30 * d), 0}, {std::sin(30 * d), std::cos(30 * d), 0},
                                       {0, 0, 1});
  const Mat33 aboutx = Mat33::fromRows({1, 0, 0}, {0, std::cos(50 * d), -std::sin(50 * d)},
                                       {0, std::sin(50 * d), std::cos(50 * d)});
  const double cells[][6] = {
      {5, 5, 5, 90, 90, 90},
      {41.4, 4.785, 18.594, 90, 115.88, 90},  // 3dg1, monoclinic
      {4.9019, 4.9019, 5.3988, 90, 90, 120},  // quartz
      {5, 6, 7, 80, 85, 95},
      {3, 3, 3, 20, 20, 20},  // an acute rhombohedron
      {2, 3, 4, 120, 110, 100},
  };
  for (const Mat33& turn : {Mat33::identity(), aboutx * aboutz}) {
    for (const auto& cell : cells) {
      SCOPED_TRACE(testing::PrintToString(cell));
      Mat33 tofrac;
      ASSERT_TRUE(inverse(cellvectors(cell, turn), tofrac));
      double abc[3], angles[3];
      ASSERT_TRUE(cellfromfractional(tofrac, abc, angles));
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(abc[k], cell[k], 1e-9) << k;
        EXPECT_NEAR(angles[k], cell[k + 3], 1e-9) << k;
      }
    }
  }
}

// A matrix written with six decimals, as a PDB SCALE record holds it, gives the cell the file
// meant: edges that the rounding alone moved apart are equal again, angles it moved off 90 or
// 120 degrees are those; edges further apart than the rounding can move them stay apart.
TEST(cellfromfractional, TheRoundingOfSixDecimalsLeft) {
  struct Case {
    double cell[6];
    double meant[6];
  } cases[] = {
      {{81.234, 81.234, 50.5, 90, 90, 120}, {81.234, 81.234, 50.5, 90, 90, 120}},
      {{312.7, 312.7, 98.1, 90, 90, 120}, {312.7, 312.7, 98.1, 90, 90, 120}},
      {{9.6, 9.6, 19.0, 90, 90, 90}, {9.6, 9.6, 19.0, 90, 90, 90}},
      {{227.3, 227.3, 227.3, 90, 90, 90}, {227.3, 227.3, 227.3, 90, 90, 90}},
      {{61.7, 74.2, 88.9, 90, 104.3, 90}, {61.7, 74.2, 88.9, 90, 104.3, 90}},
      {{100.0, 100.02, 50.0, 90, 90, 90}, {100.0, 100.02, 50.0, 90, 90, 90}},  // orthorhombic, a near b
      // elements of few decimals (0.1, 0.2, 0.05), written with trailing zeros
      {{10.0, 5.0, 20.0, 90, 90, 90}, {10.0, 5.0, 20.0, 90, 90, 90}},
      {{10.0, 10.0, 10.0, 90, 90, 90}, {10.0, 10.0, 10.0, 90, 90, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.cell));
    Mat33 tofrac;
    ASSERT_TRUE(inverse(cellvectors(c.cell, Mat33::identity()), tofrac));
    for (auto& row : tofrac.m)
      for (double& v : row) v = std::round(v * 1e6) / 1e6;
    double abc[3], angles[3];
    ASSERT_TRUE(cellfromfractional(tofrac, abc, angles));
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(abc[k], c.meant[k], 2.5e-6 * c.meant[k] * c.meant[k]) << k;
      if (c.meant[k + 3] == 90 || c.meant[k + 3] == 120) {
        EXPECT_EQ(angles[k], c.meant[k + 3]) << k;
      }
    }
    for (int p = 0; p < 3; ++p)
      for (int q = p + 1; q < 3; ++q)
        if (c.meant[p] == c.meant[q]) {
          EXPECT_EQ(abc[p], abc[q]) << p << q;
        } else {
          EXPECT_NE(abc[p], abc[q]) << p << q;
        }
  }
}

TEST(cellfromfractional, ASingularMatrixLeavesTheCell) {
  Mat33 flat = Mat33::identity();
  flat.m[2][2] = 0;
  double abc[3] = {1, 2, 3}, angles[3] = {70, 80, 90};
  EXPECT_FALSE(cellfromfractional(flat, abc, angles));
  EXPECT_EQ(abc[2], 3.0);
  EXPECT_EQ(angles[0], 70.0);
}

TEST(completecell, FillsTheCellFromItsSystem) {
  struct Case {
    int axtype, rhombaxes;
    double in[6], out[6];
    int monoaxis;
  } cases[] = {
      {2, 0, {5, 6, 7, 100, 90, 90}, {5, 6, 7, 90, 100, 90}, 1},
      {2, 0, {5, 6, 7, 90, 90, 110}, {5, 6, 7, 90, 110, 90}, 2},
      {2, 0, {5, 6, 7, 90, 95, 90}, {5, 6, 7, 90, 95, 90}, 0},
      {4, 2, {5, 0, 0, 80, 0, 0}, {5, 5, 5, 80, 80, 80}, 0},
      {4, 0, {5, 0, 7, 90, 90, 0}, {5, 5, 7, 90, 90, 120}, 0},
      {4, 1, {5, 0, 7, 90, 90, 0}, {5, 5, 7, 90, 90, 120}, 0},  // hexagonal axes named as such
      {5, 0, {5, 0, 7, 90, 90, 90}, {5, 5, 7, 90, 90, 90}, 0},
      {6, 0, {5, 0, 7, 90, 90, 0}, {5, 5, 7, 90, 90, 120}, 0},
      {7, 0, {5, 0, 0, 0, 0, 0}, {5, 5, 5, 0, 0, 0}, 0},  // angles are the filter's to enter
      {1, 0, {5, 6, 7, 80, 85, 95}, {5, 6, 7, 80, 85, 95}, 0},
  };
  for (const Case& c : cases) {
    _lsymm s{};
    s.axtype = c.axtype;
    s.rhombaxes = c.rhombaxes;
    std::memcpy(s.cell, c.in, sizeof s.cell);
    completecell(s);
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(s.cell[k], c.out[k]) << c.axtype << " " << k;
    EXPECT_EQ(s.monoaxis, c.monoaxis) << c.axtype;
  }
}

TEST_F(ImportTest, GroupByNumberKeepsTheNumberKind) {
  calctest::setcell(5, 6, 7, 90, 100, 90);
  bc.axtype = 2;
  std::strcpy(bc.sgnumber, "14");
  ASSERT_TRUE(assignsym(2));
  EXPECT_EQ(bc.symkind, 2);
  EXPECT_EQ(bc.symopt, 1);
  EXPECT_EQ(bc.sgno, 14);
  EXPECT_STREQ(bc.sgnumber, "14:b1");
  EXPECT_EQ(bc.nsymop, 2);
}

TEST_F(ImportTest, GroupTakesTheLatticeOfItsHallSymbol) {
  struct Case {
    int kind;
    const char* text;
    int lattice;
    char letter;
  } cases[] = {{2, "225", 5, 'F'}, {1, "-I 4 2 3", 6, 'I'}, {0, "C 1 2/c 1", 4, 'C'}, {0, "P 21/c", 1, 'P'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bc.lattice = 1;
    bc.latletter = 'P';
    char* field = c.kind == 0 ? bc.sghm : c.kind == 1 ? bc.sghall : bc.sgnumber;
    std::strcpy(field, c.text);
    ASSERT_TRUE(assignsym(c.kind));
    EXPECT_EQ(bc.lattice, c.lattice);
    EXPECT_EQ(bc.latletter, c.letter);
  }
}

TEST_F(ImportTest, AFailedAssignmentKeepsTheSymmetryOption) {
  bc.symopt = 4;
  std::strcpy(bc.sghm, "Q 99");
  EXPECT_FALSE(assignsym(0));
  EXPECT_TRUE(ui.sawText("Space-group assignment failed"));
  EXPECT_EQ(bc.symopt, 4);
  EXPECT_STREQ(bc.sghall, "Q 99");
}

TEST_F(ImportTest, StandardBoundaryIsTheUnitCellOrMoleculesInTheCrystal) {
  imptest::BondDialogs dialogs;
  calctest::setcell(5, 5, 5);
  bc.lattice = 0;
  bc.transoff[0] = 1;
  bc.impmolec = 0;
  bc.impgenbonds = 0;
  bc.bnddefopt = 1;
  stdbound(0);
  EXPECT_EQ(bc.bndoption, 1);
  EXPECT_EQ(bc.lattice, 1);
  EXPECT_EQ(bc.facesymbnd, 2);
  EXPECT_EQ(bc.nformbnd, 6);
  EXPECT_EQ(bc.nformdisp, 6);
  EXPECT_EQ(bc.transoff[0], 0);
  EXPECT_EQ(dialogs.opened, 0);

  // Bonds that exist: the question, and Yes deletes them.
  ASSERT_EQ(ialinbo(2), 1);
  bc.nbond = 2;
  stdbound(0);
  EXPECT_TRUE(ui.sawText("Delete existing bonds ?"));
  EXPECT_EQ(bc.nbond, 0);
  EXPECT_EQ(inbo, nullptr);

  // A molecule, or "Generate bonds": the dialog; CCDC FDAT molecules have their own bonds.
  struct Case {
    int impmolec, impgenbonds, impno, dialogs, bndoption;
  } cases[] = {{1, 0, IMPCIF, 1, 8}, {0, 1, IMPCIF, 1, 1}, {1, 0, IMPFDAT, 0, 8}, {2, 1, IMPFDAT, 1, 8}};
  for (const Case& c : cases) {
    dialogs.opened = 0;
    bc.impmolec = c.impmolec;
    bc.impgenbonds = c.impgenbonds;
    wxgen.impno = c.impno;
    stdbound(0);
    EXPECT_EQ(dialogs.opened, c.dialogs) << c.impmolec << c.impgenbonds << c.impno;
    EXPECT_EQ(bc.bndoption, c.bndoption);
  }
}

}  // namespace

namespace {

using imptest::ReaderTest;
using CellOfAMatrix = ReaderTest;

// A hexagonal protein crystal, P 61 2 2 with a = 147.9 A, whose matrix of six decimals gives
// gamma 120.0034 degrees and edges a and b 0.004 A apart: imported as the crystal the file
// means, without a word about the axes, from PDB SCALE records and from the mmCIF matrix.
TEST_F(CellOfAMatrix, SixDecimalsGiveTheCellMeant) {
  const std::string pdb =
      "CRYST1  147.900  147.900   50.500  90.00  90.00 120.00 P 61 2 2     12          \n"
      "SCALE1      0.006761  0.003904  0.000000        0.00000                         \n"
      "SCALE2      0.000000  0.007807  0.000000        0.00000                         \n"
      "SCALE3      0.000000  0.000000  0.019802        0.00000                         \n"
      "ATOM      1  N   ALA A   1      11.104  13.207   2.100  1.00 20.00           N  \n"
      "ATOM      2  CA  ALA A   1      12.560  13.317   2.339  1.00 20.00           C  \n"
      "ATOM      3  C   ALA A   1      13.021  14.701   1.892  1.00 20.00           C  \n"
      "END\n";
  std::string mmcif =
      "data_hex\n_cell.length_a 147.900\n_cell.length_b 147.900\n_cell.length_c 50.500\n"
      "_cell.angle_alpha 90.00\n_cell.angle_beta 90.00\n_cell.angle_gamma 120.00\n"
      "_symmetry.space_group_name_H-M 'P 61 2 2'\n";
  const char* matrix[9] = {"0.006761", "0.003904", "0.000000", "0.000000", "0.007807",
                           "0.000000", "0.000000", "0.000000", "0.019802"};
  for (int k = 0; k < 9; ++k)
    mmcif += "_atom_sites.fract_transf_matrix[" + std::to_string(k / 3 + 1) + "][" + std::to_string(k % 3 + 1) + "] " +
             matrix[k] + "\n";
  for (int k = 1; k <= 3; ++k) mmcif += "_atom_sites.fract_transf_vector[" + std::to_string(k) + "] 0.00000\n";
  mmcif +=
      "loop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n_atom_site.label_atom_id\n"
      "_atom_site.label_comp_id\n_atom_site.label_asym_id\n_atom_site.label_seq_id\n"
      "_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n"
      "ATOM 1 N N ALA A 1 11.104 13.207 2.100\nATOM 2 C CA ALA A 1 12.560 13.317 2.339\n"
      "ATOM 3 C C ALA A 1 13.021 14.701 1.892\n";
  struct Case {
    const char* what;
    bool (*reader)(int);
    std::string text;
  } cases[] = {{"PDB", qpdb, pdb}, {"mmCIF", readcif, mmcif}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calctest::freshstructure();
    ui.clear();
    ASSERT_TRUE(readtext(c.reader, c.text));
    for (const auto& s : ui.shown) EXPECT_EQ(s.text.find("does not match axis type"), std::string::npos) << s.text;
    EXPECT_EQ(bc.axtype, AxesType::hexagonal);
    EXPECT_EQ(bc.sgno, 178);
    EXPECT_EQ(bc.cellabc[0], bc.cellabc[1]);
    EXPECT_NEAR(bc.cellabc[0], 147.9, 0.01);
    EXPECT_EQ(bc.cellang[2], 120.0);
  }
}

}  // namespace
