// Unit-cell atoms: every symmetry image of the input atoms inside one unit cell, each once,
// with the centring translations, the inverted copies of centric groups and, for magnetic
// symmetry, the anti-translations with their time-reversal signs and turned atom vectors.
#pragma once
#include <array>
#include <vector>

// Frees uc and bc.ucaux and allocates them for the expected number of unit-cell atoms
// (bc.nucmax := the records allocated).
void ucarray();

// Fills uc (and bc.ucaux for atoms with vectors while bc.showvec is set) from the input
// atoms and smat; bc.nucatoms := the atoms stored. Fractional coordinates lie in
// [-0.00001, 0.99999) along every axis whose translation is on, however many cells away the
// input atom lies. Writes the images that fit no cell (a coordinate that is no number) to the
// calculation output while it is on.
void calcunitcell();

// The lattice translations of a centred lattice of type `lattice` (1 P .. 7 R, 8 S, 9 T): their number,
// and translation k (from 0; 0 is the identity) into `t`.
int nlatticetranslations(int lattice);
void latticetranslation(int lattice, int k, double t[3]);

// The primitive translations of lattice type `lattice` as rows: bc.lattrans for 1 .. 7, the
// own vectors of S and T for 8 and 9, the unit rows for any other type.
const double (*primitivevectors(int lattice))[3];

// The magnetic anti-translations switched on in bc.sgflags while bc.magsym is set, in the
// order a, b, c, C, B, A, I.
std::vector<std::array<double, 3>> antitranslationvectors();

// The smaller of two doubles; a NaN argument gives the other one.
double min(double a, double b);
