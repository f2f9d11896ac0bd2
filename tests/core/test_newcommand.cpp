// The New command over scripted seams and the real wizard: the structure in memory comes back
// whole when the wizard is abandoned before the atoms or finds no room for them; an accepted
// structure gets its file name, the question whether to calculate, and the window.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/change.h"
#include "core/newcommand.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/startup.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "input/newwizard.h"
#include "strfile/newfile.h"
#include "strfile/openfile.h"
#include "strfile/savefile.h"
#include "tests/strfile/strmodel.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"

// Named: the batched build joins the anonymous namespaces of several test files.
namespace newcommandtest {

// What the seams are to answer, and the road the command took ("query", "m1", "p", "e",
// "name <proposed>", "calculate", "window", "redraw").
struct Script {
  bool query = true;
  std::deque<int> prompts, ends;
  int failat = 0;     // the block request that fails inside the wizard (0: none)
  bool named = false;  // the name seam writes the file
  std::string namedas;
  bool calcok = true;
  std::vector<std::string> road;
};
Script script;

void note(const std::string& s) { script.road.push_back(s); }

int take(std::deque<int>& answers) {
  if (answers.empty()) return NewPrompt::next;
  const int a = answers.front();
  answers.pop_front();
  return a;
}

// The dialogs of the first steps change what they stand for, as a user's entries would.
class Steps : public NewDataSteps {
 public:
  void mandatory(int step) override {
    note("m" + std::to_string(step));
    switch (step) {
      case 1:
        std::snprintf(wxgen.title, sizeof wxgen.title, "%s", "Entered");
        bc.cellabc[0] = 7.5;
        break;
      case 2:
        bc.nsymop = 1;
        std::snprintf(bc.symop[0], sizeof bc.symop[0], "%s", "x,y,z");
        break;
      case 3:
        bc.bndoption = Boundary::molecule;
        break;
      case 5:
        for (const char* label : {"A1", "B2", "C3"}) {
          _inat& a = inat[bc.natom++];
          a = _inat{};
          std::snprintf(a.label, sizeof a.label, "%s", label);
          a.type = 6;
        }
        break;
      default:
        break;
    }
  }
  void display(int step) override { note("d" + std::to_string(step)); }
  int prompt() override {
    note("p");
    return take(script.prompts);
  }
  int endprompt() override {
    note("e");
    return take(script.ends);
  }
  void readdefaults() override { note("D"); }
};

NewCommandSeams scriptedseams() {
  NewCommandSeams s;
  s.query = [] {
    note("query");
    return script.query;
  };
  s.wizard = [] {
    Steps steps;
    if (script.failat) failallocation(script.failat);
    const bool accepted = donewset(steps);
    failallocation(0);
    return accepted;
  };
  s.name = [](const std::string& proposed) {
    note("name " + proposed);
    if (!script.named) return false;
    writedatapath(script.namedas);
    return true;
  };
  s.calculate = [] {
    note("calculate");
    return script.calcok;
  };
  s.window = [] { note("window"); };
  return s;
}

// The picture told to the views, as a step of the road.
void notepicture(const Change& change) {
  if (change.views & ChangeView::picture) note("redraw");
}

class NewCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    clearstructure();
    buildnacl();
    naclfile = dir.file("nacl.str");
    ASSERT_EQ(writestr(naclfile), 1);
    clearstructure();
    bc.calcquery = 0;
    ASSERT_EQ(openstrfile(naclfile), 2);  // read and calculated, with its input bond
    ASSERT_EQ(bc.nbond, 1);
    script = Script{};
    script.namedas = dir.file("nacl-new.str");
    installnewcommand(scriptedseams());
  }
  void TearDown() override {
    installnewcommand({});
    failallocation(0);
    clearstructure();
    setstrorigin(StrOrigin::None);
  }
  // The whole structure as the file would hold it.
  std::string saved(const char* name) {
    int error = 1;
    finoutw(dir.file(name).c_str(), error);
    EXPECT_EQ(error, 0);
    return filecontents(dir.file(name));
  }
  std::vector<std::string> questions() const {
    std::vector<std::string> t;
    for (const auto& s : ui.shown) t.push_back(s.text);
    return t;
  }
  TempDir dir;
  ScopedScriptedUi ui;
  ScopedChangeViews views{notepicture};
  std::string naclfile;
};

const char* const bondquestion = "There are bonds present - do you want to delete them ?";
const char* const calcquestion = "Data for a new file has been entered - calculate now ?";

TEST_F(NewCommand, AbortBeforeTheAtomsPutsTheStructureBack) {
  struct Case {
    const char* what;
    std::deque<int> prompts;
    int failat;
    std::vector<std::string> wizard;  // the road between the query and the redraw
  };
  const Case cases[] = {
      {"Abort after the title and cell", {NewPrompt::abort}, 0, {"m1", "p"}},
      {"Abort after the boundary", {0, 0, NewPrompt::abort}, 0, {"m1", "p", "m2", "p", "m3", "p"}},
      {"Abort after the display forms",
       {0, 0, 0, NewPrompt::abort},
       0,
       {"m1", "p", "m2", "p", "m3", "p", "m4", "p"}},
      {"no room for the input atoms", {}, 1, {}},
  };
  const std::string before = saved("A.str");
  const int ngnatom = bc.ngnatom, ngnbond = bc.ngnbond, nucellat = bc.nucellat;
  ASSERT_GT(ngnatom, 0);
  ASSERT_GT(nucellat, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wxgen.modified = 1;
    bc.wizconfirm = 1;
    script.prompts = c.prompts;
    script.failat = c.failat;
    script.road.clear();
    ui.clear();
    ui.answers = {MB_YES};  // the old bonds are deleted for the new structure
    initdonew();
    std::vector<std::string> road = {"query"};
    road.insert(road.end(), c.wizard.begin(), c.wizard.end());
    road.push_back("redraw");
    EXPECT_EQ(script.road, road);
    const std::vector<std::string> shown = {bondquestion};
    if (c.failat) {
      EXPECT_EQ(questions(), (std::vector<std::string>{bondquestion, "Initial allocation of memory for input atoms FAILED"}));
    } else {
      EXPECT_EQ(questions(), shown);
    }
    // As it was: data, generated structure, data state, file, title, changed flag.
    EXPECT_EQ(wxgen.datastate, DataState::calculated);
    EXPECT_EQ(bc.ngnatom, ngnatom);
    EXPECT_EQ(bc.ngnbond, ngnbond);
    EXPECT_EQ(bc.nucellat, nucellat);
    ASSERT_NE(gnatom, nullptr);
    EXPECT_EQ(bc.nbond, 1);
    ASSERT_NE(inbo, nullptr);
    EXPECT_EQ(std::string(wxgen.filepath), naclfile);
    EXPECT_STREQ(wxgen.filename, "nacl.str");
    EXPECT_EQ(wxgen.modified, 1);
    EXPECT_EQ(bc.resort, 1);  // the depth order the reset freed is made again
    EXPECT_EQ(saved("B.str"), before);
  }
}

TEST_F(NewCommand, CancelledQueryStartsNothing) {
  const std::string before = saved("A.str");
  script.query = false;
  initdonew();
  EXPECT_EQ(script.road, std::vector<std::string>{"query"});
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  EXPECT_EQ(saved("B.str"), before);
}

TEST_F(NewCommand, AcceptedStructureIsNamedAskedAboutAndShown) {
  struct Case {
    const char* what;
    bool named;
    int answer;  // to the question whether to calculate
    bool calcok;
    const char* filename;
    int modified;
    int datastate;
  };
  const Case cases[] = {
      {"named, calculated", true, MB_YES, true, "nacl-new.str", 0, DataState::calculated},
      {"named, the calculation fails", true, MB_YES, false, "nacl-new.str", 0, DataState::read},
      {"named, not calculated", true, MB_NO, true, "nacl-new.str", 0, DataState::read},
      {"no name, calculated", false, MB_YES, true, kUntitled, 1, DataState::calculated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bc.calcquery = 0;  // asked after New whatever the preference says
    bc.wizconfirm = 0;
    script.ends = {NewPrompt::abort};  // Quit after the mandatory input
    script.named = c.named;
    script.calcok = c.calcok;
    script.road.clear();
    ui.clear();
    ui.answers = {MB_NO, c.answer};  // the old bonds go with the new structure
    initdonew();
    const std::string proposed = std::string(wxgen.datapath) + "/" + kUntitled;
    std::vector<std::string> road = {"query", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "e", "name " + dir.file(kUntitled)};
    if (c.answer == MB_YES) road.push_back("calculate");
    road.push_back("window");
    EXPECT_EQ(script.road, road);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, bondquestion);
    EXPECT_EQ(ui.shown[1].text, calcquestion);
    EXPECT_EQ(ui.shown[1].caption, "ORVEX - New Data Entered");
    EXPECT_EQ(ui.shown[1].style & MB_YES_NO, MB_YES_NO);
    EXPECT_STREQ(wxgen.filename, c.filename);
    if (!c.named) {
      EXPECT_EQ(std::string(wxgen.filepath), proposed);
    }
    EXPECT_EQ(wxgen.modified, c.modified);
    EXPECT_EQ(wxgen.datastate, c.datastate);
    // The entered structure with the old input bond, the old one gone.
    EXPECT_STREQ(wxgen.title, "Entered");
    EXPECT_EQ(bc.cellabc[0], 7.5);
    ASSERT_EQ(bc.natom, 3);
    EXPECT_STREQ(inat[2].label, "C3");
    EXPECT_EQ(bc.nbond, 1);
    EXPECT_EQ(bc.ngnatom, 0);
    EXPECT_EQ(gnatom, nullptr);
    if (c.answer == MB_YES) {
      EXPECT_EQ(bc.recalc, 1);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file(kUntitled)));
    // Back to the calculated rock salt for the next case.
    ASSERT_EQ(openstrfile(naclfile), 2);
  }
}

TEST_F(NewCommand, WithoutItsWindowsNewReportsItselfAndKeepsTheStructure) {
  installnewcommand({});
  std::vector<std::string> calls;
  setStubRecorder([&](const std::string& call) { calls.push_back(call); });
  const std::string before = saved("A.str");
  initdonew();
  setStubRecorder(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"initdonew()", "donewset()"}));
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  EXPECT_EQ(saved("B.str"), before);
}

}  // namespace newcommandtest
