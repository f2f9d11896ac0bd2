// "Lines or Cylinders": the list of user lines and cylinders and an editor of the selected
// one. It changes the records as it runs; Cancel puts back those it was opened with.
#pragma once
#include <wx/listbox.h>

#include "core/wx/validialog.h"

class Cgencyls : public Validialog {
 public:
  // 1 after OK, 0 otherwise.
  int dodialog(wxWindow* parent);

  int selected = 0;
  int red = 255, green = 255, blue = 255;
  int pattern = 8;  // black-and-white pattern 0-15
  int ends = 0;     // 0 square, 1 rounded
  double p1[3] = {0, 0, 0};
  double p2[3] = {0, 0, 1};
  double radius = 0.02;

  void setvals1();
  void getvals1();
  void OnInitDialog();

 private:
  void wxDesignerfunc();
  bool readcontrols();
  void OnClickedButNew(wxCommandEvent&);
  void OnButDel(wxCommandEvent&);
  void OnButcol(wxCommandEvent&);
  void OnPaint(wxPaintEvent&);
  void Onselectlist1(wxCommandEvent&);
  void OnOK(wxCommandEvent&);
  void OnButUpLists(wxCommandEvent&);

  bool listguard_ = false;
  wxStaticText* countlabel_ = nullptr;
  wxListBox* list_ = nullptr;
};
