/*
 * Builds the pattern choice and the row that pairs it with a pen number edit; both only create
 * controls, and reading or setting their values is left to the dialog.
 */
#include "display/wx/stylecontrols.h"

#include <wx/arrstr.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "display/wx/letteringdialog.h"

wxChoice* shadechoice(wxWindow* parent, int id, int width) {
  wxArrayString items;
  items.Add("0 white");
  // Each entry's position equals its shade number, the two named ends included: position 7 reads
  // "7".
  for (int k = 1; k <= 14; ++k) items.Add(wxString::Format("%d", k));
  items.Add("15 black");
  return new wxChoice(parent, id, wxDefaultPosition, wxSize(width, -1), items);
}

wxSizer* patternrow(wxWindow* parent) {
  const int b = wxgen.border;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, "Black-and-white pattern:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row->Add(shadechoice(parent, StyleId::FRONTSHADE, 72), 0, wxALL, b);
  row->AddSpacer(20);
  row->Add(new wxStaticText(parent, wxID_ANY, "Pen number:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row->Add(LetteringDialog::textedit(parent, StyleId::FRONTPEN, "IDC_EDITPEN", 45), 0, wxALL, b);
  return row;
}
