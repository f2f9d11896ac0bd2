// Input atom editor notebook.
#include "input/wx/catomsnote.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <iterator>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/fieldtext.h"
#include "core/records.h"
#include "core/wx/csavechange.h"
#include "core/wx/cursors.h"
#include "core/wx/dialogutil.h"
#include "core/wx/helpconnection.h"
#include "display/wx/cpalcols.h"
#include "display/wx/cprotein.h"
#include "input/wx/recordcontrols.h"

// Runs a modal notebook that edits one atom at a time through the copies in fields. dodialog reads
// the atom, builds the pages its state asks for, binds their controls to fields, fills them and
// waits for a button. OK, Last and Next go through takeover, which validates the pages and moves
// them into fields; the atomedit functions then receive the result, and showatom loads the next
// atom into the same controls. fillready is false while the program itself writes controls, so
// that the text handlers do not read a half-filled page. theatomsnote is set only while dodialog
// runs, for the paint handler of the Basic page.
Catomsnote* theatomsnote = nullptr;

namespace {
enum {
  ID_LAST = 7701, ID_NEXT = 7702,
  // Basic
  ID_X = 7710, ID_Y = 7711, ID_Z = 7712, ID_SHUBNIKOV = 7713, ID_LABEL = 7714, ID_TYPE = 7715, ID_RADIUS = 7716,
  ID_PROTEIN = 7717,
  ID_RIMR = 7720, ID_RIMG = 7721, ID_RIMB = 7722, ID_RIMSWATCH = 7723, ID_RIMBUTTON = 7724,
  ID_FILLR = 7725, ID_FILLG = 7726, ID_FILLB = 7727, ID_FILLSWATCH = 7728, ID_FILLBUTTON = 7729,
  ID_RIMPAT = 7730, ID_FILLPAT = 7731, ID_PEN = 7732, ID_WIDTH = 7733,
  // Onradiobuttons subtracts this id to get the pattern back, so the seven ids must stay
  // consecutive: 7743 - 7740 gives pattern 3.
  ID_HACH0 = 7740,  // to 7746
  // Outside the run 7740 to 7746, so the range bound to Onradiobuttons does not take it in.
  ID_HACHNONE = 7749,
  ID_SPACING = 7747, ID_USESHADE = 7748,
  // optional pages
  ID_TFHEAD = 7750, ID_TFTYPE = 7751, ID_COEF0 = 7752,  // to 7757
  ID_VECHEAD = 7760, ID_VECX = 7761, ID_VECY = 7762, ID_VECZ = 7763, ID_VECLEN = 7764,
  // Row labels and distances are addressed as base + r for r below INDIVFORMS. With eight rows the
  // last label, 7773 + 7 = 7780, would collide with ID_DIST0.
  ID_CDHEAD = 7770, ID_RESET1 = 7771, ID_CDCOLS = 7772, ID_ROWLABEL0 = 7773,  // to 7778
  ID_DIST0 = 7780,                                                              // to 7785
  ID_SLHEAD = 7790, ID_SLHKL = 7791, ID_OFFSET = 7792, ID_RESET2 = 7793,
};

// The built-in pictures of hachure patterns 0 to 6.
const unsigned hachurepictures[7] = {9, 10, 5, 1, 6, 7, 8};

wxButton* button(wxWindow* parent, int id, const wxString& label) {
  return new wxButton(parent, id, label, wxDefaultPosition, dialogButtonSize());
}

// Starts out empty: the value comes later from fill, through the binding made in bindpages.
wxTextCtrl* field(wxWindow* parent, int id, int width, const char* name = "") {
  return new wxTextCtrl(parent, id, "", wxDefaultPosition, wxSize(width, dialogControlHeight()), 0,
                        wxDefaultValidator, name);
}

wxStaticText* label(wxWindow* parent, const wxString& text, int id = wxID_ANY) {
  return new wxStaticText(parent, id, text);
}

// A page's heading line, wide enough for the label and the three coordinates.
wxStaticText* heading(wxWindow* parent, int id) {
  auto* t = new wxStaticText(parent, id, "", wxDefaultPosition, wxSize(dlgtextwid(parent, wxString('x', 36)), -1));
  t->SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
  return t;
}

}  // namespace

// ---- Basic page

PntPanel::PntPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : Valipanel(parent, id, pos, size, style, name) {
  Bind(wxEVT_PAINT, &PntPanel::OnPaint, this);
}

// Draws the colours from the edit copies and not from the text controls, so a typed value shows
// only once readbasic has taken it over.
void PntPanel::OnPaint(wxPaintEvent&) {
  // Made before the early return, because wxWidgets needs a paint DC in each paint handler;
  // without it some platforms keep the area invalid and send the event again.
  wxPaintDC dc(this);
  if (!theatomsnote) return;
  const AtomFields& f = theatomsnote->fields;
  drawcolorbox(&dc, this, f.rim[0], f.rim[1], f.rim[2], ID_RIMSWATCH);
  drawcolorbox(&dc, this, f.fill[0], f.fill[1], f.fill[2], ID_FILLSWATCH);
}

// ---- the dialog

int Catomsnote::dodialog(int n, int adding, wxWindow*) {
  theatomsnote = this;
  // Its destructor resets the global on each way out of dodialog, the early returns included, so
  // no paint handler finds a pointer to an editor that has ended.
  struct Clear {
    ~Clear() { theatomsnote = nullptr; }
  } clear;
  // Atoms count from 1, so 0 and natom + 1 are both refused, before any window exists.
  if (n < 1 || n > bc.natom || !inat) return 0;
  fillready = true;
  // Must come before atomfieldsof, which needs the page flags, and before the pages are built from
  // the same flags.
  state = atomeditbegin(n, adding);
  fields = atomfieldsof(n, state.pages);
  if (!Create(nullptr, wxID_ANY, "Input Atom Parameters", wxPoint(30, 30), wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER))
    return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  notebook = new wxNotebook(this, wxID_ANY);
  basic = new PntPanel(notebook);
  pbasicFunc();
  notebook->AddPage(basic, "Basic");
  // A page the structure lacks is not created and its pointer stays null; fill, takeover,
  // bindpages and setstatic test for that.
  if (state.pages.tfpage) {
    tfacs = new Valipanel(notebook);
    ptfacsFunc();
    notebook->AddPage(tfacs, "Temp. Factors");
  }
  if (state.pages.vecpage) {
    vect = new Valipanel(notebook);
    pvectFunc();
    notebook->AddPage(vect, "Vector");
  }
  if (state.pages.cdpage) {
    cent = new Valipanel(notebook);
    pcentFunc();
    notebook->AddPage(cent, "Central Distances");
  }
  if (state.pages.slpage) {
    sloff = new Valipanel(notebook);
    psloffFunc();
    notebook->AddPage(sloff, "Slice Offset");
  }
  top->Add(notebook, 1, wxALL | wxEXPAND, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(button(this, ID_LAST, "Last"), 0, wxALL, b);
  buttons->Add(button(this, ID_NEXT, "Next"), 0, wxALL, b);
  addhelpcancelok(this, buttons);
  top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, b);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, &Catomsnote::OnOk, this, ID_DIALOG_OK);
  Bind(wxEVT_BUTTON, &Catomsnote::OnCancel, this, ID_DIALOG_CANCEL);
  Bind(wxEVT_BUTTON, &Catomsnote::OnButHelp, this, ID_DIALOG_HELP);
  Bind(wxEVT_BUTTON, &Catomsnote::Onlastbutton, this, ID_LAST);
  Bind(wxEVT_BUTTON, &Catomsnote::Onnextbutton, this, ID_NEXT);
  // The order matters from here: the bindings need the finished controls, fill needs the bindings,
  // and setstatic sets what no binding covers.
  bindpages();
  fill();
  if (wxWindow* protein = basic->FindWindow(ID_PROTEIN)) protein->Show(pdb.present != 0);
  dotitle();
  setstatic();
  scalelayout(this);
  if (showmodalwithdefault(this) != ID_DIALOG_OK) return 0;
  // OnOk closes the dialog only after takeover has succeeded, so fields holds validated values
  // here.
  atomeditok(state, fields);
  return 1;
}

void Catomsnote::pbasicFunc() {
  wxWindow* p = basic;
  const int b = wxgen.border;
  const int wide = 80, small = 50;
  auto* top = new wxBoxSizer(wxVERTICAL);

  // Four columns make two label and field pairs a row: x and y, then z and the Shubnikov box, then
  // label and type, then radius and the Protein button.
  auto* place = new wxFlexGridSizer(4, b, b);
  const struct {
    int id;
    const char* text;
  } coords[] = {{ID_X, "x:"}, {ID_Y, "y:"}, {ID_Z, "z:"}};
  for (const auto& c : coords) {
    place->Add(label(p, c.text), 0, wxALIGN_CENTER_VERTICAL);
    place->Add(field(p, c.id, wide));
  }
  place->Add(new wxCheckBox(p, ID_SHUBNIKOV, "Shubnikov"), 0, wxALIGN_CENTER_VERTICAL);
  // Fills the fourth cell beside the check box. Without it "Label:" would move up into that cell
  // and the labels after it would land in the columns meant for fields.
  place->AddSpacer(1);
  place->Add(label(p, "Label:"), 0, wxALIGN_CENTER_VERTICAL);
  place->Add(field(p, ID_LABEL, wide));
  place->Add(label(p, "Type:"), 0, wxALIGN_CENTER_VERTICAL);
  place->Add(field(p, ID_TYPE, wide));
  place->Add(label(p, "Radius:"), 0, wxALIGN_CENTER_VERTICAL);
  place->Add(field(p, ID_RADIUS, wide));
  place->Add(new wxButton(p, ID_PROTEIN, "Protein"), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(place, 0, wxALL, b);

  auto* colours = new wxStaticBoxSizer(wxVERTICAL, p, "Colors (RGB, 0-255)");
  const struct {
    const char* text;
    int ids[3];
    int swatch, button;
    const char* buttontext;
  } rows[] = {
      {"Rim:", {ID_RIMR, ID_RIMG, ID_RIMB}, ID_RIMSWATCH, ID_RIMBUTTON, "Select Rim Color"},
      {"Fill:", {ID_FILLR, ID_FILLG, ID_FILLB}, ID_FILLSWATCH, ID_FILLBUTTON, "Select Fill Color"},
  };
  for (const auto& r : rows) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(p, wxID_ANY, r.text, wxDefaultPosition, wxSize(40, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, b);
    for (int id : r.ids) row->Add(field(p, id, small), 0, wxALL, b);
    // An empty text that only holds the place: PntPanel::OnPaint draws the colour for this id, and
    // repaintswatch uses its rectangle.
    row->Add(new wxStaticText(p, r.swatch, "", wxDefaultPosition, wxSize(40, dialogControlHeight())), 0, wxALL, b);
    row->Add(new wxButton(p, r.button, r.buttontext), 0, wxALL, b);
    colours->Add(row);
  }
  top->Add(colours, 0, wxEXPAND | wxALL, b);

  auto* bw = new wxStaticBoxSizer(wxHORIZONTAL, p, "Black-and-white patterns");
  bw->Add(label(p, "Rim:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  bw->Add(new wxChoice(p, ID_RIMPAT, wxDefaultPosition, wxDefaultSize, shadechoices()), 0, wxALL, b);
  bw->Add(label(p, "Fill:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  bw->Add(new wxChoice(p, ID_FILLPAT, wxDefaultPosition, wxDefaultSize, shadechoices()), 0, wxALL, b);
  top->Add(bw, 0, wxEXPAND | wxALL, b);

  auto* pen = new wxBoxSizer(wxHORIZONTAL);
  pen->Add(label(p, "Pen no.:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  pen->Add(field(p, ID_PEN, small), 0, wxALL, b);
  pen->Add(label(p, "Line width:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  pen->Add(field(p, ID_WIDTH, small), 0, wxALL, b);
  top->Add(pen, 0, wxALL, b);

  auto* hach = new wxStaticBoxSizer(wxHORIZONTAL, p, "Hachure pattern");
  for (int k = 0; k < 7; ++k) {
    // Only the first button carries wxRB_GROUP, so the other six and the hidden one below join its
    // group and exclude one another.
    hach->Add(new wxRadioButton(p, ID_HACH0 + k, wxString::Format("%d", k), wxDefaultPosition, wxDefaultSize,
                                k == 0 ? wxRB_GROUP : 0),
              0, wxALIGN_CENTER_VERTICAL | wxLEFT, b);
    hach->Add(new wxStaticBitmap(p, wxID_ANY, OrvexBitmaps(hachurepictures[k]), wxDefaultPosition, wxSize(32, 32)), 0,
              wxALL, b);
  }
  // A group always has one button on: this hidden one stands for a pattern without a button.
  (new wxRadioButton(p, ID_HACHNONE, ""))->Hide();
  top->Add(hach, 0, wxEXPAND | wxALL, b);

  auto* last = new wxBoxSizer(wxHORIZONTAL);
  last->Add(label(p, "Spacing (A) "), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  last->Add(field(p, ID_SPACING, small), 0, wxALL, b);
  last->Add(new wxCheckBox(p, ID_USESHADE, "Use shade"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  top->Add(last, 0, wxALL, b);
  p->SetSizer(top);

  p->Bind(wxEVT_BUTTON, &Catomsnote::OnButrim, this, ID_RIMBUTTON);
  p->Bind(wxEVT_BUTTON, &Catomsnote::OnButfill, this, ID_FILLBUTTON);
  p->Bind(wxEVT_BUTTON, &Catomsnote::OnButprot, this, ID_PROTEIN);
  // wxEVT_TEXT comes with each change, also when a transfer writes the control, which is why the
  // handlers look at fillready first.
  for (int id : {ID_RIMR, ID_RIMG, ID_RIMB}) p->Bind(wxEVT_TEXT, &Catomsnote::OnKillfocusr, this, id);
  for (int id : {ID_FILLR, ID_FILLG, ID_FILLB}) p->Bind(wxEVT_TEXT, &Catomsnote::OnKillfocusf, this, id);
  p->Bind(wxEVT_RADIOBUTTON, &Catomsnote::Onradiobuttons, this, ID_HACH0, ID_HACH0 + 6);
}

void Catomsnote::ptfacsFunc() {
  wxWindow* p = tfacs;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(heading(p, ID_TFHEAD), 0, wxALL, b);
  wxArrayString types;
  // The radio box is bound by index, so the order of orteptypes decides which value of tftype each
  // button stands for.
  for (const char* t : orteptypes) types.Add(t);
  top->Add(new wxRadioBox(p, ID_TFTYPE, "ORTEP type", wxDefaultPosition, wxDefaultSize, types, 1), 0, wxALL, b);
  auto* grid = new wxFlexGridSizer(4, b, b);
  // Consecutive ids tie label k, control ID_COEF0 + k and fields.coef[k] together; bindpages
  // relies on the same order.
  for (int k = 0; k < 6; ++k) {
    grid->Add(label(p, coeflabels[k]), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field(p, ID_COEF0 + k, 90));
  }
  top->Add(grid, 0, wxALL, b);
  p->SetSizer(top);
}

void Catomsnote::pvectFunc() {
  wxWindow* p = vect;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(heading(p, ID_VECHEAD), 0, wxALL, b);
  top->Add(label(p, "Vector components (crystal system)"), 0, wxALL, b);
  auto* grid = new wxFlexGridSizer(2, b, b);
  const struct {
    int id;
    const char* text;
  } rows[] = {{ID_VECX, "x:"}, {ID_VECY, "y:"}, {ID_VECZ, "z:"}, {ID_VECLEN, "Length (A):"}};
  for (const auto& r : rows) {
    grid->Add(label(p, r.text), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field(p, r.id, 90));
  }
  top->Add(grid, 0, wxALL, b);
  p->SetSizer(top);
}

void Catomsnote::pcentFunc() {
  wxWindow* p = cent;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(heading(p, ID_CDHEAD), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  head->Add(button(p, ID_RESET1, "Reset"), 0, wxALL, b);
  top->Add(head);
  const wxFont fixed(wxFontInfo().Family(wxFONTFAMILY_TELETYPE));
  // Set in the same fixed-width font as the rows below, so that the headings stand over the
  // columns of distancerowlabel.
  auto* columns = label(p, "  No.           Indices         Cent. Dist.", ID_CDCOLS);
  columns->SetFont(fixed);
  top->Add(columns, 0, wxALL, b);
  auto* grid = new wxFlexGridSizer(2, b, b);
  for (int r = 0; r < INDIVFORMS; ++r) {
    // Created empty but 44 characters wide, since the layout is fitted before setstatic writes the
    // text.
    auto* row = new wxStaticText(p, ID_ROWLABEL0 + r, "", wxDefaultPosition,
                                 wxSize(dlgtextwid(p, wxString('x', 44)), -1));
    row->SetFont(fixed);
    grid->Add(row, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field(p, ID_DIST0 + r, 90));
  }
  top->Add(grid, 0, wxALL, b);
  p->SetSizer(top);
  p->Bind(wxEVT_BUTTON, &Catomsnote::OnButreset1, this, ID_RESET1);
}

void Catomsnote::psloffFunc() {
  wxWindow* p = sloff;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(heading(p, ID_SLHEAD), 0, wxALL, b);
  auto* hkl = label(p, "", ID_SLHKL);
  hkl->SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
  top->Add(hkl, 0, wxALL, b);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(label(p, "Slice indices:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  row->Add(field(p, ID_OFFSET, 90), 0, wxALL, b);
  row->Add(button(p, ID_RESET2, "Reset"), 0, wxALL, b);
  top->Add(row);
  p->SetSizer(top);
  p->Bind(wxEVT_BUTTON, &Catomsnote::OnButreset2, this, ID_RESET2);
}

// Ties each control to a member of fields, once per dialog. showatom assigns a new atom into the
// same object, so the bindings go on working without being made again. The hachure buttons are not
// bound; selecthachure and Onradiobuttons look after them.
void Catomsnote::bindpages() {
  constexpr double big = 1e300;
  Valipanel* p = basic;
  p->DDX_Text(ID_X, fields.xyz[0], false, -big, big);
  p->DDX_Text(ID_Y, fields.xyz[1], false, -big, big);
  p->DDX_Text(ID_Z, fields.xyz[2], false, -big, big);
  p->DDX_Check(ID_SHUBNIKOV, fields.shubnikov);
  // Any length: the store keeps the first characters the record holds.
  p->DDX_Text(ID_LABEL, fields.label, 0);
  p->DDX_Text(ID_TYPE, fields.type);
  p->DDX_Text(ID_RADIUS, fields.radius, false, -big, big);
  // The six colour parts carry the range 0 to 255 for the check in takeover. readbasic goes round
  // that check, so fields can hold other numbers while the user types.
  p->DDX_Text(ID_RIMR, fields.rim[0], true, 0, 255);
  p->DDX_Text(ID_RIMG, fields.rim[1], true, 0, 255);
  p->DDX_Text(ID_RIMB, fields.rim[2], true, 0, 255);
  p->DDX_Text(ID_FILLR, fields.fill[0], true, 0, 255);
  p->DDX_Text(ID_FILLG, fields.fill[1], true, 0, 255);
  p->DDX_Text(ID_FILLB, fields.fill[2], true, 0, 255);
  p->DDX_CBIndex(ID_RIMPAT, fields.rimpat);
  p->DDX_CBIndex(ID_FILLPAT, fields.fillpat);
  p->DDX_Text(ID_PEN, fields.pen);
  p->DDX_Text(ID_WIDTH, fields.linewidth, false, -big, big);
  p->DDX_Text(ID_SPACING, fields.hachspace, false, -big, big);
  p->DDX_Check(ID_USESHADE, fields.useshade);
  if (tfacs) {
    tfacs->DDX_Radio(ID_TFTYPE, fields.tftype);
    for (int k = 0; k < 6; ++k) tfacs->DDX_Text(ID_COEF0 + k, fields.coef[k], false, -big, big);
  }
  if (vect) {
    const int ids[3] = {ID_VECX, ID_VECY, ID_VECZ};
    for (int k = 0; k < 3; ++k) vect->DDX_Text(ids[k], fields.vec[k], false, -big, big);
    vect->DDX_Text(ID_VECLEN, fields.veclen, false, -big, big);
  }
  if (cent)
    for (int r = 0; r < INDIVFORMS; ++r) cent->DDX_Text(ID_DIST0 + r, fields.dist[r], false, -big, big);
  if (sloff) sloff->DDX_Text(ID_OFFSET, fields.offset, false, -big, big);
}

// Writes all pages present from fields. With fillready left true, the text event of the first
// colour part written would run readbasic, and this would copy the previous atom's values from
// controls not yet filled over the new ones in fields.
void Catomsnote::fill() {
  fillready = false;
  // The cast gives the list one element type, as basic is a PntPanel pointer and the others are
  // Valipanel pointers.
  for (Valipanel* p : {static_cast<Valipanel*>(basic), tfacs, vect, cent, sloff})
    if (p) p->TransferDataToWindow();
  fillready = true;
}

// Works in two passes, so that a wrong entry on a later page is found before any page is
// transferred. A failure in the second pass can still leave earlier pages transferred; the callers
// then stay on the same atom.
bool Catomsnote::takeover() {
  for (Valipanel* p : {static_cast<Valipanel*>(basic), tfacs, vect, cent, sloff})
    if (p && !p->Validate()) return false;
  for (Valipanel* p : {static_cast<Valipanel*>(basic), tfacs, vect, cent, sloff})
    if (p && !p->TransferDataFromWindow()) return false;
  return true;
}

// Takes the numbers typed so far on the Basic page, for the swatches and the colour chooser, which
// cannot wait for a validated page. It must not run while fill is writing the controls.
void Catomsnote::readbasic() {
  wxWindow* p = basic;
  const int coords[3] = {ID_X, ID_Y, ID_Z};
  const int rimids[3] = {ID_RIMR, ID_RIMG, ID_RIMB}, fillids[3] = {ID_FILLR, ID_FILLG, ID_FILLB};
  for (int k = 0; k < 3; ++k) {
    takedouble(p, coords[k], fields.xyz[k]);
    takeint(p, rimids[k], fields.rim[k]);
    takeint(p, fillids[k], fields.fill[k]);
  }
  takeint(p, ID_TYPE, fields.type);
  takedouble(p, ID_RADIUS, fields.radius);
  takeint(p, ID_PEN, fields.pen);
  takedouble(p, ID_WIDTH, fields.linewidth);
  takedouble(p, ID_SPACING, fields.hachspace);
}

void Catomsnote::dotitle() { SetTitle(wxString::FromUTF8(atomedittitle(state))); }

// Sets the texts, the enabled states and the hachure button, none of which the bindings handle. It
// reads state.curatom and fields, so both must already belong to the atom shown.
void Catomsnote::setstatic() {
  if (wxWindow* next = FindWindow(ID_NEXT)) next->SetLabel(atomeditonlast(state) ? "New" : "Next");
  const wxString head = wxString::FromUTF8(atomheading(state.curatom));
  if (tfacs) tfacs->SetDlgItemText(ID_TFHEAD, head);
  if (vect) vect->SetDlgItemText(ID_VECHEAD, head);
  // An atom past the individual tables is drawn with the overall values: nothing to edit.
  const bool own = hasindivcolumn(state.curatom);
  if (cent) {
    cent->SetDlgItemText(ID_CDHEAD, head);
    for (int r = 0; r < INDIVFORMS; ++r) {
      // Control ids count rows from 0, the label text from 1: the control ID_ROWLABEL0 + 0 gets
      // the text for row 1.
      cent->SetDlgItemText(ID_ROWLABEL0 + r, wxString::FromUTF8(distancerowlabel(r + 1)));
      if (wxWindow* w = cent->FindWindow(ID_DIST0 + r)) w->Enable(own);
    }
    if (wxWindow* w = cent->FindWindow(ID_RESET1)) w->Enable(own);
  }
  if (sloff) {
    sloff->SetDlgItemText(ID_SLHEAD, head);
    sloff->SetDlgItemText(ID_SLHKL, wxString::FromUTF8(sliceindicestext()));
    for (int id : {ID_OFFSET, ID_RESET2})
      if (wxWindow* w = sloff->FindWindow(id)) w->Enable(own);
  }
  selecthachure(fields.hachpat, true);
}

// Switching a pattern off means switching the hidden button on, since setting one button of a
// group clears the rest. Pattern 3 with on true gives id 7743; pattern 9, or on false, gives 7749.
// SetValue sends no radio event, so Onradiobuttons is not entered again.
void Catomsnote::selecthachure(int k, bool on) {
  const int id = on && k >= 0 && k <= 6 ? ID_HACH0 + k : ID_HACHNONE;
  if (auto* radio = dynamic_cast<wxRadioButton*>(basic->FindWindow(id))) radio->SetValue(true);
}

// Shows the atom that state.curatom now names, so it is called only after atomeditlast or
// atomeditnext has reported a move.
void Catomsnote::showatom() {
  if (wxWindow* next = FindWindow(ID_NEXT)) next->SetLabel(atomeditonlast(state) ? "New" : "Next");
  selecthachure(fields.hachpat, false);
  dotitle();
  // Replaces the copies of the atom left behind; whatever had to be kept of them was passed on
  // before this call.
  fields = atomfieldsof(state.curatom, state.pages);
  fill();
  setstatic();
  // fill kept the text handlers quiet, so the swatches have to be repainted from here.
  Refresh();
}

void Catomsnote::OnOk(wxCommandEvent&) {
  // On a wrong entry the dialog stays open with the controls as the user left them.
  if (takeover()) EndModal(ID_DIALOG_OK);
}

void Catomsnote::OnCancel(wxCommandEvent&) { EndModal(ID_DIALOG_CANCEL); }

void Catomsnote::Onlastbutton(wxCommandEvent&) {
  // The atom number is tested first, so that on atom 1 the button does nothing and no validation
  // message appears.
  if (state.curatom <= 1 || !takeover()) return;
  // Handed down as a callback, so that atomeditlast decides whether the question is put at all; an
  // answer other than 0 counts as yes.
  auto save = [this] { return dosavechanges(this, "Save changes to current atom ?") != 0; };
  if (atomeditlast(state, fields, save)) showatom();
}

// Has no test for the last atom, unlike Onlastbutton: there the button reads "New" and
// atomeditnext is still called.
void Catomsnote::Onnextbutton(wxCommandEvent&) {
  if (!takeover()) return;
  auto save = [this] { return dosavechanges(this, "Save changes to current atom ?") != 0; };
  if (atomeditnext(state, fields, save)) showatom();
}

void Catomsnote::choosecolour(int* rgb, const char* what) {
  // Brings typed numbers into fields first, because the transfer further down writes the whole
  // page back from there.
  readbasic();
  // wxgen.curcolor carries the colour into the chooser and its choice back out. The mask keeps
  // each part within a byte, as unvalidated input may exceed it: 300 & 255 gives 44.
  wxgen.curcolor = static_cast<unsigned>(rgb2cref(rgb[0] & 255, rgb[1] & 255, rgb[2] & 255));
  Cpalcols chooser;
  if (!chooser.dodialog(what, this)) return;
  for (int k = 0; k < 3; ++k) rgb[k] = cref2rgb(wxgen.curcolor, k);
  fillready = false;
  basic->TransferDataToWindow();
  fillready = true;
  selecthachure(fields.hachpat, true);
  // The transfer ran with fillready false, so no text event has repainted the swatch.
  basic->Refresh();
}

void Catomsnote::OnButrim(wxCommandEvent&) { choosecolour(fields.rim, "atom rim"); }
void Catomsnote::OnButfill(wxCommandEvent&) { choosecolour(fields.fill, "atom fill"); }

// Typing repaints the swatch at once; the fields are checked by OK, Last and Next.
void Catomsnote::repaintswatch(int id) {
  // Leaves when the program itself is writing the controls, as fields is then the source and must
  // not be read back.
  if (!fillready || !basic) return;
  readbasic();
  // GetRect is relative to the parent, here the Basic page, so it fits RefreshRect on that page.
  // Only the swatch is redrawn, without erasing the background.
  if (wxWindow* box = basic->FindWindow(id)) basic->RefreshRect(box->GetRect(), false);
}

// Bound to text changes, so it runs with each keystroke and not when the control loses the focus.
void Catomsnote::OnKillfocusr(wxCommandEvent&) { repaintswatch(ID_RIMSWATCH); }
void Catomsnote::OnKillfocusf(wxCommandEvent&) { repaintswatch(ID_FILLSWATCH); }

void Catomsnote::Onradiobuttons(wxCommandEvent& event) {
  const int k = event.GetId() - ID_HACH0;
  if (k < 0 || k > 6) return;
  if (k == fields.hachpat) return;
  selecthachure(fields.hachpat, false);
  selecthachure(k, true);
  // Stored at once, because takeover does not read the hachure buttons.
  fields.hachpat = k;
}

void Catomsnote::OnButprot(wxCommandEvent&) {
  if (!pdb.present) return;
  Cprotdat protein;
  (void)protein.dodialog(state.curatom - 1, this);  // the editor counts from 1
}

void Catomsnote::OnButHelp(wxCommandEvent&) {
  const int tab = notebook->GetSelection();
  if (tab == wxNOT_FOUND) return;
  // The tab's text is the key for the help page, so a label changed in dodialog must be changed in
  // atomhelppage too.
  const std::string page = atomhelppage(notebook->GetPageText(static_cast<size_t>(tab)).ToStdString());
  if (!page.empty()) ViewHelpFile(page, this);
}

void Catomsnote::OnButreset1(wxCommandEvent&) {
  if (!resetdistances(state.curatom)) return;
  const AtomFields stored = atomfieldsof(state.curatom, state.pages);
  // Only the distances are taken from the fresh copy; the rest of fields keeps edits not yet
  // stored.
  std::copy(std::begin(stored.dist), std::end(stored.dist), fields.dist);
  fillready = false;
  cent->TransferDataToWindow();
  fillready = true;
  setstatic();
  Refresh();
}

void Catomsnote::OnButreset2(wxCommandEvent&) {
  if (!resetoffset(state.curatom)) return;
  // After the reset the atom shows the overall offset from bc. Only this member changes, so other
  // unsaved edits remain.
  fields.offset = bc.sliceoffset;
  fillready = false;
  sloff->TransferDataToWindow();
  fillready = true;
  setstatic();
  Refresh();
}
