// The current orientation.
#include "view/wx/ccurorient.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/wxfonts.h"
#include "view/currentorient.h"

namespace {
enum : int { ID_VIEWVECTOR = 6029, ID_VIEWFACE = 6031, ID_VERTVECTOR = 6035, ID_VERTFACE = 6036, ID_SYSTEM = 8193 };
}  // namespace

int Ccurorient::dodialog(wxWindow* parent) {
  // Starts from the coordinate system last stored in bc, which the first call of setvals then
  // uses.
  system = bc.ingensys;
  if (!initvalidialog(parent, "Current Orientationn", "STR_ROTATE_ORIENT")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(new wxStaticText(this, wxID_ANY, "Components in Structure Axes"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  head->Add(new wxButton(this, ID_DIALOG_HELP, "Help", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  head->Add(new wxButton(this, ID_DIALOG_OK, "OK", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  top->Add(head, 0, wxALL, b);
  const wxFont fixed = fixedPitchFont();
  // Describes the four value rows in display order. A null heading means that the row belongs
  // under the heading above it, so a face row must directly follow its vector row.
  const struct {
    const char* heading;  // before the row, or null
    const char* label;
    int id;
  } rows[] = {{"View direction ( x observer )", "Vector", ID_VIEWVECTOR},
              {nullptr, "Face", ID_VIEWFACE},
              {"Vertical ( z observer )", "Vector", ID_VERTVECTOR},
              {nullptr, "Face", ID_VERTFACE}};
  for (const auto& r : rows) {
    if (r.heading) top->Add(new wxStaticText(this, wxID_ANY, r.heading), 0, wxALL, b);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, r.label, wxDefaultPosition, wxSize(60, -1)), 0, wxALL, b);
    // The placeholder has a minus sign on all three numbers and so reserves room for negative
    // components. wxST_NO_AUTORESIZE keeps that width when setvals puts in shorter text.
    auto* value = new wxStaticText(this, r.id, "-0.000 -0.000 -0.000", wxDefaultPosition, wxDefaultSize,
                                   wxST_NO_AUTORESIZE);
    value->SetFont(fixed);
    // Taken after SetFont, because the best size depends on the font; measured earlier, it would
    // be that of the default font.
    value->SetMinSize(value->GetBestSize());
    row->Add(value, 0, wxALL, b);
    top->Add(row, 0, wxALL, b);
  }
  // The position in this list is the value kept in bc.ingensys, 0 for the crystal axes and 1 for
  // the Cartesian ones.
  const wxString systems[] = {"Original crystal", "Structure Cartesian"};
  top->Add(new wxRadioBox(this, ID_SYSTEM, "Coordinate system (Input=Generated)", wxDefaultPosition, wxDefaultSize, 2,
                          systems, 1, wxRA_SPECIFY_ROWS),
           0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Radio(ID_SYSTEM, system);
  Bind(wxEVT_RADIOBOX, &Ccurorient::Onradiobox, this, ID_SYSTEM);
  // Replaces the placeholders before the window is shown, once the labels exist.
  setvals();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  bc.ingensys = system;
  return 1;
}

// Works out all four rows anew from the member `system`, so that must be up to date before the
// call; the radio box itself is not read here.
void Ccurorient::setvals() {
  const OrientRows rows = currentorientation(system);
  SetDlgItemText(ID_VIEWVECTOR, rows.viewvector);
  SetDlgItemText(ID_VIEWFACE, rows.viewface);
  SetDlgItemText(ID_VERTVECTOR, rows.vertvector);
  SetDlgItemText(ID_VERTFACE, rows.vertface);
}

void Ccurorient::Onradiobox(wxCommandEvent&) {
  (void)TransferDataFromWindow();
  // The new system goes into bc at once, so it stays chosen even when the window is closed without
  // OK.
  bc.ingensys = system;
  setvals();
  Refresh();
}
