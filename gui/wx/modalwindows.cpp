#include "gui/wx/modalwindows.h"

#include <wx/modalhook.h>

#include "core/commandchanges.h"
#include "core/records.h"

namespace {

// Installed before the program's own windows and the tests' hooks, the hook is asked last,
// after any hook that answers a dialog without showing it (which then has nothing to count).
class ModalWindows : public wxModalDialogHook {
 public:
  int up = 0;
  bool installed = false;

 protected:
  int Enter(wxDialog*) override {
    ++up;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {
    if (up > 0) --up;
    // A redraw asked for meanwhile was painted as the held picture: it is drawn now.
    if (up == 0 && wxgen.dirty) tell(Told::modalsclosed);
  }
};

ModalWindows& modalwindows() {
  static ModalWindows hook;
  return hook;
}

}  // namespace

void installmodalwindows() {
  ModalWindows& hook = modalwindows();
  if (hook.installed) return;
  hook.Register();
  hook.installed = true;
}

void removemodalwindows() {
  ModalWindows& hook = modalwindows();
  if (!hook.installed) return;
  hook.Unregister();
  hook.installed = false;
  hook.up = 0;
}

bool modalwindowsinstalled() { return modalwindows().installed; }

bool modalwindowup() { return modalwindows().up > 0; }
