// Perspective and stereo-pair angle.
#include "view/wx/cperspec.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "core/records.h"
#include "view/wx/buttonrows.h"

namespace {
// Both dialogs copy their settings into members, tie the controls to them and, after OK, hand them
// to perspecok or stpairsok. Replot starts ticked at each opening and decides the result. The two
// share ID_VALUE, for the distance in one and the angle in the other, which works because each has
// its own window.
enum : int { ID_REPLOT = 6170, ID_PERSPECTIVE = 6148, ID_VALUE = 6030 };

}  // namespace

int Cperspec::dodialog(wxWindow* parent) {
  distance = wxgen.viewdist;
  replot = true;
  perspective = wxgen.perspon != 0;
  if (!initvalidialog(parent, "Perspective", "STR_INPUT2_PERSPEC")) return 0;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(checkandbuttons(this, ID_PERSPECTIVE, "Perspective viewing"), 0, wxALL, wxgen.border);
  auto* row = labelledfield(this, "Perspective distance (A):", ID_VALUE, 80);
  row->Add(new wxCheckBox(this, ID_REPLOT, "Replot"), 0, wxALIGN_CENTER_VERTICAL | wxALL, wxgen.border);
  top->Add(row, 0, wxALL, wxgen.border);
  SetSizerAndFit(top);

  // The distance is limited to 0 to 1000 Angstrom.
  DDX_Text(ID_VALUE, distance, true, 0.0, 1000.0);
  DDX_Check(ID_REPLOT, replot);
  DDX_Check(ID_PERSPECTIVE, perspective);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  perspecok(perspective, distance);
  // The settings are already applied at this point. A result of 0 therefore means either Cancel or
  // OK without Replot, and the caller cannot tell which.
  return replot ? 1 : 0;
}

int Cstpairs::dodialog(wxWindow* parent) {
  replot = true;
  fields = stereofieldsofwxgen();
  if (!initvalidialog(parent, "Stereopair Angle", "STR_INPUT2_STPAIRS")) return 0;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(checkandbuttons(this, ID_REPLOT, "Replot"), 0, wxALL, wxgen.border);
  top->Add(labelledfield(this, "Rotation angle (deg.):", ID_VALUE, 80), 0, wxALL, wxgen.border);
  SetSizerAndFit(top);

  DDX_Check(ID_REPLOT, replot);
  // The limits allow a quarter turn either way, so the sign can give the direction.
  DDX_Text(ID_VALUE, fields.angle, true, -90.0, 90.0);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  stpairsok(fields);
  // As in Cperspec, the angle has been passed on even when this returns 0.
  return replot ? 1 : 0;
}
