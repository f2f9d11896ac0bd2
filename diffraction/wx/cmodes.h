// The "Vibrational Modes" dialog: the modes file, its list of modes, the mode shown, and the
// display and animation of the vibration.
#pragma once
#include "core/wx/validialog.h"
#include "diffraction/vibsettings.h"

class Cmodes : public Validialog {
 public:
  Cmodes() = default;
  // 1 after OK, 9 after Screen (values stored), 0 otherwise.
  int dodialog(wxWindow* parent);
  // The information lines, the selected-mode line and the list.
  void OnInitDialog();
  void getvals();

 private:
  void build();
  void reload();   // the controls from the members, then the lines
  void refresh();  // the lines and the list, repainted
  void OnButbrowse(wxCommandEvent&);
  void OnButread(wxCommandEvent&);
  void OnButrevise(wxCommandEvent&);
  void OnDblclkList1(wxCommandEvent&);
  void OnButmot(wxCommandEvent&);
  void OnButfree(wxCommandEvent&);
  void OnButanimate(wxCommandEvent&);
  void OnButmovie(wxCommandEvent&);
  void OnButdel(wxCommandEvent&);

  ModesValues v_{};
  wxDECLARE_EVENT_TABLE();
};
