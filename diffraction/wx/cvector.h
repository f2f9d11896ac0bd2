// The "Atomic Vectors" dialog: whether and how the atom vectors are made and drawn, and the
// deletion of every vector with the vibration information.
#pragma once
#include <wx/dc.h>
#include <wx/panel.h>

#include "core/wx/validialog.h"
#include "diffraction/vibsettings.h"

class Cvector : public Validialog {
 public:
  Cvector() = default;
  // 1 after OK with the values stored; 0 when the window cannot be made, after Cancel and
  // after Delete Vectors.
  int dodialog(wxWindow* parent);
  void wxDesignerfunc(wxPanel* parent, bool);

 private:
  void readcontrols();  // as typed, without the checks of OK
  void choosecolour(int rgb[3], const char* what);
  void OnClickedButfill(wxCommandEvent&);
  void OnClickedButrim(wxCommandEvent&);
  void OnPaint(wxPaintEvent&);
  void OnKillfocusr(wxCommandEvent&);
  void OnKillfocusf(wxCommandEvent&);
  void OnButton1(wxCommandEvent&);

  VectorValues v_{};
  bool ready_ = false;
  wxDECLARE_EVENT_TABLE();
};
