// The calculation output file (bc.calcfile, named bc.calcoutfile): its name, and the writer
// every calculation step uses for its lines while the output is on.
#pragma once
#include <string>

// Path of the calculation output of the structure file `filepath`: the extension of the
// file name replaced by ".ord" (appended when it has none), beside the structure file; a
// relative path is taken in the data directory `datapath`.
std::string calcoutputname(const std::string& filepath, const std::string& datapath);

// True while the calculation output is on and its file is open.
bool calcouton();

// Writes to the calculation output file while it is on; otherwise does nothing.
void calcprint(const char* format, ...) __attribute__((format(printf, 1, 2)));
