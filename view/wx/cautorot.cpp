// Settings of the continuous rotation.
#include "view/wx/cautorot.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "view/wx/buttonrows.h"
#include "view/steprotation.h"

namespace {
enum : int { ID_AXIS = 6022, ID_STEP = 6544 };
}  // namespace

int Cautorot::dodialog(wxWindow* parent) {
  // The dialog edits copies of the two settings, so Cancel has nothing to undo.
  step = wxgen.stepangle;
  axis = bc.autorotaxis;
  if (!initvalidialog(parent, "Continuous Rotation", "STR_ROTATE_AUTO")) return 0;
  const int b = wxgen.border;
  auto* left = new wxBoxSizer(wxVERTICAL);
  // The position in this list is the axis number stored in bc.autorotaxis: x is 0, y is 1, z is 2.
  // Reordering the names would change what a stored number means.
  const wxString axes[] = {"x", "y", "z"};
  left->Add(new wxRadioBox(this, ID_AXIS, "Axis", wxDefaultPosition, wxDefaultSize, 3, axes, 1, wxRA_SPECIFY_ROWS), 0,
            wxALL, b);
  // Two columns, label and field, with no gap beyond the borders.
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->Add(new wxStaticText(this, wxID_ANY, "Increment (degrees):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  grid->Add(new wxTextCtrl(this, ID_STEP, "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, b);
  left->Add(grid, 0, wxALL, b);
  auto* right = new wxBoxSizer(wxVERTICAL);
  addokcancelhelp(this, right);
  settwocolumns(this, left, right);

  // Negative steps and 0 lie within the range as well.
  DDX_Text(ID_STEP, step, true, -1e10, 1e10);
  DDX_Radio(ID_AXIS, axis);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  autorotok(step, axis);
  return 1;
}
