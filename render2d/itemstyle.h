// The small rules the 2-D scene and the 3-D scene share for one item: the radius an atom is
// drawn with, whether an atom or a bond is dimmed or hidden, and how a colour is dimmed.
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
