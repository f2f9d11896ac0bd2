// "Space-Group Symmetry": the space group by Hermann-Mauguin or Hall symbol or number, typed or
// picked from the settings of HALL.DAT, with the magnetic (Shubnikov) settings on a second page.
#pragma once
#include <wx/dialog.h>

#include <string>
#include <vector>

#include "core/wx/validialog.h"
#include "symmetry/symnote.h"

class wxListBox;
class wxNotebook;

class Csymnote : public wxDialog {
 public:
  // 1 after OK (the group built when the symbol allowed it), 0 after Cancel or "Change
  // Symmetry Option".
  int dodialog(wxWindow* parent);
  // Enables the magnetic-supercell controls, reads HALL.DAT into the list and selects the line
  // of the structure's number, and fills the summaries.
  void OnInitDialog();

  Valipanel* basic = nullptr;
  Valipanel* shubnikov = nullptr;
  wxListBox* list = nullptr;
  wxNotebook* notebook = nullptr;
  SymnoteFields fields;
  std::vector<std::string> lines;  // the list's HALL.DAT lines as read

 private:
  void todialog();
  void buildBasic();
  void buildShubnikov();
  void bindFields();
  void toControls();
  bool fromControls();
  void setKindButtons();
  void OnChangeSym(wxCommandEvent&);
  void OnButHelp(wxCommandEvent&);
  void OnOk(wxCommandEvent&);
  void OnCancel(wxCommandEvent&);
  void Onradiobuttons(wxCommandEvent& event);
  void OnReset(wxCommandEvent&);
  void OnButselect(wxCommandEvent&);
  void OnDblclkListsymsp(wxCommandEvent&);
  void OnButlab(wxCommandEvent&);
  void OnButvec(wxCommandEvent&);
};
