// Atoms at Cursor chooser.
#include "gui/wx/catcurs.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "core/arrays.h"
#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/wxfonts.h"
#include "gui/cursorpick.h"
#include "gui/wx/cgenat.h"

namespace {
enum { ID_HEADING = 6181, ID_LIST = 6042, ID_REVISE = 6255 };
}  // namespace

// Keeps the caller's array by pointer, without copying it, so the array must stay valid until the
// modal loop ends. The order matters: wxDesignerfunc creates the list, then OnInitDialog fills it.
// A dialog that cannot be set up returns 0 before any control exists.
int Catcurs::dodialog(int n, int* picked, wxWindow* parent) {
  count = n;
  atoms = picked;
  result = false;
  if (!initvalidialog(parent, "Atoms at Cursor", "STR_ATCURS")) return 0;
  wxDesignerfunc();
  if (list) list->SetFont(fixedPitchFont());
  Bind(wxEVT_BUTTON, &Catcurs::OnClickedButrev, this, ID_REVISE);
  Bind(wxEVT_LISTBOX_DCLICK, &Catcurs::OnDblclkList1, this, ID_LIST);
  OnInitDialog();
  return MyShowModal() == ID_DIALOG_OK && result ? 1 : 0;
}

void Catcurs::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(helpcancelokrow(this, true), 0, wxALIGN_RIGHT | wxALL, b);
  top->Add(new wxStaticText(this, wxID_ANY, "Atoms - front to back", wxDefaultPosition, wxSize(230, -1)), 0,
           wxALL, b);
  top->Add(dolistbox(this, ID_HEADING, ID_LIST, "  No. Label  Input  Type  Radius  Plot-type", 100), 0, wxALL, b);
  // Found again by its id, since dolistbox hands back something to add to the sizer. The cast
  // gives null if no list box has that id, which is why the other methods test `list` first.
  list = dynamic_cast<wxListBox*>(FindWindow(ID_LIST));
  top->Add(new wxButton(this, ID_REVISE, "View/Revise...", wxDefaultPosition, wxSize(99, dialogControlHeight())), 0,
           wxALL, b);
  SetSizerAndFit(top);
}

void Catcurs::OnInitDialog() {
  if (!list) return;
  list->Clear();
  // One line per candidate, so that a line's index is the candidate's.
  for (int k = 0; atoms && k < count; ++k)
    list->Append(atoms[k] >= 0 && atoms[k] < bc.ngnatom ? wxString::FromUTF8(chooserline(atoms[k])) : wxString());
  // Selecting the first line lets the button work at once, without a click in the list.
  if (list->GetCount() > 0) list->SetSelection(0);
}

void Catcurs::OnClickedButrev(wxCommandEvent&) {
  if (!list) return;
  selection = list->GetSelection();
  // Without a selected line there is nothing to open.
  if (selection == wxNOT_FOUND || selection < 0 || selection >= count) return;
  const int atom = atoms[selection];
  // The same range test that left the line blank: an entry of -1 shows as an empty line and opens
  // nothing.
  if (atom < 0 || atom >= bc.ngnatom) return;
  Cgenat dialog;
  // Overwritten at each opening, so only the last one counts: 1 for a first atom and then 0 for a
  // second makes dodialog return 0.
  result = dialog.dodialog(atom, this);
  // A recalculation has renumbered the generated atoms: the lines here no longer name them.
  if (dialog.recalculated) EndModal(ID_DIALOG_OK);
}

void Catcurs::OnDblclkList1(wxCommandEvent& event) { OnClickedButrev(event); }
