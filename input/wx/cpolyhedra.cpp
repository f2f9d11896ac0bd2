// Input polyhedra list.
#include "input/wx/cpolyhedra.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "display/wx/cgl3d.h"
#include "display/wx/cortep.h"
#include "input/bondlist.h"
#include "input/wx/cpolydata.h"
#include "input/wx/recordcontrols.h"

namespace {
// Shows the polyhedron records as a list and edits the options common to them. The two are kept
// differently: options is a copy that is stored only on OK, while the add, revise and delete
// buttons work on the records at once. Each of those handlers ends with OnInitDialog, which
// rebuilds the list from bc. List rows count from 0 and records from 1, so the handlers add 1 to
// the selected row.
enum {
  ID_ELLIPSOIDS = 6112,
  ID_3D = 6109,
  ID_HEADING = 6029,
  ID_LIST = 6042,
  ID_REVISE = 6095,
  ID_DELETE = 6047,
  ID_ADD = 6048,
  ID_INCOMPLETE = 6108,
  ID_DASHED = 6111,
  ID_LIGANDS = 6022,
  ID_RADIUS = 6110,
  ID_TEST = 6028,
};

wxArrayString items(std::initializer_list<const char*> texts) {
  wxArrayString a;
  for (const char* t : texts) a.Add(t);
  return a;
}
}  // namespace

int CPolyhedra::dodialog(wxWindow* parent) {
  options = polyoptionsofbc();
  if (!initvalidialog(parent, "Polyhedra", "STR_INPUT1_POLYHEDRA")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_ELLIPSOIDS, "Ellipsoid Parameters"), 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_3D, "3D Parameters"), 0, wxALL, b);
  addhelpcancelok(this, buttons);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, b);
  top->Add(dolistbox(this, ID_HEADING, ID_LIST, "  No.   C.N.  Central    Ligands                    Max. dist.", 100), 0,
           wxALL, b);
  // Has to be set before OnInitDialog runs, which does nothing while list is null. The window owns
  // the list box; this is only a pointer to it.
  list = dynamic_cast<wxListBox*>(FindWindow(ID_LIST));
  auto* actions = new wxBoxSizer(wxHORIZONTAL);
  actions->Add(new wxButton(this, ID_REVISE, "Revise..."), 0, wxALL, b);
  actions->Add(new wxButton(this, ID_DELETE, "Delete..."), 0, wxALL, b);
  actions->Add(new wxButton(this, ID_ADD, "Add Polyhedra..."), 0, wxALL, b);
  top->Add(actions, 0, wxALL, b);
  top->Add(new wxCheckBox(this, ID_INCOMPLETE, "Show atoms in incomplete polyhedra as spheres"), 0, wxALL, b);
  top->Add(new wxCheckBox(this, ID_DASHED, "Show back edges dashed (unshaded only)"), 0, wxALL, b);
  auto* ligands = new wxBoxSizer(wxHORIZONTAL);
  ligands->Add(new wxRadioBox(this, ID_LIGANDS, "Show ligands (corners) as spheres", wxDefaultPosition, wxDefaultSize,
                              items({"None", "Use atom radii", "Use single radius:"}), 1, wxRA_SPECIFY_COLS),
               0, wxALL, b);
  ligands->Add(new wxTextCtrl(this, ID_RADIUS, "", wxDefaultPosition, wxSize(80, dialogControlHeight()), 0,
                              wxDefaultValidator, "IDC_EDITRAD"),
               0, wxALIGN_BOTTOM | wxALL, b);
  top->Add(ligands, 0, wxALL, b);
  top->Add(new wxRadioBox(this, ID_TEST, "Test for incomplete polyhedra", wxDefaultPosition, wxDefaultSize,
                          items({"Input atom numbers", "Atom types", "No test"}), 1, wxRA_SPECIFY_COLS),
           0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Check(ID_INCOMPLETE, options.incompleteAsSpheres);
  // The stored number stands for a place in the radio box, so the order of its items must not
  // change on its own. The same holds for the test for incomplete polyhedra below.
  DDX_Radio(ID_LIGANDS, options.ligandspheres);
  DDX_Text(ID_RADIUS, options.singleradius, false, -1e10, 1e10);
  DDX_Radio(ID_TEST, options.incompletetest);
  DDX_Check(ID_DASHED, options.backDashed);
  Bind(wxEVT_BUTTON, &CPolyhedra::OnClickedButadd, this, ID_ADD);
  Bind(wxEVT_BUTTON, &CPolyhedra::OnClickedButdel, this, ID_DELETE);
  Bind(wxEVT_BUTTON, &CPolyhedra::OnClickedButrevise, this, ID_REVISE);
  Bind(wxEVT_BUTTON, &CPolyhedra::OnBut3d, this, ID_3D);
  Bind(wxEVT_BUTTON, &CPolyhedra::OnButell, this, ID_ELLIPSOIDS);
  Bind(wxEVT_LISTBOX_DCLICK, &CPolyhedra::OnDblclkList1, this, ID_LIST);
  OnInitDialog();
  // Any other ending leaves the stored options as they were, but records already added, revised or
  // deleted stay changed.
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  storepolyoptions(options);
  return 1;
}

// Rebuilds every row rather than patching the list, so it suits any change to the records,
// including several made in one run of the editor.
void CPolyhedra::OnInitDialog() {
  if (!list) return;
  list->Clear();
  for (int i = 0; i < bc.npoly; ++i) list->Append(wxString::FromUTF8(polylistline(i)));
  // The bound is the count after refilling: when the last of four records is deleted, rows 0 to 2
  // remain and a selection of 3 no longer fits.
  clamplistsel(static_cast<int>(list->GetCount()));
  if (bc.npoly > 0) safelistset(list, bc.listsel);
  Refresh();
}

void CPolyhedra::OnClickedButadd(wxCommandEvent&) {
  if (!appendpolyrecord()) return;
  Cpolydata editor;
  // The new record is the last one, so its number is bc.npoly as it stands after the append. The 1
  // marks it as new for the editor.
  editor.dodialog(bc.npoly, 1, this);
  // Runs whatever the editor returned, since paging inside it can save records before it is
  // cancelled.
  OnInitDialog();
}

void CPolyhedra::OnClickedButrevise(wxCommandEvent&) {
  const int n = takelistsel(list) + 1;
  // A row of -1 gives n = 0 and ends here; row 0 gives record 1.
  if (n <= 0) return;
  Cpolydata editor;
  editor.dodialog(n, 0, this);
  OnInitDialog();
}

void CPolyhedra::OnClickedButdel(wxCommandEvent&) {
  const int n = takelistsel(list) + 1;
  if (n <= 0) return;
  // The question names the record, so it is built before the deletion, and every answer but yes
  // leaves the records alone.
  if (msgbox(polydeletequestion(n), "", MB_YES_NO) != MB_YES) return;
  deletepolyrecord(n);
  OnInitDialog();
}

// The dialog object is a temporary that lives until dodialog returns; its result does not matter
// to this dialog.
void CPolyhedra::OnBut3d(wxCommandEvent&) { (void)Cglpoly().dodialog(this); }

void CPolyhedra::OnButell(wxCommandEvent&) { (void)Cortep().dodialog(this); }
