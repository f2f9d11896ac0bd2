// The Shubnikov symbol parsers: flags, magnetic generators, the cleaned symbol and the
// messages; and the magnetic group they lead to, against spglib's magnetic database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "core/records.h"
#include "core/uimessages.h"
#include "symmetry/sginfo.h"
#include "symmetry/sgservice.h"
#include "symmetry/sgxyz.h"
#include "symmetry/shubnikov.h"
#include "symmetry/symnote.h"
#include "tests/support/bcguard.h"
#include "tests/symmetry/fixture.h"

namespace {

// The caller's part: the symbol stored, the flags cleared and sginput filled.
int runparsehm(const char* symbol, int itvolume, int axtype) {
  std::snprintf(bc.sghm, sizeof bc.sghm, "%s", symbol);
  std::snprintf(sginput, SGINPUTLEN, "%s", symbol);
  std::memset(bc.sgflags, 0, sizeof bc.sgflags);
  bc.itvolume = itvolume;
  bc.axtype = axtype;
  return parsehm();
}

std::vector<int> setflags() {
  std::vector<int> on;
  for (int i = 0; i < 18; ++i)
    if (bc.sgflags[i]) on.push_back(i);
  return on;
}

std::vector<int> matrix(int k) { return std::vector<int>(bc.magops[k], bc.magops[k] + 9); }

const std::vector<int> TwoB = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
const std::vector<int> MirrorB = {1, 0, 0, 0, -1, 0, 0, 0, 1};
const std::vector<int> MirrorC = {1, 0, 0, 0, 1, 0, 0, 0, -1};
const std::vector<int> FourC = {0, -1, 0, 1, 0, 0, 0, 0, 1};
const std::vector<int> MirrorA = {-1, 0, 0, 0, 1, 0, 0, 0, 1};

TEST(Parsehm, MarksFlagsGeneratorsAndCleanedSymbol) {
  struct Case {
    const char* symbol;
    int itvolume, axtype;
    int result;
    std::vector<int> flags;
    const char* sginput;
    int nmagops;
  } cases[] = {
      {"P 21/c'", 0, AxesType::monoclinic, 1, {4}, "P 21/c", 2},
      {"P 21/c'", 1, AxesType::monoclinic, 1, {6}, "P 21/c", 2},
      {"Pc 21/c", 0, AxesType::monoclinic, 1, {13}, "P 21/c", 2},
      {"PS 21/c", 0, AxesType::monoclinic, 1, {11, 12, 13}, "P 21/c", 2},
      {"P 4'/m m m", 0, AxesType::tetragonal, 1, {5}, "P 4/m m m", 3},
      {"P 21 21 21", 0, AxesType::orthorhombic, 0, {}, "P 21 21 21", 3},
      {"P_21_21_21'", 0, AxesType::orthorhombic, 1, {5}, "P_21_21_21", 3},
      {"P -1'", 0, AxesType::triclinic, 1, {0}, "P -1", 1},
      {"R -3 m:R", 0, AxesType::trigonal, 0, {}, "R -3 m:R", 2},
      {"P 1 21/c' 1", 0, AxesType::monoclinic, 1, {4}, "P 1 21/c 1", 2},
      // a stored symbol with its other forms: the first is parsed
      {"B_1_1_2' = B_2'", 0, AxesType::monoclinic, 1, {5}, "B_1_1_2", 1},
  };
  for (const Case& c : cases) {
    BcGuard guard;
    ScopedScriptedUi ui;
    EXPECT_EQ(runparsehm(c.symbol, c.itvolume, c.axtype), c.result) << c.symbol;
    EXPECT_EQ(setflags(), c.flags) << c.symbol;
    EXPECT_STREQ(sginput, c.sginput) << c.symbol;
    EXPECT_EQ(bc.nmagops, c.nmagops) << c.symbol;
    EXPECT_TRUE(ui.shown.empty()) << c.symbol << ": " << ui.shown[0].text;
  }
}

TEST(Parsehm, GeneratorMatricesAndTheirTimeReversal) {
  BcGuard guard;
  ScopedScriptedUi ui;
  ASSERT_EQ(runparsehm("P 21/c'", 0, AxesType::monoclinic), 1);
  EXPECT_EQ(matrix(0), TwoB);
  EXPECT_EQ(matrix(1), MirrorB);
  EXPECT_EQ(bc.magwork[0], 0);
  EXPECT_EQ(bc.magwork[1], 1);

  ASSERT_EQ(runparsehm("P 4'/m m m", 0, AxesType::tetragonal), 1);
  EXPECT_EQ(matrix(0), MirrorC);
  EXPECT_EQ(matrix(1), FourC);
  EXPECT_EQ(matrix(2), MirrorA);
  EXPECT_EQ(std::vector<int>(bc.magwork, bc.magwork + 3), (std::vector<int>{0, 1, 0}));

  // rhombohedral axes: the 3-fold along [111] barred, then the mirror normal to [1-10]
  ASSERT_EQ(runparsehm("R -3 m:R", 0, AxesType::trigonal), 0);
  EXPECT_EQ(matrix(0), (std::vector<int>{0, 0, -1, -1, 0, 0, 0, -1, 0}));
  EXPECT_EQ(matrix(1), (std::vector<int>{0, 1, 0, 1, 0, 0, 0, 0, 1}));
}

TEST(Parsehm, Messages) {
  struct Case {
    const char* symbol;
    unsigned magsym;
    int axtype;
    int result;
    const char* message;
  } cases[] = {
      {"", 0, 0, 0, "Error - H-M symbol blank"},
      {"  __ ", 0, 0, 0, "Error - H-M symbol blank"},
      {"P21/c", 1, AxesType::monoclinic, ParseRefused,
       "Positions in H-M symbol must be separated by spaces or underscores for Shubnikov input"},
      {"P21/c'", 0, AxesType::monoclinic, 0, "Prime(s) found in non-Shubnikov H-M symbol"},
      {"P 21/c", 0, AxesType::cubic, 0, "Warning - symmetry from space-group symbol does not match axis type"},
      {"Pc 21/c'", 0, AxesType::monoclinic, 1,
       "Warning - Shubnikov lattice (subscript) and rotational (prime) inversions both present"},
      // a cubic full symbol needs four generators
      {"F 4'/m -3 2/m", 0, AxesType::cubic, ParseRefused, "Limit reached for magnetic generators: 3"},
      {"F 4/m -3 2/m", 1, AxesType::cubic, ParseRefused, "Limit reached for magnetic generators: 3"},
  };
  for (const Case& c : cases) {
    BcGuard guard;
    ScopedScriptedUi ui;
    bc.magsym = c.magsym;
    EXPECT_EQ(runparsehm(c.symbol, 0, c.axtype), c.result) << c.symbol;
    ASSERT_EQ(ui.shown.size(), 1u) << c.symbol;
    EXPECT_EQ(ui.shown[0].text, c.message);
  }
  BcGuard guard;
  ScopedScriptedUi ui;
  // one word without marks: nothing said, sginput as the caller left it
  EXPECT_EQ(runparsehm("P21/c", 0, AxesType::monoclinic), 0);
  EXPECT_STREQ(sginput, "P21/c");
  // a plain full symbol with four generators is still an ordinary group
  EXPECT_EQ(runparsehm("F 4/m -3 2/m", 0, AxesType::cubic), 0);
  EXPECT_TRUE(ui.shown.empty());
}

TEST(Parsehall, MarksAndCleanedSymbol) {
  struct Case {
    const char* symbol;
    int result;
    std::vector<int> flags;
    std::vector<int> hallrev;
    const char* sginput;
  } cases[] = {
      {"-P 2yb^ 2x", 1, {}, {0, 1, 0, 0, 0, 0}, "-P2yb 2x"},
      {"Pa 2yb", 1, {11}, {0, 0, 0, 0, 0, 0}, "P 2yb"},
      {"P 2yb", 0, {}, {0, 0, 0, 0, 0, 0}, "P2yb"},
      {"  -PS 2yb^", 1, {11, 12, 13}, {0, 1, 0, 0, 0, 0}, "-P 2yb"},
      {"-P^ 2ybc", 1, {}, {1, 0, 0, 0, 0, 0}, "-P 2ybc"},
      {"P", 0, {}, {0, 0, 0, 0, 0, 0}, "P"},
      // more fields than flags: the marks past the sixth have nowhere to go
      {"P 2 2 2 2 2 2 2^", 0, {}, {0, 0, 0, 0, 0, 0}, "P2 2 2 2 2 2 2"},
  };
  for (const Case& c : cases) {
    BcGuard guard;
    std::snprintf(bc.sghall, sizeof bc.sghall, "%s", c.symbol);
    std::memset(bc.sgflags, 0, sizeof bc.sgflags);
    EXPECT_EQ(parsehall(), c.result) << c.symbol;
    EXPECT_EQ(setflags(), c.flags) << c.symbol;
    EXPECT_EQ(std::vector<int>(bc.hallrev, bc.hallrev + 6), c.hallrev) << c.symbol;
    EXPECT_STREQ(sginput, c.sginput) << c.symbol;
  }
}

// (rotation by rows, translation in twelfths, time reversal) of each operation.
using MagOp = std::tuple<std::vector<int>, std::vector<int>, int>;

// The operations of a centric group are listed without their inversion copies; the centre's
// own time reversal is the inversion flag.
std::vector<MagOp> builtoperations() {
  std::vector<MagOp> ops;
  const int inversionReversed = bc.sgflags[0] ? 1 : 0;
  for (int i = 0; i < bc.nsymop; ++i) {
    T_RTMx op;
    EXPECT_EQ(ParseSymXYZ(bc.symop[i], &op, STBF), 0) << bc.symop[i];
    std::vector<int> r(op.R, op.R + 9), t(op.T, op.T + 3);
    for (int& v : t) v = ((v % 12) + 12) % 12;
    const int reversed = smat[i].spin == -1 ? 1 : 0;
    ops.emplace_back(r, t, reversed);
    if (bc.noncentric) continue;
    for (int& v : r) v = -v;
    for (int& v : t) v = (12 - v) % 12;
    ops.emplace_back(r, t, reversed ^ inversionReversed);
  }
  std::sort(ops.begin(), ops.end());
  return ops;
}

TEST(Shubnikov, PrimedGlideGivesTheGroupOfSpglib) {
  std::vector<MagOp> expected;
  for (const auto& row : readSymmetryFixture("magnetic_14_78.txt"))
    expected.emplace_back(fixtureInts(row[0]), fixtureInts(row[1]), std::stoi(row[2]));
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(expected.size(), 4u);

  BcGuard guard;
  ScopedScriptedUi ui;
  bc.axtype = AxesType::monoclinic;
  bc.cellang[1] = 100.0;
  SymnoteFields f;
  f.hm = "P 21/c'";
  f.symkind = 0;
  f.volume = 1;  // Vol A
  f.shubnikov = true;
  f.application = 1;  // the sign is the time reversal itself
  ASSERT_EQ(getsym(f), 1);
  EXPECT_EQ(builtoperations(), expected);
  EXPECT_STREQ(bc.sgnumber, "14:b1");
  EXPECT_EQ(bc.symopt, SymOption::spacegroup);

  EXPECT_EQ(bc.noncentric, 0);
  EXPECT_EQ(bc.sgflags[0], 1u);  // the centre reverses the spin
}

}  // namespace
