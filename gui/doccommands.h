// The rules of the graphics window's commands that need no display: the rotation buttons
// and their step angle, what an input or settings command does after its dialog, the guards
// of the output commands, the delete-tool switch, and the listing windows the window keeps.
#pragma once
#include <string>
#include <string_view>

#include "core/records.h"

// ---- rotation buttons

// The step angle of the rotation buttons from the text of the left bar's field: its leading
// number when that is greater than 0, else 90 degrees (empty, zero, negative or no number).
double stepangle(std::string_view text);
// Rotation button 0..5 by `angle` degrees: about row button / 2 of wxgen.clinomat (the screen
// normal, horizontal and vertical axis while the clinographic view is off), the other way
// for the odd buttons. Sets wxgen.wvec and wxgen.rotinc, turns the left bar's orientation
// picture (frx := xp x rotinc, iaxflg := 1) and applies the rotation to the scene.
void butrot(int button, double angle);

// ---- after an input or settings dialog

enum class DialogRule {
  input,   // marks modified; recalculates with automatic recalculation, whatever the result
  redraw,  // redraws after OK (or a change); marks modified whatever the result
  recalc,  // recalculates after OK (or a change); marks modified whatever the result
  store,   // marks modified, nothing else
};
struct AfterDialog {
  bool recalc = false;  // the caller runs Calculate
  bool redraw = false;  // the picture was told to be redrawn
  bool operator==(const AfterDialog&) const = default;
};
// What the command does after its dialog returned `result` (true for OK or a change): tells
// Told::dialogredrawn or Told::dialogstored as the rule says, and what is left to the caller.
AfterDialog afterdialog(DialogRule rule, bool result);

// ---- output commands

// Direct PostScript draws the 2-D picture only: in an OpenGL drawing mode "PostScript output
// not supported for 3D mode - use Raster file" and false.
[[nodiscard]] bool postscriptallowed();
// Export writes generated atoms: before a calculation "No generated atoms present - must
// Calculate" and false.
[[nodiscard]] bool exportallowed();

// The page body of every printout, drawn on wxgen.curdc (set by the printout with the device
// resolution and the output device): w x h device units with the origin (x0, y0); iw and ih
// are w and h rounded; ix0 and iy0 are not used. wxgen.prkind 0 prints the structure: in 2-D
// the background (with wxgen.prback, not in black and white), the picture at the page's scale
// and the title, the screen's scale restored afterwards. The other kinds, and the structure
// of the OpenGL modes, are drawn by the pattern windows and the 3-D printer of their own
// subsystems; this body draws nothing for them.
void doprintgraph(double w, double h, int iw, int ih, double x0, double y0, int ix0, int iy0);

// ---- delete tool and colour

// The Delete Tool button: refused while labels are moved; while the tool is on, asks to turn
// it off (OK clears the lasso); otherwise shows the hint and on OK switches it on. True when
// the picture must be redrawn.
bool deletetoolcommand();
// The delete tool on with an empty lasso.
void startlasso();
// The Move Labels button: refused while the delete tool is on; while label moving is on, asks
// to turn it off; otherwise, when labels are shown, shows the hint and on OK switches label
// moving on. True when the picture must be redrawn (which fills the label boxes).
bool movelabelcommand();
// Screen in colour or in black and white.
void switchcolour();

// ---- listing windows

// The eight text windows the graphics window keeps, by slot.
namespace ListingSlot {
inline constexpr int powder = 0;
inline constexpr int input = 1;
inline constexpr int atoms = 2;
inline constexpr int faces = 3;
inline constexpr int totals = 4;
inline constexpr int coordination = 5;
inline constexpr int cavity = 6;
inline constexpr int calcout = 7;
inline constexpr int count = 8;
}  // namespace ListingSlot

struct ListingKind {
  const char* file;      // in the per-user directory; null: the calculation output file
  const char* title;     // null: set by the code that shows it
  _winpos ct_bc::*place;  // where the window opens and is stored when it closes
  int windowid;          // its Window-menu item
};
// Indexed by ListingSlot.
extern const ListingKind listingkinds[ListingSlot::count];
// The slot whose Window-menu item is `id`, or -1.
int listingslotofwindowid(int id);
// The absolute path of the listing file of `slot` (the per-user directory), or "" for the
// calculation output, whose file its caller names.
std::string listingpath(int slot);


// ---- polyhedra

// The message after a calculation in which polyhedra were asked for and none is complete
// within the boundary.
inline constexpr const char* kNoCompletePolyhedron = "No polyhedron is complete within the boundary";
// After a calculation: when polyhedra were asked for and none came out complete, the atoms of
// the incomplete ones are drawn as plain atoms (a picture of nothing tells the user nothing)
// and the message above is shown once. True when that happened.
bool incompletepolyhedranotice();
