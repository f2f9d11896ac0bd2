// The settings table against spglib and cctbx (fixture written by tools/gen_sgfixture.py),
// the fixed tables of the library, and its error reporting.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "core/uimessages.h"
#include "symmetry/sginfo.h"
#include "symmetry/sglookup.h"
#include "symmetry/sgmatrix.h"
#include "tests/symmetry/fixture.h"

namespace {

// Walks the rows until one whose Hall pointer is null. That closing row is not counted, and the
// walk relies on it to stop inside the table.
int tableSize() {
  int n = 0;
  while (TabSgName[n].Hall != nullptr) ++n;
  return n;
}

// Turns a spaced full symbol into the form of the table's labels, so "P 1 21/c 1" becomes
// "P_1_21/c_1". It works on its own copy of the text.
std::string underscored(std::string s) {
  for (char& c : s)
    if (c == ' ') c = '_';
  return s;
}

// One label more than there are '=' signs: "P_2 = P_1_2_1" gives 2, and a text without '=' gives
// 1.
int labelCount(const char* labels) {
  int n = 1;
  for (const char* p = labels; *p; ++p) n += *p == '=';
  return n;
}

}  // namespace

TEST(SgTable, HoldsTheSettingsInOrderWithTheirLabelCounts) {
  // Stops the test on a wrong size, because the loop below indexes 530 rows without looking for
  // the closing row.
  ASSERT_EQ(tableSize(), 530);
  std::map<int, int> byCount;
  std::set<int> numbers;
  for (int i = 0; i < 530; ++i) {
    const T_TabSgName& e = TabSgName[i];
    ++byCount[labelCount(e.Labels)];
    numbers.insert(e.Number);
    // Equal neighbours are allowed, as several settings share one number; only a falling number
    // breaks the order.
    if (i > 0) {
      EXPECT_LE(TabSgName[i - 1].Number, e.Number) << i;
    }
    EXPECT_TRUE(e.Hall[0] == ' ' || e.Hall[0] == '-') << e.Hall;
    EXPECT_LE(std::strlen(e.Hall), static_cast<size_t>(MaxLenHallSymbol));
    T_ExtInfo ext;
    EXPECT_EQ(ParseExtension(e.Extension, &ext), 0) << e.Extension;
  }
  // 425 + 97 + 8 is 530, so these three counts leave no row with any other number of labels.
  EXPECT_EQ(byCount[1], 425);
  EXPECT_EQ(byCount[2], 97);
  EXPECT_EQ(byCount[3], 8);
  EXPECT_EQ(numbers.size(), 230u);
}

TEST(SgTable, AgreesWithSpglibAndCctbxRowByRow) {
  auto rows = readSymmetryFixture("sgsettings_oracle.tsv");
  ASSERT_EQ(rows.size(), 530u);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& f = rows[i];
    ASSERT_EQ(f.size(), 8u) << i;
    const T_TabSgName& e = TabSgName[i];
    // The table keeps a blank where a Hall symbol has no leading minus, so the fixture's text gets
    // one before the two are compared.
    std::string spglibHall = f[2][0] == '-' ? f[2] : " " + f[2];
    EXPECT_EQ(e.Hall, spglibHall) << i;
    // Each fixture row carries the number twice, in columns 1 and 5, and the extension twice, in
    // columns 3 and 6; the table must match both.
    EXPECT_EQ(e.Number, std::stoi(f[1])) << i;
    EXPECT_EQ(e.Number, std::stoi(f[5])) << i;
    EXPECT_EQ(e.Extension, f[3]) << i;
    EXPECT_EQ(e.Extension, f[6]) << i;
    // The setting's own full symbol is the only label, or the second of a monoclinic one.
    std::string labels = e.Labels;
    std::string full = underscored(f[7]);
    if (e.Number >= 3 && e.Number <= 15) {
      size_t eq = labels.find(" = ");
      ASSERT_NE(eq, std::string::npos) << labels;
      std::string second = labels.substr(eq + 3);
      // Cuts off a third label if there is one: "C_2 = B_1_1_2 = B_2" leaves "B_1_1_2". With only
      // two labels find gives npos and substr keeps the whole rest.
      second = second.substr(0, second.find(" = "));
      EXPECT_EQ(second, full) << i;
    } else {
      EXPECT_EQ(labels, full) << i;
    }
  }
}

TEST(SgTable, SchoenfliesSymbolsAreSpglibs) {
  auto rows = readSymmetryFixture("sgsettings_oracle.tsv");
  ASSERT_EQ(rows.size(), 530u);
  EXPECT_STREQ(SchoenfliesSymbols[0], "");
  // The symbols are indexed by space-group number, with an empty text at 0, so settings of one
  // group check the same entry again.
  for (const auto& f : rows) EXPECT_EQ(SchoenfliesSymbols[std::stoi(f[1])], f[4]);
}

TEST(SgTable, MonoclinicLabelsFollowTheShortFullAndOldStandardRule) {
  struct Case {
    int number;
    const char* ext;
    const char* labels;
  };
  // The b settings carry two labels, short and full; the c settings add the old short form as a
  // third. The last two rows are not monoclinic and have just one.
  const Case cases[] = {
      {3, "b", "P_2 = P_1_2_1"},
      {5, "c2", "C_2 = B_1_1_2 = B_2"},
      {7, "c3", "P_c = P_1_1_b = P_b"},
      {8, "c2", "C_m = B_1_1_m = B_m"},
      {9, "-c1", "C_c = B_1_1_b = B_b"},
      {12, "c2", "C_2/m = B_1_1_2/m = B_2/m"},
      {13, "c3", "P_2/c = P_1_1_2/b = P_2/b"},
      {14, "b1", "P_21/c = P_1_21/c_1"},
      {14, "c3", "P_21/c = P_1_1_21/b = P_21/b"},
      {15, "-c1", "C_2/c = B_1_1_2/b = B_2/b"},
      {62, "", "P_n_m_a"},
      {227, "1", "F_d_-3_m"},
  };
  for (const Case& c : cases) {
    const T_TabSgName* found = nullptr;
    for (const T_TabSgName* e = TabSgName; e->Hall; ++e)
      if (e->Number == c.number && std::strcmp(e->Extension, c.ext) == 0) found = e;
    ASSERT_NE(found, nullptr) << c.number << ":" << c.ext;
    EXPECT_STREQ(found->Labels, c.labels);
  }
}

TEST(SgTables, RotationRowsHaveTheirOrderAndAxis) {
  int rows = 0;
  // A row of order 0 closes this table.
  for (const T_TabXtalRotMx* r = TabXtalRotMx; r->Order != 0; ++r, ++rows) {
    EXPECT_EQ(GetRotMxOrder(r->RMx), r->Order) << rows;
    int image[3];
    // A rotation leaves its own axis in place, so the image must equal the axis vector component
    // by component.
    RotMx_t_Vector(image, r->RMx, r->AxisVector, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(image[i], r->AxisVector[i]) << rows;
  }
  EXPECT_EQ(rows, 12);

  int product[9];
  // The two matrices of a pair must cancel out, giving the matrix that the next test pairs with
  // the primitive lattice.
  RotMxMultiply(product, RMx_3_111, RMx_3i111);
  EXPECT_EQ(std::memcmp(product, CCMx_PP, sizeof product), 0);
  RotMxMultiply(product, RMx_4_001, RMx_4i001);
  EXPECT_EQ(std::memcmp(product, CCMx_PP, sizeof product), 0);
}

// Each centred-to-primitive matrix turns every centring vector of its lattice into a whole
// lattice vector, and its determinant counts the centring vectors.
TEST(SgTables, CentredToPrimitiveMatricesFitTheirLattices) {
  struct Case {
    const int* mx;
    const T_LatticeInfo* li;
  };
  const Case cases[] = {
      {CCMx_PP, &LI_P},   {CCMx_AP, &LI_A},   {CCMx_BP, &LI_B},   {CCMx_CP, &LI_C},
      {CCMx_IP, &LI_I},   {CCMx_FP, &LI_F},   {CCMx_RP_z, &LI_R}, {CCMx_RP_y, &LI_R},
      {CCMx_SP_x, &LI_S}, {CCMx_SP_y, &LI_S}, {CCMx_TP_x, &LI_T}, {CCMx_TP_z, &LI_T},
  };
  for (const Case& c : cases) {
    int det = deterRotMx(c.mx);
    // The sign of the determinant depends on the choice of axes, so only its size is compared with
    // the number of vectors.
    EXPECT_EQ(det < 0 ? -det : det, c.li->nTr) << static_cast<char>(c.li->Code);
    for (int k = 0; k < c.li->nTr; ++k) {
      int v[3];
      RotMx_t_Vector(v, c.mx, c.li->Tr + 3 * k, STBF);
      // Tr is a flat array with three integers per vector. The OR is zero only when all three
      // components are.
      EXPECT_EQ(v[0] | v[1] | v[2], 0) << static_cast<char>(c.li->Code) << " vector " << k;
    }
  }
}

TEST(SgError, KeepsTheFirstTextUntilCleared) {
  ClrSgError();
  SetSgError("Error: Illegal lattice code");
  SetSgError("Error: Can't build Hall Symbol");
  SetSgErrorF("Internal Error: Input/Output HallSymbol mismatch: %s <> %s", " P 2", " P 2y");
  EXPECT_STREQ(SgError, "Error: Illegal lattice code");

  ClrSgError();
  EXPECT_EQ(SgError, nullptr);
  // The inserted symbols begin with a blank, which is why the expected text has two blanks in a
  // row before each of them.
  SetSgErrorF("Internal Error: Input/Output HallSymbol mismatch: %s <> %s", " P 2", " P 2y");
  SetSgErrorF("Internal Error: Input/Output HallSymbol mismatch: %s <> %s", "x", "y");
  EXPECT_STREQ(SgError, "Internal Error: Input/Output HallSymbol mismatch:  P 2 <>  P 2y");

  // A formatted text longer than the buffer is cut, never written past it.
  ClrSgError();
  std::string longSymbol(300, 'P');
  SetSgErrorF("Internal Error: Input/Output HallSymbol mismatch: %s <> %s", longSymbol.c_str(),
              "x");
  // 300 letters and the fixed words overfill the buffer, so the kept text takes all of it but the
  // byte of the terminator.
  EXPECT_EQ(std::strlen(SgError), sizeof SgErrorBuffer - 1);
  ClrSgError();
}

TEST(SgError, ShownUnderMessageOrAsUnknown) {
  ScopedScriptedUi ui;
  ClrSgError();
  // No error is set at this point, so the fallback text must appear.
  ShowSgError();
  SetSgError("Space-group symbol not found in Int. Tables list");
  ShowSgError();
  ClrSgError();
  // Both messages must have been recorded before they are read by index.
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Unknown error in SgInfo");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(ui.shown[1].text, "Space-group symbol not found in Int. Tables list");
}
