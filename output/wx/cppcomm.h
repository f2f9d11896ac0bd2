// "Pen Plotter Commands": the command strings, type, plotting area, finish position and
// plotter units of the current pen plotter, field by field.
#pragma once
#include "core/wx/validialog.h"
#include "output/cppcomm.h"

class Cppcomm : public Validialog {
 public:
  // 1 after OK, when the fields were stored; 0 after Cancel or when the dialog cannot be made.
  int dodialog(wxWindow* parent);

  PlotterCommandFields fields;

 private:
  void wxDesignerfunc();
};
