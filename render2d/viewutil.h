// Small view helpers of the renderer that need no window: the cell's interplanar spacing
// (`dspace`, with the cell helpers in core/matrix.h; the busy cursor is in core/busycursor.h,
// taniso and starstr in render2d/viewdata.h); clean-ups of the input-atom labels, the
// fragment of an atom, the display forms from the boundary forms, the lattice-letter code,
// and saving a newly made structure under a name the user chooses.
#pragma once
#include <string>

#include "core/busycursor.h"
#include "core/matrix.h"  // dspace

// Strips the trailing blanks of every input-atom label.
void strplab();

// Cuts input atom i's label (from 0) to six characters and removes every white space.
void editat(int i);

// fragment := the first fragment (from 1) whose last input atom is at or after `atom` (from
// 1); unchanged when there is none.
void mulnum(int atom, int& fragment);

// Display forms := boundary forms (count, face symmetry and records).
void setdcrys();

// Lattice-centring letter (upper case) to its code: P 1, A 2, B 3, C 4, F 5, I 6, R 7; any
// other 1.
int setlat(char letter);

// Asks for a new structure-file name ("Save an ORVEX data file") and writes the structure
// there with finoutw; path := the chosen path. False when the user cancels (nothing changes)
// or the path is longer than the records hold; true once a write was tried (the writer
// reports its own failures, and wxgen.filepath then stays). With bc.bndoption 6 the
// structure becomes one fragment, "Main fragment", once a name has been chosen.
bool savenewfile(std::string& path);

// The save chooser savenewfile shows, installed by the GUI: it returns the chosen path, or
// "" when cancelled.
struct SaveFileRequest {
  std::string message, directory, name, extension, filter;
};
using SaveFileChooser = std::string (*)(const SaveFileRequest& request);
void setsavefilechooser(SaveFileChooser chooser);  // nullptr: every request is cancelled
