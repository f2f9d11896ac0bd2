// Reading a structure data file as further fragments of the structure in memory (Input=
// generated mode): the file's input atoms with their thermal, vector and PDB records, its
// bond and polyhedron specifications when asked for, its connectivity entries, the keys of
// its hidden atoms and labels, and its fragments are appended, the file's atom numbers
// following the atoms there are. The file is read into the emptied model while the
// structure is set aside, row by row of the structure-file reader, and merged only when all
// of it was read: a file that cannot be read, or memory that runs out, leaves the structure
// as it was. Nothing is calculated: the new atoms appear after the next calculation.
#pragma once
#include <cstdio>

struct _frag;

// Reads the file `path` as new fragments. The options are bc.readind: [0] inverts the new
// atoms through the origin, [1] copies the file's bond specifications, [2] its polyhedron
// specifications ([1] and [2] are cleared when there is no room for them). Bond
// specifications of the file that are in the list already (same types, same distances) would
// make each of their bonds twice: the user is asked once whether to copy them too. Ends with
// "Fragment read in - must recalculate to show new atoms" when the fragments were added, and
// the last of them selected. error := 1 when the file cannot be opened or, in the previous
// layout, is not in Input=generated mode; -1 after a read error of the previous layout
// ("Error reading data file - line: %d", the line of the value that could not be read);
// unchanged otherwise.
void mulread(const char* path, int& error);
// The same from a file open for reading at its start (not closed here).
void mulread(std::FILE* fp, int& error);

// The records of the current layout ("ORUNIV2") from `fp`, whose first line was read,
// merged: 1, or 0 after a failure it reported (nothing merged).
int nmulread(std::FILE* fp);

// The fragments of a list tile `natom` input atoms: at least one fragment when there are
// atoms, the first beginning at atom 1, each after the last atom of the one before, the last
// ending at atom natom (a fragment may hold no atom).
[[nodiscard]] bool fragmentstile(const _frag* list, int count, int natom);
// The fragment list of the structure in memory keeps its invariants: its records exist,
// they tile the input atoms, and 1 <= bc.curfrag <= bc.nfrag.
[[nodiscard]] bool fragmentlistvalid();
