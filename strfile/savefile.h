// Saving the structure and the questions around it: which file Save may write without asking
// for a name, the save itself with what a successful save changes, and the orientation
// question (saveor) that comes before every save and before the structure is replaced, and
// saving a newly made structure under a name the user chooses.
#pragma once
#include <string>

// Where the current structure came from, as far as saving is concerned.
enum class StrOrigin {
  None,     // never saved: new, imported, or no data
  Current,  // read from or saved to a file of the current layout
  Older,    // read from a file of an older layout, which a save would convert
};
StrOrigin strorigin();
// The New command and the importers set None; reading and saving set the others.
void setstrorigin(StrOrigin origin);
// True when Save must ask for a name (Save As): the structure was never saved, or its file
// has an older layout that a plain Save would overwrite in the current one.
bool saveneedsname();

// The structure's file becomes `path` (made absolute): wxgen.filepath, filename, datadir and
// datapath. False, with the limit message and nothing changed, when it does not fit them.
[[nodiscard]] bool setstrfile(const std::string& path);
// Whether `path`, made absolute, fits the file-name fields; the limit message when not.
[[nodiscard]] bool strfilefits(const std::string& path);

// Writes the structure to `path` (finoutw). Only when that succeeds does the structure take
// `path` as its file: not modified, wxgen.filepath, filename, datadir and datapath set, the
// path first in the file history, origin Current. A failed save changes none of these.
// Returns finoutw's error code: 0 saved, 1 failed (the writer has shown its message).
[[nodiscard]] int savestructure(const std::string& path);

// The orientation question. When the structure has been turned interactively (wxgen.rottot
// differs from the identity by more than wxgen.tol), asks "Save current orientation as inital
// rotations ?"; on Yes the orientation becomes the initial rotations bc.initrot, as the file
// writes them, and bc.oriinit, and the interactive rotation the identity. The view then
// shows the orientation a calculation composes from those angles, and the window's picture
// is measured for it (uihooks measurepicture), so that the file holds what its reopening
// shows. A turn within wxgen.tol is none: the view goes back onto the orientation the file
// keeps and is measured there, without a question. Returns MB_NO (not turned, or No),
// MB_CANCEL or MB_YES; callers stop on MB_CANCEL and save on MB_YES.
int saveor();

// One step of saveor: a turn about axis j (1 x, 2 y, 3 z) by arccos(value) degrees, negated
// when `negate` is not 0, multiplied into wxgen.rotinc and applied to both vectors of
// bc.alignbasis. On return `value` holds the angle. The first argument is not used.
void rotor(int unused, int j, int negate, double& value);

// Asks for a new structure-file name ("Save an ORVEX data file", the choosesavefile entry of
// core/uihooks.h) and writes the structure there with finoutw; path := the chosen path.
// False when the user cancels (nothing changes) or the path is longer than the records hold;
// true once a write was tried (the writer reports its own failures, and wxgen.filepath then
// stays). With bc.bndoption 6 the structure becomes one fragment, "Main fragment", once a
// name has been chosen.
[[nodiscard]] bool savenewfile(std::string& path);

// ---- the document commands' saves

// Save: asks for a name first (Save As) when saveneedsname(); true when the structure was
// written. A failed or cancelled save changes nothing and the command that asked stops.
[[nodiscard]] bool dosave();
// Save As: the chooser "Save an ORVEX Data File" (data directory, current name, asking before
// an existing file is replaced), then savestructure. False when cancelled or not written.
[[nodiscard]] bool saveas();
// Before the structure is replaced or its window closed: with data calculated the orientation
// question (Yes saves), then, when modified, "Save changes to file:" with the file name (Yes
// saves). True to go on; false after Cancel or when a save that was asked for failed.
[[nodiscard]] bool savechangesquery();
