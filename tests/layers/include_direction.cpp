// Checks every #include of the program's own code, as it stands in the source tree, against
// the direction of the layers: core <- symmetry <- calc <- {strfile, settings, render2d, ...}
// <- the windows (helpview/ and every wx/ folder). Only the windows include wx, GTK,
// X11 or OpenGL headers.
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

namespace fs = std::filesystem;

namespace {

// A folder may include its own headers and those of `to`, and through `to` whatever `to` may.
// A new subsystem is one row; the windows include every display-free folder without rows.
struct Row {
  const char* from;
  const char* to;
};
const Row rows[] = {
    {"symmetry", "core"},
    {"calc", "symmetry"},
    {"strfile", "calc"},
    {"settings", "calc"},
    {"render2d", "calc"},
    {"gui", "render2d"},  // the graphics window's rules draw through the renderer
    {"gui", "strfile"},   // the thermal motion opens the modes file a structure names
    {"output", "calc"},
    {"import", "calc"},
    {"import", "strfile"},  // the modes file a structure names
    {"import", "settings"},  // an import can take the default display settings
    {"input", "calc"},
    {"input", "import"},  // atoms made by the input take the properties of their elements
    {"render3d", "calc"},
    {"view", "calc"},
    {"display", "calc"},
    {"diffraction", "calc"},
    // Among the windows: the application and the start window are the base of the others.
    {"core/wx", "settings/wx"},  // the application installs the settings stores
    {"strfile/wx", "core/wx"},   // the file chooser
    {"gui/wx", "core/wx"},
    {"gui/wx", "strfile/wx"},  // the Open command's file dialog
    {"symmetry/wx", "core/wx"},
    {"input/wx", "core/wx"},
    {"import/wx", "core/wx"},
    {"calc/wx", "core/wx"},
    {"calc/wx", "input/wx"},  // the cavity dialog's colour and pattern rows are the record editors'
    {"gui/wx", "render2d/wx"},  // the canvases draw through the renderer's wx target
    {"gui/wx", "symmetry/wx"},  // the Symmetry command's dialogs
    {"gui/wx", "input/wx"},     // the input dialogs of the Input menus
    {"gui/wx", "import/wx"},    // the Import and Export commands' dialogs
    {"gui/wx", "calc/wx"},      // the cavity dialog and its listing window
};

// Folders in the source root that hold no part of the program.
const char* const notprogram[] = {"tests", "bench", "tools", "data", "examples"};

// Headers that need a display.
const char* const windowheaders[] = {"wx/", "gtk/", "gdk/", "X11/", "GL/"};

bool iswindows(const std::string& folder) {
  return folder == "helpview" ||
         (folder.size() > 3 && folder.compare(folder.size() - 3, 3, "/wx") == 0);
}

// The folder of a path relative to the root: "calc", or "core/wx" for core/wx/realapp.cpp.
std::string folderof(const std::string& path) {
  const std::size_t first = path.find('/');
  if (first == std::string::npos) return "";
  const std::size_t second = path.find('/', first + 1);
  if (second != std::string::npos && path.compare(first + 1, second - first - 1, "wx") == 0)
    return path.substr(0, second);
  return path.substr(0, first);
}

class Layers {
 public:
  Layers() {
    for (const Row& r : rows) {
      edges_[r.from].insert(r.to);
      known_.insert(r.from);
      known_.insert(r.to);
    }
  }

  bool known(const std::string& folder) const { return known_.count(folder) || iswindows(folder); }

  // Whether `from` may include headers of `to`.
  bool allows(const std::string& from, const std::string& to) const {
    if (from == to) return true;
    if (iswindows(from) && !iswindows(to)) return true;
    return reaches(from, to);
  }

  // A folder that reaches itself through the rows.
  std::string cycle() const {
    for (const auto& [from, targets] : edges_)
      for (const std::string& t : targets)
        if (reaches(t, from)) return from;
    return "";
  }

 private:
  bool reaches(const std::string& from, const std::string& to) const {
    std::set<std::string> seen;
    std::vector<std::string> open{from};
    while (!open.empty()) {
      std::string f = open.back();
      open.pop_back();
      auto it = edges_.find(f);
      if (it == edges_.end()) continue;
      for (const std::string& t : it->second) {
        if (t == to) return true;
        if (seen.insert(t).second) open.push_back(t);
      }
    }
    return false;
  }

  std::map<std::string, std::set<std::string>> edges_;
  std::set<std::string> known_;
};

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
  const Layers layers;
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
          if (target.rfind(h, 0) == 0) fault(where + "<" + target + "> in display-free code (" + from + ")");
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
