// "Preferences": the notebook of the program-wide preferences, pages "Operation" and
// "Constants". A plain dialog holding two Valipanel pages, which it validates and transfers
// itself; the settings are written back only after OK.
#pragma once
#include <wx/dialog.h>
#include <wx/notebook.h>

#include "core/wx/validialog.h"
#include "display/preferences.h"

class Cprefsnote : public wxDialog {
 public:
  Cprefsnote() = default;
  ~Cprefsnote() override = default;
  // 1 after OK (also when the hardware OpenGL change is declined), 0 otherwise with nothing
  // written. The dialog has no parent window.
  int dodialog(wxWindow* parent);

  void poperFunc(wxPanel* page);
  void pconsFunc(wxPanel* page);
  void OnButHelp(wxCommandEvent& event);

  Valipanel* oper = nullptr;
  Valipanel* cons = nullptr;
  PrefFields fields{};
  wxNotebook* notebook = nullptr;

 private:
  void OnOk(wxCommandEvent& event);
};

// Control ids, for the tests.
enum : int {
  PREF_SOUNDS = 7401, PREF_SCALELET, PREF_CALCQUERY, PREF_WIZCONFIRM, PREF_SAVEQUERY, PREF_AUTORECALC,
  PREF_NOHWGL, PREF_HALTQUERY, PREF_STARTUP, PREF_MARKPICKED, PREF_SKELROTMODE, PREF_SKELROTMIN,
  PREF_SKELCOLMODE, PREF_LINEBONDCOL, PREF_INGENSYS,
  PREF_CIRCINCR = 7421, PREF_ROTINCR, PREF_DISPINCR, PREF_RESCALE, PREF_PICKRADIUS, PREF_FITFAC,
  PREF_DASHLABEL, PREF_DASHLEN, PREF_DASHRATIO, PREF_LISTFONT, PREF_COVRADII, PREF_RADFAC, PREF_UNITCM,
};
