// Runs the program itself as users start it, with a home directory of the test's own, and
// finds and closes its windows through the X server as a window manager would.
#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/paths.h"
#include "tests/support/tempdir.h"

// Xlib last: its macros (None, Status, Bool) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace {

bool waitFor(const std::function<bool()>& done, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

// The scheduler state and the CPU ticks used so far of process `pid`, from /proc; false when it
// is gone.
bool cpustate(pid_t pid, char& state, unsigned long long& ticks) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');  // the command name may hold blanks
  if (close == std::string::npos) return false;
  std::istringstream fields(text.substr(close + 2));
  std::string skip;
  unsigned long long utime = 0, stime = 0;
  fields >> state;
  for (int i = 0; i < 10; ++i) fields >> skip;  // ppid ... cmajflt
  fields >> utime >> stime;
  ticks = utime + stime;
  return static_cast<bool>(fields);
}

// Whether process `pid` has gone idle: asleep, and it used no CPU time over a short look. A
// program that shows a message box after its windows is still busy until the box is up.
bool idle(pid_t pid) {
  char s1 = 0, s2 = 0;
  unsigned long long t1 = 0, t2 = 0;
  if (!cpustate(pid, s1, t1)) return true;
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  if (!cpustate(pid, s2, t2)) return true;
  return s1 == 'S' && s2 == 'S' && t1 == t2;
}

std::string readfile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One run of the program; a run still alive when the test ends is killed (only that one).
class Program {
 public:
  // `exe`: the program to run, normally the one built beside the tests; `errfile`, when
  // given, receives its stderr.
  Program(const std::string& home, const std::string& cwd, const std::vector<std::string>& args,
          const std::string& exe = Paths::programFile("orvex"), const std::string& errfile = "") {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      for (const char* drop : {"HOME=", "XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "ORVEX_HELPVIEW_LOG="})
        if (v.rfind(drop, 0) == 0) v.clear();
      if (!v.empty()) env.push_back(v);
    }
    env.push_back("HOME=" + home);
    std::vector<std::string> argv = {exe};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv, cenv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    if (!errfile.empty())
      posix_spawn_file_actions_addopen(&actions, 2, errfile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid_, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Program() {
    if (running()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
    }
  }
  pid_t pid() const { return pid_; }
  bool running() {
    if (pid_ <= 0 || exited_) return false;
    if (waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    return !exited_;
  }
  // True when the program ended by itself with exit code 0 within `seconds`.
  bool endsCleanly(double seconds) {
    waitFor([this] { return !running(); }, seconds);
    return exited_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
  }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
  bool exited_ = false;
};

struct TopWindow {
  Window id;
  std::string title;
};

// The viewable top-level windows of one process on the display.
class Screen {
 public:
  Screen() : display_(XOpenDisplay(nullptr)) {}
  ~Screen() {
    if (display_) XCloseDisplay(display_);
  }
  bool ok() const { return display_ != nullptr; }

  std::vector<TopWindow> windowsOf(pid_t pid) {
    std::vector<TopWindow> found;
    collect(DefaultRootWindow(display_), pid, 0, found);
    return found;
  }

  std::multiset<std::string> titlesOf(pid_t pid) {
    std::multiset<std::string> titles;
    for (const TopWindow& w : windowsOf(pid)) titles.insert(w.title);
    return titles;
  }

  // The close request a window manager sends when the close box is clicked.
  void close(Window w) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, w, False, NoEventMask, &event);
    XFlush(display_);
  }

  // Where the window is on the screen and its size; false when it has no window so titled.
  bool placeOf(pid_t pid, const std::string& wanted, int& x, int& y, int& width, int& height) {
    for (const TopWindow& w : windowsOf(pid)) {
      if (w.title != wanted) continue;
      XWindowAttributes attr;
      Window child;
      if (!XGetWindowAttributes(display_, w.id, &attr) ||
          !XTranslateCoordinates(display_, w.id, DefaultRootWindow(display_), 0, 0, &x, &y, &child))
        return false;
      width = attr.width;
      height = attr.height;
      return true;
    }
    return false;
  }

  // The size of window `w`; false when it is gone.
  bool sizeOf(Window w, int& width, int& height) {
    XWindowAttributes attr;
    if (!XGetWindowAttributes(display_, w, &attr)) return false;
    width = attr.width;
    height = attr.height;
    return true;
  }

  // A key press and release sent to window `w`, as the keyboard would deliver it there.
  void key(Window w, KeySym sym) {
    XEvent event{};
    event.xkey.display = display_;
    event.xkey.window = w;
    event.xkey.root = DefaultRootWindow(display_);
    event.xkey.subwindow = 0;
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display_, sym);
    for (int type : {KeyPress, KeyRelease}) {
      event.type = type;
      XSendEvent(display_, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(display_);
  }

  bool closeTitled(pid_t pid, const std::string& wanted) {
    for (const TopWindow& w : windowsOf(pid))
      if (w.title == wanted) {
        close(w.id);
        return true;
      }
    return false;
  }

 private:
  // The viewable windows of `pid` among the children of `parent`; a window manager puts each
  // top-level window into a frame of its own, so frames are searched too.
  void collect(Window parent, pid_t pid, int depth, std::vector<TopWindow>& found) {
    Window root, up, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(display_, parent, &root, &up, &children, &n)) return;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes attr;
      if (!XGetWindowAttributes(display_, children[i], &attr) || attr.map_state != IsViewable) continue;
      if (windowpid(children[i]) == pid)
        found.push_back({children[i], title(children[i])});
      else if (depth < 2)
        collect(children[i], pid, depth + 1, found);
    }
    if (children) XFree(children);
  }

  long windowpid(Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display_, w, XInternAtom(display_, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data && count == 1)
      pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
  }

  std::string title(Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display_, w, XInternAtom(display_, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display_, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data)
      text.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return text;
  }

  Display* display_;
};

const std::string startTitle = "ORVEX Startup Window";

class RealProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(access(Paths::programFile("orvex").c_str(), X_OK), 0) << "orvex is not built";
    ASSERT_TRUE(screen.ok()) << "no X display";
  }

  // Waits until the program shows `titles` and has gone idle, so that a message box opened
  // after the windows would be seen too.
  std::multiset<std::string> settledTitles(Program& p, const std::multiset<std::string>& titles) {
    waitFor([&] { return !p.running() || (screen.titlesOf(p.pid()) == titles && idle(p.pid())); }, 30);
    return screen.titlesOf(p.pid());
  }

  // The one window the program shows beside those titled `others` (a message box, whose
  // title the library leaves to the desktop), once nothing else opened; false when there is
  // not exactly one.
  bool messageBox(Program& p, const std::multiset<std::string>& others, TopWindow& box) {
    auto extra = [&](std::vector<TopWindow>& found) {
      found.clear();
      std::multiset<std::string> rest = others;
      for (const TopWindow& w : screen.windowsOf(p.pid())) {
        auto it = rest.find(w.title);
        if (it != rest.end())
          rest.erase(it);
        else
          found.push_back(w);
      }
      return rest.empty() && found.size() == 1;
    };
    std::vector<TopWindow> found;
    waitFor([&] { return !p.running() || (extra(found) && idle(p.pid())); }, 30);
    if (!extra(found)) return false;
    box = found[0];
    return true;
  }

  // Every file below `dir`, as paths relative to it.
  static std::set<std::string> filesBelow(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
      if (e.is_regular_file()) out.insert(std::filesystem::relative(e.path(), dir).string());
    return out;
  }

  Screen screen;
};

}  // namespace

// Xlib's macros that take common words would clash with the names of the files compiled
// after this one in the same unit.
#undef None
#undef Bool
#undef Status
