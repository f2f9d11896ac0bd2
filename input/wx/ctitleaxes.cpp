// Title and cell dialog.
#include "input/wx/ctitleaxes.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"

namespace {
// Edits the title, the axes type with its cell constants and the lettering of the title. The
// window is built once and tied to the working copy fields, which titleaxesok gets only after OK.
// Choosing another axes type reads the window, shows the cell fields that type needs and ends the
// modal run with REOPEN, whereupon dodialog shows the same window again. The title font lies
// outside the copy: it is changed directly in wxgen.
enum {
  ID_TITLE = 7501,
  ID_AXES = 7502,
  ID_FIRSTCELL = 7503,  // a, b, c, alpha, beta, gamma fields; their labels 7509 ..
  ID_FIRSTCELLLABEL = 7509,
  ID_PRINTTITLE = 7515,
  ID_SCALE = 7516,
  ID_BACKGROUND = 7517,
  ID_FONT = 7518,
  ID_FONTLINE = 7519,
  ID_USEPSFONT = 7520,
  ID_PSFONT = 7521,
};
const char* const celllabels[6] = {"a:", "b:", "c:", "alpha:", "beta:", "gamma:"};
}  // namespace

int CTitleAxes::dodialog(wxWindow* parent) {
  fields = titleaxesfields();
  if (!initvalidialog(parent, "Title-Axes", "STR_INPUT1_TITLEAXES")) return 0;
  wxDesignerfunc();
  // The window is made with all six cell fields; this hides the ones the current axes type does
  // not use before the first showing.
  setcell();
  // Each turn is one modal run. REOPEN starts another with the window and fields as they are, OK
  // stores them, and every other ending returns 0 without storing.
  for (;;) {
    writefontline();
    const int end = MyShowModal();
    if (end == REOPEN) continue;
    if (end != ID_DIALOG_OK) return 0;
    titleaxesok(fields);
    return 1;
  }
}

void CTitleAxes::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(helpcancelokrow(this, true), 0, wxALIGN_RIGHT | wxALL, b);

  top->Add(new wxStaticText(this, wxID_ANY, "Title (80 characters):"), 0, wxLEFT | wxRIGHT | wxTOP, b);
  top->Add(new wxTextCtrl(this, ID_TITLE, "", wxDefaultPosition, wxSize(340, 60), wxTE_MULTILINE), 0, wxALL, b);

  auto* axes = new wxBoxSizer(wxHORIZONTAL);
  axes->Add(new wxStaticText(this, wxID_ANY, "Structure axes:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  wxArrayString entries;
  // The entries keep the order of axisentries, so the chosen position, tied to fields.axisindex,
  // is also the index into that table.
  for (const AxisEntry& e : axisentries) entries.Add(e.name);
  axes->Add(new wxChoice(this, ID_AXES, wxDefaultPosition, wxDefaultSize, entries), 0, wxALL, b);
  top->Add(axes, 0, wxALL, 0);

  auto* cell = new wxFlexGridSizer(6, 0, 0);
  for (int k = 0; k < 6; ++k) {
    cell->Add(new wxStaticText(this, ID_FIRSTCELLLABEL + k, celllabels[k]), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    cell->Add(new wxTextCtrl(this, ID_FIRSTCELL + k, "", wxDefaultPosition, wxSize(80, -1)), 0, wxALL, b);
  }
  top->Add(cell, 0, wxALL, b);

  auto* plot = new wxStaticBoxSizer(wxVERTICAL, this, "Title on plot");
  wxWindow* in = plot->GetStaticBox();
  auto* flags = new wxBoxSizer(wxHORIZONTAL);
  flags->Add(new wxCheckBox(in, ID_PRINTTITLE, "Print title on plot"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  flags->Add(new wxCheckBox(in, ID_SCALE, "Scale"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  wxArrayString backgrounds;
  backgrounds.Add("Transparent");
  backgrounds.Add("Opaque");
  flags->Add(new wxRadioBox(in, ID_BACKGROUND, "Background", wxDefaultPosition, wxDefaultSize, backgrounds, 1,
                            wxRA_SPECIFY_ROWS),
             0, wxALL, b);
  plot->Add(flags, 0, wxALL, 0);
  auto* font = new wxBoxSizer(wxHORIZONTAL);
  font->Add(new wxButton(in, ID_FONT, "Font"), 0, wxALL, b);
  // The long sample text gives the line its width when the window is fitted; writefontline
  // replaces it before the dialog is shown.
  font->Add(new wxStaticText(in, ID_FONTLINE, "Times New Roman abcdefghijkl special 9999 pt"), 0,
            wxALIGN_CENTER_VERTICAL | wxALL, b);
  plot->Add(font, 0, wxALL, 0);
  auto* ps = new wxBoxSizer(wxHORIZONTAL);
  ps->Add(new wxCheckBox(in, ID_USEPSFONT, "Use PostScript font:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  ps->Add(new wxTextCtrl(in, ID_PSFONT, "", wxDefaultPosition, wxSize(200, -1)), 0, wxALL, b);
  plot->Add(ps, 0, wxALL, 0);
  top->Add(plot, 0, wxEXPAND | wxALL, b);
  SetSizerAndFit(top);

  DDX_Text(ID_TITLE, fields.title, TITLEKEPT);
  DDX_CBIndex(ID_AXES, fields.axisindex);
  // The order must match celllabels and the ids: entry k belongs to label 7509 + k and text field
  // 7503 + k.
  double* cellvalues[6] = {&fields.a, &fields.b, &fields.c, &fields.alpha, &fields.beta, &fields.gamma};
  for (int k = 0; k < 6; ++k) {
    // The first three are lengths, 0.1 to 1000, and the rest angles, 0.1 to 180: k = 4 is beta and
    // gets 180.
    const double upper = k < 3 ? 1000.0 : 180.0;
    DDX_Text(ID_FIRSTCELL + k, *cellvalues[k], true, 0.1, upper);
  }
  DDX_Check(ID_PRINTTITLE, fields.printtitle);
  DDX_Check(ID_SCALE, fields.scale);
  DDX_Radio(ID_BACKGROUND, fields.background);
  DDX_Check(ID_USEPSFONT, fields.usepsfont);
  DDX_Text(ID_PSFONT, fields.psfont, PSFONTROOM);
  Bind(wxEVT_CHOICE, &CTitleAxes::OnSelchangeCombo1, this, ID_AXES);
  Bind(wxEVT_BUTTON, &CTitleAxes::OnButfont, this, ID_FONT);
}

// Hides and shows instead of making and removing, so each field keeps its tie and its value while
// out of sight. Label and field of the same k change together.
void CTitleAxes::setcell() {
  const CellFieldsShown s = cellfieldsshown(fields.axisindex, bc.monoaxis);
  for (int k = 0; k < 6; ++k) {
    if (wxWindow* w = FindWindow(ID_FIRSTCELLLABEL + k)) w->Show(s.shown[k]);
    if (wxWindow* w = FindWindow(ID_FIRSTCELL + k)) w->Show(s.shown[k]);
  }
  // Has to follow the Show calls, since the sizer leaves hidden windows out of account only when
  // it is laid out again.
  Layout();
  Refresh();
}

void CTitleAxes::OnSelchangeCombo1(wxCommandEvent&) {
  // Comes first because setcell goes by fields.axisindex, which gets the new choice only through
  // this transfer. A failure is reported, and the work goes on with what fields then holds.
  if (!TransferDataFromWindow()) msgbox("Data transfer failed");
  setcell();
  EndModal(REOPEN);
}

void CTitleAxes::OnButfont(wxCommandEvent&) {
  // Gets the address of wxgen.titlelet itself, so a font chosen here remains after Cancel.
  dofontdialog("Select Font for Title", &wxgen.titlelet, this);
  writefontline();
  Refresh();
}

// Reads the font from wxgen each time, so it must be run again after every change of font.
void CTitleAxes::writefontline() {
  dofontstring(this, wxString::FromUTF8(wxgen.titlelet.face), wxgen.titlelet.size, ID_FONTLINE);
}
