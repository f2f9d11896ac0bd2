// Vibrational modes dialog.
#include "diffraction/wx/cmodes.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "core/wx/wxfonts.h"
#include "diffraction/mdsfile.h"
#include "import/readmodes.h"
#include "import/vibmot.h"
#include "output/wx/cmovie.h"

namespace {
// Shows a modal dialog for the vibration data and keeps its settings in v_. dodialog loads v_,
// builds the controls, binds them to v_ and fills the lines and the list; getvals writes v_ back
// to the records after OK, Screen or Movie. The file, mode and delete buttons work directly on the
// shared records bc and wxgen while the dialog is open, so Cancel does not take their effect back.
// After such a change a handler calls reload or refresh, and both run OnInitDialog again to show
// the records as they now stand.
enum : int {
  ID_SHOWVEC = 6148,
  ID_HEADING = 6029,
  ID_LIST = 6042,
  ID_SELECTED = 6181,
  ID_FILE = 6030,
  ID_READ = 6096,
  ID_BROWSE = 6032,
  ID_SELECT = 6095,
  ID_LATTICE = 6003,
  ID_SCALE = 6057,
  ID_INFO1 = 6074,
  ID_INFO2 = 6103,
  ID_MOT = 6509,
  ID_FREE = 6046,
  ID_SECOND = 6024,
  ID_FRAMES = 6058,
  ID_SCREEN = 8171,
  ID_MOVIE = 8172,
  ID_DELETE = 6047,
};

// Screen and Movie need atom vectors and refuse magnetic symmetry, silently.
bool cananimate() { return bc.hasvectors && bc.magsym == 0; }
}  // namespace

wxBEGIN_EVENT_TABLE(Cmodes, Validialog)
  EVT_BUTTON(ID_BROWSE, Cmodes::OnButbrowse)
  EVT_BUTTON(ID_READ, Cmodes::OnButread)
  EVT_BUTTON(ID_SELECT, Cmodes::OnButrevise)
  EVT_LISTBOX_DCLICK(ID_LIST, Cmodes::OnDblclkList1)
  EVT_BUTTON(ID_MOT, Cmodes::OnButmot)
  EVT_BUTTON(ID_FREE, Cmodes::OnButfree)
  EVT_BUTTON(ID_SCREEN, Cmodes::OnButanimate)
  EVT_BUTTON(ID_MOVIE, Cmodes::OnButmovie)
  EVT_BUTTON(ID_DELETE, Cmodes::OnButdel)
  EVT_BUTTON(ID_DIALOG_HELP, Validialog::OnHelp)
wxEND_EVENT_TABLE()

int Cmodes::dodialog(wxWindow* parent) {
  v_ = loadmodes();
  if (!initvalidialog(parent, "Vibrational Modes", "STR_INPUT1_MODES")) return 0;
  build();
  // The limit leaves one byte of wxgen.mdfile for the terminating zero, as the name is later
  // copied there.
  DDX_Text(ID_FILE, v_.file, sizeof wxgen.mdfile - 1);
  DDX_CBIndex(ID_LATTICE, v_.lattice);
  DDX_Radio(ID_SECOND, v_.second);
  DDX_Text(ID_SCALE, v_.scale);
  DDX_Text(ID_FRAMES, v_.frames);
  DDX_Check(ID_SHOWVEC, v_.showvec);
  // The rows are text laid out in columns, which line up under one another only in a fixed-pitch
  // font.
  if (auto* list = dynamic_cast<wxListBox*>(FindWindow(ID_LIST))) list->SetFont(fixedPitchFont());
  // Called directly, and only after build, because it finds the controls by id and fills them.
  OnInitDialog();
  const int result = MyShowModal();
  if (result == ID_DIALOG_OK) {
    getvals();
    return 1;
  }
  // Screen has stored the values itself before ending with 9, so nothing is stored here. Cancel
  // and the delete button, which ends the dialog with 0, both come out as 0.
  return result == 9 ? 9 : 0;
}

void Cmodes::build() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  dummyradio(this, buttons);
  buttons->Add(new wxCheckBox(this, ID_SHOWVEC, "Show vectors"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  buttons->AddStretchSpacer();
  addhelpcancelok(this, buttons);
  top->Add(buttons, 0, wxEXPAND | wxALL, b);
  top->Add(dolistbox(this, ID_HEADING, ID_LIST, "  No.  Species   Freq.        IR        Raman     Depol.", 100), 0,
           wxALL, b);
  // Rows come only from a loaded file.
  if (auto* list = dynamic_cast<wxListBox*>(FindWindow(ID_LIST))) list->Clear();
  // The placeholder text here and in the two information lines is replaced by OnInitDialog before
  // the window is shown; the fixed width leaves room for the longer texts.
  top->Add(new wxStaticText(this, ID_SELECTED, "Static0", wxDefaultPosition, wxSize(listwidth, -1)), 0, wxALL, b);

  auto* file = new wxStaticBoxSizer(wxVERTICAL, this, "Modes (.mds) file");
  auto* name = new wxBoxSizer(wxHORIZONTAL);
  name->Add(new wxStaticText(this, wxID_ANY, "File name:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  name->Add(new wxTextCtrl(this, ID_FILE, "", wxDefaultPosition, wxSize(300, dialogControlHeight()), 0,
                           wxDefaultValidator, "IDC_EDIT1"),
            1, wxALL, b);
  file->Add(name, 0, wxEXPAND);
  auto* filebuttons = new wxBoxSizer(wxHORIZONTAL);
  filebuttons->Add(new wxButton(this, ID_READ, "Read Named File..."), 0, wxALL, b);
  filebuttons->Add(new wxButton(this, ID_BROWSE, "Browse..."), 0, wxALL, b);
  filebuttons->Add(new wxButton(this, ID_SELECT, "Select Mode"), 0, wxALL, b);
  file->Add(filebuttons);
  top->Add(file, 0, wxEXPAND | wxALL, b);

  auto* display = new wxBoxSizer(wxHORIZONTAL);
  display->Add(new wxStaticText(this, wxID_ANY, "Lattice:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  wxArrayString lattices;
  // The order is part of the stored data: the index is bc.mdlattice - 1, so F at index 4 stands
  // for bc.mdlattice 5. A new lattice can only go where that numbering puts it.
  for (const char* l : {"P", "A", "B", "C", "F", "I", "R"}) lattices.Add(l);
  display->Add(new wxChoice(this, ID_LATTICE, wxDefaultPosition, wxDefaultSize, lattices), 0, wxALL, b);
  display->Add(new wxStaticText(this, wxID_ANY, "Scale factor:  "), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  display->Add(new wxTextCtrl(this, ID_SCALE, "", wxDefaultPosition, wxSize(80, dialogControlHeight()), 0,
                              wxDefaultValidator, "IDC_EDIT2"),
               0, wxALL, b);
  top->Add(display, 0, wxALL, b);
  top->Add(new wxStaticText(this, ID_INFO1, "Static11", wxDefaultPosition, wxSize(260, -1)), 0, wxLEFT | wxRIGHT, b);
  top->Add(new wxStaticText(this, ID_INFO2, "Static12", wxDefaultPosition, wxSize(260, -1)), 0, wxLEFT | wxRIGHT, b);
  auto* readers = new wxBoxSizer(wxHORIZONTAL);
  readers->Add(new wxButton(this, ID_MOT, "Read .MOT File for Motions Only"), 0, wxALL, b);
  readers->Add(new wxButton(this, ID_FREE, "Read Free-Form File for Motions"), 0, wxALL, b);
  top->Add(readers, 0, wxALL, b);
  wxArrayString seconds;
  // The position in this list is the value of v_.second, 0 to 2, so the order must stay as it is.
  for (const char* s : {"Secondary atoms same as primary", "Mark secondary atoms", "Omit secondary atoms"})
    seconds.Add(s);
  top->Add(new wxRadioBox(this, ID_SECOND, "Secondary atoms", wxDefaultPosition, wxDefaultSize, seconds, 1,
                          wxRA_SPECIFY_COLS),
           0, wxALL, b);

  auto* animate = new wxStaticBoxSizer(wxHORIZONTAL, this, "Animate motions");
  animate->Add(new wxStaticText(this, wxID_ANY, "Frames/cycle"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  animate->Add(new wxTextCtrl(this, ID_FRAMES, "", wxDefaultPosition, wxSize(60, dialogControlHeight()), 0,
                              wxDefaultValidator, "IDC_EDIT3"),
               0, wxALL, b);
  animate->Add(new wxButton(this, ID_SCREEN, "Screen"), 0, wxALL, b);
  animate->Add(new wxButton(this, ID_MOVIE, "Movie"), 0, wxALL, b);
  top->Add(animate, 0, wxALL, b);
  top->Add(new wxButton(this, ID_DELETE, "Delete Modes, Vectors and Vibrational Information"), 0, wxALL, b);
  SetSizerAndFit(top);
}

// Runs at opening and again from refresh. It takes everything from the records and nothing from
// v_, so a caller changes the records first.
void Cmodes::OnInitDialog() {
  std::string first, second;
  modesinfolines(first, second);
  // A hidden control gives up its place in the sizer; the Layout call at the end closes the gap,
  // or opens it again when the box comes back.
  if (wxWindow* w = FindWindow(ID_SECOND)) w->Show(bc.vibimpmode == 0);
  // The vibration cell's lattice is drawn only while vibration information is attached.
  if (wxWindow* w = FindWindow(ID_LATTICE)) w->Enable(bc.hasvib != 0);
  SetDlgItemText(ID_INFO1, first);
  SetDlgItemText(ID_INFO2, second);
  SetDlgItemText(ID_SELECTED, selectedmodeline());
  auto* list = dynamic_cast<wxListBox*>(FindWindow(ID_LIST));
  // Rows are rebuilt only from state 2 upwards; below that the list keeps what it has, which is
  // nothing when the dialog has just been built.
  if (wxgen.mdstate >= 2 && list) {
    list->Clear();
    // Modes count from 1 and list rows from 0, so mode 3 stands in row 2.
    for (int i = 1; i <= bc.mdnmode; ++i) list->Append(moderow(i));
    // Called even when there are no modes, because it also sets bc.listsel. The selection itself
    // is set only when a row exists to take it.
    const int row = selectedmoderow();
    if (bc.mdnmode > 0) safelistset(list, row);
  }
  Layout();
}

// Works from v_ and not from the controls, so the window's data must have been transferred before
// the call.
void Cmodes::getvals() { storemodes(v_); }

// Writes v_ over all the bound controls, so a handler brings v_.file up to date first. Text typed
// since the last transfer is replaced.
void Cmodes::reload() {
  TransferDataToWindow();
  refresh();
}

// Leaves the bound controls alone, which suits the Read button: it has just copied them into v_.
void Cmodes::refresh() {
  OnInitDialog();
  Refresh();
}

void Cmodes::OnButbrowse(wxCommandEvent&) {
  std::string path;
  if (!getfilename(0, "Open a Quavern Modes File", "mds", "Quavern modes files", path)) return;
  std::snprintf(wxgen.mdfile, sizeof wxgen.mdfile, "%s", path.c_str());
  // A mode number kept from the previous file need not exist in the new one, so the choice goes
  // back to the first mode before the file is opened.
  bc.mdmode = 1;
  if (!openmdfile()) return;
  // Set before reload, since OnInitDialog enables the lattice choice by this flag.
  bc.hasvib = 1;
  v_.file = wxgen.mdfile;
  reload();
}

// Takes the name as typed in the field, by way of v_.file, instead of asking for a file. The lines
// and the list are renewed only when the file opens.
void Cmodes::OnButread(wxCommandEvent&) {
  TransferDataFromWindow();
  std::snprintf(wxgen.mdfile, sizeof wxgen.mdfile, "%s", v_.file.c_str());
  bc.mdmode = 1;
  if (openmdfile()) refresh();
}

void Cmodes::OnButrevise(wxCommandEvent&) {
  auto* list = dynamic_cast<wxListBox*>(FindWindow(ID_LIST));
  // An empty list or no selected row is passed on as -1, which makes selectmode keep the present
  // mode. Otherwise row 4 loads mode 5.
  const int row = list && list->GetCount() > 0 ? list->GetSelection() : wxNOT_FOUND;
  selectmode(row == wxNOT_FOUND ? -1 : row);
  reload();
}

void Cmodes::OnDblclkList1(wxCommandEvent& event) { OnButrevise(event); }

void Cmodes::OnButmot(wxCommandEvent&) {
  (void)qvibmot(0, false);
  // The name is read back from the record whatever the reader returned, so that reload shows the
  // file now in force and not the earlier one.
  v_.file = wxgen.mdfile;
  reload();
}

void Cmodes::OnButfree(wxCommandEvent&) {
  (void)readmodes();
  v_.file = wxgen.mdfile;
  reload();
}

// The values are stored before the window closes, because dodialog only passes the 9 on to the
// opener, which is its sign that Screen was pressed. A field that fails its check keeps the dialog
// open.
void Cmodes::OnButanimate(wxCommandEvent&) {
  if (!cananimate() || !TransferDataFromWindow()) return;
  getvals();
  EndModal(9);
}

// Unlike Screen, this leaves the dialog open underneath the movie dialog. The settings are already
// in the records by then, so a later Cancel does not withdraw them.
void Cmodes::OnButmovie(wxCommandEvent&) {
  if (!cananimate() || !TransferDataFromWindow()) return;
  getvals();
  Cmovie().dodialog(1, this);
}

void Cmodes::OnButdel(wxCommandEvent&) {
  if (msgbox("Are you sure you want to delete all vibrational information and vectors?", "", MB_OK | MB_CANCEL) !=
      MB_OK)
    return;
  deletevibration();
  // Ending with 0 makes dodialog skip getvals; otherwise the values still held in v_ would be
  // written back over the records just cleared.
  EndModal(0);
}
