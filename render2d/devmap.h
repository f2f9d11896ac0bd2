// The one mapping from drawing coordinates (Angstrom in the view plane, x across, y up) to
// device units, shared by every primitive of the screen, the printer and raster device
// contexts and PostScript.
#pragma once
#include "core/records.h"

// Screen: about the centre (wxgen.xcen, ycen) of the window, y down. Page: the printer,
// raster and PostScript page about (wxgen.orgx, orgy), with the pixel aspect and, when
// wxgen.upright is 0, the drawing turned by 90 degrees.
enum class DevMap { Screen, Page };

// The map of the current output device (wxgen.outdevice 0 is the screen).
DevMap devmap();
// Device units per Angstrom: wxgen.scrscale or wxgen.prscale.
double devscale(DevMap map);
// The scaled point before it is placed: X = S (disph + x), Y = S (dispv + y).
void devscaled(DevMap map, double x, double y, double& X, double& Y);
// Where a scaled point lands on the device, unrounded.
void devplace(DevMap map, double X, double Y, double& px, double& py);
// Device point of a drawing point, each coordinate rounded half away from zero. `hfactor`
// multiplies the scaled X on the screen only (the label scale of outlines and labels).
_point devpoint(DevMap map, double x, double y, double hfactor = 1.0);
_point devpoint(double x, double y, double hfactor = 1.0);
// Rounded placement of a scaled point.
_point devplacept(DevMap map, double X, double Y);
