// Group generation: every setting of the table built from its Hall symbol and compared with
// cctbx's full group (fixture by tools/gen_sggroup_fixture.py), the canonical order, the
// rebuilt Hall symbol, the parser's errors and the time-reversal signs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/records.h"
#include "symmetry/sgbuild.h"
#include "symmetry/sgclassify.h"
#include "symmetry/sginfo.h"
#include "symmetry/sgmatrix.h"
#include "symmetry/sgxyz.h"
#include "tests/support/bcguard.h"
#include "tests/symmetry/fixture.h"

namespace {

// A built group whose lists are freed at the end of the test.
struct Group {
  T_SgInfo sg{};
  ~Group() { FreeSgInfoLists(&sg); }
  int build(const char* name, int kind, int mono = 0) {
    ClrSgError();
    return BuildSgInfo(&sg, name, kind, mono);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (int i = 0; i < sg.nListSeitzMx; ++i) {
      char buf[80];
      out.push_back(RTMx2XYZ(&sg.ListSeitzMx[i], 1, STBF, 0, 1, 0, ",", buf, sizeof buf));
    }
    return out;
  }
};

// The fixture's form of one operation: "-0001000- 0,6,0".
std::string opKey(const int* R, const int* T) {
  std::string s;
  for (int i = 0; i < 9; ++i) s += R[i] < 0 ? '-' : static_cast<char>('0' + R[i]);
  s += ' ';
  for (int i = 0; i < 3; ++i) {
    if (i > 0) s += ',';
    s += std::to_string(iModPositive(T[i], STBF));
  }
  return s;
}

// The whole group: the list with the inversion (when it was taken out) and every centring.
std::set<std::string> fullGroup(const T_SgInfo& sg) {
  std::set<std::string> ops;
  const T_LatticeInfo* li = sg.LatticeInfo;
  for (int i = 0; i < sg.nListSeitzMx; ++i) {
    const T_RTMx& op = sg.ListSeitzMx[i];
    for (int sign : {1, -1}) {
      if (sign == -1 && sg.Centric != -1) continue;
      int R[9];
      for (int k = 0; k < 9; ++k) R[k] = sign * op.R[k];
      for (int v = 0; v < li->nTr; ++v) {
        int T[3];
        for (int k = 0; k < 3; ++k) T[k] = sign * op.T[k] + li->Tr[3 * v + k];
        ops.insert(opKey(R, T));
      }
    }
  }
  return ops;
}

std::set<std::string> splitOps(const std::string& text) {
  std::set<std::string> ops;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(';', start);
    ops.insert(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return ops;
}

const char* systemName(int system) {
  static const char* const names[] = {"Unknown",    "Triclinic", "Monoclinic", "Orthorhombic",
                                      "Tetragonal", "Trigonal",  "Hexagonal",  "Cubic"};
  return system >= 0 && system <= 7 ? names[system] : "?";
}

}  // namespace

TEST(BuildSgInfo, EverySettingIsCctbxsGroupAndRebuildsItsHallSymbol) {
  BcGuard guard;
  bc.symkind = 1;
  auto rows = readSymmetryFixture("cctbx_groups.tsv");
  ASSERT_EQ(rows.size(), 530u);
  for (int i = 0; i < 530; ++i) {
    const T_TabSgName& entry = TabSgName[i];
    const auto& row = rows[i];
    ASSERT_EQ(row.size(), 9u) << i;
    SCOPED_TRACE(entry.Hall);
    // The fixture belongs to this table: same number, same Hall symbol (spglib's, without
    // the leading blank of acentric symbols).
    ASSERT_EQ(std::to_string(entry.Number), row[1]);
    ASSERT_EQ(std::string(entry.Hall[0] == ' ' ? entry.Hall + 1 : entry.Hall), row[2]);

    Group g;
    ASSERT_EQ(g.build(entry.Hall, 1), 0) << (SgError ? SgError : "");
    EXPECT_EQ(SgError, nullptr);
    EXPECT_STREQ(g.sg.HallSymbol, entry.Hall);
    // Three origin-1 settings of 68 share their Hall symbol with the entry before them; a
    // Hall symbol finds the first.
    const T_TabSgName* first = TabSgName;
    while (std::strcmp(first->Hall, entry.Hall) != 0) ++first;
    EXPECT_EQ(g.sg.TabSgNameEntry, first);
    EXPECT_EQ(fullGroup(g.sg), splitOps(row[8]));
    EXPECT_EQ(std::to_string(g.sg.OrderWithLattice), row[3]);
    EXPECT_EQ(std::to_string(g.sg.LatticeInfo->nTr), row[4]);
    EXPECT_EQ(g.sg.Centric == -1 || g.sg.OffOriginInversion ? "1" : "0", row[5]);
    EXPECT_EQ(g.sg.Centric == -1 ? "1" : "0", row[6]);
    EXPECT_EQ(systemName(g.sg.XtalSystem), row[7]);
    if (g.sg.LatticeInfo->Code != 'P') {
      EXPECT_EQ(g.sg.LatticeTrState, 0);
    }
    EXPECT_NE(g.sg.CCMx, nullptr);

    // Looked up by its own table symbol, the same group comes out of the table entry.
    Group byName;
    char name[40];
    std::snprintf(name, sizeof name, "%d%s%s", entry.Number, entry.Extension[0] ? ":" : "",
                  entry.Extension);
    ASSERT_EQ(byName.build(name, 2), 0) << name << " " << (SgError ? SgError : "");
    EXPECT_EQ(byName.sg.TabSgNameEntry, &entry) << name;
    if (testing::Test::HasFailure()) break;
  }
}

TEST(BuildSgInfo, SmallGroupsAndTheirCompletedState) {
  BcGuard guard;
  bc.symkind = 1;
  {
    Group g;
    ASSERT_EQ(g.build(" P 1", 1), 0);
    EXPECT_EQ(g.sg.nListSeitzMx, 1);
    EXPECT_EQ(g.sg.Centric, 0);
    EXPECT_STREQ(g.sg.HallSymbol, " P 1");
  }
  {
    Group g;
    ASSERT_EQ(g.build("-P 1", 1), 0);
    EXPECT_EQ(g.sg.nListSeitzMx, 1);
    EXPECT_EQ(g.sg.Centric, -1);
    EXPECT_EQ(g.sg.OrderPoint, 2);
    EXPECT_STREQ(g.sg.HallSymbol, "-P 1");
  }
  {
    Group g;
    ASSERT_EQ(g.build(" C 2y", 1), 0);
    EXPECT_EQ(g.sg.LatticeTrState, 0);
    EXPECT_EQ(g.sg.nListSeitzMx, 2);
    EXPECT_EQ(g.sg.OrderWithLattice, 4);
    EXPECT_EQ(bc.latletter, 'C');
    EXPECT_EQ(bc.lattice, 4);
  }
  {
    // Origin choice 1 of Pnnn: the inversion stays in the list, off the origin.
    Group g;
    ASSERT_EQ(g.build(" P 2 2 -1n", 1), 0);
    EXPECT_EQ(g.sg.Centric, 0);
    EXPECT_EQ(g.sg.OffOriginInversion, 1);
    EXPECT_EQ(g.sg.nListSeitzMx, 8);
    EXPECT_EQ(g.sg.OriginShift[0], 0);
    EXPECT_EQ(g.sg.OriginShift[1], 0);
    EXPECT_EQ(g.sg.OriginShift[2], 0);
    ASSERT_NE(g.sg.TabSgNameEntry, nullptr);
    EXPECT_EQ(g.sg.TabSgNameEntry->Number, 48);
  }
  {
    // An origin shift without ")" is closed by the end of the text.
    Group g;
    EXPECT_EQ(g.build("P 2 (1 0 0", 1), 0) << (SgError ? SgError : "");
    EXPECT_STREQ(g.sg.HallSymbol, " P 2 (1 0 0)");
    EXPECT_EQ(g.sg.TabSgNameEntry, nullptr);
  }
  {
    // Lattice letters I and F have the codes 6 and 5.
    Group i, f;
    ASSERT_EQ(i.build(" I 2", 1), 0);
    EXPECT_EQ(bc.lattice, 6);
    ASSERT_EQ(f.build(" F 2 2", 1), 0);
    EXPECT_EQ(bc.lattice, 5);
  }
}

TEST(BuildSgInfo, CanonicalOrderPutsEachRotationBeforeItsPowers) {
  BcGuard guard;
  struct Case {
    const char* hall;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {" P 4", {"X,Y,Z", "-Y,X,Z", "-X,-Y,Z", "Y,-X,Z"}},
      {" P 6", {"X,Y,Z", "X-Y,X,Z", "-Y,X-Y,Z", "-X,-Y,Z", "-X+Y,-X,Z", "Y,-X+Y,Z"}},
      {" P 2yb", {"X,Y,Z", "-X,1/2+Y,-Z"}},
      {"-R 3 2\"", {"X,Y,Z", "-Y,X-Y,Z", "-X+Y,-X,Z", "X-Y,-Y,-Z", "-X,-X+Y,-Z", "Y,X,-Z"}},
      {" P 3*", {"X,Y,Z", "Z,X,Y", "Y,Z,X"}},
  };
  for (const Case& c : cases) {
    Group g;
    ASSERT_EQ(g.build(c.hall, 1), 0) << c.hall;
    EXPECT_EQ(g.texts(), c.texts) << c.hall;
  }
}

TEST(ParseHallSymbol, ReportsTheFirstFault) {
  BcGuard guard;
  struct Case {
    const char* hall;
    const char* error;
  };
  const Case cases[] = {
      {" P 5", "Error: Illegal 5-fold rotation"},
      {"P 2 (0 0", "Error: Missing origin shift values"},
      {"P 2 (0 0)", "Error: Missing origin shift values"},
      {"P 2 (0 0 1 1)", "Error: Too much origin shift values"},
      {"P 2 (0 0 1) (0 0 1)", "Error: Too much origin shift values"},
      {"P 2 (0 0 --1)", "Error: Illegal origin shift value"},
      {"P 2 (0 0 7)", "Error: Illegal origin shift value"},
      {"Q 2", "Error: Illegal lattice code"},
      {"--P 2", "Error: Illegal lattice code"},
      {"", "Error: Lattice type not specified"},
      {" - ", "Error: Lattice type not specified"},
      {"P 2k", "Error: Illegal character in Hall symbol"},
      {"P 0", "Error: Illegal character in Hall symbol"},
      {"P 4 4", "Error: Illegal generator or need explicit axis symbol"},
      {"P 2 2 4", "Error: Illegal generator or need explicit axis symbol"},
      {"P 3 21", "Error: Screw for non-principal direction"},
      {"P 2 2c 1c", "Error: Illegal lattice translation"},
  };
  for (const Case& c : cases) {
    Group g;
    EXPECT_NE(g.build(c.hall, 1), 0) << c.hall;
    ASSERT_NE(SgError, nullptr) << c.hall;
    EXPECT_STREQ(SgError, c.error) << c.hall;
  }
}

TEST(ParseHallSymbol, SurvivesArbitraryText) {
  BcGuard guard;
  const std::string alphabet = " -_.PCFIR123456xyz\"'*+qnabcduvw()0-";
  unsigned seed = 12345;
  for (int n = 0; n < 3000; ++n) {
    std::string s;
    int len = 1 + static_cast<int>(seed % 24);
    for (int k = 0; k < len; ++k) {
      seed = seed * 1103515245u + 12345u;
      s += alphabet[(seed >> 16) % alphabet.size()];
    }
    Group g;
    int r = g.build(s.c_str(), 1);
    EXPECT_EQ(r == 0, SgError == nullptr) << s;
    EXPECT_LE(g.sg.nListSeitzMx, SgListCapacity);
    EXPECT_LE(std::strlen(g.sg.HallSymbol), static_cast<size_t>(MaxLenHallSymbol));
  }
}

TEST(Add2ListSeitzMx, DetectsCentringsAndKeepsTimeReversedTwins) {
  BcGuard guard;
  bc.symkind = 1;
  Group g;
  ASSERT_EQ(AllocSgInfoLists(&g.sg), 0);
  InitSgInfo(&g.sg);
  ParseHallSymbol(" P 2", &g.sg);
  ASSERT_EQ(SgError, nullptr);
  T_RTMx centring{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {6, 6, 0}, 1};
  ASSERT_EQ(Add2ListSeitzMx(&g.sg, &centring), 0);
  EXPECT_EQ(g.sg.LatticeInfo, &LI_C);
  EXPECT_EQ(g.sg.LatticeTrState, -1);
  EXPECT_EQ(g.sg.nListSeitzMx, 4);

  // The same operation with the opposite time-reversal sign is a member of its own.
  T_RTMx primed = g.sg.ListSeitzMx[1];
  primed.TimeRev = -1;
  EXPECT_EQ(CoreAdd2ListSeitzMx(&g.sg, &primed), 1);
  EXPECT_EQ(CoreAdd2ListSeitzMx(&g.sg, &primed), 0);
  EXPECT_EQ(CompareSeitzMx(&LI_P, &primed, &g.sg.ListSeitzMx[1]), 1);
}

TEST(Add2ListSeitzMx, FaceCentredCubicFillsTheListAndNoMore) {
  BcGuard guard;
  Group g;
  ASSERT_EQ(AllocSgInfoLists(&g.sg), 0);
  InitSgInfo(&g.sg);
  ParseHallSymbol("-F 4 2 3", &g.sg);
  ASSERT_EQ(SgError, nullptr);
  EXPECT_EQ(g.sg.nListSeitzMx, 192);
  T_RTMx extra = g.sg.ListSeitzMx[5];
  extra.TimeRev = -1;
  EXPECT_EQ(CoreAdd2ListSeitzMx(&g.sg, &extra), -1);
  EXPECT_STREQ(SgError, "Error: Generators produce non-crystallographic operation");
  EXPECT_EQ(g.sg.nListSeitzMx, 192);
}

TEST(BuildSgInfo, HallTimeReversalMarksSignTheirGenerators) {
  BcGuard guard;
  bc.symkind = 1;
  bc.hallrev[2] = 1;  // the second generator of -P 2 2 is primed
  Group g;
  ASSERT_EQ(g.build("-P 2 2", 1), 0) << (SgError ? SgError : "");
  ASSERT_EQ(g.texts(), (std::vector<std::string>{"X,Y,Z", "-X,-Y,Z", "X,-Y,-Z", "-X,Y,-Z"}));
  EXPECT_EQ(g.sg.ListSeitzMx[0].TimeRev, 1);
  EXPECT_EQ(g.sg.ListSeitzMx[1].TimeRev, 1);   // 2z
  EXPECT_EQ(g.sg.ListSeitzMx[2].TimeRev, -1);  // 2x, primed
  EXPECT_EQ(g.sg.ListSeitzMx[3].TimeRev, -1);  // 2y = 2z 2x
  EXPECT_EQ(bc.sgflags[1], 1u);                // rotation along a primed
  EXPECT_EQ(bc.sgflags[0], 0u);

  bc.hallrev[0] = 1;  // and now the centre
  std::memset(bc.sgflags, 0, sizeof bc.sgflags);
  Group h;
  ASSERT_EQ(h.build("-P 2 2", 1), 0);
  EXPECT_EQ(bc.sgflags[0], 1u);
}

TEST(BuildSgInfo, ShubnikovSymbolRebuildsFromTheMagneticGenerators) {
  BcGuard guard;
  // P 2'/m: the twofold along b primed, the mirror not.
  bc.magsym = 1;
  bc.symkind = 0;
  bc.nmagops = 2;
  const int two[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
  const int mirror[9] = {1, 0, 0, 0, -1, 0, 0, 0, 1};
  std::memcpy(bc.magops[0], two, sizeof two);
  std::memcpy(bc.magops[1], mirror, sizeof mirror);
  bc.magwork[0] = 1;
  bc.magwork[1] = 0;
  Group g;
  ASSERT_EQ(g.build("P2/m", 0), 0) << (SgError ? SgError : "");
  ASSERT_EQ(g.sg.Centric, -1);
  ASSERT_EQ(g.texts(), (std::vector<std::string>{"X,Y,Z", "-X,Y,-Z"}));
  EXPECT_EQ(g.sg.ListSeitzMx[1].TimeRev, -1);
  EXPECT_EQ(bc.sgflags[0], 1u);  // the centre 2' m is primed
}

TEST(BuildHallSymbol, FailsWhenNoTrialShiftSpellsTheTranslations) {
  BcGuard guard;
  // A threefold with the translation (1/12, 0, 0) has its axis at (1/18, 1/36): off the
  // grid of twelfths, so no trial shift moves it onto Hall letters.
  Group g;
  ASSERT_EQ(AllocSgInfoLists(&g.sg), 0);
  InitSgInfo(&g.sg);
  T_RTMx three{{0, -1, 0, 1, -1, 0, 0, 0, 1}, {1, 0, 0}, 1};
  ASSERT_EQ(Add2ListSeitzMx(&g.sg, &three), 0);
  EXPECT_EQ(CompleteSgInfo(&g.sg), -1);
  EXPECT_STREQ(SgError, "Error: Can't build Hall Symbol");

  // With room for it, the same operation is a shifted P 2.
  ClrSgError();
  Group h;
  ASSERT_EQ(AllocSgInfoLists(&h.sg), 0);
  InitSgInfo(&h.sg);
  T_RTMx shifted{{-1, 0, 0, 0, -1, 0, 0, 0, 1}, {2, 0, 0}, 1};
  ASSERT_EQ(Add2ListSeitzMx(&h.sg, &shifted), 0);
  ASSERT_EQ(CompleteSgInfo(&h.sg), 0);
  EXPECT_STREQ(h.sg.HallSymbol, " P 2 (1 0 0)");
}

TEST(FindXtalSystem, PrincipalAxisAndExtraCode) {
  BcGuard guard;
  struct Case {
    const char* hall;
    int system, axis, dir, extra;
  };
  const Case cases[] = {
      {" P 2y", XS_Monoclinic, 'y', '=', 0},
      {" P 2x", XS_Monoclinic, 'x', '=', 0},
      {" P 4w", XS_Tetragonal, 'z', '=', 1},   // P41: enantiomorphic
      {" P 4c", XS_Tetragonal, 'z', '=', 0},   // P42
      {" R 3", XS_Trigonal, 'z', '=', 2},      // obverse
      {" P 3*", XS_Trigonal, 'o', '*', 0},
      {" P 61", XS_Hexagonal, 'z', '=', 1},
      {" P 4acd 2ab 3", XS_Cubic, 0, 0, 1},    // P4332
      {"-P 4 2 3", XS_Cubic, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Group g;
    ASSERT_EQ(g.build(c.hall, 1), 0) << c.hall;
    EXPECT_EQ(g.sg.XtalSystem, c.system) << c.hall;
    EXPECT_EQ(g.sg.UniqueAxis, c.axis) << c.hall;
    EXPECT_EQ(g.sg.UniqueAxisDirCode, c.dir) << c.hall;
    EXPECT_EQ(g.sg.ExtraCode, c.extra) << c.hall;
  }
}

namespace {

// Everything a closure leaves in the group: the list in order and the state it sets.
std::string closureState(const T_SgInfo& sg) {
  std::string s = std::to_string(sg.nListSeitzMx) + " " + std::to_string(sg.Centric) + " " +
                  std::to_string(sg.OffOriginInversion) + " " + static_cast<char>(sg.LatticeInfo->Code) + " " +
                  std::to_string(sg.LatticeTrState) + ":";
  for (int i = 0; i < sg.nListSeitzMx; ++i) {
    const T_RTMx& op = sg.ListSeitzMx[i];
    s += " " + opKey(op.R, op.T) + (op.TimeRev < 0 ? "'" : "");
  }
  return s;
}

struct ShortcutOff {
  ShortcutOff() { setclosureshortcut(false); }
  ~ShortcutOff() { setclosureshortcut(true); }
};

// The raw list of a Hall symbol (before the completion reorders it) and the completed group.
std::string hallClosure(const char* hall, bool completed) {
  Group g;
  if (completed) {
    ClrSgError();
    int r = BuildSgInfo(&g.sg, hall, 1, 0);
    return std::to_string(r) + " " + closureState(g.sg);
  }
  if (AllocSgInfoLists(&g.sg) < 0) return "no memory";
  InitSgInfo(&g.sg);
  ClrSgError();
  ParseHallSymbol(hall, &g.sg);
  return std::string(SgError ? SgError : "") + " " + closureState(g.sg);
}

// A group from single operations, the way the file's own operators are taken.
std::string opsClosure(const std::vector<T_RTMx>& ops) {
  Group g;
  if (AllocSgInfoLists(&g.sg) < 0) return "no memory";
  InitSgInfo(&g.sg);
  ClrSgError();
  std::string r;
  for (const T_RTMx& op : ops) r += std::to_string(Add2ListSeitzMx(&g.sg, &op));
  return r + " " + std::string(SgError ? SgError : "") + " " + closureState(g.sg);
}

// The same, taken together; and one by one up to the first that fails, as the batch stops.
std::string opsBatchClosure(const std::vector<T_RTMx>& ops, bool together) {
  Group g;
  if (AllocSgInfoLists(&g.sg) < 0) return "no memory";
  InitSgInfo(&g.sg);
  ClrSgError();
  int r = 0;
  if (together) {
    r = AddMany2ListSeitzMx(&g.sg, ops.data(), static_cast<int>(ops.size()));
  } else {
    for (size_t i = 0; i < ops.size() && r == 0; ++i) r = Add2ListSeitzMx(&g.sg, &ops[i]) < 0 ? -1 : 0;
  }
  return std::to_string(r) + " " + std::string(SgError ? SgError : "") + " " + closureState(g.sg);
}

T_RTMx op(const char* xyz) {
  T_RTMx m{};
  EXPECT_EQ(ParseSymXYZ(xyz, &m, STBF), 0) << xyz;
  m.TimeRev = 1;
  return m;
}

}  // namespace

// The closure stops once the list is a group again; the list, its order and the state it
// sets are those of running through every product.
TEST(Add2ListSeitzMx, ClosureStopsEarlyWithTheSameGroup) {
  BcGuard guard;
  bc.symkind = 1;
  for (int i = 0; i < 2 * 530; ++i) {
    const char* hall = TabSgName[i % 530].Hall;
    bc.hallrev[2] = i >= 530;  // the second generator primed
    for (bool completed : {false, true}) {
      const std::string fast = hallClosure(hall, completed);
      std::string full;
      {
        ShortcutOff off;
        full = hallClosure(hall, completed);
      }
      EXPECT_EQ(fast, full) << hall << (completed ? " completed" : "");
    }
  }

  // Operations one by one: all 192 of F m -3 m with the centrings last, a centring found
  // among the operations, an inversion off the origin and then at it, a translation that is
  // no centring, and the same operation twice.
  std::vector<T_RTMx> fm3m;
  static const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  static const char* const shift[4][3] = {{"", "", ""}, {"", "+1/2", "+1/2"}, {"+1/2", "", "+1/2"}, {"+1/2", "+1/2", ""}};
  for (const auto& c : shift)
    for (const auto& p : perms)
      for (int signs = 0; signs < 8; ++signs) {
        std::string text;
        for (int k = 0; k < 3; ++k) {
          if (k) text += ',';
          if (signs >> k & 1) text += '-';
          text += "xyz"[p[k]];
          text += c[k];
        }
        fm3m.push_back(op(text.c_str()));
      }
  const std::vector<std::vector<T_RTMx>> cases = {
      fm3m,
      {op("-x,-y,z"), op("x+1/2,y+1/2,z"), op("-x,y,-z")},
      {op("-x+1/2,-y+1/2,-z+1/2"), op("x+1/2,y+1/2,z+1/2"), op("-x,-y,z")},
      {op("-x,-y,-z"), op("-x+1/2,-y,-z"), op("x,y,-z")},
      {op("x+1/3,y,z")},
      {op("y,-x,z"), op("y,-x,z"), op("-x,-y,-z"), op("x,y+1/2,z+1/2")},
      {op("-y,x-y,z"), op("x,y,-z+1/2"), op("x+2/3,y+1/3,z+1/3")},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    const std::string fast = opsClosure(cases[c]);
    std::string full;
    {
      ShortcutOff off;
      full = opsClosure(cases[c]);
    }
    EXPECT_EQ(fast, full) << "case " << c;
    // Taken together, the members among them found at once.
    EXPECT_EQ(opsBatchClosure(cases[c], true), opsBatchClosure(cases[c], false)) << "case " << c;
  }
}

namespace {

// The point operations of a setting with each lattice added, by the closure or at once, and
// the completed group: its state, list and Hall symbol. The list before the completion may
// come in another order; what the completion gives may not.
// `atonce` counts the lists that took the translations at once (their closure is then on record
// without its generators).
std::string latticeCompleted(const std::vector<T_RTMx>& ops, bool centric, const T_LatticeInfo* lattice, int* atonce) {
  Group g;
  if (AllocSgInfoLists(&g.sg) < 0) return "no memory";
  InitSgInfo(&g.sg);
  ClrSgError();
  std::string r = std::to_string(AddMany2ListSeitzMx(&g.sg, ops.data(), static_cast<int>(ops.size())));
  if (centric) r += std::to_string(AddInversion2ListSeitzMx(&g.sg));
  r += std::to_string(atonce ? AddLatticeTrToGroup(&g.sg, lattice) : AddLatticeTr2ListSeitzMx(&g.sg, lattice));
  if (atonce && g.sg.nClosureGen < 0 && g.sg.ClosedCount == g.sg.nListSeitzMx) ++*atonce;
  std::string before = std::to_string(g.sg.nListSeitzMx) + " " + std::to_string(g.sg.Centric) + " " +
                       std::to_string(g.sg.OffOriginInversion) + " " + static_cast<char>(g.sg.LatticeInfo->Code) + " " +
                       std::to_string(g.sg.LatticeTrState) + " " + (SgError ? SgError : "");
  ClrSgError();
  r += std::to_string(CompleteSgInfo(&g.sg));
  return r + " " + before + " | " + (SgError ? SgError : "") + " " + closureState(g.sg) + " " + g.sg.HallSymbol;
}

}  // namespace

TEST(AddLatticeTrToGroup, CompletesAsTheClosureForEverySettingAndLattice) {
  BcGuard guard;
  bc.symkind = 1;
  static const T_LatticeInfo* const lattices[] = {&LI_A, &LI_B, &LI_C, &LI_I, &LI_R, &LI_S, &LI_T, &LI_F};
  int atonce = 0;
  for (int i = 0; TabSgName[i].Hall != nullptr; ++i) {
    Group g;
    ASSERT_EQ(g.build(TabSgName[i].Hall, 1), 0) << TabSgName[i].Hall;
    // The completed list: the operations without centring and inversion copies, in the
    // order of the canonical sort and reversed, as a file may list them.
    std::vector<T_RTMx> ops(g.sg.ListSeitzMx, g.sg.ListSeitzMx + g.sg.nListSeitzMx);
    for (bool reversed : {false, true}) {
      if (reversed) std::reverse(ops.begin(), ops.end());
      for (bool centric : {false, true})
        for (const T_LatticeInfo* lattice : lattices) {
          const std::string closed = latticeCompleted(ops, centric, lattice, nullptr);
          EXPECT_EQ(latticeCompleted(ops, centric, lattice, &atonce), closed)
              << TabSgName[i].Hall << " " << static_cast<char>(lattice->Code) << (centric ? " centric" : "");
        }
    }
  }
  EXPECT_GT(atonce, 1000);
}
