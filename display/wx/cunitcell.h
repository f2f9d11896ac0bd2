// "Unit-Cell Display": whether and how the unit cell is drawn (edges, faces, dashes, scaling,
// Bravais or primitive cell, lines or cylinders in 3-D, the edge and face colours), and its
// companion "Unit-Cell Displacements", the shift of the drawn cell's origin.
#pragma once
#include "core/wx/validialog.h"
#include "display/cellstyle.h"
#include "display/wx/letteringdialog.h"

class Cunitcell : public LetteringDialog {
 public:
  // True after OK with "Replot" on. Only OK stores, but "Displacements..." writes the cell
  // type chosen so far, and the displacements dialog's OK its shift, at once.
  bool dodialog(wxWindow* parent);

  CellDisplayFields fields;

 private:
  void wxDesignerfunc();
  void OnClickedButdisp(wxCommandEvent&);
  // A colour button: the chooser on `rgb`; every control is filled from the working values
  // afterwards, whatever the chooser answered.
  void choosegroup(int* rgb, const char* prompt);
};

class Cucdisp : public Validialog {
 public:
  // 1 after OK (the shift stored in bc.celldisp), else 0.
  int dodialog(wxWindow* parent);

  double disp[3] = {0, 0, 0};

 private:
  void wxDesignerfunc();
  bool OnInitDialog();  // the heading and the three vectors of the drawn cell
};
