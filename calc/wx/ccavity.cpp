// The cavity parameters dialog.
#include "calc/wx/ccavity.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "calc/cavlist.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/wx/dialogutil.h"
#include "display/wx/cpalcols.h"
#include "input/wx/recordcontrols.h"

namespace {
// Sizers, value bindings, event bindings and the swatch lookup all reach a control through its id,
// so each id must stay unique within the dialog.
enum {
  ID_SPACING = 6603,
  ID_RADIUS = 6110,
  ID_SHOWFACES = 6614,
  ID_LIST = 6615,
  ID_RED1 = 6196,
  ID_GREEN1 = 6197,
  ID_BLUE1 = 6011,
  ID_SWATCH1 = 6199,
  ID_COLOUR1 = 6200,
  ID_RED2 = 6124,
  ID_GREEN2 = 6604,
  ID_BLUE2 = 6155,
  ID_SWATCH2 = 6605,
  ID_COLOUR2 = 6606,
  ID_SURFLABEL = 6104,
  ID_SURFPAT = 6607,
  ID_FACELABEL = 6105,
  ID_FACEPAT = 6133,
  ID_OFFA = 6608,
  ID_OFFB = 6609,
  ID_OFFC = 6610,
  ID_CELLSA = 6611,
  ID_CELLSB = 6612,
  ID_CELLSC = 6613,
  ID_POROSITY = 6181,
};

// The component in a colour field as typed, when it is a whole number.
void takecomponent(wxWindow* dialog, int id, int& value) {
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
  long v = 0;
  // Empty or half-typed text such as "12a" fails to convert and leaves the old value. There is no
  // range check here, so a typed 300 stays in the field's value until validation.
  if (field && field->GetValue().ToLong(&v)) value = static_cast<int>(v);
}

}  // namespace

// Edits collect in the member `fields` and reach storecavityfields only after OK; its result is
// then returned. Cancelling and listing both return 0.
int Ccavity::dodialog(wxWindow* parent) {
  fields = cavityfields();
  // Keeps followtyping from reading the controls back into `fields` while they are being built and
  // bound.
  ready = false;
  listing_ = false;
  if (!initvalidialog(parent, "Cavity Mode Parameters", "STR_CAVITY")) return 0;
  wxDesignerfunc();
  // A reference, not a copy: the bound controls, the colour picker and followtyping must all work
  // on the same member values.
  CavityFields& f = fields;
  DDX_Text(ID_SPACING, f.spacing);
  DDX_Text(ID_RADIUS, f.radius, true, 0.0, 100.0);
  DDX_Check(ID_SHOWFACES, f.showfaces);
  const struct {
    int id;
    int* value;
  } components[] = {{ID_RED1, &f.red1},   {ID_GREEN1, &f.green1}, {ID_BLUE1, &f.blue1},
                    {ID_RED2, &f.red2},   {ID_GREEN2, &f.green2}, {ID_BLUE2, &f.blue2}};
  for (const auto& c : components) DDX_Text(c.id, *c.value, true, 0, 255);
  DDX_CBIndex(ID_SURFPAT, f.surfpat);
  DDX_CBIndex(ID_FACEPAT, f.facepat);
  const int offsets[3] = {ID_OFFA, ID_OFFB, ID_OFFC}, cells[3] = {ID_CELLSA, ID_CELLSB, ID_CELLSC};
  for (int a = 0; a < 3; ++a) {
    DDX_Text(offsets[a], f.offset[a], true, 0.0, 0.9999);
    DDX_Text(cells[a], f.cells[a], true, 1, 20);
  }
  SetDlgItemText(ID_POROSITY, wxString::Format("Porosity: %5.2f", cav.porosity));

  ready = true;
  const int result = MyShowModal();
  // Tested before the result, because OnButlist ends the dialog with a plain 0. It sets the flag
  // only after a successful transfer, so f.radius is the radius as typed; the other edits are
  // dropped.
  if (listing_) {
    // Only the radius of this opening counts for the listing.
    cav.radius = f.radius;
    listcav();
    return 0;
  }
  if (result != ID_DIALOG_OK) return 0;
  return storecavityfields(f);
}

// Must run before the value bindings in dodialog, which look the controls up by the ids given
// here.
void Ccavity::wxDesignerfunc() {
  const int b = wxgen.border;
  const wxSize field(70, dialogControlHeight()), small(50, dialogControlHeight()), swatch(40, dialogControlHeight());
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto text = [&](int id, const char* name, wxSize size) {
    return new wxTextCtrl(this, id, "", wxDefaultPosition, size, wxTE_PROCESS_ENTER, wxDefaultValidator, name);
  };
  auto label = [&](wxSizer* s, const char* t, int id = wxID_ANY) {
    s->Add(new wxStaticText(this, id, t), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  };

  auto* grid = new wxFlexGridSizer(2);
  label(grid, "Grid spacing (A):");
  grid->Add(text(ID_SPACING, "IDC_EDITGRIDINT", field), 0, wxALL, b);
  label(grid, "Particle radius (A):");
  grid->Add(text(ID_RADIUS, "IDC_EDITRAD", field), 0, wxALL, b);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(grid, 0, wxALL, b);
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(new wxCheckBox(this, ID_SHOWFACES, "Show cell faces"), 0, wxALL, b);
  side->Add(new wxButton(this, ID_LIST, "List Coords", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  head->Add(side, 0, wxALL, b);
  top->Add(head, 0, wxALL, b);

  auto* colours = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Colors (RGB - 0-255)"), wxVERTICAL);
  const struct {
    const char* title;
    int ids[3];
    const char* names[3];
    int swatch, button;
    const char* buttontext;
  } rows[] = {
      {"Outer surface:", {ID_RED1, ID_GREEN1, ID_BLUE1}, {"IDC_EDITR", "IDC_EDITG", "IDC_EDITB"}, ID_SWATCH1,
       ID_COLOUR1, "Select Outer Color..."},
      {"Cell faces/Inner:", {ID_RED2, ID_GREEN2, ID_BLUE2}, {"IDC_EDITRB", "IDC_EDITGB", "IDC_EDITBB"}, ID_SWATCH2,
       ID_COLOUR2, "Select Inner Color..."},
  };
  for (const auto& r : rows) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* name = new wxStaticText(this, wxID_ANY, r.title, wxDefaultPosition, wxSize(110, -1));
    row->Add(name, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    for (int c = 0; c < 3; ++c) row->Add(text(r.ids[c], r.names[c], small), 0, wxALL, b);
    // An empty text control that only reserves the rectangle; OnPaint draws the colour there.
    row->Add(new wxStaticText(this, r.swatch, "", wxDefaultPosition, swatch), 0, wxALL, b);
    row->Add(new wxButton(this, r.button, r.buttontext), 0, wxALL, b);
    colours->Add(row);
  }
  top->Add(colours, 0, wxALL | wxEXPAND, b);

  auto* shades = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Black-and-white patterns (shades)"), wxHORIZONTAL);
  label(shades, "Surface:", ID_SURFLABEL);
  shades->Add(new wxChoice(this, ID_SURFPAT, wxDefaultPosition, wxDefaultSize, shadechoices()), 0, wxALL, b);
  label(shades, "Cell faces:", ID_FACELABEL);
  shades->Add(new wxChoice(this, ID_FACEPAT, wxDefaultPosition, wxDefaultSize, shadechoices()), 0, wxALL, b);
  top->Add(shades, 0, wxALL | wxEXPAND, b);

  // Five columns filled row by row: blank, a, b, c, blank; then label, three fields, note; then
  // label, three fields, blank. Dropping a spacer would shift every later item by one cell.
  auto* place = new wxFlexGridSizer(5);
  place->AddSpacer(0);
  for (const char* axis : {"a", "b", "c"}) place->Add(new wxStaticText(this, wxID_ANY, axis), 0, wxALIGN_CENTER);
  place->AddSpacer(0);
  label(place, "Offset (fraction of unit cell):");
  // The first element spells out std::pair so that the type of the list can be deduced; the bare
  // braces after it convert to that type.
  for (auto [id, name] : {std::pair{ID_OFFA, "IDC_EDITOFFA"}, {ID_OFFB, "IDC_EDITOFFB"}, {ID_OFFC, "IDC_EDITOFFC"}})
    place->Add(text(id, name, small), 0, wxALL, b);
  label(place, "(Must calculate)");
  label(place, "Number of unit cells:");
  for (auto [id, name] : {std::pair{ID_CELLSA, "IDC_EDITNA"}, {ID_CELLSB, "IDC_EDITNB"}, {ID_CELLSC, "IDC_EDITNC"}})
    place->Add(text(id, name, small), 0, wxALL, b);
  place->AddSpacer(0);
  top->Add(place, 0, wxALL, b);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  // The placeholder text is replaced by the porosity in dodialog. Proportion 1 gives this control
  // the spare width of the row.
  bottom->Add(new wxStaticText(this, ID_POROSITY, "Static0"), 1, wxALL | wxALIGN_CENTER_VERTICAL, b);
  addokcancelhelp(this, bottom);
  top->Add(bottom, 0, wxALL | wxEXPAND, b);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, &Ccavity::OnButcolor, this, ID_COLOUR1);
  Bind(wxEVT_BUTTON, &Ccavity::OnButcolorb, this, ID_COLOUR2);
  Bind(wxEVT_BUTTON, &Ccavity::OnButlist, this, ID_LIST);
  Bind(wxEVT_PAINT, &Ccavity::OnPaint, this);
  // Despite their names these handlers are bound to text changes, so they run at each edit and not
  // when a field loses focus.
  for (int id : {ID_GREEN1, ID_RED1, ID_BLUE1}) Bind(wxEVT_TEXT, &Ccavity::OnKillfocusEdit, this, id);
  for (int id : {ID_GREEN2, ID_RED2, ID_BLUE2}) Bind(wxEVT_TEXT, &Ccavity::OnKillfocusEditb, this, id);
}

// The transfer comes first so that the picker starts from the typed numbers and unsaved edits
// elsewhere survive the rewrite of the controls below. An invalid entry in any checked field
// therefore keeps the picker from opening. The colour passes to and from the picker through
// wxgen.curcolor; when it is cancelled the three components stay as they were.
void Ccavity::choosecolour(int& red, int& green, int& blue) {
  if (!Validate() || !TransferDataFromWindow()) return;
  wxgen.curcolor = static_cast<unsigned>(rgb2cref(red, green, blue));
  if (!Cpalcols().dodialog("Cavities", this)) return;
  red = cref2rgb(wxgen.curcolor, 0);
  green = cref2rgb(wxgen.curcolor, 1);
  blue = cref2rgb(wxgen.curcolor, 2);
  // Without this, a text event from the first rewritten field would read the others back while
  // they still show old text. Changing 200, 200, 200 to 10, 20, 30, the event for red would put
  // green back to 200 before its control was written.
  ready = false;
  TransferDataToWindow();
  ready = true;
  // followtyping was switched off during the transfer and so requested no repaint of the swatch.
  Refresh();
}

void Ccavity::OnButcolor(wxCommandEvent&) { choosecolour(fields.red1, fields.green1, fields.blue1); }
void Ccavity::OnButcolorb(wxCommandEvent&) { choosecolour(fields.red2, fields.green2, fields.blue2); }

// Typing repaints the swatch at once; the fields are checked when they are left or on OK.
void Ccavity::followtyping(int redid, int greenid, int blueid, int& red, int& green, int& blue, int swatch) {
  if (!ready) return;
  takecomponent(this, redid, red);
  takecomponent(this, greenid, green);
  takecomponent(this, blueid, blue);
  // GetRect is relative to the parent, which is this dialog, so it can go straight to RefreshRect.
  // Passing false skips erasing the background, which would flicker at each keystroke.
  if (wxWindow* box = FindWindow(swatch)) RefreshRect(box->GetRect(), false);
}

void Ccavity::OnKillfocusEdit(wxCommandEvent&) {
  followtyping(ID_RED1, ID_GREEN1, ID_BLUE1, fields.red1, fields.green1, fields.blue1, ID_SWATCH1);
}
void Ccavity::OnKillfocusEditb(wxCommandEvent&) {
  followtyping(ID_RED2, ID_GREEN2, ID_BLUE2, fields.red2, fields.green2, fields.blue2, ID_SWATCH2);
}

// The colours come from `fields`, not from the text controls, so whoever changes a component must
// also request a repaint.
void Ccavity::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  drawcolorbox(&dc, this, fields.red1, fields.green1, fields.blue1, ID_SWATCH1);
  drawcolorbox(&dc, this, fields.red2, fields.green2, fields.blue2, ID_SWATCH2);
}

// Only leaves the dialog; dodialog makes the listing once the modal loop has ended. With invalid
// input the dialog stays open and the flag stays unset.
void Ccavity::OnButlist(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  listing_ = true;
  EndModal(0);
}
