// The options dialog of the motion-file import.
#include "import/wx/cimpvib.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "diffraction/wx/cvector.h"

namespace {
enum {
  ID_RADII = 6022,
  ID_RADIUS = 6546,
  ID_IMPMODE = 6027,
  ID_SECOND = 6024,
  ID_READDFLT = 6305,
  ID_VECTORS = 6098,
};
}  // namespace

// Edits the member copy `options` and writes it back only after OK. The controls are created
// first, then bound by id, then shown.
int Cimpvib::dodialog(wxWindow* parent) {
  options = loadimpvib();
  if (!initvalidialog(parent, "Import Quavern .MOT File", "STR_IMPORTVIB")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_VECTORS, "Vectors...", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  // Takes up the spare width and so pushes the help, cancel and OK buttons to the right. It works
  // only because the row is added with wxEXPAND.
  buttons->AddStretchSpacer();
  addhelpcancelok(this, buttons);
  top->Add(buttons, 0, wxEXPAND | wxALL, b);

  auto* radii = new wxBoxSizer(wxHORIZONTAL);
  const wxString radiichoices[] = {"Constant atom radius (A):", "Radii from ELEMENTS file"};
  radii->Add(new wxRadioBox(this, ID_RADII, "Atomic radii", wxDefaultPosition, wxDefaultSize, 2, radiichoices, 1,
                            wxRA_SPECIFY_COLS),
             0, wxALL, b);
  radii->Add(new wxTextCtrl(this, ID_RADIUS, "", wxDefaultPosition, wxSize(60, -1)), 0,
             wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(radii, 0, wxALL, b);

  const wxString modes[] = {"Show a molecule or cell contents as molecule", "Show as a crystal (Bravais cell)"};
  // The position of the chosen string is what goes with options.impmode, so new modes belong at
  // the end of the list.
  top->Add(new wxRadioBox(this, ID_IMPMODE, "Import mode", wxDefaultPosition, wxDefaultSize, 2, modes, 1,
                          wxRA_SPECIFY_COLS),
           0, wxALL, b);
  const wxString second[] = {"Secondary atoms same as primary", "Mark secondary atoms", "Omit secondary atoms"};
  top->Add(new wxRadioBox(this, ID_SECOND, "Secondary atoms", wxDefaultPosition, wxDefaultSize, 3, second, 1,
                          wxRA_SPECIFY_COLS),
           0, wxALL, b);
  top->Add(new wxCheckBox(this, ID_READDFLT, "Read default display parameters"), 0, wxALL, b);
  SetSizerAndFit(top);

  // The bindings look controls up by id, so they must stay below the code that creates them.
  DDX_Radio(ID_RADII, options.radmode);
  DDX_Text(ID_RADIUS, options.constrad, true, -1e10, 1e10);
  DDX_Radio(ID_IMPMODE, options.impmode);
  DDX_Radio(ID_SECOND, options.second);
  DDX_Check(ID_READDFLT, options.readdflt);
  // Button events travel up to the dialog, so binding here is enough. It must come before
  // MyShowModal, which returns only when the dialog is closed.
  Bind(wxEVT_BUTTON, &Cimpvib::OnButvec, this, ID_VECTORS);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  storeimpvib(options);
  return 1;
}

// Opens on top of this dialog. It is not given `options` and its result is not used, so the
// vectors stay apart from the options stored on OK.
void Cimpvib::OnButvec(wxCommandEvent&) { Cvector().dodialog(this); }
