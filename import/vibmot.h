// Motion files (.mot) of the vibration program Quavern: the atoms, bonds and cell of a
// molecule or crystal and its normal modes. A full import makes them the structure in memory;
// a read for the motions only keeps the structure and takes the modes. Either way the modes go
// into the binary modes file of the same name with the extension ".mds", which stays open as
// the program's modes file, and the first mode's motions become the atom vectors.
#pragma once

// The options of the full import, as its dialog shows and stores them.
struct VibOptions {
  bool readdflt = false;  // read the default display parameters after the import
  double constrad = 0.2;  // the constant atom radius, Angstrom
  int radmode = 0;        // 0 the constant radius, 1 radii from the element file
  int second = 0;         // secondary atoms: 0 as primary, 1 marked, 2 omitted
  int impmode = 0;        // 0 a molecule, 1 a crystal (Bravais cell)
};

VibOptions loadimpvib();
// What OK stores; in crystal mode the secondary atoms are shown as the primary ones.
void storeimpvib(const VibOptions& options);

// Reads a motion file: `full` as import code 17, otherwise for the motions only. With `noask`
// the file named in wxgen.impfile is already open in limpfile; else the options dialog (full)
// or the question, and then the file chooser, come first. 1 when the file was read (also when
// the modes file could not be made: no modes are offered then), 0 after Cancel, an unreadable
// opening part, counts the file cannot hold or no memory. A read for the motions only that
// gives 0 leaves the structure as it was; a full import's is undone by the import dispatch.
[[nodiscard]] int qvibmot(int noask, bool full);

// The full import as the import dispatch runs its readers.
[[nodiscard]] bool qvibimport(int noask);
