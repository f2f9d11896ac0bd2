// The rules of the view commands that need no display: the right bar's stereo and
// perspective fields, rescaling, the clinographic toggle, the guards of the Transform and
// diffraction commands, the pattern windows' rectangle, the fragments bar's turns and
// moves, and what a paint of the OpenGL canvas does. The window and its bars call these and
// do only the window work.
#pragma once
#include <string_view>

#include "core/records.h"

// ---- right bar fields

// A field's number as the C library's text-to-number conversion reads it: the leading
// number, 0 when none begins the text.
double fieldvalue(std::string_view text);

// The stereo angle from its field: empty text is 3.0; -10 to 10 is stored in wxgen.stangle,
// which tells Told::stereofield (modified, redrawn), and true. Anything else (also NaN and
// overflow) shows "Stereo rotation angle out of bounds" and keeps the angle.
bool stanglefield(std::string_view text);
// The perspective distance: empty text is 100.0; 5 or more is stored in wxgen.viewdist
// (Told::perspectivefield, true); a smaller value shows "Perspective distance less than 5 A"
// and keeps it.
bool perspdistfield(std::string_view text);

// ---- rescale

// pc (gui/fullscreen.h) from the right bar's percent field (empty: 5): 1 + p / 100 up,
// its inverse down. applyrescale applies it.
double rescalefactor(std::string_view percent, bool up);

// ---- orientation

// The Clino View toggle is core/view's clinotoggle.
#include "core/view.h"

// ---- Show All

// Show All before its recalculation: records the deletions, lets `restore` make the
// non-plotting atoms plotting again, ends the highlighted group and tells Told::showall.
// True when the picture changed (a group was highlighted, or the deletions changed).
bool showallchanged(void (*restore)());

// ---- Transform and diffraction guards

// Locate Groups before its dialogs: refuses with multiple fragments of the input-atom
// boundary and when every generated atom (vector end points aside) is in a molecule, with
// their messages (Told::groupsrefused). True when the dialogs may run.
[[nodiscard]] bool groupsallowed();
// Remove Crystal Symmetry leaves the generated atoms of the old input without display codes
// (all 0) until the next calculation: true while that is so and a calculation would draw one
// of them. Atoms that all have radius 0 are drawn by no calculation: not stale.
[[nodiscard]] bool generatedstale();
// Multiple Structures needs the input-atom boundary: otherwise its message and false.
[[nodiscard]] bool mulstrallowed();
// Generated to Input when it was already done: asks, true on OK.
[[nodiscard]] bool gentoinpallowed();
// Powder diffraction and precession: nothing without data (false, silently); a structure
// that is not a crystal with lattice translations is refused with "Diffraction can only be
// done on crystals".
[[nodiscard]] bool diffractionallowed();

// A pattern window's stored rectangle made usable: x and y below 0 become 0, above 1000
// become 20; a width or height of 99 or less or above 4000 becomes 600 or 400.
_winpos clamppatternrect(_winpos pos);

// ---- fragments bar

// Rotation button 0..5 of the fragments bar on fragment selection + 1 by `angle` degrees
// about the screen axis button / 2 (negated for odd buttons): turns only that fragment's
// input atoms and matrices. Records the fragment in bc.curfrag and bc.axinitflag. False
// (nothing done) for a button or a fragment that does not exist.
[[nodiscard]] bool fragrotate(int button, int selection, double angle);
// Translation of fragment selection + 1 by `distance` along axis `axis` (0..2 Cartesian x,
// y, z; 3..5 the fragment's own a, b, c): its input atoms, rotation centres and translation
// vectors move; bc.newextent is set. False (nothing moved) for a zero distance, an axis or
// fragment that does not exist, or an a, b, c axis of zero length.
[[nodiscard]] bool fragtranslate(int axis, int selection, double distance);

// ---- OpenGL canvas

// What a paint of the OpenGL canvas in an OpenGL mode does.
struct GlPaint {
  bool render = false;      // render the scene (the scene was dirty)
  bool keep = false;        // after rendering, read the window into the cached picture, scene clean
  bool copy = false;        // copy the cached picture onto the window
  bool missing = false;     // clean but no cached picture: "No bitmap exists", scene dirty again
  bool operator==(const GlPaint&) const = default;
};
// From wxgen.dirty, wxgen.leftdown, wxgen.inmotion and wxgen.drawmode: during a drag, an
// animation and in quad-buffered stereo every paint renders and the picture is kept.
GlPaint glpaintstep(bool havebitmap);
