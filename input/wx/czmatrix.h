// "Construct Molecule from Z-matrix": the Z-matrix ten rows at a time with its orientation,
// the row operations, the Z-matrix files and the rows with their Cartesian atoms in a text
// window. `Czzmatrix`, opened from the input atom list, also adds the atoms to the structure.
#pragma once
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "core/wx/validialog.h"
#include "input/zmatrix.h"

class TextFrame;

class Czmatrix : public Validialog {
 public:
  // True only when Add or Replace ended it (5100); "Done" gives false.
  bool dodialog(wxWindow* parent);

  void setvals();   // rows into the table
  void getvals();   // table into the rows
  void drawdialog();

  virtual void onbutreplace(wxCommandEvent&) {}
  virtual void onbutadd(wxCommandEvent&) {}

 protected:
  wxCheckBox* number_[ZMATLINES] = {};
  wxTextCtrl* field_[ZMATLINES][ZCOLUMNS] = {};
  int lines_ = ZMATLINES;
  ZmatView view_;
  double orient_[9] = {};

 private:
  void build();
  void showorient();
  void refresh();
  void onbutnumber(wxCommandEvent& event);
  void onspinup(wxSpinEvent&);
  void onspindown(wxSpinEvent&);
  void onbutclear(wxCommandEvent&);
  void onbutup(wxCommandEvent&);
  void onbutdown(wxCommandEvent&);
  void onbutinsert(wxCommandEvent&);
  void onbutdelete(wxCommandEvent&);
  void onbutread(wxCommandEvent&);
  void onbutwritez(wxCommandEvent&);
  void onbutshow(wxCommandEvent&);
  void onbutdef(wxCommandEvent&);
};

class Czzmatrix : public Czmatrix {
 public:
  void onbutreplace(wxCommandEvent&) override;
  void onbutadd(wxCommandEvent&) override;
};

// The Z-matrix text window: open while the flag is set.
extern bool g_zmattxtopn;
extern TextFrame* g_zmattxtfrm;
