// Question dialog with a Help button.
#include "core/wx/chelpdialog.h"

#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/textfit.h"

bool Chelpdialog::dodialog(wxWindow* parent, const wxString& text, const wxString& key) {
  // Callers without a window of their own get the one in front, so that the question is
  // centred on it and stays above it.
  wxWindow* owner = GetParentForModalDialog(parent, 0);
  if (!initvalidialog(owner, "Query", key)) return false;
  const int margin = questionmargin();
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* question = new wxStaticText(this, 18462, "", wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
  showtext(question, text);
  top->Add(question, 0, wxALIGN_CENTER | wxALL, margin);
  top->Add(questionbuttons(this, "Cancel", "OK"), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, margin);
  SetSizerAndFit(top);
  Centre(wxBOTH);
  return MyShowModal() == ID_DIALOG_OK;
}
