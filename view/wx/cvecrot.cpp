// Rotation about a structure vector.
#include "view/wx/cvecrot.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "view/wx/buttonrows.h"
#include "view/steprotation.h"

namespace {
// ID_U is the first of three ids, 6257 to 6259, one for each component; the remaining controls use
// the ids of StepRotationDialog.
enum : int { ID_ANGLE = 6226, ID_U = 6257 };
}  // namespace

int Cvecrot::dodialog(wxWindow* parent) {
  replot = true;
  // Angle and vector start from the values in bc, which replace the defaults of the members.
  angle = bc.rotangle;
  for (int i = 0; i < 3; ++i) uvw[i] = bc.rotvec[i];
  if (!initvalidialog(parent, "Rotate on Structure Vector", "STR_ROTATE_VECROT")) return 0;
  const int b = wxgen.border;
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, ID_FRAGTITLE, "", wxDefaultPosition, wxSize(200, -1)), 0, wxALL, b);
  left->Add(new wxStaticText(this, wxID_ANY, "Structure vector components (integers)"), 0, wxALL, b);
  auto* indices = new wxBoxSizer(wxHORIZONTAL);
  for (int i = 0; i < 3; ++i)
    indices->Add(new wxTextCtrl(this, ID_U + i, "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, b);
  left->Add(indices, 0, wxALL, b);
  left->Add(labelledfield(this, "Angle (deg.):", ID_ANGLE, 60), 0, wxALL, b);
  left->Add(new wxStaticText(this, ID_COUNTER, "No. of rotations done:9999999", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE), 0, wxALL, b);
  auto* right = new wxBoxSizer(wxVERTICAL);
  // Done carries the OK id, so it ends the dialog as OK does and leads to done() below.
  addbuttons(this, right, {{ID_ROTATE, "Rotate"}, {ID_DIALOG_CANCEL, "Cancel"}, {ID_DIALOG_OK, "Done"}, {ID_DIALOG_HELP, "Help"}});
  right->Add(20, 10);
  right->Add(new wxCheckBox(this, ID_REPLOT, "Replot"), 0, wxALL, b);
  settwocolumns(this, left, right);

  DDX_Check(ID_REPLOT, replot);
  DDX_Text(ID_ANGLE, angle, true, -1e10, 1e10);
  // The limits let 0 0 0 through; whether a press with it counts is left to the result of
  // vecrotpress.
  for (int i = 0; i < 3; ++i) DDX_Text(ID_U + i, uvw[i], true, -65535, 65535);
  Bind(wxEVT_BUTTON, &Cvecrot::OnClickedButrot, this, ID_ROTATE);
  // Must come after the controls are made, as it writes the counter and the title into them by id.
  opensteps();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  return done();
}

// takepress has to come first, because it brings the typed values into uvw and angle. The counter
// goes up only when vecrotpress returns true, so a press it turns down is not counted.
void Cvecrot::OnClickedButrot(wxCommandEvent&) {
  if (!takepress()) return;
  if (vecrotpress(uvw, angle)) counted();
}
