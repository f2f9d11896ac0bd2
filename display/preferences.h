// The program-wide preferences as the preferences notebook edits them: copies of the record
// fields taken when it opens, and what its OK writes back.
#pragma once

// The circle increments of the "Increment for drawing circles" choice, in degrees.
inline constexpr double circleincrements[5] = {8.0, 10.0, 12.0, 15.0, 20.0};

struct PrefFields {
  // Constants
  int circindex;  // into circleincrements
  double pickradius, rotincr, rescalepct, dispincr;
  int unitcm;    // 0 inches, 1 centimetres
  int covradii;  // 0 ionic, 1 covalent
  double radfac, fitfac;
  double dashlen;  // in the unit the dialog opened with
  double dashratio;
  int listfontsize;
  // Operation
  bool calcquery, wizconfirm, scalelet, sounds;
  int prefflag4;  // screen start-up: 0 colour, 1 black and white
  int markpicked, skelrotmin, skelrotmode, skelcolmode, linebondcol, ingensys;
  bool autorecalc, showsavequery, nohwgl, haltquery;
  // The factor of the unit the dash length is shown in: that of the unit in force at the
  // opening, whatever "Scaling units" says at OK.
  double openunitfac;
};

// The choice index of a circle increment: 8, 10, 15 and 20 their own, anything else "12".
int circleindex(double increment);

// The fields as the records hold them now.
PrefFields preffieldsopen();
// Writes every field back (the circle increment from its index, the radius factor below 0.05
// as 1.0, the font size clamped to 6-18 and given to wxgen.fixfont); the hardware OpenGL
// flag last and, when it changes, only after "Changing the hardware OpenGL setting ..." was
// answered Yes.
void storeprefs(const PrefFields& f);
