// Routines of the output devices not built yet: each reports its call ("chpen(1)") through
// core/stubcalls.h and changes nothing.
#pragma once

// The pen plotter's hidden-line drawing of atoms, bonds and polyhedra, and of one segment.
void pendraw();
void overbond(int kind, int& count, int pass, double& x1, double& y1, double& x2, double& y2, double t1, double t2);

// The `lab` procedure of the PostScript prologue, which the powder pattern's tick labels use:
// portrait "(text) y x lab" shows the text centred on x with its baseline at y; landscape
// "(text) x y lab" shows it turned by -90 degrees and centred on y. The document writer
// carries it in its prologue; here its definition.
const char* pslabprologue(bool portrait);
