// "Input Atoms": the input atoms as a list in blocks of 2000, with the buttons that add,
// revise and delete atoms, read them from a free-form file, translate them, convert between
// hexagonal and Cartesian axes, switch temperature factors and vectors, and open the
// coordination listing, the hydrogen builder and the Z-matrix builder.
#pragma once
#include <wx/listbox.h>

#include <string>

#include "core/wx/validialog.h"
#include "input/atomlist.h"

class Catoms : public Validialog {
 public:
  // 1 after OK (the file name stored), 0 otherwise. The buttons change the atoms at once, so
  // that what they did stays done after Cancel.
  int dodialog(wxWindow* parent);

  std::string filename;
  int from = 0, to = 0;
  double dx = 0, dy = 0, dz = 0;

 private:
  void wxDesignerfunc();
  void OnInitDialog();
  void dolist();
  int selected();  // the selected atom's number into bc.listsel; 0 for none
  void OnSelchangeList1(wxCommandEvent&);
  void OnDblclkList1(wxCommandEvent&);
  void OnClickedButrevise(wxCommandEvent&);
  void OnClickedButadd(wxCommandEvent&);
  void OnClickedButdel(wxCommandEvent&);
  void OnButrange(wxCommandEvent&);
  void OnClickedButread(wxCommandEvent&);
  void OnClickedButbrowse(wxCommandEvent&);
  void OnButbond(wxCommandEvent&);
  void OnButaddhydrogen(wxCommandEvent&);
  void OnClickedButZmat(wxCommandEvent&);
  void OnButhexcart(wxCommandEvent&);
  void OnButcarthex(wxCommandEvent&);
  void OnClickedButTrans(wxCommandEvent&);
  void OnButvec(wxCommandEvent&);
  void OnButtfact(wxCommandEvent&);
  void OnOK(wxCommandEvent&);
  void hexcart(int inverse);

  wxListBox* list = nullptr;
  AtomBlock block;
};
