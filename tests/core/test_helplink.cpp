// Help-viewer link without a window: page names, viewer arguments, the connection schedule.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/helplink.h"
#include "core/paths.h"
#include "tests/support/tempdir.h"

// The key is put in lower case, its "STR_" becomes "hidd_" and ".htm" is added. A key without
// "STR_", such as MYKEY, gets just the lower case and the ending.
TEST(HelpPage, FollowsFromTheDialogsHelpKey) {
  struct Row {
    const char* key;
    const char* page;
  } rows[] = {
      {"STR_RESETSC", "hidd_resetsc.htm"},
      {"STR_OUTPUT_POSTSCRIPT", "hidd_output_postscript.htm"},
      {"STR_SETTINGSFILES", "hidd_settingsfiles.htm"},
      {"MYKEY", "mykey.htm"},
      {"CIF_LIST", "cif_list.htm"},
      {"HIDD_PRINTGRAPH", "hidd_printgraph.htm"},
      {"A_STR_B_STR_C", "a_hidd_b_str_c.htm"},  // only the first "STR_" is replaced
  };
  for (const auto& r : rows) EXPECT_EQ(helpPageForKey(r.key), r.page) << r.key;
}

// The refused names show the rules: not empty, no slash, no leading dot, no blank and no control
// character such as a newline.
TEST(HelpPage, OnlyPlainFileNamesAreOpened) {
  for (const char* ok : {"index.htm", "hidd_resetsc.htm", "main_index.htm", "a-b.html"})
    EXPECT_TRUE(isPlainPageName(ok)) << ok;
  for (const char* bad : {"", "../secret.htm", "/etc/passwd", "html/index.htm", ".hidden", "a b.htm", "x\n.htm"})
    EXPECT_FALSE(isPlainPageName(bad)) << bad;
}

TEST(HelpPage, AMissingPageSaysSoWithItsNameAsText) {
  EXPECT_NE(missingHelpPage("hidd_nosuch.htm").find("No help page: hidd_nosuch.htm"), std::string::npos);
  std::string odd = missingHelpPage("<b>&\"x");
  EXPECT_NE(odd.find("No help page: &lt;b&gt;&amp;&quot;x"), std::string::npos);
  EXPECT_EQ(odd.find("<b>"), std::string::npos);
}

TEST(HelpViewerArguments, TitleCarriesBlanksAsUnderscores) {
  EXPECT_EQ(helpViewerTitle("ORVEX"), "ORVEX_Help");
  EXPECT_EQ(helpViewerTitle("My App"), "My_App_Help");
  EXPECT_EQ(helpTitleFromArgument("ORVEX_Help"), "ORVEX Help");
}

TEST(HelpViewerSocket, LivesInAPrivateRuntimeDirectory) {
  TempDir dir(socketbase());
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  // The text is copied because the setenv calls below may invalidate the pointer from getenv.
  // After them, old serves just to tell whether the variable was set at all.
  std::string saved = old ? old : "";
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  chmod(dir.path().c_str(), 0700);
  EXPECT_EQ(helpServicePath("ORVEX"), dir.path() + "/ORVEX-helpview");
  // A runtime directory that will not do leaves Help to the private folder in /tmp.
  const std::string fallback = "/tmp/orvex-" + std::to_string(getuid()) + "/ORVEX-helpview";
  std::string deep = dir.path();
  while (deep.size() < 120) deep += "/deeper";
  // The directory is made, and made private, so that its length is the one thing wrong with it: at
  // 120 characters or more it does not fit the 108 bytes Linux gives a socket path.
  std::filesystem::create_directories(deep);
  chmod(deep.c_str(), 0700);
  struct Row {
    const char* what;
    std::string dir;
    mode_t mode;
  } rows[] = {
      {"others could plant a socket of theirs", dir.path(), 0777},
      {"the group could", dir.path(), 0770},
      {"missing", dir.file("gone"), 0700},
      {"too long a socket name", deep, 0700},
  };
  for (const Row& r : rows) {
    // The mode goes to the temporary directory in each row, also where the row names another path.
    // For the last two rows this takes back the open modes of the first two.
    chmod(dir.path().c_str(), r.mode);
    setenv("XDG_RUNTIME_DIR", r.dir.c_str(), 1);
    EXPECT_EQ(helpServicePath("ORVEX"), fallback) << r.what;
  }
  chmod(dir.path().c_str(), 0700);
  struct stat st;
  // ASSERT, since st holds nothing usable if stat fails. The mask below drops the file type bits
  // and leaves the permissions.
  ASSERT_EQ(stat(("/tmp/orvex-" + std::to_string(getuid())).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A variable that was not set is removed again; setting it to "" would leave it present but
  // empty.
  if (old)
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}

namespace {
// Plays one connection request; `answersAt` is the attempt (from 1) at which the viewer answers.
struct Script {
  // More attempts than any test here makes, so by default the viewer does not answer.
  int answersAt = 1000;
  bool canStart = true;
  std::vector<bool> retryAnswers;  // answers to the question, in order; then "no"
  int attempts = 0, starts = 0, waits = 0, questions = 0;
  std::vector<int> waitsBeforeQuestion;

  // The steps capture this, so the counters stay readable in the Script after the request has
  // ended.
  bool run() {
    HelpConnectSteps steps;
    // The attempt is counted before the comparison, so answersAt = 1 answers the very first call.
    steps.connect = [this] { return ++attempts >= answersAt; };
    steps.startViewer = [this] { ++starts; return canStart; };
    steps.waitOneSecond = [this] { ++waits; };
    steps.askRetry = [this] {
      waitsBeforeQuestion.push_back(waits);
      size_t q = static_cast<size_t>(questions++);
      return q < retryAnswers.size() && retryAnswers[q];
    };
    return connectHelpViewer(steps);
  }
};
}  // namespace

TEST(HelpConnectSchedule, ARunningViewerIsUsedWithoutStartingAnother) {
  Script s;
  s.answersAt = 1;
  EXPECT_TRUE(s.run());
  EXPECT_EQ(s.starts, 0);
  EXPECT_EQ(s.waits, 0);
}

// An answer at attempt 4 means one failed try, one start, then three rounds of a wait and an
// attempt. Without an answer, five such rounds run unasked; from then on each round is wait,
// question, attempt. The first question therefore comes after 6 waits, and a "no" ends the request
// before another attempt.
TEST(HelpConnectSchedule, FiveAttemptsOneSecondApartThenAQuestionBeforeEachAttempt) {
  Script s;
  s.answersAt = 4;  // first try, then the third retry
  EXPECT_TRUE(s.run());
  EXPECT_EQ(s.starts, 1);
  EXPECT_EQ(s.waits, 3);
  EXPECT_EQ(s.questions, 0);

  Script never;
  never.retryAnswers = {true, true};
  EXPECT_FALSE(never.run());
  EXPECT_EQ(never.attempts, 1 + 5 + 2);  // the first try, five unasked retries, two asked ones
  EXPECT_EQ(never.questions, 3);         // the third question was answered "no"
  EXPECT_EQ(never.waitsBeforeQuestion, (std::vector<int>{6, 7, 8}));
}

// A failed start ends the request at once: the one attempt is the try made before starting, and
// the user is not asked.
TEST(HelpConnectSchedule, AViewerThatCannotBeStartedEndsTheRequest) {
  Script s;
  s.canStart = false;
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.attempts, 1);
  EXPECT_EQ(s.waits, 0);
  EXPECT_EQ(s.questions, 0);
}
