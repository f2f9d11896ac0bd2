// Routines of the scene walk, the shading, the lettering and the output devices that the
// drawing driver and the device layer call. Each entry stands for its routine; here it only
// notes that it was called (see pendingcalls) and changes nothing.
#pragma once
#include <string>
#include <vector>

// ---- items of the scene walk
// Labels drawn during the walk: angle g and bond b (from 0), atom labels of atom n (from 1).
void planglab(int g);
void labelbo(int bond, double length, double y, double z);
void labelsub(int atom);
void maglabsub(int atom);

// ---- lettering, labels, grid, title and marks
void fontscale();
void labelall();
void laballbo();
void atomark();
void plgrid();
void plottitle(double dpi, double height);
struct _letter;
// Writes `text` centred at the drawing position (y, z) with the lettering `let`.
void labelgen(double y, double z, char* text, _letter* let);

// ---- output devices
// Atom n (from 1) on PostScript with its hidden parts clipped away.
void psover(int& atom);
// The PostScript shading set-up used instead of the zone tables.
void psini();
void pslcap(double& height, double& width);
void cmxplt(double x1, double y1, double x2, double y2, int style);
// Pen-plotter hidden-line drawing of one segment (a back crystal edge with kind 2, its corner
// numbers in bc.polycentre and bc.polycentre2).
void overbond(int kind, int& count, int pass, double& x1, double& y1, double& x2, double& y2,
              double t1, double t2);

// Calls made to the entries above, oldest first, as "name(arguments)", e.g. "plot(1,0)".
std::vector<std::string>& pendingcalls();
