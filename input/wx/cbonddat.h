// "Input Bond Data": one input bond record at a time, with "Last" and "Next" through the
// bond array; also the style record of generated bonds.
#pragma once
#include "core/wx/validialog.h"
#include "input/bondlist.h"

class Cbonddat : public Validialog {
 public:
  // Record n (from 1); isnew when the caller has just appended it; kind BondKind::ordinary or
  // BondKind::style. 1 after OK (the record stored), 0 otherwise.
  int dodialog(int n, int isnew, int kind, wxWindow* parent);

  BondFields fields;
  BondEditState state;

 private:
  void OnInitDialog();
  void readcontrols();  // as typed, without the checks of OK
  void showrecord();
  void step(bool next);
  void choosecolour(int* rgb, const char* what);
  void OnClickedButlast(wxCommandEvent&) { step(false); }
  void OnClickedButnext(wxCommandEvent&) { step(true); }
  void OnClickedButfill(wxCommandEvent&);
  void OnClickedButrim(wxCommandEvent&);
  void OnKillfocusf(wxCommandEvent&);
  void OnKillfocusr(wxCommandEvent&);
  void OnPaint(wxPaintEvent&);
  bool ready = false;
};
