// Reset Rotation Center of Fragment.
#include "view/wx/csetcen.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>

#include "core/records.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "view/fragmentdialogs.h"
#include "view/wx/buttonrows.h"

namespace {
enum : int {
  ID_NUMBER = 6460,
  ID_EDITX = 6461,  // IDC_EDITX, IDC_EDITY, IDC_EDITZ
  ID_EDITY = 6462,
  ID_EDITZ = 6463,
  ID_AVERAGE = 6464,
  ID_BUTAV = 6465,
};
}  // namespace

int Csetcen::dodialog(wxWindow* parent) {
  recordcommand("Csetcen::dodialog");
  _frag* f = currentfragment();
  // Without a current fragment the dialog ends here with 0, before a window is made.
  if (!f) return 0;
  std::memcpy(centre, f->center, sizeof centre);
  Vec3 mean;
  // hasaverage tells whether average may be used: it enables the button below and is tested again
  // in the button's handler.
  hasaverage = fragmentaverage(*f, mean);
  mean.to(average);
  if (!initvalidialog(parent, "Reset Rotation Center of Fragment", "STR_TRANSFORM_RESET")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(helpcancelokrow(this), 0, wxALL, b);
  top->Add(fragmentnumberrow(this, ID_NUMBER), 0, wxALL, b);
  auto* fields = new wxBoxSizer(wxHORIZONTAL);
  fields->Add(new wxStaticText(this, wxID_ANY, "Rotation center:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  for (int id : {ID_EDITX, ID_EDITY, ID_EDITZ})
    fields->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(54, -1)), 0, wxALL, b);
  top->Add(fields, 0, wxALL, b);
  auto* mean_row = new wxBoxSizer(wxHORIZONTAL);
  mean_row->Add(new wxStaticText(this, wxID_ANY, "Average of atoms:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  mean_row->Add(new wxStaticText(this, ID_AVERAGE, wxString::FromUTF8(averagetext(*f)), wxDefaultPosition,
                                 wxSize(160, -1)),
                0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  top->Add(mean_row, 0, wxALL, b);
  top->Add(new wxButton(this, ID_BUTAV, "Set Center to Average"), 0, wxALL, b);
  SetSizerAndFit(top);
  // Without calculated atoms there is no average to take.
  if (wxWindow* av = FindWindow(ID_BUTAV)) av->Enable(hasaverage);

  // Each field is tied to one component of centre, in the order x, y, z. The button handler relies
  // on this when it changes centre and then calls TransferDataToWindow.
  DDX_Text(ID_EDITX, centre[0]);
  DDX_Text(ID_EDITY, centre[1]);
  DDX_Text(ID_EDITZ, centre[2]);
  Bind(wxEVT_BUTTON, &Csetcen::OnClickedButav, this, ID_BUTAV);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // The fragment is looked up again after the dialog instead of using the pointer from before it;
  // if there is none by now, nothing is stored and the result is 0.
  f = currentfragment();
  if (!f) return 0;
  std::memcpy(f->center, centre, sizeof f->center);
  // Has to follow the copy into f->center, since the other form of the centre is worked out from
  // the fragment and not from the dialog's own array.
  to_original();
  return 1;
}

// Takes the average into the fragment once the user confirms. After either answer centre is
// reloaded from the fragment, so numbers typed but not yet accepted give way to the stored ones;
// centre must be set before TransferDataToWindow, which fills the fields from it.
void Csetcen::OnClickedButav(wxCommandEvent&) {
  _frag* f = currentfragment();
  if (!f || !hasaverage) return;
  if (msgbox("Set the current atom average as the center of rotation ?", "", MB_OK | MB_CANCEL) == MB_OK)
    std::memcpy(f->center, average, sizeof f->center);
  std::memcpy(centre, f->center, sizeof centre);
  TransferDataToWindow();
  Refresh();
}

// Works on whichever fragment is current at the call, and does nothing when there is none.
void Csetcen::to_original() {
  if (_frag* f = currentfragment()) centretoinput(*f);
}
