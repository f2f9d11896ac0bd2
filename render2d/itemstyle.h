// The small rules the 2-D scene and the 3-D scene share for one item: the radius an atom is
// drawn with, which atoms a bond may end at and how it ends there, whether an atom or a bond
// is dimmed or hidden, and how a colour is dimmed.
#pragma once

// Drawing radius of generated atom n (from 1): exactly 0 for atoms not drawn as spheres
// (wire-frame atoms, ligands and incomplete polyhedra without their sphere option).
double atradius(int n);
// bc.dimresult for generated atom a (from 0): 0 normal, 1 dimmed.
void atomdim(int a);
// bc.dimresult for the bond between generated atoms a and b (from 0): 0 normal, 1 dimmed,
// 2 hidden, by the intermolecular-bond mode and the highlighted molecule.
void bonddim(int a, int b);
// Dims the current colour toward the background (wxgen.curcolor) and lightens the
// black-and-white shade (bc.curcolor / 4).
void dimcol();
// Whether generated atom n (from 1) is drawn as a sphere: plot code 1, a ligand with the
// ligand-sphere option, or an atom of an incomplete polyhedron with its option.
bool sphereatom(int n);

// Whether generated atom n (from 1) is the end point of an atom vector (one of the last
// bc.nvecatoms).
bool vectorend(int n);
// Whether generated atom n (from 1) is a secondary atom of a vibration file while "Omit
// secondary atoms" is chosen.
bool secondaryomitted(int n);
// Whether generated atom n (from 1) is a PDB hetero atom the display hides: every one, or the
// water molecules ("HOH") alone.
bool pdbhidden(int n);
// Whether a bond may be drawn to generated atom n (from 1): a sphere, a ligand, a wire-frame
// atom, or an atom of an incomplete polyhedron drawn as a sphere, that neither filter above
// leaves out; false for a number that is no generated atom.
bool bondend(int n);
// Whether a bond ending at generated atom n (from 1) meets no sphere of the atom: a ligand
// without its sphere, or a wire-frame atom (plot code 4, also a vector end point without its
// sphere). An atom drawn as a sphere is never bare, whatever its plot code. The bond reaches
// the atom's centre, and the 3-D scenes round it off there.
bool bare(int n);
