// Reading the vibration-modes file (.mds): the header and all mode records are held while the
// file stays open as the program's modes file; the vectors of one mode at a time go into the
// atom-vector records. The layout is read field by field, little-endian, whatever the host.
#pragma once

// Opens the file named in wxgen.mdfile, checks its header and tables against the file and the
// records they go to, and loads every mode record and the vectors of mode bc.mdmode (none when
// it lies outside 1 .. the modes). 1 on success: the file stays open read-only (wxgen.mdstate
// 2). 0 after its message; a file that cannot be opened, is no regular file or is damaged
// leaves the modes file in use, wxgen.mdfile (its path), the mode records and the vectors as
// they were.
[[nodiscard]] int openmdfile();

// Loads mode k (1-based) of the open modes file: its record into mode[k-1] and its vectors
// into atvec, then the secondary atoms' copies when the structure has more input atoms than
// the file has atoms. A mode outside 1 .. bc.mdnmode, or no file open, loads nothing (0).
int loadmdmode(int k);

// Closes the modes file in use, if one is open (state 0); the mode records stay.
void closemdfile();

// Deletes the vectors and the vibration information: the atom-vector records, the open modes
// file, the counts of modes and the flags. The mode records, the file's atom counts and its
// path stay.
void deletevibration();
