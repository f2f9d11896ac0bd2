// The Cartesian matrices dialog.
#include "symmetry/wx/csymct.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include <cstring>

#include "core/records.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "symmetry/cartsym.h"

namespace {
// Lets the user name a file of Cartesian symmetry matrices and makes it the symmetry source of the
// structure. dodialog loads filename from the bc record, builds the controls, ties the edit field
// to filename and runs the dialog. Browse and Get Symmetry both end in takefile, which reads the
// file while the dialog stays open; dodialog itself copies the name and sets the option only after
// OK. The change button instead clears bc.symopt and cancels, which sends the input loop to the
// option dialog.
enum { ID_CHANGE = 6034, ID_NAMELABEL = 6029, ID_FILE = 6030, ID_SUMMARY = 6031, ID_BROWSE = 6032, ID_GETSYM = 6033 };
// One less than the record's field, so that a name of full length still leaves room for the
// terminating zero.
constexpr int PathLength = static_cast<int>(sizeof(ct_bc::cartsymfile)) - 1;
}  // namespace

int Csymct::dodialog(wxWindow* parent) {
  // The length is bounded by the field size, so a field filled to its last byte without a zero is
  // not read past its end.
  filename.assign(bc.cartsymfile, strnlen(bc.cartsymfile, sizeof bc.cartsymfile));
  if (!initvalidialog(parent, "Symmetry - Cartesian Matrices", "STR_INPUT1_SYMCART")) return 0;
  wxDesignerfunc();
  DDX_Text(ID_FILE, filename, PathLength);
  SetDlgItemText(ID_SUMMARY, wxString::FromUTF8(cartsummary()));
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // A name the record cannot take ends with 0 before bc.symopt is touched, so the option in force
  // stays.
  if (!copyiffits(bc.cartsymfile, filename)) return 0;
  bc.symopt = SymOption::cartesian;
  return 1;
}

void Csymct::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* name = new wxBoxSizer(wxHORIZONTAL);
  name->Add(new wxStaticText(this, ID_NAMELABEL, "File name:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  name->Add(new wxTextCtrl(this, ID_FILE, "", wxDefaultPosition, wxSize(300, dialogControlHeight()), 0,
                           wxDefaultValidator, "IDC_EDIT1"),
            1, wxALL, b);
  name->Add(new wxButton(this, ID_BROWSE, "Browse..."), 0, wxALL, b);
  top->Add(name, 0, wxALL | wxEXPAND, b);
  auto* summary = new wxBoxSizer(wxHORIZONTAL);
  summary->Add(new wxStaticText(this, ID_SUMMARY, "Symbol: xxxxxxxx - xxxxxxxx - matrices: 199"), 1,
               wxALL | wxALIGN_CENTER_VERTICAL, b);
  summary->Add(new wxButton(this, ID_GETSYM, "Get Symmetry..."), 0, wxALL, b);
  top->Add(summary, 0, wxALL | wxEXPAND, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_CHANGE, "Change Option..."), 0, wxALL, b);
  addokcancelhelp(this, buttons);
  top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, b);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &Csymct::OnClickedButtchange, this, ID_CHANGE);
  Bind(wxEVT_BUTTON, &Csymct::OnClickedButbrowse, this, ID_BROWSE);
  Bind(wxEVT_BUTTON, &Csymct::OnClickedButgetsym, this, ID_GETSYM);
}

void Csymct::OnClickedButtchange(wxCommandEvent&) {
  // The option must be cleared before the dialog ends: the result is 0 as after a plain Cancel,
  // and only bc.symopt tells the loop to go back.
  bc.symopt = SymOption::notchosen;
  EndModal(ID_DIALOG_CANCEL);
}

void Csymct::takefile(const std::string& path) {
  // When the file cannot be taken, filename and the edit field keep what they held.
  if (!getcartsym(path)) return;
  filename = path;
  TransferDataToWindow();
  Refresh();
}

void Csymct::OnClickedButbrowse(wxCommandEvent&) {
  std::string path;
  if (getfilename(0, "Open a Cartesian Symmetry File", "sym", "Symmetry files", path)) takefile(path);
}

void Csymct::OnClickedButgetsym(wxCommandEvent&) {
  auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(ID_FILE));
  // Read from the control itself, because text typed since the last transfer is not yet in
  // filename.
  std::string path = field ? std::string(field->GetValue().utf8_str()) : std::string();
  trim(path, true, true, false);
  if (path.empty()) {
    msgbox("No File name - enter name or use Browse button", "Message", MB_OK);
    return;
  }
  takefile(path);
}
