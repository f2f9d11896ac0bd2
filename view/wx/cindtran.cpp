// Translate Structure Fragment.
#include "view/wx/cindtran.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "core/alerts.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "view/wx/buttonrows.h"

namespace {
// Moves the current fragment while the window is open, with entries holding what the fields show.
// Translate passes through setdata, which reads and stores the entries, then asks, builds the move
// with storedmove and applies it in translate. Remove Previous uses the same translate with a move
// from removalmove, while Set Zero calls zerotranslation instead. Each of these paths ends by
// writing the location texts again and redrawing.
enum : int {
  ID_REMOVE = 6430,
  ID_ZERO = 6431,
  ID_TRANSLATE = 6432,
  ID_NUMBER = 6433,
  ID_CARTLOCATION = 6434,
  ID_STRUCLOCATION = 6435,
  ID_KIND = 6436,
  ID_EDITCX = 6437,  // IDC_EDITCX, IDC_EDITCY, IDC_EDITCZ
  ID_EDITCY = 6438,
  ID_EDITCZ = 6439,
  ID_EDIT2 = 6440,   // the distance
  ID_EDITSX = 6441,  // IDC_EDITSX, IDC_EDITSY, IDC_EDITSZ
  ID_EDITSY = 6442,
  ID_EDITSZ = 6443,
};
}  // namespace

int Cindtran::dodialog(wxWindow* parent) {
  recordcommand("Cindtran::dodialog");
  entries = openingtranslation();
  if (!initvalidialog(parent, "Translate Structure Fragment", "STR_TRANSFORM_INDTR")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  // As wide as their labels: "Remove Previous" does not fit the dialogs' button size.
  for (DialogButton k : {DialogButton{ID_DIALOG_HELP, "Help"}, DialogButton{ID_REMOVE, "Remove Previous"},
                         DialogButton{ID_ZERO, "Set Zero..."}, DialogButton{ID_DIALOG_OK, "Done"},
                         DialogButton{ID_TRANSLATE, "Translate"}}) {
    auto* button = new wxButton(this, k.id, k.label, wxDefaultPosition, wxSize(-1, dialogButtonSize().y));
    // The wider of the label's need and the usual button width wins. If the usual width were 80, a
    // label needing 120 would get 120 and one needing 50 would get 80.
    button->SetMinSize(wxSize(std::max(button->GetBestSize().x, dialogButtonSize().x), dialogButtonSize().y));
    head->Add(button, 0, wxALL, b);
  }
  top->Add(head, 0, wxALL, b);
  top->Add(fragmentnumberrow(this, ID_NUMBER), 0, wxALL, b);
  top->Add(new wxStaticText(this, ID_CARTLOCATION, "", wxDefaultPosition, wxSize(390, -1)), 0, wxALL, b);
  top->Add(new wxStaticText(this, ID_STRUCLOCATION, "", wxDefaultPosition, wxSize(380, -1)), 0, wxALL, b);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const wxString kinds[] = {"Cartesian vector:", "Structure vector:"};
  row->Add(new wxRadioBox(this, ID_KIND, "Translate on:", wxDefaultPosition, wxDefaultSize, 2, kinds, 1,
                          wxRA_SPECIFY_COLS),
           0, wxALL, b);
  // Four columns, filled row by row: the headings, then the three Cartesian fields with the
  // distance, then the three structure fields. The last row has no fourth cell, because the length
  // of a structure vector is its distance. A control added in between would shift those after it
  // under the wrong heading.
  auto* grid = new wxFlexGridSizer(4);
  for (const char* h : {"x", "y", "z", "Distance"}) grid->Add(new wxStaticText(this, wxID_ANY, h), 0, wxALL, b);
  for (int id : {ID_EDITCX, ID_EDITCY, ID_EDITCZ, ID_EDIT2})
    grid->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, b);
  for (int id : {ID_EDITSX, ID_EDITSY, ID_EDITSZ})
    grid->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, b);
  row->Add(grid, 0, wxALIGN_BOTTOM | wxALL, b);
  top->Add(row, 0, wxALL, b);
  top->Add(new wxStaticText(this, wxID_ANY, "(Distance for structure vector is vector length)"), 0, wxALL, b);
  // Fills the number and location texts before the sizer fits the window.
  OnInitDialog();
  SetSizerAndFit(top);

  DDX_Text(ID_EDITCX, entries.cartesian[0]);
  DDX_Text(ID_EDITCY, entries.cartesian[1]);
  DDX_Text(ID_EDITCZ, entries.cartesian[2]);
  DDX_Text(ID_EDIT2, entries.distance);
  DDX_Text(ID_EDITSX, entries.structure[0]);
  DDX_Text(ID_EDITSY, entries.structure[1]);
  DDX_Text(ID_EDITSZ, entries.structure[2]);
  DDX_Radio(ID_KIND, entries.kind);
  Bind(wxEVT_BUTTON, &Cindtran::OnClickedButtran, this, ID_TRANSLATE);
  Bind(wxEVT_BUTTON, &Cindtran::OnClickedButremove, this, ID_REMOVE);
  Bind(wxEVT_BUTTON, &Cindtran::OnClickedButzero, this, ID_ZERO);
  // Done stores the entries without moving the fragment. The result of the store is dropped, so
  // dodialog returns 1 even when the entries are refused.
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  (void)storetranslation(entries);
  return 1;
}

// The order matters: if a field does not read, the && stops there and storetranslation is not
// called with half-read entries.
bool Cindtran::setdata() { return TransferDataFromWindow() && storetranslation(entries); }

void Cindtran::OnInitDialog() {
  // The number is written before the test for a fragment, so it is brought up to date even when
  // there is none; the two location texts then stay as they were.
  SetDlgItemText(ID_NUMBER, wxString::FromUTF8(fragmentnumbertext()));
  const _frag* f = currentfragment();
  if (!f) return;
  SetDlgItemText(ID_CARTLOCATION, wxString::FromUTF8(cartesianlocation(*f)));
  SetDlgItemText(ID_STRUCLOCATION, wxString::FromUTF8(structurelocation(*f)));
}

void Cindtran::translate(const FragmentMove& m) {
  // With no current fragment nothing moves, but the texts and the window are still refreshed.
  if (_frag* f = currentfragment()) translatefragment(*f, m);
  OnInitDialog();
  Refresh();
}

void Cindtran::OnClickedButtran(wxCommandEvent&) {
  // A refused entry moves nothing: the move would be by entries the user did not give.
  if (!setdata()) return;
  // Read after setdata, because the transfer from the window is what sets entries.kind to the
  // button now chosen.
  const int kind = entries.kind;
  // By now the entries are stored. Cancel leaves the fragment in place but does not take the
  // stored entries back.
  if (msgbox(translatequestion(kind), "", MB_OK | MB_CANCEL) != MB_OK) return;
  const _frag* f = currentfragment();
  if (!f) return;
  // storedmove is given the kind and the fragment but not entries, so it relies on setdata having
  // stored them first.
  translate(storedmove(kind, *f));
}

void Cindtran::OnClickedButremove(wxCommandEvent&) {
  if (msgbox("Remove previous translations ?", "", MB_OK | MB_CANCEL) != MB_OK) return;
  stpeep();
  // Looked up after stpeep, and the move is worked out from the fragment as it stands then.
  const _frag* f = currentfragment();
  if (!f) return;
  // Taking the moves back is itself a move, so it runs through translate, which also refreshes the
  // window.
  translate(removalmove(*f));
}

void Cindtran::OnClickedButzero(wxCommandEvent&) {
  if (msgbox("Set current coordinates as zero point ?", "", MB_OK | MB_CANCEL) != MB_OK) return;
  stpeep();
  if (_frag* f = currentfragment()) zerotranslation(*f);
  // This path does not go through translate, so it has to refresh the texts and the window itself.
  OnInitDialog();
  Refresh();
}
