// Rotation about a Cartesian axis.
#include "view/wx/ccartrot.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "view/wx/buttonrows.h"
#include "view/steprotation.h"

namespace {
enum : int { ID_AXIS = 6022, ID_AXISSET = 6025, ID_ANGLE = 6030 };
}  // namespace

// Each Rotate press goes through OnClickedButrot while the window is open, and Done ends it
// through the base class's done(). Leaving by Cancel returns before done() is reached.
int Ccartrot::dodialog(wxWindow* parent) {
  replot = true;
  // cartrotpress stores the angle of each turn in bc.rotangle, so the dialog offers the last one
  // used when it opens again. Axis and axis set start afresh each time.
  angle = bc.rotangle;
  axis = 0;
  axisset = clinographicaxes;
  if (!initvalidialog(parent, "Rotate on Cartesian Axis", "STR_ROTATE_CARTROT")) return 0;
  const int b = wxgen.border;
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, ID_FRAGTITLE, "", wxDefaultPosition, wxSize(200, -1)), 0, wxALL, b);
  const wxString axes[] = {"x", "y", "z"};
  left->Add(new wxRadioBox(this, ID_AXIS, "Axis", wxDefaultPosition, wxDefaultSize, 3, axes, 1, wxRA_SPECIFY_ROWS), 0,
            wxALL, b);
  // The order has to match CartAxisSet, since the selected position is passed to cartrotpress as
  // the set: 0 clinographic, 1 viewer.
  const wxString sets[] = {"Clinographic axes", "Viewer axes"};
  left->Add(new wxRadioBox(this, ID_AXISSET, "Coordinate system", wxDefaultPosition, wxDefaultSize, 2, sets, 1,
                           wxRA_SPECIFY_COLS),
            0, wxALL, b);
  left->Add(labelledfield(this, "Angle (deg.):", ID_ANGLE, 60), 0, wxALL, b);
  auto* right = new wxBoxSizer(wxVERTICAL);
  // Done carries the id of OK, which is what MyShowModal is compared with below.
  addbuttons(this, right, {{ID_ROTATE, "Rotate"}, {ID_DIALOG_CANCEL, "Cancel"}, {ID_DIALOG_OK, "Done"}});
  right->Add(new wxCheckBox(this, ID_REPLOT, "Replot"), 0, wxALL, b);
  right->Add(new wxButton(this, ID_DIALOG_HELP, "Help", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(left, 0, wxALL, b);
  columns->Add(right, 0, wxALL, b);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(columns, 0, wxALL, b);
  // The long number reserves the width during the fit, and wxST_NO_AUTORESIZE keeps it when a
  // shorter count is shown.
  top->Add(new wxStaticText(this, ID_COUNTER, "No. of rotations done:9999999", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE), 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Check(ID_REPLOT, replot);
  DDX_Text(ID_ANGLE, angle, true, -360.0, 360.0);
  DDX_Radio(ID_AXIS, axis);
  DDX_Radio(ID_AXISSET, axisset);
  Bind(wxEVT_BUTTON, &Ccartrot::OnClickedButrot, this, ID_ROTATE);
  opensteps();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  return done();
}

// takepress has to come first, because the turn uses the members it reads from the fields. When it
// fails, nothing is turned and nothing is counted.
void Ccartrot::OnClickedButrot(wxCommandEvent&) {
  if (!takepress()) return;  // the range is Done's to test
  cartrotpress(axis, axisset, angle);
  counted();
}
