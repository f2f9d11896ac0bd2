// "Input Bond Data": one input bond record at a time, with "Last" and "Next" through the
// bond array; also the style record of generated bonds.
#pragma once
#include "input/bondlist.h"
#include "input/wx/recordcontrols.h"

class Cbonddat : public RecordEditor {
 public:
  // Record n (from 1); isnew when the caller has just appended it; kind BondKind::ordinary or
  // BondKind::style. 1 after OK (the record stored), 0 otherwise.
  int dodialog(int n, int isnew, int kind, wxWindow* parent);

  BondFields fields;
  BondEditState state;

 private:
  void OnInitDialog() override;
  void readcontrols() override;
  void showrecord();
  void step(bool next);
  void OnClickedButlast(wxCommandEvent&) { step(false); }
  void OnClickedButnext(wxCommandEvent&) { step(true); }
};
