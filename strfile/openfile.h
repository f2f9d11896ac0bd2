// The Open command: reading a chosen structure data file, the data state and the offer to
// calculate. The file dialog is the GUI's (openafile, strfile/wx/openfile.h).
#pragma once
#include <string>

// Reads the structure file `path` (finoutr). On success the structure takes it as its file
// (not modified, the file and data-directory names), the data state becomes 1, and it is
// calculated, after the question "The file %s has been read in - calculate now ?" when the
// preference asks for it; the data state is 2 when the calculation succeeded. A file that
// cannot be read leaves the structure and its file names as they were. Returns 0 when the
// file cannot be read, 1 when it was read and not calculated, 2 when it was calculated.
[[nodiscard]] int openstrfile(const std::string& path);

// The offer to calculate a structure just read (`imported` 0) or imported (1): when
// bc.calcquery is set it asks "The file %s has been read in - calculate now ?" or "... has
// been imported - calculate now ?"; without the question, or on Yes, the structure is
// calculated and the data state is 2 unless the calculation failed. True when it was run.
bool calcquery(int imported);
