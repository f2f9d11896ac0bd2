// "Angle Labels": the lettering and drawing of the angle labels, the list of entries
// that choose the angles labelled, and buttons acting on the generated angle labels at once.
#pragma once
#include "display/wx/letteringdialog.h"

class Clabang : public LetteringDialog {
 public:
  // True after OK with "Replot" or "Recalculate" on (the caller recalculates); false
  // otherwise.
  bool dodialog(wxWindow* parent);

  AngleLabelFields fields;

  // Shows the current entry; writes its position text; ticks "Recalculate".
  void setvals();
  bool OnInitDialog();
  void OnChangeEdittyp();

 private:
  void wxDesignerfunc();
  void afterchosencolour() override { OnInitDialog(); }
  void showspecedits(bool show);
  void OnButadd(wxCommandEvent&);
  void OnButdel(wxCommandEvent&);
  void OnButlast(wxCommandEvent&);
  void OnButnext(wxCommandEvent&);
  void OnButclr(wxCommandEvent&);
  void OnButshow(wxCommandEvent&);
  void OnButdall(wxCommandEvent&);
  void OnButzerolab(wxCommandEvent&);
};
