// Locate Groups: a group grows from one seed atom over the generated bonds of intramolecular
// bond specifications and over the links between each coordination polyhedron's central
// atom and its corners; every member gets the group's number (bc.nmolec after the growth).
// The dialogs' arithmetic lives here too.
#pragma once
#include <string>

// Grows one group from the seed (bc.fndseedkind 2: generated atom bc.fndseedgen, else the
// image of input atom bc.fndseedinp nearest the Cartesian origin). error := 0 when a group was
// grown, 1 when the seed was refused (its message shown).
void fndmol(int& error);

// Hides every plotted generated atom outside the last group (0) or in no group (1), and
// releases the member list.
void setdelflags(int which);

// The generated atoms, vector end points aside, in no group or molecule.
int atomsoutsidegroups();
// "%d molecules, %d atoms not in molecules".
std::string groupcounts();

// Locate Groups' OK: the seed from the dialog's entries (seed kind 0 input atom, 1
// generated atom), then the growth.
void locategroup(int inputatom, int generatedatom, int seedkind);

// Groups Located ended with Done: 0 highlights the last group, 1 hides all atoms outside it,
// 2 all atoms outside groups.
void showgroups(int choice);
