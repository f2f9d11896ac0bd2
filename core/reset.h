// Clearing the structure model, and preparing data for the next calculation: the user's
// deletions and moved labels as identity keys, and the six bounding forms of the unit-cell
// and slice boundaries.
#pragma once
#include <cstddef>

void delallpt();  // everything, at exit
void delinp();    // the input arrays, before new data are read (counts stay)
void delgen();    // the generated arrays, before every calculation (counts stay)
void newcrys();   // the structure part of bc and wxgen back to a new, empty structure
void bopoquery(); // asks whether old input bonds and polyhedra go with old data

// The values of a new structure: the records as the start-up defaults leave them. Kept once
// they are set (`initatoms` ends with it), so that a structure file that lacks a record reads
// as a new structure would, never with the previous structure's values.
void keepnewstructure();
// Puts the new structure's value back into the `size` bytes at `p`, a field of a record that
// keepnewstructure keeps (bc, wxgen, the lettering, lights, materials and the other display
// records). False, and nothing changed, for other places or when nothing was kept.
bool newstructurevalue(void* p, std::size_t size);

// Records the hidden atoms, the labels switched off and the moved labels by identity keys,
// so that the next calculation finds them again. Does nothing before a calculation.
void nonplotlist();

// Repairs zero cell constants and, for the unit-cell (1) and slice (3, 10) boundaries,
// makes the six boundary forms. celltype: 1 for the Bravais cell, or the lattice code
// (1 P, 2 A, 3 B, 4 C, 5 F, 6 I, 7 R) when the primitive cell is chosen.
void setfopt(int celltype);
// Faces of the unit-cell suboption "-0.5 to 0.5 cell contents", in face spacings from the
// origin: the positive face, and the negative one. The calculation bounds this window one
// cell wide, closed at the positive face, so that it holds every atom of the cell once.
inline constexpr double WINDOWTOP = 0.5009, WINDOWBOTTOM = 0.499;

// ---- lists owned by other subsystems
// The vibration modes, the depth-sort list, the cavity grid and the powder reflections live
// with their subsystems; the owner registers the function that frees them when it first
// allocates, and the resets call it. Registering the same function twice has no effect.
enum class ReleaseWith { Input, Generated, Exit };
void releasewith(ReleaseWith when, void (*release)());

// The periodicity factor of plane (h k l) from the space group (1 to 4, -1 on failure),
// used by slices with systematic absences. The program installs the space-group library's
// (installprogram); until then every plane has factor 1.
using HklFactor = int (*)(int h, int k, int l);
void sethklfactor(HklFactor factor);  // nullptr: factor 1
HklFactor hklfactor();                // the one installed, nullptr for none
