/*
 * Builds box sizers that the dialogs slot into their own layouts. The controls become children of
 * the dialog passed in, while a returned sizer stays with the caller until it is added to another
 * one. The ids given here are how a dialog later reaches its controls.
 */
#include "view/wx/buttonrows.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/validialog.h"
#include "view/fragmentdialogs.h"

wxSizer* checkandbuttons(wxWindow* dialog, int checkid, const char* check) {
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(new wxCheckBox(dialog, checkid, check), 0, wxALIGN_CENTER_VERTICAL | wxALL, wxgen.border);
  addhelpcancelok(dialog, head);
  return head;
}

wxSizer* labelledfield(wxWindow* dialog, const char* label, int id, int width) {
  const int b = wxgen.border;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(dialog, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  // The field starts empty; its value comes from the dialog that binds the id. A height of -1 is
  // the default one.
  row->Add(new wxTextCtrl(dialog, id, "", wxDefaultPosition, wxSize(width, -1)), 0, wxALL, b);
  return row;
}

wxSizer* fragmentnumberrow(wxWindow* dialog, int id) {
  const int b = wxgen.border;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(dialog, wxID_ANY, "Current fragment number:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  row->Add(new wxStaticText(dialog, id, wxString::FromUTF8(fragmentnumbertext()), wxDefaultPosition, wxSize(80, -1)),
           0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  return row;
}

// Call it when both columns are complete, since the fit measures what they hold. The dialog then
// owns both sizers.
void settwocolumns(wxWindow* dialog, wxSizer* left, wxSizer* right) {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(left, 0, wxALL, wxgen.border);
  top->Add(right, 0, wxALL, wxgen.border);
  dialog->SetSizerAndFit(top);
}
