// Input bond list.
#include "input/wx/cbonds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "input/bondlist.h"
#include "input/wx/cbonddat.h"
#include "input/wx/cgenbond.h"
#include "input/wx/recordcontrols.h"

namespace {
// Shows the input bonds as a list and runs the actions on them. Adding, revising, deleting,
// generating and clearing work on the bond records directly, so Cancel does not take them back;
// only the color mode and the quick search flag wait in members for OK. Each action that is
// carried out ends in OnInitDialog, which rebuilds the rows and the count from the records. Rows
// count from 0, while the editor and the delete functions take record numbers from 1.
enum {
  ID_HEADING = 6029,
  ID_LIST = 6139,
  ID_REVISE = 6095,
  ID_DELETE = 6047,
  ID_ADD = 6048,
  ID_GENERATE = 6140,
  ID_QUICK = 6141,
  ID_COLOURMODE = 6022,
  ID_COUNT = 6031,
  ID_CLEAR = 6142,
};
}  // namespace

int Cbonds::dodialog(wxWindow* parent) {
  quickbond = pdb.quickbond != 0;
  colourmode = bc.bocolmode;
  if (!initvalidialog(parent, "Bonds", "STR_INPUT1_BONDS")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(helpcancelokrow(this, true), 0, wxALIGN_RIGHT | wxALL, b);
  top->Add(dolistbox(this, ID_HEADING, ID_LIST, "  No.  Type1 Type2      Min.      Max.      Radius", 100), 0, wxALL, b);
  list = dynamic_cast<wxListBox*>(FindWindow(ID_LIST));
  auto* actions = new wxBoxSizer(wxHORIZONTAL);
  actions->Add(new wxButton(this, ID_REVISE, "Revise..."), 0, wxALL, b);
  actions->Add(new wxButton(this, ID_DELETE, "Delete..."), 0, wxALL, b);
  actions->Add(new wxButton(this, ID_ADD, "Add Bonds..."), 0, wxALL, b);
  actions->Add(new wxButton(this, ID_GENERATE, "Generate from Radii..."), 0, wxALL, b);
  top->Add(actions, 0, wxALL, b);
  top->Add(new wxCheckBox(this, ID_QUICK, "PDB quick bond search"), 0, wxALL, b);
  wxArrayString modes;
  modes.Add("Given color");
  modes.Add("Atom colors - half/half");
  top->Add(new wxRadioBox(this, ID_COLOURMODE, "Color mode", wxDefaultPosition, wxDefaultSize, modes, 1,
                          wxRA_SPECIFY_COLS),
           0, wxALL, b);
  auto* count = new wxBoxSizer(wxHORIZONTAL);
  count->Add(new wxStaticText(this, ID_COUNT, "Static2", wxDefaultPosition, wxSize(200, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, b);
  count->Add(new wxButton(this, ID_CLEAR, "Clear"), 0, wxALL, b);
  top->Add(count, 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Check(ID_QUICK, quickbond);
  DDX_Radio(ID_COLOURMODE, colourmode);
  Bind(wxEVT_BUTTON, &Cbonds::OnClickedButadd, this, ID_ADD);
  Bind(wxEVT_BUTTON, &Cbonds::OnClickedButdel, this, ID_DELETE);
  Bind(wxEVT_BUTTON, &Cbonds::OnClickedButgen, this, ID_GENERATE);
  Bind(wxEVT_BUTTON, &Cbonds::OnClickedButrevise, this, ID_REVISE);
  Bind(wxEVT_LISTBOX_DCLICK, &Cbonds::OnDblclkList1, this, ID_LIST);
  Bind(wxEVT_BUTTON, &Cbonds::OnButclear, this, ID_CLEAR);
  OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  bc.bocolmode = colourmode;
  pdb.quickbond = quickbond ? 1 : 0;
  return 1;
}

// Serves both as the first fill and as the refresh after each action, so it must give the right
// picture from any earlier state: it clears the list and sets each visibility anew, on as well as
// off.
void Cbonds::OnInitDialog() {
  if (wxWindow* w = FindWindow(ID_QUICK)) w->Show(pdb.present != 0);
  if (list) {
    list->Clear();
    for (int i = 0; i < bc.nbond; ++i) list->Append(wxString::FromUTF8(bondlistline(i)));
    // After a deletion the stored row can lie past the end. With five records and the last one
    // deleted, rows 0 to 3 remain and a bc.listsel of 4 no longer exists, so the new count goes to
    // clamplistsel before the selection is set.
    clamplistsel(static_cast<int>(list->GetCount()));
    if (bc.nbond > 0) safelistset(list, bc.listsel);
  }
  // Counted again on every refresh, because the editor can set or clear the flag of a record. At 0
  // there is nothing to clear and the button is hidden.
  const int n = countintermol();
  SetDlgItemText(ID_COUNT, wxString::Format("%d intermolecular bonds", n));
  if (wxWindow* w = FindWindow(ID_CLEAR)) w->Show(n != 0);
  Layout();
  Refresh();
}

void Cbonds::OnClickedButadd(wxCommandEvent&) {
  // The record is appended before the editor opens, since the editor works on an existing record.
  // If the append is refused, no editor is shown.
  if (!appendbondrecord()) return;
  Cbonddat editor;
  // After the append bc.nbond is the number of the new record, as numbers start at 1, and the
  // second argument marks it as new.
  editor.dodialog(bc.nbond, 1, BondKind::ordinary, this);
  OnInitDialog();
}

void Cbonds::OnClickedButrevise(wxCommandEvent&) {
  // Adding 1 turns the row into a record number: row 0 becomes record 1, and -1 for no selection
  // becomes 0, which ends the method.
  const int n = takelistsel(list) + 1;
  if (n <= 0) return;
  Cbonddat editor;
  editor.dodialog(n, 0, BondKind::ordinary, this);
  // Done whatever the editor returned, because changes to other records may have been saved while
  // stepping, even if the editor then ended with Cancel.
  OnInitDialog();
}

void Cbonds::OnDblclkList1(wxCommandEvent& event) { OnClickedButrevise(event); }

void Cbonds::OnClickedButdel(wxCommandEvent&) {
  const int n = takelistsel(list) + 1;
  if (n <= 0) return;
  if (msgbox(bonddeletequestion(n), "", MB_YES_NO) != MB_YES) return;
  // Records 1 to bc.nconnrec are treated as one block. With nconnrec = 3, choosing record 2 calls
  // deleteconnrecords, which gets no number, whereas record 4 is passed to deletebondrecord on its
  // own.
  if (n <= bc.nconnrec)
    deleteconnrecords();
  else
    deletebondrecord(n);
  OnInitDialog();
}

void Cbonds::OnClickedButgen(wxCommandEvent&) {
  Cgenbond dialog;
  dialog.dodialog(this);
  // The generate dialog's result is not looked at; the list is simply rebuilt, which is also right
  // if nothing has changed.
  OnInitDialog();
}

void Cbonds::OnButclear(wxCommandEvent&) {
  if (msgbox("Do you want to clear all intermolecular bond flags?", "", MB_OK | MB_CANCEL) != MB_OK) return;
  clearintermol();
  OnInitDialog();
}
