// "Shubnikov Labels": the lettering of the magnetic (spin sign) labels.
#pragma once
#include "display/wx/letteringdialog.h"

class Cmaglab : public LetteringDialog {
 public:
  // 1 after OK, 0 after Cancel or when the window cannot be made. Its "Replot" box is bound to
  // nothing: its one caller neither redraws nor recalculates.
  int dodialog(wxWindow* parent);

  MagLabelFields fields;

 private:
  void wxDesignerfunc();
};
