// Routines of the output devices not built yet: each reports its call ("chpen(1)") through
// core/stubcalls.h and changes nothing.
#pragma once

// The pen plotter's hidden-line drawing of atoms, bonds and polyhedra, and of one segment.
void pendraw();
void overbond(int kind, int& count, int pass, double& x1, double& y1, double& x2, double& y2, double t1, double t2);
