// What the display-free code asks of the windows: message boxes and questions, the progress
// of long work, the busy cursor, and the windows and dialogs that a calculation, a save or an
// import opens on its way. Every entry has a default that works without a display (the
// console, no window, a cancelled chooser, a dialog that ends without OK); the program
// installs the window versions at its start (installprogram), and tests install their own.
#pragma once
#include <string>

class UiMessages;
class Progress;

// What a save chooser is asked for.
struct SaveFileRequest {
  std::string message, directory, name, extension, filter;
};

// What the open chooser of an import is asked for: its title, the extension without its dot
// ("cif") and the description of the filter ("CIF files").
struct OpenFileRequest {
  std::string title, extension, description;
};

struct UiHooks {
  // Message boxes, questions, the log and the bell (core/uimessages.h).
  UiMessages* messages = nullptr;
  // Progress of long work, with abort (core/progress.h).
  Progress* progress = nullptr;
  // The busy cursor on the program's windows: 1 on, 0 back to the cursor of the mouse tool.
  void (*setwatch)(int on) = nullptr;
  // Shows the calculation output file `path` in the graphics window's text window, made or
  // reloaded.
  void (*showcalcoutput)(const char* path) = nullptr;
  // Shows the cavity listing `path` in the graphics window's cavity text window, made or
  // reloaded.
  void (*showcavitylisting)(const char* path) = nullptr;
  // A save chooser: the chosen path, or "" when it was cancelled.
  std::string (*choosesavefile)(const SaveFileRequest& request) = nullptr;
  // The bond-generation dialog: 1 when it ended with OK and generated the bonds, else 0.
  int (*genbonds)() = nullptr;
  // The import options dialog for the import in wxgen.impno: 1 after OK, 0 after Cancel.
  int (*impgen)() = nullptr;
  // The options dialog of the motion-file import: 1 after OK, 0 otherwise.
  int (*impvib)() = nullptr;
  // The open chooser of an import: the chosen path, or "" when it was cancelled.
  std::string (*chooseopenfile)(const OpenFileRequest& request) = nullptr;
  // The data-set chooser over wxgen.dsname: the chosen set from 1, or 0 for none.
  int (*choosedataset)() = nullptr;
  // The options dialog of Generated to Input over the graphics window, told what the
  // structure holds: thermal data, the non-plotting atoms and those of incomplete polyhedra,
  // and atom vectors. 1 after OK, with geninpval written back; 0 after Cancel.
  int (*geninput)(int thermal, int nonplotting, int incomplete, int vectors) = nullptr;
  // Brings the graphics window's fragments bar in step with bc.nfrag and bc.dbfrag: made,
  // refilled or removed. Nothing without the window.
  void (*fragmentsbar)() = nullptr;
  // Measures the graphics window's picture for the present view as its next paint measures
  // it: scale and centring, which a structure file keeps. Nothing without the window.
  void (*measurepicture)() = nullptr;
};

// The hooks in use, every entry set.
const UiHooks& uihooks();
// Installs `hooks`; an entry left empty gets its display-free default.
void installuihooks(const UiHooks& hooks);

// Installs hooks for the lifetime of the object and puts the previous ones back.
class ScopedUiHooks {
 public:
  explicit ScopedUiHooks(const UiHooks& hooks) : previous_(uihooks()) { installuihooks(hooks); }
  ~ScopedUiHooks() { installuihooks(previous_); }
  ScopedUiHooks(const ScopedUiHooks&) = delete;
  ScopedUiHooks& operator=(const ScopedUiHooks&) = delete;

 private:
  UiHooks previous_;
};
