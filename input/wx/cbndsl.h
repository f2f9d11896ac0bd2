// "Boundary - Slice": a slab parallel to a lattice plane, with its alignment vector, size,
// offset and thickness, the d-spacing last computed, and the per-atom offsets.
#pragma once
#include "core/wx/validialog.h"
#include "input/slicebound.h"

class Cbndsl : public Validialog {
 public:
  // 1 after OK; 0 after Cancel, "Change Option...", or when switching the per-atom offsets on
  // was refused or its question cancelled.
  int dodialog(wxWindow* parent);

  SliceFields fields;

 private:
  void OnInitDialog();
  void OnClickedButOK(wxCommandEvent&);
  void OnClickedButchange(wxCommandEvent&);
  void OnButreset(wxCommandEvent&);
};
