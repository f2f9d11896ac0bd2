// The working values of the rims, line widths and background colour dialogs of the 2-D
// drawing: copied from the records when a dialog opens, written back only by OK ("Set All to
// 0" of the line widths excepted).
#pragma once

// ---- rims or edges

struct RimFields {
  bool atoms = false, bonds = false, polys = false;
  bool replot = true;
};
RimFields loadrims();
void storerims(const RimFields& f);

// ---- line widths

struct LineWidthFields {
  double edge = 0, atom = 0, bond = 0, poly = 0;  // display unit
  bool atomon = false, bondon = false, polyon = false;
  bool replot = true;
};
LineWidthFields loadlinewidths();
// The widths back in inches, the individual-width switches as 1 or 0.
void storelinewidths(const LineWidthFields& f);
// "Set All to 0": the four stored widths and the shown ones become 0 at once; a later Cancel
// keeps them.
void zerolinewidths(LineWidthFields& f);
// "Line Widths (cm.)" or "Line Widths (in.)", by the display unit.
const char* linewidthheading();

// ---- background colour

struct BackgroundFields {
  int rgb[3] = {0, 0, 0};  // red, green, blue
  bool replot = true;
};
BackgroundFields loadbackground();
void storebackground(const BackgroundFields& f);
