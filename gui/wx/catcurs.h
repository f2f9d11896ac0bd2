// "Atoms at Cursor": the generated atoms under a press, front to back, each opened in the
// atom-at-cursor dialog as often as wanted.
#pragma once
#include <wx/listbox.h>

#include "core/wx/validialog.h"

class wxCommandEvent;

class Catcurs : public Validialog {
 public:
  Catcurs() = default;
  ~Catcurs() override = default;

  // `atoms` (count of them) are generated atoms from 0 in display order. Returns, after OK,
  // whether the last atom dialog opened from here asked for a redraw; else 0.
  int dodialog(int count, int* atoms, wxWindow* parent);
  void OnInitDialog();
  void wxDesignerfunc();
  void OnClickedButrev(wxCommandEvent& event);
  void OnDblclkList1(wxCommandEvent& event);

  wxListBox* list = nullptr;
  bool result = false;
  int count = 0;
  int selection = 0;
  int* atoms = nullptr;
};
