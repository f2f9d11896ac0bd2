// Crystal forms for display.
#include "input/wx/cfaces.h"

#include <wx/button.h>
#include <wx/radiobox.h>

#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "display/wx/ccrysedges.h"
#include "input/bondlist.h"
#include "input/displayforms.h"
#include "input/wx/crevform.h"
#include "input/wx/recordcontrols.h"

namespace {
// Edits the display forms held in bc together with the choice of their source and face symmetry.
// The list buttons act on bc through the form editor or the delete function and then call
// OnInitDialog, which rebuilds the list from bc. The two choices travel in formschoice and facesym
// instead, and reach displayformsok only after OnClickedButOK has let the dialog close. List rows
// count from 0, while the revise and delete calls take form numbers from 1.
enum {
  ID_FORMS = 6022,
  ID_SYMMETRY = 6025,
  ID_HEADING = 6074,
  ID_LIST = 6042,
  ID_REVISE = 6046,
  ID_DELETE = 6047,
  ID_ADD = 6048,
  ID_DISPLAY = 6094,
};
}  // namespace

int Cfaces::dodialog(int fromedges, wxWindow* parent) {
  formschoice = bc.dispformmode;
  facesym = bc.facesymdisp;
  if (!initvalidialog(parent, "Crystal Forms for Display", "STR_INPUT1_FACES")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* choices = new wxBoxSizer(wxHORIZONTAL);
  const wxString sources[] = {"Same as boundary", "Independent", "None"};
  choices->Add(new wxRadioBox(this, ID_FORMS, "Display forms", wxDefaultPosition, wxDefaultSize, 3, sources, 1,
                              wxRA_SPECIFY_COLS),
               0, wxALL, b);
  const wxString symmetries[] = {"Same as atoms", "Center only", "None"};
  choices->Add(new wxRadioBox(this, ID_SYMMETRY, "Face symmetry", wxDefaultPosition, wxDefaultSize, 3, symmetries, 1,
                              wxRA_SPECIFY_COLS),
               0, wxALL, b);
  top->Add(choices, 0, wxALL, b);
  top->Add(dolistbox(this, ID_HEADING, ID_LIST, "  No.         Indices        Cent. Dist.", 110), 0, wxALL, b);
  // The list box must be found before OnInitDialog runs, which returns without filling anything
  // while list is null.
  list = dynamic_cast<wxListBox*>(FindWindow(ID_LIST));
  auto* actions = new wxBoxSizer(wxHORIZONTAL);
  actions->Add(new wxButton(this, ID_REVISE, "Revise..."), 0, wxALL, b);
  actions->Add(new wxButton(this, ID_DELETE, "Delete..."), 0, wxALL, b);
  actions->Add(new wxButton(this, ID_ADD, "Add Forms..."), 0, wxALL, b);
  top->Add(actions, 0, wxALL, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_DISPLAY, "Display Parameters..."), 0, wxALL, b);
  addokcancelhelp(this, buttons);
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Radio(ID_FORMS, formschoice);
  DDX_Radio(ID_SYMMETRY, facesym);
  // This handler does not skip the event, so the OK button closes the dialog only when the handler
  // itself reaches EndModal.
  Bind(wxEVT_BUTTON, &Cfaces::OnClickedButOK, this, ID_DIALOG_OK);
  Bind(wxEVT_BUTTON, &Cfaces::OnClickedButadd, this, ID_ADD);
  Bind(wxEVT_BUTTON, &Cfaces::OnClickedButdel, this, ID_DELETE);
  Bind(wxEVT_BUTTON, &Cfaces::OnClickedButmod, this, ID_REVISE);
  Bind(wxEVT_LISTBOX_DCLICK, &Cfaces::OnDblclkList1, this, ID_LIST);
  Bind(wxEVT_BUTTON, &Cfaces::OnButdisp, this, ID_DISPLAY);
  OnInitDialog();
  if (fromedges != 0)
    if (wxWindow* w = FindWindow(ID_DISPLAY)) w->Enable(false);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  displayformsok(formschoice, facesym);
  return 1;
}

void Cfaces::OnInitDialog() {
  if (!list) return;
  list->Clear();
  // The second limit keeps the loop within MAXFORM rows even if the count in bc is larger.
  for (int i = 0; i < bc.nformdisp && i < MAXFORM; ++i) list->Append(wxString::FromUTF8(displayformline(i)));
  // The count is taken after refilling, because a delete can leave fewer rows than the remembered
  // selection needs.
  clamplistsel(static_cast<int>(list->GetCount()));
  if (bc.nformdisp > 0) safelistset(list, bc.listsel);
  Refresh();
}

void Cfaces::OnClickedButOK(wxCommandEvent&) {
  // The controls are read first, because the question below depends on formschoice, which until
  // then holds the value from before the user's change.
  if (!Validate() || !TransferDataFromWindow()) return;
  // Any answer but OK returns without EndModal, so the dialog stays open and the user can change
  // the choice.
  if (displayformswarning(formschoice) &&
      msgbox("Independent display faces will be deleted", "", MB_OK | MB_CANCEL) != MB_OK)
    return;
  EndModal(ID_DIALOG_OK);
}

// The list edits refill the list only: the two choices keep what the user set.
void Cfaces::OnClickedButadd(wxCommandEvent&) {
  // Room is checked before the editor opens, so nobody fills in a form that cannot be added.
  if (!displayformsaddroom()) return;
  Crevform editor;
  editor.dodialog(bc.nformdisp, 1, 0, this);
  OnInitDialog();
}

void Cfaces::OnClickedButdel(wxCommandEvent&) {
  const int row = takelistsel(list);
  if (row < 0) return;
  // Row 0 is form 1. The list is refilled only when the delete call reports success.
  if (displayformdelete(row + 1)) OnInitDialog();
}

void Cfaces::OnClickedButmod(wxCommandEvent&) {
  // A negative row means there is nothing to revise, and the editor is not opened.
  const int row = takelistsel(list);
  if (row < 0) return;
  Crevform editor;
  editor.dodialog(row + 1, 0, 0, this);
  OnInitDialog();
}

// The 1 disables the display dialog's own way back to the faces.
void Cfaces::OnButdisp(wxCommandEvent&) { (void)Ccrysedges().dodialog(1, this); }
