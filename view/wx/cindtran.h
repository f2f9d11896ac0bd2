// "Translate Structure Fragment": moves the selected fragment along a Cartesian vector of the
// screen or along its own structure axes, takes the moves back or makes its place the zero.
#pragma once
#include "core/wx/validialog.h"
#include "view/fragmentdialogs.h"

class Cindtran : public Validialog {
 public:
  // 1 when it ended with Done (the entries then stored), 0 otherwise; the moves stay however
  // it ends.
  int dodialog(wxWindow* parent);
  // The entries taken from the controls, checked and stored; false (nothing stored) when a
  // field does not read or the entries are refused.
  bool setdata();
  // Moves the fragment by `m`, then the texts again.
  void translate(const FragmentMove& m);
  void OnInitDialog();
  void OnClickedButtran(wxCommandEvent& event);
  void OnClickedButremove(wxCommandEvent& event);
  void OnClickedButzero(wxCommandEvent& event);

  TranslateEntries entries;
};
