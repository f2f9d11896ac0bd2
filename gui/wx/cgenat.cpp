// Atom at Cursor dialog.
#include "gui/wx/cgenat.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/commandchanges.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "display/wx/cgencyls.h"
#include "display/wx/cprotein.h"
#include "gui/wx/cellipsoid.h"
#include "gui/wx/graxframe.h"
#include "input/wx/catomsnote.h"
#include "view/fragments.h"
#include "view/groups.h"

namespace {
// The ids hold three steps together: wxDesignerfunc creates a control under its id, dodialog ties
// fields and handlers to it, and OnInitDialog finds it again to set its text or hide it.
enum {
  ID_TITLE = 6181,
  ID_REPLOT = 6170,
  ID_HEADER = 6029,
  ID_IDENTITY = 6031,
  ID_PROTBUTTON = 6248,
  ID_EDITINPUT = 6247,
  ID_INVERT = 6098,
  ID_EDITX = 6243,
  ID_EDITY = 6244,
  ID_EDITZ = 6245,
  ID_FRACTA = 6074,
  ID_FRACTB = 6103,
  ID_FRACTC = 6104,
  ID_PLOTTYPE = 6035,
  ID_PLOT = 6246,
  ID_ATOMLABEL = 6208,
  ID_BOND = 6097,
  ID_LABELDX = 6030,
  ID_LABELDY = 6057,
  ID_DISTANCE = 6036,
  ID_BONDLABEL = 6183,
  ID_ANGLE = 6066,
  ID_ANGLELABEL = 6254,
  ID_ALIGN = 6256,
  ID_DIHEDRAL = 8058,
  ID_GROUPBOX = 6068,
  ID_GROUPLINE = 6251,
  ID_HIGHLIGHT = 6249,
  ID_UNHIGHLIGHT = 6250,
  ID_HIDE = 6252,
  ID_DELETE = 6047,
  ID_FIND = 6253,
  ID_PROTEIN = 6070,
};
constexpr int ID_ALIGNED = 2;  // end code of Align: the caller redraws
constexpr int cartesiandecimals = 4;

// FromUTF8 gives an empty string when the bytes are not valid UTF-8, so a badly encoded label
// shows as blank.
wxString utf8(const std::string& s) { return wxString::FromUTF8(s); }
}  // namespace

bool Cgenat::dodialog(int atom, wxWindow* parent) {
  // Atoms count from 0: with 10 generated atoms, 0 to 9 pass and 10 is refused before anything is
  // read from the array.
  if (!gnatom || atom < 0 || atom >= bc.ngnatom) return false;
  fields = genatfields(atom);
  // Settled before wxDesignerfunc, which builds the group box only when this is true. Two
  // fragments under the input-atoms boundary are enough even with no molecules; with one fragment
  // and one molecule there is no box.
  hasgroup_ = (bc.bndoption == Boundary::inputatoms && bc.nfrag > 1) || bc.nmolec >= 2;
  if (!initvalidialog(parent, "Atom at Cursor", "STR_GENATOM")) return false;
  wxDesignerfunc();
  // The controls must exist before they are tied to the fields by id, hence after wxDesignerfunc.
  // From here on TransferDataFromWindow and TransferDataToWindow move the values of the whole
  // dialog at once, not of a single control.
  DDX_Check(ID_REPLOT, fields.replot);
  DDX_Check(ID_PLOT, fields.plot);
  DDX_Check(ID_ATOMLABEL, fields.atomlabel);
  DDX_Check(ID_BONDLABEL, fields.bondlabel);
  DDX_Check(ID_ANGLELABEL, fields.anglelabel);
  // Four decimals, as the fractional coordinates and the distance beside them.
  DDX_Text(ID_EDITX, fields.x, true, -1e10, 1e10, cartesiandecimals);
  DDX_Text(ID_EDITY, fields.y, true, -1e10, 1e10, cartesiandecimals);
  DDX_Text(ID_EDITZ, fields.z, true, -1e10, 1e10, cartesiandecimals);
  DDX_Text(ID_LABELDX, fields.labeldx, true, -1e10, 1e10);
  DDX_Text(ID_LABELDY, fields.labeldy, true, -1e10, 1e10);
  // Button events travel up from the button to its dialog, so binding here by id is enough, and a
  // binding for a button that was not built simply stays idle.
  Bind(wxEVT_BUTTON, &Cgenat::OnButprot, this, ID_PROTBUTTON);
  Bind(wxEVT_BUTTON, &Cgenat::OnClickedButedinp, this, ID_EDITINPUT);
  Bind(wxEVT_BUTTON, &Cgenat::OnButvec, this, ID_INVERT);
  Bind(wxEVT_BUTTON, &Cgenat::OnButbond, this, ID_BOND);
  Bind(wxEVT_BUTTON, &Cgenat::OnButalign, this, ID_ALIGN);
  Bind(wxEVT_BUTTON, &Cgenat::OnButhigh, this, ID_HIGHLIGHT);
  Bind(wxEVT_BUTTON, &Cgenat::OnButnohigh, this, ID_UNHIGHLIGHT);
  Bind(wxEVT_BUTTON, &Cgenat::OnButhide, this, ID_HIDE);
  Bind(wxEVT_BUTTON, &Cgenat::OnButdel, this, ID_DELETE);
  Bind(wxEVT_BUTTON, &Cgenat::OnButfind, this, ID_FIND);
  OnInitDialog();
  const int code = MyShowModal();
  // Tested before the end code: Delete ends the dialog with 0, which would otherwise count as a
  // cancel and lose the redraw. It also keeps genatok away from fields whose atom index dates from
  // before the recalculation.
  if (recalculated) return true;
  // Align asks for a redraw without storing the fields. Other codes, such as the 0 of Find, give
  // false; Find announces its change itself.
  if (code != ID_DIALOG_OK) return code == ID_ALIGNED;
  return genatok(fields);
}

// Most of the texts given here are samples that OnInitDialog replaces. Their length matters,
// because the window is fitted to them: shortening one can leave too little room for the real
// line.
void Cgenat::wxDesignerfunc() {
  const int b = wxgen.border;
  const int flags = wxALL | wxALIGN_CENTER_VERTICAL;
  auto text = [&](int id, const wxString& sizing, int width = -1) {
    return new wxStaticText(this, id, sizing, wxDefaultPosition, wxSize(width, -1));
  };
  auto button = [&](int id, const wxString& label, int width = -1) {
    return new wxButton(this, id, label, wxDefaultPosition, wxSize(width, -1));
  };
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(text(ID_TITLE, "Generated atom number 9999999"), 0, flags, b);
  row->Add(new wxCheckBox(this, ID_REPLOT, "Replot"), 0, flags, b);
  top->Add(row, 0, wxALL, b);

  auto* identity = new wxBoxSizer(wxVERTICAL);
  identity->Add(text(ID_HEADER, " No.  Label  Input  Type   Radius", 220), 0, wxALL, b);
  identity->Add(text(ID_IDENTITY, "Static2", 210), 0, wxALL, b);
  auto* actions = new wxBoxSizer(wxVERTICAL);
  actions->Add(button(ID_PROTBUTTON, "Protein", 100), 0, wxALL, b);
  actions->Add(button(ID_EDITINPUT, "Edit Input", 100), 0, wxALL, b);
  actions->Add(button(ID_INVERT, "Invert Vector", 100), 0, wxALL, b);
  auto* ends = new wxBoxSizer(wxVERTICAL);
  addokcancelhelp(this, ends);
  row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(identity, 0, wxALL, b);
  row->Add(actions, 0, wxALL, b);
  row->Add(ends, 0, wxALL, b);
  top->Add(row, 0, wxALL, b);

  auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Coordinates"), wxVERTICAL);
  // Three columns with gaps of 4 between rows and 2 between columns. Cells fill from left to
  // right, so the blank text in the first one is what keeps the two headings above their columns;
  // the heading row and three coordinate rows make 12 cells.
  auto* grid = new wxFlexGridSizer(3, 4, 2);
  grid->Add(text(wxID_ANY, " "), 0, flags, b);
  grid->Add(text(wxID_ANY, "Cartesian:"), 0, flags, b);
  grid->Add(text(wxID_ANY, "Fr. Structure"), 0, flags, b);
  const int edits[3] = {ID_EDITX, ID_EDITY, ID_EDITZ};
  const int fracts[3] = {ID_FRACTA, ID_FRACTB, ID_FRACTC};
  const char* const heads[3] = {"x:", "y:", "z:"};
  const char* const initial[3] = {"IDC_EDITX", "IDC_EDITY", "IDC_EDITZ"};
  for (int k = 0; k < 3; ++k) {
    grid->Add(text(wxID_ANY, heads[k]), 0, flags, b);
    // Wide enough for a coordinate of a large structure ("-1234.5678").
    auto* field = new wxTextCtrl(this, edits[k], initial[k], wxDefaultPosition, wxSize(89, -1));
    // The width is measured in the control's own font with its borders added, so ten characters
    // still fit when the system font is large.
    field->SetMinSize(wxSize(field->GetSizeFromTextSize(field->GetTextExtent("-0000.0000").x).x, -1));
    grid->Add(field, 0, flags, b);
    grid->Add(text(fracts[k], "a: +XXXX.XXXXX"), 0, flags, b);
  }
  box->Add(grid, 0, wxALL, b);
  top->Add(box, 0, wxALL, b);

  row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(text(wxID_ANY, "Atom plot type:"), 0, flags, b);
  row->Add(text(ID_PLOTTYPE, "Incomplete polyxxxx", 120), 0, flags, b);
  row->Add(new wxCheckBox(this, ID_PLOT, "Plot atom and bonds xxxx"), 0, flags, b);
  row->Add(new wxCheckBox(this, ID_ATOMLABEL, "Atom label"), 0, flags, b);
  row->Add(button(ID_BOND, "Bond"), 0, flags, b);
  top->Add(row, 0, wxALL, b);

  row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(text(wxID_ANY, "Label displacements - y:"), 0, flags, b);
  row->Add(new wxTextCtrl(this, ID_LABELDX, "IDC_EDITZ", wxDefaultPosition, wxSize(60, -1)), 0, flags, b);
  row->Add(text(wxID_ANY, "  z:"), 0, flags, b);
  row->Add(new wxTextCtrl(this, ID_LABELDY, "IDC_EDITZ", wxDefaultPosition, wxSize(60, -1)), 0, flags, b);
  top->Add(row, 0, wxALL, b);

  row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(text(ID_DISTANCE, "Distance to last atom (no. 99999): 999.9999 Axxxx"), 0, flags, b);
  row->Add(new wxCheckBox(this, ID_BONDLABEL, "Bond label"), 0, flags, b);
  top->Add(row, 0, wxALL, b);

  row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(text(ID_ANGLE, "Angle among last three atoms (9999-9999-9999): 9999.99xxxxx"), 0, flags, b);
  row->Add(new wxCheckBox(this, ID_ANGLELABEL, "Angle label"), 0, flags, b);
  row->Add(button(ID_ALIGN, "Align"), 0, flags, b);
  top->Add(row, 0, wxALL, b);

  top->Add(text(ID_DIHEDRAL, "Dihedral angle involving last four atoms (9999-9999-9999-9999): 9999.99xx"), 0,
           wxALL, b);

  // Without a group these ids have no window at all, so code that looks them up must expect a null
  // pointer.
  if (hasgroup_) {
    auto* group =
        new wxStaticBoxSizer(new wxStaticBox(this, ID_GROUPBOX, "Molecules in single fragmentxxx"), wxVERTICAL);
    group->Add(text(ID_GROUPLINE, "Atom not in moleculexxx", 380), 0, wxALL, b);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(button(ID_HIGHLIGHT, "Highlight"), 0, wxALL, b);
    buttons->Add(button(ID_UNHIGHLIGHT, "UnHighlight"), 0, wxALL, b);
    buttons->Add(button(ID_HIDE, "Hide"), 0, wxALL, b);
    buttons->Add(button(ID_DELETE, "Delete"), 0, wxALL, b);
    buttons->Add(button(ID_FIND, "Find"), 0, wxALL, b);
    group->Add(buttons, 0, wxALL, b);
    top->Add(group, 0, wxALL, b);
  }
  // The same condition decides in OnButprot between the protein data and the ellipsoid; keep the
  // two in step.
  if (pdb.present && pdbat) top->Add(text(ID_PROTEIN, "text"), 0, wxALL, b);
  // The size is taken while all the controls are still visible, so it covers the fullest case.
  // OnInitDialog hides some later and only lays out again, without changing the size of the
  // window.
  SetSizerAndFit(top);
}

// genatlines works out the texts and the flags for what is shown; the rest only copies them into
// the controls. It runs once before the dialog opens and again after Edit Input, so each control
// it hides must also be shown again by the same call.
void Cgenat::OnInitDialog() {
  const GenatLines l = genatlines(fields);
  // Kept in the object because OnButprot passes the vector to the ellipsoid dialog long after `l`
  // is gone.
  std::copy(std::begin(l.lastvector), std::end(l.lastvector), lastvector);
  // A missing window is passed over, since the group box and its buttons are not built for all
  // structures.
  auto show = [this](int id, bool on) {
    if (wxWindow* w = FindWindow(id)) w->Show(on);
  };
  // Labels are shown as they are, "&" included.
  auto label = [this](int id, const std::string& s) { SetDlgItemText(id, utf8(s)); };
  if (!l.protbutton.empty()) SetDlgItemText(ID_PROTBUTTON, utf8(l.protbutton));
  show(ID_PROTBUTTON, !l.protbutton.empty());
  show(ID_INVERT, l.invertshown);
  show(ID_EDITINPUT, l.editinputshown);
  label(ID_TITLE, l.title);
  label(ID_HEADER, " No.  Label  Input  Type   Radius");
  label(ID_IDENTITY, l.identity);
  if (!l.protein.empty()) label(ID_PROTEIN, l.protein);
  label(ID_FRACTA, l.fract[0]);
  label(ID_FRACTB, l.fract[1]);
  label(ID_FRACTC, l.fract[2]);
  label(ID_PLOTTYPE, l.plottype);
  if (!l.plotbox.empty()) SetDlgItemText(ID_PLOT, utf8(l.plotbox));
  show(ID_PLOT, !l.plotbox.empty());
  show(ID_ATOMLABEL, l.atomlabelshown);
  label(ID_DISTANCE, l.distance);
  label(ID_ANGLE, l.angle);
  label(ID_DIHEDRAL, l.dihedral);
  show(ID_BOND, l.bondshown);
  show(ID_BONDLABEL, l.bondshown);
  show(ID_ANGLELABEL, l.anglelabelshown);
  show(ID_ALIGN, l.alignshown);
  if (l.group) {
    // SetLabelText keeps an "&" as a plain character and belongs to wxControl, not to the wxWindow
    // that FindWindow returns, hence the cast. It yields null when the box was not built.
    if (auto* box = dynamic_cast<wxStaticBox*>(FindWindow(ID_GROUPBOX))) box->SetLabelText(utf8(l.groupbox));
    label(ID_GROUPLINE, l.groupline);
    SetDlgItemText(ID_HIDE, utf8(l.hidebutton));
    show(ID_HIGHLIGHT, l.highlightshown);
    show(ID_UNHIGHLIGHT, l.unhighlightshown);
    show(ID_HIDE, l.hideshown);
    show(ID_DELETE, l.deleteshown);
    show(ID_FIND, l.findshown);
  }
  // Controls shown or hidden above change the room their neighbours get, so the sizers are run
  // again.
  Layout();
  Refresh();
}

// TransferDataToWindow writes all the fields, not just the tick. A caller must therefore fetch the
// window's values first, or what the user has typed is overwritten by older values.
void Cgenat::tickreplot() {
  fields.replot = true;
  TransferDataToWindow();
  if (wxWindow* w = FindWindow(ID_REPLOT)) w->Refresh();
}

void Cgenat::OnButprot(wxCommandEvent&) {
  if (pdb.present && pdbat) {
    // The data belong to the picked atom's input atom.
    if (gnatom && fields.atom >= 0 && fields.atom < bc.ngnatom)
      static_cast<void>(Cprotdat().dodialog(gnatom[fields.atom].inatno - 1, this));
  } else {
    // The vector is the one stored by the last OnInitDialog, so it fits the texts now on display.
    static_cast<void>(CEllipsoid().dodialog(fields.atom, lastvector, this));
  }
}

void Cgenat::OnClickedButedinp(wxCommandEvent&) {
  // The note dialog is given the atom's number counted from 1: index 6 is passed as 7.
  static_cast<void>(Catomsnote().dodialog(fields.atom + 1, 0, this));
  // The order matters. First the typed flags and displacements are fetched, then the coordinates
  // are replaced by the stored ones, which the edit may have changed, and only then is the window
  // written. Fetching later would put the old coordinates on the screen back into the fields.
  TransferDataFromWindow();
  // Tested again because the atom count and the array may differ after the edit.
  if (fields.atom < bc.ngnatom && bc.gnxyz) {
    fields.x = bc.gnxyz[fields.atom][0];
    fields.y = bc.gnxyz[fields.atom][1];
    fields.z = bc.gnxyz[fields.atom][2];
  }
  TransferDataToWindow();
  OnInitDialog();
}

void Cgenat::OnButvec(wxCommandEvent&) { genatinvert(fields.atom); }

void Cgenat::OnButbond(wxCommandEvent&) {
  // The cylinder dialog opens only when genatline reports success for this atom.
  if (genatline(fields.atom)) static_cast<void>(Cgencyls().dodialog(this));
}

// Cancel in the message box leaves everything as it was. Otherwise the atoms are aligned at once
// and the dialog ends with its own code, so dodialog returns true without passing through genatok:
// values typed but not confirmed are not stored.
void Cgenat::OnButalign(wxCommandEvent&) {
  if (msgbox(aligntext(), "Orient On Three Atoms", MB_OK | MB_CANCEL) == MB_CANCEL) return;
  alignatoms();
  EndModal(ID_ALIGNED);
}

void Cgenat::OnButhigh(wxCommandEvent&) {
  bc.hlgroup = gnatom[fields.atom].molec;
  TransferDataFromWindow();
  tickreplot();
}

// No group is highlighted at -1. 0 would not serve, being the value of an atom that is in no
// molecule yet, as OnButfind tests it.
void Cgenat::OnButnohigh(wxCommandEvent&) {
  bc.hlgroup = -1;
  TransferDataFromWindow();
  tickreplot();
}

void Cgenat::OnButhide(wxCommandEvent&) {
  TransferDataFromWindow();
  // The new plot state must be stored after the fetch above, or the old tick in the window would
  // replace it.
  fields.plot = genathideshow(fields.atom);
  tickreplot();
}

void Cgenat::OnButdel(wxCommandEvent&) {
  TransferDataFromWindow();
  // delstr runs only under the input-atoms boundary, because the first test stops the second. When
  // either fails, the dialog stays open, the highlight is dropped and Replot is ticked.
  if (bc.bndoption == Boundary::inputatoms && delstr(gnatom[fields.atom].molec)) {
    bc.newextent = 1;
    bc.hlgroup = -1;
    // Set for dodialog, which reads it once the modal loop has ended. EndModal only asks the loop
    // to stop, so the recalculation below still runs inside this handler. After atomin nothing may
    // use fields.atom as an index into the generated atoms.
    recalculated = true;
    EndModal(0);
    tell(Told::calculate);
    static_cast<void>(atomin());
    return;
  }
  bc.hlgroup = -1;
  tickreplot();
}

void Cgenat::OnButfind(wxCommandEvent&) {
  // Only an atom that is in no molecule can start a search.
  if (gnatom[fields.atom].molec != 0) return;
  // The seed counts from 1, so index 41 is stored as 42. Both seed values must be set before
  // fndmol reads them.
  bc.fndseedgen = fields.atom + 1;
  bc.fndseedkind = 2;
  int error = 0;
  fndmol(error);
  // Takes the molecule count as it stands after the search, so it has to follow fndmol.
  bc.hlgroup = bc.nmolec;
  // dodialog returns false for this 0; the picture depends on the message that follows, not on the
  // return value.
  EndModal(0);
  tell(Told::moleculefound);
}
