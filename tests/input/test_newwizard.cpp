// The new-data wizard over scripted steps and prompts: the order of the steps, what Revise,
// Abort, Continue and the close box do at each stage, the end-of-mandatory-input choices and
// the new, empty structure it starts from.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "input/newwizard.h"
#include "tests/calc/calcfixture.h"

namespace {

// Each call is written down: "m3" mandatory step 3, "d2" display step 2, "p" the step
// prompt, "e" the end prompt, "D" the defaults; the prompts take their scripted answers
// (Continue when none is left).
class ScriptedSteps : public NewDataSteps {
 public:
  std::deque<int> prompts, ends;
  std::string log;

  void mandatory(int step) override { log += "m" + std::to_string(step) + " "; }
  void display(int step) override { log += "d" + std::to_string(step) + " "; }
  int prompt() override {
    log += "p ";
    return take(prompts);
  }
  int endprompt() override {
    log += "e ";
    return take(ends);
  }
  void readdefaults() override { log += "D "; }

 private:
  static int take(std::deque<int>& answers) {
    if (answers.empty()) return NewPrompt::next;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
};

std::string run(const std::string& from, const std::string& to) {
  // Steps "m1 ".."m7 " or "d1 ".."d14 " from..to, each followed by "p ".
  std::string s;
  const char kind = from[0];
  for (int i = std::stoi(from.substr(1)); i <= std::stoi(to.substr(1)); ++i)
    s += kind + std::to_string(i) + " p ";
  return s;
}

class NewWizard : public ::testing::Test {
 protected:
  void SetUp() override { calctest::freshstructure(); }
  void TearDown() override { calctest::freshstructure(); }
  ScopedScriptedUi ui;
  ScriptedSteps steps;
};

constexpr int closed = 5101;

}  // namespace

TEST_F(NewWizard, ProtocolOfPromptAnswers) {
  struct Case {
    const char* what;
    unsigned confirm;
    std::deque<int> prompts;
    std::deque<int> ends;
    bool result;
    std::string log;
    int datastate;
  };
  const std::string allmandatory = run("m1", "m7");
  const Case cases[] = {
      {"prompts off, Quit", 0, {}, {NewPrompt::abort}, true, "m1 m2 m3 m4 m5 m6 m7 e ", DataState::none},
      {"prompts off, to the end", 0, {}, {}, true,
       "m1 m2 m3 m4 m5 m6 m7 e d1 d2 d3 d4 d5 d6 d7 d8 d9 d10 d11 d12 d13 d14 ", DataState::read},
      {"Abort after the title", 1, {NewPrompt::abort}, {}, false, "m1 p ", DataState::none},
      {"Abort after the display forms", 1, {0, 0, 0, NewPrompt::abort}, {}, false, run("m1", "m4"),
       DataState::none},
      {"Abort after the atoms", 1, {0, 0, 0, 0, NewPrompt::abort}, {NewPrompt::abort}, true,
       run("m1", "m5") + "e ", DataState::none},
      {"Abort after the bonds", 1, {0, 0, 0, 0, 0, 0, NewPrompt::abort}, {NewPrompt::abort}, true,
       allmandatory + "e ", DataState::none},
      {"Revise three times after the boundary", 1, {0, 0, 2, 2, 2}, {NewPrompt::abort}, true,
       "m1 p m2 p m3 p m3 p m3 p m3 p m4 p m5 p m6 p m7 p e ", DataState::none},
      {"close box is Continue", 1, {closed, closed}, {closed}, true, allmandatory + "e " + run("d1", "d14"),
       DataState::read},
      {"Default", 1, {}, {NewPrompt::revise}, true, allmandatory + "e D ", DataState::none},
      {"Abort at display step 3", 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, NewPrompt::abort}, {}, true,
       allmandatory + "e " + run("d1", "d3"), DataState::none},
      {"Revise a display step", 1, {0, 0, 0, 0, 0, 0, 0, NewPrompt::revise}, {}, true,
       allmandatory + "e d1 p d1 p " + run("d2", "d14"), DataState::read},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calctest::freshstructure();
    bc.wizconfirm = c.confirm;
    steps.log.clear();
    steps.prompts = c.prompts;
    steps.ends = c.ends;
    EXPECT_EQ(donewset(steps), c.result);
    EXPECT_EQ(steps.log, c.log);
    EXPECT_EQ(wxgen.datastate, c.datastate);
  }
}

TEST_F(NewWizard, StartsFromANewEmptyStructure) {
  calctest::nacl();
  wxgen.datastate = DataState::calculated;
  std::snprintf(wxgen.title, sizeof wxgen.title, "%s", "NaCl");
  bc.bndoption = 3;
  bc.wizconfirm = 0;
  // What the first step sees.
  struct Seen : ScriptedSteps {
    int natom = -1, natommax = -1, bndoption = -1, datastate = -1;
    std::string title;
    void mandatory(int step) override {
      if (step == 1) {
        natom = bc.natom;
        natommax = bc.natommax;
        bndoption = bc.bndoption;
        datastate = wxgen.datastate;
        title = wxgen.title;
      }
    }
  } seen;
  seen.ends = {NewPrompt::abort};
  EXPECT_TRUE(donewset(seen));
  EXPECT_EQ(seen.natom, 0);
  EXPECT_GE(seen.natommax, 100);
  EXPECT_NE(inat, nullptr);
  EXPECT_EQ(seen.bndoption, 0);
  EXPECT_EQ(seen.datastate, DataState::none);
  EXPECT_EQ(seen.title, "");
  EXPECT_EQ(bc.axtype, AxesType::cartesian);
  EXPECT_TRUE(ui.shown.empty());  // no bonds or polyhedra: nothing to ask
}

TEST_F(NewWizard, AsksWhetherOldBondsGoWithTheOldData) {
  ASSERT_EQ(ialinbo(4), 1);
  bc.nbond = 2;
  bc.wizconfirm = 0;
  steps.ends = {NewPrompt::abort};
  ui.answers = {MB_NO};
  EXPECT_TRUE(donewset(steps));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "There are bonds present - do you want to delete them ?");
  EXPECT_EQ(bc.nbond, 2);  // kept for the new structure
  steps.ends = {NewPrompt::abort};
  ui.clear();
  EXPECT_TRUE(donewset(steps));  // Yes by default
  EXPECT_EQ(bc.nbond, 0);
}
