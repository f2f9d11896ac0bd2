// The help-viewer link with the real helpview program: one viewer per link, the pages it
// receives, and that only the viewer the link started is ever stopped.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/process.h>
#include <wx/sckipc.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/uimessages.h"
#include "core/wx/helpconnection.h"
#include "tests/support/tempdir.h"

namespace {

bool waitUntil(const std::function<bool()>& done, double seconds = 10) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    wxYield();
    if (done()) return true;
    wxMilliSleep(20);
  }
  return done();
}

std::vector<std::string> lines(const std::string& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Live (not zombie) processes named helpview whose parent is this test runner.
std::vector<long> viewerChildren() {
  std::vector<long> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    if (!std::getline(stat, text)) continue;
    auto open = text.find('('), close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    char state = 0;
    long ppid = 0;
    rest >> state >> ppid;
    if (text.substr(open + 1, close - open - 1) == "helpview" && ppid == getpid() && state != 'Z')
      found.push_back(std::stol(text.substr(0, open)));
  }
  return found;
}

// True once a viewer answers on the socket: the file appears before its event loop runs, and a
// loaded machine can take longer than one connection attempt waits.
bool answers(const std::string& service) {
  wxTCPClient probe;
  wxConnectionBase* connection = probe.MakeConnection("localhost", wxString::FromUTF8(service), "HELP");
  if (!connection) return false;
  connection->Disconnect();
  delete connection;
  return true;
}

// Nothing was shown but the retry question, which a viewer slow to start on a loaded machine
// may bring (the scripted answer is Yes).
bool onlyRetryQuestions(const ScriptedUi& ui) {
  for (const auto& m : ui.shown)
    if (m.caption != "Help Connection Error" || m.text.rfind("Failed to make connection", 0) != 0) return false;
  return true;
}

bool alive(long pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  auto close = text.rfind(')');
  return close != std::string::npos && text[close + 2] != 'Z';
}

class HelpViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(access(Paths::programFile("helpview").c_str(), X_OK), 0) << "helpview is not built";
    chmod(dir.path().c_str(), 0700);
    service = dir.file("ORVEX-helpview");
    log = dir.file("pages.log");
    setenv("ORVEX_HELPVIEW_LOG", log.c_str(), 1);
  }
  void TearDown() override { unsetenv("ORVEX_HELPVIEW_LOG"); }

  std::unique_ptr<wxHelpConnection> makeLink() {
    return std::make_unique<wxHelpConnection>(wxString::FromUTF8(Paths::programFile("helpview")),
                                              wxString::FromUTF8(service), "ORVEX Help",
                                              wxString::FromUTF8(Paths::programFile("html/wxOrvex.hhp")));
  }

  TempDir dir;
  std::string service, log;
};

}  // namespace

TEST_F(HelpViewer, OneViewerReceivesEveryPageAndOnlyItIsStopped) {
  ScopedScriptedUi ui;
  auto link = makeLink();
  link->ViewHelpFile("index.htm");
  ASSERT_TRUE(link->isConnected());
  long pid = link->viewerPid();
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitUntil([&] { return lines(log).size() >= 1; }));
  EXPECT_EQ(lines(log), std::vector<std::string>{"index.htm"});

  // Its command line: the socket, the title with "_" for blanks, the book.
  std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
  std::string args((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, Paths::programFile("helpview") + '\0' + service + '\0' + "ORVEX_Help" + '\0' +
                      Paths::programFile("html/wxOrvex.hhp") + '\0');

  // A second request goes to the same viewer.
  link->ViewHelpFile("hidd_resetsc.htm");
  link->ViewHelpFile("hidd_nosuchpage.htm");  // shown as a page saying so
  ASSERT_TRUE(waitUntil([&] { return lines(log).size() >= 3; }));
  EXPECT_EQ(lines(log), (std::vector<std::string>{"index.htm", "hidd_resetsc.htm", "hidd_nosuchpage.htm"}));
  EXPECT_EQ(link->viewerPid(), pid);
  EXPECT_EQ(viewerChildren(), std::vector<long>{pid});
  EXPECT_TRUE(onlyRetryQuestions(ui));

  // At the end only the viewer is stopped; it closes its socket as it goes.
  link.reset();
  EXPECT_TRUE(waitUntil([&] { return !alive(pid); }));
  EXPECT_TRUE(waitUntil([&] { return !std::filesystem::exists(service); }));
  EXPECT_TRUE(alive(getpid()));
}

TEST_F(HelpViewer, AViewerThatIsAlreadyRunningIsUsedAndLeftRunning) {
  std::string program = Paths::programFile("helpview");
  const char* argv[] = {program.c_str(), service.c_str(), "Other_Help", "book", nullptr};
  long other = wxExecute(argv, wxEXEC_ASYNC, new wxProcess);
  ASSERT_GT(other, 0);
  ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(service) && answers(service); }, 30));

  auto link = makeLink();
  link->ViewHelpFile("main_index.htm");
  EXPECT_TRUE(link->isConnected());
  EXPECT_EQ(link->viewerPid(), 0);  // not ours
  ASSERT_TRUE(waitUntil([&] { return lines(log).size() >= 1; }));
  EXPECT_EQ(lines(log), std::vector<std::string>{"main_index.htm"});
  EXPECT_EQ(viewerChildren(), std::vector<long>{other});
  link.reset();
  waitUntil([] { return false; }, 0.5);
  EXPECT_TRUE(alive(other));  // a viewer the link did not start is never signalled
  kill(static_cast<pid_t>(other), SIGTERM);
  EXPECT_TRUE(waitUntil([&] { return !alive(other); }));
}

TEST_F(HelpViewer, AClosedViewerIsStartedAgainByTheNextRequest) {
  ScopedScriptedUi ui;
  auto link = makeLink();
  link->ViewHelpFile("index.htm");
  long first = link->viewerPid();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(waitUntil([&] { return lines(log).size() >= 1; }));
  kill(static_cast<pid_t>(first), SIGTERM);  // as if the user closed it
  ASSERT_TRUE(waitUntil([&] { return !link->isConnected() && link->viewerPid() == 0; }));
  link->ViewHelpFile("hidd_savechanges.htm");
  long second = link->viewerPid();
  EXPECT_GT(second, 0);
  EXPECT_NE(second, first);
  ASSERT_TRUE(waitUntil([&] { return lines(log).size() >= 2; }));
  EXPECT_EQ(lines(log).back(), "hidd_savechanges.htm");
  EXPECT_TRUE(onlyRetryQuestions(ui));
  link.reset();
  EXPECT_TRUE(waitUntil([&] { return !alive(second); }));
}

TEST_F(HelpViewer, AViewerThatCannotBeStartedShowsNothing) {
  ScopedScriptedUi ui;
  wxHelpConnection link(wxString::FromUTF8(dir.file("no-such-viewer")), wxString::FromUTF8(service), "ORVEX Help",
                        "book");
  link.ViewHelpFile("index.htm");
  EXPECT_FALSE(link.isConnected());
  EXPECT_EQ(link.viewerPid(), 0);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(HelpViewer, TheApplicationsLinkServesViewHelpFile) {
  auto link = makeLink();
  setHelpConnection(link.get());
  ViewHelpFile("hidd_settingsfiles.htm");
  setHelpConnection(nullptr);
  ASSERT_TRUE(waitUntil([&] { return lines(log).size() >= 1; }));
  EXPECT_EQ(lines(log), std::vector<std::string>{"hidd_settingsfiles.htm"});
  long pid = link->viewerPid();
  link.reset();
  EXPECT_TRUE(waitUntil([&] { return !alive(pid); }));
}
