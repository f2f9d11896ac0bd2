#include "view/scaling.h"

#include <cmath>

#include "core/records.h"
#include "render2d/scalefit.h"

namespace {

// Radio index -> scale mode: the screen lists the modes in another order.
const int radiomodes[3] = {1, 0, 2};

double unitfactor() { return wxgen.unitfac > 0 ? wxgen.unitfac : 1.0; }

// A scale as the fixed factor of a device with `dpi` units per inch.
double asfixed(double scale, double dpi) {
  if (!(dpi > 0) || wxgen.rescale == 0) return 0.0;
  return scale / dpi / wxgen.rescale * unitfactor();
}

}  // namespace

int scaleradio(int mode) {
  for (int r = 0; r < 3; ++r)
    if (radiomodes[r] == mode) return r;
  return 0;
}

int scalemodeofradio(int radio) { return radio >= 0 && radio < 3 ? radiomodes[radio] : radiomodes[0]; }

double rescaleclamp(double rescale) { return rescale >= 0.01 && rescale <= 1000 ? rescale : 1.0; }

const char* scaleunitlabel() { return wxgen.unitcm ? "cm." : "in."; }

ScalingFields scalingfieldsofwxgen() {
  const double u = unitfactor();
  return {{wxgen.fixscrscale * u, wxgen.fixprscale * u, wxgen.fixpenscale * u},
          scaleradio(wxgen.scalemode),
          wxgen.rescale};
}

void scalingok(const ScalingFields& fields) {
  const double u = unitfactor();
  wxgen.fixscrscale = fields.fixed[0] / u;
  wxgen.fixprscale = fields.fixed[1] / u;
  wxgen.fixpenscale = fields.fixed[2] / u;
  wxgen.scalemode = scalemodeofradio(fields.radio);
  bc.newextent = 1;
  wxgen.rescale = rescaleclamp(fields.rescale);
}

void universalmaximum(double values[3]) {
  const int mode = wxgen.scalemode;
  const int pending = bc.newextent;
  wxgen.scalemode = 0;
  bc.newextent = 1;
  // The first fit measures the extent and clears bc.newextent; the other two reuse it.
  maxscale(wxgen.xcen, wxgen.ycen, wxgen.scrscale);
  maxscale(wxgen.prxcen, wxgen.prycen, wxgen.prscale);
  maxscale(wxgen.ppmaxx, wxgen.ppmaxy, wxgen.penscale);
  wxgen.scalemode = mode;
  // A dialog that is cancelled leaves the request to measure as it found it.
  bc.newextent = pending;
  values[0] = asfixed(wxgen.scrscale, wxgen.devdpi);
  values[1] = asfixed(wxgen.prscale, wxgen.scaledpi);
  values[2] = asfixed(wxgen.penscale, wxgen.ppunits);
  bc.scaleval = values[0];
  bc.scalefix[0] = values[1];
  bc.scalefix[1] = values[2];
}
