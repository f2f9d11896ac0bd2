// Question dialog with a Help button.
#include "core/wx/chelpdialog.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"

bool Chelpdialog::dodialog(wxWindow* parent, const wxString& text, const wxString& key) {
  if (!initvalidialog(parent, "", key)) return false;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_DIALOG_HELP, "Help", wxDefaultPosition, dialogButtonSize()), 0, wxALL, wxgen.border);
  buttons->Add(new wxButton(this, ID_DIALOG_CANCEL, "Cancel", wxDefaultPosition, dialogButtonSize()), 0, wxALL,
               wxgen.border);
  buttons->Add(new wxButton(this, ID_DIALOG_OK, "OK", wxDefaultPosition, dialogButtonSize()), 0, wxALL, wxgen.border);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, wxgen.border);
  auto* question = new wxStaticText(this, 18462, "", wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
  question->SetLabelText(text);
  top->Add(question, 0, wxALIGN_CENTER | wxALL, wxgen.border);
  SetSizerAndFit(top);
  Centre(wxBOTH);
  return MyShowModal() == ID_DIALOG_OK;
}
