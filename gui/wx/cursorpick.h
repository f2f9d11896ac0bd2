// Atom identification at the cursor in the graphics window: the atoms under a press, their
// marks in the cached picture, and the dialog about them.
#pragma once
#include <wx/dc.h>
#include <wx/window.h>

#include "gui/picturemouse.h"

// The atoms of the last pick of `cursorpick`, front to back (natf of them), for drawpick.
extern int iatf[MAXPICK];
extern int natf;

// Picks at the drawing point (h right, v up, Angstrom), marks the atoms found, and opens the
// atom dialog (one atom), the chooser (several) or says "No atoms at cursor"; 1 when the
// picture is to be redrawn, else 0.
int cursorpick(double h, double v);

// The marks of `picks` drawn into the cached picture by the "Mark selected atoms" preference,
// clipped to the drawing area. `saved` is the caller's own remembered region of "Show last";
// the saved bitmap and wxgen.pickmark are shared by every caller.
void markpicks(const PickList& picks, PixelRect& saved);
// Drops the part of the picture saved under the last marks: it belongs to a picture that is
// being replaced.
void forgetpickmarks();
// The dialog of a pick with `parent`, after which a changed display marks the structure
// modified; the redraw flag of the dialog.
int pickoutcome(const PickList& picks, wxWindow* parent);

// The marks of the atoms of iatf onto `dc`.
void drawpick(wxDC* dc);
