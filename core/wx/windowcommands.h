// What the start window and the application ask of the windows above them: the document
// commands carried out with the graphics window, the graphics window itself, the settings
// dialogs, and the window hooks of the import, bond and listing windows. The program installs
// them before the application starts (installprogram, gui/wx/programwindows.h); an entry left
// empty reports its call and does what a cancelled command does.
#pragma once
#include <wx/event.h>
#include <wx/window.h>

#include "core/uihooks.h"

struct WindowCommands {
  // ---- the start window's document commands
  void (*initdoopen)() = nullptr;  // Open: save-changes query, chooser and read, window
  void (*doMRUfile)(wxCommandEvent& event) = nullptr;  // recent file number event.GetId() - 5051
  // Import by a chosen import code: save-changes query, the filter, the common step, window.
  void (*doopenimport)(int code) = nullptr;
  bool (*saveoldquery)() = nullptr;  // close query of the start window: true keeps it open
  // The import-format dialog (Cbutimport): the chosen entry's import code, -1 for Cancel.
  int (*importformatdialog)(wxWindow* parent) = nullptr;

  // ---- the graphics window
  // Creates it at the clamped rectangle bc.wpgraph, titled "ORVEX [" + wxgen.filename + "]".
  void (*newmainwin)() = nullptr;
  bool (*graphicswindowpresent)() = nullptr;
  // Shows BONDS.ORD in the graphics window's coordination text window, made or reloaded.
  void (*showcoordinationlisting)() = nullptr;
  // After the preferences changed: the stereo angle in the right bar, and a redraw.
  void (*graphicsafterpreferences)() = nullptr;

  // ---- the settings dialogs: 1 after OK
  int (*preferences)(wxWindow* parent) = nullptr;      // Cprefsnote
  int (*pssettings)(wxWindow* parent) = nullptr;       // Cpsset
  int (*plottersettings)(wxWindow* parent) = nullptr;  // Cppset
  int (*palette)(wxWindow* parent) = nullptr;          // Cpalet

  // Puts the import options dialogs, the import file chooser, the data-set chooser, the
  // bond-generation dialog and the listing windows into the window hooks.
  void (*windowhooks)(UiHooks& hooks) = nullptr;
};

// The commands in use, every entry set.
const WindowCommands& windowcommands();
// Installs `commands`; an entry left empty reports its call and cancels.
void installwindowcommands(const WindowCommands& commands);
