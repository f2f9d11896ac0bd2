// The data-set chooser.
#include "import/wx/cciflst.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/records.h"
#include "core/wx/dialogutil.h"

namespace {
enum { ID_LIST = 18464, ID_FILE = 18465, ID_SELECT = 18466 };
}

// The result comes from the list's own selection, whether OK or a double click ended the dialog.
// Row 0 gives 1, which leaves 0 free for Cancel, a failed set-up or OK with no row selected.
int Cciflst::dodialog(wxWindow* parent) {
  chosen = 0;
  if (!initvalidialog(parent, "Data Sets in Import File", "CIF_LIST")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(helpcancelokrow(this, true), 0, wxALIGN_RIGHT | wxALL, b);
  top->Add(new wxStaticText(this, ID_FILE, "", wxDefaultPosition, wxSize(320, -1)), 0, wxALL, b);
  const int width = dlgtextwid(this, "  Select data set, phase or crystalxxxx");
  top->Add(new wxStaticText(this, ID_SELECT, "Select data set, phase or crystal", wxDefaultPosition, wxSize(width, -1)),
           0, wxALL, b);
  list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(360, 160), 0, nullptr, wxLB_SINGLE);
  top->Add(list, 0, wxALL, b);
  SetSizerAndFit(top);
  Bind(wxEVT_LISTBOX_DCLICK, &Cciflst::OnDblclkList1, this, ID_LIST);
  // Called by hand at this point because it fills the list, which must exist by then.
  OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  const int sel = list->GetSelection();
  return sel == wxNOT_FOUND ? 0 : sel + 1;
}

void Cciflst::OnInitDialog() {
  // strnlen stops at the end of the buffer, so a name that fills impfile without a closing zero is
  // not read past it.
  SetDlgItemText(ID_FILE, "File: " + wxString::FromUTF8(wxgen.impfile, strnlen(wxgen.impfile, sizeof wxgen.impfile)));
  list->Clear();
  const int n = std::clamp(wxgen.ndatasets, 0, static_cast<int>(sizeof wxgen.dsname / sizeof wxgen.dsname[0]));
  for (int i = 1; i <= n; ++i) {
    char row[48];
    // At most 31 bytes of the name are taken, so a row such as "  3   name" needs no more than 37
    // characters for two-digit numbers and fits.
    std::snprintf(row, sizeof row, " %2d   %.31s", i, wxgen.dsname[i - 1]);
    list->Append(wxString::FromUTF8(row));
  }
}

// Ends the dialog as OK does; a double click that leaves no row selected keeps it open.
void Cciflst::OnDblclkList1(wxCommandEvent&) {
  const int sel = list->GetSelection();
  if (sel == wxNOT_FOUND) return;
  chosen = sel + 1;
  EndModal(ID_DIALOG_OK);
}
