// Slice boundary dialog.
#include "input/wx/cbndsl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"

namespace {
// Edits a slice boundary in a SliceFields copy taken from bc. The controls are bound to that copy;
// OK reads them, lets slicecheck judge the values and ends the modal run only if it agrees, after
// which dodialog passes the copy to sliceok. The option change and the offset reset act at once
// and do not wait for OK. Whether the slice is one of whole molecules is read from bc.bndoption,
// which must be set before the dialog opens.
enum {
  // ID_FACE and ID_VECTOR each stand for three ids in a row, 7501 to 7503 and 7504 to 7506,
  // because the code adds 0 to 2 to them. A new id must stay out of these ranges.
  ID_FACE = 7501,    // h, k, l
  ID_VECTOR = 7504,  // u, v, w
  ID_ABSENCES = 7507,
  ID_CHANGE = 7508,
  ID_VDEF = 7509,
  ID_HEIGHT = 7510,
  ID_WIDTH = 7511,
  ID_OFFSET = 7512,
  ID_THICK = 7513,
  ID_RAW = 7514,
  ID_CORRECTED = 7515,
  ID_INDIVIDUAL = 7516,
  ID_RESET = 7517,
};
}  // namespace

int Cbndsl::dodialog(wxWindow* parent) {
  fields = slicefieldsofbc();
  if (!initvalidialog(parent, "Boundary - Slice", "STR_INPUT1_BNDSLICE")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Made in the order in which OK takes the values over: a field that does not convert
  // leaves itself and every later one as they were.
  auto* indices = new wxFlexGridSizer(4, 0, 0);
  indices->Add(new wxStaticText(this, wxID_ANY, "Slice face (hkl):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  for (int i = 0; i < 3; ++i)
    indices->Add(new wxTextCtrl(this, ID_FACE + i, "", wxDefaultPosition, wxSize(50, -1)), 0, wxALL, b);
  indices->Add(new wxStaticText(this, wxID_ANY, "Alignment vector (uvw):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  for (int i = 0; i < 3; ++i)
    indices->Add(new wxTextCtrl(this, ID_VECTOR + i, "", wxDefaultPosition, wxSize(50, -1)), 0, wxALL, b);
  top->Add(indices, 0, wxALL, b);
  top->Add(new wxCheckBox(this, ID_ABSENCES, "Use systematic absences"), 0, wxALL, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  addokcancelhelp(this, buttons);
  buttons->Add(new wxButton(this, ID_CHANGE, "Change Option..."), 0, wxALL, b);
  const wxString vectors[] = {"Use given alignment vector", "Use default alignment vector"};
  top->Add(new wxRadioBox(this, ID_VDEF, "Alignment vector", wxDefaultPosition, wxDefaultSize, 2, vectors, 1,
                          wxRA_SPECIFY_COLS),
           0, wxALL, b);
  auto* sizes = new wxFlexGridSizer(4, 0, 0);
  const struct {
    const char* label;
    int id;
  } reals[] = {{"Height (A):", ID_HEIGHT},
               {"Width (A):", ID_WIDTH},
               {"Offset (fraction of d):", ID_OFFSET},
               {"Thickness (fraction of d):", ID_THICK}};
  for (const auto& r : reals) {
    sizes->Add(new wxStaticText(this, wxID_ANY, r.label), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    sizes->Add(new wxTextCtrl(this, r.id, "", wxDefaultPosition, wxSize(80, -1)), 0, wxALL, b);
  }
  top->Add(sizes, 0, wxALL, b);
  auto* spacing = new wxStaticBoxSizer(wxHORIZONTAL, this, "Calculated d-spacing (A)");
  wxWindow* in = spacing->GetStaticBox();
  spacing->Add(new wxStaticText(in, wxID_ANY, "Raw:"), 0, wxALL, b);
  // The label is still empty when the sizers are fitted, so it gets a fixed width to leave room
  // for the number that OnInitDialog puts in later.
  spacing->Add(new wxStaticText(in, ID_RAW, "", wxDefaultPosition, wxSize(90, -1)), 0, wxALL, b);
  spacing->Add(new wxStaticText(in, wxID_ANY, "Corrected for absences:"), 0, wxALL, b);
  spacing->Add(new wxStaticText(in, ID_CORRECTED, "", wxDefaultPosition, wxSize(90, -1)), 0, wxALL, b);
  top->Add(spacing, 0, wxALL, b);
  auto* offsets = new wxBoxSizer(wxHORIZONTAL);
  offsets->Add(new wxCheckBox(this, ID_INDIVIDUAL, "Use individual atom offsets"), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, b);
  offsets->Add(new wxButton(this, ID_RESET, "Reset Offsets"), 0, wxALL, b);
  top->Add(offsets, 0, wxALL, b);
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);

  for (int i = 0; i < 3; ++i) DDX_Text(ID_FACE + i, fields.hkl[i]);
  for (int i = 0; i < 3; ++i) DDX_Text(ID_VECTOR + i, fields.uvw[i]);
  DDX_Check(ID_ABSENCES, fields.absences);
  DDX_Radio(ID_VDEF, fields.vdef);
  DDX_Text(ID_HEIGHT, fields.height);
  DDX_Text(ID_WIDTH, fields.width);
  DDX_Text(ID_OFFSET, fields.offset);
  DDX_Text(ID_THICK, fields.thick);
  DDX_Check(ID_INDIVIDUAL, fields.individual);
  // OK has its own handler so that a refused check can keep the dialog open. wxWidgets tries the
  // handler bound last first, and this one does not call Skip, so no other handler of the button
  // runs after it.
  Bind(wxEVT_BUTTON, &Cbndsl::OnClickedButOK, this, ID_DIALOG_OK);
  Bind(wxEVT_BUTTON, &Cbndsl::OnClickedButchange, this, ID_CHANGE);
  Bind(wxEVT_BUTTON, &Cbndsl::OnButreset, this, ID_RESET);
  // Has to follow the making of the controls, which it finds by their ids.
  OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  return sliceok(fields);
}

void Cbndsl::OnInitDialog() {
  if (bc.bndoption == Boundary::slicemolecules) SetTitle("Boundary - Slice MOLECULES");
  // Whole molecules have no per-atom offsets; the hidden box keeps its value.
  if (wxWindow* box = FindWindow(ID_INDIVIDUAL)) box->Show(bc.bndoption != Boundary::slicemolecules);
  if (wxWindow* button = FindWindow(ID_RESET)) button->Show(bc.bndoption != Boundary::slicemolecules);
  // Both spacings are set once, on opening. No handler here refreshes them, so they stay as they
  // are while the indices are being edited.
  SetDlgItemText(ID_RAW, slicerawd());
  SetDlgItemText(ID_CORRECTED, slicecorrectedd());
  // Hiding the offset controls changes what the sizers have to place, so the layout is done again.
  Layout();
}

// The values are read before the check, so slicecheck sees what is on the screen. If the width
// does not convert, for example, the indices and the height are taken over, while width, offset
// and thickness keep their earlier values, and the check runs on that mixture. A refusal leaves
// the dialog open with the typed text; dodialog passes fields on only after ID_DIALOG_OK.
void Cbndsl::OnClickedButOK(wxCommandEvent&) {
  (void)TransferDataFromWindow();  // a field that does not convert keeps its value
  if (!slicecheck(fields)) return;
  EndModal(ID_DIALOG_OK);
}

void Cbndsl::OnClickedButchange(wxCommandEvent&) {
  // Takes effect in bc at once, while everything typed into the controls is dropped, because the
  // modal result is not ID_DIALOG_OK and sliceok is not reached.
  bc.bndoption = 0;
  EndModal(0);
}

// The controls are read first so that slicereset gets the state of the individual offsets box as
// it is now, not as it was on opening. The reset happens at once, and nothing in this dialog
// undoes it on Cancel.
void Cbndsl::OnButreset(wxCommandEvent&) {
  (void)TransferDataFromWindow();
  slicereset(fields.individual);
}
