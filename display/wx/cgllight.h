// "3D Light Sources": the lights of the 3-D view one at a time, with Last, Next (New on the
// last light) and Delete. Lights are stored as the user leaves them; see display/lightbrowse.h.
#pragma once
#include "core/wx/validialog.h"
#include "display/lightbrowse.h"

class Cgllight : public Validialog {
 public:
  // The state of "Replot" after OK (the shown light stored then); false otherwise.
  bool dodialog(wxWindow* parent);

  LightFields shown;  // the light in the controls
  bool replot = true;
  LightBrowser browse;

 private:
  void wxDesignerfunc();
  void OnInitDialog();  // status line and the label of Next
  void initdata();      // shows light browse.current
  void takedata();      // the controls as typed, without the checks of OK
  bool saveshown();     // "Save changes to current light source?"
  void OnButlast(wxCommandEvent&);
  void OnButnext(wxCommandEvent&);
  void OnButton1(wxCommandEvent&);  // Delete
};
