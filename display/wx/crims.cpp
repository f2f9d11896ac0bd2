/*
 * Edits the rim switches for atoms, bonds and polyhedra on a copy loaded before the window is
 * made, stores that copy only after OK, and reports the Replot switch to the caller.
 */
#include "display/wx/crims.h"

#include <wx/checkbox.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"

namespace {
enum { IDC_REPLOT = 6170, ID_ATOMS = 6174, ID_BONDS = 6175, ID_POLYS = 6176 };
}  // namespace

int Crims::dodialog(wxWindow* parent) {
  fields = loadrims();
  if (!initvalidialog(parent, "Rims or Edges", "STR_INPUT2_RIMS")) return 0;
  wxDesignerfunc();
  DDX_Check(ID_ATOMS, fields.atoms);
  DDX_Check(ID_BONDS, fields.bonds);
  DDX_Check(ID_POLYS, fields.polys);
  DDX_Check(IDC_REPLOT, fields.replot);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  storerims(fields);
  // The settings are already stored here, whatever the state of Replot, so a result of 0 does not
  // tell the caller that nothing changed.
  return fields.replot ? 1 : 0;
}

void Crims::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* switches = new wxBoxSizer(wxVERTICAL);
  switches->Add(new wxCheckBox(this, ID_ATOMS, "Rims for atoms"), 0, wxALL, b);
  switches->Add(new wxCheckBox(this, ID_BONDS, "Rims for bonds"), 0, wxALL, b);
  switches->Add(new wxCheckBox(this, ID_POLYS, "Rims for polyhedra"), 0, wxALL, b);
  top->Add(switches, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  auto* buttons = okcancelhelpcolumn(this);
  buttons->Add(new wxCheckBox(this, IDC_REPLOT, "Replot"), 0, wxALL, b);
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);
}
