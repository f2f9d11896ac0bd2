/*
 * Runs the unit-cell display dialog and, from one of its buttons, the dialog for the cell's
 * displacements. Each works on its own copy of the data, which OK writes back. The two meet in
 * OnClickedButdisp, which reads the controls and stores the cell type before the second dialog
 * opens. In the first dialog, typed colours go from the fields to the arrays in fields and then to
 * a swatch, while a chosen colour goes from the chooser to the array and then to the fields.
 */
#include "display/wx/cunitcell.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <functional>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "display/wx/colourswatch.h"
#include "display/wx/stylecontrols.h"

namespace {
// The red, green and blue ids of a colour must stay consecutive, because dodialog counts up from
// the first: IDC_EDITER + 2 is 6129, the blue field of the edges. The captions of both dialogs
// share ID_LABEL.
enum {
  ID_LABEL = 6001,
  IDC_SHOW = 6022,
  ID_CELLTYPE = 6025,
  ID_STYLE3D = 6039,
  ID_FACELABEL = 6103,
  ID_EDGELABEL = 6072,
  ID_DISPLACEMENTS = 6094,
  ID_PATTERNLABEL = 6104,
  ID_PENLABEL = 6107,
  ID_DASHED = 6111,
  IDC_EDITER = 6127,
  IDC_EDITEG = 6128,
  IDC_EDITEB = 6129,
  IDC_EDITPEN = 6134,
  IDC_REPLOT = 6148,
  IDC_EDITOPAC = 6161,
  IDC_EDITRAD = 6169,
  ID_EDGESWATCH = 6199,
  ID_EDGECOLOR = 6200,
  ID_PATTERN = 6204,
  ID_INSCALING = 6207,
  ID_SHOWCELL = 6210,
  IDC_EDITFR = 6626,
  IDC_EDITFG = 6627,
  IDC_EDITFB = 6628,
  ID_FACESWATCH = 6629,
  ID_FACECOLOR = 6630,
  ID_RADIUSLABEL = 8068,
  // the displacements dialog
  ID_VECTOR1 = 6029,
  IDC_EDITD1 = 6030,
  ID_VECTOR2 = 6031,
  ID_VECTOR3 = 6035,
  IDC_EDITD2 = 6057,
  IDC_EDITD3 = 6058,
  ID_HEADING = 6181,
};

// One row as the major dimension puts all choices side by side. A choice is known by its place in
// items, which is what DDX_Radio binds, so the order of the captions matters: of "Edges only",
// "Faces only " and "Both", the last is 2.
wxRadioBox* radiorow(wxWindow* p, int id, const wxString& caption, std::initializer_list<wxString> items) {
  const wxArrayString list(items.size(), items.begin());
  return new wxRadioBox(p, id, caption, wxDefaultPosition, wxDefaultSize, list, 1, wxRA_SPECIFY_ROWS);
}

}  // namespace

// ---- Unit-Cell Display

bool Cunitcell::dodialog(wxWindow* parent) {
  fields = loadunitcell();
  // Must be false before the controls exist and are filled, so that early text and paint events do
  // not read unfinished controls back into fields.
  initialised = false;
  if (!initvalidialog(parent, "Unit-Cell Display", "STR_INPUT2_UNITCELL")) return false;
  wxDesignerfunc();
  CellDisplayFields& f = fields;
  DDX_Check(ID_SHOWCELL, f.shown);
  DDX_Check(IDC_REPLOT, f.replot);
  DDX_Check(ID_DASHED, f.dashed);
  DDX_Check(ID_INSCALING, f.inscaling);
  DDX_CBIndex(ID_PATTERN, f.pattern);
  DDX_Radio(IDC_SHOW, f.show);
  DDX_Radio(ID_CELLTYPE, f.celltype);
  DDX_Radio(ID_STYLE3D, f.style3d);
  for (int k = 2; k >= 0; --k) DDX_Text(IDC_EDITER + k, f.edge[k], true, 0, 255);
  for (int k = 2; k >= 0; --k) DDX_Text(IDC_EDITFR + k, f.face[k], true, 0, 255);
  DDX_Text(IDC_EDITPEN, f.pen);
  DDX_Text(IDC_EDITOPAC, f.opacity);
  DDX_Text(IDC_EDITRAD, f.radius);
  TransferDataToWindow();
  // From here on each change in a colour field reads the controls back into fields and repaints
  // the swatch of its group.
  initialised = true;
  if (MyShowModal() != ID_DIALOG_OK) return false;
  storeunitcell(f);
  // With Replot off the result is false although the settings were stored, so false covers both
  // Cancel and OK without a redraw.
  return f.replot;
}

void Cunitcell::wxDesignerfunc() {
  const int b = wxgen.border;
  const int centred = wxALL | wxALIGN_CENTER_VERTICAL;
  auto label = [this](const wxString& text, int id) { return new wxStaticText(this, id, text); };
  const wxSize button(100, dialogControlHeight());
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  row1->Add(checkbox(this, ID_SHOWCELL, "Show unit cell"), 0, centred, b);
  row1->Add(checkbox(this, IDC_REPLOT, "Replot"), 0, centred, b);
  row1->Add(helpcancelokrow(this), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row1, 0, wxALL | wxALIGN_RIGHT, b);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  row2->Add(radiorow(this, IDC_SHOW, "Show", {"Edges only", "Faces only ", "Both"}), 0, wxALL, b);
  row2->Add(new wxButton(this, ID_DISPLACEMENTS, "Displacements...", wxDefaultPosition, standardcontrol()), 0,
            centred, b);
  top->Add(row2, 0, wxALL, b);

  auto* row3 = new wxBoxSizer(wxHORIZONTAL);
  row3->Add(checkbox(this, ID_DASHED, "Dashed"), 0, centred, b);
  row3->Add(checkbox(this, ID_INSCALING, "Include in scaling"), 0, centred, b);
  row3->Add(radiorow(this, ID_CELLTYPE, "Use unit cell", {"Bravais", "Primitive"}), 0, wxALL, b);
  top->Add(row3, 0, wxALL, b);

  auto* row4 = new wxBoxSizer(wxHORIZONTAL);
  row4->Add(radiorow(this, ID_STYLE3D, "Edges in 3D", {"Lines", "Cylinders -"}), 0, wxALL, b);
  row4->Add(label("radius:", ID_RADIUSLABEL), 0, centred, b);
  row4->Add(textedit(this, IDC_EDITRAD, "IDC_EDITRAD", 56), 0, centred, b);
  top->Add(row4, 0, wxALL, b);

  // The two colour groups: the colour row, then the group's own row.
  auto patternrow = [&] {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label("Black-and-white pattern:", ID_PATTERNLABEL), 0, centred, b);
    row->Add(shadechoice(this, ID_PATTERN, 100), 0, wxALL, b);
    row->Add(label("Pen number:", ID_PENLABEL), 0, centred, b);
    row->Add(textedit(this, IDC_EDITPEN, "IDC_EDITPEN", 42), 0, wxALL, b);
    return row;
  };
  auto opacityrow = [&] {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label("Opacity:", ID_LABEL), 0, centred, b);
    row->Add(textedit(this, IDC_EDITOPAC, "IDC_EDITOPAC", 56), 0, wxALL, b);
    return row;
  };
  // One entry for each colour group. The rgb pointers lead into fields, to the same arrays that
  // dodialog binds to the text fields. The last row of a group is held as a function, so its
  // controls are made inside the loop, after the group's colour fields; wx moves the focus with
  // Tab in the order of creation.
  const struct {
    const char* caption;
    int label;
    int ids[3];
    const char* names[3];
    int swatch;
    int* rgb;
    int button;
    const char* text;    // of the button
    const char* prompt;  // of the chooser
    std::function<wxSizer*()> own;
  } groups[] = {
      {"Edges", ID_EDGELABEL, {IDC_EDITER, IDC_EDITEG, IDC_EDITEB}, {"IDC_EDITER", "IDC_EDITEG", "IDC_EDITEB"},
       ID_EDGESWATCH, fields.edge, ID_EDGECOLOR, "Select  Color...", " unit cell", patternrow},
      {"Faces (3D only)", ID_FACELABEL, {IDC_EDITFR, IDC_EDITFG, IDC_EDITFB}, {"IDC_EDITFR", "IDC_EDITFG", "IDC_EDITFB"},
       ID_FACESWATCH, fields.face, ID_FACECOLOR, "Select Color...", "unit cell", opacityrow},
  };
  for (const auto& g : groups) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, g.caption);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(label("Color (RGB - 0-255):", g.label), 0, centred, b);
    ColourSwatch* swatch = colourrow(this, line, g.ids, g.names, g.swatch, g.rgb, 48, g.button, g.text, button);
    group->Add(line);
    group->Add(g.own());
    top->Add(group, 0, wxALL, b);
    // The swatch pointer is captured by value, because it is local to one pass of the loop while
    // the handler runs later, when the user types.
    for (int id : g.ids) Bind(wxEVT_TEXT, [this, swatch](wxCommandEvent&) { followtyping(swatch); }, id);
    // The pointer and the prompt are copied out of g, since the table of groups is gone once this
    // method returns and the button is pressed after that.
    Bind(wxEVT_BUTTON, [this, rgb = g.rgb, prompt = g.prompt](wxCommandEvent&) { choosegroup(rgb, prompt); },
         g.button);
  }
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &Cunitcell::OnClickedButdisp, this, ID_DISPLACEMENTS);
}

// The edge and face buttons come here rather than straight to choosecolour, which returns after
// Cancel without filling the controls. The fill below covers that case; after OK it simply runs a
// second time.
void Cunitcell::choosegroup(int* rgb, const char* prompt) {
  choosecolour(rgb, prompt);
  // A field left with text that does not convert shows its last valid value again.
  initialised = false;
  TransferDataToWindow();
  initialised = true;
}

// The cell type has to be stored before the second dialog opens: ucdispvector is given only a row
// number, so it cannot see a choice that is still just in fields. Reading the controls first makes
// sure the choice is the one on the screen. With "Primitive" just picked, that is the type stored.
void Cunitcell::OnClickedButdisp(wxCommandEvent&) {
  TransferDataFromWindow();
  storecelltype(fields);
  Cucdisp displacements;
  (void)displacements.dodialog(this);
}

// ---- Unit-Cell Displacements

int Cucdisp::dodialog(wxWindow* parent) {
  // The dialog edits this copy, so Cancel leaves bc.celldisp as it was.
  for (int i = 0; i < 3; ++i) disp[i] = bc.celldisp[i];
  if (!initvalidialog(parent, "Unit-Cell Displacements", "STR_INPUT2_UCDISP")) return 0;
  wxDesignerfunc();
  DDX_Text(IDC_EDITD1, disp[0]);
  DDX_Text(IDC_EDITD2, disp[1]);
  DDX_Text(IDC_EDITD3, disp[2]);
  (void)OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // The shift is written here without waiting for the first dialog, whose own Cancel does not take
  // it back.
  for (int i = 0; i < 3; ++i) bc.celldisp[i] = disp[i];
  return 1;
}

// Runs after wxDesignerfunc, because it finds the labels by id and replaces their placeholder
// texts. The three label ids are 6029, 6031 and 6035, not consecutive, so they are listed rather
// than counted up from the first.
bool Cucdisp::OnInitDialog() {
  const int labels[] = {ID_VECTOR1, ID_VECTOR2, ID_VECTOR3};
  for (int row = 0; row < 3; ++row) SetDlgItemText(labels[row], wxString::FromUTF8(ucdispvector(row)));
  // Shorter than the text the label was made with, so it fits the room laid out for it.
  SetDlgItemText(ID_HEADING, "Displacements for unit cell");
  return true;
}

void Cucdisp::wxDesignerfunc() {
  const int b = wxgen.border;
  const int centred = wxALL | wxALIGN_CENTER_VERTICAL;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(helpcancelokrow(this), 0, wxALL | wxALIGN_RIGHT, b);
  top->Add(new wxStaticText(this, ID_HEADING, "Displacements of unit cell on lattice vectors:"), 0, wxALL, b);
  top->Add(new wxStaticText(this, ID_LABEL, "Components in structure axes:"), 0, wxALL, b);
  auto* grid = new wxFlexGridSizer(2);
  // The placeholders stand for the longest expected vector texts: the fit at the end sizes the
  // column by them, before OnInitDialog puts in the real ones.
  const struct {
    int label;
    const char* placeholder;
    int field;
    const char* name;
  } rows[] = {
      {ID_VECTOR1, "Vector 1: 1234.678 1234.678 1234.678  xx", IDC_EDITD1, "IDC_EDITD1"},
      {ID_VECTOR2, "Vector 2: 1234.678 1234.678 1234.678 xx", IDC_EDITD2, "IDC_EDITD2"},
      {ID_VECTOR3, "Vector 3: 1234.678 1234.678 1234.678 xx", IDC_EDITD3, "IDC_EDITD3"},
  };
  for (const auto& r : rows) {
    grid->Add(new wxStaticText(this, r.label, r.placeholder), 0, centred, b);
    grid->Add(LetteringDialog::textedit(this, r.field, r.name, 60), 0, wxALL, b);
  }
  top->Add(grid, 0, wxALL, b);
  SetSizerAndFit(top);
}
