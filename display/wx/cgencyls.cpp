// The user lines and cylinders editor.
#include "display/wx/cgencyls.h"

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "core/colour.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/textfit.h"
#include "display/userplanes.h"
#include "display/wx/editorrows.h"

namespace {
// ID_LABEL is shared by many captions that are never looked up. Controls that are tied, bound or
// searched for need an id of their own.
enum {
  ID_COUNT = 8081,
  ID_HEAD = 8082,
  ID_LIST = 21353,
  ID_NEW = 21355,
  ID_DELETE = 21356,
  ID_LABEL = 8068,
  ID_LINE = 21358,
  ID_COLOURLABEL = 6072,
  ID_RED = 6127,
  ID_GREEN = 6128,
  ID_BLUE = 6129,
  ID_SWATCH = 6199,
  ID_COLOUR = 6200,
  ID_UPDATE = 21366,
  ID_PATLABEL = 6104,
  ID_PATTERN = 6003,
  ID_ENDS = 6229,
  ID_P1X = 6030,
  ID_P1Y = 6057,
  ID_P1Z = 6058,
  ID_P2X = 6059,
  ID_P2Y = 6062,
  ID_P2Z = 6063,
  ID_RADIUS = 6110,
};
const int colourids[3] = {ID_RED, ID_GREEN, ID_BLUE};
}  // namespace

// The handlers edit the live array, so a copy is taken first and each later exit must pass through
// endcylcopy(), which restores or keeps the records and frees the copy. Returns 1 only after OK.
int Cgencyls::dodialog(wxWindow* parent) {
  int count = 0;
  if (!takecylcopy(count)) return 0;
  listguard_ = false;
  if (!initvalidialog(parent, "Lines or Cylinders", "STR_CYLINDERS")) {
    endcylcopy(count, false);
    return 0;
  }
  // The members get their values from the first record, or the defaults, before the controls are
  // tied to them.
  selected = 0;
  setvals1();
  wxDesignerfunc();
  DDX_Text(ID_RED, red, true, 0, 255);
  DDX_Text(ID_GREEN, green, true, 0, 255);
  DDX_Text(ID_BLUE, blue, true, 0, 255);
  DDX_CBIndex(ID_PATTERN, pattern);
  DDX_CBIndex(ID_ENDS, ends);
  const int pointids[2][3] = {{ID_P1X, ID_P1Y, ID_P1Z}, {ID_P2X, ID_P2Y, ID_P2Z}};
  for (int i = 0; i < 3; ++i) {
    DDX_Text(pointids[0][i], p1[i]);
    DDX_Text(pointids[1][i], p2[i]);
  }
  DDX_Text(ID_RADIUS, radius);
  OnInitDialog();
  // From here on a selection in the list is acted on; while the guard is false, Onselectlist1()
  // returns at once.
  listguard_ = true;
  const bool ok = MyShowModal() == ID_DIALOG_OK;
  // Must come before endcylcopy(). OnOK() has already read the controls, so this writes the same
  // members to the same record.
  if (ok) getvals1();
  endcylcopy(count, ok);
  return ok ? 1 : 0;
}

void Cgencyls::wxDesignerfunc() {
  const int b = wxgen.border;
  const int h = dialogControlHeight();
  auto* top = new wxBoxSizer(wxVERTICAL);
  countlabel_ = addheadrow(this, top, ID_COUNT, 200);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  row2->Add(dolistbox(this, ID_HEAD, ID_LIST, "    No.           Point 1                  Point 2       ", 100), 0,
            wxALL, b);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  addbutton(this, buttons, ID_NEW, "New");
  addbutton(this, buttons, ID_DELETE, "Delete");
  row2->Add(buttons, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(row2, 0, wxALL, b);
  addtitlerow(this, top, ID_LINE, ID_LABEL, "Edit selected line/cylinder", 100);

  auto* row4 = new wxBoxSizer(wxHORIZONTAL);
  addlabel(this, row4, ID_COLOURLABEL, "Color (RGB, 0-255):");
  addfield(this, row4, ID_RED, "IDC_EDITFR", 50);
  addfield(this, row4, ID_GREEN, "IDC_EDITFG", 50);
  addfield(this, row4, ID_BLUE, "IDC_EDITFB", 50);
  addlabel(this, row4, ID_SWATCH, "", wxSize(50, h));
  addbutton(this, row4, ID_COLOUR, "Select  Color...", wxSize(100, h));
  row4->AddSpacer(20);
  addbutton(this, row4, ID_UPDATE, "Update Lists");
  top->Add(row4, 0, wxALL, b);

  auto* row5 = new wxBoxSizer(wxHORIZONTAL);
  addlabel(this, row5, ID_PATLABEL, "B/w pattern:");
  // Sixteen entries, 0 to 15, so that the index is the pattern number itself: index 8 shows "8".
  // setvals1() clamps to the same range.
  wxArrayString patterns;
  patterns.Add("0 white");
  for (int i = 1; i <= 14; ++i) patterns.Add(wxString::Format("%d", i));
  patterns.Add("15 black");
  row5->Add(new wxChoice(this, ID_PATTERN, wxDefaultPosition, wxSize(72, -1), patterns), 0,
            wxALL | wxALIGN_CENTER_VERTICAL, b);
  row5->AddSpacer(20);
  addlabel(this, row5, ID_LABEL, "Cylinder ends:  ");
  wxArrayString endkinds;
  endkinds.Add("square");
  endkinds.Add("rounded");
  row5->Add(new wxChoice(this, ID_ENDS, wxDefaultPosition, wxSize(100, -1), endkinds), 0,
            wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(row5, 0, wxALL, b);

  auto* row6 = new wxBoxSizer(wxHORIZONTAL);
  auto* grid = new wxFlexGridSizer(4);
  for (const char* head : {"", "x", "y", "z"}) addlabel(this, grid, ID_LABEL, head);
  const struct {
    const char* title;
    int ids[3];
    const char* names[3];
  } points[] = {{"Point 1:  ", {ID_P1X, ID_P1Y, ID_P1Z}, {"IDC_EDITX1", "IDC_EDITY1", "IDC_EDITZ1"}},
                {"Point 2:  ", {ID_P2X, ID_P2Y, ID_P2Z}, {"IDC_EDITX2", "IDC_EDITY2", "IDC_EDITZ2"}}};
  for (const auto& p : points) {
    addlabel(this, grid, ID_LABEL, p.title);
    for (int i = 0; i < 3; ++i) addfield(this, grid, p.ids[i], p.names[i], 60);
  }
  row6->Add(grid, 0, wxALL, b);
  row6->AddSpacer(20);
  addlabel(this, row6, ID_LABEL, "Radius:");
  addfield(this, row6, ID_RADIUS, "IDC_EDITRAD", 80);
  top->Add(row6, 0, wxALL, b);
  SetSizerAndFit(top);

  // The list is found by its id. OnInitDialog() uses the pointer untested, so the control with
  // this id must be a wxListBox.
  list_ = dynamic_cast<wxListBox*>(FindWindow(ID_LIST));

  Bind(wxEVT_BUTTON, &Cgencyls::OnClickedButNew, this, ID_NEW);
  Bind(wxEVT_BUTTON, &Cgencyls::OnButDel, this, ID_DELETE);
  Bind(wxEVT_BUTTON, &Cgencyls::OnButcol, this, ID_COLOUR);
  Bind(wxEVT_PAINT, &Cgencyls::OnPaint, this);
  Bind(wxEVT_LISTBOX, &Cgencyls::Onselectlist1, this, ID_LIST);
  Bind(wxEVT_LISTBOX_DCLICK, &Cgencyls::Onselectlist1, this, ID_LIST);
  // OnOK() does not skip the event, so the dialog closes only through its own EndModal(), after
  // the fields have passed validation.
  Bind(wxEVT_BUTTON, &Cgencyls::OnOK, this, ID_DIALOG_OK);
  Bind(wxEVT_BUTTON, &Cgencyls::OnButUpLists, this, ID_UPDATE);
}

// ---- editor values

void Cgencyls::setvals1() {
  if (selected < 0 || selected >= cylcount()) selected = 0;
  if (cylcount() > 0) {
    const _cylgen& c = cylgen[selected];
    red = cref2rgb(c.color, 0);
    green = cref2rgb(c.color, 1);
    blue = cref2rgb(c.color, 2);
    radius = c.radius;
    std::copy(std::begin(c.p1), std::end(c.p1), p1);
    std::copy(std::begin(c.p2), std::end(c.p2), p2);
    ends = std::clamp(c.ends, 0, 1);
    pattern = std::clamp(c.bwpat, 0, 15);
  } else {
    // With no record these values are only shown: getvals1() stores nothing while the array is
    // empty.
    red = green = blue = 255;
    radius = 0.02;
    std::fill(std::begin(p1), std::end(p1), 0.0);
    p2[0] = p2[1] = 0;
    p2[2] = 1;
    ends = 0;
    pattern = 8;
  }
}

// Writes the members, not the controls, to the record at `selected`. Callers therefore run
// readcontrols() first and change `selected` only afterwards.
void Cgencyls::getvals1() {
  if (selected < 0 || selected >= cylcount()) return;
  _cylgen& c = cylgen[selected];
  c.color = static_cast<unsigned>(rgb2cref(red, green, blue));
  c.radius = radius;
  c.ends = ends;
  c.bwpat = pattern;
  std::copy(std::begin(p1), std::end(p1), c.p1);
  std::copy(std::begin(p2), std::end(p2), c.p2);
}

// Every field is checked before anything is taken over, so that no colour component beyond
// 0-255 spills into its neighbour.
bool Cgencyls::readcontrols() { return Validate() && TransferDataFromWindow(); }

// Rebuilds the count and the rows but leaves the edit fields alone. Clear() loses the highlight,
// so it is set again from `selected`; an empty list gets none.
void Cgencyls::OnInitDialog() {
  const int n = cylcount();
  showtext(countlabel_, wxString::Format("Lines/cylinders - %d total", n));
  list_->Clear();
  for (int k = 0; k < n; ++k) list_->Append(wxString::FromUTF8(cylrow(k)));
  if (selected < 0 || selected >= n) selected = 0;
  if (n > 0) list_->SetSelection(selected);
}

// ---- handlers

void Cgencyls::Onselectlist1(wxCommandEvent&) {
  if (!listguard_ || !cylgen) return;
  listguard_ = false;
  if (readcontrols()) {
    getvals1();
    selected = std::max(list_->GetSelection(), 0);
    setvals1();
    TransferDataToWindow();
  }
  OnInitDialog();
  Refresh();
  listguard_ = true;
}

void Cgencyls::OnClickedButNew(wxCommandEvent&) {
  listguard_ = false;
  if (addcyl()) {
    // The new record is appended, so it is the last one. When addcyl() fails, the selection and
    // the fields stay as they were.
    selected = cylcount() - 1;
    setvals1();
    TransferDataToWindow();
    OnInitDialog();
    Refresh();
  }
  listguard_ = true;
}

// The index counts from 0, the question from 1. Afterwards the last record is selected: deleting
// index 1 of 5 leaves 4 records and selects index 3. Deleting the only one selects 0 and shows the
// defaults.
void Cgencyls::OnButDel(wxCommandEvent&) {
  const int k = list_->GetSelection();
  if (cylcount() == 0 || k < 0 || k >= cylcount()) return;
  if (msgbox(wxString::Format("Do you want to delete line/cylinder no. %d ?", k + 1).ToStdString(), "",
             MB_OK | MB_CANCEL) != MB_OK)
    return;
  deletecyl(k);
  selected = cylcount() > 0 ? cylcount() - 1 : 0;
  // The members still hold the old values, so they must be reloaded before anything stores them
  // into the record that is now selected.
  setvals1();
  listguard_ = false;
  TransferDataToWindow();
  OnInitDialog();
  list_->Update();
  listguard_ = true;
}

// Stores the fields first, because the rows are built from the array and would otherwise show the
// old values.
void Cgencyls::OnButUpLists(wxCommandEvent&) {
  if (!readcontrols()) return;
  getvals1();
  listguard_ = false;
  OnInitDialog();
  list_->Update();
  listguard_ = true;
}

// Reads all the fields before the chooser opens, because TransferDataToWindow() rewrites every one
// of them and would discard unread typing. The chosen colour reaches the record only at the next
// getvals1().
void Cgencyls::OnButcol(wxCommandEvent&) {
  if (!readcontrols()) return;
  if (!choosecolour(this, "line or cylinder", red, green, blue)) return;
  TransferDataToWindow();
  Refresh();
}

void Cgencyls::OnPaint(wxPaintEvent&) {
  // wxWidgets requires a wxPaintDC in each paint handler, even one that draws little; without it
  // some platforms keep sending paint events.
  wxPaintDC dc(this);
  typedcolour(this, colourids, red, green, blue);
  drawcolorbox(&dc, this, red, green, blue, ID_SWATCH);
}

// An invalid field keeps the dialog open with the record unchanged.
void Cgencyls::OnOK(wxCommandEvent&) {
  if (!readcontrols()) return;
  getvals1();
  EndModal(ID_DIALOG_OK);
}
