// The symmetry services: a group written into the structure record by dosginfo, a group
// derived from the operator texts by xyz2space, and the removal of centring and inversion
// copies by findcl.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/uimessages.h"
#include "symmetry/sgbuild.h"
#include "symmetry/sginfo.h"
#include "symmetry/sgservice.h"
#include "symmetry/sgxyz.h"
#include "tests/support/bcguard.h"

namespace {

std::vector<std::string> texts() {
  std::vector<std::string> out;
  for (int i = 0; i < bc.nsymop; ++i) out.emplace_back(bc.symop[i]);
  return out;
}

void setServiceTexts(const std::vector<std::string>& list) {
  bc.nsymop = static_cast<int>(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    std::snprintf(bc.symop[i], SYMOPLEN, "%s", list[i].c_str());
}

// The text of (-R, -t) and of (R, t + v) for an operator text.
std::string inverted(const std::string& text) {
  T_RTMx op;
  EXPECT_EQ(ParseSymXYZ(text.c_str(), &op, STBF), 0);
  for (int& r : op.R) r = -r;
  for (int& t : op.T) t = -t;
  char buf[80];
  return RTMx2XYZ(&op, 1, STBF, 0, 1, 0, ",", buf, sizeof buf);
}
std::string shifted(const std::string& text, int vx, int vy, int vz) {
  T_RTMx op;
  EXPECT_EQ(ParseSymXYZ(text.c_str(), &op, STBF), 0);
  op.T[0] += vx;
  op.T[1] += vy;
  op.T[2] += vz;
  char buf[80];
  return RTMx2XYZ(&op, 1, STBF, 0, 1, 0, ",", buf, sizeof buf);
}

}  // namespace

TEST(dosginfo, NumberFourteenIsSettingB1) {
  BcGuard guard;
  ScopedScriptedUi ui;
  for (int mono : {0, 1}) {
    ASSERT_EQ(dosginfo("14", 2, mono), 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"X,Y,Z", "-X,1/2+Y,1/2-Z"}));
    EXPECT_EQ(bc.noncentric, 0);
    EXPECT_STREQ(bc.sgnumber, "14:b1");
    EXPECT_EQ(bc.sgno, 14);
    EXPECT_STREQ(bc.sghm, "P_1_21/c_1");
    EXPECT_STREQ(bc.sghall, "-P 2ybc");
    EXPECT_EQ(bc.latletter, 'P');
    EXPECT_EQ(bc.lattice, 1);
  }
  EXPECT_TRUE(ui.shown.empty());
}

TEST(dosginfo, RhombohedralGroupOnHexagonalAxes) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.axtype = 6;
  ASSERT_EQ(dosginfo("166", 2, 0), 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"X,Y,Z", "-Y,X-Y,Z", "-X+Y,-X,Z", "X-Y,-Y,-Z",
                                               "-X,-X+Y,-Z", "Y,X,-Z"}));
  EXPECT_EQ(bc.noncentric, 0);
  EXPECT_EQ(bc.latletter, 'R');
  EXPECT_EQ(bc.lattice, 7);
  EXPECT_STREQ(bc.sgnumber, "166:H");
  EXPECT_STREQ(bc.sghm, "R_-3_m:H");
  EXPECT_STREQ(bc.sghall, "-R 3 2\"");
  EXPECT_TRUE(ui.shown.empty());
}

TEST(dosginfo, RhombohedralAxesAskForTheRSetting) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.axtype = 4;
  bc.rhombaxes = 1;
  char symbol[SGINPUTLEN] = "166";
  ASSERT_EQ(dosginfo(symbol, 2, 0), 0);
  EXPECT_STREQ(symbol, "166:R");
  EXPECT_STREQ(bc.sgnumber, "166:R");
  EXPECT_STREQ(bc.sghm, "R_-3_m:R");
  EXPECT_STREQ(bc.sghall, "-P 3* 2");
  EXPECT_EQ(bc.latletter, 'P');
  EXPECT_TRUE(ui.shown.empty());

  // Hexagonal axes given a rhombohedral setting, and the other way round, are reported.
  bc.rhombaxes = 0;
  ASSERT_EQ(dosginfo("R-3m:R", 0, 0), 0);
  EXPECT_TRUE(ui.sawText("Error - space group is rhombohedral and crystal axes are non-rhombohedral"));
  ui.clear();
  bc.rhombaxes = 1;
  ASSERT_EQ(dosginfo("-P 4 2 3", 1, 0), 0);
  EXPECT_TRUE(ui.sawText("Error - crystal axes are rhombohedral and space group is non-rhombohedral"));
}

// On rhombohedral axes only a symbol of the R lattice gets ":R"; any other group is looked up
// as it stands and then checked against the axes: P 1 and P -1 fit them, other groups are
// told they do not.
TEST(dosginfo, OnRhombohedralAxesOnlyAnRGroupTakesItsRSetting) {
  BcGuard guard;
  ScopedScriptedUi ui;
  const std::string misfit = "Warning: space group does not match axis type";
  const std::string nonrhombohedral = "Error - crystal axes are rhombohedral and space group is non-rhombohedral";
  struct Case {
    const char* symbol;
    int kind;
    const char* looked;  // the symbol as handed to the library
    const char* sgnumber;
    std::vector<std::string> told;
  } cases[] = {
      {"R 3", 0, "R 3:R", "146:R", {}},
      {"R -3 m", 0, "R -3 m:R", "166:R", {}},
      {"r3c", 0, "r3c:R", "161:R", {}},
      {"148", 2, "148:R", "148:R", {}},
      {"P 1", 0, "P 1", "1", {}},
      {"P -1", 0, "P -1", "2", {}},
      {"2", 2, "2", "2", {}},
      {"P 3", 0, "P 3", "143", {nonrhombohedral}},
      {"F m -3 m", 0, "F m -3 m", "225", {misfit, nonrhombohedral}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    ui.clear();
    bc.symopt = 1;
    bc.axtype = 4;
    bc.rhombaxes = 1;
    char symbol[SGINPUTLEN] = {};
    std::snprintf(symbol, sizeof symbol, "%s", c.symbol);
    ASSERT_EQ(dosginfo(symbol, c.kind, 0), 0);
    EXPECT_STREQ(symbol, c.looked);
    EXPECT_STREQ(bc.sgnumber, c.sgnumber);
    std::vector<std::string> told;
    for (const auto& m : ui.shown) told.push_back(m.text);
    EXPECT_EQ(told, c.told);
  }
}

// The group against the axis type of the cell: each crystal system on its own axes, a trigonal
// group on hexagonal axes too, P 1 and P -1 on any.
TEST(dosginfo, TheGroupAgainstTheAxesOfTheCell) {
  BcGuard guard;
  ScopedScriptedUi ui;
  struct Case {
    const char* symbol;
    std::vector<int> fitting;  // axis types 1..8 that give no warning
  } cases[] = {
      {"P 1", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"P -1", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"P 1 2/m 1", {2}},
      {"P 43 21 2", {5}},
      {"P 21 21 21", {3}},
      {"P 31 2 1", {4, 6}},
      {"R 3:H", {4, 6}},
      {"P 62 2 2", {6}},
      {"F m -3 m", {7}},
  };
  for (const Case& c : cases) {
    for (int axtype = 1; axtype <= 8; ++axtype) {
      SCOPED_TRACE(std::string(c.symbol) + " on axes " + std::to_string(axtype));
      ui.clear();
      bc.symopt = 1;
      bc.axtype = axtype;
      bc.rhombaxes = 0;
      bc.cellang[0] = bc.cellang[1] = bc.cellang[2] = 90.0;
      ASSERT_EQ(dosginfo(c.symbol, 0, 0), 0);
      const bool fits = std::find(c.fitting.begin(), c.fitting.end(), axtype) != c.fitting.end();
      EXPECT_EQ(ui.sawText("Warning: space group does not match axis type"), !fits);
    }
  }
}

TEST(namesrhombohedralgroup, AnRGroupWithoutItsSetting) {
  struct Case {
    const char* symbol;
    bool named;
  } cases[] = {
      {"R 3", true},    {"R -3", true},    {"R 3 2", true},  {"R-3c", true},   {"r 3 m", true},
      {"R 3:H", false}, {"R 3:R", false},  {"R 3 H", false}, {"R -3 R", false}, {"H 3", false},
      {"P 3", false},   {"P -1", false},   {"R 4", false},   {"", false},      {"F m -3 m", false},
  };
  for (const Case& c : cases) EXPECT_EQ(namesrhombohedralgroup(c.symbol), c.named) << c.symbol;
  EXPECT_FALSE(namesrhombohedralgroup(nullptr));
}

// namedgroup gives the number, number text and Hall text dosginfo stores for the same symbol
// on the same axes (the Hall text of a Hall symbol as the library writes it), and leaves the
// record as it was, without a message.
TEST(namedgroup, WhatDosginfoStoresWithoutStoringIt) {
  struct Case {
    const char* symbol;
    int kind, mono;
    unsigned rhombaxes;
  } cases[] = {
      {"F m -3 m", 0, 0, 0}, {"Fm-3m = F m -3 m", 0, 0, 0}, {"-F 4 2 3", 1, 0, 0}, {"P 21/c", 0, 0, 0},
      {"P 21/c", 0, 1, 0},   {"146", 2, 0, 0},              {"146", 2, 0, 1},      {"R 3", 0, 0, 1},
      {"R 3", 0, 0, 0},      {"R 3", 0, 1, 0},              {" P 31 2\"", 1, 0, 0}, {"I 41/a m d", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.symbol) + " kind " + std::to_string(c.kind) + " mono " + std::to_string(c.mono));
    BcGuard guard;
    ScopedScriptedUi ui;
    bc.rhombaxes = c.rhombaxes;
    bc.lattice = 1;
    bc.latletter = 'P';
    const auto before = std::make_unique<ct_bc>(bc);
    NamedGroup group;
    ASSERT_TRUE(namedgroup(c.symbol, c.kind, c.mono, group));
    EXPECT_EQ(std::memcmp(before.get(), &bc, sizeof bc), 0);
    ASSERT_EQ(dosginfo(c.symbol, c.kind, c.mono), 0);
    EXPECT_EQ(group.number, bc.sgno);
    EXPECT_STREQ(group.numbertext, bc.sgnumber);
    EXPECT_STREQ(group.hall, c.kind == 1 ? c.symbol : bc.sghall);  // a Hall symbol is the caller's
    ui.clear();
  }
  BcGuard guard;
  ScopedScriptedUi ui;
  const auto before = std::make_unique<ct_bc>(bc);
  for (const char* unknown : {"Qq9", "", "P 4 4 4", "-Q 1"}) {
    NamedGroup group;
    EXPECT_FALSE(namedgroup(unknown, unknown[0] == '-' ? 1 : 0, 0, group)) << unknown;
    EXPECT_EQ(group.number, 0);
  }
  EXPECT_EQ(std::memcmp(before.get(), &bc, sizeof bc), 0);
  EXPECT_TRUE(ui.shown.empty());
}

TEST(dosginfo, HallSymbolsAndLabels) {
  BcGuard guard;
  ScopedScriptedUi ui;
  ASSERT_EQ(dosginfo(" P 4", 1, 0), 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"X,Y,Z", "-Y,X,Z", "-X,-Y,Z", "Y,-X,Z"}));
  EXPECT_EQ(bc.noncentric, 1);
  EXPECT_STREQ(bc.sghm, "P_4");
  EXPECT_STREQ(bc.sgnumber, "75");

  // The full symbol and a further alternative stay; Hermann-Mauguin input keeps the
  // caller's symbol, and gets the rebuilt Hall symbol.
  ASSERT_EQ(dosginfo("12:c2", 2, 0), 0);
  EXPECT_STREQ(bc.sghm, "B_1_1_2/m = B_2/m");
  std::strcpy(bc.sghm, "P 21/c");
  ASSERT_EQ(dosginfo("P 21/c", 0, 0), 0);
  EXPECT_STREQ(bc.sghm, "P 21/c");
  EXPECT_STREQ(bc.sghall, "-P 2ybc");
  ASSERT_EQ(dosginfo("227", 2, 0), 0);
  EXPECT_STREQ(bc.sgnumber, "227:2");
  EXPECT_STREQ(bc.sghm, "F_d_-3_m:2");
  EXPECT_EQ(bc.nsymop, 24);
  EXPECT_EQ(bc.latletter, 'F');
  EXPECT_EQ(bc.lattice, 5);
  EXPECT_TRUE(ui.shown.empty());
}

TEST(dosginfo, FailuresShowTheLibraryText) {
  BcGuard guard;
  ScopedScriptedUi ui;
  struct Case {
    const char* symbol;
    int kind;
    const char* message;
  };
  const Case cases[] = {
      {" P 5", 1, "Error: Illegal 5-fold rotation"},
      {"P 2 (0 0", 1, "Error: Missing origin shift values"},
      {"P 7", 0, "Space-group symbol not found in Int. Tables list"},
      {"231", 2, "Space-group symbol not found in Int. Tables list"},
  };
  for (const Case& c : cases) {
    ui.clear();
    setServiceTexts({"X,Y,Z", "-X,-Y,Z"});
    EXPECT_EQ(dosginfo(c.symbol, c.kind, 0), 1) << c.symbol;
    ASSERT_EQ(ui.shown.size(), 1u) << c.symbol;
    EXPECT_EQ(ui.shown[0].text, c.message);
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_EQ(bc.nsymop, 2) << "texts kept on failure";
  }
}

TEST(dosginfo, HallSymbolOutsideTheTableKeepsItsOperators) {
  BcGuard guard;
  ScopedScriptedUi ui;
  std::strcpy(bc.sghall, " P 2 (1 0 0)");
  ASSERT_EQ(dosginfo(" P 2 (1 0 0)", 1, 0), 0);
  EXPECT_TRUE(ui.sawText("Unable to assign space-group symbols"));
  EXPECT_EQ(texts(), (std::vector<std::string>{"X,Y,Z", "1/6-X,-Y,Z"}));
  EXPECT_EQ(bc.sgno, 0);
  EXPECT_STREQ(bc.sgnumber, "0");
  EXPECT_STREQ(bc.sghm, "");
  EXPECT_STREQ(bc.sghall, " P 2 (1 0 0)");
}

TEST(dosginfo, MonoclinicAngleMovesToTheUniqueAxis) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.cellang[1] = 95.3;
  ASSERT_EQ(dosginfo(" P 2", 1, 0), 0);  // unique axis c
  EXPECT_DOUBLE_EQ(bc.cellang[2], 95.3);
  EXPECT_DOUBLE_EQ(bc.cellang[1], 90.0);
  EXPECT_DOUBLE_EQ(bc.cellang[0], 90.0);
  EXPECT_EQ(bc.monoaxis, 2);
  EXPECT_TRUE(ui.shown.empty());

  bc.cellang[1] = 90.1;
  bc.cellang[2] = 90.0;
  ASSERT_EQ(dosginfo(" P 2y", 1, 0), 0);
  EXPECT_DOUBLE_EQ(bc.cellang[1], 90.0);
  EXPECT_EQ(bc.monoaxis, 0);

  bc.cellang[0] = 100.0;
  bc.cellang[1] = 95.0;
  ASSERT_EQ(dosginfo(" P 2y", 1, 0), 0);
  EXPECT_TRUE(ui.sawText("Error - incorrect interaxial angles in monoclinic system"));
}

TEST(dosginfo, AxisTypeChecksAndSpinSigns) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.symopt = 1;
  bc.axtype = 5;  // tetragonal
  ASSERT_EQ(dosginfo("-P 4 2 3", 1, 0), 0);
  EXPECT_TRUE(ui.sawText("Warning: space group does not match axis type"));
  ui.clear();
  bc.axtype = 7;
  ASSERT_EQ(dosginfo("-P 4 2 3", 1, 0), 0);
  EXPECT_TRUE(ui.shown.empty());

  // P m m 2 written as a Hall symbol with the twofold primed: the spins of improper
  // operations turn once more unless magnetic symmetry acts on something else.
  bc.symopt = 0;
  bc.symkind = 1;
  bc.hallrev[1] = 1;
  ASSERT_EQ(dosginfo(" P 2 -2", 1, 0), 0);
  ASSERT_EQ(texts(), (std::vector<std::string>{"X,Y,Z", "-X,-Y,Z", "-X,Y,Z", "X,-Y,Z"}));
  EXPECT_EQ(bc.sgflags[5], 1u);  // rotation along c primed
  EXPECT_EQ(smat[0].spin, 1);
  EXPECT_EQ(smat[1].spin, -1);  // 2', proper
  EXPECT_EQ(smat[2].spin, -1);  // m, sign +1, improper
  EXPECT_EQ(smat[3].spin, 1);   // m' = 2' m, improper
  bc.magapply = 1;
  ASSERT_EQ(dosginfo(" P 2 -2", 1, 0), 0);
  EXPECT_EQ(smat[1].spin, -1);
  EXPECT_EQ(smat[2].spin, 1);
  EXPECT_EQ(smat[3].spin, -1);
}

TEST(xyz2space, FindsEverySettingFromItsOwnTexts) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.symkind = 1;
  for (const T_TabSgName* e = TabSgName; e->Hall != nullptr; ++e) {
    SCOPED_TRACE(e->Hall);
    ASSERT_EQ(dosginfo(e->Hall, 1, 0), 0);
    ui.clear();
    bc.sghall[0] = '\0';
    bc.sgnumber[0] = '\0';
    ASSERT_EQ(xyz2space(), 1) << (SgError ? SgError : "");
    // Only the note on origin choices whose centre lies off the origin.
    for (const auto& shown : ui.shown) EXPECT_EQ(shown.text, "Off-origin inversion detected");
    EXPECT_STREQ(bc.sghall, e->Hall);
    const T_TabSgName* first = TabSgName;  // three settings of 68 share a Hall symbol
    while (std::strcmp(first->Hall, e->Hall) != 0) ++first;
    char number[32];
    std::snprintf(number, sizeof number, "%d%s%s", first->Number, first->Extension[0] ? ":" : "",
                  first->Extension);
    EXPECT_STREQ(bc.sgnumber, number);
    if (testing::Test::HasFailure()) break;
  }
}

// Every centred setting written out with its centring copies, as files list them: answered
// Yes, the copies go and the group is the table's; answered No, they stay, and the group finds
// its centring from them all the same, with only the count of texts not its own.
TEST(xyz2space, CentringCopiesKeptOrRemoved) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.symkind = 1;
  const std::string removal = " lattice centering detected - do you want to remove extra operators?";
  const std::string invalid = "Space-group symmetry operations apparently invalid";
  int centred = 0;
  for (const T_TabSgName* e = TabSgName; e->Hall != nullptr; ++e) {
    ASSERT_EQ(dosginfo(e->Hall, 1, 0), 0) << e->Hall;
    const T_LatticeInfo* li = LatticeInfoOfCode(bc.latletter);
    ASSERT_NE(li, nullptr) << e->Hall;
    if (li->nTr < 2) continue;
    ++centred;
    const std::vector<std::string> proper = texts();
    const int noncentric = bc.noncentric;
    std::vector<std::string> all = proper;
    for (int v = 1; v < li->nTr; ++v)
      for (const std::string& t : proper) all.push_back(shifted(t, li->Tr[3 * v], li->Tr[3 * v + 1], li->Tr[3 * v + 2]));
    const T_TabSgName* first = TabSgName;  // three settings of 68 share a Hall symbol
    while (std::strcmp(first->Hall, e->Hall) != 0) ++first;
    for (const int answer : {MB_YES, MB_NO}) {
      SCOPED_TRACE(std::string(e->Hall) + (answer == MB_YES ? " Yes" : " No"));
      setServiceTexts(all);
      bc.noncentric = noncentric;
      bc.lattice = 1;
      bc.latletter = 'P';
      bc.sghm[0] = bc.sghall[0] = bc.sgnumber[0] = '\0';
      ui.clear();
      ui.answers.assign(8, answer);
      ASSERT_EQ(xyz2space(), 1) << (SgError ? SgError : "");
      EXPECT_STREQ(bc.sghall, e->Hall);
      EXPECT_EQ(bc.sgno, first->Number);
      EXPECT_EQ(bc.latletter, answer == MB_YES ? static_cast<char>(li->Code) : 'P');
      EXPECT_EQ(texts(), answer == MB_YES ? proper : all);
      int questions = 0, invalids = 0;
      for (const auto& m : ui.shown) {
        if (m.text.size() == 1 + removal.size() && m.text.compare(1, removal.size(), removal) == 0)
          ++questions;
        else if (m.text == invalid)
          ++invalids;
        else
          EXPECT_EQ(m.text, "Off-origin inversion detected");
      }
      EXPECT_GE(questions, 1);
      EXPECT_EQ(invalids, answer == MB_YES ? 0 : 1);
    }
    if (testing::Test::HasFailure()) break;
  }
  EXPECT_GT(centred, 100);

  // The two of the report, with the symbols a structure file keeps.
  struct Case {
    const char* hall;
    const char* hm;
    int number;
  } cases[] = {{" I 4", "I_4", 79}, {" F 2 2", "F_2_2_2", 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hall);
    ASSERT_EQ(dosginfo(c.hall, 1, 0), 0);
    const T_LatticeInfo* li = LatticeInfoOfCode(bc.latletter);
    std::vector<std::string> all = texts();
    const std::size_t n = all.size();
    for (int v = 1; v < li->nTr; ++v)
      for (std::size_t i = 0; i < n; ++i) all.push_back(shifted(all[i], li->Tr[3 * v], li->Tr[3 * v + 1], li->Tr[3 * v + 2]));
    setServiceTexts(all);
    bc.lattice = 1;
    ui.clear();
    ui.answers.assign(8, MB_NO);
    ASSERT_EQ(xyz2space(), 1);
    EXPECT_STREQ(bc.sghm, c.hm);
    EXPECT_EQ(bc.sgno, c.number);
    EXPECT_FALSE(ui.sawText("Unable to assign space-group symbols"));
  }
}

TEST(xyz2space, SymbolsAndReports) {
  BcGuard guard;
  ScopedScriptedUi ui;
  // Number 12, setting c2: the full symbol only, blanks removed.
  ASSERT_EQ(dosginfo("12:c2", 2, 0), 0);
  ASSERT_EQ(xyz2space(), 1);
  EXPECT_STREQ(bc.sghm, "B_1_1_2/m");
  EXPECT_STREQ(bc.sgnumber, "12:c2");
  ASSERT_EQ(dosginfo("227", 2, 0), 0);
  ASSERT_EQ(xyz2space(), 1);
  EXPECT_STREQ(bc.sghm, "F_d_-3_m:2");
  EXPECT_TRUE(ui.shown.empty());

  // A known group in a setting the table does not have.
  setServiceTexts({"X,Y,Z", "1/6-X,-Y,Z"});
  bc.noncentric = 1;
  bc.lattice = 1;
  ASSERT_EQ(xyz2space(), 1);
  EXPECT_TRUE(ui.sawText("Unable to assign space-group symbols"));
  EXPECT_STREQ(bc.sghall, " P 1");
  EXPECT_STREQ(bc.sghm, "P_1");

  // Centric flag and operator count that do not fit the group.
  // (The twofold has no inversion copy, so nothing is offered for removal.)
  ui.clear();
  setServiceTexts({"X,Y,Z", "-X,-Y,-Z", "-X,-Y,Z"});
  ASSERT_EQ(xyz2space(), 1);
  EXPECT_EQ(ui.shown.size(), 2u);
  EXPECT_TRUE(ui.sawText("Incorrect centric/acentric detected"));
  EXPECT_TRUE(ui.sawText("Space-group symmetry operations apparently invalid"));
  EXPECT_STREQ(bc.sghall, "-P 2");

  ui.clear();
  setServiceTexts({"X,Y,Z", "1/2-X,1/2-Y,1/2-Z"});
  ASSERT_EQ(xyz2space(), 1);
  EXPECT_TRUE(ui.sawText("Off-origin inversion detected"));

  ui.clear();
  setServiceTexts({"X,Y,Z", "X,Y+0.3,Z"});
  EXPECT_EQ(xyz2space(), 0);
  EXPECT_TRUE(ui.sawText("ParseSymXYZ failed"));
  // A translation of the texts' own, as a supercell lists it: no group of the table, and
  // nothing failed.
  ui.clear();
  setServiceTexts({"X,Y,Z", "X,1/4+Y,Z"});
  EXPECT_EQ(xyz2space(), 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Unable to assign space-group symbols");
  EXPECT_EQ(texts(), (std::vector<std::string>{"X,Y,Z", "X,1/4+Y,Z"}));
  EXPECT_STREQ(bc.sghall, " P 1");
  EXPECT_EQ(bc.sgno, 1);
}

TEST(findcl, RemovesCentringCopiesWhenAsked) {
  BcGuard guard;
  ScopedScriptedUi ui;
  const std::vector<std::string> c2m = {"X,Y,Z",         "-X,Y,-Z",         "-X,-Y,-Z",
                                        "X,-Y,Z",        "1/2+X,1/2+Y,Z",   "1/2-X,1/2+Y,-Z",
                                        "1/2-X,1/2-Y,-Z", "1/2+X,1/2-Y,Z"};
  setServiceTexts(c2m);
  std::strcpy(bc.sghm, "P 2/m");
  bc.latletter = 'P';
  bc.lattice = 1;
  ui.answers = {MB_YES, MB_NO};
  findcl(1, 1);
  ASSERT_GE(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "C lattice centering detected - do you want to remove extra operators?");
  EXPECT_EQ(ui.shown[0].caption, "");
  EXPECT_EQ(texts(), (std::vector<std::string>{"X,Y,Z", "-X,Y,-Z", "-X,-Y,-Z", "X,-Y,Z"}));
  EXPECT_EQ(bc.latletter, 'C');
  EXPECT_EQ(bc.lattice, 4);
  EXPECT_STREQ(bc.sghm, "C 2/m");
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[1].text, "Inversion center detected - do you want to remove extra operators?");
  EXPECT_EQ(bc.nsymop, 4);

  // With both answers Yes the whole road ends at C 2/m.
  ui.clear();
  setServiceTexts(c2m);
  bc.lattice = 1;
  bc.noncentric = 1;
  ASSERT_EQ(xyz2space(), 1);
  EXPECT_EQ(texts(), (std::vector<std::string>{"X,Y,Z", "-X,Y,-Z"}));
  EXPECT_EQ(bc.noncentric, 0);
  EXPECT_STREQ(bc.sghall, "-C 2y");
  EXPECT_EQ(ui.shown.size(), 2u);  // the two questions, no complaint

  // No: the texts stay and the next centring type is tried.
  ui.clear();
  setServiceTexts(c2m);
  ui.answers = {MB_NO, MB_NO};
  findcl(0, 1);
  EXPECT_EQ(bc.nsymop, 8);
}

TEST(findcl, FaceCentringNeedsAllThreeVectors) {
  BcGuard guard;
  ScopedScriptedUi ui;
  // Only two of the three F vectors: no F question, but none of A, B, C, I either.
  setServiceTexts({"X,Y,Z", "X,1/2+Y,1/2+Z", "1/2+X,Y,1/2+Z"});
  findcl(0, 1);
  EXPECT_TRUE(ui.shown.empty());
  setServiceTexts({"X,Y,Z", "X,1/2+Y,1/2+Z", "1/2+X,Y,1/2+Z", "1/2+X,1/2+Y,Z"});
  ui.answers = {MB_YES};
  findcl(0, 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "F lattice centering detected - do you want to remove extra operators?");
  EXPECT_EQ(texts(), (std::vector<std::string>{"X,Y,Z"}));
  EXPECT_EQ(bc.lattice, 5);
}

TEST(findcl, InversionCopiesWithQuarterTranslations) {
  BcGuard guard;
  ScopedScriptedUi ui;
  // I 41/a, origin 2, written as a file lists it: every operator, its -x,-y,-z copy and the
  // (1/2,1/2,1/2) copies of both.
  ASSERT_EQ(dosginfo("-I 4ad", 1, 0), 0);
  std::vector<std::string> proper = texts(), all;
  for (const std::string& t : proper) all.push_back(t);
  for (const std::string& t : proper) all.push_back(inverted(t));
  std::vector<std::string> half = all;
  for (const std::string& t : half) all.push_back(shifted(t, 6, 6, 6));
  setServiceTexts(all);
  bc.noncentric = 1;
  bc.lattice = 1;
  ui.clear();
  ASSERT_EQ(xyz2space(), 1);
  ASSERT_EQ(ui.shown.size(), 2u) << ui.shown.back().text;
  EXPECT_EQ(ui.shown[0].text, "I lattice centering detected - do you want to remove extra operators?");
  EXPECT_EQ(ui.shown[1].text, "Inversion center detected - do you want to remove extra operators?");
  EXPECT_EQ(texts(), proper);
  EXPECT_STREQ(bc.sghall, "-I 4ad");
  EXPECT_STREQ(bc.sgnumber, "88:2");
}

// R -3 m on hexagonal axes with its 36 operators written out, each rotation with its three
// centrings in turn: every operator has its inverse by the same translation, and only that
// one, so the list is centrosymmetric in either setting of the centrings. The obverse one is
// the group of the table; the reverse one's centrings stay the texts' own: the group takes them
// as its centring, which no group of the table has, and the texts count three times its list.
TEST(findcl, RhombohedralCentringsWrittenOut) {
  BcGuard guard;
  ScopedScriptedUi ui;
  ASSERT_EQ(dosginfo("-R 3 2\"", 1, 0), 0);
  const std::vector<std::string> proper = texts();
  ASSERT_EQ(proper.size(), 6u);
  const std::string inversion = "Inversion center detected - do you want to remove extra operators?";
  struct Case {
    const char* setting;
    int v[2][3];  // the centrings in twelfths
    std::vector<std::string> shown;
    std::size_t left;
    int sgno;
  } cases[] = {
      {"obverse", {{8, 4, 4}, {4, 8, 8}},
       {"R lattice centering detected - do you want to remove extra operators?", inversion}, 6, 166},
      {"reverse", {{4, 8, 4}, {8, 4, 8}},
       {inversion, "Unable to assign space-group symbols", "Space-group symmetry operations apparently invalid"},
       18, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    std::vector<std::string> all;
    for (const std::string& t : proper)
      for (const std::string& op : {t, inverted(t)}) {
        all.push_back(op);
        for (const auto& v : c.v) all.push_back(shifted(op, v[0], v[1], v[2]));
      }
    ASSERT_EQ(all.size(), 36u);
    setServiceTexts(all);
    bc.noncentric = 1;
    bc.lattice = 1;
    ui.clear();
    ASSERT_EQ(xyz2space(), 1);
    std::vector<std::string> shown;
    for (const auto& m : ui.shown) shown.push_back(m.text);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(bc.noncentric, 0);
    EXPECT_EQ(texts().size(), c.left);
    EXPECT_EQ(bc.sgno, c.sgno);
  }
}
