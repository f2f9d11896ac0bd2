// The routines of the output devices that the drawing reaches on its way down to a device:
// the PostScript outlines, shading set-up and labels, and the pen plotter's pens, strokes and
// hidden-line cutting. They live above the renderer, with the output devices, which install
// them (installoutputdevices, output/outputdevices.h); an entry left empty does nothing.
#pragma once

struct DeviceHooks {
  // Atom n (from 1) on PostScript with its hidden parts clipped away.
  void (*psover)(int& atom) = nullptr;
  // The PostScript shading set-up used instead of the zone tables.
  void (*psini)() = nullptr;
  // A label at the page point (x, y) in PostScript font `font` of `size` points; false when it
  // is left out (a font too small to be written).
  bool (*pslabel)(double x, double y, const char* text, const char* font, int size) = nullptr;
  // The PostScript caption's height and width.
  void (*pslcap)(double& height, double& width) = nullptr;
  // A plotter stroke from (x1, y1) to (x2, y2), dashed by `style`.
  void (*cmxplt)(double x1, double y1, double x2, double y2, int style) = nullptr;
  // Takes pen `pen` of the plotter.
  void (*chpen)(int pen) = nullptr;
  // Pen-plotter hidden-line drawing of one segment (a back crystal edge with kind 2, its corner
  // numbers in bc.polycentre and bc.polycentre2).
  void (*overbond)(int kind, int& count, int pass, double& x1, double& y1, double& x2, double& y2, double t1,
                   double t2) = nullptr;
};

// The routines in use, every entry set.
const DeviceHooks& devicehooks();
// Installs `hooks`; an entry left empty does nothing.
void installdevicehooks(const DeviceHooks& hooks);
