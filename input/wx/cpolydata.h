// "Input Polyhedron Data": one input polyhedron record at a time, with "Last" and "Next"
// through the polyhedron array.
#pragma once
#include "input/polyinput.h"
#include "input/wx/recordcontrols.h"

class Cpolydata : public RecordEditor {
 public:
  // Record n (from 1); isnew when the caller has just appended it. 1 after OK (the record
  // stored), 0 otherwise.
  int dodialog(int n, int isnew, wxWindow* parent);

  PolyFields fields;
  RecordEditState state;

 private:
  void OnInitDialog() override;
  void readcontrols() override;
  void showrecord();
  void step(bool next);
  void OnClickedButlast(wxCommandEvent&) { step(false); }
  void OnClickedButnext(wxCommandEvent&) { step(true); }
  void Onradiobuttons(wxCommandEvent& event);
};
