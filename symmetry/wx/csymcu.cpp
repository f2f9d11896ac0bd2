// The custom operators dialog.
#include "symmetry/wx/csymcu.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/wxfonts.h"
#include "symmetry/sgservice.h"
#include "symmetry/symnote.h"

namespace {
// Edits a symmetry given as operator texts, together with its symbol, lattice, centric and axis
// settings. The operators live in the bc record and are reached through the custom functions,
// while the other controls are bound to fields. Each handler that changes something copies the
// controls into fields, applies the change, and rebuilds the list or the controls from the result.
// Filling controls raises events of its own, so ready is false during that work and the list and
// edit handlers return at once. OK hands fields to customok; the change button clears the option
// and cancels.
enum {
  // Several static texts share this id, which works because this class never looks a control up by
  // it.
  ID_LABEL = 6001,
  ID_SYMBOL = 6030,
  ID_GETSYM = 6033,
  ID_TYPE = 6024,
  ID_CHANGE = 6045,
  ID_CENTRIC = 6022,
  ID_LATTICE = 6003,
  ID_AXIS = 6026,
  ID_LIST = 6042,
  ID_EDIT = 8069,
  ID_DELETE = 6264,
  ID_ADD = 6048,
};
}  // namespace

int Csymcu::dodialog(wxWindow* parent) {
  // The fields must be loaded before the bindings below, since the first transfer shows their
  // values.
  fields = customopen();
  // Creating and filling the edit line can raise text events; with ready false they do not reach
  // customedit.
  ready = false;
  if (!initvalidialog(parent, "Symmetry - Custom", "STR_INPUT1_SYMCUSTOM")) return 0;
  wxDesignerfunc();
  DDX_Text(ID_SYMBOL, fields.symbol, SGHMLEN);
  DDX_Radio(ID_CENTRIC, fields.centric);
  DDX_Radio(ID_TYPE, fields.type);
  DDX_Radio(ID_AXIS, fields.axis);
  DDX_CBIndex(ID_LATTICE, fields.latticeindex);
  DDX_Text(ID_EDIT, fields.edit, SYMOPTEXTLEN);
  // The list is not bound to a field, so it is filled by hand next to the transfer of the bound
  // controls.
  fillList();
  TransferDataToWindow();
  ready = true;
  const int result = MyShowModal();
  // Closed again after the modal run, so that late events of the controls change no operator.
  ready = false;
  if (result != ID_DIALOG_OK) return 0;
  customok(fields);
  return 1;
}

void Csymcu::wxDesignerfunc() {
  const int b = wxgen.border;
  const int h = dialogControlHeight();
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(new wxStaticText(this, ID_LABEL, "Symbol:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  head->Add(new wxTextCtrl(this, ID_SYMBOL, "", wxDefaultPosition, wxSize(120, h), 0, wxDefaultValidator, "IDC_EDIT1"),
            0, wxALL, b);
  head->Add(new wxButton(this, ID_GETSYM, "Get Symbol"), 0, wxALL, b);
  const wxString types[] = {"Space group", "Point group"};
  head->Add(new wxRadioBox(this, ID_TYPE, "Type", wxDefaultPosition, wxDefaultSize, 2, types, 1, wxRA_SPECIFY_COLS),
            0, wxALL, b);
  top->Add(head, 0, wxALL, b);

  auto* lattice = new wxBoxSizer(wxHORIZONTAL);
  // The order of the entries fixes the stored number: 0 is centric and 1 is acentric.
  const wxString centric[] = {"Centric", "Acentric"};
  lattice->Add(new wxRadioBox(this, ID_CENTRIC, "Inversion center", wxDefaultPosition, wxDefaultSize, 2, centric, 1,
                              wxRA_SPECIFY_COLS),
               0, wxALL, b);
  lattice->Add(new wxStaticText(this, ID_LABEL, "Bravais lattice:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  // The position is what fields.latticeindex holds: P is 0, C is 3 and R is 6. A new letter in the
  // middle would shift the meaning of those after it, and the count 7 must follow the array.
  const wxString letters[] = {"P", "A", "B", "C", "F", "I", "R"};
  lattice->Add(new wxChoice(this, ID_LATTICE, wxDefaultPosition, wxDefaultSize, 7, letters), 0,
               wxALL | wxALIGN_CENTER_VERTICAL, b);
  lattice->Add(new wxStaticText(this, ID_LABEL, "Monoclinic - unique axis:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  const wxString axes[] = {"a", "b", "c"};
  lattice->Add(new wxRadioBox(this, ID_AXIS, "Unique axis", wxDefaultPosition, wxDefaultSize, 3, axes, 3,
                              wxRA_SPECIFY_COLS),
               0, wxALL, b);
  top->Add(lattice, 0, wxALL, b);

  top->Add(new wxStaticText(this, ID_LABEL, "Operations"), 0, wxLEFT | wxRIGHT, b);
  list_ = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(dlgtextwid(this, wxString('x', 40)), 160), 0,
                        nullptr, wxLB_SINGLE);
  // A fixed-pitch font keeps the columns of the operator lines aligned.
  list_->SetFont(fixedPitchFont());
  top->Add(list_, 1, wxALL | wxEXPAND, b);
  top->Add(new wxStaticText(this, ID_LABEL, "Edit selected operation"), 0, wxLEFT | wxRIGHT, b);
  top->Add(new wxTextCtrl(this, ID_EDIT, "", wxDefaultPosition, wxSize(300, h), 0, wxDefaultValidator, "IDC_EDITLINE"),
           0, wxALL | wxEXPAND, b);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_ADD, "Add Line..."), 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_DELETE, "Delete Line..."), 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_CHANGE, "Change Symmetry Option..."), 0, wxALL, b);
  top->Add(buttons, 0, wxALL, b);
  auto* end = new wxBoxSizer(wxHORIZONTAL);
  addokcancelhelp(this, end);
  top->Add(end, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, b);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, &Csymcu::OnButgetsym, this, ID_GETSYM);
  Bind(wxEVT_BUTTON, &Csymcu::OnClickedButchange, this, ID_CHANGE);
  Bind(wxEVT_BUTTON, &Csymcu::OnClickedButdelete, this, ID_DELETE);
  Bind(wxEVT_BUTTON, &Csymcu::OnClickedButadd, this, ID_ADD);
  Bind(wxEVT_LISTBOX, &Csymcu::OnSelchangeList1, this, ID_LIST);
  // Despite the handler's name it runs on every change of the text, not on loss of focus, so the
  // operator list follows the typing.
  Bind(wxEVT_TEXT, &Csymcu::OnKillfocusEditline, this, ID_EDIT);
}

void Csymcu::fillList() {
  list_->Clear();
  // Row i shows operator i, which lets the handlers pass a list selection straight on as an
  // operator index. The second bound stops at the capacity even if the count in the record is
  // larger.
  for (int i = 0; i < bc.nsymop && i < MAXSYMOP; ++i) list_->Append(wxString::FromUTF8(customline(i)));
  const int sel = customselection();
  // A negative selection means none, and the list is then left without a highlighted row.
  if (sel >= 0) list_->SetSelection(sel);
}

int Csymcu::OnInitDialog() {
  if (!ready) return 0;
  fillList();
  return 1;
}

void Csymcu::OnKillfocusEditline(wxCommandEvent&) {
  if (!ready) return;
  ready = false;
  // Brings the newly typed text into fields.edit, which customedit is given next.
  TransferDataFromWindow();
  customedit(fields.edit);
  // The line shown for the operator depends on its text, so the list is rebuilt after each edit.
  // The edit line itself is not rewritten, which leaves the cursor where the user is typing.
  fillList();
  list_->Refresh();
  ready = true;
}

void Csymcu::OnSelchangeList1(wxCommandEvent&) {
  if (!ready) return;
  const int sel = list_->GetSelection();
  if (sel == wxNOT_FOUND) return;
  ready = false;
  // Saves what was typed in the other controls; the transfer back below rewrites them all from
  // fields and would otherwise undo it.
  TransferDataFromWindow();
  // The selection is recorded before the edit line is refilled, because customedit gets only the
  // text and no index.
  bc.listsel = sel;
  fields.edit = customtext(sel);
  TransferDataToWindow();
  ready = true;
}

void Csymcu::OnClickedButadd(wxCommandEvent&) {
  if (!ready) return;
  ready = false;
  TransferDataFromWindow();
  // When no operator could be added, the list and the edit line stay as they are. Otherwise the
  // edit line starts empty, and ready is still false so that emptying it is not taken for an edit.
  if (customadd()) {
    fields.edit.clear();
    fillList();
    TransferDataToWindow();
  }
  ready = true;
}

void Csymcu::OnClickedButdelete(wxCommandEvent&) {
  const int sel = list_->GetSelection();
  if (sel == wxNOT_FOUND) return;
  bc.listsel = sel;
  ready = false;
  TransferDataFromWindow();
  if (customdelete(sel)) {
    fillList();
    // Taken from bc.listsel and not from sel, so that the edit line follows the record if the
    // deletion moved the selection.
    fields.edit = customtext(bc.listsel);
    TransferDataToWindow();
  }
  ready = true;
}

void Csymcu::OnButgetsym(wxCommandEvent&) {
  ready = false;
  TransferDataFromWindow();
  // Works on the values just read from the controls; the transfer after it shows what came back in
  // fields, and the list is refilled from the record.
  customgetsymbol(fields);
  TransferDataToWindow();
  fillList();
  ready = true;
}

void Csymcu::OnClickedButchange(wxCommandEvent&) {
  // Option 0 together with the cancelled result is what makes the input loop open the option
  // dialog.
  bc.symopt = SymOption::notchosen;
  (void)xyz2space();
  EndModal(ID_DIALOG_CANCEL);
}
