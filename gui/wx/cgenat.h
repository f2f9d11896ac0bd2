// "Atom at Cursor": who a picked generated atom is, where it lies, how far it is from the
// atoms picked before it; edits its plot flag, labels, coordinates and label displacement,
// and acts on it and its molecule.
#pragma once
#include "core/wx/validialog.h"
#include "gui/cursorpick.h"

class wxCommandEvent;

class Cgenat : public Validialog {
 public:
  Cgenat() = default;
  ~Cgenat() override = default;

  // Runs the dialog on generated atom `atom` (from 0); true when the caller redraws.
  bool dodialog(int atom, wxWindow* parent);
  // Fills the texts and records the atom in the pick history.
  void OnInitDialog();
  void wxDesignerfunc();

  void OnButprot(wxCommandEvent& event);
  void OnClickedButedinp(wxCommandEvent& event);
  void OnButvec(wxCommandEvent& event);
  void OnButbond(wxCommandEvent& event);
  void OnButalign(wxCommandEvent& event);
  void OnButhigh(wxCommandEvent& event);
  void OnButnohigh(wxCommandEvent& event);
  void OnButhide(wxCommandEvent& event);
  void OnButdel(wxCommandEvent& event);
  void OnButfind(wxCommandEvent& event);

  GenatFields fields;
  double lastvector[3] = {0, 0, 0};
  // Delete recalculated the structure: generated-atom indices held elsewhere are stale.
  bool recalculated = false;

 private:
  // Ticks "Replot" around a change made by a button; the fields keep what was typed.
  void tickreplot();
  bool hasgroup_ = false;
};
