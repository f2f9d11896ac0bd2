// "Planes": the list of user planes and an editor of the selected plane and point. It
// changes the planes as it runs; Cancel puts back those it was opened with.
#pragma once
#include <wx/listbox.h>
#include <wx/statbox.h>

#include "core/wx/validialog.h"

class Cgenplanes : public Validialog {
 public:
  // 1 after OK, 0 otherwise.
  int dodialog(wxWindow* parent);

  int selplane = 0;  // index into planegen
  int selpoint = 0;  // index into its points
  double opacity = 1.0;
  int red = 255, green = 255, blue = 255;
  bool parallel = false;
  double x = 0, y = 0, z = 0;

  void setvals1();
  void setvals2();
  void getvals1();
  void getvals2();
  void OnInitDialog();
  void setlist2();

 private:
  void wxDesignerfunc();
  bool readcontrols();
  void refill(bool withcontrols);
  void OnClickedButOK(wxCommandEvent&);
  void OnClickedButNew(wxCommandEvent&);
  void OnClickedButNew2(wxCommandEvent&);
  void OnButDel(wxCommandEvent&);
  void OnButDel2(wxCommandEvent&);
  void OnClickedButcolor(wxCommandEvent&);
  void OnPaint(wxPaintEvent&);
  void Onselectlist1(wxCommandEvent&);
  void Onselectlist2(wxCommandEvent&);
  void OnButUpLists(wxCommandEvent&);

  bool listguard_ = false;
  wxStaticText* countlabel_ = nullptr;
  wxStaticBox* pointsbox_ = nullptr;
  wxStaticText* pointlabel_ = nullptr;
  wxStaticText* indicesline_ = nullptr;
  wxListBox* planelist_ = nullptr;
  wxListBox* pointlist_ = nullptr;
};
