// Translation limits dialog.
#include "input/wx/cbndtr.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "input/boundaryinput.h"

namespace {
// Per axis: the check box, then the lower and upper limit.
enum { ID_FIRSTAXIS = 7441, ID_CHANGE = 7450 };
// Gives each axis three ids in a row, with axis 0 to 2 and item 0 to 2. The last one is idof(2, 2)
// = 7441 + 6 + 2 = 7449, directly below ID_CHANGE, so a further item or axis needs ID_CHANGE to
// move.
int idof(int axis, int item) { return ID_FIRSTAXIS + 3 * axis + item; }
}  // namespace

// Works on member copies of the stored limits, which the controls are bound to, and passes all
// three arrays to bndtrok together after OK. Any other ending leaves the stored limits as they
// were.
int Cbndtr::dodialog(wxWindow* parent) {
  for (int i = 0; i < 3; ++i) {
    // bc stores the opposite sense, where 0 means that translation is on. With transoff of 0, 1, 0
    // the boxes of a and c are checked and that of b is clear.
    enabled[i] = bc.transoff[i] == 0;
    // The first index of celllim picks the lower (0) or upper (1) limit, the second the axis.
    lower[i] = bc.celllim[0][i];
    upper[i] = bc.celllim[1][i];
  }
  if (!initvalidialog(parent, "Boundary - Translation Limits", "STR_INPUT1_BNDTR")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  const char axes[] = "abc";
  for (int i = 0; i < 3; ++i) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxString::Format("%c - axis translation", axes[i]));
    wxWindow* in = box->GetStaticBox();
    box->Add(new wxCheckBox(in, idof(i, 0), wxString::Format("Enable lattice translation on %c", axes[i])), 0,
             wxALL, b);
    auto* limits = new wxBoxSizer(wxHORIZONTAL);
    limits->Add(new wxStaticText(in, wxID_ANY, "Lower limit:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    limits->Add(new wxTextCtrl(in, idof(i, 1), "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, b);
    limits->Add(new wxStaticText(in, wxID_ANY, "Upper limit:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    limits->Add(new wxTextCtrl(in, idof(i, 2), "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, b);
    box->Add(limits, 0, wxALL, 0);
    top->Add(box, 0, wxEXPAND | wxALL, b);
  }
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  addokcancelhelp(this, buttons);
  buttons->Add(new wxButton(this, ID_CHANGE, "Change Option..."), 0, wxALL, b);
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);
  for (int i = 0; i < 3; ++i) {
    DDX_Check(idof(i, 0), enabled[i]);
    DDX_Text(idof(i, 1), lower[i]);
    DDX_Text(idof(i, 2), upper[i]);
  }
  Bind(wxEVT_BUTTON, &Cbndtr::OnClickedButchange, this, ID_CHANGE);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  bndtrok(enabled, lower, upper);
  return 1;
}

void Cbndtr::OnClickedButchange(wxCommandEvent&) {
  // Only the option is written on this way out; the check boxes and limits changed in the dialog
  // do not reach bndtrok.
  bc.bndoption = 0;
  EndModal(0);
}
