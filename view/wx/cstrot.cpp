// Stereo-pair rotation.
#include "view/wx/cstrot.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "view/wx/buttonrows.h"
#include "view/stereorotation.h"

namespace {
enum : int { ID_CURRENT = 6181, ID_ANGLE = 6030, ID_ROTATE = 6256, ID_REMOVE = 6263, ID_REPLOT = 6170 };
}  // namespace

int Cstrot::dodialog(wxWindow* parent) {
  replot = true;
  // The field starts from the angle kept in bc, so the member's default of 3 is not what the user
  // sees.
  angle = bc.strotangle;
  if (!initvalidialog(parent, "Stereopair Rotation", "STR_ROTATE_STEREO")) return 0;
  const int b = wxgen.border;
  auto* left = new wxBoxSizer(wxVERTICAL);
  // The long number is there for its width: the label does not resize itself, so it is laid out
  // for a wide value, and wrtangle replaces the text before the dialog is shown.
  left->Add(new wxStaticText(this, ID_CURRENT, "Current rotation: -9999999.99", wxDefaultPosition, wxDefaultSize,
                             wxST_NO_AUTORESIZE),
            0, wxALL, b);
  left->Add(labelledfield(this, "Angle:", ID_ANGLE, 60), 0, wxALL, b);
  auto* presses = new wxBoxSizer(wxHORIZONTAL);
  presses->Add(new wxButton(this, ID_ROTATE, "Rotate", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  presses->Add(new wxButton(this, ID_REMOVE, "Remove", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  left->Add(presses, 0, wxALL, b);
  auto* right = new wxBoxSizer(wxVERTICAL);
  addokcancelhelp(this, right);
  right->Add(new wxCheckBox(this, ID_REPLOT, "Replot"), 0, wxALL, b);
  settwocolumns(this, left, right);

  DDX_Check(ID_REPLOT, replot);
  DDX_Text(ID_ANGLE, angle);
  Bind(wxEVT_BUTTON, &Cstrot::OnClickedButrot, this, ID_ROTATE);
  Bind(wxEVT_BUTTON, &Cstrot::OnClickedButrem, this, ID_REMOVE);
  strotopen();
  wrtangle();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // strotok is handed no angle. The typed value reaches the rotation only through strotpress in
  // the Rotate handler.
  strotok();
  return replot ? 1 : 0;
}

// The text comes from stereorotationtext and not from the angle field, so a number typed but not
// yet applied does not appear as the current rotation.
void Cstrot::wrtangle() { SetDlgItemText(ID_CURRENT, stereorotationtext()); }

void Cstrot::OnClickedButrot(wxCommandEvent&) {
  if (!TransferDataFromWindow()) return;  // an angle that does not read turns nothing
  // On false the label and the view are left as they are; they are renewed only after a press that
  // strotpress accepted.
  if (!strotpress(angle)) return;
  wrtangle();
  Refresh();
}

void Cstrot::OnClickedButrem(wxCommandEvent&) {
  (void)TransferDataFromWindow();  // Remove needs no field
  // As with Rotate, a false result skips the new text and the repaint.
  if (!strotremove()) return;
  wrtangle();
  Refresh();
}
