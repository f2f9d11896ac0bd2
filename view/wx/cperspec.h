// "Perspective" and "Stereopair Angle": perspective viewing and its distance; the angle of
// the two images of a stereo pair.
#pragma once
#include "core/wx/validialog.h"
#include "view/projection.h"

class Cperspec : public Validialog {
 public:
  // The Replot state after OK; 0 after Cancel or when the window cannot be made.
  int dodialog(wxWindow* parent);

  double distance = 0;  // Angstrom
  bool replot = true;
  bool perspective = false;
};

class Cstpairs : public Validialog {
 public:
  // The Replot state after OK; 0 after Cancel or when the window cannot be made.
  int dodialog(wxWindow* parent);

  bool replot = true;
  StereoFields fields{};
};
