/*
 * Finds the directories the program works from and builds file paths in them. The executable's
 * directory and the starting directory are looked up once and kept, so launchDir has to run before
 * any change of working directory if relative paths are to resolve against the start. The user
 * directory is worked out and created as needed on each call. The overrides are plain strings
 * without a lock, so they should be set before other threads ask for paths.
 */
#include "core/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace Paths {
namespace {

std::string programOverride, userOverride;

std::string readExe() {
  std::string link = "/proc/" + std::to_string(getpid()) + "/exe";
  std::vector<char> buf(1024);
  for (;;) {
    ssize_t n = readlink(link.c_str(), buf.data(), buf.size() - 1);
    if (n < 0) return "";
    // readlink cuts a long path silently and adds no terminator, so a completely filled buffer is
    // taken as cut and doubled: of 1024 bytes, a result of 1023 is read again.
    if (static_cast<size_t>(n) < buf.size() - 1) return std::string(buf.data(), static_cast<size_t>(n));
    buf.resize(buf.size() * 2);
  }
}

// Parents are made first, and the recursion ends at the first directory that exists. A path that
// exists but is no directory gives false.
bool makeDirs(const std::string& dir) {
  if (dir.empty()) return false;
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  std::string parent = directoryOf(dir);
  if (!parent.empty() && parent != dir && !makeDirs(parent)) return false;
  // EEXIST counts as success because another process may have made the directory since the stat.
  return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

const std::string& programDir() {
  static const std::string dir = directoryOf(readExe());
  return programOverride.empty() ? dir : programOverride;
}

std::string inFolderOf(const std::string& from, const std::string& name) {
  if (name.empty() || name[0] == '/') return {};
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    // Only a whole component equal to ".." is refused: "a/../b" gives an empty result, while
    // "a..b" passes.
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return {};
    start = end + 1;
  }
  const std::string dir = directoryOf(absolute(from));
  return dir.empty() ? name : (dir == "/" ? "/" : dir + "/") + name;
}

std::string programFile(const std::string& name) {
  const std::string& d = programDir();
  return d.empty() ? name : d + "/" + name;
}

std::string userDir() {
  std::string dir = userOverride;
  if (dir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is tried instead.
    if (xdg && *xdg == '/')
      dir = std::string(xdg) + "/orvex";
    else if (home && *home)
      dir = std::string(home) + "/.local/share/orvex";
    else
      return "";
  }
  return makeDirs(dir) ? dir : "";
}

std::string userFile(const std::string& name) {
  std::string d = userDir();
  return d.empty() ? "" : d + "/" + name;
}

const std::string& launchDir() {
  static const std::string dir = [] {
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
      // ERANGE just means the buffer was too small; any other failure falls back to the root.
      if (errno != ERANGE) return std::string("/");
      buf.resize(buf.size() * 2);
    }
    return std::string(buf.data());
  }();
  return dir;
}

std::string absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  const std::string& base = launchDir();
  return base == "/" ? "/" + path : base + "/" + path;
}

std::string fileNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/a/b" gives "/a", "/a" gives "/" and "a" gives an empty string. Callers that join a name must
// not add a second slash after "/".
std::string directoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string runtimeDir() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg && *xdg == '/') return xdg;
  return tempRuntimeDir();
}

std::string tempRuntimeDir() {
  std::string dir = "/tmp/orvex-" + std::to_string(getuid());
  makeDirs(dir);
  return dir;
}

// For "/d/a.str" in process 77 the first name is "/d/.a.str.tmp77_0". The process id and the
// atomic serial keep calls from proposing the same name; the file itself is not created here.
std::string tempBeside(const std::string& target) {
  static std::atomic<unsigned> serial{0};
  std::string dir = directoryOf(target);
  std::string stem = (dir.empty() ? "" : (dir == "/" ? "/" : dir + "/")) + "." + fileNameOf(target) + ".tmp" +
                     std::to_string(getpid()) + "_";
  for (;;) {
    std::string name = stem + std::to_string(serial++);
    if (access(name.c_str(), F_OK) != 0) return name;
  }
}

// An empty string takes the override back.
void overrideProgramDir(const std::string& dir) { programOverride = dir; }
void overrideUserDir(const std::string& dir) { userOverride = dir; }

}  // namespace Paths
