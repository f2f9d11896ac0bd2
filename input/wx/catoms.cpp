// Input atom list dialog.
#include "input/wx/catoms.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>
#include <utility>

#include "core/busycursor.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/viewutil.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "core/wx/textfit.h"
#include "core/wx/windowcommands.h"
#include "core/wx/wxfonts.h"
#include "diffraction/wx/cvector.h"
#include "import/atomfile.h"
#include "input/hexcart.h"
#include "input/wx/caddh.h"
#include "input/wx/catomsnote.h"
#include "input/wx/ccoord.h"
#include "input/wx/czmatrix.h"

namespace {
// Shows the input atoms in a list, one block at a time, and offers the operations that change
// them. Handlers that use typed values first transfer the fields, then call a function that works
// on the atoms, and after most changes OnInitDialog determines the block again and refills the
// list. The edits are thus made while the dialog is open; OK adds the check of the file name and
// dodialog's closing call of strplab. The current atom is shared through bc.listsel, which counts
// from 0, while the editors get numbers from 1.
enum {
  ID_HEADING = 7601,
  ID_LIST = 7602,
  ID_REVISE = 7603,
  ID_ADD = 7604,
  ID_DELETE = 7605,
  ID_RANGE = 7606,
  ID_FROM = 7607,
  ID_TO = 7608,
  ID_FILENAME = 7609,
  ID_READ = 7610,
  ID_BROWSE = 7611,
  ID_COORD = 7612,
  ID_ADDH = 7613,
  ID_ZMAT = 7614,
  ID_HEXCART = 7615,
  ID_CARTHEX = 7616,
  ID_DX = 7617,
  ID_DY = 7618,
  ID_DZ = 7619,
  ID_TRANSLATE = 7620,
  ID_VECTORS = 7621,
  ID_TFACTORS = 7622,
};

// Coordination and Add Hydrogens work on the graphics window's structure.
bool graphicswindowneeded() {
  if (windowcommands().graphicswindowpresent()) return true;
  msgbox("Please complete input before using this option - \nGraphics Window must be present");
  return false;
}
}  // namespace

int Catoms::dodialog(wxWindow* parent) {
  // The length is capped one short of the array's size, so the copy stays within the record even
  // if no terminator is found.
  filename = std::string(bc.infile, strnlen(bc.infile, sizeof bc.infile - 1));
  // Reset at each call, so that an object used twice does not show the range and shifts of its
  // last run.
  from = to = 0;
  dx = dy = dz = 0.0;
  if (!initvalidialog(parent, "Input Atoms", "STR_INPUT1_ATOMS")) return 0;
  wxDesignerfunc();
  // Needs the list pointer that wxDesignerfunc sets, so it comes after it and before the dialog is
  // shown.
  OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  strplab();
  return 1;
}

void Catoms::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  // The list as wide as the widest heading.
  body->Add(dolistbox(this, ID_HEADING, ID_LIST, "   No. Label           Coordinates           Type   Radius Res. No.", 300),
            0, wxALL, b);
  // Null if dolistbox made no list box with this id; the methods that use the list test for that.
  list = dynamic_cast<wxListBox*>(FindWindow(ID_LIST));
  auto* side = new wxBoxSizer(wxVERTICAL);
  for (auto [id, text] : {std::pair{ID_REVISE, "Revise..."}, {ID_ADD, "Add..."}, {ID_DELETE, "Delete"}})
    side->Add(new wxButton(this, id, text), 0, wxEXPAND | wxALL, b);
  auto* range = new wxBoxSizer(wxHORIZONTAL);
  range->Add(new wxButton(this, ID_RANGE, "Delete Range"), 0, wxALL, b);
  range->Add(new wxTextCtrl(this, ID_FROM, "", wxDefaultPosition, wxSize(60, -1), 0, wxDefaultValidator, "IDC_EDITFROM"), 0, wxALL, b);
  range->Add(new wxStaticText(this, wxID_ANY, "to"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  range->Add(new wxTextCtrl(this, ID_TO, "", wxDefaultPosition, wxSize(60, -1), 0, wxDefaultValidator, "IDC_EDITTO"), 0, wxALL, b);
  side->Add(range, 0, wxALL, 0);
  side->Add(new wxButton(this, ID_COORD, "Coordination"), 0, wxALL, b);
  side->Add(new wxStaticText(this, wxID_ANY, "Distances and angles"), 0, wxLEFT | wxRIGHT, b);
  side->Add(new wxButton(this, ID_ADDH, "Add Hydrogens"), 0, wxALL, b);
  side->Add(new wxButton(this, ID_ZMAT, "Z-Matrix"), 0, wxALL, b);
  side->Add(new wxStaticText(this, wxID_ANY, "  Construct a molecule from bonds and angles"), 0, wxLEFT | wxRIGHT, b);
  auto* hex = new wxBoxSizer(wxHORIZONTAL);
  hex->Add(new wxButton(this, ID_HEXCART, "Hex->Cart"), 0, wxALL, b);
  hex->Add(new wxButton(this, ID_CARTHEX, "Cart-Hex"), 0, wxALL, b);
  side->Add(hex, 0, wxALL, 0);
  auto* records = new wxBoxSizer(wxHORIZONTAL);
  records->Add(new wxButton(this, ID_VECTORS, "Vectors"), 0, wxALL, b);
  records->Add(new wxButton(this, ID_TFACTORS, "Temperature Factors"), 0, wxALL, b);
  side->Add(records, 0, wxALL, 0);
  body->Add(side, 0, wxALL, b);
  top->Add(body, 0, wxALL, 0);

  auto* file = new wxStaticBoxSizer(wxHORIZONTAL, this, "Read atom list from file");
  // The file controls are children of the box itself. Their button events still climb to the
  // dialog, so the bindings below reach them.
  wxWindow* in = file->GetStaticBox();
  file->Add(new wxStaticText(in, wxID_ANY, "File name:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  file->Add(new wxTextCtrl(in, ID_FILENAME, "", wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator, "IDC_EDIT1"), 1, wxALL, b);
  file->Add(new wxButton(in, ID_READ, "Read Named File..."), 0, wxALL, b);
  file->Add(new wxButton(in, ID_BROWSE, "Browse..."), 0, wxALL, b);
  top->Add(file, 0, wxEXPAND | wxALL, b);

  auto* move = new wxBoxSizer(wxHORIZONTAL);
  move->Add(new wxStaticText(this, wxID_ANY, "Translate all input atoms:    "), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  for (int id : {ID_DX, ID_DY, ID_DZ}) move->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(70, -1)), 0, wxALL, b);
  move->Add(new wxButton(this, ID_TRANSLATE, "Translate"), 0, wxALL, b);
  top->Add(move, 0, wxALL, 0);

  top->Add(helpcancelokrow(this), 0, wxALIGN_RIGHT | wxALL, b);
  SetSizerAndFit(top);

  // These bindings work in both directions: handlers must transfer from the window before using
  // the members, which otherwise hold the values of the last transfer.
  DDX_Text(ID_FROM, from);
  DDX_Text(ID_TO, to);
  DDX_Text(ID_FILENAME, filename);
  DDX_Text(ID_DX, dx);
  DDX_Text(ID_DY, dy);
  DDX_Text(ID_DZ, dz);
  Bind(wxEVT_LISTBOX, &Catoms::OnSelchangeList1, this, ID_LIST);
  Bind(wxEVT_LISTBOX_DCLICK, &Catoms::OnDblclkList1, this, ID_LIST);
  Bind(wxEVT_BUTTON, &Catoms::OnClickedButrevise, this, ID_REVISE);
  Bind(wxEVT_BUTTON, &Catoms::OnClickedButadd, this, ID_ADD);
  Bind(wxEVT_BUTTON, &Catoms::OnClickedButdel, this, ID_DELETE);
  Bind(wxEVT_BUTTON, &Catoms::OnButrange, this, ID_RANGE);
  Bind(wxEVT_BUTTON, &Catoms::OnClickedButread, this, ID_READ);
  Bind(wxEVT_BUTTON, &Catoms::OnClickedButbrowse, this, ID_BROWSE);
  Bind(wxEVT_BUTTON, &Catoms::OnButbond, this, ID_COORD);
  Bind(wxEVT_BUTTON, &Catoms::OnButaddhydrogen, this, ID_ADDH);
  Bind(wxEVT_BUTTON, &Catoms::OnClickedButZmat, this, ID_ZMAT);
  Bind(wxEVT_BUTTON, &Catoms::OnButhexcart, this, ID_HEXCART);
  Bind(wxEVT_BUTTON, &Catoms::OnButcarthex, this, ID_CARTHEX);
  Bind(wxEVT_BUTTON, &Catoms::OnClickedButTrans, this, ID_TRANSLATE);
  Bind(wxEVT_BUTTON, &Catoms::OnButvec, this, ID_VECTORS);
  Bind(wxEVT_BUTTON, &Catoms::OnButtfact, this, ID_TFACTORS);
  Bind(wxEVT_BUTTON, &Catoms::OnOK, this, ID_DIALOG_OK);
}

// Doubles as the refresh after an edit. The block is asked for anew because atoms may have been
// added or removed since the list was filled.
void Catoms::OnInitDialog() {
  block = atomblockof();
  dolist();
}

void Catoms::dolist() {
  // Leaves before the busy cursor is switched on; past this point there is no return until
  // setwatch(0), so the two calls stay paired.
  if (!list) return;
  setwatch(1);
  // The heading over the columns of the block shown, which its widest values widen.
  if (auto* heading = dynamic_cast<wxStaticText*>(FindWindow(ID_HEADING))) {
    heading->SetFont(fixedPitchFont());
    showtext(heading, atomlistheading(atomcolumns(block)));
  }
  wxArrayString rows;
  for (const std::string& row : atomblockrows(block)) rows.Add(wxString::FromUTF8(row));
  // Replaces all rows at once, which also drops the old selection; it is set again below.
  list->Set(rows);
  (void)fittext(list);
  // Selecting here is no choice of the user: no event, no block switch.
  const int row = atomblockselection(block);
  // A negative row means that there is nothing to select.
  if (row >= 0) list->SetSelection(row);
  setwatch(0);
  Refresh();
}

// Turns the selected row into an atom through the block shown, since a row number alone does not
// identify one. For index 4 it stores 4 in bc.listsel and returns 5; with no atom selected it
// returns 0 and leaves bc.listsel alone.
int Catoms::selected() {
  const int index = list ? atomofrow(block, list->GetSelection()) : -1;
  if (index < 0) return 0;
  bc.listsel = index;
  return index + 1;
}

void Catoms::OnSelchangeList1(wxCommandEvent&) {
  // A true result calls for refilling the rows. dolist is used and not OnInitDialog, which would
  // set the block again from atomblockof and could undo the switch.
  if (list && atomblockchoose(block, list->GetSelection())) dolist();
}

void Catoms::OnDblclkList1(wxCommandEvent& event) { OnClickedButrevise(event); }

void Catoms::OnClickedButrevise(wxCommandEvent&) {
  bc.newextent = 1;
  const int n = selected();
  if (n <= 0) return;
  // Cleared before the editor opens, so that a nonzero value afterwards comes from this edit; the
  // editor's own result is ignored.
  bc.atnewflag = 0;
  Catomsnote editor;
  (void)editor.dodialog(n, 0, this);
  TransferDataToWindow();
  if (bc.atnewflag) OnInitDialog();
}

void Catoms::OnClickedButadd(wxCommandEvent&) {
  // The atom is appended first and then edited as the last one, so its number is the new bc.natom.
  if (!appendinputatom()) return;
  Catomsnote editor;
  (void)editor.dodialog(bc.natom, 1, this);
  // Makes the new atom the current one before the list is refilled: with 12 atoms, the editor got
  // number 12 and the index is 11.
  bc.listsel = bc.natom - 1;
  TransferDataToWindow();
  if (bc.atnewflag) OnInitDialog();
}

void Catoms::OnClickedButdel(wxCommandEvent&) {
  // With no atom selected, selected() passes 0. On a false result the list is left as it stands.
  if (!deleteinputatom(selected())) return;
  TransferDataToWindow();
  OnInitDialog();
}

void Catoms::OnButrange(wxCommandEvent&) {
  (void)TransferDataFromWindow();
  // The transfer above comes first because from and to do not follow the typing by themselves.
  if (!deleteinputrange(from, to)) return;
  TransferDataToWindow();
  OnInitDialog();
}

void Catoms::OnClickedButread(wxCommandEvent&) {
  (void)TransferDataFromWindow();
  // The file is read under the name stored in bc.infile, and only if setinfile accepted the typed
  // one. The list is refilled in either case.
  if (setinfile(filename)) dorfsub(bc.infile, 4);
  OnInitDialog();
}

void Catoms::OnClickedButbrowse(wxCommandEvent&) {
  std::string name;
  if (!getfilename(0, "Open a Free-form Atom Input File", "inp", "Free-form input files", name)) return;
  if (setinfile(name)) {
    dorfsub(bc.infile, 4);
    // Shows the name as stored, so that the field and the record agree when OK checks it again.
    filename = bc.infile;
    SetDlgItemText(ID_FILENAME, wxString::FromUTF8(filename));
  }
  OnInitDialog();
}

void Catoms::OnButbond(wxCommandEvent&) {
  if (!graphicswindowneeded()) return;
  const int n = selected();
  // Coordination needs one atom to start from, so an empty list or a row that is no atom ends
  // here.
  if (!list || list->GetCount() == 0 || n <= 0) return;
  Ccoord coordination;
  // A true result closes this dialog as well, with code 0 in place of ID_DIALOG_OK.
  if (coordination.dodialog(n, this)) EndModal(0);
}

void Catoms::OnButaddhydrogen(wxCommandEvent&) {
  if (!graphicswindowneeded()) return;
  Caddh hydrogens;
  (void)hydrogens.dodialog(this);
  // Runs whatever the hydrogen dialog returned, so the list shows the present atoms even after a
  // Cancel.
  OnInitDialog();
}

void Catoms::OnClickedButZmat(wxCommandEvent&) {
  Czzmatrix builder;
  if (builder.dodialog(this)) OnInitDialog();
}

// Zero goes from hexagonal to Cartesian, nonzero back. Both buttons come through here, so the
// question is asked before either conversion of all the coordinates.
void Catoms::hexcart(int inverse) {
  const char* question = inverse ? "Transform all atom coordinates from Cartesian to current hexagonal?"
                                 : "Transform all atom coordinates from current hexagonal to unit Cartesian?";
  if (msgbox(question, "", MB_OK | MB_CANCEL) != MB_OK) return;
  (void)dohexcart(inverse);
  OnInitDialog();
}

void Catoms::OnButhexcart(wxCommandEvent&) { hexcart(0); }
void Catoms::OnButcarthex(wxCommandEvent&) { hexcart(1); }

void Catoms::OnClickedButTrans(wxCommandEvent&) {
  (void)TransferDataFromWindow();
  // A false result skips the refill.
  if (!translateinputatoms(dx, dy, dz)) return;
  fittexts(this);  // the fields keep the values typed, shown whole
  OnInitDialog();
}

void Catoms::OnButvec(wxCommandEvent&) {
  // vectorsready decides whether the vector dialog opens at all; the atom list is not refilled
  // afterwards.
  if (!vectorsready()) return;
  Cvector vectors;
  (void)vectors.dodialog(this);
}

void Catoms::OnButtfact(wxCommandEvent&) { switchtempfactors(); }

// The framework's checks, then the file name, which must fit its record: a name refused
// keeps the dialog open.
void Catoms::OnOK(wxCommandEvent&) {
  // Validate comes first, so members are overwritten only once the fields have passed its checks.
  if (!Validate() || !TransferDataFromWindow()) return;
  if (!setinfile(filename)) return;
  EndModal(ID_DIALOG_OK);
}
