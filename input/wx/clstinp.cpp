// Input listing dialog.
#include "input/wx/clstinp.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"

namespace {
// Lets the user tick sections of the input data and passes the ticks to writeInputListing after
// OK. Section s has one index throughout: its label, its control id ID_FIRSTSECTION + s and its
// element of sections. With 17 labels the ids run from 7801 to 7817, which stays below the two
// button ids starting at 7830.
enum { ID_FIRSTSECTION = 7801, ID_ALLON = 7830, ID_ALLOFF = 7831 };

// The check boxes, in the order in which the listing writes their sections.
const char* const sectionlabels[NINPUTSECTIONS] = {
    "Title/Axes",           "Symmetry",     "Boundary",   "Faces",
    "Atoms",                "Polyhedra",    "Bonds",      "Crystal edges",
    "Perspective/Stereopairs", "Rims/Line widths", "Shading", "Background",
    "Axes/Unit-cell",       "Ellipsoid parameters", "Scaling/Centering/Displacement", "Initial orientation",
    "Calculation output",
};
}  // namespace

bool Clstinp::dodialog(wxWindow* parent) {
  sections.fill(false);
  if (!initvalidialog(parent, "List Input Data", "STR_FILE_LISTINPUT")) return false;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* boxes = new wxGridSizer(2, 0, 0);
  for (int s = 0; s < NINPUTSECTIONS; ++s) boxes->Add(new wxCheckBox(this, ID_FIRSTSECTION + s, sectionlabels[s]), 0, wxALL, b);
  top->Add(boxes, 0, wxALL, b);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(new wxButton(this, ID_ALLON, "All On", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_ALLOFF, "All Off", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  buttons->AddSpacer(20);
  addhelpcancelok(this, buttons);
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);
  // Ties each box to its own array element, the same one that setall changes later.
  for (int s = 0; s < NINPUTSECTIONS; ++s) DDX_Check(ID_FIRSTSECTION + s, sections[s]);
  Bind(wxEVT_BUTTON, &Clstinp::OnClickedButtonon, this, ID_ALLON);
  Bind(wxEVT_BUTTON, &Clstinp::OnClickedButtonoff, this, ID_ALLOFF);
  if (MyShowModal() != ID_DIALOG_OK) return false;
  // Any nonzero result counts as written.
  return writeInputListing(sections) != 0;
}

// Sets the array first and then copies it to the boxes. The boxes are not read beforehand, so
// single ticks made earlier are replaced.
void Clstinp::setall(bool on) {
  sections.fill(on);
  TransferDataToWindow();
  Refresh();
}

void Clstinp::OnClickedButtonon(wxCommandEvent&) { setall(true); }
void Clstinp::OnClickedButtonoff(wxCommandEvent&) { setall(false); }
