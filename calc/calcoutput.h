// The calculation output file (bc.calcfile, named bc.calcoutfile): its name, and the writer
// every calculation step uses for its lines while the output is on.
#pragma once
#include <string>

// Path of the calculation output of the structure file `filepath`: the extension of the
// file name replaced by ".ord" (appended when it has none), beside the structure file; a
// relative path is taken in the data directory `datapath`.
std::string calcoutputname(const std::string& filepath, const std::string& datapath);

// Opens the calculation output at `path` as bc.calcfile. It replaces the file there only when
// closed whole (closecalcfile), so a full disk keeps the older output. False when it cannot
// be made.
[[nodiscard]] bool opencalcfile(const std::string& path);
// Closes bc.calcfile and puts it in place; false, with the older file kept, when a write
// failed on the way or it could not replace that file.
[[nodiscard]] bool closecalcfile();
// Closes bc.calcfile and throws away what was written; the older file stays.
void dropcalcfile();

// True while the calculation output is on and its file is open.
bool calcouton();

// Writes to the calculation output file while it is on; otherwise does nothing.
void calcprint(const char* format, ...) __attribute__((format(printf, 1, 2)));
