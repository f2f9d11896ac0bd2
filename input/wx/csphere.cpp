// Sphere boundary dialog.
#include "input/wx/csphere.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"

namespace {
// Edits the radius, centre and lattice translations of a spherical boundary in a working copy,
// fields. The centre is given either as coordinates or as an input atom, and "Get coordinates"
// passes the copy to spheregetcoor to go from the second to the first. OK checks and reads the
// window before the dialog ends, and dodialog then hands the copy to sphereok. "Change Option"
// leaves at once and clears the boundary option instead.
enum {
  ID_CHANGE = 7531,
  ID_RADIUS = 7532,
  ID_CENTRE = 7533,
  ID_X = 7534,  // x, y, z
  ID_ATOM = 7537,
  ID_LABEL = 7538,
  ID_GETCOOR = 7539,
  ID_TRANS = 7540,  // a, b, c
};
}  // namespace

int Csphere::dodialog(wxWindow* parent) {
  fields = spherefieldsofbc();
  // The same window serves both sphere options; only the title tells them apart.
  const char* title = bc.bndoption == Boundary::spheremolecules ? "Boundary - Sphere MOLECULES" : "Boundary - Sphere";
  if (!initvalidialog(parent, title, "STR_INPUT1_SPHERE")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Made in the order in which OK checks and takes the values over.
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_CHANGE, "Change Option"), 0, wxALL, b);
  addhelpcancelok(this, buttons);
  auto* radius = new wxBoxSizer(wxHORIZONTAL);
  radius->Add(new wxStaticText(this, wxID_ANY, "Radius of sphere (A):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  radius->Add(new wxTextCtrl(this, ID_RADIUS, "", wxDefaultPosition, wxSize(80, -1)), 0, wxALL, b);
  top->Add(radius, 0, wxALL, b);

  auto* centre = new wxStaticBoxSizer(wxVERTICAL, this, "Center of sphere ");
  // Controls in a wxStaticBoxSizer are made as children of its box, and the two inner boxes are
  // children of this one, so that the nesting of windows follows that of the sizers.
  wxWindow* cbox = centre->GetStaticBox();
  const wxString choices[] = {"Specify fractional coordinates                ", "Specify input atom number"};
  centre->Add(new wxRadioBox(cbox, ID_CENTRE, "Option ", wxDefaultPosition, wxDefaultSize, 2, choices, 1,
                             wxRA_SPECIFY_COLS),
              0, wxALL, b);
  auto* coordinates = new wxStaticBoxSizer(wxVERTICAL, cbox, "Fractional coordinates");
  wxWindow* xbox = coordinates->GetStaticBox();
  coordinates->Add(new wxStaticText(xbox, wxID_ANY, "Structure (fractional) coordinates"), 0, wxALL, b);
  auto* xyz = new wxBoxSizer(wxHORIZONTAL);
  const char* names[] = {"x", "y", "z"};
  // The ids run from 7534 to 7536, right up to ID_ATOM at 7537, so there is no room for a fourth
  // coordinate.
  for (int i = 0; i < 3; ++i) {
    xyz->Add(new wxStaticText(xbox, wxID_ANY, names[i]), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    xyz->Add(new wxTextCtrl(xbox, ID_X + i, "", wxDefaultPosition, wxSize(80, -1)), 0, wxALL, b);
  }
  coordinates->Add(xyz, 0, wxALL, 0);
  centre->Add(coordinates, 0, wxEXPAND | wxALL, b);
  auto* atom = new wxStaticBoxSizer(wxVERTICAL, cbox, "Input atom");
  wxWindow* abox = atom->GetStaticBox();
  auto* number = new wxBoxSizer(wxHORIZONTAL);
  number->Add(new wxStaticText(abox, wxID_ANY, "Input atom number"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  number->Add(new wxTextCtrl(abox, ID_ATOM, "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, b);
  atom->Add(number, 0, wxALL, 0);
  atom->Add(new wxStaticText(abox, ID_LABEL, "Label:", wxDefaultPosition, wxSize(160, -1)), 0, wxALL, b);
  atom->Add(new wxButton(abox, ID_GETCOOR, "Get coordinates"), 0, wxALL, b);
  centre->Add(atom, 0, wxEXPAND | wxALL, b);
  top->Add(centre, 0, wxEXPAND | wxALL, b);

  auto* lattice = new wxStaticBoxSizer(wxHORIZONTAL, this, "Lattice translations ");
  const char* axes[] = {"a-axis", "b-axis", "c-axis"};
  for (int i = 0; i < 3; ++i) lattice->Add(new wxCheckBox(lattice->GetStaticBox(), ID_TRANS + i, axes[i]), 0, wxALL, b);
  top->Add(lattice, 0, wxEXPAND | wxALL, b);
  // Added last, so the row stands at the bottom although its buttons were made first: the sizer
  // sets the place, the making sets the order among the children.
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Text(ID_RADIUS, fields.radius);
  // centre is 0 for coordinates and 1 for an input atom; the handlers test for 1, so the order of
  // the two choices matters.
  DDX_Radio(ID_CENTRE, fields.centre);
  for (int i = 0; i < 3; ++i) DDX_Text(ID_X + i, fields.xyz[i]);
  DDX_Text(ID_ATOM, fields.atom);
  for (int i = 0; i < 3; ++i) DDX_Check(ID_TRANS + i, fields.trans[i]);
  Bind(wxEVT_BUTTON, &Csphere::OnClickedButOK, this, ID_DIALOG_OK);
  Bind(wxEVT_BUTTON, &Csphere::OnButcoor, this, ID_GETCOOR);
  Bind(wxEVT_BUTTON, &Csphere::OnButchange, this, ID_CHANGE);
  OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // OK alone is not enough for a result of 1: sphereok has to accept the values as well.
  return sphereok(fields) ? 1 : 0;
}

// Only the label depends on something outside the tied fields, so this is run again whenever the
// centre atom may have changed.
bool Csphere::OnInitDialog() {
  SetDlgItemText(ID_LABEL, wxString::FromUTF8(spherelabelline()));
  return true;
}

void Csphere::OnClickedButOK(wxCommandEvent&) {
  // Every field is checked whichever centre is chosen; the centre atom must exist.
  if (!Validate() || !TransferDataFromWindow()) return;
  // The atom number is looked at only when the centre is an atom. A failed check returns with the
  // dialog still open and the typed values in place.
  if (fields.centre == 1 && !sphereatomcheck(fields.atom)) return;
  EndModal(ID_DIALOG_OK);
}

void Csphere::OnButcoor(wxCommandEvent&) {
  (void)TransferDataFromWindow();  // stops at a field that does not convert
  // Tested after the window has been read, so it goes by the choice now on screen rather than by
  // the one the dialog opened with.
  if (fields.centre != 1) return;
  if (!spheregetcoor(fields)) return;
  // Writes all tied fields back, not just the coordinates, which is why the window had to be read
  // first: other typing would be lost here.
  TransferDataToWindow();
  OnInitDialog();
  Refresh();
}

void Csphere::OnButchange(wxCommandEvent&) {
  // Set directly in bc, so unlike the fields it stays changed although dodialog returns 0.
  bc.bndoption = 0;
  EndModal(0);
}
