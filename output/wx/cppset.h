// "Pen Plotter Settings": the plotter pen plots are written for, its description from PPLOT
// or the commands dialog, the pen-change mode, speed number and blank border. The list offers
// the kinds PPLOT describes, "Other - name:" and "No plotter".
#pragma once
#include "core/wx/validialog.h"
#include "output/cppset.h"

class Cppset : public Validialog {
 public:
  // 1 after OK, 0 after Cancel or when the dialog cannot be made. "Get Data..." and the
  // commands dialog store at once; Cancel does not take that back.
  int dodialog(wxWindow* parent);
  // Loads the description of the plotter chosen.
  void getpltr();

  PlotterSetFields fields;

 private:
  void wxDesignerfunc();
  void offergetdata(int choice);
  void OnPlotterChosen(wxCommandEvent& event);
  void OnClickedButget(wxCommandEvent&);
  void OnClickedButcommand(wxCommandEvent&);
};
