// Coordination listing dialog.
#include "input/wx/ccoord.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>

#include "calc/coordination.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/windowcommands.h"

namespace {
// Takes the coordination settings from bc into the members, shows them for editing and, after OK,
// puts them back before bondl makes the listing. wxDesignerfunc builds the controls and ties them
// to the same members, so dodialog has to fill the members first. Cancel leaves bc untouched, and
// the listing is shown only when bondl reports success.
enum { ID_WHICH = 7701, ID_ATOMTEXT = 7702, ID_CENTRAL = 7703, ID_LIGAND = 7704, ID_ANGLES = 7705 };
}  // namespace

int Ccoord::dodialog(int n, wxWindow* parent) {
  atom = n;
  angles = bc.coordangles != 0;
  centralligand = bc.coordcl;
  ligandligand = bc.coordll;
  which = bc.coordwhich;
  if (!initvalidialog(parent, "Coordination of Atoms", "STR_INPUT1_COORD")) return 0;
  wxDesignerfunc();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // bondl is given nothing but the atom number, so the other settings are stored in bc before the
  // call. They stay stored even when bondl returns 0.
  bc.coordangles = angles ? 1 : 0;
  bc.coordcl = centralligand;
  bc.coordll = ligandligand;
  bc.coordwhich = which;
  // -1 stands for every atom: with atom 5 selected, the second choice calls bondl(5) and the first
  // calls bondl(-1).
  if (which == 0) atom = -1;
  if (!bondl(atom)) return 0;
  windowcommands().showcoordinationlisting();
  return 1;
}

void Ccoord::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* whichrow = new wxBoxSizer(wxHORIZONTAL);
  wxArrayString choices;
  choices.Add("All atoms");
  choices.Add("Selected atom only:");
  whichrow->Add(new wxRadioBox(this, ID_WHICH, "Which atoms", wxDefaultPosition, wxDefaultSize, choices, 1,
                               wxRA_SPECIFY_COLS),
                0, wxALL, b);
  std::string label;
  // Atom numbers start at 1, so atom 3 reads inat[2]; without an atom array or with a number
  // outside 1 to natom the label stays empty. The length stops one short of the field size, so a
  // label without a terminator is not read past its end.
  if (inat && atom >= 1 && atom <= bc.natom)
    label.assign(inat[atom - 1].label, strnlen(inat[atom - 1].label, sizeof inat[atom - 1].label - 1));
  whichrow->Add(new wxStaticText(this, ID_ATOMTEXT,
                                 wxString::Format("Number: %d  label: %s", atom, wxString::FromUTF8(label))),
                0, wxALIGN_BOTTOM | wxALL, 3 * b);
  top->Add(whichrow, 0, wxALL, 0);
  auto* limits = new wxFlexGridSizer(2, 0, 0);
  limits->Add(new wxStaticText(this, wxID_ANY, "Distance limit, central-ligand (A):"), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, b);
  limits->Add(new wxTextCtrl(this, ID_CENTRAL, "", wxDefaultPosition, wxSize(80, -1), 0, wxDefaultValidator, "IDC_EDIT1"), 0, wxALL, b);
  limits->Add(new wxStaticText(this, wxID_ANY, "Distance limit, ligand-ligand (A):"), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, b);
  limits->Add(new wxTextCtrl(this, ID_LIGAND, "", wxDefaultPosition, wxSize(80, -1), 0, wxDefaultValidator, "IDC_EDIT2"), 0, wxALL, b);
  top->Add(limits, 0, wxALL, b);
  top->Add(new wxCheckBox(this, ID_ANGLES, "Do angles and ligand-ligand distances"), 0, wxALL, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  addokcancelhelp(this, buttons);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, b);
  SetSizerAndFit(top);

  // The value is the position of the button, so the order in which the choices were added must
  // match the meaning of which.
  DDX_Radio(ID_WHICH, which);
  DDX_Text(ID_CENTRAL, centralligand, true, 0.0, 10.0);
  DDX_Text(ID_LIGAND, ligandligand, true, 0.0, 10.0);
  DDX_Check(ID_ANGLES, angles);
}
