/*
 * Runs the crystal axes dialog in one pass: it loads the settings into a field record, builds the
 * controls, ties each one to its field, fills them, shows the dialog and stores the record on OK.
 * The controls must exist before they can be tied, and the fields must outlive the modal loop
 * because the controls write straight into them. The mouse button is a second way out: it stores
 * the fields by its own route and ends the dialog with a private code, which the caller sees as a
 * plain false.
 */
#include "display/wx/caxesunit.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/validate.h>

#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "display/wx/colourswatch.h"
#include "display/wx/stylecontrols.h"

using namespace StyleId;

namespace {

// The end code of "Locate With Mouse": neither OK nor Cancel.
constexpr int LOCATECODE = 16;

}  // namespace

bool Caxesunit::dodialog(wxWindow* parent) {
  fields = loadaxes();
  // wxWidgets text controls also send change events when the program fills them. The flag is false
  // for that whole time and turns true just before the modal loop.
  initialised = false;
  uselettering(nullptr, &axilet, "Select Font for Axis Labels");
  if (!initvalidialog(parent, "Display of Crystal Axes", "STR_INPUT2_AXESUNIT")) return false;
  wxDesignerfunc();
  DDX_Radio(SHOW, fields.show);
  DDX_Check(REPLOT, fields.replot);
  DDX_Check(DASHED, fields.dashed);
  DDX_CBIndex(FRONTSHADE, fields.pattern);
  // The ids from FRONTR on must run red, green, blue without a gap, in step with rgb: k = 2 ties
  // FRONTR + 2 to rgb[2], the blue value. Each accepts 0 to 255.
  for (int k = 2; k >= 0; --k) DDX_Text(FRONTR + k, fields.rgb[k], true, 0, 255);
  DDX_Text(FRONTPEN, fields.pen);
  DDX_Text(SCALE, fields.scale);
  DDX_Text(HORIZONTAL, fields.horizontal);
  DDX_Text(VERTICAL, fields.vertical);
  DDX_Check(INSCALING, fields.inscaling);
  DDX_Text(FRONTBACK, fields.frontback);
  DDX_Check(LABELS, fields.labels);
  DDX_Radio(PROJECTION, fields.projection);
  DDX_Check(USEPSFONT, fields.usepsfont);
  DDX_Text(PSFONT, fields.psfont, PSFONTMAX);
  DDX_Text(RADIUS, fields.radius);
  DDX_Radio(STYLE3D, fields.style3d);
  DDX_Radio(POSITION, fields.position);
  DDX_Text(OFFSET, fields.offset);
  DDX_Radio(GENMODE, fields.genmode);
  DDX_Check(ONEENDED, fields.oneended);
  TransferDataToWindow();
  // Replaces the caption that the layout gave this label, so it has to come after
  // wxDesignerfunc().
  SetDlgItemText(OFFSETCAPTION, axesoffsetcaption());
  showfont();
  initialised = true;
  // LOCATECODE leaves here too, without storeaxes(), because OnButmouse has already stored the
  // fields by then.
  if (MyShowModal() != ID_DIALOG_OK) return false;
  storeaxes(fields);
  return fields.replot;
}

void Caxesunit::wxDesignerfunc() {
  const int b = wxgen.border;
  const int h = dialogControlHeight();
  const int centred = wxALL | wxALIGN_CENTER_VERTICAL;
  // The fixed dimension is 1, so the items stand in one row, or in one column when `column` is
  // true, as for the four corner positions. DDX_Radio exchanges the choice as a number, so
  // reordering the items changes what a stored value means.
  auto radio = [this](int id, const wxString& caption, std::initializer_list<wxString> items, bool column = false) {
    const wxArrayString list(items.size(), items.begin());
    return new wxRadioBox(this, id, caption, wxDefaultPosition, wxDefaultSize, list, 1,
                          column ? wxRA_SPECIFY_COLS : wxRA_SPECIFY_ROWS);
  };
  auto label = [this](const wxString& text, int id = wxID_ANY) { return new wxStaticText(this, id, text); };
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  row1->Add(radio(SHOW, "Show", {"No axes", "Movable axes", "Corner axes"}), 0, wxALL, b);
  row1->Add(checkbox(this, REPLOT, "Replot"), 0, centred, b);
  row1->Add(helpcancelokrow(this), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row1, 0, wxALL, b);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  auto* colours = new wxStaticBoxSizer(wxVERTICAL, this, "Colors");
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  line->Add(label("Color (RGB):"), 0, centred, b);
  ColourSwatch* swatch = colourrow(this, line, {FRONTR, FRONTG, FRONTB}, {"IDC_EDITR", "IDC_EDITG", "IDC_EDITB"},
                                   FRONTSWATCH, fields.rgb, 40, FRONTCOLOR, "Select  Color...", standardcontrol());
  colours->Add(line);
  auto* line2 = new wxBoxSizer(wxHORIZONTAL);
  line2->Add(label("B/w pattern:"), 0, centred, b);
  line2->Add(shadechoice(this, FRONTSHADE, 75), 0, wxALL, b);
  line2->Add(label("Pen number:"), 0, centred, b);
  line2->Add(textedit(this, FRONTPEN, "IDC_EDITPEN", 42), 0, wxALL, b);
  colours->Add(line2);
  row2->Add(colours, 0, wxALL, b);
  auto* labels = new wxStaticBoxSizer(wxVERTICAL, this, "Labels");
  auto* line3 = new wxBoxSizer(wxHORIZONTAL);
  line3->Add(checkbox(this, LABELS, "Labels"), 0, centred, b);
  line3->Add(new wxButton(this, FONT, "Font", wxDefaultPosition, wxSize(50, h)), 0, wxALL, b);
  labels->Add(line3);
  // The long sample counts towards the width that SetSizerAndFit() works out below, before
  // dodialog() calls showfont().
  labels->Add(label("Times New Roman abcdefghijkl special 9999 pt", ID_FONTTEXT), 0, wxALL, b);
  auto* line4 = new wxBoxSizer(wxHORIZONTAL);
  line4->Add(checkbox(this, USEPSFONT, "Use PostScript font:"), 0, centred, b);
  line4->Add(textedit(this, PSFONT, "IDC_EDITPS", 120), 0, wxALL, b);
  labels->Add(line4);
  row2->Add(labels, 0, wxALL, b);
  top->Add(row2, 0, wxALL, b);

  auto* row3 = new wxBoxSizer(wxHORIZONTAL);
  row3->Add(label("Scale factor:"), 0, centred, b);
  row3->Add(textedit(this, SCALE, "IDC_EDITSCALE", 53), 0, centred, b);
  row3->Add(radio(STYLE3D, "Edges in 3D", {"Lines", "Cylinders -"}), 0, wxALL, b);
  row3->Add(label("radius:"), 0, centred, b);
  row3->Add(textedit(this, RADIUS, "IDC_EDITRAD", 48), 0, centred, b);
  row3->Add(radio(GENMODE, "Input=generated mode", {"Cartesian", "Structure"}), 0, wxALL, b);
  top->Add(row3, 0, wxALL, b);

  auto* row4 = new wxBoxSizer(wxHORIZONTAL);
  auto* movable = new wxStaticBoxSizer(wxVERTICAL, this, "Movable axes");
  auto* line5 = new wxBoxSizer(wxHORIZONTAL);
  line5->Add(checkbox(this, DASHED, "Dashed"), 0, centred, b);
  line5->Add(checkbox(this, ONEENDED, "One-ended"), 0, centred, b);
  line5->Add(checkbox(this, INSCALING, "Include in scaling"), 0, centred, b);
  line5->Add(radio(PROJECTION, "Projection", {"Orthographic", "Perspective"}), 0, wxALL, b);
  movable->Add(line5);
  auto* displacements = new wxStaticBoxSizer(wxHORIZONTAL, this, "Displacements");
  // Three columns, filled row by row: the three edits take the first row and the three captions
  // the second, so both must be added in the same order. The fourth cell, "Horizontal", thus lands
  // under the first edit.
  auto* edits = new wxFlexGridSizer(3);
  edits->Add(textedit(this, HORIZONTAL, "IDC_EDITH", 64), 0, wxALL, b);
  edits->Add(textedit(this, VERTICAL, "IDC_EDITV", 64), 0, wxALL, b);
  edits->Add(textedit(this, FRONTBACK, "IDC_EDITFB", 64), 0, wxALL, b);
  for (const char* text : {"Horizontal", "Vertical", "Front-back"}) edits->Add(label(text), 0, wxALL, b);
  displacements->Add(edits);
  displacements->Add(new wxButton(this, LOCATE, "Locate With Mouse", wxDefaultPosition, standardcontrol()), 0, centred,
                     b);
  movable->Add(displacements, 0, wxALL, b);
  row4->Add(movable, 0, wxALL, b);
  auto* corner = new wxStaticBoxSizer(wxVERTICAL, this, "Corner axes");
  corner->Add(radio(POSITION, "Position", {"Lower left", "Upper left", "Upper right", "Lower right"}, true), 0,
              wxALL, b);
  auto* line6 = new wxBoxSizer(wxHORIZONTAL);
  line6->Add(label("Offset ( in ):", OFFSETCAPTION), 0, centred, b);
  line6->Add(textedit(this, OFFSET, "IDC_EDITOFF", 40), 0, wxALL, b);
  corner->Add(line6);
  row4->Add(corner, 0, wxALL, b);
  top->Add(row4, 0, wxALL, b);
  SetSizerAndFit(top);

  followgroup(FRONTR, swatch, FRONTCOLOR, fields.rgb, "axes or unit cell");
  Bind(wxEVT_BUTTON, &Caxesunit::OnClickedButfont, this, FONT);
  Bind(wxEVT_BUTTON, &Caxesunit::OnButmouse, this, LOCATE);
}

// Calls each validator itself and drops the result, whereas TransferDataFromWindow() stops at the
// first failure. Looking at direct children is enough because the controls are created with the
// dialog as parent, even those laid out inside a static box.
void Caxesunit::transfereach() {
  for (wxWindow* child : GetChildren())
    if (wxValidator* v = child->GetValidator()) (void)v->TransferFromWindow();
}

// Declining the question leaves the dialog open with nothing read or stored. After OK the order
// matters: the controls are read into the fields first, then the fields are stored, and only then
// does the modal loop end.
void Caxesunit::OnButmouse(wxCommandEvent&) {
  if (ui().ask("Next click in graphics window will locate the crystal axes", "", MB_OK | MB_CANCEL) != MB_OK) return;
  transfereach();
  storeaxeslocate(fields);
  EndModal(LOCATECODE);
}
