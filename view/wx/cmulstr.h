// "Multiple Structures", the list of the structure's fragments with the operations on the
// selected one, and its companion "Revise Structure Fragment", which shows one fragment,
// edits its title and opens the dialogs that move it.
#pragma once
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <string>

#include "core/wx/validialog.h"

class Cmulstr : public Validialog {
 public:
  // True when it ended with OK. Every change is made by the buttons while it is open and
  // stays however it ends.
  bool dodialog(wxWindow* parent);
  // The list filled again, the row of bc.listsel selected; after every button too.
  void OnInitDialog();
  void OnClickedButrevise(wxCommandEvent& event);
  void OnDblclkList1(wxCommandEvent& event);
  void OnClickedButdelete(wxCommandEvent& event);
  void OnClickedButdup(wxCommandEvent& event);
  void OnButcon(wxCommandEvent& event);
  void OnClickedButreadr(wxCommandEvent& event);

  wxListBox* list = nullptr;
  wxString heading;

 private:
  // The selected row, or -1.
  int row() const;
  void refresh();
};

class Cmodind : public Validialog {
 public:
  // True when it ended with OK; the caller then stores the edited title.
  bool dodialog(wxWindow* parent);
  // The texts of the selected fragment; after every button too.
  void OnInitDialog();
  void OnClickedButtrans(wxCommandEvent& event);
  void OnClickedButrotate(wxCommandEvent& event);
  void OnClickedButsetcen(wxCommandEvent& event);

  std::string title;
};
