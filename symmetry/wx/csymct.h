// "Symmetry - Cartesian Matrices": the file of Cartesian symmetry matrices.
#pragma once
#include <string>

#include "core/wx/validialog.h"

class Csymct : public Validialog {
 public:
  // 1 after OK (the file name stored, option 3), 0 otherwise.
  int dodialog(wxWindow* parent);

  std::string filename;

 private:
  void wxDesignerfunc();
  void OnClickedButtchange(wxCommandEvent&);
  void OnClickedButbrowse(wxCommandEvent&);
  void OnClickedButgetsym(wxCommandEvent&);
  void takefile(const std::string& path);
};
