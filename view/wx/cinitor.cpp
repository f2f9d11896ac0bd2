// Initial orientation.
#include "view/wx/cinitor.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "view/wx/buttonrows.h"

namespace {
// Edits the three starting angles and the clinographic flag in fields, a copy filled by
// initorfieldsofbc. OK passes the copy and the cleared flag to initorok, whose answer is the
// result; Clear acts at once through initorclear and then loads the copy again.
enum : int { ID_CLINO = 6148, ID_ANGLE = 6030, ID_CLEAR = 6263 };  // 6030, 6031, 6032: x, y, z
}  // namespace

int Cinitor::dodialog(wxWindow* parent) {
  fields = initorfieldsofbc();
  // Reset at each opening, so that a Clear from an earlier use of the same object does not count.
  cleared = false;
  if (!initvalidialog(parent, "Initial Orientation", "STR_INPUT2_INITOR")) return 0;
  const int b = wxgen.border;
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, "Initial Cartesian rotations (deg.):"), 0, wxALL, b);
  const char* const axes[3] = {"x:", "y:", "z:"};
  for (int k = 0; k < 3; ++k) left->Add(labelledfield(this, axes[k], ID_ANGLE + k, 80), 0, wxALL, b);
  left->Add(new wxCheckBox(this, ID_CLINO, "Clinographic viewing"), 0, wxALL, b);
  auto* right = new wxBoxSizer(wxVERTICAL);
  addokcancelhelp(this, right);
  right->Add(20, 20);
  addbuttons(this, right, {{ID_CLEAR, "Clear"}});
  settwocolumns(this, left, right);

  DDX_Check(ID_CLINO, fields.clino);
  // The same k pairs each control with its angle: 6030 + 2 = 6032 is angles[2], the z rotation.
  // Entries are limited to one full turn either way.
  for (int k = 0; k < 3; ++k) DDX_Text(ID_ANGLE + k, fields.angles[k], true, -360.0, 360.0);
  Bind(wxEVT_BUTTON, &Cinitor::OnButclear, this, ID_CLEAR);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  return initorok(fields, cleared);
}

void Cinitor::OnButclear(wxCommandEvent&) {
  if (askyesno("Do you want to clear the initial orientation settings ?", "") != MB_YES) return;
  initorclear();
  // After the reload below, the fields match the settings again and no longer show that Clear was
  // used; this flag tells initorok.
  cleared = true;
  fields = initorfieldsofbc();
  // Without this the controls would keep the old numbers, and OK would read them back into fields.
  TransferDataToWindow();
}
