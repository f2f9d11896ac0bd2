// The 2-D drawing driver: one finished picture of the current view on the screen, the
// printer, a raster image or PostScript, once or as a stereo pair; the order in which the
// parts of a picture are laid down; and the renderer's error report.
#pragma once
#include <string>

// Screen paint: clears wxgen.curdc to the background and draws the picture. The caller sets
// wxgen.curdc, devdpi (72), drawwid/drawhgt, xcen/ycen and bwout.
void drawatoms();
// Optional clearing of the whole device, then plotdraw; the area is not used.
void doplotdraw(bool clear, int x, int y, int width, int height);
// One screen picture (one or two images) with its marks, grid and title.
void plotdraw();
// The scale and centring plotdraw takes for the screen picture of the present view, without
// drawing.
void measurescreen();
// One image of the current view on the current device: back edges, the depth-ordered
// scene, front edges, axes and cell.
void plmast();
// What a picture adds after each image's scene: the atom and bond labels set to follow all
// atoms or all bonds (and the magnetic symbols).
void labelsafter();
// What a single picture adds after its image: the atom marks and the scale grid.
void marksandgrid();
// One printed picture on a page of width x height dots with the given offsets.
void imout(double offx, double offy, double width, double height);
// Page set-up of a printed, raster or PostScript picture; may shorten width or height (the
// PostScript title band) and returns the four values rounded.
void prsets(double& offx, double& offy, double& width, double& height, int& iwidth,
            int& iheight, int& ioffx, int& ioffy);
// The images of a printed, raster or PostScript picture; the geometry comes from prsets.
void prinloop(double offx, double offy, double width, double height);
// Turns the view about the vertical screen axis for one image of a stereo pair; the
// shading's light turns with it.
void stereoturn(double angle);
// 0 saves the screen geometry (centre, displacement, scale, resolution, fixed scale); any
// other value restores it.
void savescale(int restore);
