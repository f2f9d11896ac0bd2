// The OpenGL frame: every OpenGL render path (the window's canvas, the off-screen pictures,
// printing, raster files, movies) makes its context current and runs setup3d, ComDraw3d and,
// after flushing and swapping or reading the pixels, cleanup3d.
#pragma once
#include <functional>

// Prepares one frame of half sizes hw x hh device pixels: scale, fonts, quadrics and, in the
// thermal-ellipsoid mode, the ellipsoid lists.
void setup3d(double hw, double hh);
// The scale and centring setup3d takes for a frame of half sizes hw x hh, without drawing.
void scale3d(double hw, double hh);
// Draws one frame: projection, lights, fog, stereo and viewport, then the scene. x0 is the
// left edge of the viewport, top the top of the drawing area, height the full height;
// usebg 1 clears to the background colour, 0 to white.
void ComDraw3d(int x0, double hw, double hh, double top, double height, int usebg);
// Releases what setup3d made.
void cleanup3d();
// The scene contents for the current model mode, target 0; inside ComDraw3d only.
void drawfor3d();
// The three quadrics of the frame.
void makeglobjects();
// Drawing scale in pixels per Angstrom for a drawing area of half sizes w x h.
double doscale3d(double w, double h);

// Tests draw their own scene: called in place of ComDraw3d; an empty function restores it.
void setComDraw3d(std::function<void(double, double, double, double, double, int)> draw);
