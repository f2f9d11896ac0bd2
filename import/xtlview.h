// XTLVIEW files (.xtl): one or more crystal data sets, each a title, the space group, the
// cell with a symmetry option, optional symmetry lines and the atoms up to "END".
#pragma once

// The reader of import code 10.
[[nodiscard]] bool qxtlview(int noask);

// The setting code (":cab", ...) of an axis matrix given by its rows one after the other, or
// nullptr for a matrix that is no known transposition.
const char* xtlaxiscode(const int rows[9]);
