// The "Thermal Motion" dialog: the temperature sweep and amplitudes of the thermal motion,
// the lettering that shows the temperature, and the animation on the screen or as a movie.
#pragma once
#include "core/wx/validialog.h"
#include "diffraction/vibsettings.h"

class Cthermal : public Validialog {
 public:
  Cthermal() = default;
  // 1 after Save and after every other ending (Cancel, closing), 9 after Screen; 0 only when
  // the window cannot be made.
  int dodialog(wxWindow* parent);
  void getvals();

 private:
  void OnButfont(wxCommandEvent&);
  void OnButanimate(wxCommandEvent&);
  void OnButmovie(wxCommandEvent&);

  ThermalValues v_{};
  wxDECLARE_EVENT_TABLE();
};
