// "Save Changes" question of the record-by-record editors.
#include "core/wx/csavechange.h"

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
  // Asked from the editor's window, or from the one in front: centred on it, above it.
  wxWindow* owner = GetParentForModalDialog(parent, 0);
  if (!initvalidialog(owner, "Save Changes", "STR_SAVECHANGES")) return false;
  const int margin = questionmargin();
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The question and the check box above the buttons; the placeholder fixes the width of the
  // question.
  top->Add(new wxStaticText(this, ID_QUESTION, "Save changes to current atoms?xxxxxxxxxxxxxxxxx", wxDefaultPosition,
                            wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE),
           0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP, margin);
  top->Add(new wxCheckBox(this, ID_OMIT, "In future, omit 'Save Changes' queries"), 0, wxALIGN_CENTER | wxALL, margin);
  top->Add(questionbuttons(this, "No", "Yes"), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, margin);
  SetSizerAndFit(top);
  Centre(wxBOTH);
  DDX_Check(ID_OMIT, omit);
  SetDlgItemText(ID_QUESTION, question);
  int result = MyShowModal();
  wxgen.nosavequery = omit ? 1 : 0;
  return result == ID_DIALOG_OK;
}
