// Ellipsoid orientation dialog.
#include "gui/wx/cellipsoid.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "core/wx/wxfonts.h"
#include "render2d/ellorient.h"

namespace {
constexpr int ID_LINE = 8068;  // every text of the dialog
}  // namespace

// Works out the five texts first and stores them in members, because wxDesignerfunc reads them
// while it builds the controls. Returns 1 only when the dialog is closed with OK, and 0 otherwise
// or when it cannot be set up.
int CEllipsoid::dodialog(int atom, double* bond, wxWindow* parent) {
  if (!initvalidialog(parent, "Ellipsoid Orientation", "ELLIPSOID")) return 0;
  // Stands in for a null `bond`, so that ellipsoidlines is handed three readable numbers in either
  // case.
  const double none[3] = {0, 0, 0};
  EllipsoidLines lines;
  // Without axes (paxes has said why) the three axis lines stay blank.
  static_cast<void>(ellipsoidlines(atom, bond ? bond : none, lines));
  header = wxString::FromUTF8(lines.header);
  heading = wxString::FromUTF8(lines.heading);
  axis1 = wxString::FromUTF8(lines.axis[0]);
  axis2 = wxString::FromUTF8(lines.axis[1]);
  axis3 = wxString::FromUTF8(lines.axis[2]);
  wxDesignerfunc(nullptr, true);
  return MyShowModal() == ID_DIALOG_OK ? 1 : 0;
}

// Builds the rows on `panel`, or on the dialog itself when `panel` is null. The text members must
// be filled before the call, as each is copied into its control here.
void CEllipsoid::wxDesignerfunc(wxPanel* panel, bool fit) {
  wxWindow* parent = panel ? static_cast<wxWindow*>(panel) : this;
  const wxFont font = fixedPitchFont();
  auto text = [&](const wxString& s) {
    // Created empty because a label given to the constructor is read for mnemonics: "a&b" would
    // lose its "&" and underline the b.
    auto* t = new wxStaticText(parent, ID_LINE, "");
    t->SetFont(font);
    t->SetLabelText(s);  // the texts are shown as they are, "&" included
    return t;
  };
  const int flags = wxALL | wxALIGN_CENTER_VERTICAL;
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  row1->Add(text(header), 0, flags, 2);
  // A spacer has borders too: between the header and Help lie at least 2 + 2 + 150 + 2 + 2 = 158
  // pixels.
  row1->Add(150, 20, 0, flags, 2);
  row1->Add(new wxButton(parent, ID_DIALOG_HELP, "Help", wxDefaultPosition, wxSize(-1, 20)), 0, flags, 2);
  row1->Add(new wxButton(parent, ID_DIALOG_OK, "OK", wxDefaultPosition, wxSize(-1, 20)), 0, flags, 2);
  row1->Add(8, 10, 0, flags, 2);
  top->Add(row1, 0, wxALIGN_RIGHT | wxALL, 2);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  row2->Add(text(heading), 0, flags, 2);
  row2->Add(12, 20, 0, flags, 5);
  top->Add(row2, 0, wxALIGN_LEFT | wxALL, 2);

  auto* row3 = new wxBoxSizer(wxHORIZONTAL);
  row3->Add(text(axis1), 0, flags, 2);
  top->Add(row3, 0, wxALIGN_LEFT | wxALL, 2);

  auto* row4 = new wxBoxSizer(wxHORIZONTAL);
  row4->Add(text(axis2), 0, flags, 2);
  row4->Add(20, 20, 0, flags, 2);
  top->Add(row4, 0, wxALIGN_LEFT | wxALL, 2);

  auto* row5 = new wxBoxSizer(wxHORIZONTAL);
  row5->Add(text(axis3), 0, flags, 2);
  top->Add(row5, 0, wxALIGN_LEFT | wxALL, 2);
  top->Add(20, 20, 0, wxALL, 2);

  // Fitting also resizes the window to the rows and makes that its minimum size; without it the
  // sizer is only attached and the window keeps its size.
  if (fit)
    parent->SetSizerAndFit(top);
  else
    parent->SetSizer(top);
}
