// What the print dialog of the OpenGL picture computes: its fields from the stored settings,
// the frame shown again in inches or centimetres, the settings OK stores, and its title.
#pragma once

struct PrintFields {
  // The frame as shown, in the shown unit.
  double offacross = 0, sizeacross = 0, offdown = 0, sizedown = 0;
  // Work values of a switch of units, inches.
  double sizeacrossin = 0, sizedownin = 0, offacrossin = 0, offdownin = 0;
  int shownunit = 0;  // 0 inches, 1 centimetres
  int entryunit = 0;
  int unitsel = 0;     // "Units for frame"
  int outputtype = 0;  // "Output type": 0 full page, 1 frame
  bool firstsetting = true, secondsetting = false;
  int pattern = 1;  // "Pattern series": 0 fine, 1 coarse
  bool background = true, colour = false;
  int outparm = 0, setting = 0;
  int method = 2;  // 0 straight onto the printer, 1 through PostScript, 2 through a bitmap
  double resolution = 300;  // "True printer resolution(dots per inch)"
};

// The fields at the dialog's start; `threed` when the picture is an OpenGL one (the only case
// that opens the dialog), which prints through a bitmap.
PrintFields printfields(bool threed);
// A selection in "Units for frame" (f.unitsel the new one): the shown frame in that unit.
void printconvert(PrintFields& f);
// OK: the settings stored in wxgen.
void printok(const PrintFields& f);
// "Print Structure Image" and the other titles by the kind of graph (wxgen.prkind).
const char* printtitle(int prkind);
