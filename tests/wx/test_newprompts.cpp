// The prompts of the new-data wizard run modally: the codes of their buttons and of the close
// box, Escape, and one step-prompt window for a whole wizard run.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/records.h"
#include "core/uimessages.h"
#include "input/newwizard.h"
#include "input/wx/cnewdat.h"
#include "tests/calc/calcfixture.h"
#include "tests/wx/dialogdriver.h"

namespace {

enum { CONTINUE = 7561, ABORT = 7562, REVISE = 7563, DEFCONTINUE = 7566, QUIT = 7567, DEFAULT = 7568 };

void closebox(wxDialog* d) { d->Close(); }

void escape(wxDialog* d) {
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_ESCAPE;
  d->ProcessWindowEvent(key);
}

class NewPrompts : public ::testing::Test {
 protected:
  void SetUp() override { calctest::freshstructure(); }
  void TearDown() override { calctest::freshstructure(); }
  ScopedScriptedUi ui;
};

}  // namespace

// Each button of prompt P (0: the close box) and the code the prompt ends with; Escape first
// does nothing.
template <class P>
void answers(const char* title, const char* page, const std::vector<std::pair<int, int>>& cases) {
  for (const auto& [button, code] : cases) {
    P prompt;
    whenshown<P>([&, button = button](P* d) {
      EXPECT_EQ(d->GetTitle(), title);
      EXPECT_EQ(d->helppage, page);
      EXPECT_EQ(d->FindWindow(ID_DIALOG_OK), nullptr);
      escape(d);
      EXPECT_TRUE(d->IsModal());
      if (button)
        click(d, button);
      else
        closebox(d);
    });
    Guard guard(prompt);
    EXPECT_EQ(prompt.dodialog(nullptr), code) << button;
  }
}

TEST_F(NewPrompts, ButtonsEndWithTheirCodes) {
  answers<Cnewdat>("Entering a New Data Set", "hidd_newquery.htm", {{CONTINUE, 0}, {ABORT, 1}, {REVISE, 2}, {0, 5101}});
  answers<Cnewdefault>("End of Mandatory Input", "hidd_newdefault.htm",
                       {{DEFCONTINUE, 0}, {QUIT, 1}, {DEFAULT, 2}, {0, 5101}});
  // The labels a user reads.
  Cnewdat prompt;
  whenshown<Cnewdat>([](Cnewdat* d) {
    EXPECT_EQ(d->FindWindow(CONTINUE)->GetLabel(), "Continue...");
    EXPECT_EQ(d->FindWindow(ABORT)->GetLabel(), "Abort");
    EXPECT_EQ(d->FindWindow(REVISE)->GetLabel(), "Revise...");
    EXPECT_EQ(d->FindWindow(REVISE)->GetSize().GetWidth(), d->FindWindow(ABORT)->GetSize().GetWidth());
    click(d, CONTINUE);
  });
  Guard guard(prompt);
  EXPECT_EQ(prompt.dodialog(nullptr), 0);
}

// The wizard with scripted steps and the real prompts: Revise after the boundary, then the
// close box, and one step-prompt window throughout.
TEST_F(NewPrompts, OneStepPromptWindowForTheRun) {
  struct Steps : NewDataSteps {
    explicit Steps(NewDataPrompts& p) : prompts(p) {}
    NewDataPrompts& prompts;
    std::string log;
    std::set<wxWindow*> windows;
    void mandatory(int step) override {
      log += "m" + std::to_string(step) + " ";
      // The answer the user gives to the prompt after this step.
      const int answer = step == 3 && log.find("m3 m3") == std::string::npos ? REVISE : CONTINUE;
      whenshown<Cnewdat>([this, answer, step](Cnewdat* d) {
        windows.insert(d);
        if (step == 7)
          d->Close();
        else
          click(d, answer);
      });
    }
    void display(int step) override { log += "d" + std::to_string(step) + " "; }
    int prompt() override { return prompts.step(); }
    int endprompt() override {
      whenshown<Cnewdefault>([](Cnewdefault* d) { click(d, QUIT); });
      return prompts.end();
    }
    void readdefaults() override { log += "D "; }
  };
  bc.wizconfirm = 1;
  NewDataPrompts prompts(nullptr);
  Steps steps(prompts);
  ModalWatch watch;
  EXPECT_TRUE(donewset(steps));
  EXPECT_EQ(steps.log, "m1 m2 m3 m3 m4 m5 m6 m7 ");
  EXPECT_EQ(steps.windows.size(), 1u);
}
