// The small layers everything else uses: messages and the other hooks into the windows,
// paths, atomic writing.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/atomicfile.h"
#include "core/paths.h"
#include "core/progress.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "tests/support/tempdir.h"

TEST(UiMessages, ScriptedAnswersAndRecords) {
  ScopedScriptedUi sui;
  sui.answers = {MB_NO};
  EXPECT_EQ(askyesno("Save?"), MB_NO);
  EXPECT_EQ(askyesnocancel("Again?"), MB_YES);  // default once the script is used up
  EXPECT_EQ(msgbox("Done", "Error"), MB_OK);
  ASSERT_EQ(sui.shown.size(), 3u);
  EXPECT_EQ(sui.shown[2].caption, "Error");
  EXPECT_TRUE(sui.sawText("Again?"));
}

namespace {
std::string shownoutput;
void showoutput(const char* path) { shownoutput = path; }
}  // namespace

TEST(UiHooks, EmptyEntriesTakeTheDisplayFreeDefaults) {
  const UiHooks& hooks = uihooks();
  EXPECT_EQ(hooks.messages, &consolemessages());
  EXPECT_EQ(hooks.progress, &silentprogress());
  hooks.setwatch(1);
  hooks.showcalcoutput("/tmp/x.ord");
  EXPECT_EQ(hooks.choosesavefile({"Save", "/data", "x.str", "str", "*.str"}), "");  // cancelled
  EXPECT_EQ(hooks.genbonds(), 0);                                                   // no bonds made

  {
    ScopedScriptedUi sui;
    UiHooks mine = uihooks();
    mine.showcalcoutput = showoutput;
    ScopedUiHooks installed(mine);
    uihooks().showcalcoutput("/tmp/x.ord");
    EXPECT_EQ(shownoutput, "/tmp/x.ord");
    msgbox("still scripted");
    EXPECT_TRUE(sui.sawText("still scripted"));
    installuihooks({});  // every entry back to its default
    EXPECT_EQ(&ui(), &consolemessages());
  }
  EXPECT_EQ(&ui(), &consolemessages());
  EXPECT_NE(uihooks().showcalcoutput, showoutput);
}

TEST(Paths, ProgramDirIsWhereTheBinaryIs) {
  EXPECT_FALSE(Paths::programDir().empty());
  EXPECT_EQ(access((Paths::programDir() + "/orvexcore_tests").c_str(), X_OK), 0);
}

TEST(Paths, UserDirFollowsXdgAndHome) {
  TempDir tmp;
  setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
  EXPECT_EQ(Paths::userDir(), tmp.path() + "/orvex");
  unsetenv("XDG_DATA_HOME");
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", tmp.path().c_str(), 1);
  EXPECT_EQ(Paths::userDir(), tmp.path() + "/.local/share/orvex");
  struct stat st;
  EXPECT_EQ(stat((tmp.path() + "/.local/share/orvex").c_str(), &st), 0);
  setenv("HOME", oldHome.c_str(), 1);
}

// Without a per-user directory a file has no path at all: a bare name would be written into
// whatever directory the program was started in.
TEST(Paths, NoUserFileWithoutAUserDirectory) {
  TempDir tmp;
  std::ofstream(tmp.file("plain")) << "x";
  Paths::overrideUserDir(tmp.file("plain/sub"));  // cannot be made: its parent is a plain file
  EXPECT_EQ(Paths::userDir(), "");
  EXPECT_EQ(Paths::userFile("POWDER.ORD"), "");
  Paths::overrideUserDir("");

  const char* names[] = {"XDG_DATA_HOME", "HOME"};
  std::string kept[2];
  bool had[2];
  for (int k = 0; k < 2; ++k) {
    const char* v = std::getenv(names[k]);
    had[k] = v != nullptr;
    kept[k] = v ? v : "";
    unsetenv(names[k]);
  }
  EXPECT_EQ(Paths::userFile("ZMAT.ORD"), "");
  for (int k = 0; k < 2; ++k)
    if (had[k]) setenv(names[k], kept[k].c_str(), 1);
}

TEST(Paths, RelativePathsAreTakenFromTheLaunchDirectory) {
  EXPECT_EQ(Paths::absolute("/a/b"), "/a/b");
  EXPECT_EQ(Paths::absolute("m.ord"), Paths::launchDir() + "/m.ord");
}

TEST(AtomicFile, InjectedFailureLeavesTheOldFile) {
  TempDir tmp;
  std::string target = tmp.path() + "/x.str";
  { std::ofstream(target) << "old contents\n"; }
  for (long n : {0L, 1L, 5L, 100L}) {
    AtomicFile::failAfterBytes(n);
    AtomicFile f(target);
    ASSERT_TRUE(f.open());
    for (int i = 0; i < 50; ++i) f.printf("line %d\n", i);
    EXPECT_FALSE(f.commit()) << n;
    AtomicFile::failAfterBytes(-1);
    std::ifstream in(target);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "old contents\n");
    EXPECT_EQ(tmp.entries(), 1u) << "temporary file left behind at n=" << n;
  }
  AtomicFile f(target);
  ASSERT_TRUE(f.open());
  f.printf("%.3f\n", 1.5);
  EXPECT_TRUE(f.commit());
  std::ifstream in(target);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "1.500");
}

// A disk that fills up during one write larger than the stream's buffer (a raster image goes
// to the file in one piece): the write fails without reading past the data, which here end
// at a page that may not be read, wherever the disk ends and with a part of the buffer used
// or none; the old file stays whole and no temporary file is left.
TEST(AtomicFile, ALargeWriteOntoAFullDiskFails) {
  TempDir tmp;
  const std::string target = tmp.file("picture.png");
  { std::ofstream(target) << "older picture"; }
  const std::size_t size = 62262, page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t span = (size + page - 1) / page * page;
  void* map = mmap(nullptr, span + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(map, MAP_FAILED);
  char* guard = static_cast<char*>(map) + span;
  ASSERT_EQ(mprotect(guard, page, PROT_NONE), 0);
  char* image = guard - size;
  for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<char>(i * 7 % 251);
  for (const char* before : {"", "PNG header\n"}) {
    for (long n : {0L, 1L, 4096L, 8191L, 8192L, 8193L, 30000L, 62261L}) {
      SCOPED_TRACE(std::string(before) + " full after " + std::to_string(n));
      AtomicFile::failAfterBytes(n);
      AtomicFile f(target);
      ASSERT_TRUE(f.open());
      AtomicFile::failAfterBytes(-1);
      (void)f.printf("%s", before);
      (void)std::fwrite(image, 1, size, f.fp());
      EXPECT_FALSE(f.commit());
      std::ifstream in(target);
      std::stringstream ss;
      ss << in.rdbuf();
      EXPECT_EQ(ss.str(), "older picture");
      EXPECT_EQ(tmp.entries(), 1u) << "no temporary file left";
    }
  }
  munmap(map, span + page);
}

// The same with a real failure of the system's write: the file-size limit of the process
// (EFBIG instead of ENOSPC, which no test can make without a file system of its own).
TEST(AtomicFile, AFailedSystemWriteFails) {
  TempDir tmp;
  const std::string target = tmp.file("picture.png");
  { std::ofstream(target) << "older picture"; }
  struct rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 20000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool wrote = true, committed = true, failed = false;
  {
    AtomicFile f(target);
    if (f.open()) {
      wrote = f.puts(std::string(62262, 'x'));
      failed = f.failed();
      committed = f.commit();
    }
  }
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, handler);
  EXPECT_FALSE(wrote);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(committed);
  std::ifstream in(target);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "older picture");
  EXPECT_EQ(tmp.entries(), 1u) << "no temporary file left";
}
