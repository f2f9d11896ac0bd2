// A window manager (openbox) on the test display while the object lives; only the process
// started here is ended. Include it last: Xlib's macros (None, Status, Bool) would clash with
// the headers after it.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <X11/Xlib.h>

extern char** environ;

namespace {

class WindowManager {
 public:
  WindowManager() {
    char* argv[] = {const_cast<char*>("openbox"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "openbox", &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Running once it owns the screen's window-manager selection.
    Display* d = XOpenDisplay(nullptr);
    if (d && pid_ > 0) {
      Atom wm = XInternAtom(d, "WM_S0", False);
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (XGetSelectionOwner(d, wm) == 0 && waitpid(pid_, nullptr, WNOHANG) != pid_ &&
             std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      running_ = XGetSelectionOwner(d, wm) != 0;
      // Ready once it has set up its desktop (the work area on the root window): a window
      // sized before that may keep waiting for the answer to its resize.
      Atom workarea = XInternAtom(d, "_NET_WORKAREA", False);
      const auto ready = [&] {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        const bool set = XGetWindowProperty(d, DefaultRootWindow(d), workarea, 0, 4, False, AnyPropertyType, &type,
                                            &format, &n, &after, &data) == Success &&
                         n > 0;
        if (data) XFree(data);
        return set;
      };
      while (running_ && !ready() && waitpid(pid_, nullptr, WNOHANG) != pid_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (d) XCloseDisplay(d);
  }
  ~WindowManager() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  bool running() const { return running_; }

 private:
  pid_t pid_ = -1;
  bool running_ = false;
};

}  // namespace

// Xlib's macros that take common words would clash with the names of the files compiled
// after this one in the same unit.
#undef None
#undef Bool
#undef Status
