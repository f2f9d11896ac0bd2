// The import options dialog.
#include "import/wx/cimpgen.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"

namespace {
// These ids tie each control made in wxDesignerfunc to its binding in dodialog, so both places
// must use the same one. ID_LABEL is shared by two static texts, so a lookup by it cannot tell
// them apart.
enum {
  ID_FORMAT = 6181,
  ID_GENBONDS = 6218,
  ID_READDFLT = 6305,
  ID_LABEL = 6001,
  ID_EXT = 6030,
  ID_RADII = 6026,
  ID_FACTOR = 6307,
};
}  // namespace

// Works on the member copies `options` and `ext`; the stored options change only after OK, so the
// early returns need no undoing.
int Cimpgen::dodialog(wxWindow* parent) {
  // Loaded and stored under the same import number, which must therefore stay unchanged while the
  // dialog is open.
  options = loadimpgen(wxgen.impno);
  // The text field edits a wxString, so the UTF-8 extension is converted here and back again after
  // OK.
  ext = wxString::FromUTF8(options.ext);
  if (!initvalidialog(parent, "Import File", "STR_FILE_IMPGEN")) return 0;
  // The controls have to exist before the DDX lines below, which refer to them by id.
  wxDesignerfunc(this, true);
  DDX_Check(ID_GENBONDS, options.genbonds);
  DDX_Text(ID_EXT, ext, 4);
  DDX_Check(ID_READDFLT, options.readdflt);
  DDX_Check(IMPGEN_TEMPFACTORS, options.readtfac);
  DDX_Text(ID_FACTOR, options.radfac, true, -1e10, 1e10);
  // A radio value goes with the position of a button in its box, so reordering the strings in
  // wxDesignerfunc would change the meaning of options already stored.
  DDX_Radio(ID_RADII, options.covradii);
  DDX_Radio(IMPGEN_BOUNDARY, options.boundary);
  DDX_Radio(IMPGEN_TYPESOURCE, options.typesrc);
  DDX_Radio(IMPGEN_SYMSOURCE, options.symsrc);
  // Called directly, once the window and its controls are there, because it looks controls up by
  // id to hide them.
  OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  options.ext = std::string(ext.utf8_str());
  storeimpgen(options, wxgen.impno);
  return 1;
}

// Builds the dialog as one vertical sizer of four rows. The fields start empty here; their values
// come through the bindings made in dodialog.
void Cimpgen::wxDesignerfunc(wxWindow* panel, bool) {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* head = new wxBoxSizer(wxHORIZONTAL);
  // OnInitDialog replaces this text with the title of the current format; the width of 200 is
  // reserved before that title is known.
  head->Add(new wxStaticText(panel, ID_FORMAT, "Import xxxxxxxxxxxxxxxx file", wxDefaultPosition, wxSize(200, -1)), 0,
            wxALL | wxALIGN_CENTER_VERTICAL, b);
  addhelpcancelok(panel, head);
  top->Add(head, 0, wxALL, b);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  auto* checks = new wxBoxSizer(wxVERTICAL);
  checks->Add(new wxCheckBox(panel, ID_GENBONDS, "Generate bonds"), 0, wxALL, b);
  checks->Add(new wxCheckBox(panel, ID_READDFLT, "Read default display parameters"), 0, wxALL, b);
  checks->Add(new wxCheckBox(panel, IMPGEN_TEMPFACTORS, "Read temperature factors"), 0, wxALL, b);
  row2->Add(checks, 0, wxALL, b);
  row2->Add(40, 20);
  row2->Add(new wxStaticText(panel, ID_LABEL, "File extension: "), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row2->Add(new wxTextCtrl(panel, ID_EXT, "", wxDefaultPosition, wxSize(45, -1)), 0, wxALL | wxALIGN_CENTER_VERTICAL,
            b);
  top->Add(row2, 0, wxALL, b);

  auto* row3 = new wxBoxSizer(wxHORIZONTAL);
  const wxString radii[] = {"Ionic", "Covalent"};
  row3->Add(new wxRadioBox(panel, ID_RADII, "Atomic radii", wxDefaultPosition, wxDefaultSize, 2, radii, 1,
                           wxRA_SPECIFY_COLS),
            0, wxALL, b);
  row3->Add(new wxStaticText(panel, ID_LABEL, "Factor:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row3->Add(new wxTextCtrl(panel, ID_FACTOR, "", wxDefaultPosition, wxSize(48, -1)), 0,
            wxALL | wxALIGN_CENTER_VERTICAL, b);
  row3->Add(50, 20);
  const wxString types[] = {"Atom label", "Type number (scat. factor)"};
  row3->Add(new wxRadioBox(panel, IMPGEN_TYPESOURCE, "Atom type numbers from", wxDefaultPosition, wxDefaultSize, 2,
                           types, 1, wxRA_SPECIFY_COLS),
            0, wxALL, b);
  top->Add(row3, 0, wxALL, b);

  auto* row4 = new wxBoxSizer(wxHORIZONTAL);
  const wxString symmetry[] = {"Use space-group symbol", "Use positions as xyz"};
  row4->Add(new wxRadioBox(panel, IMPGEN_SYMSOURCE, "Source of symmetry", wxDefaultPosition, wxDefaultSize, 2,
                           symmetry, 1, wxRA_SPECIFY_COLS),
            0, wxALL, b);
  row4->Add(40, 20);
  const wxString bounds[] = {"Default Unit Cell", "Molecules in Crystal", "Molecule (Cartesian coordinates)"};
  // The number of buttons depends on the format, while `bounds` holds three strings, so
  // impgenboundaries must not return more than 3. With 2, the box offers the first two and leaves
  // out the Cartesian molecule.
  row4->Add(new wxRadioBox(panel, IMPGEN_BOUNDARY, "Boundary option", wxDefaultPosition, wxDefaultSize,
                           impgenboundaries(wxgen.impno), bounds, 1, wxRA_SPECIFY_COLS),
            0, wxALL, b);
  top->Add(row4, 0, wxALL, b);
  panel->SetSizer(top);
  // Fits the window to its contents and makes that its smallest size, so it has to follow the last
  // Add.
  top->SetSizeHints(panel);
}

// Adapts the finished dialog to the format in wxgen.impno. A hidden control still exists and keeps
// its binding, so the DDX lines need no case for each format.
int Cimpgen::OnInitDialog() {
  for (int control : {IMPGEN_BOUNDARY, IMPGEN_TEMPFACTORS, IMPGEN_SYMSOURCE, IMPGEN_TYPESOURCE})
    if (wxWindow* w = FindWindow(control); w && impgenhides(control, wxgen.impno)) w->Hide();
  SetDlgItemText(ID_FORMAT, wxString::FromUTF8(impgentitle(wxgen.impno)));
  // Hiding does not move the neighbours by itself; the sizers have to be run again to close the
  // gaps.
  Layout();
  return 1;
}
