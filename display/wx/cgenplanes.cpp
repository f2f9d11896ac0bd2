// The user planes editor.
#include "display/wx/cgenplanes.h"

#include <wx/checkbox.h>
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
// Edits the planes in planegen directly, with a copy taken at the start for Cancel. Typed values
// travel in two steps: readcontrols moves them from the window to the members, then getvals1 and
// getvals2 move them to the plane and point named by selplane and selpoint. setvals1, setvals2 and
// refill go the other way. The list rows are made from the records, so values are stored before
// the lists are rebuilt. listguard_ is off during a refill, so that selection events do not start
// another round.
enum {
  ID_COUNT = 8081,
  ID_PLANEHEAD = 8082,
  ID_PLANELIST = 21353,
  ID_NEWPLANE = 21355,
  ID_DELPLANE = 21356,
  ID_LABEL = 8068,
  ID_LINE = 21358,
  ID_COLOURLABEL = 6162,
  ID_RED = 21346,
  ID_GREEN = 21347,
  ID_BLUE = 21348,
  ID_SWATCH = 21359,
  ID_COLOUR = 6167,
  ID_UPDATE = 21366,
  ID_OPACLABEL = 6001,
  ID_OPACITY = 6161,
  ID_PARALLEL = 21345,
  ID_POINTSBOX = 21352,
  ID_POINTHEAD = 8084,
  ID_POINTLIST = 21354,
  ID_POINTNO = 8085,
  ID_X = 21349,
  ID_Y = 21350,
  ID_Z = 21351,
  ID_NEWPOINT = 21360,
  ID_DELPOINT = 21361,
  ID_INDICES = 21363,
};
const int colourids[3] = {ID_RED, ID_GREEN, ID_BLUE};
}  // namespace

// Works on the live planes, so every way out after takeplanecopy has succeeded passes through
// endplanecopy, with false when the dialog could not be set up or was not closed by OK.
int Cgenplanes::dodialog(wxWindow* parent) {
  int count = 0;
  if (!takeplanecopy(count)) return 0;
  listguard_ = false;
  if (!initvalidialog(parent, "Planes", "STR_GENPLANES")) {
    endplanecopy(count, false);
    return 0;
  }
  // The members are loaded from the first plane and its first point before the window opens, so
  // the bound fields start with that plane's values.
  selplane = selpoint = 0;
  setvals1();
  wxDesignerfunc();
  DDX_Text(ID_RED, red, true, 0, 255);
  DDX_Text(ID_GREEN, green, true, 0, 255);
  DDX_Text(ID_BLUE, blue, true, 0, 255);
  DDX_Text(ID_OPACITY, opacity);
  DDX_Check(ID_PARALLEL, parallel);
  DDX_Text(ID_X, x);
  DDX_Text(ID_Y, y);
  DDX_Text(ID_Z, z);
  listguard_ = true;
  OnInitDialog();
  const bool ok = MyShowModal() == ID_DIALOG_OK;
  // Parallelograms are completed only here, after the modal loop, so the point test in
  // OnClickedButOK still sees the points as entered.
  if (ok) {
    getvals1();
    completeparallelograms();
  }
  endplanecopy(count, ok);
  return ok ? 1 : 0;
}

// Creates the controls whose ids dodialog binds afterwards and fills the label and list pointers.
// OnInitDialog uses those without a null test, so it must not run earlier.
void Cgenplanes::wxDesignerfunc() {
  const int b = wxgen.border;
  const int h = dialogControlHeight();
  auto* top = new wxBoxSizer(wxVERTICAL);
  countlabel_ = addheadrow(this, top, ID_COUNT, 210);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  row2->Add(dolistbox(this, ID_PLANEHEAD, ID_PLANELIST,
                      " No.  points       Point 1                   Point 2                   Point 3        ", 100),
            0, wxALL, b);
  auto* planebuttons = new wxBoxSizer(wxVERTICAL);
  addbutton(this, planebuttons, ID_NEWPLANE, "New");
  addbutton(this, planebuttons, ID_DELPLANE, "Delete");
  row2->Add(planebuttons, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(row2, 0, wxALL, b);
  addtitlerow(this, top, ID_LINE, ID_LABEL, "Edit selected plane", 70);

  auto* row4 = new wxBoxSizer(wxHORIZONTAL);
  addlabel(this, row4, ID_COLOURLABEL, "Color (RGB 0-255):   ");
  addfield(this, row4, ID_RED, "IDC_EDITFCR", 50);
  addfield(this, row4, ID_GREEN, "IDC_EDITFCG", 50);
  addfield(this, row4, ID_BLUE, "IDC_EDITFCB", 50);
  const wxSize swatch = wxgen.smlsize.width > 0 ? wxSize(wxgen.smlsize.width, wxgen.smlsize.height) : wxSize(40, h);
  addlabel(this, row4, ID_SWATCH, "", swatch);
  addbutton(this, row4, ID_COLOUR, "Select Color...", wxSize(-1, h));
  row4->AddSpacer(20);
  addbutton(this, row4, ID_UPDATE, "Update Lists");
  top->Add(row4, 0, wxALL, b);

  auto* row5 = new wxBoxSizer(wxHORIZONTAL);
  addlabel(this, row5, ID_OPACLABEL, "Opacity:");
  addfield(this, row5, ID_OPACITY, "IDC_EDITOPAC", 51);
  row5->AddSpacer(20);
  row5->Add(new wxCheckBox(this, ID_PARALLEL, "Complete parallelogram (three points - second is central)"), 0,
            wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(row5, 0, wxALL, b);

  // The box is kept in a member because OnInitDialog later writes the number of points into its
  // label.
  pointsbox_ = new wxStaticBox(this, ID_POINTSBOX, "Points for selected plane (structure coordinates)");
  auto* row6 = new wxStaticBoxSizer(pointsbox_, wxHORIZONTAL);
  row6->Add(dolistbox(this, ID_POINTHEAD, ID_POINTLIST, "No.     x        y        z       ", 100), 0, wxALL, b);
  auto* editor = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(4);
  for (const char* head : {"No.", "x", "y", "z"}) addlabel(this, grid, ID_LABEL, head);
  pointlabel_ = addlabel(this, grid, ID_POINTNO, "99", wxSize(20, -1));
  addfield(this, grid, ID_X, "IDC_EDITX", 72);
  addfield(this, grid, ID_Y, "IDC_EDITY", 72);
  addfield(this, grid, ID_Z, "IDC_EDITZ", 72);
  editor->Add(grid, 0, wxALL, b);
  auto* pointbuttons = new wxBoxSizer(wxHORIZONTAL);
  addbutton(this, pointbuttons, ID_NEWPOINT, "New");
  addbutton(this, pointbuttons, ID_DELPOINT, "Delete");
  editor->Add(pointbuttons, 0, wxALL, b);
  row6->Add(editor, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(row6, 0, wxALL, b);

  indicesline_ = new wxStaticText(this, ID_INDICES, "", wxDefaultPosition, wxSize(300, -1), wxALIGN_CENTRE_HORIZONTAL);
  top->Add(indicesline_, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, b);
  SetSizerAndFit(top);

  planelist_ = dynamic_cast<wxListBox*>(FindWindow(ID_PLANELIST));
  pointlist_ = dynamic_cast<wxListBox*>(FindWindow(ID_POINTLIST));

  // A handler bound at run time is tried before the dialog's event tables, and this one does not
  // call Skip, so wx's own OK handling cannot close the window when a field is refused.
  Bind(wxEVT_BUTTON, &Cgenplanes::OnClickedButOK, this, ID_DIALOG_OK);
  Bind(wxEVT_BUTTON, &Cgenplanes::OnClickedButNew, this, ID_NEWPLANE);
  Bind(wxEVT_BUTTON, &Cgenplanes::OnClickedButNew2, this, ID_NEWPOINT);
  Bind(wxEVT_BUTTON, &Cgenplanes::OnButDel, this, ID_DELPLANE);
  Bind(wxEVT_BUTTON, &Cgenplanes::OnButDel2, this, ID_DELPOINT);
  Bind(wxEVT_BUTTON, &Cgenplanes::OnClickedButcolor, this, ID_COLOUR);
  Bind(wxEVT_PAINT, &Cgenplanes::OnPaint, this);
  Bind(wxEVT_LISTBOX, &Cgenplanes::Onselectlist1, this, ID_PLANELIST);
  Bind(wxEVT_LISTBOX_DCLICK, &Cgenplanes::Onselectlist1, this, ID_PLANELIST);
  Bind(wxEVT_LISTBOX, &Cgenplanes::Onselectlist2, this, ID_POINTLIST);
  Bind(wxEVT_LISTBOX_DCLICK, &Cgenplanes::Onselectlist2, this, ID_POINTLIST);
  Bind(wxEVT_BUTTON, &Cgenplanes::OnButUpLists, this, ID_UPDATE);
}

// ---- editor values

void Cgenplanes::setvals1() {
  // An index left over from a longer list falls back to the first plane. With no planes at all
  // planegen is not touched and the fields show opacity 1 and white.
  if (selplane < 0 || selplane >= planecount()) selplane = 0;
  if (planecount() > 0) {
    const _planegen& p = planegen[selplane];
    opacity = p.opacity;
    red = cref2rgb(p.color, 0);
    green = cref2rgb(p.color, 1);
    blue = cref2rgb(p.color, 2);
    parallel = p.parallel != 0;
  } else {
    opacity = 1.0;
    red = green = blue = 255;
    parallel = false;
  }
  setvals2();
}

void Cgenplanes::setvals2() {
  if (selplane < 0 || selplane >= planecount()) selplane = 0;
  if (planecount() > 0) {
    // selpoint is checked against this plane's own count: 4 is valid in a plane of five points but
    // becomes 0 in one of three.
    if (selpoint < 0 || selpoint >= planepoints(planegen[selplane])) selpoint = 0;
    const double* q = planegen[selplane].pts[selpoint];
    x = q[0];
    y = q[1];
    z = q[2];
  } else {
    x = y = z = 0;
  }
}

void Cgenplanes::getvals1() {
  // Writes to whatever selplane names now, so it has to run before selplane moves on; otherwise
  // the old plane's opacity and colour would overwrite the new one's.
  if (planecount() == 0 || selplane < 0 || selplane >= planecount()) return;
  _planegen& p = planegen[selplane];
  p.opacity = opacity;
  p.color = static_cast<unsigned>(rgb2cref(red, green, blue));
  p.parallel = parallel ? 1 : 0;
}

void Cgenplanes::getvals2() {
  if (planecount() == 0 || selplane < 0 || selplane >= planecount() || selpoint < 0 || selpoint >= planepoints(planegen[selplane])) return;
  double* q = planegen[selplane].pts[selpoint];
  q[0] = x;
  q[1] = y;
  q[2] = z;
}

// Every field is checked before anything is taken over, so that no colour component beyond
// 0-255 spills into its neighbour and no text that is not a number stops the reading halfway.
bool Cgenplanes::readcontrols() { return Validate() && TransferDataFromWindow(); }

// ---- lists

void Cgenplanes::OnInitDialog() {
  const int n = planecount();
  showtext(countlabel_, wxString::Format("Planes - %d total", n));
  planelist_->Clear();
  if (n > 0) {
    if (selplane < 0 || selplane >= n) selplane = 0;
    pointsbox_->SetLabel(wxString::Format("Points for selected plane - %d total", planepoints(planegen[selplane])));
    for (int k = 0; k < n; ++k) planelist_->Append(wxString::FromUTF8(planerow(k)));
    planelist_->SetSelection(selplane);
  } else {
    selplane = 0;
  }
  setlist2();
}

void Cgenplanes::setlist2() {
  // Relies on OnInitDialog having brought selplane into range, and leaves early for an empty list
  // before planegen is indexed.
  pointlist_->Clear();
  if (planecount() == 0) return;
  const _planegen& p = planegen[selplane];
  const int n = planepoints(p);
  showtext(pointlabel_, wxString::Format("%3d", selpoint + 1));
  for (int j = 0; j < n; ++j) pointlist_->Append(wxString::FromUTF8(planepointrow(p, j)));
  if (selpoint < 0 || selpoint >= n) selpoint = 0;
  showtext(pointlabel_, wxString::Format("%3d", selpoint + 1));
  pointlist_->SetFirstItem(0);
  pointlist_->SetSelection(selpoint);
  showtext(indicesline_, wxString::FromUTF8(indicesline(selplane)));
}

// Refills the lists with the guard off; `withcontrols` writes the editor values first.
void Cgenplanes::refill(bool withcontrols) {
  // The guard ends up true whatever it was before, so a handler may switch it off ahead of this
  // call, but one that returns without calling refill must restore the guard itself.
  listguard_ = false;
  if (withcontrols) TransferDataToWindow();
  OnInitDialog();
  Refresh();
  Update();
  listguard_ = true;
}

// ---- handlers

void Cgenplanes::Onselectlist1(wxCommandEvent&) {
  if (!listguard_ || !planegen) return;
  // On a refused field the records are left alone. The refill puts the list selection back to
  // selplane, while the typed text stays in the fields to be corrected.
  if (!readcontrols()) {
    refill(false);
    return;
  }
  getvals1();
  // GetSelection gives -1 when no row is marked, which max turns into the first plane.
  selplane = std::max(planelist_->GetSelection(), 0);
  selpoint = 0;
  setvals1();
  refill(true);
}

void Cgenplanes::Onselectlist2(wxCommandEvent&) {
  if (!listguard_) return;
  if (!readcontrols()) {
    refill(false);
    return;
  }
  // Stored under the old selpoint: going from row 2 to row 4 writes x, y and z to index 1, then
  // sets selpoint to 3 and loads that point.
  getvals2();
  selpoint = std::max(pointlist_->GetSelection(), 0);
  setvals2();
  refill(true);
}

void Cgenplanes::OnClickedButNew(wxCommandEvent&) {
  listguard_ = false;
  if (!addplane()) {
    listguard_ = true;
    return;
  }
  selplane = planecount() - 1;
  selpoint = 0;
  setvals1();
  refill(true);
}

void Cgenplanes::OnClickedButNew2(wxCommandEvent&) {
  if (planecount() == 0) return;
  listguard_ = false;
  if (!addplanepoint(selplane)) {
    listguard_ = true;
    return;
  }
  selpoint = planepoints(planegen[selplane]) - 1;
  setvals2();
  refill(true);
}

void Cgenplanes::OnButDel(wxCommandEvent&) {
  const int k = planelist_->GetSelection();
  if (planecount() == 0 || k < 0 || k >= planecount()) return;
  if (msgbox(wxString::Format("Do you want to delete plane no. %d ?", k + 1).ToStdString(), "", MB_OK | MB_CANCEL) !=
      MB_OK)
    return;
  deleteplane(k);
  // The last remaining plane is selected, whichever was deleted: removing number 2 of 5 leaves
  // four and selects index 3. With none left the index is 0 and setvals1 loads the defaults.
  selplane = planecount() > 0 ? planecount() - 1 : 0;
  selpoint = 0;
  setvals1();
  refill(true);
}

void Cgenplanes::OnButDel2(wxCommandEvent&) {
  if (planecount() == 0) return;
  const int k = pointlist_->GetSelection();
  const int n = planepoints(planegen[selplane]);
  // Deleting stops at one point, so setvals2 and setlist2 still find a point at index 0
  // afterwards.
  if (n <= 1) {
    msgbox("Can't delete last point");
    return;
  }
  if (k < 0 || k >= n) return;
  if (msgbox(wxString::Format("Do you want to delete point no. %d ?", k + 1).ToStdString(), "", MB_OK | MB_CANCEL) !=
      MB_OK)
    return;
  deleteplanepoint(selplane, k);
  selpoint = planepoints(planegen[selplane]) - 1;
  setvals1();
  refill(true);
}

void Cgenplanes::OnButUpLists(wxCommandEvent&) {
  if (!readcontrols()) return;
  getvals2();
  getvals1();
  refill(false);
}

void Cgenplanes::OnClickedButcolor(wxCommandEvent&) {
  // The fields are read first because the transfer below rewrites them from the members; without
  // it, text typed before the click would be lost. The chosen colour stays in the members until
  // getvals1 stores it.
  if (!readcontrols()) return;
  if (!choosecolour(this, "plane", red, green, blue)) return;
  listguard_ = false;
  TransferDataToWindow();
  listguard_ = true;
  Refresh();
}

void Cgenplanes::OnPaint(wxPaintEvent&) {
  // wx requires a wxPaintDC in a paint handler even if nothing is drawn; without it Windows keeps
  // the area invalid and sends the event again and again.
  wxPaintDC dc(this);
  typedcolour(this, colourids, red, green, blue);
  drawcolorbox(&dc, this, red, green, blue, ID_SWATCH);
}

// OK takes the typed point over as well, so that coordinates typed just before it are kept,
// and the flatness test sees them.
void Cgenplanes::OnClickedButOK(wxCommandEvent&) {
  if (!readcontrols()) return;
  getvals2();
  getvals1();
  // The question comes only when testpoints reports something. Yes keeps the dialog open with
  // refilled lists; any other answer accepts the points as they are.
  if (planecount() > 0 && testpoints() && msgbox("Repeat to fix bad points?", "", MB_YES_NO) == MB_YES) {
    refill(false);
    return;
  }
  EndModal(ID_DIALOG_OK);
}
