// Shared controls of the input record editors.
#include "input/wx/recordcontrols.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/colour.h"
#include "core/fieldtext.h"
#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/validialog.h"
#include "display/wx/cpalcols.h"

namespace {
// An id that finds no window, or a window that is not a text control, gives an empty string, so
// the take functions below need no null check of their own.
wxString textof(wxWindow* dialog, int id) {
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
  return field ? field->GetValue() : wxString();
}

// Both tables run red, green, blue, the order of rim[k] and fill[k] and of the component number
// given to cref2rgb. The loops below pair field and value by this position alone.
const int rimids[3] = {RecordIds::rimred, RecordIds::rimgreen, RecordIds::rimblue};
const int fillids[3] = {RecordIds::fillred, RecordIds::fillgreen, RecordIds::fillblue};
}  // namespace

// Item k is shade k, which lets takechoice store the selection index as the shade itself: "0
// white" is 0, "14" is 14 and `black`, added last, is 15. An item put in between would shift the
// stored values.
wxArrayString shadechoices(const char* black) {
  wxArrayString items;
  items.Add("0 white");
  for (int i = 1; i <= 14; ++i) items.Add(wxString::Format("%d", i));
  items.Add(black);
  return items;
}

const char* const orteptypes[11] = {
    "Type 0 - Beta aniso - e^(-b11h^2...+2b12hk...)",
    "Type 1 - e^(-b11h^2...+b12hk...)",
    "Type 2 - 2^(-b11h^2...+b12hk...)",
    "Type 3 - 2^(-b11h^2...+b12hk...)",
    "Type 4 - B aniso - e^(-.25(a*^2U11h^2...+2a*b*U12hk...))",
    "Type 5 - e^(-.25(a*^2U11h^2...+a*b*U12hk...))",
    "Type 6 - B iso - e^(-Bsin^2th/l^2)",
    "Type 7 - sphere of arbitrary radius",
    "Type 8 - U aniso - e(-2pi^2(a*^2U11h^2...+2a*b*U12hk...))",
    "Type 9 - e^(-2pi^2(a*^2U11h^2...+a*b*U12hk...))",
    "Type 10 - U iso - e^(-2pi^2Usin^2th/l^2)",
};
const char* const coeflabels[6] = {"b/U11/B/M", "b/U22", "b/U33", "b/U12", "b/U13", "b/U23"};

wxStaticBoxSizer* shadegroup(wxWindow* dialog, const char* title, bool fillfirst) {
  const int b = wxgen.border;
  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, dialog, title);
  const int rows[2][2] = {{RecordIds::rimpatlabel, RecordIds::rimpat}, {RecordIds::fillpatlabel, RecordIds::fillpat}};
  for (int k = 0; k < 2; ++k) {
    // With fillfirst, k = 0 picks row 1 (fill) and k = 1 picks row 0 (rim). Only the place on
    // screen changes; each choice keeps its id, so code that finds it by id does not depend on the
    // order.
    const int* row = rows[fillfirst ? 1 - k : k];
    group->Add(new wxStaticText(dialog, row[0], row[0] == RecordIds::rimpatlabel ? "Rim:" : "Fill:"), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, b);
    group->Add(new wxChoice(dialog, row[1], wxDefaultPosition, wxDefaultSize, shadechoices()), 0, wxALL, b);
  }
  return group;
}

wxBoxSizer* penrow(wxWindow* dialog) {
  const int b = wxgen.border;
  const wxSize small(50, dialogControlHeight());
  auto* pen = new wxBoxSizer(wxHORIZONTAL);
  pen->Add(new wxStaticText(dialog, RecordIds::penlabel, "Pen no:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  // The last argument is the name of the window, not its text; the field starts empty.
  pen->Add(new wxTextCtrl(dialog, RecordIds::pen, "", wxDefaultPosition, small, 0, wxDefaultValidator, "IDC_EDITPEN"), 0,
           wxALL, b);
  pen->Add(new wxStaticText(dialog, RecordIds::widthlabel, "Line width:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  pen->Add(new wxTextCtrl(dialog, RecordIds::width, "", wxDefaultPosition, small, 0, wxDefaultValidator, "IDC_EDITWID"),
           0, wxALL, b);
  return pen;
}

wxStaticBoxSizer* colourgroup(wxWindow* dialog) {
  const int b = wxgen.border;
  const wxSize small(50, dialogControlHeight()), swatch(40, dialogControlHeight());
  auto* colours = new wxStaticBoxSizer(wxVERTICAL, dialog, "Colors (RGB 0-255)");
  // One line of the group. `ids` points at rimids or fillids, so the fields are created with the
  // same ids that bindcolours and readcolours use later.
  struct ColourRow {
    int label;
    const char* text;
    const int* ids;
    int swatch, button;
    const char* buttontext;
    const char* names[3];
  };
  const ColourRow rows[] = {
      {RecordIds::rimlabel, "Rim:", rimids, RecordIds::rimswatch, RecordIds::rimbutton, "Select Rim Color...",
       {"IDC_EDITRR", "IDC_EDITRG", "IDC_EDITRB"}},
      {RecordIds::filllabel, "Fill:", fillids, RecordIds::fillswatch, RecordIds::fillbutton, "Select Fill Color...",
       {"IDC_EDITFR", "IDC_EDITFG", "IDC_EDITFB"}},
  };
  for (const ColourRow& r : rows) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(dialog, r.label, r.text, wxDefaultPosition, wxSize(40, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, b);
    for (int k = 0; k < 3; ++k)
      row->Add(new wxTextCtrl(dialog, r.ids[k], "", wxDefaultPosition, small, 0, wxDefaultValidator, r.names[k]), 0,
               wxALL, b);
    // The empty static text just reserves a place: paintswatches passes its id to drawcolorbox,
    // and the typing handlers refresh its rectangle.
    row->Add(new wxStaticText(dialog, r.swatch, "", wxDefaultPosition, swatch), 0, wxALL, b);
    row->Add(new wxButton(dialog, r.button, r.buttontext), 0, wxALL, b);
    colours->Add(row);
  }
  return colours;
}

void bindcolours(wxWindow* dialog, int rim[3], int fill[3]) {
  for (int k = 0; k < 3; ++k) {
    ddx::text(dialog, rimids[k], rim[k], true, 0, 255);
    ddx::text(dialog, fillids[k], fill[k], true, 0, 255);
  }
}

// Each component stands alone: if green cannot be read, red and blue are still taken and green
// keeps its old value. No 0 to 255 limit is applied at this point.
void readcolours(wxWindow* dialog, int rim[3], int fill[3]) {
  for (int k = 0; k < 3; ++k) {
    takeint(dialog, rimids[k], rim[k]);
    takeint(dialog, fillids[k], fill[k]);
  }
}

void paintswatches(wxDC& dc, wxWindow* dialog, const int rim[3], const int fill[3]) {
  drawcolorbox(&dc, dialog, fill[0], fill[1], fill[2], RecordIds::fillswatch);
  drawcolorbox(&dc, dialog, rim[0], rim[1], rim[2], RecordIds::rimswatch);
}

void takeint(wxWindow* dialog, int id, int& value) {
  int v = 0;
  // Parsing goes into a local, so a failed parse cannot disturb the caller's value.
  if (parseIntField(textof(dialog, id).ToStdString(), v)) value = v;
}

void takedouble(wxWindow* dialog, int id, double& value) {
  double v = 0;
  if (parseDoubleField(textof(dialog, id).ToStdString(), v)) value = v;
}

void takechoice(wxWindow* dialog, int id, int& value) {
  // GetSelection gives -1 when nothing is selected; the test keeps that from replacing a valid
  // index.
  if (auto* c = dynamic_cast<wxChoice*>(dialog->FindWindow(id)); c && c->GetSelection() >= 0)
    value = c->GetSelection();
}

int takelistsel(wxListBox* list) {
  // A null list counts as a list without a selection and ends as -1.
  const int line = list ? list->GetSelection() : wxNOT_FOUND;
  bc.listsel = line == wxNOT_FOUND ? -1 : line;
  return bc.listsel;
}

// ---- the record editors

void RecordEditor::bindcolourevents(int* rim, int* fill, const char* rimwhat, const char* fillwhat) {
  // Only the pointers are kept. The two arrays, three ints each, and both texts must outlive the
  // editor, because the handlers read and write through them.
  rim_ = rim;
  fill_ = fill;
  rimwhat_ = rimwhat;
  fillwhat_ = fillwhat;
  Bind(wxEVT_BUTTON, &RecordEditor::OnClickedButfill, this, RecordIds::fillbutton);
  Bind(wxEVT_BUTTON, &RecordEditor::OnClickedButrim, this, RecordIds::rimbutton);
  // wxEVT_TEXT also comes when the program sets a field's text, not just on typing; the handlers
  // therefore test `ready`.
  for (int id : fillids) Bind(wxEVT_TEXT, &RecordEditor::OnKillfocusf, this, id);
  for (int id : rimids) Bind(wxEVT_TEXT, &RecordEditor::OnKillfocusr, this, id);
  Bind(wxEVT_PAINT, &RecordEditor::OnPaint, this);
}

void RecordEditor::showfields() {
  // Filling the controls raises text events one field at a time. Were `ready` still true, the
  // first would make readcontrols copy the fields not yet filled back over the members about to be
  // shown.
  ready = false;
  TransferDataToWindow();
  ready = true;
  OnInitDialog();
  Refresh();
}

void RecordEditor::choosecolour(int* rgb, const char* what) {
  // Takes in what has been typed so far, since showfields below rewrites the controls from the
  // members and would otherwise lose it.
  readcontrols();
  // curcolor works both ways: it hands the present colour to the chooser and brings the chosen one
  // back. After Cancel, rgb keeps the values just read from the fields.
  wxgen.curcolor = static_cast<unsigned>(rgb2cref(rgb[0], rgb[1], rgb[2]));
  if (!Cpalcols().dodialog(what, this)) return;
  for (int k = 0; k < 3; ++k) rgb[k] = cref2rgb(wxgen.curcolor, k);
  showfields();
}

// Typing repaints the swatch at once; the fields are checked on OK.
void RecordEditor::OnKillfocusf(wxCommandEvent&) {
  if (!ready) return;
  readcontrols();
  // Only the swatch is invalidated, without erasing its background, so typing does not redraw the
  // whole dialog. Its rectangle is in the dialog's coordinates because the dialog is its parent.
  if (wxWindow* box = FindWindow(RecordIds::fillswatch)) RefreshRect(box->GetRect(), false);
}

void RecordEditor::OnKillfocusr(wxCommandEvent&) {
  if (!ready) return;
  readcontrols();
  if (wxWindow* box = FindWindow(RecordIds::rimswatch)) RefreshRect(box->GetRect(), false);
}

void RecordEditor::OnPaint(wxPaintEvent&) {
  // A wxPaintDC has to be created in a paint handler even if nothing is drawn, as it marks the
  // area as painted.
  wxPaintDC dc(this);
  if (ready) readcontrols();
  if (rim_ && fill_) paintswatches(dc, this, rim_, fill_);
}
