/*
 * Runs two modal dialogs: one edits the protein display settings, the other shows eight PDB values
 * of one atom. Both make the window first, then its controls, and only then put values in, since a
 * control must exist before it can be found by its id. The settings travel from loadprotein
 * through the member fields to the controls, and reach storeprotein only after OK. The atom dialog
 * binds no data and stores none.
 */
#include "display/wx/cprotein.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/arrays.h"
#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "display/wx/stylecontrols.h"

using namespace StyleId;

// ---- protein display

int CProtein::dodialog(wxWindow* parent) {
  if (!initvalidialog(parent, "Protein Display Parameters", "PROTEIN")) return 0;
  fields = loadprotein();
  wxDesignerfunc();
  // The bound value is the place of the chosen caption in wxDesignerfunc, so putting a new caption
  // first would shift the meaning of settings already stored.
  DDX_Radio(HIDE, fields.hide);
  DDX_Text(STICKS, fields.stickrad);
  DDX_Text(RESIDUES, fields.residues);
  TransferDataToWindow();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  storeprotein(fields);
  return 1;
}

void CProtein::wxDesignerfunc() {
  const int b = wxgen.border;
  const int h = dialogControlHeight();
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(helpcancelokrow(this), 0, wxALL, b);
  const wxString hide[] = {"Show all atoms", "Omit all hetatoms", "Omit water"};
  top->Add(new wxRadioBox(this, HIDE, "Display hetatoms (all modes)", wxDefaultPosition, wxDefaultSize, 3, hide, 1,
                          wxRA_SPECIFY_ROWS),
           0, wxALL, b);
  top->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxALL, b);
  top->Add(new wxStaticText(this, wxID_ANY, "Protein Display (3D)"), 0, wxALL, b);
  auto* radius = new wxBoxSizer(wxHORIZONTAL);
  radius->Add(new wxStaticText(this, wxID_ANY, "Radius of sticks:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  radius->AddSpacer(5);
  radius->Add(new wxTextCtrl(this, STICKS, "", wxDefaultPosition, wxSize(60, h), wxTE_PROCESS_ENTER), 0, wxALL, b);
  top->Add(radius, 0, wxALL, b);
  top->Add(new wxStaticText(this, wxID_ANY, "Show complete residues - by number:"), 0, wxALL, b);
  top->Add(new wxTextCtrl(this, RESIDUES, "", wxDefaultPosition, wxSize(80, h)), 0, wxEXPAND | wxALL, b);
  SetSizerAndFit(top);
}

// ---- PDB data of one atom

int Cprotdat::dodialog(int atomno, wxWindow* parent) {
  atom = atomno;
  // The index counts from 0, so with natom at 5 the last one accepted is 4; natommax is a second
  // limit on the same index. The tests come before the window is made and before pdbvalues gets
  // the index.
  if (!pdbat || atom < 0 || atom >= bc.natom || atom >= bc.natommax) return 0;
  if (!initvalidialog(parent, "Protein Attributes of Atom", "STR_DISPLAY_PROTEIN")) return 0;
  wxDesignerfunc();
  const auto values = pdbvalues(atom);
  // Value k goes to the label with id PDBVALUE + k, so pdbvalues must keep the order of the
  // captions in wxDesignerfunc: k = 4 is the residue name.
  for (int k = 0; k < 8; ++k) SetDlgItemText(PDBVALUE + k, wxString::FromUTF8(values[static_cast<size_t>(k)]));
  return MyShowModal() == ID_DIALOG_OK ? 1 : 0;
}

void Cprotdat::wxDesignerfunc() {
  const int b = wxgen.border;
  const char* const captions[] = {"ATOM or HETATM:",  "Serial number:", "Name:",             "Alternate location:",
                                  "Residue name:",    "Chain:",         "Residue sequence:", "Insertion code:"};
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* grid = new wxFlexGridSizer(2);
  for (int k = 0; k < 8; ++k) {
    grid->Add(new wxStaticText(this, wxID_ANY, captions[k]), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    // The label is empty when the sizer is fitted, so the fixed width of 110 reserves its room,
    // and wxST_NO_AUTORESIZE keeps that width when dodialog sets the text.
    grid->Add(new wxStaticText(this, PDBVALUE + k, "", wxDefaultPosition, wxSize(110, -1), wxST_NO_AUTORESIZE), 0,
              wxALL | wxALIGN_CENTER_VERTICAL, b);
  }
  top->Add(grid, 0, wxALL, b);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(new wxButton(this, ID_DIALOG_OK, "OK", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_DIALOG_HELP, "Help", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);
}
