// The title lines of the OpenGL view, written at the lower left of the picture: the
// structure title (with the modes file's title and the selected mode while one is open), or
// the temperature alone while the thermal motion runs.
#pragma once

// Reserves no band for the title; true when the title is to be written.
bool setuptitle3d(double hh, double top, double height);
// Writes the title lines at `res` device units per inch in the view x0 .. x0 + 2 hw of half
// height hh; top and height are those of the drawing area.
void drawtitle3d(double res, double top, double height, double hw, double hh, int x0);
