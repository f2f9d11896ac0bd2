// Hydrogen-bond table dialog.
#include "input/wx/chbonds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <iterator>

#include "core/fieldtext.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"

namespace {
// Edits the hydrogen-bond table in bc row by row through one working copy, fields. bc.hbsel names
// the row being edited and bc.listsel the highlighted one. Choosing a row copies it from the table
// into fields and then into the controls; typing goes the other way, through readcontrols and
// storehbfields, and refills the list. The initialising flag keeps the two directions apart,
// because setting a text control from code also sends a text event.
enum {
  ID_HEADING = 6031,
  ID_LIST = 6042,
  ID_EDITNO = 6029,
  ID_TYPE = 6234,
  ID_MIN = 6145,
  ID_MAX = 6146,
  ID_INTERMOL = 6147,
  ID_DELETE = 6047,
  ID_ADD = 6048,
};

// Gives an empty string when the id is not found or does not belong to a text control.
wxString textof(wxWindow* dialog, int id) {
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
  return field ? field->GetValue() : wxString();
}
}  // namespace

int Chbonds::dodialog(wxWindow* parent) {
  fields = hbfieldsof(bc.hbsel);
  initialising = true;
  if (!initvalidialog(parent, "Hydrogen Bond Specifications", "STR_HBONDS")) return 0;
  const int b = wxgen.border;
  const wxSize field(80, dialogControlHeight());
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(helpcancelokrow(this), 0, wxALIGN_RIGHT | wxALL, b);
  top->Add(dolistbox(this, ID_HEADING, ID_LIST, "No.  Type     Min      Max   Intermol", 150), 0, wxALL, b);
  list = dynamic_cast<wxListBox*>(FindWindow(ID_LIST));
  top->Add(new wxStaticText(this, ID_EDITNO, "Edit no. 1"), 0, wxALL, b);
  auto* edit = new wxFlexGridSizer(2, b, b);
  struct Row {
    const char* label;
    int id;
    const char* name;
  } rows[] = {{"Type:", ID_TYPE, "IDC_EDITTYPE"}, {"Min:", ID_MIN, "IDC_EDITMIN"}, {"Max:", ID_MAX, "IDC_EDITMAX"}};
  for (const Row& r : rows) {
    edit->Add(new wxStaticText(this, wxID_ANY, r.label), 0, wxALIGN_CENTER_VERTICAL);
    edit->Add(new wxTextCtrl(this, r.id, "", wxDefaultPosition, field, 0, wxDefaultValidator, r.name));
  }
  top->Add(edit, 0, wxALL, b);
  top->Add(new wxCheckBox(this, ID_INTERMOL, "Intermolecular"), 0, wxALL, b);
  auto* rowbuttons = new wxBoxSizer(wxHORIZONTAL);
  rowbuttons->Add(new wxButton(this, ID_DELETE, "Delete", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  rowbuttons->Add(new wxButton(this, ID_ADD, "Add", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  top->Add(rowbuttons, 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Text(ID_TYPE, fields.type, false, -65535, 65535);
  DDX_Text(ID_MIN, fields.dmin, false, -1e10, 1e10);
  DDX_Text(ID_MAX, fields.dmax, false, -1e10, 1e10);
  DDX_Check(ID_INTERMOL, fields.intermol);
  Bind(wxEVT_BUTTON, &Chbonds::OnButadd, this, ID_ADD);
  Bind(wxEVT_BUTTON, &Chbonds::OnButdel, this, ID_DELETE);
  Bind(wxEVT_LISTBOX, &Chbonds::OnSelchangeList1, this, ID_LIST);
  // wxEVT_TEXT comes with each change of the text, not when the field loses focus, so the table
  // and the list follow the typing.
  for (int id : {ID_MAX, ID_MIN, ID_TYPE}) Bind(wxEVT_TEXT, &Chbonds::OnKillfocusEdit, this, id);
  OnInitDialog();
  // The flag must still be set here. Otherwise the first field filled would start readcontrols,
  // and the check box, still clear, would overwrite fields.intermol.
  TransferDataToWindow();
  initialising = false;
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  storehbfields(bc.hbsel, fields);
  return 1;
}

void Chbonds::OnInitDialog() {
  // hbsel counts from 0 and the text from 1, so row 0 is shown as "Edit no. 1".
  SetDlgItemText(ID_EDITNO, wxString::Format("Edit no. %d", bc.hbsel + 1));
  if (!list) return;
  list->Clear();
  for (int row = 0; row < bc.nhbtypes && row < static_cast<int>(std::size(bc.hbtab)); ++row)
    list->Append(wxString::FromUTF8(hblistline(row)));
  // A selection outside the list falls back to the first row: with two rows left, a remembered 2
  // becomes 0. An empty list also gets 0, but nothing is highlighted.
  if (bc.listsel < 0 || bc.listsel >= static_cast<int>(list->GetCount())) bc.listsel = 0;
  if (list->GetCount() > 0) list->SetSelection(bc.listsel);
}

// The fields as typed; one that is not a number keeps its value.
void Chbonds::readcontrols() {
  int type = 0;
  double v = 0;
  if (parseIntField(textof(this, ID_TYPE).ToStdString(), type)) fields.type = type;
  if (parseDoubleField(textof(this, ID_MIN).ToStdString(), v)) fields.dmin = v;
  if (parseDoubleField(textof(this, ID_MAX).ToStdString(), v)) fields.dmax = v;
  if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(ID_INTERMOL))) fields.intermol = c->GetValue();
}

void Chbonds::showfields() {
  // The old state is put back rather than simply cleared, so a call made while the dialog is still
  // being set up does not switch the text events on early.
  const bool was = initialising;
  initialising = true;
  TransferDataToWindow();
  initialising = was;
  SetDlgItemText(ID_EDITNO, wxString::Format("Edit no. %d", bc.hbsel + 1));
}

void Chbonds::OnButadd(wxCommandEvent&) {
  readcontrols();
  if (!hbaddrow()) return;
  // The working copy is taken again from the row that hbsel names after the addition, and the same
  // row is highlighted, so editor and list agree.
  fields = hbfieldsof(bc.hbsel);
  bc.listsel = bc.hbsel;
  OnInitDialog();
  showfields();
  Refresh();
}

void Chbonds::OnButdel(wxCommandEvent&) {
  const int row = list ? list->GetSelection() : wxNOT_FOUND;
  if (row == wxNOT_FOUND) return;
  bc.hbsel = row;
  if (msgbox("Delete H-bond specification number " + std::to_string(row + 1) + " ?", "", MB_YES_NO) != MB_YES) return;
  hbdeleterow(row);
  OnInitDialog();
  Refresh();
}

void Chbonds::OnSelchangeList1(wxCommandEvent&) {
  const int row = list ? list->GetSelection() : wxNOT_FOUND;
  if (row == wxNOT_FOUND) return;
  // hbsel has to change before showfields, which prints its number; an edit that follows is then
  // stored in the newly chosen row.
  bc.hbsel = row;
  bc.listsel = row;
  fields = hbfieldsof(row);
  showfields();
  list->SetSelection(row);
}

void Chbonds::OnKillfocusEdit(wxCommandEvent&) {
  // Ignores the events caused by TransferDataToWindow, which would otherwise store half-filled
  // controls.
  if (initialising) return;
  readcontrols();
  storehbfields(bc.hbsel, fields);
  // The selection is saved before OnInitDialog, since clearing the list loses it and the highlight
  // would not stay on the user's row.
  const int keep = list ? list->GetSelection() : wxNOT_FOUND;
  if (keep != wxNOT_FOUND) bc.listsel = keep;
  OnInitDialog();
}
