// Question dialog with a Help button.
#include "core/wx/chelpdialog.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"

bool Chelpdialog::dodialog(wxWindow* parent, const wxString& text, const wxString& key) {
  // Callers without a window of their own get the one in front, so that the question is
  // centred on it and stays above it.
  wxWindow* owner = GetParentForModalDialog(parent, 0);
  if (!initvalidialog(owner, "Query", key)) return false;
  const int margin = 2 * wxSizerFlags::GetDefaultBorder();
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* question = new wxStaticText(this, 18462, "", wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
  question->SetLabelText(text);
  top->Add(question, 0, wxALIGN_CENTER | wxALL, margin);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_DIALOG_HELP, "Help", wxDefaultPosition, dialogButtonSize()), 0, wxALL, wxgen.border);
  buttons->Add(new wxButton(this, ID_DIALOG_CANCEL, "Cancel", wxDefaultPosition, dialogButtonSize()), 0, wxALL,
               wxgen.border);
  auto* ok = new wxButton(this, ID_DIALOG_OK, "OK", wxDefaultPosition, dialogButtonSize());
  buttons->Add(ok, 0, wxALL, wxgen.border);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, margin);
  SetSizerAndFit(top);
  Centre(wxBOTH);
  // Enter presses the focused button: OK has the focus, not Help, the first one. Escape is
  // Cancel (wxID_CANCEL).
  ok->SetFocus();
  return MyShowModal() == ID_DIALOG_OK;
}
