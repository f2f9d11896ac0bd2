// Form editor.
#include "input/wx/crevform.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/csavechange.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"

namespace {
// Edits the indices and distance of one crystal form in one of two sets. hkl and dist are the
// working copy, tied to the text fields, and fields() packs them into the FormFields that
// comparing, paging and storing use. The paging handlers read the window first, then let
// formeditlast or formeditnext move the state, and showform loads the form arrived at. OK goes
// through its own check before the dialog may end.
enum {
  ID_HEADING = 7461,
  ID_LAST = 7462,
  ID_NEXT = 7463,
  ID_H = 7464,
  ID_K = 7465,
  ID_L = 7466,
  ID_DIST = 7467,
};
}  // namespace

int Crevform::dodialog(int number, int adding, int set, wxWindow* parent) {
  // Every nonzero set counts as 1, so the state holds only 0 or 1.
  state.set = set == 0 ? 0 : 1;
  state.n = number;
  state.isnew = adding != 0;
  // Needs set and n in the state already; the copy must be filled before the window shows it.
  const FormFields f = formfieldsof(state.set, state.n);
  for (int i = 0; i < 3; ++i) hkl[i] = f.hkl[i];
  dist = f.dist;
  if (!initvalidialog(parent, "Add/Revise Form", "STR_INPUT1_REVISEFORM")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, ID_HEADING, "", wxDefaultPosition, wxSize(260, -1)), 0, wxALL, b);
  auto* paging = new wxBoxSizer(wxHORIZONTAL);
  paging->Add(new wxButton(this, ID_LAST, "Last Form"), 0, wxALL, b);
  paging->Add(new wxButton(this, ID_NEXT, "Next Form"), 0, wxALL, b);
  top->Add(paging, 0, wxALL, b);
  auto* indices = new wxFlexGridSizer(4, 0, 0);
  indices->Add(new wxStaticText(this, wxID_ANY, ""));
  for (const char* name : {"h", "k", "l"}) indices->Add(new wxStaticText(this, wxID_ANY, name), 0, wxALIGN_CENTER);
  indices->Add(new wxStaticText(this, wxID_ANY, "Indices (integers):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  for (int id : {ID_H, ID_K, ID_L})
    indices->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, b);
  top->Add(indices, 0, wxALL, b);
  auto* distance = new wxBoxSizer(wxHORIZONTAL);
  distance->Add(new wxStaticText(this, wxID_ANY, "Central distance (A):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  distance->Add(new wxTextCtrl(this, ID_DIST, "", wxDefaultPosition, wxSize(90, -1)), 0, wxALL, b);
  top->Add(distance, 0, wxALL, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  addokcancelhelp(this, buttons);
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);
  DDX_Text(ID_H, hkl[0]);
  DDX_Text(ID_K, hkl[1]);
  DDX_Text(ID_L, hkl[2]);
  DDX_Text(ID_DIST, dist);
  Bind(wxEVT_BUTTON, &Crevform::OnClickedButlast, this, ID_LAST);
  Bind(wxEVT_BUTTON, &Crevform::OnClickedButnext, this, ID_NEXT);
  // OK gets its own handler so that the indices can be checked while the dialog is still open.
  Bind(wxEVT_BUTTON, &Crevform::OnClickedButOK, this, ID_DIALOG_OK);
  OnInitDialog();
  if (MyShowModal() == ID_DIALOG_OK) {
    (void)setrevform();
    return 1;
  }
  // The state carries isnew, so formeditcancel can tell a form that was being added from one that
  // existed before.
  formeditcancel(state);
  return 0;
}

FormFields Crevform::fields() const {
  FormFields f;
  for (int i = 0; i < 3; ++i) f.hkl[i] = hkl[i];
  f.dist = dist;
  return f;
}

// The leading :: picks the free function of the same name; without it the member would hide it and
// the call would not fit. state.n is the form paged to, which may not be the number the dialog
// began with.
bool Crevform::setrevform() { return ::setrevform(state.set, state.n, fields()); }

// Reads the window into hkl and dist before comparing them with the stored form. The paging
// handlers call it for that reading alone and ignore its answer.
bool Crevform::waschange() {
  (void)TransferDataFromWindow();  // a field that does not convert keeps its value
  return formdiffers(state.set, state.n, fields());
}

// Depends on state only, so it has to be run again after each move.
void Crevform::OnInitDialog() {
  SetDlgItemText(ID_HEADING, wxString::FromUTF8(formeditheading(state)));
  SetDlgItemText(ID_NEXT, formeditonlast(state) ? "New Form" : "Next Form");
}

void Crevform::showform() {
  const FormFields f = formfieldsof(state.set, state.n);
  for (int i = 0; i < 3; ++i) hkl[i] = f.hkl[i];
  dist = f.dist;
  // Must follow the assignments above: it copies the members into the text fields, over what was
  // there.
  TransferDataToWindow();
  OnInitDialog();
  Refresh();
}

void Crevform::OnClickedButlast(wxCommandEvent&) {
  (void)waschange();
  // fields() is evaluated here, after waschange has read the window, so the typed values take
  // part. The question is asked only if formeditlast calls the function it is given.
  if (formeditlast(state, fields(), [this] { return dosavechanges(this, "Save changes to current form?") != 0; }))
    showform();
}

void Crevform::OnClickedButnext(wxCommandEvent&) {
  (void)waschange();
  // Works like the step back; when the state is on the last form, the button that leads here reads
  // "New Form".
  if (formeditnext(state, fields(), [this] { return dosavechanges(this, "Save changes to current form?") != 0; }))
    showform();
}

void Crevform::OnClickedButOK(wxCommandEvent&) {
  (void)TransferDataFromWindow();
  // 0 0 0 describes no plane, so it is refused and the dialog stays open; a single nonzero index,
  // as in 0 0 1, is enough.
  if (hkl[0] == 0 && hkl[1] == 0 && hkl[2] == 0) {
    msgbox("Indices cannot all be zero");
    return;
  }
  EndModal(ID_DIALOG_OK);
}
