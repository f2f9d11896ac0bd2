// Expand layers.
#include "view/wx/cexpand.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/stubcalls.h"
#include "core/wx/dialogutil.h"
#include "view/layerexpand.h"
#include "view/wx/buttonrows.h"

namespace {
enum : int {
  ID_EDITEFAC = 6330,  // IDC_EDITEFAC
  ID_AXIS = 6331,
  ID_EDITNDIV = 6332,  // IDC_EDITNDIV
  ID_ATZERO = 6333,
  ID_EDITTOLER = 6334,  // IDC_EDITTOLER
};
}  // namespace

// Binds the number of planes with 1 as the lower limit and an upper limit that depends on the box.
// The state comes in as an argument because the member `zero` can lag behind a click.
void Cexpand::boundplanes(bool atzeronow) { DDX_Text(ID_EDITNDIV, planes, true, 1, maxplanes(atzeronow)); }

int Cexpand::dodialog(wxWindow* parent) {
  recordcommand("Cexpand::dodialog");
  // Copies the settings into members, which the fields then edit; the settings themselves change
  // after OK.
  zero = atzero;
  factor = expfac;
  axis = iexpand;
  tolerance = toler;
  planes = nxdiv;
  if (!initvalidialog(parent, "Expand Layers", "STR_TRANSFORM_EXPAND")) return 0;
  const int b = wxgen.border;
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(labelledfield(this, "Expansion factor:", ID_EDITEFAC, 48), 0, wxALL, b);
  auto* axes = new wxBoxSizer(wxHORIZONTAL);
  axes->Add(new wxStaticText(this, wxID_ANY, "Expand on axis "), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  // The position of the letter is the axis number: a is 0, b is 1, c is 2.
  wxArrayString names;
  for (const char* n : {"a", "b", "c"}) names.Add(n);
  axes->Add(new wxRadioBox(this, ID_AXIS, "", wxDefaultPosition, wxDefaultSize, names, 3, wxRA_SPECIFY_COLS), 0,
            wxALL, b);
  left->Add(axes);
  left->Add(labelledfield(this, "Number of planes:", ID_EDITNDIV, 38), 0, wxALL, b);
  left->Add(new wxCheckBox(this, ID_ATZERO, "Expand at zero"), 0, wxALL, b);
  left->Add(labelledfield(this, "Tolerance:", ID_EDITTOLER, 50), 0, wxALL, b);
  auto* right = new wxBoxSizer(wxVERTICAL);
  addokcancelhelp(this, right);
  settwocolumns(this, left, right);

  // MINEXPFAC keeps the expansion factor from going below its smallest accepted value.
  DDX_Text(ID_EDITEFAC, factor, true, MINEXPFAC, 1e10);
  DDX_Radio(ID_AXIS, axis);
  DDX_Check(ID_ATZERO, zero);
  DDX_Text(ID_EDITTOLER, tolerance, true, -1e10, 1e10);
  boundplanes(zero);
  // Each click on the box renews the limit of the planes field. The event brings the new state,
  // which has not yet been transferred to `zero`.
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent& event) { boundplanes(event.IsChecked()); }, ID_ATZERO);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // All five settings must be written back before layerexpand, which takes no arguments and so
  // gets nothing from the dialog directly.
  atzero = zero;
  expfac = factor;
  iexpand = axis;
  toler = tolerance;
  nxdiv = planes;
  layerexpand();
  return 1;
}
