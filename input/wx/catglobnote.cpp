// Global atom and bond properties notebook.
#include "input/wx/catglobnote.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/colour.h"
#include "core/fieldtext.h"
#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/helpconnection.h"
#include "display/wx/cpalcols.h"
#include "input/wx/recordcontrols.h"

// Runs a modal notebook that edits one GlobalFields copy and hands it to applyglobal only after
// OK. dodialog fills the copy, builds the pages that its flags call for and binds their controls
// to its members. OK validates the existing pages, reads them back and only then ends the dialog.
// The option and radius radio buttons have no such binding: their handler writes the copy
// directly. Colour fields and paired check boxes have handlers as well, so that swatches and
// partner boxes follow at once. This pointer leads the pages' paint handler to the open dialog's
// colours.
Catglobnote* theatglobnote = nullptr;

namespace {
// Several ids are computed: an option, a flag or a coefficient is its base id plus an index, so
// these runs must stay unbroken and in order. Look controls up from their page, not from the
// dialog, because an id used on both Variables pages would find only one of them.
enum {
  // Which Atoms/Bonds
  ID_OPTION0 = 7801,  // to 7805
  ID_SELTYPE = 7806, ID_SEQFROM = 7807, ID_SEQTO = 7808, ID_FRAG = 7809, ID_RANDOM = 7810, ID_FRACTION = 7811,
  // the Variables pages; the same ids on both
  ID_FLAG0 = 7820,  // + the flag's index: 7820 to 7833
  // ID_RADFACTOR has to follow ID_RADVALUE directly, since the radius mode is the offset between
  // them: mode 1 selects 7842 + 1 = 7843.
  ID_NEWTYPE = 7840, ID_LABEL = 7841, ID_RADVALUE = 7842, ID_RADFACTOR = 7843, ID_RAD = 7844, ID_FACT = 7845,
  ID_RR = 7846, ID_RG = 7847, ID_RB = 7848, ID_RSWATCH = 7849, ID_RBUTTON = 7850,
  ID_FR = 7851, ID_FG = 7852, ID_FB = 7853, ID_FSWATCH = 7854, ID_FBUTTON = 7855,
  ID_RIMPAT = 7856, ID_FILLPAT = 7857, ID_PEN = 7858, ID_WID = 7859, ID_HACH = 7860, ID_HNO = 7861,
  ID_TFNOTE = 7862, ID_VECNOTE = 7863, ID_DASH = 7864,
  // Temp. Factors and Vectors
  ID_TFCHECK = 7870, ID_TFTYPE = 7871, ID_COEF0 = 7872,  // to 7877
  ID_VECCHECK = 7880, ID_VECX = 7881, ID_VECY = 7882, ID_VECZ = 7883, ID_VECLEN = 7884,
};

// The field starts empty; its text arrives when the page's TransferDataToWindow runs, after the
// binding by id.
wxTextCtrl* field(wxWindow* parent, int id, const char* name, int width = 70) {
  return new wxTextCtrl(parent, id, "", wxDefaultPosition, wxSize(width, dialogControlHeight()), 0,
                        wxDefaultValidator, name);
}

wxStaticText* label(wxWindow* parent, const wxString& text, int id = wxID_ANY) {
  return new wxStaticText(parent, id, text);
}

// A missing page, a missing control or one of another kind reads as unchecked, so callers need not
// test whether an optional page was built.
bool checked(wxWindow* page, int id) {
  auto* box = page ? dynamic_cast<wxCheckBox*>(page->FindWindow(id)) : nullptr;
  return box && box->GetValue();
}

// Does nothing when the page or box is absent. SetValue sends no check box event, so the handlers
// of a pair cannot set each other off in a loop.
void setchecked(wxWindow* page, int id, bool on) {
  if (auto* box = page ? dynamic_cast<wxCheckBox*>(page->FindWindow(id)) : nullptr) box->SetValue(on);
}

// Like setchecked it accepts a null page, and setting the button sends no radio event, so
// Onradiobuttons is not entered again from its own calls.
void setradio(wxWindow* page, int id, bool on) {
  if (auto* radio = page ? dynamic_cast<wxRadioButton*>(page->FindWindow(id)) : nullptr) radio->SetValue(on);
}

// One row of a Variables page: the check box of a flag and its value controls.
wxCheckBox* flagbox(wxWindow* p, int flag, const char* text) { return new wxCheckBox(p, ID_FLAG0 + flag, text); }

// The colour rows of a Variables page.
void colourrows(wxWindow* p, wxFlexGridSizer* grid, int rimflag, int fillflag, int b) {
  // Only the two flags differ between the atom and the bond page; ids and window names are the
  // same on both, which lets readcolours and OnPaint serve either page.
  const struct {
    int flag;
    const char* text;
    int ids[3];
    const char* names[3];
    int swatch, button;
    const char* buttontext;
  } rows[] = {
      {rimflag, "Rim color:", {ID_RR, ID_RG, ID_RB}, {"IDC_EDITRR", "IDC_EDITRG", "IDC_EDITRB"}, ID_RSWATCH, ID_RBUTTON,
       "Select Rim Color..."},
      {fillflag, "Fill color:", {ID_FR, ID_FG, ID_FB}, {"IDC_EDITFR", "IDC_EDITFG", "IDC_EDITFB"}, ID_FSWATCH,
       ID_FBUTTON, "Select Fill Color..."},
  };
  for (const auto& r : rows) {
    grid->Add(flagbox(p, r.flag, r.text), 0, wxALIGN_CENTER_VERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int k = 0; k < 3; ++k) row->Add(field(p, r.ids[k], r.names[k], 45), 0, wxRIGHT, b);
    // An empty text that only holds the place of the swatch: its id goes to drawcolorbox when
    // painting, and its rectangle is what repaintswatch invalidates.
    row->Add(new wxStaticText(p, r.swatch, "", wxDefaultPosition, wxSize(40, dialogControlHeight())), 0, wxRIGHT, b);
    row->Add(new wxButton(p, r.button, r.buttontext), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(row);
  }
}

// The radius row: the check box, then "Value:" and "Factor: " with their fields.
void radiusrow(wxWindow* p, wxFlexGridSizer* grid, int flag, const char* valuetext, int b) {
  grid->Add(flagbox(p, flag, "Radius: "), 0, wxALIGN_CENTER_VERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // wxRB_GROUP starts a new group here, and the Factor button below, created without it, joins
  // that group as the second choice.
  row->Add(new wxRadioButton(p, ID_RADVALUE, valuetext, wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, b);
  row->Add(field(p, ID_RAD, "IDC_EDITRAD"), 0, wxRIGHT, 2 * b);
  row->Add(new wxRadioButton(p, ID_RADFACTOR, "Factor: "), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, b);
  row->Add(field(p, ID_FACT, "IDC_EDITFACT"));
  grid->Add(row);
}

// The page binds the index of the chosen entry, not its text, so the order of the shadechoices
// list gives the stored pattern its meaning.
void patternrows(wxWindow* p, wxFlexGridSizer* grid, int rimflag, int fillflag) {
  grid->Add(flagbox(p, rimflag, "Rim pattern:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxChoice(p, ID_RIMPAT, wxDefaultPosition, wxDefaultSize, shadechoices("15  black")));
  grid->Add(flagbox(p, fillflag, "Fill pattern:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxChoice(p, ID_FILLPAT, wxDefaultPosition, wxDefaultSize, shadechoices("15  black")));
}

}  // namespace

// ---- the Variables pages

VarsPanel::VarsPanel(wxWindow* parent, bool bonds) : Valipanel(parent), bonds(bonds) {
  // The bonds flag is fixed for the life of the panel and picks the atom or the bond colours, both
  // here in painting and in the dialog's readcolours.
  Bind(wxEVT_PAINT, &VarsPanel::OnPaint, this);
}

void VarsPanel::OnPaint(wxPaintEvent&) {
  // The paint DC is created before any early return: on Windows a paint handler without one leaves
  // the area invalid, and paint events keep coming.
  wxPaintDC dc(this);
  Catglobnote* d = theatglobnote;
  // A paint can arrive before the notebook is complete, or for a page that is not in front;
  // nothing is drawn then.
  if (!d || !d->notebook || d->notebook->GetCurrentPage() != this) return;
  // The colours come from the copy and not from the text fields, so whoever wants a new colour
  // shown must update the copy before refreshing.
  const GlobalFields& f = d->fields;
  const int* rim = bonds ? f.borim : f.rim;
  const int* fill = bonds ? f.bofill : f.fill;
  drawcolorbox(&dc, this, rim[0], rim[1], rim[2], ID_RSWATCH);
  drawcolorbox(&dc, this, fill[0], fill[1], fill[2], ID_FSWATCH);
}

// ---- the dialog

int Catglobnote::dodialog(wxWindow*) {
  theatglobnote = this;
  // Its destructor resets the global pointer on each way out of dodialog, including the early
  // return when the window cannot be created.
  struct Clear {
    ~Clear() { theatglobnote = nullptr; }
  } clear;
  // Filling the text fields sends wxEVT_TEXT just as typing does; while this is false,
  // repaintswatch ignores those events.
  filling = false;
  // The copy must be filled before the pages are built, because its bondpage, tfpage and vecpage
  // flags decide which of them exist.
  todlg();
  // The dialog is created with a null parent whatever the caller passes. A failed creation returns
  // 0, the same as Cancel.
  if (!Create(nullptr, wxID_ANY, "Atoms/Bonds - Global", wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER))
    return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  notebook = new wxNotebook(this, wxID_ANY);
  which = new Valipanel(notebook);
  // Each builder works on the page member assigned just before it, so the two lines cannot change
  // places.
  pwhichFunc();
  notebook->AddPage(which, "Which Atoms/Bonds");
  atomvars = new VarsPanel(notebook, false);
  patomFunc();
  notebook->AddPage(atomvars, "Atom Variables");
  // An optional page that is not built leaves its pointer null, and the later loops over pages
  // skip it by that test.
  if (fields.bondpage) {
    bondvars = new VarsPanel(notebook, true);
    pbondFunc();
    notebook->AddPage(bondvars, "Bond Variables");
  }
  if (fields.tfpage) {
    tfacs = new Valipanel(notebook);
    ptfacsFunc();
    notebook->AddPage(tfacs, "Temp. Factors");
  }
  if (fields.vecpage) {
    vectors = new Valipanel(notebook);
    pvectFunc();
    notebook->AddPage(vectors, "Vectors");
  }
  top->Add(notebook, 1, wxALL | wxEXPAND, b);
  top->Add(helpcancelokrow(this), 0, wxALL | wxALIGN_RIGHT, b);
  SetSizer(top);
  setradios();
  // The casts give the braced list a single element type, as VarsPanel and Valipanel pointers
  // would otherwise not deduce to one.
  for (Valipanel* p : {which, static_cast<Valipanel*>(atomvars), static_cast<Valipanel*>(bondvars), tfacs, vectors})
    if (p) p->TransferDataToWindow();

  Bind(wxEVT_BUTTON, &Catglobnote::OnOk, this, ID_DIALOG_OK);
  Bind(wxEVT_BUTTON, &Catglobnote::OnCancel, this, ID_DIALOG_CANCEL);
  Bind(wxEVT_BUTTON, &Catglobnote::OnButHelp, this, ID_DIALOG_HELP);
  // Hides rows before Fit runs, because a sizer leaves hidden windows out of the size it computes.
  OnInitDialog();
  // The controls now hold their starting values, so from here on a text event means a change that
  // should repaint its swatch.
  filling = true;
  Fit();
  notebook->SetSelection(0);
  scalelayout(this);
  // On any other result the copy is dropped unapplied, including what the handlers had already
  // written into it.
  if (showmodalwithdefault(this) != ID_DIALOG_OK) return 0;
  applyglobal(fields);
  return 1;
}

void Catglobnote::todlg() { fields = globalfieldsopen(); }

// The five option buttons stand in the order of fields.option, which is what lets the handler take
// the option from the id. Those buttons get no DDX binding here; setradios shows the stored
// choice.
void Catglobnote::pwhichFunc() {
  Valipanel* p = which;
  const int b = wxgen.border;
  auto* grid = new wxFlexGridSizer(2, b, b);
  grid->Add(new wxRadioButton(p, ID_OPTION0, "All atoms", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
            wxALIGN_CENTER_VERTICAL);
  // Fills the second column of a row that has no field, so that the next radio button starts a new
  // row.
  grid->AddSpacer(1);
  grid->Add(new wxRadioButton(p, ID_OPTION0 + 1, "Type:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(field(p, ID_SELTYPE, "IDC_EDITTYPE"));
  grid->Add(new wxRadioButton(p, ID_OPTION0 + 2, "Sequence:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* seq = new wxBoxSizer(wxHORIZONTAL);
  seq->Add(field(p, ID_SEQFROM, "IDC_EDITSEQLOW"));
  seq->Add(label(p, "to"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, b);
  seq->Add(field(p, ID_SEQTO, "IDC_EDITSEQHI"));
  grid->Add(seq);
  grid->Add(new wxRadioButton(p, ID_OPTION0 + 3, "Fragment:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(field(p, ID_FRAG, "IDC_EDITFRAG"));
  grid->Add(new wxRadioButton(p, ID_OPTION0 + 4, "All bonds"), 0, wxALIGN_CENTER_VERTICAL);
  grid->AddSpacer(1);
  grid->Add(new wxCheckBox(p, ID_RANDOM, "Randomize atoms"), 0, wxALIGN_CENTER_VERTICAL);
  grid->AddSpacer(1);
  grid->Add(label(p, "Fraction to change:    "), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(field(p, ID_FRACTION, "IDC_EDIT9"));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, b);
  top->Add(label(p, "Select variables to modify in Variables Tab"), 0, wxALL, b);
  p->SetSizer(top);
  p->DDX_Text(ID_SELTYPE, fields.seltype);
  p->DDX_Text(ID_SEQFROM, fields.seqfrom);
  p->DDX_Text(ID_SEQTO, fields.seqto);
  p->DDX_Text(ID_FRAG, fields.frag);
  p->DDX_Check(ID_RANDOM, fields.random);
  p->DDX_Text(ID_FRACTION, fields.fraction, false, -1e300, 1e300);
  // One handler covers the whole id range of the options, 7801 to 7805.
  p->Bind(wxEVT_RADIOBUTTON, &Catglobnote::Onradiobuttons, this, ID_OPTION0, ID_OPTION0 + 4);
}

void Catglobnote::patomFunc() {
  VarsPanel* p = atomvars;
  const int b = wxgen.border;
  namespace A = AtomChange;
  auto* grid = new wxFlexGridSizer(2, b, 2 * b);
  grid->Add(flagbox(p, A::type, "Type:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(field(p, ID_NEWTYPE, "IDC_EDITTYPE2"));
  grid->Add(flagbox(p, A::label, "Label:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(field(p, ID_LABEL, "IDC_EDITLAB"));
  radiusrow(p, grid, A::radius, "Value:", b);
  colourrows(p, grid, A::rimcolour, A::fillcolour, b);
  patternrows(p, grid, A::rimpattern, A::fillpattern);
  grid->Add(flagbox(p, A::pen, "Pen number:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(field(p, ID_PEN, "IDC_EDITPEN"));
  grid->Add(flagbox(p, A::linewidth, "Line width:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(field(p, ID_WID, "IDC_EDITWID"));
  grid->Add(flagbox(p, A::hachspacing, "Hachure spacing"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(field(p, ID_HACH, "IDC_EDITHACH"));
  grid->Add(flagbox(p, A::hachpattern, "Hachure number"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(field(p, ID_HNO, "IDC_EDITHNO"));
  grid->Add(flagbox(p, A::tempfactors, "Temperature factors"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(label(p, "Set ORTEP type and Temp. factors in T-fact. Tab", ID_TFNOTE), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(flagbox(p, A::vector, "Vectors"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(label(p, "Set vectors in Vector Tab", ID_VECNOTE), 0, wxALIGN_CENTER_VERTICAL);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, b);
  p->SetSizer(top);

  // The thirteen rows above use all flag indices but A::unused, which has no check box to bind. A
  // new flag needs a row of its own, or its binding here would have no control.
  for (int k = 0; k < A::count; ++k)
    if (k != A::unused) p->DDX_Check(ID_FLAG0 + k, fields.atflags[k]);
  p->DDX_Text(ID_NEWTYPE, fields.newtype);
  p->DDX_Text(ID_LABEL, fields.label, 0);
  p->DDX_Text(ID_RAD, fields.rad, false, -1e300, 1e300);
  p->DDX_Text(ID_FACT, fields.radfac, false, -1e300, 1e300);
  const int rimids[3] = {ID_RR, ID_RG, ID_RB}, fillids[3] = {ID_FR, ID_FG, ID_FB};
  for (int k = 0; k < 3; ++k) {
    p->DDX_Text(rimids[k], fields.rim[k], true, 0, 255);
    p->DDX_Text(fillids[k], fields.fill[k], true, 0, 255);
  }
  p->DDX_CBIndex(ID_RIMPAT, fields.rimpat);
  p->DDX_CBIndex(ID_FILLPAT, fields.fillpat);
  p->DDX_Text(ID_PEN, fields.pen);
  p->DDX_Text(ID_WID, fields.linewidth, false, -1e300, 1e300);
  p->DDX_Text(ID_HACH, fields.hachspace, true, 0.001, 1.0);
  p->DDX_Text(ID_HNO, fields.hachno, true, 0, 16);

  // Text events are used so that the swatch follows each keystroke; they also come from values set
  // by the program, which is why the filling flag exists.
  for (int id : {ID_RR, ID_RG, ID_RB}) p->Bind(wxEVT_TEXT, &Catglobnote::OnKillfocusr, this, id);
  for (int id : {ID_FR, ID_FG, ID_FB}) p->Bind(wxEVT_TEXT, &Catglobnote::OnKillfocusf, this, id);
  p->Bind(wxEVT_BUTTON, &Catglobnote::OnButrim, this, ID_RBUTTON);
  p->Bind(wxEVT_BUTTON, &Catglobnote::OnButfill, this, ID_FBUTTON);
  p->Bind(wxEVT_RADIOBUTTON, &Catglobnote::Onradiobuttons, this, ID_RADVALUE, ID_RADFACTOR);
  // This box and the one on the Temp. Factors page stand for one choice, and each has a handler
  // that updates the other.
  p->Bind(wxEVT_CHECKBOX, &Catglobnote::Onaddtfac, this, ID_FLAG0 + A::tempfactors);
  p->Bind(wxEVT_CHECKBOX, &Catglobnote::OnCheckvec, this, ID_FLAG0 + A::vector);
}

// Uses the same control ids as the atom page but binds them to the bond members of the copy. The
// bindings are kept per panel, so the two sets do not mix.
void Catglobnote::pbondFunc() {
  VarsPanel* p = bondvars;
  const int b = wxgen.border;
  using namespace BondChange;
  auto* grid = new wxFlexGridSizer(2, b, 2 * b);
  radiusrow(p, grid, radius, "Value: ", b);
  colourrows(p, grid, rimcolour, fillcolour, b);
  patternrows(p, grid, rimpattern, fillpattern);
  grid->Add(flagbox(p, pen, "Pen number:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(field(p, ID_PEN, "IDC_EDITPEN"));
  grid->Add(flagbox(p, linewidth, "Line width:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(field(p, ID_WID, "IDC_EDITWID"));
  grid->Add(flagbox(p, dashing, "Dashing:"), 0, wxALIGN_CENTER_VERTICAL);
  const wxString dashes[2] = {"None dashed", "All dashed"};
  grid->Add(new wxRadioBox(p, ID_DASH, "", wxDefaultPosition, wxDefaultSize, 2, dashes, 2));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, b);
  p->SetSizer(top);

  // No index is left out here, unlike on the atom page, so a flag added to BondChange needs a
  // check box in the rows above.
  for (int k = 0; k < count; ++k) p->DDX_Check(ID_FLAG0 + k, fields.boflags[k]);
  p->DDX_Text(ID_RAD, fields.borad, false, -1e300, 1e300);
  p->DDX_Text(ID_FACT, fields.boradfac, false, -1e300, 1e300);
  const int rimids[3] = {ID_RR, ID_RG, ID_RB}, fillids[3] = {ID_FR, ID_FG, ID_FB};
  for (int k = 0; k < 3; ++k) {
    p->DDX_Text(rimids[k], fields.borim[k], true, 0, 255);
    p->DDX_Text(fillids[k], fields.bofill[k], true, 0, 255);
  }
  p->DDX_CBIndex(ID_RIMPAT, fields.borimpat);
  p->DDX_CBIndex(ID_FILLPAT, fields.bofillpat);
  p->DDX_Text(ID_PEN, fields.bopen);
  p->DDX_Text(ID_WID, fields.bolinewidth, false, -1e300, 1e300);
  p->DDX_Radio(ID_DASH, fields.bodash);

  // The colour handlers are separate from those of the atom page because each names its page; the
  // radius buttons share one handler, which works out the page from the button's parent.
  for (int id : {ID_RR, ID_RG, ID_RB}) p->Bind(wxEVT_TEXT, &Catglobnote::OnKillfocusrbnd, this, id);
  for (int id : {ID_FR, ID_FG, ID_FB}) p->Bind(wxEVT_TEXT, &Catglobnote::OnKillfocusfbnd, this, id);
  p->Bind(wxEVT_BUTTON, &Catglobnote::OnButrimbnd, this, ID_RBUTTON);
  p->Bind(wxEVT_BUTTON, &Catglobnote::OnButfillbnd, this, ID_FBUTTON);
  p->Bind(wxEVT_RADIOBUTTON, &Catglobnote::Onradiobuttons, this, ID_RADVALUE, ID_RADFACTOR);
}

void Catglobnote::ptfacsFunc() {
  wxWindow* p = tfacs;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxCheckBox(p, ID_TFCHECK, "Change temperature factors for selected atoms"), 0, wxALL, b);
  wxArrayString types;
  // Its first choice is padded with blanks, which widens the box.
  for (int k = 0; k < 11; ++k) types.Add(k == 0 ? wxString(orteptypes[0]) + "         " : wxString(orteptypes[k]));
  // The radio box takes its entries at construction, so the list is complete by now; fields.tftype
  // is bound to the position in it.
  top->Add(new wxRadioBox(p, ID_TFTYPE, "ORTEP type", wxDefaultPosition, wxDefaultSize, types, 1), 0, wxALL, b);
  auto* grid = new wxFlexGridSizer(4, b, b);
  // Labels, ids and coefficients share the index k: the third field has k = 2, id 7872 + 2 = 7874
  // and is bound to coef[2].
  for (int k = 0; k < 6; ++k) {
    grid->Add(label(p, coeflabels[k]), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field(p, ID_COEF0 + k, "", 90));
  }
  top->Add(grid, 0, wxALL, b);
  p->SetSizer(top);
  // The binding calls go through tfacs because p is a plain wxWindow pointer, which does not have
  // them.
  tfacs->DDX_Check(ID_TFCHECK, fields.tfcheck);
  tfacs->DDX_Radio(ID_TFTYPE, fields.tftype);
  for (int k = 0; k < 6; ++k) tfacs->DDX_Text(ID_COEF0 + k, fields.coef[k], false, -1e300, 1e300);
  p->Bind(wxEVT_CHECKBOX, &Catglobnote::Onaddtfactf, this, ID_TFCHECK);
}

void Catglobnote::pvectFunc() {
  wxWindow* p = vectors;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxCheckBox(p, ID_VECCHECK, "Change vectors for selected atoms"), 0, wxALL, b);
  top->Add(label(p, "Vector components (crystal system)"), 0, wxALL, b);
  auto* grid = new wxFlexGridSizer(2, b, b);
  const struct {
    int id;
    const char* text;
  } rows[] = {{ID_VECX, "x:"}, {ID_VECY, "y:"}, {ID_VECZ, "z:"}, {ID_VECLEN, "Length (A):"}};
  for (const auto& r : rows) {
    grid->Add(label(p, r.text), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field(p, r.id, "", 90));
  }
  top->Add(grid, 0, wxALL, b);
  p->SetSizer(top);
  vectors->DDX_Check(ID_VECCHECK, fields.veccheck);
  // Lists the component ids in the order of fields.vec, so x goes to index 0 and z to index 2; the
  // length is bound separately.
  const int ids[3] = {ID_VECX, ID_VECY, ID_VECZ};
  for (int k = 0; k < 3; ++k) vectors->DDX_Text(ids[k], fields.vec[k], false, -1e300, 1e300);
  vectors->DDX_Text(ID_VECLEN, fields.veclen, false, -1e300, 1e300);
  p->Bind(wxEVT_CHECKBOX, &Catglobnote::OnCheckvecvec, this, ID_VECCHECK);
}

// The stored option and radius modes select their radio buttons.
void Catglobnote::setradios() {
  // Each of the five buttons is set on or off, so exactly one ends up selected as long as the
  // stored option lies between 0 and 4.
  for (int k = 0; k <= 4; ++k) setradio(which, ID_OPTION0 + k, k == fields.option);
  setradio(atomvars, ID_RADVALUE + fields.radmode, true);
  // Both pages use the same button ids, and the page passed in decides which of the two is meant.
  if (bondvars) setradio(bondvars, ID_RADVALUE + fields.boradmode, true);
}

// dodialog calls this itself once the pages exist; it is not bound to the framework's init event.
// The rows are hidden rather than left out, so the bindings made in patomFunc still have their
// controls.
void Catglobnote::OnInitDialog() {
  for (int id : {ID_FLAG0 + AtomChange::tempfactors, static_cast<int>(ID_TFNOTE)})
    if (wxWindow* w = atomvars->FindWindow(id)) w->Show(bc.hastfac != 0);
  for (int id : {ID_FLAG0 + AtomChange::vector, static_cast<int>(ID_VECNOTE)})
    if (wxWindow* w = atomvars->FindWindow(id)) w->Show(bc.hasvectors != 0);
}

// Works in two passes: no page is read into the copy until all pages have passed Validate, so a
// refused field on a late page does not leave half of the new values stored. False from either
// pass keeps the dialog open, and the next OK starts over.
bool Catglobnote::validated() {
  Valipanel* pages[] = {which, atomvars, bondvars, tfacs, vectors};
  for (Valipanel* p : pages)
    if (p && !p->Validate()) return false;
  // Atom Variables first: its check boxes are the ones the apply uses.
  Valipanel* order[] = {atomvars, which, bondvars, tfacs, vectors};
  for (Valipanel* p : order)
    if (p && !p->TransferDataFromWindow()) return false;
  return true;
}

void Catglobnote::OnOk(wxCommandEvent&) {
  // Applying the changes is left to dodialog, which sees this return code after the modal loop has
  // ended.
  if (validated()) EndModal(ID_DIALOG_OK);
}

void Catglobnote::OnCancel(wxCommandEvent&) { EndModal(ID_DIALOG_CANCEL); }

// Serves the option group and both radius groups: the id tells the kind of group, the button's
// parent tells the page. Clicking "Sequence:" with option 0 stored gives id 7803 and k = 2; button
// 7801 is cleared, 7803 is set and the option becomes 2.
void Catglobnote::Onradiobuttons(wxCommandEvent& event) {
  const int id = event.GetId();
  auto* page = dynamic_cast<wxWindow*>(event.GetEventObject());
  wxWindow* parent = page ? page->GetParent() : nullptr;
  int* member = nullptr;
  int k = 0;
  if (id >= ID_OPTION0 && id <= ID_OPTION0 + 4) {
    member = &fields.option;
    k = id - ID_OPTION0;
    parent = which;
  } else if (id == ID_RADVALUE || id == ID_RADFACTOR) {
    // The second test matters when there is no bond page: bondvars is then null, and a null parent
    // would compare equal to it and select the bond mode.
    member = parent == bondvars && bondvars ? &fields.boradmode : &fields.radmode;
    k = id - ID_RADVALUE;
  }
  // Leaves for an id outside both ranges and for a click on the choice already stored.
  if (!member || k == *member) return;
  const int first = member == &fields.option ? ID_OPTION0 : ID_RADVALUE;
  // The old button is cleared by hand, so the outcome does not rest on how the platform groups
  // buttons that have text fields between them.
  setradio(parent, first + *member, false);
  setradio(parent, first + k, true);
  *member = k;
}

// Reads only the six colour components, so other fields of the page that are still being typed are
// neither checked nor stored.
void Catglobnote::readcolours(VarsPanel* page) {
  int* rim = page->bonds ? fields.borim : fields.rim;
  int* fill = page->bonds ? fields.bofill : fields.fill;
  const int rimids[3] = {ID_RR, ID_RG, ID_RB}, fillids[3] = {ID_FR, ID_FG, ID_FB};
  for (int k = 0; k < 3; ++k) {
    takeint(page, rimids[k], rim[k]);
    takeint(page, fillids[k], fill[k]);
  }
}

// Typing repaints the swatch at once; the fields are checked by OK.
void Catglobnote::repaintswatch(VarsPanel* page, int id) {
  // Text events raised while the program fills the fields stop here. The page test covers a
  // structure without a bond page.
  if (!filling || !page) return;
  // The copy has to be updated before the refresh, because OnPaint draws from the copy.
  readcolours(page);
  // Only the swatch's rectangle is invalidated, without erasing the background, so typing does not
  // redraw the whole page.
  if (wxWindow* box = page->FindWindow(id)) page->RefreshRect(box->GetRect(), false);
}

// These four are bound to wxEVT_TEXT, so they run at each change of the text and not when a field
// loses the focus.
void Catglobnote::OnKillfocusr(wxCommandEvent&) { repaintswatch(atomvars, ID_RSWATCH); }
void Catglobnote::OnKillfocusf(wxCommandEvent&) { repaintswatch(atomvars, ID_FSWATCH); }
void Catglobnote::OnKillfocusrbnd(wxCommandEvent&) { repaintswatch(bondvars, ID_RSWATCH); }
void Catglobnote::OnKillfocusfbnd(wxCommandEvent&) { repaintswatch(bondvars, ID_FSWATCH); }

// The array rgb must be one of the two colours of the given page: the choice is written through
// the pointer and then shown by refilling that page.
void Catglobnote::choosecolour(VarsPanel* page, int* rgb, const char* what) {
  // Takes in the typed components first, so the chooser starts from what the fields show and the
  // other colour's typed values survive the refill below.
  readcolours(page);
  // The components have not been range-checked yet; the mask keeps each within a byte, so a typed
  // 300 enters the chooser as 300 & 255 = 44.
  wxgen.curcolor = static_cast<unsigned>(rgb2cref(rgb[0] & 255, rgb[1] & 255, rgb[2] & 255));
  Cpalcols chooser;
  if (!chooser.dodialog(what, this)) return;
  for (int k = 0; k < 3; ++k) rgb[k] = cref2rgb(wxgen.curcolor, k);
  // Without this, setting the red field would send a text event, and readcolours would put the old
  // green and blue, still in their fields, over the new choice.
  filling = false;
  page->TransferDataToWindow();
  filling = true;
  // The text events of the refill were ignored, so the swatches need this explicit repaint.
  page->Refresh();
}

void Catglobnote::OnButrim(wxCommandEvent&) { choosecolour(atomvars, fields.rim, "atom rim"); }
void Catglobnote::OnButfill(wxCommandEvent&) { choosecolour(atomvars, fields.fill, "atom fill"); }
void Catglobnote::OnButrimbnd(wxCommandEvent&) { choosecolour(bondvars, fields.borim, "bond rim"); }
void Catglobnote::OnButfillbnd(wxCommandEvent&) { choosecolour(bondvars, fields.bofill, "bond fill"); }

// The two check boxes of a pair show the same state.
void Catglobnote::Onaddtfac(wxCommandEvent&) {
  // Both members of the copy and the partner box change together, so a later transfer from either
  // page finds the same state.
  fields.atflags[AtomChange::tempfactors] = checked(atomvars, ID_FLAG0 + AtomChange::tempfactors);
  fields.tfcheck = fields.atflags[AtomChange::tempfactors];
  setchecked(tfacs, ID_TFCHECK, fields.tfcheck);
}

// The mirror of Onaddtfac, starting from the Temp. Factors page; the row it updates may be hidden,
// which does not stop the box from keeping its state.
void Catglobnote::Onaddtfactf(wxCommandEvent&) {
  fields.tfcheck = checked(tfacs, ID_TFCHECK);
  fields.atflags[AtomChange::tempfactors] = fields.tfcheck;
  setchecked(atomvars, ID_FLAG0 + AtomChange::tempfactors, fields.tfcheck);
}

// Same pairing for the vectors; setchecked tolerates a null page when the structure has no Vectors
// page.
void Catglobnote::OnCheckvec(wxCommandEvent&) {
  fields.atflags[AtomChange::vector] = checked(atomvars, ID_FLAG0 + AtomChange::vector);
  fields.veccheck = fields.atflags[AtomChange::vector];
  setchecked(vectors, ID_VECCHECK, fields.veccheck);
}

// Starts from the Vectors page and carries its state to the flag on the Atom Variables page.
void Catglobnote::OnCheckvecvec(wxCommandEvent&) {
  fields.veccheck = checked(vectors, ID_VECCHECK);
  fields.atflags[AtomChange::vector] = fields.veccheck;
  setchecked(atomvars, ID_FLAG0 + AtomChange::vector, fields.veccheck);
}

void Catglobnote::OnButHelp(wxCommandEvent&) {
  const int tab = notebook->GetSelection();
  if (tab == 0) ViewHelpFile("hidd_propglob_var.htm", this);
  if (tab == 1) ViewHelpFile("hidd_propglob_which.htm", this);
}
