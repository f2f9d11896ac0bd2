// The table of the layers, which the include check and the link check both hold the program
// against: core <- symmetry <- calc <- {strfile, settings, render2d, ...} <- the windows
// (every wx/ folder). A folder may use its own code and that of `to`, and
// through `to` whatever `to` may; the windows may use every display-free folder without a row.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct Row {
  const char* from;
  const char* to;
};
inline const Row rows[] = {
    {"symmetry", "core"},
    {"calc", "symmetry"},
    {"strfile", "calc"},
    {"settings", "calc"},
    {"render2d", "calc"},
    {"render3d", "render2d"},  // the 3-D scene reuses the 2-D view, depth order and labels
    {"gui", "render2d"},       // the graphics window's rules draw through the renderer
    {"gui", "strfile"},        // the thermal motion opens the modes file a structure names
    {"output", "render2d"},    // the output devices draw the 2-D picture
    {"output", "render3d"},    // and the 3-D one off the screen
    {"import", "calc"},
    {"import", "strfile"},   // the modes file a structure names
    {"import", "settings"},  // an import can take the default display settings
    {"input", "calc"},
    {"input", "import"},  // atoms made by the input take the properties of their elements
    {"view", "render2d"},
    {"view", "settings"},  // the stereo colours of the defaults
    {"view", "strfile"},   // structure files read as further fragments
    {"display", "render2d"},
    {"display", "settings"},  // the built-in palettes of the palette dialog
    {"diffraction", "output"},  // the patterns are printed and written as the structure is
    // Among the windows: the application and the start window are the base of the others;
    // the colour chooser and the display dialogs, and the vector dialog, serve the input ones.
    {"core/wx", "settings/wx"},  // the application keeps its page set-up in the configuration
    {"strfile/wx", "core/wx"},   // the file chooser
    {"display/wx", "core/wx"},
    {"diffraction/wx", "core/wx"},
    {"diffraction/wx", "display/wx"},  // the colour chooser of the vector colours
    {"diffraction/wx", "output/wx"},   // the vibration and thermal-motion movies
    {"output/wx", "core/wx"},
    {"output/wx", "render2d/wx"},  // raster files and the printed page draw through the wx target
    {"view/wx", "core/wx"},
    {"render3d/wx", "core/wx"},
    {"render3d/wx", "display/wx"},  // the 3-D settings buttons of the scene-file dialog
    {"symmetry/wx", "display/wx"},      // the Shubnikov labels
    {"symmetry/wx", "diffraction/wx"},  // the atom vectors
    {"input/wx", "display/wx"},         // the colour chooser, ellipsoids, edges, 3-D polyhedra
    {"input/wx", "diffraction/wx"},     // the atom vectors
    {"import/wx", "diffraction/wx"},    // the atom vectors of a motion file
    {"calc/wx", "input/wx"},  // the cavity dialog's colour and pattern rows are the record editors'
    {"gui/wx", "strfile/wx"},   // the Open command's file dialog
    {"gui/wx", "render2d/wx"},  // the canvases draw through the renderer's wx target
    {"gui/wx", "symmetry/wx"},  // the Symmetry command's dialogs
    {"gui/wx", "input/wx"},     // the input dialogs of the Input menus
    {"gui/wx", "import/wx"},    // the Import and Export commands' dialogs
    {"gui/wx", "calc/wx"},      // the cavity dialog and its listing window
    {"gui/wx", "output/wx"},    // the output commands' dialogs
    {"gui/wx", "view/wx"},      // the rotation, view and transform dialogs
    {"gui/wx", "render3d/wx"},  // the scene-file dialog
};

// Folders in the source root that hold no part of the program.
inline const char* const notprogram[] = {"tests", "bench", "tools", "data", "examples"};

inline bool iswindows(const std::string& folder) {
  return folder.size() > 3 && folder.compare(folder.size() - 3, 3, "/wx") == 0;
}

// The folder of a path relative to the root: "calc", or "core/wx" for core/wx/realapp.cpp.
inline std::string folderof(const std::string& path) {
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

  // Whether `from` may use (include, call) the code of `to`.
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

}  // namespace layers
