// CCDC FDAT files (.fdt): one or more database entries of 80-column records (header, cell,
// text, symmetry operators, element counts, atoms, connectivity), one chosen when there are
// several.
#pragma once

// The reader of import code 1. True when an entry was imported; false after Cancel, when the
// entry was not found or a record could not be read.
[[nodiscard]] bool fdat(int noask);

// The axes of the crystal-system code of an entry's header with its raw 8-character symbol
// field: `axtype` (1 triclinic .. 7 cubic) and the rhombohedral-axes code of the import.
void fdataxes(int code, const char* symbol, int& axtype, int& rhombaxes);
