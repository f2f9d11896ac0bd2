// The import commands apart from their windows: the step every import ends with, the import
// of a file named on the command line by its extension, and the offer to calculate.
#pragma once
#include <string>

// The import code whose extension (wxgen.impext, upper-cased) equals `key` (an upper-cased
// extension such as ".CIF"): the first of codes 0 to 25, so ".INP" is free-form input (0).
// -1 when none matches.
int importcodeofkey(const std::string& key);

// The common step after a reader has filled the structure: the warning for a structure
// without atoms, the default display settings, the identity operator first, trimmed atom
// labels, the new structure file beside the imported one (asked for and written), data
// state 1 and the offer to calculate.
void doimport();

// Imports the file `path` by the extension key `key`; true when it was imported. False for
// an unknown extension, after "Import file open failed" for a file that cannot be read, or
// when the reader gave up (the structure in memory is then as it was).
[[nodiscard]] bool commandimport(const std::string& key, const std::string& path);
