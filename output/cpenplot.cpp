// Rules of the pen-plot output dialog.
#include "output/cpenplot.h"

#include "core/records.h"

namespace {

// Inches per one of `unit` (1 dots, 2 inches, 3 centimetres).
double inches(double value, int unit) {
  // Any other unit counts as inches and passes unchanged. With ppunits 1000, 500 dots give 500 /
  // 1000 = 0.5 inch.
  switch (unit) {
    case 1: return value / wxgen.ppunits;
    case 3: return value / wxgen.cmfac;
    default: return value;
  }
}

// The inverse of inches(), factor for factor; the two must change together, or values shift at
// each change of unit.
double fromInches(double value, int unit) {
  switch (unit) {
    case 1: return value * wxgen.ppunits;
    case 3: return value * wxgen.cmfac;
    default: return value;
  }
}

}  // namespace

PenPlotFields penplotfields() {
  PenPlotFields f;
  // A unit the settings do not know shows the frame in inches, as it is stored.
  const int unit = wxgen.frameunits >= 1 && wxgen.frameunits <= 3 ? wxgen.frameunits : 2;
  f.sizeacross = fromInches(wxgen.ppsizex, unit);
  f.sizedown = fromInches(wxgen.ppsizey, unit);
  f.offacross = fromInches(wxgen.ppoffx, unit);
  f.offdown = fromInches(wxgen.ppoffy, unit);
  f.destination = wxgen.ppdest;
  f.orientation = wxgen.ppland;
  f.outputtype = wxgen.ppframe;
  f.unitindex = unit - 1;
  f.unitshown = unit;
  return f;
}

void penplotunits(PenPlotFields& f) {
  const int to = f.unitindex + 1;
  for (double* v : {&f.sizeacross, &f.sizedown, &f.offacross, &f.offdown}) *v = fromInches(inches(*v, f.unitshown), to);
  // Set only after the loop, since inches() there still reads the four values by the old unit.
  f.unitshown = to;
}

// Takes the four values to be in the unit of unitindex and ignores unitshown, so penplotunits must
// have run after a change of unit.
PenPlotFrame penplotok(const PenPlotFields& f) {
  // Plotter units from the unit chosen.
  const int unit = f.unitindex + 1;
  // Dots pass untouched, which spares them the rounding of a division and a multiplication by
  // ppunits.
  auto dots = [unit](double v) { return unit == 1 ? v : fromInches(inches(v, unit), 1); };
  const double across = dots(f.sizeacross), down = dots(f.sizedown);
  const double offacross = dots(f.offacross), offdown = dots(f.offdown);
  wxgen.ppsizex = across / wxgen.ppunits;
  wxgen.ppsizey = down / wxgen.ppunits;
  wxgen.ppoffx = offacross / wxgen.ppunits;
  wxgen.ppoffy = offdown / wxgen.ppunits;
  wxgen.ppdest = f.destination;
  wxgen.ppland = f.orientation;
  wxgen.ppframe = f.outputtype;
  wxgen.upright = wxgen.ppland;
  // The members run xoff, yoff, ylen, xlen, so the y extent comes first.
  if (f.outputtype == 0) return {0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx};
  if (f.orientation == 0) return {offacross, offdown, down, across};
  return {offdown, offacross, across, down};
}
