// Reading a structure data file: the dispatch over the four layouts by the first line, the
// reader of the current layout ("ORUNIV2"), and the completion of the structure read.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

#include "symmetry/groupfields.h"

// Set by the reader of the current layout when the file carries a NEWDRW record. The dispatch
// clears it before reading and derives the drawing modes itself when it is still false.
extern bool hasnewdrawflags;

// The fields of the group that the file being read holds, as the reader of its layout met
// them. The dispatch clears them before reading and derives the others from the file's symbol.
extern GroupFieldsHeld groupfieldsheld;

// Reads the records of the current layout from `fp`, positioned after the first line, into
// the structure model that the dispatch has emptied. Returns 1 at the end of the file; 0 when
// the user cancelled after a damaged line, a record every file has is missing, the file ends
// before its closing line of blanks ("The data file ends early - line: %d"), or memory ran out
// (after a message).
[[nodiscard]] int ninoutr(std::FILE* fp);

// Reads the structure data file `path` into the current structure and completes it.
// error := 0 on success; 1 after a message when the file cannot be opened or read. A failed
// read leaves the structure in memory as it was before the call; after a successful one the
// data state is 0 and the caller sets it.
void finoutr(const char* path, int& error);
// The same from a file already open (not closed here); `path` names it, and paths named inside
// the file are taken relative to its folder.
void finoutr(std::FILE* fp, const char* path, int& error);

// In fragment mode, the inverse matrix of the first fragment as a reading derives it: the
// inverse of its matrix as the file writes that, in place of the inverse the file holds.
// False when there is none to make (no fragment mode, or a matrix without inverse).
bool mainfragmentinverse();

// The test a cell read from a structure file passes: no edge or angle 0, and one that closes
// (cellusable).
[[nodiscard]] bool cellreadable(const double abc[3], const double ang[3]);
// The cell in memory, as the structure file writes it (its written digits), passes that test:
// what an import accepts reads back.
[[nodiscard]] bool cellkeepable();

// The message for the first real of the structure in memory that its file would hold as no
// finite number (nan, inf), naming the head of that record: Open's "Impossible atom
// coordinates - ..." for an input atom's position, the cell's message for the cell, else
// "Impossible values - ..."; empty when every real is finite. `atomsfinite` as for
// strnonfinite.
[[nodiscard]] std::string nonfinitevalues(bool atomsfinite = false);

// The unique axis of a monoclinic cell, as a file read and an import keep it: the axis of its
// one angle that is not 90 degrees as the file writes it (b when none or more than one is,
// the latter told with "Axial angles not consistent with monoclinic symmetry").
void monoclinicaxis();

// The folder of the file `path` (absolute; the folder the program started in when it has none).
std::string folderof(const char* path);

// A file named inside a structure file is taken relative to that file's folder: a relative
// `name` (of `size` bytes) becomes folder/name when that fits the field.
void besidefile(char* name, std::size_t size, const std::string& folder);
template <std::size_t N>
void besidefile(char (&name)[N], const std::string& folder) {
  besidefile(name, N, folder);
}
