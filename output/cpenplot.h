// The rules of the pen-plot output dialog (output/wx/cpenplot): the stored frame shown in a
// chosen unit, a change of that unit, and on OK the settings stored and the frame handed to
// the run in plotter units. "Dots" are plotter units here.
#pragma once

struct PenPlotFields {
  // The frame in the unit shown.
  double offacross = 0, offdown = 0, sizeacross = 0, sizedown = 0;
  int destination = 1;  // 0 plotter, 1 file
  int orientation = 0;  // 0 portrait, 1 landscape
  int outputtype = 0;   // 0 full page, 1 frame
  int unitindex = 0;    // the unit chosen: 0 dots, 1 inches, 2 centimetres
  int unitshown = 1;    // the unit the four values are in: 1 dots, 2 inches, 3 centimetres
};

// The arguments of ppout (output/penplot.h), plotter units.
struct PenPlotFrame {
  double xoff = 0, yoff = 0, ylen = 0, xlen = 0;
};

// The stored frame in the unit wxgen.frameunits, and the three choices.
PenPlotFields penplotfields();
// The four values from the unit shown into the unit chosen (unitindex); then that is shown.
void penplotunits(PenPlotFields& fields);
// OK: stores the frame (inches), the three choices and wxgen.upright, and returns the frame of
// the run: the whole page for "Full page", else the frame with across and down exchanged for
// a landscape plot. wxgen.frameunits stays.
PenPlotFrame penplotok(const PenPlotFields& fields);
