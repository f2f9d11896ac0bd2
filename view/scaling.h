// The scaling settings: scale mode, rescale factor and the fixed factors per device (inches
// of drawing per Angstrom, shown in the user's unit), and the fixed factors that would
// reproduce the universal-maximum picture.
#pragma once

// Radio buttons of the dialog against wxgen.scalemode: 0 "Maximize size for each view" (mode
// 1), 1 "Universal maximum" (mode 0), 2 "Fixed scale factors (below)" (mode 2). A mode
// outside 0 to 2 opens on radio 0.
int scaleradio(int mode);
int scalemodeofradio(int radio);

// A rescale factor outside 0.01 to 1000 (or not a number) becomes 1.
double rescaleclamp(double rescale);

// "cm." with centimetres as the unit (wxgen.unitcm), else "in.".
const char* scaleunitlabel();

// What the dialog shows and edits; the fixed factors in the user's unit (x wxgen.unitfac).
struct ScalingFields {
  double fixed[3];  // screen and metafiles, printer and raster files, pen plot
  int radio;
  double rescale;
};
ScalingFields scalingfieldsofwxgen();
// OK: the factors back to inches, the mode, the clamped rescale factor; the extent is
// measured again at the next fit.
void scalingok(const ScalingFields& fields);

// The three fits of the universal maximum (screen, page, plotter) from one extent pass; each
// scale / units per inch / rescale x unitfac into values, bc.scaleval and bc.scalefix. The
// device scales are left at their universal-maximum values, the mode and bc.newextent as
// they were.
void universalmaximum(double values[3]);
