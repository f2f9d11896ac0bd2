// "Pen Plotter (Vector) File": the current plotter with its settings, the output type,
// orientation and frame of a pen plot; OK writes the plot file.
#pragma once
#include <wx/radiobox.h>

#include "core/wx/validialog.h"
#include "output/cpenplot.h"

class Cpenplot : public Validialog {
 public:
  // 1 after OK, when the plot run was made; 0 after Cancel or when the dialog cannot be made.
  int dodialog(wxWindow* parent);
  // The frame into the unit now selected.
  void setvals();

  PenPlotFields fields;
  wxRadioBox* unitbox = nullptr;  // "Units for frame"

 private:
  void wxDesignerfunc();
  void OnClickedButsetting(wxCommandEvent&);
  void OnClickedRadio8(wxCommandEvent&);
};
