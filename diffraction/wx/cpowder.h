// "Powder Diffraction": the settings of the powder pattern, asked before every calculation.
#pragma once
#include "core/wx/validialog.h"
#include "diffraction/powder.h"

class Cpowder : public Validialog {
 public:
  // True after OK with input atoms present: the settings and their wavelengths are stored.
  bool dodialog(wxWindow* parent);
  bool OnInitDialog();
  void OnClickedButOK(wxCommandEvent& event);
  void Onradiobuttons(wxCommandEvent& event);

  PowderFields fields{};
};

// The Powder Diffraction command's entry: the dialog, the calculation and the listing. -1
// nothing computed, 0 computed for the graph, 1 POWDER.ORD written.
int dopowder(wxWindow* parent);
