// "Protein Display Parameters" (which hetero atoms are left out, the backbone's stick radius,
// the residues shown complete) and "Protein Attributes of Atom" (the PDB data of one input
// atom, read-only).
#pragma once
#include "core/wx/validialog.h"
#include "display/proteinstyle.h"

class CProtein : public Validialog {
 public:
  // 1 after OK (pdb rewritten), 0 after Cancel or when the window cannot be made.
  int dodialog(wxWindow* parent);

  ProteinFields fields;

 private:
  void wxDesignerfunc();
};

class Cprotdat : public Validialog {
 public:
  // The PDB data of input atom `atom` (from 0): 1 when closed with OK, else 0. An atom that
  // has no PDB record opens nothing and gives 0.
  int dodialog(int atom, wxWindow* parent);

  int atom = 0;

 private:
  void wxDesignerfunc();
};
