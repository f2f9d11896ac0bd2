// The program itself, started as users start it, with a fresh home directory: the windows it
// shows on the display, the file named on the command line, and the configuration file its
// exit writes. Windows are found through the X server and closed as a window manager would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/wx/programrun.h"
#include "tests/wx/windowmanager.h"

// Xlib headers last, as in programrun.h.
#include <X11/keysym.h>

// Runs the built program as a separate process and judges it by its windows, its exit and the
// files it leaves. The RealProgram tests give it a temporary home, wait until its window titles
// settle, close windows by title and then require a clean end. The configuration is written at
// exit, so a test reads .ORVEX only after endsCleanly has succeeded. Command line options are
// tested apart, through a plain spawn with no display, and the help viewer is followed through
// /proc.
TEST_F(RealProgram, FreshHomeShowsTheStartWindowAloneAndExitWritesTheConfiguration) {
  TempDir home;
  Program orvex(home.path(), home.path(), {});
  ASSERT_GT(orvex.pid(), 0);
  // A multiset keeps duplicates, so a second start window fails the comparison just as a stray
  // message box does.
  EXPECT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle})
      << "a message box or another window opened";
  ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
  ASSERT_TRUE(orvex.endsCleanly(30));

  std::string config = readfile(home.file(".ORVEX"));
  EXPECT_NE(config.find("file1="), std::string::npos) << config;
  // The settings archives are never written into the home directory.
  for (const std::string& f : filesBelow(home.path())) {
    EXPECT_EQ(f.find("SCRPTR"), std::string::npos) << f;
    EXPECT_EQ(f.find("DEFAULTS"), std::string::npos) << f;
  }
}

TEST_F(RealProgram, FileHistorySurvivesARun) {
  TempDir home;
  { std::ofstream(home.file(".ORVEX")) << "file1=/data/new.str\nfile2=/data/old cell.str\n"; }
  // The stream above lives in its own block and is closed by now, so the whole file is on disk
  // before the program reads it.
  Program orvex(home.path(), home.path(), {});
  ASSERT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle});
  ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
  ASSERT_TRUE(orvex.endsCleanly(30));
  std::string config = readfile(home.file(".ORVEX"));
  auto first = config.find("file1=/data/new.str");
  auto second = config.find("file2=/data/old cell.str");
  EXPECT_NE(first, std::string::npos) << config;
  EXPECT_NE(second, std::string::npos) << config;
  // npos is the largest value, so a missing second entry would pass this comparison; the two
  // checks above rule that out.
  EXPECT_LT(first, second);
}

// The settings stores are installed before the application makes its configuration: they
// still read their groups from it and write them back.
TEST_F(RealProgram, SettingsGroupsSurviveARun) {
  TempDir home;
  // A failed ASSERT in here leaves only the lambda, and the test body carries on after the call.
  const auto run = [&] {
    Program orvex(home.path(), home.path(), {});
    ASSERT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle});
    ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
    ASSERT_TRUE(orvex.endsCleanly(30));
  };
  // The first run writes the built-in values, one of them is edited in the file, and the second
  // run must both read the edit and write it back.
  run();
  std::string config = readfile(home.file(".ORVEX"));
  EXPECT_NE(config.find("[defaults]\nbeginningdefaults=present\n"), std::string::npos) << config;
  // The PostScript page width, 8.5 inches built in, is third on its line.
  const std::string builtin = "[scrptr]\nbeginningscrptr=present\nline01=";
  const std::size_t group = config.find(builtin);
  ASSERT_NE(group, std::string::npos) << config;
  // The search starts at the scrptr group, so a line02 of an earlier group cannot be taken for it.
  const std::size_t width = config.find("\nline02=300.000000 300.000000 8.500000 ", group);
  ASSERT_NE(width, std::string::npos) << config;
  // The number starts 30 characters in: 1 for the newline, 7 for "line02=" and 11 for each
  // "300.000000 ". Old and new text are both 8 long, so nothing after them moves.
  config.replace(width + 30, 8, "9.250000");
  { std::ofstream(home.file(".ORVEX")) << config; }
  run();
  // Had the second run ignored the file, the built-in 8.500000 would stand here again.
  EXPECT_NE(readfile(home.file(".ORVEX")).find("\nline02=300.000000 300.000000 9.250000 "), std::string::npos);
}

TEST_F(RealProgram, RelativeListingFromTheLaunchDirectoryOpensATextWindow) {
  TempDir home, work;
  { std::ofstream(work.file("model.ord")) << "calculation output\n"; }
  // Home and launch directory differ here, so the bare name can be found only relative to the
  // launch directory.
  Program orvex(home.path(), work.path(), {"model.ord"});
  const std::multiset<std::string> expected = {startTitle, "ORVEX Text File: model.ord"};
  EXPECT_EQ(settledTitles(orvex, expected), expected);
  ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));  // takes its text window along
  EXPECT_TRUE(orvex.endsCleanly(30));
}

TEST_F(RealProgram, UnknownExtensionLeavesOnlyTheStartWindow) {
  TempDir home, work;
  { std::ofstream(work.file("a.zzz")) << "not a structure\n"; }
  // The file exists, so this is about its extension alone; the start window must come up with no
  // message beside it.
  Program orvex(home.path(), work.path(), {"a.zzz"});
  EXPECT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle});
  ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
  EXPECT_TRUE(orvex.endsCleanly(30));
}

namespace {

// Runs the program to its end without a display; its exit code, stdout and stderr.
struct Finished {
  // Stays -1 when the spawn fails or a signal ends the program, which matches no exit code a test
  // expects.
  int code = -1;
  std::string out, err;
};
// Copies the environment without the two display variables, sends stdout and stderr to files in a
// temporary directory and waits for the end. With files in place of pipes, the child cannot block
// on output that nobody is reading yet.
Finished runWithoutDisplay(const std::vector<std::string>& args) {
  TempDir dir;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0 && std::string(*e).rfind("WAYLAND_DISPLAY=", 0) != 0)
      env.push_back(*e);
  std::vector<std::string> argv = {Paths::programFile("orvex")};
  argv.insert(argv.end(), args.begin(), args.end());
  // posix_spawn wants arrays of pointers ended by a null. The pointers lead into the strings of
  // argv and env, so both vectors must be complete before this point; growing them later could
  // move the strings.
  std::vector<char*> cargv, cenv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, dir.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, dir.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Finished f;
  pid_t pid = -1;
  // The result is an error number, 0 for success. On failure no child exists to wait for, and the
  // output files may be missing.
  if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) f.code = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  f.out = readfile(dir.file("out"));
  f.err = readfile(dir.file("err"));
  return f;
}

}  // namespace

TEST(ProgramOptions, HelpAndVersionNeedNoDisplayAndUnknownOptionsExitTwo) {
  struct Row {
    std::vector<std::string> args;
    int code;
    const char* out;  // the start of stdout
    const char* err;  // the start of stderr
  } rows[] = {
      {{"--version"}, 0, "ORVEX V0.1\n", ""},
      {{"-V"}, 0, "ORVEX V0.1\n", ""},
      {{"--help"}, 0, "Usage: orvex [OPTION] [FILE]\n", ""},
      {{"-h"}, 0, "Usage: orvex [OPTION] [FILE]\n", ""},
      {{"--frob"}, 2, "", "orvex: unknown option '--frob'\nUsage: orvex [OPTION] [FILE]\n"},
  };
  for (const Row& r : rows) {
    Finished f = runWithoutDisplay(r.args);
    EXPECT_EQ(f.code, r.code) << r.args[0] << ": " << f.err;
    // rfind with position 0 tests for a prefix. An empty expected text is a prefix of anything, so
    // the two checks below demand real emptiness in that case.
    EXPECT_EQ(f.out.rfind(r.out, 0), 0u) << r.args[0] << ": " << f.out;
    EXPECT_EQ(f.err.rfind(r.err, 0), 0u) << r.args[0] << ": " << f.err;
    if (!*r.out) {
      EXPECT_EQ(f.out, "");
    }
    if (!*r.err) {
      EXPECT_EQ(f.err, "");
    }
  }
}

TEST_F(RealProgram, DamagedConfigurationIsReportedOnceAndKeptAside) {
  TempDir home;
  const std::string garbage = "@@@ not a setting\n[unclosed\n\x01\x02 binary\n=\n";
  { std::ofstream(home.file(".ORVEX"), std::ios::binary) << garbage; }
  {
    // The inner block ends this first run completely before the second program starts on the same
    // home.
    Program orvex(home.path(), home.path(), {});
    // The message comes before the start window and holds it back until it is answered.
    TopWindow box;
    ASSERT_TRUE(messageBox(orvex, {}, box));
    screen.close(box.id);
    ASSERT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle});
    ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
    ASSERT_TRUE(orvex.endsCleanly(30));
  }
  // The damaged file must be kept byte for byte, control characters included.
  EXPECT_EQ(readfile(home.file(".ORVEX.damaged")), garbage);
  EXPECT_NE(readfile(home.file(".ORVEX")).find("file1="), std::string::npos) << "a good file was written";
  // The next start finds the good file and says nothing.
  Program again(home.path(), home.path(), {});
  EXPECT_EQ(settledTitles(again, {startTitle}), std::multiset<std::string>{startTitle});
  ASSERT_TRUE(screen.closeTitled(again.pid(), startTitle));
  EXPECT_TRUE(again.endsCleanly(30));
  // A second copy set aside would mean that the rewritten file was judged damaged as well.
  EXPECT_FALSE(std::filesystem::exists(home.file(".ORVEX.damaged.2")));
}

TEST_F(RealProgram, UnwritableConfigurationIsReportedAtExitWithoutTemporaryFiles) {
  TempDir home;
  // A directory under the configuration's name cannot be replaced by a file, even when the tests
  // run as root, whom permission bits would not stop.
  std::filesystem::create_directory(home.file(".ORVEX"));
  Program orvex(home.path(), home.path(), {});
  ASSERT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle});
  ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
  TopWindow box;
  ASSERT_TRUE(messageBox(orvex, {}, box));
  // The program waits for an answer to this message, so it must be closed before a clean end can
  // be expected.
  screen.close(box.id);
  ASSERT_TRUE(orvex.endsCleanly(30));
  std::set<std::string> left;
  // Gathers whatever name contains ORVEX, so a temporary file left beside the directory shows up
  // in the set; the last check looks inside the directory.
  for (const auto& e : std::filesystem::directory_iterator(home.path()))
    if (e.path().filename().string().find("ORVEX") != std::string::npos) left.insert(e.path().filename().string());
  EXPECT_EQ(left, std::set<std::string>{".ORVEX"}) << "temporary files were left";
  EXPECT_TRUE(std::filesystem::is_empty(home.file(".ORVEX")));
}

TEST_F(RealProgram, ProgramDirectoryWithoutDataFilesGivesOneMessage) {
  TempDir home, progdir;
  // Only the executable is copied, so the directory it runs from holds none of its data files.
  std::filesystem::copy_file(Paths::programFile("orvex"), progdir.file("orvex"));
  std::filesystem::permissions(progdir.file("orvex"), std::filesystem::perms::owner_all);
  Program orvex(home.path(), home.path(), {}, progdir.file("orvex"));
  TopWindow box;
  ASSERT_TRUE(messageBox(orvex, {}, box));
  screen.close(box.id);
  // Once the one message is answered the start window must be alone; a second message would add a
  // title and fail here.
  ASSERT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle});
  ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
  EXPECT_TRUE(orvex.endsCleanly(30));
}

TEST_F(RealProgram, CommandLineFilesThatCannotBeOpenedAreNamedInAMessageThatFitsTheScreen) {
  TempDir home, work;
  std::filesystem::create_directory(work.file("folder.str"));
  std::string longpath = "/";
  while (longpath.size() < 900) longpath += "deep-directory-name/";
  // Each round adds 20 characters to the first slash, so the loop stops after 45 rounds at 901,
  // and the file name makes 910.
  longpath += "model.str";
  struct Row {
    const char* name;
    std::string arg;
  } rows[] = {
      {"missing", "missing.str"},
      {"directory", "folder.str"},
      {"too long", longpath},
  };
  for (const Row& r : rows) {
    Program orvex(home.path(), work.path(), {r.arg});
    TopWindow box;
    // Unlike a damaged configuration, these messages appear with the start window already open, so
    // its title is passed along.
    ASSERT_TRUE(messageBox(orvex, {startTitle}, box)) << r.name;
    int width = 0, height = 0;
    ASSERT_TRUE(screen.sizeOf(box.id, width, height)) << r.name;
    // Only the width is held to a limit: a long path without spaces has to be broken or shortened
    // to fit.
    EXPECT_LE(width, 1280) << r.name << ": the message is wider than the screen";
    screen.close(box.id);
    ASSERT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle}) << r.name;
    ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
    EXPECT_TRUE(orvex.endsCleanly(30)) << r.name;
  }
}

TEST_F(RealProgram, InstalledProgramFindsItsDataThroughTheLinkInBin) {
  TempDir prefix, home;
  // The single quotes keep paths with spaces whole in the shell. Only stdout is discarded, so an
  // install error still appears in the test output.
  const std::string install = std::string("'") + ORVEX_CMAKE_COMMAND + "' --install '" + ORVEX_BINARY_DIR +
                              "' --prefix '" + prefix.path() + "' > /dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  // Started by way of bin/orvex, the program must find its data from where the link leads, not
  // from bin itself.
  Program orvex(home.path(), home.path(), {}, prefix.file("bin/orvex"));
  EXPECT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle})
      << "a message about missing data files, or another window";
  ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
  EXPECT_TRUE(orvex.endsCleanly(30));
}

TEST_F(RealProgram, StartAndCloseUnderAWindowManagerPrintNoGtkWarnings) {
  // Every kind of frame: the start window, the graphics window of a structure named on the
  // command line, the text window of a listing. `closing` are the windows closed in turn
  // (the start window comes back when the graphics window closes).
  struct Row {
    std::vector<std::string> args;
    std::multiset<std::string> shown;
    std::vector<std::string> closing;
  } rows[] = {
      {{}, {startTitle}, {startTitle}},
      {{"nacl.str"}, {"ORVEX [nacl.str]"}, {"ORVEX [nacl.str]", startTitle}},
      {{"model.ord"}, {startTitle, "ORVEX Text File: model.ord"}, {startTitle}},
  };
  for (const Row& r : rows) {
    // The fault showed in some starts only, right after the window manager came up.
    for (int run = 0; run < 3; ++run) {
      // Made anew for each run, to meet the moment right after its start. Being declared first it
      // is destroyed last, so the program never loses its window manager while running.
      WindowManager wm;
      ASSERT_TRUE(wm.running()) << "openbox is needed (tools/install-deps.sh installs it)";
      TempDir home, work;
      std::filesystem::copy_file(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str", work.file("nacl.str"));
      { std::ofstream(work.file("model.ord")) << "calculation output\n"; }
      // The last argument sends the program's stderr to a file, which is searched once the program
      // has ended, so warnings from closing windows count too.
      Program orvex(home.path(), work.path(), r.args, Paths::programFile("orvex"), home.file("stderr"));
      ASSERT_EQ(settledTitles(orvex, r.shown), r.shown);
      for (const std::string& title : r.closing) {
        // The next window may not be there yet: after the nacl.str window closes, the start window
        // needs a moment to return.
        ASSERT_TRUE(waitFor([&] { return screen.titlesOf(orvex.pid()).count(title) == 1; }, 30)) << title;
        ASSERT_TRUE(screen.closeTitled(orvex.pid(), title)) << title;
      }
      ASSERT_TRUE(orvex.endsCleanly(30));
      const std::string err = readfile(home.file("stderr"));
      EXPECT_EQ(err.find("Gtk-CRITICAL"), std::string::npos) << *r.shown.begin() << "\n" << err;
      EXPECT_EQ(err.find("Gtk-WARNING"), std::string::npos) << *r.shown.begin() << "\n" << err;
    }
  }
}

namespace {

// Live processes named helpview whose parent is `parent`.
std::vector<pid_t> viewersOf(pid_t parent) {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    // Entries of /proc that are not processes have no readable stat file and are passed over, as
    // is a process that ended meanwhile.
    if (!std::getline(stat, text)) continue;
    const auto open = text.find('('), close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    char state = 0;
    long ppid = 0;
    rest >> state >> ppid;
    if (text.substr(open + 1, close - open - 1) == "helpview" && ppid == parent && state != 'Z')
      found.push_back(static_cast<pid_t>(std::stol(text.substr(0, open))));
  }
  return found;
}

// A missing stat file means the process is gone. A zombie counts as ended too, since it can linger
// until its new parent collects it.
bool processAlive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  const auto close = text.rfind(')');
  return close != std::string::npos && text[close + 2] != 'Z';
}

// An environment variable set while the object lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv. had_
    // tells a variable that was set but empty from one that was not set at all.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  std::string old_;
  bool had_ = false;
};

}  // namespace

TEST_F(RealProgram, HelpOpensTheViewerWithAPrivateRuntimeDirectoryAndSigtermEndsIt) {
  WindowManager wm;
  ASSERT_TRUE(wm.running()) << "openbox is needed (tools/install-deps.sh installs it)";
  TempDir home, runtime(socketbase());
  // The XDG rules require the runtime directory to be accessible to its owner alone.
  ASSERT_EQ(chmod(runtime.path().c_str(), 0700), 0);
  // Both variables must be in place before the program starts, since a child takes its environment
  // at the start. They are restored only after the program object is gone.
  ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path());
  ScopedEnv core("GDK_CORE_DEVICE_EVENTS", "1");  // the key sent below is a core X event
  Program orvex(home.path(), home.path(), {});
  ASSERT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle});
  // 0 is no valid X window, so it marks a start window that was not found.
  Window start = 0;
  for (const TopWindow& w : screen.windowsOf(orvex.pid()))
    if (w.title == startTitle) start = w.id;
  ASSERT_NE(start, 0u);
  screen.key(start, XK_F1);
  std::vector<pid_t> viewers;
  // The condition stores the list it tests, so viewers[0] is valid from here on.
  ASSERT_TRUE(waitFor([&] { return (viewers = viewersOf(orvex.pid())).size() == 1; }, 30)) << "no help viewer";
  EXPECT_TRUE(waitFor([&] { return !screen.windowsOf(viewers[0]).empty(); }, 30)) << "the viewer shows no window";
  std::string args = readfile("/proc/" + std::to_string(viewers[0]) + "/cmdline");
  // The kernel ends each argument with a null byte, the last one too. Turned into spaces, they let
  // the search below match a whole argument, even at the end of the line.
  for (char& c : args)
    if (c == '\0') c = ' ';
  EXPECT_NE(args.find(" " + runtime.file("ORVEX-helpview") + " "), std::string::npos) << args;
  EXPECT_TRUE(std::filesystem::exists(runtime.file("ORVEX-helpview")));

  // Ended by a signal and not by closing its window, the program must still take its viewer down.
  ASSERT_EQ(kill(orvex.pid(), SIGTERM), 0);
  EXPECT_TRUE(waitFor([&] { return !orvex.running(); }, 30));
  EXPECT_TRUE(waitFor([&] { return !processAlive(viewers[0]); }, 30)) << "the viewer outlived the program";
  // Reached with a live viewer only when the check above failed; it keeps the stray process from
  // outlasting the test.
  if (processAlive(viewers[0])) kill(viewers[0], SIGKILL);
}
