// Atomic vectors dialog.
#include "diffraction/wx/cvector.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <type_traits>

#include "core/colour.h"
#include "core/fieldtext.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "diffraction/mdsfile.h"
#include "display/wx/cpalcols.h"

namespace {
// Edits how the atomic vectors are drawn: option, size, colours, patterns and arrows. dodialog
// loads v_, builds and binds the controls and stores v_ after OK. While the dialog is open,
// readcontrols copies whatever can be read from the controls into v_, so that the two colour
// swatches follow the typing and the palette starts from the present colour. The flag ready_ holds
// the paint and text handlers back while the program itself fills the controls. Deleting the
// vectors acts on the records at once and closes the dialog without storing.
enum : int {
  ID_OPTION = 6020,
  ID_RADIUS = 6030,
  ID_DELETE = 6031,
  ID_WIDTH = 6057,
  ID_SCALE = 6058,
  ID_COLSRC = 6021,
  ID_RIMR = 6122, ID_RIMG = 6123, ID_RIMB = 6124, ID_RIMSWATCH = 6125, ID_RIMBUTTON = 6126,
  ID_FILLR = 6127, ID_FILLG = 6128, ID_FILLB = 6129, ID_FILLSWATCH = 6130, ID_FILLBUTTON = 6131,
  ID_RIMPAT = 6132,
  ID_FILLPAT = 6133,
  ID_PEN = 6134,
  ID_ARROWS = 6022,
  ID_ARRINC = 6059,
  ID_ARRLEN = 6062,
  ID_SPHINC = 6063,
};
// Red, green, blue, in the order of rim and fill in VectorValues, so that one index k serves both
// the id and the value.
const int rimids[3] = {ID_RIMR, ID_RIMG, ID_RIMB};
const int fillids[3] = {ID_FILLR, ID_FILLG, ID_FILLB};

wxRadioBox* radiobox(wxWindow* parent, int id, const char* title, std::initializer_list<const char*> items) {
  wxArrayString choices;
  for (const char* s : items) choices.Add(s);
  return new wxRadioBox(parent, id, title, wxDefaultPosition, wxDefaultSize, choices, 1, wxRA_SPECIFY_COLS);
}

wxTextCtrl* field(wxWindow* parent, int id, const char* name, int width = 80) {
  return new wxTextCtrl(parent, id, "", wxDefaultPosition, wxSize(width, dialogControlHeight()), 0,
                        wxDefaultValidator, name);
}

// The index of an entry equals its shade number: 0 is white, the loop adds 1 to 14, and 15 is
// black. The stored pattern values therefore need no conversion.
wxChoice* shades(wxWindow* parent, int id) {
  wxArrayString items;
  items.Add("0 white");
  for (int k = 1; k < 15; ++k) items.Add(wxString::Format("%d", k));
  items.Add("15 black");
  return new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, items);
}

// The value of a field as typed; it stays when the text cannot be read.
template <class T>
void take(wxWindow* dialog, int id, T& value) {
  auto* f = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
  if (!f) return;
  // The text is parsed into a separate variable, so a failed reading cannot disturb the value
  // already held. No range is applied here; the colour limits of 0 to 255 belong to the bindings.
  T v{};
  bool ok;
  // Only the branch for the type at hand is compiled, so each parser meets a variable of its own
  // type.
  if constexpr (std::is_same_v<T, int>)
    ok = parseIntField(f->GetValue().ToStdString(), v);
  else
    ok = parseDoubleField(f->GetValue().ToStdString(), v);
  if (ok) value = v;
}

// Serves radio boxes and choices alike: at most one of the two casts succeeds. A missing control
// or one without a selection leaves the value as it was.
void takeselection(wxWindow* dialog, int id, int& value) {
  wxWindow* w = dialog->FindWindow(id);
  int n = wxNOT_FOUND;
  if (auto* r = dynamic_cast<wxRadioBox*>(w)) n = r->GetSelection();
  if (auto* c = dynamic_cast<wxChoice*>(w)) n = c->GetSelection();
  if (n != wxNOT_FOUND) value = n;
}
}  // namespace

// The OnKillfocus handlers are tied to text events, so they run at each change of a colour field
// and not when it loses the focus.
wxBEGIN_EVENT_TABLE(Cvector, Validialog)
  EVT_BUTTON(ID_FILLBUTTON, Cvector::OnClickedButfill)
  EVT_BUTTON(ID_RIMBUTTON, Cvector::OnClickedButrim)
  EVT_PAINT(Cvector::OnPaint)
  EVT_TEXT(ID_RIMR, Cvector::OnKillfocusr)
  EVT_TEXT(ID_RIMG, Cvector::OnKillfocusr)
  EVT_TEXT(ID_RIMB, Cvector::OnKillfocusr)
  EVT_TEXT(ID_FILLR, Cvector::OnKillfocusf)
  EVT_TEXT(ID_FILLG, Cvector::OnKillfocusf)
  EVT_TEXT(ID_FILLB, Cvector::OnKillfocusf)
  EVT_BUTTON(ID_DELETE, Cvector::OnButton1)
  EVT_BUTTON(ID_DIALOG_HELP, Validialog::OnHelp)
wxEND_EVENT_TABLE()

int Cvector::dodialog(wxWindow* parent) {
  recordcommand("Cvector::dodialog");
  v_ = loadvectors();
  // Setting a text field from the program sends a text event just as typing does. While this is
  // false the handlers ignore such events, which could otherwise copy half-filled controls into
  // v_.
  ready_ = false;
  if (!initvalidialog(parent, "Atomic Vectors", "STR_VECTORS")) return 0;
  wxDesignerfunc(nullptr, true);
  DDX_Radio(ID_OPTION, v_.showvec);
  DDX_Text(ID_RADIUS, v_.radius);
  DDX_Text(ID_WIDTH, v_.width);
  DDX_Text(ID_SCALE, v_.scale);
  DDX_Radio(ID_COLSRC, v_.colsrc);
  for (int k = 0; k < 3; ++k) {
    // The colour parts are whole numbers limited to one byte each. Rim and fill are bound in the
    // same pass, as both have three parts.
    DDX_Text(rimids[k], v_.rim[k], true, 0, 255);
    DDX_Text(fillids[k], v_.fill[k], true, 0, 255);
  }
  DDX_CBIndex(ID_RIMPAT, v_.rimpat);
  DDX_CBIndex(ID_FILLPAT, v_.fillpat);
  DDX_Text(ID_PEN, v_.pen);
  DDX_Radio(ID_ARROWS, v_.vecstyle);
  DDX_Text(ID_ARRINC, v_.arrinc);
  DDX_Text(ID_ARRLEN, v_.arrlen);
  DDX_Text(ID_SPHINC, v_.sphinc);
  ready_ = true;
  // Cancel and Delete Vectors both end here with 0, so v_ is dropped.
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  return storevectors(v_);
}

// Both arguments are ignored: the controls always go on the dialog itself, which is then fitted to
// them.
void Cvector::wxDesignerfunc(wxPanel*, bool) {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* head = new wxBoxSizer(wxHORIZONTAL);
  // The same id is used in both cases, so the binding of v_.showvec holds for either. Index 1
  // means "Use vectors" with vibration information and "Reversal only" without it.
  if (bc.hasvib)
    head->Add(radiobox(this, ID_OPTION, "Option", {"Do not use vectors", "Use vectors"}), 0, wxALL, b);
  else
    head->Add(radiobox(this, ID_OPTION, "Option", {"Do not use vectors", "Reversal only", "Full symmetry"}), 0,
              wxALL, b);
  head->Add(okcancelhelpcolumn(this), 0, wxALL, b);
  top->Add(head, 0, wxALL, b);

  auto* radius = new wxBoxSizer(wxHORIZONTAL);
  radius->Add(new wxStaticText(this, wxID_ANY, "Radius (0.0 for single-line):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  radius->Add(field(this, ID_RADIUS, "IDC_EDITRAD"), 0, wxALL, b);
  radius->Add(new wxButton(this, ID_DELETE, "Delete Vectors"), 0, wxALL, b);
  top->Add(radius, 0, wxALL, b);
  auto* width = new wxBoxSizer(wxHORIZONTAL);
  width->Add(new wxStaticText(this, wxID_ANY, "Width for single line:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  width->Add(field(this, ID_WIDTH, "IDC_EDITWID"), 0, wxALL, b);
  width->Add(new wxStaticText(this, wxID_ANY, "Scale factor:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  width->Add(field(this, ID_SCALE, "IDC_EDITMAG"), 0, wxALL, b);
  top->Add(width, 0, wxALL, b);

  auto* colours = new wxStaticBoxSizer(wxVERTICAL, this, "Colors - RGB  0-255");
  colours->Add(radiobox(this, ID_COLSRC, "-", {"Use these colors", "Use individual atom colors"}), 0, wxALL, b);
  // The rim and fill rows differ only in texts and ids, so both come from this table. A new row
  // would also need its entries in the event table, the bindings and readcontrols.
  struct Row {
    const char* label;
    const int* ids;
    int swatch, button;
    const char* buttontext;
    const char* names[3];
  } rows[] = {
      {"Rim:", rimids, ID_RIMSWATCH, ID_RIMBUTTON, "Select Rim Color...", {"IDC_EDITRR", "IDC_EDITRG", "IDC_EDITRB"}},
      {"Fill:", fillids, ID_FILLSWATCH, ID_FILLBUTTON, "Select Fill Color...", {"IDC_EDITFR", "IDC_EDITFG", "IDC_EDITFB"}},
  };
  const wxSize small(wxgen.smlsize.width, wxgen.smlsize.height);
  for (const Row& r : rows) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, r.label, wxDefaultPosition, wxSize(40, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, b);
    for (int k = 0; k < 3; ++k) row->Add(field(this, r.ids[k], r.names[k], 50), 0, wxALL, b);
    // An empty text of fixed size that only reserves the place of the swatch; OnPaint draws the
    // colour there, finding it by this id.
    row->Add(new wxStaticText(this, r.swatch, "", wxDefaultPosition, small), 0, wxALL, b);
    row->Add(new wxButton(this, r.button, r.buttontext), 0, wxALL, b);
    colours->Add(row);
  }
  top->Add(colours, 0, wxEXPAND | wxALL, b);

  auto* patterns = new wxStaticBoxSizer(wxHORIZONTAL, this, "Black-and-white patterns");
  patterns->Add(new wxStaticText(this, wxID_ANY, "Rim:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  patterns->Add(shades(this, ID_RIMPAT), 0, wxALL, b);
  patterns->Add(new wxStaticText(this, wxID_ANY, "Fill:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  patterns->Add(shades(this, ID_FILLPAT), 0, wxALL, b);
  patterns->Add(new wxStaticText(this, wxID_ANY, "Pen no:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  patterns->Add(field(this, ID_PEN, "IDC_EDITPEN", 50), 0, wxALL, b);
  top->Add(patterns, 0, wxEXPAND | wxALL, b);

  auto* arrows = new wxBoxSizer(wxHORIZONTAL);
  arrows->Add(radiobox(this, ID_ARROWS, "Arrows", {"Single end, no arrow", "Double end, arrow", "Single end, arrow"}),
              0, wxALL, b);
  // Two columns, so each entry of the table below gives one line with its label and field.
  auto* grid = new wxFlexGridSizer(2);
  const struct {
    const char* label;
    int id;
    const char* name;
  } fields[] = {{"Radius increment for arrow:", ID_ARRINC, "IDC_EDITARR"},
                {"Length/radius for arrow:", ID_ARRLEN, "IDC_EDITARL"},
                {"Radius increment for sphere:", ID_SPHINC, "IDC_EDITRADINC"}};
  for (const auto& f : fields) {
    grid->Add(new wxStaticText(this, wxID_ANY, f.label), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    grid->Add(field(this, f.id, f.name), 0, wxALL, b);
  }
  arrows->Add(grid, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  top->Add(arrows, 0, wxALL, b);
  SetSizerAndFit(top);
}

// Goes through the same controls as the bindings in dodialog, but takes them as they stand in the
// middle of typing, without the range checks. A control bound there must be read here too, or
// choosing a colour would set it back to its older value.
void Cvector::readcontrols() {
  takeselection(this, ID_OPTION, v_.showvec);
  take(this, ID_RADIUS, v_.radius);
  take(this, ID_WIDTH, v_.width);
  take(this, ID_SCALE, v_.scale);
  takeselection(this, ID_COLSRC, v_.colsrc);
  for (int k = 0; k < 3; ++k) {
    take(this, rimids[k], v_.rim[k]);
    take(this, fillids[k], v_.fill[k]);
  }
  takeselection(this, ID_RIMPAT, v_.rimpat);
  takeselection(this, ID_FILLPAT, v_.fillpat);
  take(this, ID_PEN, v_.pen);
  takeselection(this, ID_ARROWS, v_.vecstyle);
  take(this, ID_ARRINC, v_.arrinc);
  take(this, ID_ARRLEN, v_.arrlen);
  take(this, ID_SPHINC, v_.sphinc);
}

// rgb is the fill or rim array inside v_ itself, so the new colour lands directly among the
// dialog's values.
void Cvector::choosecolour(int rgb[3], const char* what) {
  // The transfer further down rewrites every bound control from v_, so what has been typed so far
  // must be collected first.
  readcontrols();
  // wxgen.curcolor carries the colour both ways: the palette starts from it and leaves its choice
  // in it. When the palette is cancelled, v_ keeps the old colour.
  wxgen.curcolor = static_cast<unsigned>(rgb2cref(rgb[0], rgb[1], rgb[2]));
  if (!Cpalcols().dodialog(what, this)) return;
  for (int k = 0; k < 3; ++k) rgb[k] = cref2rgb(wxgen.curcolor, k);
  // Without this, a change from 10, 20, 30 to 200, 100, 50 would go wrong: writing the red field
  // sends a text event, its handler reads the old 20 and 30 back into v_, and these replace the
  // new green and blue before they are shown.
  ready_ = false;
  TransferDataToWindow();
  ready_ = true;
  Refresh();
}

void Cvector::OnClickedButfill(wxCommandEvent&) { choosecolour(v_.fill, "vector fill"); }
void Cvector::OnClickedButrim(wxCommandEvent&) { choosecolour(v_.rim, "vector rim"); }

void Cvector::OnPaint(wxPaintEvent&) {
  // wxWidgets requires a paint handler to create this object, even when there is nothing to draw.
  wxPaintDC dc(this);
  // The swatches are drawn from v_, so it is first brought up to the typed values.
  if (ready_) readcontrols();
  drawcolorbox(&dc, this, v_.rim[0], v_.rim[1], v_.rim[2], ID_RIMSWATCH);
  drawcolorbox(&dc, this, v_.fill[0], v_.fill[1], v_.fill[2], ID_FILLSWATCH);
}

// Typing repaints the swatch at once; the fields are checked on OK.
void Cvector::OnKillfocusr(wxCommandEvent&) {
  if (!ready_) return;
  readcontrols();
  // Only the swatch's rectangle is marked for repainting, without erasing the background, which
  // keeps flicker down while typing. OnPaint does the drawing.
  if (wxWindow* box = FindWindow(ID_RIMSWATCH)) RefreshRect(box->GetRect(), false);
}

// Does for the fill colour what the handler above does for the rim.
void Cvector::OnKillfocusf(wxCommandEvent&) {
  if (!ready_) return;
  readcontrols();
  if (wxWindow* box = FindWindow(ID_FILLSWATCH)) RefreshRect(box->GetRect(), false);
}

void Cvector::OnButton1(wxCommandEvent&) {
  // deletevibration removes the vibration data together with the vectors, so the question mentions
  // it when modes are present.
  const char* question = bc.mdnmode > 0 ? "Are you sure you want to delete all vectors and vibrational information?"
                                        : "Are you sure you want to delete all vectors?";
  if (msgbox(question, "Warning", MB_OK | MB_CANCEL) != MB_OK) return;
  deletevibration();
  // The 0 makes dodialog return before storevectors, which would otherwise write the vector
  // settings of v_ after the deletion.
  EndModal(0);
}
