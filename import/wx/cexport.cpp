// The molecular export dialog.
#include "import/wx/cexport.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"

namespace {
enum {
  ID_FORMATLABEL = 6001,
  ID_FORMAT = 6003,
  ID_WHICH = 6022,
  ID_STRIP = 6208,
  ID_POLYBOND = 6218,
};
}  // namespace

// Works on a copy of the stored options: Cancel returns before storeexport, so the stored ones
// stay as they were.
int Cexport::dodialog(wxWindow* parent) {
  options = loadexport();
  if (!initvalidialog(parent, "Export Atom Data File (Molecular)", "STR_EXPORT")) return 0;
  // The controls must exist before the DDX calls, which refer to them by ID.
  wxDesignerfunc(this, true);
  DDX_Check(ID_POLYBOND, options.polybond);
  DDX_Check(ID_STRIP, options.strip);
  DDX_CBIndex(ID_FORMAT, options.format);
  DDX_Radio(ID_WHICH, options.which);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // Stored before the export starts, since runexport takes no arguments and is not handed this
  // dialog's options.
  storeexport(options);
  runexport();
  return 1;
}

void Cexport::wxDesignerfunc(wxWindow* panel, bool) {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* format = new wxBoxSizer(wxHORIZONTAL);
  format->Add(new wxStaticText(panel, ID_FORMATLABEL, "File format:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  // The order is part of the stored option: options.format is the position here, 0 for .mol up to
  // 3 for .mol2. Moving an entry changes what a stored number selects, and the count 4 below must
  // match.
  const wxString formats[] = {"MDL Molfile (.mol)", "XMOL XYZ (.xyz)", "PDB (.pdb)", "SYBYL MOL2 (.mol2)"};
  format->Add(new wxChoice(panel, ID_FORMAT, wxDefaultPosition, wxDefaultSize, 4, formats), 0, wxALL, b);
  top->Add(format, 0, wxALL, b);

  // Likewise options.which is 0 for the first button and 1 for the second.
  const wxString which[] = {"As drawn", "All generated atoms"};
  top->Add(new wxRadioBox(panel, ID_WHICH, "Which atoms", wxDefaultPosition, wxDefaultSize, 2, which, 1,
                          wxRA_SPECIFY_COLS),
           0, wxALL | wxEXPAND, b);
  top->Add(new wxCheckBox(panel, ID_STRIP, "Strip non-alphabetic characters from label"), 0, wxALL, b);
  top->Add(new wxCheckBox(panel, ID_POLYBOND, "Convert polyhedra to bonds "), 0, wxALL, b);

  top->Add(helpcancelokrow(panel), 0, wxALIGN_RIGHT | wxALL, b);
  // The panel takes ownership of the sizer; SetSizeHints then fits the window to it and makes that
  // its minimum size.
  panel->SetSizer(top);
  top->SetSizeHints(panel);
}
