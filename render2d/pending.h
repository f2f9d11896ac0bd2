// Routines of the scene walk, the shading, the lettering and the output devices that the
// drawing driver and the device layer call. Each entry stands for its routine; here it only
// notes that it was called (see pendingcalls) and changes nothing.
#pragma once
#include <string>
#include <vector>

// ---- output devices
// Atom n (from 1) on PostScript with its hidden parts clipped away.
void psover(int& atom);
// The PostScript shading set-up used instead of the zone tables.
void psini();
// A label at the page point (x, y) in PostScript font `font` of `size` points.
void pslabel(int x, int y, const char* text, const char* font, int size);
void pslcap(double& height, double& width);
void cmxplt(double x1, double y1, double x2, double y2, int style);
// Takes pen `pen` of the plotter.
void chpen(int pen);
// Pen-plotter hidden-line drawing of one segment (a back crystal edge with kind 2, its corner
// numbers in bc.polycentre and bc.polycentre2).
void overbond(int kind, int& count, int pass, double& x1, double& y1, double& x2, double& y2,
              double t1, double t2);

// Calls made to the entries above, oldest first, as "name(arguments)", e.g. "plot(1,0)".
std::vector<std::string>& pendingcalls();
