// Routines of the output devices not built yet: each reports its call ("psover(3)") through
// core/stubcalls.h and changes nothing.
#pragma once

void psover(int& atom);
void psini();
void pslabel(int x, int y, const char* text, const char* font, int size);
void pslcap(double& height, double& width);
void cmxplt(double x1, double y1, double x2, double y2, int style);
void chpen(int pen);
void overbond(int kind, int& count, int pass, double& x1, double& y1, double& x2, double& y2, double t1, double t2);

// The `lab` procedure of the PostScript prologue, which the powder pattern's tick labels use:
// portrait "(text) y x lab" shows the text centred on x with its baseline at y; landscape
// "(text) x y lab" shows it turned by -90 degrees and centred on y. The document writer
// carries it in its prologue; here its definition.
const char* pslabprologue(bool portrait);
