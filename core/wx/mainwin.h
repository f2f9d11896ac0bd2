// The graphics window of a structure: made once when a structure is first shown (New, Open,
// a recent file, Import, a file named on the command line), and the reading of a structure
// file named on the command line. The window itself lives in gui/.
#pragma once
#include <string>

// Creates the graphics window at the clamped rectangle bc.wpgraph, titles it
// "ORVEX [" + wxgen.filename + "]" and shows it.
void newmainwin();
// Reads the structure file `path`, asks whether to calculate and calculates; true when the
// file was read. A file that cannot be read has been reported by the reader.
[[nodiscard]] bool readafile(const std::string& path);

// Whether the graphics window exists (the atom list's Coordination and Add Hydrogens need it).
bool graphicswindowpresent();
// Shows BONDS.ORD in the graphics window's coordination text window, made or reloaded.
void showcoordinationlisting();
