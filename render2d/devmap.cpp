// Drawing coordinates to device units.
#include "render2d/devmap.h"

#include "core/matrix.h"

DevMap devmap() { return wxgen.outdevice == OutDevice::screen ? DevMap::Screen : DevMap::Page; }

double devscale(DevMap map) { return map == DevMap::Screen ? wxgen.scrscale : wxgen.prscale; }

void devscaled(DevMap map, double x, double y, double& X, double& Y) {
  double s = devscale(map);
  // The displacement is in drawing units and is scaled too: scale 20, disph 1 and x 2 give 60.
  X = s * (wxgen.disph + x);
  Y = s * (wxgen.dispv + y);
}

void devplace(DevMap map, double X, double Y, double& px, double& py) {
  if (map == DevMap::Screen) {
    px = wxgen.xcen + X;
    py = wxgen.ycen - Y;
  } else if (wxgen.upright) {
    px = wxgen.aspect * X + wxgen.orgx;
    py = wxgen.orgy - Y;
  } else {
    // Turned page: Y runs across, so the aspect goes with it. With aspect 1 and origin (300, 400),
    // the scaled point (50, 20) lands at (320, 450); upright it lands at (350, 380).
    px = wxgen.aspect * Y + wxgen.orgx;
    py = wxgen.orgy + X;
  }
}

_point devplacept(DevMap map, double X, double Y) {
  double px, py;
  devplace(map, X, Y, px, py);
  return {nint(px), nint(py)};
}

_point devpoint(DevMap map, double x, double y, double hfactor) {
  double X, Y;
  devscaled(map, x, y, X, Y);
  // Applied after the displacement, so the stretch is about the window centre.
  if (map == DevMap::Screen) X *= hfactor;
  return devplacept(map, X, Y);
}

_point devpoint(double x, double y, double hfactor) { return devpoint(devmap(), x, y, hfactor); }
