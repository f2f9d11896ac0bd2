// Multiple Structures and Revise Structure Fragment.
#include "view/wx/cmulstr.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "core/arrays.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "core/wx/dialogutil.h"
#include "core/wx/textfit.h"
#include "core/wx/wxfonts.h"
#include "view/fragmentdialogs.h"
#include "view/fragments.h"
#include "view/wx/buttonrows.h"
#include "view/wx/cindrot.h"
#include "view/wx/cindtran.h"
#include "view/wx/creadind.h"
#include "view/wx/csetcen.h"

namespace {
// Two dialogs work on the fragments through the shared bc.listsel and bc.curfrag. In Cmulstr the
// buttons for one fragment record the selected row, run their operation and end in refresh, which
// fills the list again. Revise also sets bc.curfrag, because Cmodind finds its fragment through
// currentfragment(). Rows count from 0 and fragments from 1, so row 2 is fragment 3. Cmodind opens
// the dialogs that move the fragment and rereads its texts after each one.
enum : int {
  ID_HEADING = 6400,
  ID_LIST = 6401,
  ID_REVISE = 6402,
  ID_DELETE = 6403,
  ID_DUPLICATE = 6404,
  ID_CONSOLIDATE = 6405,
  ID_READFILE = 6406,
  ID_NUMBER = 6410,
  ID_TITLE = 6411,
  ID_RANGE = 6412,
  ID_CARTESIAN = 6413,
  ID_STRUCTURE = 6414,
  ID_CENTRE = 6415,
  ID_TRANSLATE = 6416,
  ID_ROTATE = 6417,
  ID_SETCENTRE = 6418,
};

wxSize controlsize() {
  // The width is taken as it stands, but a height of 0 or less is replaced by the usual control
  // height.
  return {wxgen.ctlsize.width, wxgen.ctlsize.height > 0 ? wxgen.ctlsize.height : dialogControlHeight()};
}

// The gap goes between buttons, not before the first or after the last: three buttons with a gap
// of 10 get two spacers.
void addbuttonrow(wxWindow* dialog, wxSizer* row, std::initializer_list<DialogButton> buttons, int gap) {
  bool first = true;
  for (const DialogButton& k : buttons) {
    if (!first) row->Add(gap, 10);
    first = false;
    row->Add(new wxButton(dialog, k.id, k.label, wxDefaultPosition, controlsize()), 0, wxALL, wxgen.border);
  }
}
}  // namespace

// ---- Multiple Structures

bool Cmulstr::dodialog(wxWindow* parent) {
  recordcommand("Cmulstr::dodialog");
  heading = fragmentheading;
  if (!initvalidialog(parent, "Multiple Structures", "STR_TRANSFORM_MULSTR")) return false;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(helpcancelokrow(this, true), 0, wxALIGN_RIGHT | wxALL, b);
  top->Add(new wxStaticText(this, ID_HEADING, heading, wxDefaultPosition, wxSize(450, -1)), 0, wxALIGN_LEFT | wxALL, b);
  list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(460, 100), 0, nullptr, wxLB_SINGLE);
  // The heading gets the same fixed-pitch font in OnInitDialog, so that columns made with spaces
  // can line up under it.
  list->SetFont(fixedPitchFont());
  top->Add(list, 0, wxALIGN_LEFT | wxALL, b);
  auto* edits = new wxBoxSizer(wxHORIZONTAL);
  addbuttonrow(this, edits, {{ID_REVISE, "Revise..."}, {ID_DELETE, "Delete..."}, {ID_DUPLICATE, "Duplicate.."}}, 10);
  top->Add(edits, 0, wxALIGN_CENTER | wxALL, b);
  auto* whole = new wxBoxSizer(wxHORIZONTAL);
  addbuttonrow(this, whole, {{ID_CONSOLIDATE, "Consolidate All"}, {ID_READFILE, "Read File..."}}, 20);
  top->Add(whole, 0, wxALIGN_CENTER | wxALL, b);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, &Cmulstr::OnClickedButrevise, this, ID_REVISE);
  Bind(wxEVT_LISTBOX_DCLICK, &Cmulstr::OnDblclkList1, this, ID_LIST);
  Bind(wxEVT_BUTTON, &Cmulstr::OnClickedButdelete, this, ID_DELETE);
  Bind(wxEVT_BUTTON, &Cmulstr::OnClickedButdup, this, ID_DUPLICATE);
  Bind(wxEVT_BUTTON, &Cmulstr::OnButcon, this, ID_CONSOLIDATE);
  Bind(wxEVT_BUTTON, &Cmulstr::OnClickedButreadr, this, ID_READFILE);
  // Fills the list before the window is shown; refresh calls it again later, so it must work on a
  // list that already has rows.
  OnInitDialog();
  return MyShowModal() == ID_DIALOG_OK;
}

void Cmulstr::OnInitDialog() {
  const std::vector<std::string> rows = fragmentrows();
  // The cast gives null if no static text has this ID, and the heading is then skipped.
  if (auto* head = dynamic_cast<wxStaticText*>(FindWindow(ID_HEADING))) {
    head->SetFont(fixedPitchFont());
    showtext(head, heading);
  }
  if (!list) return;
  list->Clear();
  for (const std::string& r : rows) list->Append(wxString::FromUTF8(r));
  const int n = static_cast<int>(list->GetCount());
  // Clear dropped the old selection and a deletion may have shortened the list, so the row is
  // worked out from the new count.
  const int selected = fragmentlistrow(n);
  // An empty list has no row to select.
  if (n > 0) list->SetSelection(selected);
}

// A missing list and a missing selection both come out as -1, so the handlers need just one test,
// r < 0.
int Cmulstr::row() const {
  const int r = list ? list->GetSelection() : wxNOT_FOUND;
  return r == wxNOT_FOUND ? -1 : r;
}

void Cmulstr::refresh() {
  // Set on each refresh, even when the dialog opened by Revise or Read File was cancelled.
  bc.newextent = 1;
  OnInitDialog();
  Refresh();
}

void Cmulstr::OnClickedButrevise(wxCommandEvent&) {
  const int r = row();
  if (r < 0) return;
  bc.listsel = r;
  // Must be set before Cmodind opens, as its title and texts come from the current fragment. The
  // first row, 0, gives fragment 1.
  bc.curfrag = r + 1;
  Cmodind revise;
  // The title is stored only after OK, while moves made inside the dialog stay either way. The
  // fragment is looked up after the dialog has closed, and the title is dropped if there is none.
  if (revise.dodialog(this))
    if (_frag* f = currentfragment()) storefragmenttitle(*f, revise.title);
  refresh();
}

// Shares the path of the Revise button, including its test for a selected row.
void Cmulstr::OnDblclkList1(wxCommandEvent& event) { OnClickedButrevise(event); }

void Cmulstr::OnClickedButdelete(wxCommandEvent&) {
  const int r = row();
  if (r < 0) return;
  // Recorded so that refresh can choose the row to select after the deletion. The call below takes
  // the fragment number, one more than the row.
  bc.listsel = r;
  (void)delstr(r + 1);
  refresh();
}

void Cmulstr::OnClickedButdup(wxCommandEvent&) {
  const int r = row();
  if (r < 0) return;
  bc.listsel = r;
  // If zerotf() says no, nothing is duplicated and the list is left as it is.
  if (!zerotf()) return;
  (void)dupstr(r + 1);
  refresh();
}

// Works on all fragments, so no row has to be selected.
void Cmulstr::OnButcon(wxCommandEvent&) {
  (void)consolidatefragments();
  refresh();
}

void Cmulstr::OnClickedButreadr(wxCommandEvent&) {
  // The same condition as for Duplicate, but no selected row is needed. The list is filled again
  // whether or not the file dialog ended with OK.
  if (!zerotf()) return;
  (void)Creadind().dodialog(this);
  refresh();
}

// ---- Revise Structure Fragment

bool Cmodind::dodialog(wxWindow* parent) {
  recordcommand("Cmodind::dodialog");
  const _frag* f = currentfragment();
  // strnlen stops at the end of the array, so a title that fills f->title without a closing null
  // is read whole and no further. With no current fragment the title starts empty.
  title = f ? std::string(f->title, strnlen(f->title, sizeof f->title)) : std::string();
  if (!initvalidialog(parent, "Revise Structure Fragment", "STR_TRANSFORM_MOD")) return false;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(new wxStaticText(this, wxID_ANY, "Current structure number:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  head->Add(new wxStaticText(this, ID_NUMBER, "", wxDefaultPosition, wxSize(80, -1)), 0,
            wxALIGN_CENTER_VERTICAL | wxALL, b);
  head->Add(20, 10);
  addbuttons(this, head, {{ID_DIALOG_HELP, "Help"}, {ID_DIALOG_OK, "OK"}});
  top->Add(head, 0, wxALIGN_RIGHT | wxALL, b);
  auto* titlerow = new wxBoxSizer(wxHORIZONTAL);
  titlerow->Add(new wxStaticText(this, wxID_ANY, "Title:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  titlerow->Add(new wxTextCtrl(this, ID_TITLE, "", wxDefaultPosition, wxSize(290, -1)), 0, wxALL, b);
  top->Add(titlerow, 0, wxALIGN_LEFT | wxALL, b);
  for (int id : {ID_RANGE, ID_CARTESIAN, ID_STRUCTURE, ID_CENTRE})
    top->Add(new wxStaticText(this, id, "", wxDefaultPosition, wxSize(300, -1)), 0, wxALIGN_LEFT | wxALL, b);
  auto* moves = new wxBoxSizer(wxHORIZONTAL);
  // The buttons act while the window is open and do not wait for its OK.
  addbuttonrow(this, moves, {{ID_TRANSLATE, "Translate..."}, {ID_ROTATE, "Rotate..."}, {ID_SETCENTRE, "Set Center..."}},
               20);
  top->Add(moves, 0, wxALIGN_LEFT | wxALL, b);
  OnInitDialog();  // the texts first, so that the layout holds them
  SetSizerAndFit(top);

  DDX_Text(ID_TITLE, title, 80);
  Bind(wxEVT_BUTTON, &Cmodind::OnClickedButtrans, this, ID_TRANSLATE);
  Bind(wxEVT_BUTTON, &Cmodind::OnClickedButrotate, this, ID_ROTATE);
  Bind(wxEVT_BUTTON, &Cmodind::OnClickedButsetcen, this, ID_SETCENTRE);
  return MyShowModal() == ID_DIALOG_OK;
}

void Cmodind::OnInitDialog() {
  // Fragment numbers start at 1, so 0, no fragment chosen, becomes the first one before the texts
  // below are fetched.
  if (bc.curfrag == 0) bc.curfrag = 1;
  SetDlgItemText(ID_NUMBER, wxString::FromUTF8(fragmentnumbertext()));
  const _frag* f = currentfragment();
  // Without a fragment only the number is renewed; the other four texts keep what they showed.
  if (!f) return;
  const ReviseTexts t = revisetexts(*f);
  SetDlgItemText(ID_RANGE, wxString::FromUTF8(t.range));
  SetDlgItemText(ID_CARTESIAN, wxString::FromUTF8(t.cartesian));
  SetDlgItemText(ID_STRUCTURE, wxString::FromUTF8(t.structure));
  SetDlgItemText(ID_CENTRE, wxString::FromUTF8(t.centre));
}

void Cmodind::OnClickedButtrans(wxCommandEvent&) {
  (void)Cindtran().dodialog(this);
  // The result of the translation dialog is ignored because its moves stay however it ends, so the
  // texts are always read again.
  OnInitDialog();
  Refresh();
}

void Cmodind::OnClickedButrotate(wxCommandEvent&) {
  (void)Cindrot().dodialog(this);
  // As after a translation: rotations and a new default take effect inside the dialog, whatever it
  // returns.
  OnInitDialog();
  Refresh();
}

void Cmodind::OnClickedButsetcen(wxCommandEvent&) {
  (void)Csetcen().dodialog(this);
  // The centre is one of the texts fetched again here, so a new one shows at once.
  OnInitDialog();
  Refresh();
}
