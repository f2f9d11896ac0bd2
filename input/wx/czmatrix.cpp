// Z-matrix builder dialog.
#include "input/wx/czmatrix.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cstring>
#include <string>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "core/wx/textframe.h"
#include "input/zmatatoms.h"

// Shows a table of atoms given by bonds and angles through a window of ten lines, with nine
// orientation values beside it. The table itself is kept outside the dialog: getvals takes the ten
// lines in, setvals puts them out, and view_ says which row is on top and which line is selected.
// Handlers that move rows or scroll follow one order: take in, change, put out, redraw. The
// derived Czzmatrix turns the table into atoms of the structure and is what ends the dialog with
// OK.
bool g_zmattxtopn = false;
// Used only while g_zmattxtopn is true as well; onbutshow tests both before it reuses the window.
TextFrame* g_zmattxtfrm = nullptr;

namespace {
enum {
  ID_NUMBER = 7901,   // 10 check boxes
  ID_FIELD = 7911,    // 10 lines x 8 fields
  ID_SPIN = 7991,
  ID_CLEAR,
  ID_UP,
  ID_DOWN,
  ID_INSERT,
  ID_DELETE,
  ID_ADD,
  ID_REPLACE,
  ID_READ,
  ID_WRITE,
  ID_SHOW,
  ID_DEFAULTS,
  ID_ORIENT = 8011,  // 9 orientation fields
};
int fieldid(int line, int column) { return ID_FIELD + ZCOLUMNS * line + column; }

// One entry more than ZCOLUMNS, because the first column belongs to the numbered check boxes. The
// two rows are read as one heading, such as Bond over Distance.
const char* const headings[2][ZCOLUMNS + 1] = {
    {"", "", "", "Bond", "Bond", "Angle", "Bond", "Dihedral", "Dihedral"},
    {"No.", "Label", "Type", "Connect", "Distance", "Connect", "Angle", "Connect", "Angle"},
};
const char* const orientlabels[3] = {"Atom 1 position", "Atoms 1-2 vector", "Atoms 1-2-3 plane normal   "};
}  // namespace

bool Czmatrix::dodialog(wxWindow* parent) {
  lines_ = ZMATLINES;
  // Each opening starts at the top of the table with a fresh view, whatever the last run left.
  view_ = ZmatView{};
  if (!zmatopen()) return false;
  if (!initvalidialog(parent, "Construct Molecule from Z-matrix", "ZMATRIX")) return false;
  std::memcpy(orient_, posmatrix, sizeof orient_);
  build();
  // Only the nine orientation fields are tied. The table's text fields are carried by getvals and
  // setvals, because their rows change with scrolling.
  for (int k = 0; k < 9; ++k) DDX_Text(ID_ORIENT + k, orient_[k]);
  setvals();
  drawdialog();
  // Done carries the cancel id, so true means that the dialog was ended with ID_DIALOG_OK, as a
  // successful Add or Replace does.
  return MyShowModal() == ID_DIALOG_OK;
}

void Czmatrix::build() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(new wxStaticText(this, wxID_ANY, "Z-Matrix"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  head->Add(new wxButton(this, ID_CLEAR, "Clear"), 0, wxALL, b);
  top->Add(head, 0, wxALL, 0);

  // Filled row by row: two heading rows, then for each line its check box and its eight fields.
  // Each line must add exactly nine items or all later ones shift.
  auto* table = new wxFlexGridSizer(ZCOLUMNS + 1, 1, 2);
  for (const auto& row : headings)
    for (const char* h : row) table->Add(new wxStaticText(this, wxID_ANY, h), 0, wxALIGN_CENTER_HORIZONTAL);
  const int widths[ZCOLUMNS] = {70, 45, 45, 80, 45, 80, 45, 80};
  for (int i = 0; i < ZMATLINES; ++i) {
    // The numbers written here are those of an unscrolled table; drawdialog relabels the boxes for
    // the rows in view.
    number_[i] = new wxCheckBox(this, ID_NUMBER + i, wxString::Format("%d", i + 1));
    table->Add(number_[i], 0, wxALIGN_CENTER_VERTICAL);
    for (int c = 0; c < ZCOLUMNS; ++c) {
      field_[i][c] = new wxTextCtrl(this, fieldid(i, c), "", wxDefaultPosition, wxSize(widths[c], -1));
      table->Add(field_[i][c], 0);
    }
  }
  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  middle->Add(table, 0, wxALL, b);
  auto* spin = new wxSpinButton(this, ID_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  spin->SetRange(-1000000, 1000000);
  spin->SetValue(0);
  middle->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  top->Add(middle, 0, wxALL, 0);

  auto* selection = new wxBoxSizer(wxHORIZONTAL);
  selection->Add(new wxStaticText(this, wxID_ANY, "Selection:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  selection->Add(new wxButton(this, ID_UP, " Move Up "), 0, wxALL, b);
  selection->Add(new wxButton(this, ID_DOWN, " Move Down "), 0, wxALL, b);
  selection->Add(new wxButton(this, ID_INSERT, " Insert "), 0, wxALL, b);
  selection->Add(new wxButton(this, ID_DELETE, " Delete "), 0, wxALL, b);
  top->Add(selection, 0, wxALL, 0);

  auto* actions = new wxFlexGridSizer(2, 1, 2);
  const struct {
    int id;
    const char* button;
    const char* text;
  } rows[] = {{ID_ADD, "Add", "atoms to list"},
              {ID_REPLACE, "Replace", "all atoms in list"},
              {ID_READ, "Read", "z-matrix file"},
              {ID_WRITE, "Write", "z-matrix file"},
              {ID_SHOW, "Show", "results in window"}};
  for (const auto& r : rows) {
    actions->Add(new wxButton(this, r.id, r.button, wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
    actions->Add(new wxStaticText(this, wxID_ANY, r.text), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  }
  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  lower->Add(actions, 0, wxALL, b);

  auto* orient = new wxStaticBoxSizer(wxVERTICAL, this, "Orientation");
  wxWindow* in = orient->GetStaticBox();
  auto* grid = new wxFlexGridSizer(4, 1, 2);
  // Row k holds the vector with elements 3 * k to 3 * k + 2 of orient_, so the middle number of
  // the plane normal is k = 2, i = 1, element 7.
  for (int k = 0; k < 3; ++k) {
    grid->Add(new wxStaticText(in, wxID_ANY, orientlabels[k]), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    for (int i = 0; i < 3; ++i)
      grid->Add(new wxTextCtrl(in, ID_ORIENT + 3 * k + i, "", wxDefaultPosition, wxSize(70, -1)), 0, wxALL, b);
  }
  orient->Add(grid, 0, wxALL, 0);
  orient->Add(new wxButton(in, ID_DEFAULTS, "Defaults"), 0, wxALL, b);
  lower->Add(orient, 0, wxALL, b);
  top->Add(lower, 0, wxALL, 0);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* done = new wxButton(this, ID_DIALOG_CANCEL, "Done", wxDefaultPosition, dialogButtonSize());
  done->SetDefault();  // Enter ends the dialog, it does not clear the table
  buttons->Add(done, 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_DIALOG_HELP, "Help", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);

  // One handler for the ids 7901 to 7910; it works out the line from the id.
  Bind(wxEVT_CHECKBOX, &Czmatrix::onbutnumber, this, ID_NUMBER, ID_NUMBER + ZMATLINES - 1);
  Bind(wxEVT_SPIN_UP, &Czmatrix::onspinup, this, ID_SPIN);
  Bind(wxEVT_SPIN_DOWN, &Czmatrix::onspindown, this, ID_SPIN);
  Bind(wxEVT_BUTTON, &Czmatrix::onbutclear, this, ID_CLEAR);
  Bind(wxEVT_BUTTON, &Czmatrix::onbutup, this, ID_UP);
  Bind(wxEVT_BUTTON, &Czmatrix::onbutdown, this, ID_DOWN);
  Bind(wxEVT_BUTTON, &Czmatrix::onbutinsert, this, ID_INSERT);
  Bind(wxEVT_BUTTON, &Czmatrix::onbutdelete, this, ID_DELETE);
  // Add and Replace by virtual call: the derived dialog gives them their work.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { onbutadd(e); }, ID_ADD);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { onbutreplace(e); }, ID_REPLACE);
  Bind(wxEVT_BUTTON, &Czmatrix::onbutread, this, ID_READ);
  Bind(wxEVT_BUTTON, &Czmatrix::onbutwritez, this, ID_WRITE);
  Bind(wxEVT_BUTTON, &Czmatrix::onbutshow, this, ID_SHOW);
  Bind(wxEVT_BUTTON, &Czmatrix::onbutdef, this, ID_DEFAULTS);
}

// ---- the table and the rows

void Czmatrix::setvals() {
  ZmatTable t;
  // Fetches ten rows from view_.first on, so the view must already have its new position. The
  // orientation comes along into orient_, but its fields show it only after showorient.
  zmattakeout(view_.first, t);
  std::memcpy(orient_, t.orient, sizeof orient_);
  // ChangeValue, unlike SetValue, sends no text event, so filling the table does not look like
  // typing.
  for (int i = 0; i < ZMATLINES; ++i)
    for (int c = 0; c < ZCOLUMNS; ++c)
      if (field_[i][c]) field_[i][c]->ChangeValue(wxString::FromUTF8(t.text[i][c]));
}

// Takes the window into the table at the present view_.first, so it must be called before the view
// or the rows change; later, the text would go into the wrong rows.
void Czmatrix::getvals() {
  (void)TransferDataFromWindow();  // a field that does not read keeps the orientation value
  ZmatTable t;
  // The orientation goes in with the rows, since zmattakein gets both in one ZmatTable.
  std::memcpy(t.orient, orient_, sizeof t.orient);
  for (int i = 0; i < ZMATLINES; ++i)
    for (int c = 0; c < ZCOLUMNS; ++c)
      if (field_[i][c]) t.text[i][c] = std::string(field_[i][c]->GetValue().utf8_str());
  // On true, the orientation is taken back from t and the window redrawn. The text fields are not
  // refilled here; handlers that change the rows do that with setvals.
  if (zmattakein(view_.first, t)) {
    std::memcpy(orient_, t.orient, sizeof orient_);
    showorient();
    drawdialog();
    refresh();
  }
}

void Czmatrix::showorient() { (void)TransferDataToWindow(); }

// Refresh(false) leaves the background unerased, and Update paints now instead of waiting for the
// event loop.
void Czmatrix::refresh() {
  Refresh(false);
  Update();
}

void Czmatrix::drawdialog() {
  for (int i = 0; i < ZMATLINES; ++i) {
    if (!number_[i]) continue;
    const int row = view_.first + i;
    number_[i]->SetLabel(wxString::Format("%d", row + 1));
    // All boxes are cleared, and then the one at view_.selected is ticked, so at most one is on.
    // selected is a line on screen, not a table row; outside 0 to 9 none is ticked.
    number_[i]->SetValue(false);
    for (int c = ZBOND; c < ZCOLUMNS; ++c) field_[i][c]->Show(i >= 3 || zmatfieldused(row, static_cast<ZmatColumn>(c)));
  }
  if (view_.selected >= 0 && view_.selected < ZMATLINES && number_[view_.selected])
    number_[view_.selected]->SetValue(true);
  Layout();
}

// The click has already changed the box itself; drawdialog then sets every box from view_, which
// has the last word.
void Czmatrix::onbutnumber(wxCommandEvent& event) {
  zmatselect(view_, event.GetId() - ID_NUMBER);
  drawdialog();
}

void Czmatrix::onspinup(wxSpinEvent& event) {
  // Only the arrows count: the value stays in the middle of its range.
  if (auto* spin = dynamic_cast<wxSpinButton*>(event.GetEventObject())) spin->SetValue(0);
  if (!zmatcanscrollup(view_)) return;
  // Taken in under the old view_.first, before the scroll changes it, and put out again under the
  // new one. Without this, typing on the visible lines would be lost.
  getvals();
  zmatscrollup(view_);
  setvals();
  drawdialog();
  refresh();
}

void Czmatrix::onspindown(wxSpinEvent& event) {
  if (auto* spin = dynamic_cast<wxSpinButton*>(event.GetEventObject())) spin->SetValue(0);
  // Tested before getvals, so an arrow that cannot scroll leaves the typed text as it is.
  if (!zmatcanscrolldown(view_)) return;
  getvals();
  zmatscrolldown(view_);
  setvals();
  drawdialog();
  refresh();
}

// The typed text is not taken in first, as it is to be dropped with the rest. On false, the window
// stays as it was.
void Czmatrix::onbutclear(wxCommandEvent&) {
  if (!zmatclear(view_)) return;
  setvals();
  drawdialog();
  refresh();
}

void Czmatrix::onbutup(wxCommandEvent&) {
  // The row to be moved may hold text that is only in the window, so it is taken in first. The
  // display is then refilled whether or not the row could move.
  getvals();
  (void)zmatmoveup(view_);
  setvals();
  drawdialog();
  refresh();
}

void Czmatrix::onbutdown(wxCommandEvent&) {
  getvals();
  (void)zmatmovedown(view_);
  setvals();
  drawdialog();
  refresh();
}

void Czmatrix::onbutinsert(wxCommandEvent&) {
  // Needed first because inserting shifts rows: text taken in afterwards would land one row off.
  getvals();
  (void)zmatinsert(view_);
  setvals();
  drawdialog();
  refresh();
}

void Czmatrix::onbutdelete(wxCommandEvent&) {
  getvals();
  (void)zmatdelete(view_);
  setvals();
  // The deletion gets view_ and may change it, so the ticked box and the row numbers are set anew.
  drawdialog();
  refresh();
}

void Czmatrix::onbutdef(wxCommandEvent&) {
  // Changes orient_ and its fields only; the table gets the values with the next getvals.
  zmatdefaults(orient_);
  showorient();
}

// ---- files and the text window

void Czmatrix::onbutread(wxCommandEvent&) {
  std::string path;
  // readzmt runs only if a file was chosen. There is no getvals before it, since the file's
  // contents take the place of what is shown.
  if (getfilename(3, "Read a Z-Matrix File", "zmt", "Z-Matrix files", path) && readzmt(path)) {
    setvals();
    // After setvals, which is what brings the file's orientation into orient_.
    showorient();
    drawdialog();
  }
  refresh();
}

void Czmatrix::onbutwritez(wxCommandEvent&) {
  // Done before the file is asked for, so the table holds the typed values even if the choice is
  // cancelled.
  getvals();
  std::string path;
  if (!getfilename(1, "Write a Z-Matrix File", "zmt", "Z-Matrix files", path)) return;
  (void)writezmt(path);
}

void Czmatrix::onbutshow(wxCommandEvent&) {
  getvals();
  // Each step needs the one before: current text, converted atoms, then the written file. A failed
  // conversion or an empty path ends the handler with the text window untouched.
  if (!zmat2xyz()) return;
  const std::string path = writezmatord();
  if (path.empty()) return;
  // A window that is still open is given the new file, so repeated use does not pile up windows.
  if (g_zmattxtopn && g_zmattxtfrm) {
    g_zmattxtfrm->readnewfile(wxString::FromUTF8(path));
    return;
  }
  // The window gets the address of the open flag, which the test above goes by the next time.
  g_zmattxtfrm = new TextFrame(&wxgen.zmatwin, &g_zmattxtopn, wxString::FromUTF8(path), this, wxID_ANY,
                               "Z-matrix and Converted Atoms (File: ZMAT.ord)");
}

// ---- into the structure

void Czzmatrix::onbutadd(wxCommandEvent&) {
  // Asked before anything is taken in, so a refusal leaves both table and window as they are.
  if (!zmataddquestion()) return;
  getvals();
  // On failure the dialog stays open with the text in place, so the entries can be corrected and
  // tried again.
  if (!zmataddatoms()) return;
  EndModal(ID_DIALOG_OK);
}

void Czzmatrix::onbutreplace(wxCommandEvent&) {
  if (!zmatreplacequestion()) return;
  getvals();
  if (!zmatreplaceatoms()) return;
  // Reached only after consent and a successful replacement; it makes dodialog return true, which
  // tells the caller that the structure's atoms have changed.
  EndModal(ID_DIALOG_OK);
}
