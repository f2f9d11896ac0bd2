// The fragments bar: beside the right dialog bar while a structure has two or more
// fragments. It turns the chosen fragment about a screen axis by the step angle or moves it
// along a Cartesian axis or one of its own structure axes, then recalculates.
#pragma once
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

// Control ids of the fragments bar.
enum : int {
  ID_DBM_CW = 6220,  // rotation buttons 0 to 5
  ID_DBM_CC = 8046,
  ID_DBM_YP = 6222,
  ID_DBM_YN = 6223,
  ID_DBM_ZP = 6224,
  ID_DBM_ZN = 6225,
  ID_DBM_ANGLE = 6226,
  ID_DBM_DIST = 6041,
  ID_DBM_FRAG = 6229,
  ID_DBM_TRANS = 6268,
  ID_DBM_AXIS = 8133,  // radio buttons x, y, z, a, b, c: 8133 to 8138
};

class MulPanel : public wxPanel {
 public:
  MulPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, int style, const wxString& name);

  wxTextCtrl* angletext = nullptr;
  wxTextCtrl* disttext = nullptr;
  wxChoice* fragchoice = nullptr;
  int axisindex = 0;  // translation axis: 0..2 x, y, z; 3..5 a, b, c

  // The fragment choice emptied and filled with the fragments, the first chosen.
  void fillfragments();
  // The common body of the six rotation buttons.
  void butrot(int button);

 private:
  void OnChoiceFrag(wxCommandEvent&) {}
  void OnButtoncw(wxCommandEvent&);
  void OnButtoncc(wxCommandEvent&);
  void OnButtonyp(wxCommandEvent&);
  void OnButtonyn(wxCommandEvent&);
  void OnButtonzp(wxCommandEvent&);
  void OnButtonzn(wxCommandEvent&);
  void OnButtontrans(wxCommandEvent& event);
  void OnButtonhelp(wxCommandEvent&);
  void Onradiobuttons(wxCommandEvent& event);
  // Recalculates through the graphics window.
  void recalculate(wxCommandEvent& event);
  wxDECLARE_EVENT_TABLE();
};
