/*
 * Moves the answers of the projection dialogs into the global records wxgen and bc, and reads the
 * opening values back from them. Nothing is redrawn here: centring and perspective only raise
 * flags in bc.
 */
#include "view/projection.h"

#include "core/records.h"
#include "settings/defaults.h"

int centringchoice() {
  if (wxgen.autocentre) return automaticcentring;
  return wxgen.disph == 0 && wxgen.dispv == 0 ? nocentring : constantdisplacement;
}

void centringok(int choice, double horizontal, double vertical) {
  wxgen.disph = horizontal;
  wxgen.dispv = vertical;
  wxgen.autocentre = choice == automaticcentring ? 1 : 0;
  // Comes after the typed values are stored, so centringchoice finds exact zeros and reports
  // nocentring again.
  if (choice == nocentring) wxgen.disph = wxgen.dispv = 0;
  bc.newextent = 1;
}

void perspecok(bool on, double distance) {
  wxgen.viewdist = distance;
  wxgen.perspon = on ? 1 : 0;
  bc.newextent = 1;
  bc.resort = 1;
}

StereoFields stereofieldsofwxgen() {
  return {wxgen.stereo != 0, wxgen.stangle, wxgen.stcolswap != 0 ? 1 : 0, wxgen.stcolkind, wxgen.stcolval};
}

void stpairsok(const StereoFields& fields) {
  wxgen.stereo = fields.stereo ? 1 : 0;
  wxgen.stangle = fields.angle;
  wxgen.stcolval = fields.further;
  wxgen.stcolswap = fields.redsecond != 0 ? 1 : 0;
  wxgen.stcolkind = fields.partner;
  setstereocolours();
}
