// Entry points of the parts of the renderer, the graphics window and the output devices that
// the drawing driver and the device layer call but that are not built yet. Each one only
// notes that it was called (see pendingcalls). The task that builds a part moves its
// declaration to the part's own header and deletes its entry here and in pending.cpp.
#pragma once
#include <string>
#include <vector>

// ---- scene walk
void draw();
void dimcol();

// ---- view orientation, depth order, scale fitting, edges, cell and axes
// (rotate is declared with the calculation's entry points, calc/calchooks.h)
void sortht(int& n);
void maxscale(double halfwidth, double halfheight, double& scale);
void plot(int kind, int hidden);

// ---- shading set-up
void inishd();

// ---- lettering, labels, grid, title and marks
void fontscale();
void labelall();
void laballbo();
void atomark();
void plgrid();
void plottitle(double dpi, double height);

// ---- graphics window
bool getstpair();  // true while the stereo pair is on (wxgen.stereo)

// ---- output devices
void pslcap(double& height, double& width);
void cmxplt(double x1, double y1, double x2, double y2, int style);

// Calls made to the entries above, oldest first, as "name(arguments)", e.g. "plot(1,0)".
std::vector<std::string>& pendingcalls();
