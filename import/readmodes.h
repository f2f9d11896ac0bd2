// Vibration modes from a text file: blocks of a "MODE" line (word, species, frequency) and
// three displacement components along the crystal axes for each input atom, converted into a
// binary modes file of the same name with the extension ".mds", which becomes the program's
// modes file; the first mode's displacements become the atom vectors.
#pragma once
#include <string>

// Asks for the text file ("Read a mode information file"); 1 when the modes file was written,
// 0 after Cancel or a reported failure (no modes are offered then).
[[nodiscard]] int readmodes();
// The conversion of the text file `path`, as readmodes does it after the chooser.
[[nodiscard]] int readmodesfile(const std::string& path);
