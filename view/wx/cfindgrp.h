// "Locate Groups", which grows one group from a seed atom, and its companion "Groups Located",
// which shows the groups found and offers another group or the conversion to input atoms.
#pragma once
#include <wx/stattext.h>

#include "core/wx/validialog.h"

class Cfindgrp : public Validialog {
 public:
  // true when it ended with OK (a growth was attempted), false after Cancel or when the
  // window cannot be made. Every time it opens the seed is input atom 1.
  bool dodialog(wxWindow* parent);

  int genatom = 1, inatom = 1, seedkind = 0;
};

class Cgrpfnd : public Validialog {
 public:
  // After Done the state of "Replot", the display choice applied; after any other ending
  // (Show All) every atom plots again and true.
  bool dodialog(wxWindow* parent);
  void OnInitDialog();
  void OnClickedButadd(wxCommandEvent& event);
  void OnClickedButconvert(wxCommandEvent& event);

  bool replot = true;
  int display = 0;

 private:
  wxStaticText* groups_ = nullptr;
  wxStaticText* counts_ = nullptr;
};
