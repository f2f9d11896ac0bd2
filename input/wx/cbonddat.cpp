// Input bond record editor.
#include "input/wx/cbonddat.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/colour.h"
#include "core/fieldtext.h"
#include "core/records.h"
#include "core/wx/commandstubs.h"
#include "core/wx/csavechange.h"
#include "core/wx/dialogutil.h"

namespace {
enum {
  ID_HEADING = 6029,
  ID_AT1LABEL = 6035, ID_AT1 = 6143,
  ID_AT2LABEL = 6031, ID_AT2 = 6144,
  ID_RADLABEL = 6066, ID_RAD = 6110,
  ID_MINLABEL = 6036, ID_MIN = 6145,
  ID_DASHED = 6111,
  ID_MAXLABEL = 6068, ID_MAX = 6146,
  ID_INTERMOL = 6147,
  ID_LAST = 6060, ID_NEXT = 6061,
  ID_RIMLABEL = 6072, ID_RIMR = 6122, ID_RIMG = 6123, ID_RIMB = 6124, ID_RIMSWATCH = 6125, ID_RIMBUTTON = 6126,
  ID_FILLLABEL = 6074, ID_FILLR = 6127, ID_FILLG = 6128, ID_FILLB = 6129, ID_FILLSWATCH = 6130, ID_FILLBUTTON = 6131,
  ID_RIMPATLABEL = 6104, ID_RIMPAT = 6132,
  ID_FILLPATLABEL = 6105, ID_FILLPAT = 6133,
  ID_PENLABEL = 6107, ID_PEN = 6134,
  ID_WIDLABEL = 6001, ID_WID = 6135,
};

wxArrayString patterns() {
  wxArrayString items;
  items.Add("0 white");
  for (int i = 1; i <= 14; ++i) items.Add(wxString::Format("%d", i));
  items.Add("15 black");
  return items;
}

wxString textof(wxWindow* dialog, int id) {
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
  return field ? field->GetValue() : wxString();
}

void takeint(wxWindow* dialog, int id, int& value) {
  int v = 0;
  if (parseIntField(textof(dialog, id).ToStdString(), v)) value = v;
}

void takedouble(wxWindow* dialog, int id, double& value) {
  double v = 0;
  if (parseDoubleField(textof(dialog, id).ToStdString(), v)) value = v;
}
}  // namespace

int Cbonddat::dodialog(int n, int isnew, int kind, wxWindow* parent) {
  if (!bondeditbegin(state, n, isnew, kind)) return 0;
  fields = bondfieldsof(state.n);
  ready = false;
  if (!initvalidialog(parent, "Input Bond Data", "STR_INPUT1_BONDDAT")) return 0;
  const int b = wxgen.border;
  const wxSize field(80, dialogControlHeight()), small(50, dialogControlHeight()), swatch(40, dialogControlHeight());
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_LAST, "Last", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_NEXT, "Next", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_DIALOG_HELP, "Help", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_DIALOG_CANCEL, "Cancel", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_DIALOG_OK, "OK", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, b);
  top->Add(new wxStaticText(this, ID_HEADING, "Static1", wxDefaultPosition, wxSize(320, -1)), 0, wxALL, b);

  auto* grid = new wxFlexGridSizer(4, b, b);
  auto textrow = [&](int labelid, const char* label, int id, const char* name) {
    grid->Add(new wxStaticText(this, labelid, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, field, 0, wxDefaultValidator, name));
  };
  textrow(ID_AT1LABEL, "Atom type 1:", ID_AT1, "IDC_EDITAT1");
  textrow(ID_AT2LABEL, "Atom type 2:", ID_AT2, "IDC_EDITAT2");
  textrow(ID_RADLABEL, "Radius (0.0 for single-line):", ID_RAD, "IDC_EDITRAD");
  grid->AddSpacer(1);
  grid->AddSpacer(1);
  textrow(ID_MINLABEL, "Min. distance (A):", ID_MIN, "IDC_EDITMIN");
  grid->AddSpacer(1);
  grid->Add(new wxCheckBox(this, ID_DASHED, "Dashed"));
  textrow(ID_MAXLABEL, "Max. distance (A):", ID_MAX, "IDC_EDITMAX");
  grid->AddSpacer(1);
  grid->Add(new wxCheckBox(this, ID_INTERMOL, "Inter-molecule"));
  top->Add(grid, 0, wxALL, b);

  auto* colours = new wxStaticBoxSizer(wxVERTICAL, this, "Colors (RGB 0-255)");
  struct ColourRow {
    int label;
    const char* text;
    int r, g, bl, swatch, button;
    const char* buttontext;
    const char* names[3];
  } rows[] = {
      {ID_RIMLABEL, "Rim:", ID_RIMR, ID_RIMG, ID_RIMB, ID_RIMSWATCH, ID_RIMBUTTON, "Select Rim Color...",
       {"IDC_EDITRR", "IDC_EDITRG", "IDC_EDITRB"}},
      {ID_FILLLABEL, "Fill:", ID_FILLR, ID_FILLG, ID_FILLB, ID_FILLSWATCH, ID_FILLBUTTON, "Select Fill Color...",
       {"IDC_EDITFR", "IDC_EDITFG", "IDC_EDITFB"}},
  };
  for (const ColourRow& r : rows) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, r.label, r.text, wxDefaultPosition, wxSize(40, -1)), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    const int ids[3] = {r.r, r.g, r.bl};
    for (int k = 0; k < 3; ++k)
      row->Add(new wxTextCtrl(this, ids[k], "", wxDefaultPosition, small, 0, wxDefaultValidator, r.names[k]), 0, wxALL, b);
    row->Add(new wxStaticText(this, r.swatch, "", wxDefaultPosition, swatch), 0, wxALL, b);
    row->Add(new wxButton(this, r.button, r.buttontext), 0, wxALL, b);
    colours->Add(row);
  }
  top->Add(colours, 0, wxEXPAND | wxALL, b);

  auto* bw = new wxStaticBoxSizer(wxHORIZONTAL, this, "Black-and-white patterns");
  bw->Add(new wxStaticText(this, ID_RIMPATLABEL, "Rim:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  bw->Add(new wxChoice(this, ID_RIMPAT, wxDefaultPosition, wxDefaultSize, patterns()), 0, wxALL, b);
  bw->Add(new wxStaticText(this, ID_FILLPATLABEL, "Fill:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  bw->Add(new wxChoice(this, ID_FILLPAT, wxDefaultPosition, wxDefaultSize, patterns()), 0, wxALL, b);
  top->Add(bw, 0, wxEXPAND | wxALL, b);
  auto* pen = new wxBoxSizer(wxHORIZONTAL);
  pen->Add(new wxStaticText(this, ID_PENLABEL, "Pen no:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  pen->Add(new wxTextCtrl(this, ID_PEN, "", wxDefaultPosition, small, 0, wxDefaultValidator, "IDC_EDITPEN"), 0, wxALL, b);
  pen->Add(new wxStaticText(this, ID_WIDLABEL, "Line width:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  pen->Add(new wxTextCtrl(this, ID_WID, "", wxDefaultPosition, small, 0, wxDefaultValidator, "IDC_EDITWID"), 0, wxALL, b);
  top->Add(pen, 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Text(ID_AT1, fields.type1, false, -65535, 65535);
  DDX_Text(ID_AT2, fields.type2, false, -65535, 65535);
  DDX_Text(ID_RAD, fields.radius, false, -1e10, 1e10);
  DDX_Text(ID_MIN, fields.dmin, false, -1e10, 1e10);
  DDX_Text(ID_MAX, fields.dmax, false, -1e10, 1e10);
  DDX_Check(ID_DASHED, fields.dashed);
  DDX_Check(ID_INTERMOL, fields.intermol);
  DDX_Text(ID_RIMR, fields.rim[0], true, 0, 255);
  DDX_Text(ID_RIMG, fields.rim[1], true, 0, 255);
  DDX_Text(ID_RIMB, fields.rim[2], true, 0, 255);
  DDX_Text(ID_FILLR, fields.fill[0], true, 0, 255);
  DDX_Text(ID_FILLG, fields.fill[1], true, 0, 255);
  DDX_Text(ID_FILLB, fields.fill[2], true, 0, 255);
  DDX_CBIndex(ID_RIMPAT, fields.rimpat);
  DDX_CBIndex(ID_FILLPAT, fields.fillpat);
  DDX_Text(ID_PEN, fields.pen, false, -65535, 65535);
  DDX_Text(ID_WID, fields.linewidth, false, -1e10, 1e10);

  Bind(wxEVT_BUTTON, &Cbonddat::OnClickedButfill, this, ID_FILLBUTTON);
  Bind(wxEVT_BUTTON, &Cbonddat::OnClickedButlast, this, ID_LAST);
  Bind(wxEVT_BUTTON, &Cbonddat::OnClickedButnext, this, ID_NEXT);
  Bind(wxEVT_BUTTON, &Cbonddat::OnClickedButrim, this, ID_RIMBUTTON);
  Bind(wxEVT_PAINT, &Cbonddat::OnPaint, this);
  for (int id : {ID_FILLR, ID_FILLG, ID_FILLB}) Bind(wxEVT_TEXT, &Cbonddat::OnKillfocusf, this, id);
  for (int id : {ID_RIMR, ID_RIMG, ID_RIMB}) Bind(wxEVT_TEXT, &Cbonddat::OnKillfocusr, this, id);
  OnInitDialog();
  ready = true;
  if (MyShowModal() == ID_DIALOG_OK) {
    storebondfields(state.n, fields);
    return 1;
  }
  bondeditcancel(state);
  return 0;
}

void Cbonddat::OnInitDialog() {
  const bool ordinary = state.kind == BondKind::ordinary;
  for (int id : {ID_AT1LABEL, ID_AT1, ID_AT2LABEL, ID_AT2, ID_MINLABEL, ID_MIN, ID_MAXLABEL, ID_MAX})
    if (wxWindow* w = FindWindow(id)) w->Show(ordinary);
  const bool style = state.kind == BondKind::style;
  for (int id : {ID_RADLABEL, ID_RAD})
    if (wxWindow* w = FindWindow(id)) w->Show(!style);
  // Stepping would leave the style record for the list's records.
  for (int id : {ID_LAST, ID_NEXT})
    if (wxWindow* w = FindWindow(id)) w->Show(!style);
  SetDlgItemText(ID_HEADING, wxString::FromUTF8(bondeditheading(state)));
  SetDlgItemText(ID_NEXT, bondeditonlast(state) ? "New" : "Next");
  Layout();
}

void Cbonddat::readcontrols() {
  takeint(this, ID_AT1, fields.type1);
  takeint(this, ID_AT2, fields.type2);
  takedouble(this, ID_RAD, fields.radius);
  takedouble(this, ID_MIN, fields.dmin);
  takedouble(this, ID_MAX, fields.dmax);
  takedouble(this, ID_WID, fields.linewidth);
  takeint(this, ID_PEN, fields.pen);
  const int rimids[3] = {ID_RIMR, ID_RIMG, ID_RIMB}, fillids[3] = {ID_FILLR, ID_FILLG, ID_FILLB};
  for (int k = 0; k < 3; ++k) {
    takeint(this, rimids[k], fields.rim[k]);
    takeint(this, fillids[k], fields.fill[k]);
  }
  if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(ID_DASHED))) fields.dashed = c->GetValue();
  if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(ID_INTERMOL))) fields.intermol = c->GetValue();
  if (auto* c = dynamic_cast<wxChoice*>(FindWindow(ID_RIMPAT)); c && c->GetSelection() >= 0) fields.rimpat = c->GetSelection();
  if (auto* c = dynamic_cast<wxChoice*>(FindWindow(ID_FILLPAT)); c && c->GetSelection() >= 0) fields.fillpat = c->GetSelection();
}

void Cbonddat::showrecord() {
  fields = bondfieldsof(state.n);
  ready = false;
  TransferDataToWindow();
  ready = true;
  OnInitDialog();
  Refresh();
}

void Cbonddat::step(bool next) {
  readcontrols();
  auto save = [this] { return dosavechanges(this, "Save changes to current bond?") != 0; };
  const bool moved = next ? bondeditnext(state, fields, save) : bondeditlast(state, fields, save);
  if (moved) showrecord();
}

void Cbonddat::choosecolour(int* rgb, const char* what) {
  readcontrols();
  wxgen.curcolor = static_cast<unsigned>(rgb2cref(rgb[0], rgb[1], rgb[2]));
  if (!Cpalcols().dodialog(what, this)) return;
  for (int k = 0; k < 3; ++k) rgb[k] = cref2rgb(wxgen.curcolor, k);
  ready = false;
  TransferDataToWindow();
  ready = true;
  OnInitDialog();
  Refresh();
}

void Cbonddat::OnClickedButfill(wxCommandEvent&) { choosecolour(fields.fill, "bond fill"); }
void Cbonddat::OnClickedButrim(wxCommandEvent&) { choosecolour(fields.rim, "bond rims"); }

// Typing repaints the swatch at once; the fields are checked on OK.
void Cbonddat::OnKillfocusf(wxCommandEvent&) {
  if (!ready) return;
  readcontrols();
  if (wxWindow* box = FindWindow(ID_FILLSWATCH)) RefreshRect(box->GetRect(), false);
}

void Cbonddat::OnKillfocusr(wxCommandEvent&) {
  if (!ready) return;
  readcontrols();
  if (wxWindow* box = FindWindow(ID_RIMSWATCH)) RefreshRect(box->GetRect(), false);
}

void Cbonddat::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (ready) readcontrols();
  drawcolorbox(&dc, this, fields.fill[0], fields.fill[1], fields.fill[2], ID_FILLSWATCH);
  drawcolorbox(&dc, this, fields.rim[0], fields.rim[1], fields.rim[2], ID_RIMSWATCH);
}
