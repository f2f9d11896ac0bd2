// "Atoms/Bonds - Global": the notebook that changes chosen properties of many input atoms, or
// of every input bond, in one step. Pages "Which Atoms/Bonds", "Atom Variables", and where
// the structure has them "Bond Variables", "Temp. Factors" and "Vectors".
#pragma once
#include <wx/dialog.h>
#include <wx/notebook.h>

#include "core/wx/validialog.h"
#include "input/globalprops.h"

// The two pages with colour swatches; their paint handler draws them.
class VarsPanel : public Valipanel {
 public:
  VarsPanel(wxWindow* parent, bool bonds);
  void OnPaint(wxPaintEvent& event);
  const bool bonds;  // the Bond Variables page
};

class Catglobnote : public wxDialog {
 public:
  Catglobnote() = default;
  // 1 after OK (the settings stored and applied), 0 after Cancel or closing.
  int dodialog(wxWindow* parent);

  GlobalFields fields;
  bool filling = false;  // false while the controls are filled
  wxNotebook* notebook = nullptr;
  Valipanel* which = nullptr;
  VarsPanel* atomvars = nullptr;
  VarsPanel* bondvars = nullptr;
  Valipanel* tfacs = nullptr;
  Valipanel* vectors = nullptr;

 private:
  void todlg();
  void pwhichFunc();
  void patomFunc();
  void pbondFunc();
  void ptfacsFunc();
  void pvectFunc();
  void setradios();
  void OnInitDialog();
  bool validated();
  void readcolours(VarsPanel* page);  // the component fields as typed
  void choosecolour(VarsPanel* page, int* rgb, const char* what);
  void repaintswatch(VarsPanel* page, int id);
  void OnOk(wxCommandEvent&);
  void OnCancel(wxCommandEvent&);
  void Onradiobuttons(wxCommandEvent& event);
  void OnKillfocusr(wxCommandEvent&);
  void OnKillfocusf(wxCommandEvent&);
  void OnKillfocusrbnd(wxCommandEvent&);
  void OnKillfocusfbnd(wxCommandEvent&);
  void OnButrim(wxCommandEvent&);
  void OnButfill(wxCommandEvent&);
  void OnButrimbnd(wxCommandEvent&);
  void OnButfillbnd(wxCommandEvent&);
  void Onaddtfac(wxCommandEvent&);
  void Onaddtfactf(wxCommandEvent&);
  void OnCheckvec(wxCommandEvent&);
  void OnCheckvecvec(wxCommandEvent&);
  void OnButHelp(wxCommandEvent&);
};

// The dialog open, for the pages' paint handler; null when none is.
extern Catglobnote* theatglobnote;
