// Import of the program's own structure data files (import code 16): only the crystal
// structure (title, cell, symmetry, input atoms with their temperature factors and vectors)
// is taken, of the current layout ("ORUNIV2") and of the previous one ("ORUNIV").
#pragma once
#include <cstdio>

#include "import/imprecords.h"

// The reader of import code 16: true when the file was imported. A file with an atom whose
// coordinates are not numbers is refused as Open refuses it ("Impossible atom coordinates").
[[nodiscard]] bool rdorvex(int noask);

// The crystal part of a current-layout file from the line after its first one: fills `sym`
// (cleared first) and appends the atoms. False after "File read error: ..." when the file
// could not be read, and, without a message, at an atom whose coordinates are not numbers.
[[nodiscard]] bool xinoutr(std::FILE* fp, _lsymm& sym);

// A 16-bit colour component of the file (negative above 32767) as an 8-bit one.
int eightbit(int component);
