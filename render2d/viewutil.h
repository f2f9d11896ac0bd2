// Small routines beside the view that many parts of the program call: tests and clean-ups of
// the input atoms, the fragment of an atom, the display forms from the boundary forms, the
// busy cursor, settings-file strings, the lattice-letter code, the interplanar spacing, and
// saving a newly made structure under a name the user chooses.
#pragma once
#include <cstddef>
#include <string>

// 1 when an input atom carries thermal data (bc.hastfac set and a first coefficient, or with
// bc.bndoption 6 the first three eigen values, not zero), else 0.
int taniso();

// Strips the trailing blanks of every input-atom label.
void strplab();

// fragment := the first fragment (from 1) whose last input atom is at or after `atom` (from
// 1); unchanged when there is none.
void mulnum(int atom, int& fragment);

// Display forms := boundary forms (count, face symmetry and records).
void setdcrys();

// Interplanar spacing of (h k l) for the cell of `bc`, in Angstrom (triclinic formula).
// All-zero indices (no plane) and an impossible cell give 0.
void dspace(int h, int k, int l, double& d);

// Busy cursor on (1) or off (0) around long work. Nothing changes while continuous motion or
// movie frames run, nor at 0 with a mouse tool other than 0 or 1 (labels being moved). The
// GUI installs the handler that sets the cursors (watchcursors); until then nothing is done.
void setwatch(int on);
void setwatch();   // setwatch(1)
void setarrow();   // setwatch(0)
using WatchHandler = void (*)(int on);
void setwatchhandler(WatchHandler handler);  // nullptr: do nothing
// The cursors for the graphics window and the start window that setwatch(on) asks for:
// busy on both, or after the work the mouse tool's cursor and the arrow. False when the
// cursors are to stay as they are.
bool watchcursors(int on, void*& graph, void*& start);

// dst := src when src holds a character other than blank and newline, else "*" (the token
// the readers parse as an empty string field). Cut to size - 1 characters. Returns dst.
char* starstr(char* dst, std::size_t size, const char* src);
template <std::size_t N>
char* starstr(char (&dst)[N], const char* src) {
  return starstr(dst, N, src);
}

// Cuts input atom i's label (from 0) to six characters and removes every white space.
void editat(int i);

// Lattice-centring letter (upper case) to its code: P 1, A 2, B 3, C 4, F 5, I 6, R 7; any
// other 1.
int setlat(char letter);

// Asks for a new structure-file name ("Save an ORVEX data file") and writes the structure
// there; path := the chosen path. False when the user cancels (nothing changes) or the name
// cannot be used; true once a write was tried (the writer reports its own failures). With
// bc.bndoption 6 the structure becomes one fragment, "Main fragment", before it is written.
bool savenewfile(std::string& path);

// What savenewfile uses of the GUI and of the structure-file writer, installed by them.
// The chooser returns the chosen path, or "" when cancelled.
struct SaveFileRequest {
  std::string message, directory, name, extension, filter;
};
using SaveFileChooser = std::string (*)(const SaveFileRequest& request);
using StructureWriter = void (*)(const char* path, int& error);
void setsavefilechooser(SaveFileChooser chooser);  // nullptr: every request is cancelled
void setstructurewriter(StructureWriter writer);   // nullptr: the write fails
