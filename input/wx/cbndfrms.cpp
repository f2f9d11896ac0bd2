// Forms boundary dialog.
#include "input/wx/cbndfrms.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "input/bondlist.h"
#include "input/boundaryinput.h"
#include "input/wx/crevform.h"

namespace {
// Runs the dialog for the list of boundary forms held in bc. The list buttons work on bc directly,
// through the form editor and the forms functions, and OnInitDialog then refills the list box. The
// translations, the symmetry and the individual-distance switch live in members bound to the
// controls and reach formsok only after OK. Rows in the list count from 0, while the editor and
// formsdelete count forms from 1.
enum {
  ID_SYMMETRY = 7471,
  ID_HEADING = 7472,
  ID_LIST = 7473,
  ID_ADD = 7474,
  ID_REVISE = 7475,
  ID_DELETE = 7476,
  ID_TRANSA = 7477,  // then b and c
  ID_INDIVIDUAL = 7480,
  ID_RESET = 7481,
  ID_CHANGE = 7482,
};
}  // namespace

int Cbndfrms::dodialog(wxWindow* parent) {
  const FormsFields f = formsfieldsofbc();
  for (int i = 0; i < 3; ++i) trans[i] = f.trans[i];
  individual = f.individual;
  facesym = f.facesym;
  const bool molecules = bc.bndoption == Boundary::formsmolecules;
  if (!initvalidialog(parent, molecules ? "Boundary - Enter Forms MOLECULES" : "Boundary - Enter Forms",
                      "STR_INPUT1_BNDFORMS"))
    return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  const wxString symmetries[] = {"Same as atom symmetry", "Center only", "No symmetry"};
  top->Add(new wxRadioBox(this, ID_SYMMETRY, "Symmetry for boundary forms", wxDefaultPosition, wxDefaultSize, 3,
                          symmetries, 1, wxRA_SPECIFY_COLS),
           0, wxALL, b);
  top->Add(dolistbox(this, ID_HEADING, ID_LIST, "  No.         Indices        Cent. Dist.  d-spacing", 110), 0,
           wxALL, b);
  // dolistbox hands back something to lay out, so the list box is looked up by its id; the methods
  // below accept a null list.
  list = dynamic_cast<wxListBox*>(FindWindow(ID_LIST));
  auto* actions = new wxBoxSizer(wxHORIZONTAL);
  actions->Add(new wxButton(this, ID_ADD, "Add Forms..."), 0, wxALL, b);
  actions->Add(new wxButton(this, ID_REVISE, "Revise Form..."), 0, wxALL, b);
  actions->Add(new wxButton(this, ID_DELETE, "Delete Form..."), 0, wxALL, b);
  top->Add(actions, 0, wxALL, b);
  auto* translations = new wxStaticBoxSizer(wxHORIZONTAL, this, "Lattice translations");
  const char* const axes[] = {"a-axis", "b-axis", "c-axis"};
  for (int i = 0; i < 3; ++i)
    translations->Add(new wxCheckBox(translations->GetStaticBox(), ID_TRANSA + i, axes[i]), 0, wxALL, b);
  top->Add(translations, 0, wxALL, b);
  auto* distances = new wxBoxSizer(wxHORIZONTAL);
  distances->Add(new wxCheckBox(this, ID_INDIVIDUAL, "Use individual atom distances"), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, b);
  distances->Add(new wxButton(this, ID_RESET, "Reset Distances"), 0, wxALL, b);
  top->Add(distances, 0, wxALL, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  addokcancelhelp(this, buttons);
  buttons->Add(new wxButton(this, ID_CHANGE, "Change Boundary Option..."), 0, wxALL, b);
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);

  // Bound before MyShowModal, so the members loaded at the top can reach the controls; after OK
  // they hold the user's choices.
  for (int i = 0; i < 3; ++i) DDX_Check(ID_TRANSA + i, trans[i]);
  DDX_Check(ID_INDIVIDUAL, individual);
  DDX_Radio(ID_SYMMETRY, facesym);
  Bind(wxEVT_BUTTON, &Cbndfrms::OnClickedButadd, this, ID_ADD);
  Bind(wxEVT_BUTTON, &Cbndfrms::OnClickedButmod, this, ID_REVISE);
  Bind(wxEVT_LISTBOX_DCLICK, &Cbndfrms::OnDblclkList1, this, ID_LIST);
  Bind(wxEVT_BUTTON, &Cbndfrms::OnClickedButdel, this, ID_DELETE);
  Bind(wxEVT_BUTTON, &Cbndfrms::OnButreset, this, ID_RESET);
  Bind(wxEVT_BUTTON, &Cbndfrms::OnClickedButchange, this, ID_CHANGE);
  OnInitDialog();
  // Any other result ends here, including the 0 from OnClickedButchange, and the members are
  // dropped.
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  FormsFields chosen;
  for (int i = 0; i < 3; ++i) chosen.trans[i] = trans[i];
  chosen.individual = individual;
  chosen.facesym = facesym;
  return formsok(chosen);
}

// Serves as the first fill and as the refresh after each list edit. It leaves the bound check
// boxes and the symmetry alone.
void Cbndfrms::OnInitDialog() {
  if (wxWindow* w = FindWindow(ID_INDIVIDUAL)) w->Show(bc.bndoption != Boundary::formsmolecules);
  if (list) {
    list->Clear();
    for (int i = 0; i < bc.nformbnd && i < MAXFORM; ++i) list->Append(wxString::FromUTF8(boundaryformline(i)));
    // Comes before the selection is set, because after a deletion the remembered row may lie past
    // the end of the shorter list.
    clamplistsel(static_cast<int>(list->GetCount()));
    if (bc.nformbnd > 0) safelistset(list, bc.listsel);
  }
  Layout();
  Refresh();
}

// Also leaves the row in bc.listsel, from which OnInitDialog restores the selection after the
// edit. Gives -1 when no row is selected or there is no list.
int Cbndfrms::selected() {
  bc.listsel = list ? list->GetSelection() : wxNOT_FOUND;
  if (bc.listsel == wxNOT_FOUND) bc.listsel = -1;
  return bc.listsel;
}

// The check boxes and the symmetry keep what the user set: the list edits only refill the list.
void Cbndfrms::edit(int number, int adding) {
  // The number of forms before the edit. When adding, the new form is already counted: with 4
  // forms before, nformbnd is 5 here and before becomes 4. It is taken before the editor opens, as
  // the count may change there.
  const int before = bc.nformbnd - (adding ? 1 : 0);
  Crevform editor;
  editor.dodialog(number, adding, 1, this);
  formsafteredit(before);
  OnInitDialog();
}

void Cbndfrms::OnClickedButadd(wxCommandEvent&) {
  if (!formsaddroom()) return;
  // The form to edit is the last one, so its number from 1 equals the count.
  edit(bc.nformbnd, 1);
}

void Cbndfrms::OnClickedButmod(wxCommandEvent&) {
  const int row = selected();
  if (row < 0) return;
  edit(row + 1, 0);
}

void Cbndfrms::OnDblclkList1(wxCommandEvent& event) { OnClickedButmod(event); }

void Cbndfrms::OnClickedButdel(wxCommandEvent&) {
  const int row = selected();
  if (row < 0) return;
  // The list is refilled only when formsdelete reports a deletion; otherwise it stays as it is.
  if (formsdelete(row + 1)) OnInitDialog();
}

void Cbndfrms::OnButreset(wxCommandEvent&) {
  (void)TransferDataFromWindow();
  formsreset(individual);
}

void Cbndfrms::OnClickedButchange(wxCommandEvent&) {
  bc.bndoption = 0;
  // Not ID_DIALOG_OK, so dodialog returns 0 without calling formsok.
  EndModal(0);
}
