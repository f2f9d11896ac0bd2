// "Save Changes" question of the record-by-record editors.
#include "core/wx/csavechange.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"

namespace {
enum { ID_QUESTION = 18500, ID_OMIT = 18483 };
}

int dosavechanges(wxWindow* parent, const wxString& question) {
  if (wxgen.nosavequery) return 1;
  Csavechange dialog;
  return dialog.dodialog(parent, question) ? 1 : 0;
}

bool Csavechange::dodialog(wxWindow* parent, const wxString& question) {
  omit = wxgen.nosavequery != 0;
  if (!initvalidialog(parent, "Save Changes", "STR_SAVECHANGES")) return false;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(60, 10, 0, wxALL, wxgen.border);
  buttons->Add(new wxButton(this, ID_DIALOG_HELP, "Help", wxDefaultPosition, dialogButtonSize()), 0, wxALL, wxgen.border);
  buttons->Add(new wxButton(this, ID_DIALOG_CANCEL, "No", wxDefaultPosition, dialogButtonSize()), 0, wxALL, wxgen.border);
  buttons->Add(new wxButton(this, ID_DIALOG_OK, "Yes", wxDefaultPosition, dialogButtonSize()), 0, wxALL, wxgen.border);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, wxgen.border);
  // The placeholder fixes the width of the question.
  top->Add(new wxStaticText(this, ID_QUESTION, "Save changes to current atoms?xxxxxxxxxxxxxxxxx", wxDefaultPosition,
                            wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE),
           0, wxALIGN_CENTER | wxALL, wxgen.border);
  top->Add(new wxCheckBox(this, ID_OMIT, "In future, omit 'Save Changes' queries"), 0, wxALIGN_CENTER | wxALL,
           wxgen.border);
  SetSizerAndFit(top);
  DDX_Check(ID_OMIT, omit);
  SetDlgItemText(ID_QUESTION, question);
  int result = MyShowModal();
  wxgen.nosavequery = omit ? 1 : 0;
  return result == ID_DIALOG_OK;
}
