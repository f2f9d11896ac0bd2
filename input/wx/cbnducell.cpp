// Unit-cell boundary dialog.
#include "input/wx/cbnducell.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "input/bondlist.h"
#include "input/boundaryinput.h"

namespace {
// Edits the unit-cell boundary and lists the boundary faces held in bc. dodialog loads the
// settings into members, and apply packs them again for applyunitcell, both after OK and for the
// faces button. The button then rebuilds the list while the dialog stays open, and Cancel does not
// take back what it has applied. The selected row is kept in bc.listsel, which the bond list uses
// as well.
enum {
  ID_CELLTYPE = 7421,
  ID_SUBOPT = 7422,
  ID_DIST = 7423,
  ID_DEFAULT = 7424,
  ID_HEADING = 7425,
  ID_LIST = 7426,
  ID_GETFACES = 7427,
  ID_CHANGE = 7428,
};
}  // namespace

int Cbnducell::dodialog(wxWindow* parent) {
  const UnitCellFields f = unitcellfieldsofbc();
  primcell = f.primcell;
  subopt = f.subopt;
  defopt = f.defopt;
  dist = f.dist;
  if (!initvalidialog(parent, "Boundary - Unit Cell", "STR_INPUT1_BNDUCELL")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* choices = new wxBoxSizer(wxHORIZONTAL);
  const wxString suboptions[] = {"-0.5 to 0.5 cell contents", "0 to 1 inclusive", "0 to 1 plus bonds",
                                 "-1 to 1 inclusive", "Cent. dist.(A): "};
  auto* suboption = new wxRadioBox(this, ID_SUBOPT, "Suboption", wxDefaultPosition, wxDefaultSize, 5, suboptions,
                                   1, wxRA_SPECIFY_COLS);
  choices->Add(suboption, 0, wxALL, b);
  auto* distance = new wxBoxSizer(wxVERTICAL);
  distance->AddStretchSpacer();
  distance->Add(new wxStaticText(this, wxID_ANY, "Cent. dist."), 0, wxALL, b);
  distance->Add(new wxTextCtrl(this, ID_DIST, "", wxDefaultPosition, wxSize(80, -1)), 0, wxALL, b);
  choices->Add(distance, 0, wxEXPAND | wxALL, b);
  // Made after the suboption and the distance: "Get Faces..." reads the controls in the order
  // they were made, and a distance that does not convert stops it before the cell type.
  const wxString celltypes[] = {"Bravais", "Primitive"};
  auto* celltype = new wxRadioBox(this, ID_CELLTYPE, "Cell type", wxDefaultPosition, wxDefaultSize, 2, celltypes,
                                  1, wxRA_SPECIFY_ROWS);
  // Shown above the other choices although made after them: the order of the sizer sets the place
  // on the screen, the order of making sets the order of reading.
  top->Add(celltype, 0, wxALL, b);
  // The buttons have no text of their own and stand in one column beside the five suboptions, so
  // the two groups need the same number of entries.
  const wxString defaults[] = {"", "", "", "", ""};
  choices->Add(new wxRadioBox(this, ID_DEFAULT, "Default", wxDefaultPosition, wxDefaultSize, 5, defaults, 1,
                              wxRA_SPECIFY_COLS),
               0, wxALL, b);
  top->Add(choices, 0, wxALL, b);
  top->Add(new wxStaticText(this, wxID_ANY, "  Unit cell boundary faces:"), 0, wxALL, b);
  top->Add(dolistbox(this, ID_HEADING, ID_LIST, "  No.         Indices        Cent. Dist.  d-spacing", 110), 0,
           wxALL, b);
  // dolistbox returns the item to be placed, so the list box itself is looked up by its id. If the
  // lookup gives null, OnInitDialog leaves without touching the list.
  list = dynamic_cast<wxListBox*>(FindWindow(ID_LIST));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  addokcancelhelp(this, buttons);
  buttons->Add(new wxButton(this, ID_GETFACES, "Get Faces..."), 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_CHANGE, "Change Option..."), 0, wxALL, b);
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);

  // Bound in the order "Get Faces..." reads them: suboption, distance, cell type, default.
  DDX_Radio(ID_SUBOPT, subopt);
  DDX_Text(ID_DIST, dist);
  DDX_Radio(ID_CELLTYPE, primcell);
  DDX_Radio(ID_DEFAULT, defopt);
  Bind(wxEVT_BUTTON, &Cbnducell::OnClickedButconvert, this, ID_GETFACES);
  Bind(wxEVT_BUTTON, &Cbnducell::OnClickedButchange, this, ID_CHANGE);
  OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  apply();
  // Only the OK path writes bnddefopt here; the faces button goes through apply alone.
  bc.bnddefopt = defopt;
  return 1;
}

void Cbnducell::apply() {
  UnitCellFields f;
  f.primcell = primcell;
  f.subopt = subopt;
  f.defopt = defopt;
  f.dist = dist;
  applyunitcell(f);
}

// Rebuilds the list from bc, on opening and again whenever the faces have been fetched, so it must
// clear the old rows first.
void Cbnducell::OnInitDialog() {
  if (!list) return;
  list->Clear();
  // The index is held below MAXFORM as well as below the stored count, so boundaryformline is not
  // asked for a form beyond that limit.
  for (int i = 0; i < bc.nformbnd && i < MAXFORM; ++i) list->Append(wxString::FromUTF8(boundaryformline(i)));
  // bc.listsel may come from a longer list, so clamplistsel gets the new row count before the
  // selection is set. With no forms there is no row to select.
  clamplistsel(static_cast<int>(list->GetCount()));
  if (bc.nformbnd > 0) safelistset(list, bc.listsel);
}

// The order matters: the controls are read, the settings applied, and only then is the list
// rebuilt from the result. Writing the members back at the end replaces text that did not convert
// with the value in use: if dist is 5 and the field holds letters, 5 is applied and shown again.
void Cbnducell::OnClickedButconvert(wxCommandEvent&) {
  (void)TransferDataFromWindow();  // a distance that does not convert keeps its value
  apply();
  OnInitDialog();
  TransferDataToWindow();
  Refresh();
}

void Cbnducell::OnClickedButchange(wxCommandEvent&) {
  // Settings changed since the last use of the faces button are dropped, as apply is not called on
  // this path.
  bc.bndoption = 0;
  EndModal(0);
}
