// Expand Layers: the cell edge on one axis is multiplied by a factor and every input atom
// moves so that its distance in Angstrom from the centre of its layer stays; atoms on the
// planes that divide the layers keep their fractional position.
#pragma once

// The settings, kept for the run of the program.
extern double expfac;  // expansion factor
extern int iexpand;    // axis: 0 a, 1 b, 2 c
extern int nxdiv;      // dividing planes per cell
extern bool atzero;    // a dividing plane at 0
extern double toler;   // within this fraction of the edge an atom lies on a plane

// The layer tables hold 13 layers: 13 planes with a plane at zero, 12 without (n + 1 layers).
inline constexpr int MAXLAYERS = 13;
int maxplanes(bool atzero);
// The smallest factor the dialog accepts.
inline constexpr double MINEXPFAC = 0.01;

// Expands the structure with the settings. A factor that is not positive, or a number of
// planes the tables do not hold, moves no atom; the edge is multiplied by a positive factor
// in any case.
void layerexpand();
