// "Cavity Mode Parameters": grid spacing, particle radius, colours and black-and-white
// patterns of the surface and the cell faces, grid offset, cells drawn and whether the cell
// faces close the surface; shows the porosity of the last drawing. "List Coords" ends it and
// writes the cavity listing.
#pragma once
#include "calc/cavfields.h"
#include "core/wx/validialog.h"

class Ccavity : public Validialog {
 public:
  // 1 when a change was stored that needs a redraw; 0 otherwise, also after Cancel and after
  // "List Coords".
  int dodialog(wxWindow* parent);

  CavityFields fields{};
  bool ready = false;  // false while the controls are filled: the text handlers wait

 private:
  void wxDesignerfunc();
  void OnButcolor(wxCommandEvent&);
  void OnButcolorb(wxCommandEvent&);
  void OnKillfocusEdit(wxCommandEvent&);
  void OnKillfocusEditb(wxCommandEvent&);
  void OnPaint(wxPaintEvent&);
  void OnButlist(wxCommandEvent&);
  void choosecolour(int& red, int& green, int& blue);
  void followtyping(int redid, int greenid, int blueid, int& red, int& green, int& blue, int swatch);

  bool listing_ = false;
};
