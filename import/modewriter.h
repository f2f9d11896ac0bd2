// The modes file of the readers of quantum-chemistry output (Gaussian log, ADF): created
// beside the imported file for the molecule's atoms, one mode appended at a time, finished
// with the number of modes written. While the first mode is written each atom's vector is
// kept, which the reader gives to that atom.
#pragma once

struct FirstModeVector {
  double comp[3];  // as passed for the first mode
  double length;   // as written: 0 for a mode whose vectors were suppressed
};

// Starts the modes file of n atoms (at least 2): wxgen.impfile with the extension ".mds"
// (wxgen.impfile unchanged), titled with its own path, with room for 3n - 5 modes, the most
// a molecule has. An existing file is replaced only after the question whether to; a file
// this import finished before (an earlier modes section of the same file) is replaced
// without it. False after No, ".mds file open failed", or for fewer than 2 atoms: no file.
[[nodiscard]] bool createmdfile(int n);

// Appends one mode: `xyz` holds the x, y, z of each of the n atoms, one after the other. A frequency at or
// below `threshold` writes four zeros for every atom. False when no file is being written,
// its room is used up, or writing failed ("File write failed"; the file is then gone).
[[nodiscard]] bool writemdmode(const char* species, double freq, const double* xyz, double threshold);

// Writes the count and the positions of the modes written; the file is then the program's
// modes file (wxgen.mdstate 2, open, flushed) and wxgen.impnmode the count. False after
// "File write failed" (no modes file) or when none was being written.
[[nodiscard]] bool finishmdfile();

// Modes appended to the file being written, and its room for modes (0 when none).
int mdmodeswritten();
int mdmodeslots();

// Atom i's vector in the first mode written; zero before any and outside the atoms.
FirstModeVector firstmodevector(int i);
