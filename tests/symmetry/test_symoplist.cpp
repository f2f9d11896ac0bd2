// The operator-text list: texts and matrices appended, the limits, and the identity put first.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/uimessages.h"
#include "symmetry/symoplist.h"
#include "tests/support/bcguard.h"

namespace {

std::vector<std::string> optexts() {
  std::vector<std::string> out;
  for (int i = 0; i < bc.nsymop; ++i) out.emplace_back(bc.symop[i], strnlen(bc.symop[i], SYMOPLEN));
  return out;
}

void settexts(const std::vector<std::string>& list) {
  bc.xyzsymok = 0;
  for (const std::string& t : list) addxyz(t.c_str());
}

}  // namespace

TEST(symxyz, WritesEachRowAsTranslationThenCoefficients) {
  struct Case {
    double m[3][4];
    const char* text;
  } cases[] = {
      {{{-1, 0, 0, 0}, {0, 1, 0, 0.5}, {0, 0, -1, 0.5}}, "-X,1/2+Y,1/2-Z"},
      {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}, "+X,+Y,+Z"},
      {{{1, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 1.0 / 6}}, "+X-Y,+X,1/6+Z"},
      {{{1, 0, 0, 0.505}, {0, 1, 0, 0.52}, {0, 0, 1, 0.9999}}, "1/2+X,+Y,+Z"},
      {{{1, 0, 0, 0.33333}, {0, 1, 0, 0.66667}, {0, 0, 1, 0.75}}, "1/3+X,2/3+Y,3/4+Z"},
      // Translations are periodic.
      {{{1, 0, 0, -0.5}, {0, 1, 0, 1.25}, {0, 0, 1, -0.1666667}}, "1/2+X,1/4+Y,5/6+Z"},
      // Coefficients other than 1 and -1 are not written.
      {{{2, 0, 0, 0}, {0, 0.5, 0, 0}, {0, 0, 0.9999999, 0}}, ",,+Z"},
  };
  for (const Case& c : cases) {
    char text[SYMOPTEXTMAX + 1];
    symxyztext(c.m, text);
    EXPECT_STREQ(text, c.text);
  }
  BcGuard guard;
  bc.xyzsymok = 0;
  symxyz(cases[0].m);
  EXPECT_EQ(optexts(), (std::vector<std::string>{"-X,1/2+Y,1/2-Z"}));
}

TEST(addxyz, HoldsTheLimitsOfTheList) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.nsymop = 5;
  settexts({"x,y,z"});
  EXPECT_EQ(bc.nsymop, 1);  // the first text of a new list empties it
  for (int k = 1; k < 193; ++k) addxyz("-x,-y,-z");
  EXPECT_EQ(bc.nsymop, MAXSYMOP);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "More than 192 symmetry operators (as xyz)");

  // A long text keeps its meaning without its blanks; one too long for a slot goes whole.
  ui.clear();
  bc.xyzsymok = 0;
  addxyz(("  x , " + std::string(70, ' ') + "-y, z+1/2 ").c_str());
  EXPECT_EQ(optexts(), (std::vector<std::string>{"x,-y,z+1/2"}));
  std::string toolong = "x+1/2";
  while (toolong.size() <= SYMOPTEXTMAX) toolong += "+0";
  addxyz((toolong + ",y,z").c_str());
  EXPECT_EQ(bc.nsymop, 1);
  EXPECT_TRUE(ui.sawText("Limit reached for symmetry operator text: 75"));
}

TEST(checkxyz, PutsTheIdentityFirstAndKeepsTheOthersInOrder) {
  BcGuard guard;
  ScopedScriptedUi ui;
  struct Case {
    std::vector<std::string> in, out;
  } cases[] = {
      {{"y,x,z", " X , Y , Z "}, {"x,y,z", "y,x,z"}},
      {{"x,y,z", "-x,-y,-z"}, {"x,y,z", "-x,-y,-z"}},
      // as ICSD lists them: the identity last
      {{"z,y,-x", "-x,y+1/2,-z", "X,Y,Z;"}, {"x,y,z", "z,y,-x", "-x,y+1/2,-z"}},
      {{"-x,-y,-z", "x+1,y,z-1", "-x,y,-z"}, {"x,y,z", "-x,-y,-z", "-x,y,-z"}},
      // a translation is not the identity, nor is the inversion: x,y,z comes in front
      {{"x,y,z+1/2", "-x,-y,-z"}, {"x,y,z", "x,y,z+1/2", "-x,-y,-z"}},
      {{"-X,-Y,-Z", "x+1/2,y,z"}, {"x,y,z", "-X,-Y,-Z", "x+1/2,y,z"}},
      {{}, {"x,y,z"}},
  };
  for (const Case& c : cases) {
    settexts(c.in);
    bc.nsymop = static_cast<int>(c.in.size());
    checkxyz();
    EXPECT_EQ(optexts(), c.out);
  }
  EXPECT_TRUE(ui.shown.empty());

  // The matrices move with their texts.
  settexts({"-x,-y,-z", "x,y,z"});
  bc.nsymmat = 2;
  smat[0].spin = -1;
  smat[1].spin = 1;
  checkxyz();
  EXPECT_EQ(smat[0].spin, 1);
  EXPECT_EQ(smat[1].spin, -1);

  // A full list without the identity stays as it is.
  settexts({});
  for (int k = 0; k < MAXSYMOP; ++k) addxyz("-x,-y,-z");
  checkxyz();
  EXPECT_EQ(bc.nsymop, MAXSYMOP);
  EXPECT_STREQ(bc.symop[0], "-x,-y,-z");
  EXPECT_TRUE(ui.sawText("Symmetry operator 'x,y,z' not found"));
}
