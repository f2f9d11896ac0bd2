// The OpenGL scene not built yet: the frame set-up, the drawing and the clean-up into the
// current OpenGL context.
#pragma once
#include <functional>

// Prepares a frame of half sizes xcentre x ycentre: the screen scale, fonts, quadrics.
void setup3d(double xcentre, double ycentre);
// Draws the scene: here only the background (wxgen.backcolor) when `screen`, unless a test
// draws its own. The arguments: left x, half width, half height, lower y, upper y.
void ComDraw3d(double x, double halfwidth, double halfheight, double lowery, double uppery, int screen);
void cleanup3d();
// Tests draw their own scene: called in place of the clearing; an empty function restores it.
void setComDraw3d(std::function<void(double, double, double, double, double, int)> draw);
