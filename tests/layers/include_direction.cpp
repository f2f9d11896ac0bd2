// Checks every #include of the program's own code, as it stands in the source tree, against
// the direction of the layers: core <- symmetry <- calc <- {strfile, settings, render2d, ...}
// <- the windows (every wx/ folder), by the table of tests/layers/layertable.h.
// Only the windows include wx, GTK or X11 headers; of the display-free folders only the 3-D
// drawing includes OpenGL's.
//   include_direction <source root>
// Prints each include that goes the wrong way and exits 1 when there is one.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/layers/layertable.h"

namespace fs = std::filesystem;

namespace {

using layers::folderof;
using layers::iswindows;
using layers::notprogram;

// Headers that need a display, and the one kind a display-free folder may use: the 3-D drawing
// draws through OpenGL into whatever context it is given, the window's or an off-screen one.
const char* const windowheaders[] = {"wx/", "gtk/", "gdk/", "X11/", "GL/"};
bool glallowed(const std::string& folder, const std::string& header) {
  return folder == "render3d" && header.rfind("GL/", 0) == 0;
}

// The target of an #include line ('"' or '<' kind), or false when the line is none.
bool includeof(const std::string& line, char& kind, std::string& target) {
  std::size_t p = line.find_first_not_of(" \t");
  if (p == std::string::npos || line[p] != '#') return false;
  p = line.find_first_not_of(" \t", p + 1);
  if (p == std::string::npos || line.compare(p, 7, "include") != 0) return false;
  p = line.find_first_of("\"<", p + 7);
  if (p == std::string::npos) return false;
  kind = line[p];
  const std::size_t end = line.find(kind == '"' ? '"' : '>', p + 1);
  if (end == std::string::npos) return false;
  target = line.substr(p + 1, end - p - 1);
  return true;
}

bool issource(const fs::path& p) {
  const std::string e = p.extension().string();
  return e == ".cpp" || e == ".h";
}

bool skipped(const fs::path& dir) {
  const std::string name = dir.filename().string();
  if (name.empty() || name[0] == '.') return true;
  for (const char* n : notprogram)
    if (name == n) return true;
  return fs::exists(dir / "CMakeCache.txt");  // a build tree
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: include_direction <source root>\n");
    return 2;
  }
  const fs::path root = argv[1];
  const layers::Layers layers;
  int faults = 0;
  auto fault = [&faults](const std::string& text) {
    std::printf("%s\n", text.c_str());
    ++faults;
  };
  if (std::string c = layers.cycle(); !c.empty()) fault("the rows lead from " + c + " back to itself");

  std::vector<std::string> files;
  std::error_code error;
  for (const fs::directory_entry& top : fs::directory_iterator(root, error)) {
    if (!top.is_directory() || skipped(top.path())) continue;
    for (auto it = fs::recursive_directory_iterator(top.path(), error); it != fs::recursive_directory_iterator();
         ++it)
      if (it->is_regular_file() && issource(it->path()))
        files.push_back(fs::relative(it->path(), root).generic_string());
  }
  if (error) fault("cannot read " + root.string() + ": " + error.message());
  std::sort(files.begin(), files.end());

  std::set<std::string> unknown;
  for (const std::string& file : files) {
    const std::string from = folderof(file);
    if (!layers.known(from)) {
      if (unknown.insert(from).second) fault(from + "/ has sources but no row in the table of layers");
      continue;
    }
    std::ifstream in(root / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      char kind = 0;
      std::string target;
      if (!includeof(line, kind, target)) continue;
      const std::string where = file + ":" + std::to_string(number) + ": ";
      if (kind == '<') {
        if (iswindows(from)) continue;
        for (const char* h : windowheaders)
          if (target.rfind(h, 0) == 0 && !glallowed(from, target)) fault(where + "<" + target + "> in display-free code (" + from + ")");
        continue;
      }
      if (target.find('/') == std::string::npos) continue;  // beside the file
      const std::string to = folderof(target);
      if (!layers.known(to)) {
        fault(where + "\"" + target + "\" is not in a folder of the program");
      } else if (!layers.allows(from, to)) {
        fault(where + "\"" + target + "\": " + from + " may not include " + to);
      }
    }
  }
  if (faults) std::printf("%d include(s) against the direction of the layers\n", faults);
  return faults ? 1 : 0;
}
