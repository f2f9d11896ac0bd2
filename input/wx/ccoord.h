// "Coordination of Atoms": the distance limits of the coordination listing, whether angles
// and ligand-ligand distances are listed, and whether the selected input atom or every input
// atom is a centre; OK writes BONDS.ORD and shows it.
#pragma once
#include "core/wx/validialog.h"

class Ccoord : public Validialog {
 public:
  // n: the selected input atom, from 1. 1 when OK was pressed and the listing was written and
  // shown; 0 after Cancel, when the window cannot be made or the listing was not written.
  int dodialog(int n, wxWindow* parent);

  int atom = 0;  // -1 after OK with every atom a centre
  bool angles = false;
  double centralligand = 3.0;
  double ligandligand = 3.4;
  int which = 1;  // 0 all atoms, 1 the selected atom only

 private:
  void wxDesignerfunc();
};
