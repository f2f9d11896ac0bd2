// The light sources dialog.
#include "display/wx/cgllight.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/csavechange.h"
#include "core/wx/dialogutil.h"

namespace {
// Edits the light sources one at a time while browse keeps the position among them. shown is the
// one copy the controls are bound to: takedata fills it from the window, browse.last and
// browse.next get it together with a callback that asks about saving, and when they return true,
// initdata loads the now current light into it. OK hands shown to browse.ok; closing the window in
// another way calls browse.cancel.
enum {
  ID_STATUS = 6181, ID_TYPE = 6022, ID_REPLOT = 6170,
  ID_LAST = 6060, ID_NEXT = 6061, ID_DELETE = 6493,
};

// The three groups of fields, in the order the values are taken.
struct Group {
  const char* title;
  const char* labels[3];
  int ids[3];
};
const Group groups[3] = {
    {"Position or Direction", {"x", "y", "z"}, {6243, 6244, 6245}},
    {"Color (0.0 to 1.0)", {"R", "G", "B"}, {6151, 6488, 6489}},
    {"Attenuation", {"Constant", "Linear", "Quadratic"}, {6490, 6491, 6492}},
};
}  // namespace

bool Cgllight::dodialog(wxWindow* parent) {
  browse.open();
  shown = lightfields(browse.current);
  replot = true;
  if (!initvalidialog(parent, "3D Light Sources", "STR_GLLIGHTS")) return false;
  wxDesignerfunc();
  DDX_Radio(ID_TYPE, shown.type);
  // Listed in the order of groups, so that index 3 * g + k fits both: g = 1, k = 2 is values[5],
  // shown.blue, with id 6489. Group 1, the colour, is the one held to 0.0 to 1.0.
  double* const values[9] = {&shown.posx, &shown.posy,   &shown.posz,  &shown.red,    &shown.green,
                             &shown.blue, &shown.attconst, &shown.attlin, &shown.attquad};
  for (int g = 0; g < 3; ++g)
    for (int k = 0; k < 3; ++k)
      if (g == 1)
        DDX_Text(groups[g].ids[k], *values[3 * g + k], true, 0.0, 1.0);
      else
        DDX_Text(groups[g].ids[k], *values[3 * g + k], false, -1e10, 1e10);
  DDX_Check(ID_REPLOT, replot);
  Bind(wxEVT_BUTTON, &Cgllight::OnButlast, this, ID_LAST);
  Bind(wxEVT_BUTTON, &Cgllight::OnButnext, this, ID_NEXT);
  Bind(wxEVT_BUTTON, &Cgllight::OnButton1, this, ID_DELETE);
  OnInitDialog();
  if (MyShowModal() == ID_DIALOG_OK) {
    browse.ok(shown);
    return replot;
  }
  browse.cancel();
  return false;
}

void Cgllight::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, ID_STATUS, "Light source 1 of 1", wxDefaultPosition, wxSize(230, -1)), 0, wxALL, b);
  wxArrayString types;
  for (const char* t : {"Directional", "Positional", "Ambient"}) types.Add(t);
  left->Add(new wxRadioBox(this, ID_TYPE, "Type", wxDefaultPosition, wxDefaultSize, types, 3, wxRA_SPECIFY_COLS), 0,
            wxALL, b);
  for (const Group& g : groups) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, g.title);
    auto* grid = new wxFlexGridSizer(3, b, b);
    // Labels go in first and fields second, so the three-column grid puts each label above its
    // field.
    for (const char* label : g.labels) grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER);
    for (int id : g.ids) grid->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(60, dialogControlHeight())));
    box->Add(grid, 0, wxALL, b);
    left->Add(box, 0, wxEXPAND | wxALL, b);
  }
  top->Add(left, 0, wxALL, b);

  auto* right = new wxBoxSizer(wxVERTICAL);
  const auto button = [&](int id, const char* label) {
    right->Add(new wxButton(this, id, label, wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  };
  addokcancelhelp(this, right);
  right->Add(20, 10);
  right->Add(new wxCheckBox(this, ID_REPLOT, "Replot"), 0, wxALL, b);
  right->Add(20, 10);
  button(ID_LAST, "Last");
  button(ID_NEXT, "Next");
  right->Add(20, 10);
  button(ID_DELETE, "Delete");
  top->Add(right, 0, wxALL, b);
  SetAutoLayout(true);
  SetSizer(top);
  top->Fit(this);
  top->SetSizeHints(this);
}

void Cgllight::OnInitDialog() {
  // Status text and button label depend on the position, so this has to run again after each move;
  // initdata sees to that.
  SetDlgItemText(ID_STATUS, browse.status());
  SetDlgItemText(ID_NEXT, browse.onlast() ? "New" : "Next");
}

void Cgllight::initdata() {
  // Assigned in place: the bindings made in dodialog refer to the members of shown, so they stay
  // good for the next light.
  shown = lightfields(browse.current);
  TransferDataToWindow();
  OnInitDialog();
  Refresh();
}

// The framework's transfer: a field that is no number keeps its value, and so do those after
// it; nothing is reported while browsing.
void Cgllight::takedata() { (void)TransferDataFromWindow(); }

bool Cgllight::saveshown() { return dosavechanges(this, "Save changes to current light source?") != 0; }

void Cgllight::OnButlast(wxCommandEvent&) {
  takedata();
  // When last returns false nothing is reloaded, so the window keeps what was typed.
  if (browse.last(shown, [this] { return saveshown(); })) initdata();
}

void Cgllight::OnButnext(wxCommandEvent&) {
  takedata();
  if (browse.next(shown, [this] { return saveshown(); })) initdata();
}

void Cgllight::OnButton1(wxCommandEvent&) {
  // There is no takedata here: what is typed belongs to the light being removed, and initdata
  // overwrites it.
  if (browse.remove()) initdata();
}
