// The count of the modal windows up.
#include "gui/wx/modalwindows.h"

#include <wx/modalhook.h>

#include "core/records.h"
#include "gui/wx/graxframe.h"

namespace {

// Registered before the program's own code runs, the hook is asked last, after any hook that
// answers a dialog without showing it (which then has nothing to count).
class ModalWindows : public wxModalDialogHook {
 public:
  ModalWindows() { Register(); }
  int up = 0;

 protected:
  int Enter(wxDialog*) override {
    ++up;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {
    if (up > 0) --up;
    // A redraw asked for meanwhile was painted as the held picture: it is drawn now.
    if (up == 0 && wxgen.dirty && grframe) grframe->redrawgraph();
  }
};
ModalWindows modalwindows;

}  // namespace

bool modalwindowup() { return modalwindows.up > 0; }
