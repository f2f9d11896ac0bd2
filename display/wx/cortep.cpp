/*
 * Runs a modal form for the ellipsoid drawing parameters on a working copy of the stored settings.
 * dodialog loads the copy into fields, has wxDesignerfunc create the controls, ties them to the
 * members of the copy and hands the copy to storeortep once the form is accepted. The two methods
 * meet only in the control ids of the enum below, so an id tied in one needs a control created
 * under it in the other.
 */
#include "display/wx/cortep.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "display/wx/letteringdialog.h"

namespace {
enum {
  ID_DISPOPT = 6022,
  IDC_EDITNPLANE = 6030,
  IDC_EDITNDOT = 6057,
  IDC_EDITNLINE = 6058,
  IDC_EDITNDASH = 6059,
  IDC_EDITNBOND = 6062,
  IDC_EDITTAPER = 6063,
  IDC_EDITDISP = 6064,
  IDC_EDITSCAL2 = 6065,
  IDC_EDITA0 = 6067,
  IDC_EDITA1 = 6069,
  IDC_EDITDEFRAD = 6110,
  ID_BW = 6455,
  ID_ISO = 6456,
  IDC_EDITSTRIPEW = 6458,
  IDC_EDITSTRIPEF = 6459,
  IDC_EDITBONDRAD = 6460,
};
}  // namespace

int Cortep::dodialog(wxWindow* parent) {
  using namespace OrtepRange;
  // Loaded afresh at each opening, so entries left over from a cancelled run do not come back.
  fields = loadortep();
  if (!initvalidialog(parent, "Thermal Ellipsoid Parameters", "STR_ORTEP")) return 0;
  wxDesignerfunc();
  // A reference to the member, not a second copy: storeortep(f) reads the same object after the
  // modal loop, so the entries have to arrive in it.
  OrtepFields& f = fields;
  // The limits come from OrtepRange, but the labels in wxDesignerfunc spell the same ranges out as
  // plain text. A changed limit needs its label changed by hand.
  DDX_Text(IDC_EDITNPLANE, f.nplane, true, nplane.lo, nplane.hi);
  DDX_Text(IDC_EDITNDOT, f.ndot, true, ndot.lo, ndot.hi);
  DDX_Text(IDC_EDITNLINE, f.nline, true, nline.lo, nline.hi);
  DDX_Text(IDC_EDITNDASH, f.ndash, true, ndash.lo, ndash.hi);
  DDX_Text(IDC_EDITNBOND, f.nbond, true, nbond.lo, nbond.hi);
  DDX_Text(IDC_EDITSCAL2, f.scal2, true, scal2.lo, scal2.hi);
  DDX_Text(IDC_EDITSTRIPEW, f.stripewid, true, stripewid.lo, stripewid.hi);
  DDX_Text(IDC_EDITSTRIPEF, f.stripefac, true, stripefac.lo, stripefac.hi);
  DDX_Text(IDC_EDITTAPER, f.taper);
  DDX_Text(IDC_EDITDISP, f.disp);
  DDX_Text(IDC_EDITA0, f.a0);
  DDX_Text(IDC_EDITA1, f.a1);
  DDX_Text(IDC_EDITDEFRAD, f.defrad);
  DDX_Text(IDC_EDITBONDRAD, f.bondrad);
  DDX_Check(ID_BW, f.bw);
  DDX_Check(ID_ISO, f.iso);
  // The value stands for a position in the options array of wxDesignerfunc; reordering those
  // strings would change what a stored dispopt means.
  DDX_Radio(ID_DISPOPT, f.dispopt);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  storeortep(f);
  return 1;
}

// Builds the numeric grid at the left, the buttons, check boxes and stripe fields at the right,
// and the polyhedra box underneath. The controls are children of the dialog and the sizers end up
// owned by it, so nothing created here is deleted by hand.
void Cortep::wxDesignerfunc() {
  const int b = wxgen.border;
  const int centred = wxALL | wxALIGN_CENTER_VERTICAL;
  auto label = [this](const wxString& text) { return new wxStaticText(this, wxID_ANY, text); };
  auto field = [this](int id, const char* name) { return LetteringDialog::textedit(this, id, name, 60); };
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  auto* controls = new wxFlexGridSizer(2);
  const struct {
    const char* text;
    int id;
    const char* name;
  } rows[] = {
      {"Ellipses (NPLANE) 0 to 4:", IDC_EDITNPLANE, "IDC_EDITNPLANE"},
      {"Back sides (NDOT) -1 to 6:", IDC_EDITNDOT, "IDC_EDITNDOT"},
      {"Forward axes (NLINE) 0 to 10:", IDC_EDITNLINE, "IDC_EDITNLINE"},
      {"Reverse axes (NDASH) 0 to 100:", IDC_EDITNDASH, "IDC_EDITNDASH"},
      {"Bond type (NBOND) -5 to 5:", IDC_EDITNBOND, "IDC_EDITNBOND"},
      {"Bond taper (TAPER):", IDC_EDITTAPER, "IDC_EDITTAPER"},
      {"C value for ellipsoids (SCAL2) 0.7 to 20:", IDC_EDITSCAL2, "IDC_EDITSCAL2"},
      {"Retrace Resolution (DISP):", IDC_EDITDISP, "IDC_EDITDISP"},
      {"A0 in dR = A0 + A1x:", IDC_EDITA0, "IDC_EDITA0"},
      {"A1 in dR = A0 + A1x:", IDC_EDITA1, "IDC_EDITA1"},
  };
  // Each pass adds two cells, which fill one line of the two-column grid. A single extra Add would
  // push the following labels into the field column.
  for (const auto& r : rows) {
    controls->Add(label(r.text), 0, centred | wxALIGN_RIGHT, b);
    controls->Add(field(r.id, r.name), 0, wxALL, b);
  }
  row1->Add(controls, 0, wxALL, b);

  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(helpcancelokrow(this), 0, wxALL, b);
  side->Add(new wxCheckBox(this, ID_BW, "Use b/w shades"), 0, wxALL, b);
  side->Add(new wxCheckBox(this, ID_ISO, "Show iso as spheres"), 0, wxALL, b);
  auto* radius = new wxBoxSizer(wxHORIZONTAL);
  radius->Add(label("Default radius:"), 0, centred, b);
  radius->Add(field(IDC_EDITDEFRAD, "IDC_EDITDEFRAD"), 0, wxALL, b);
  side->Add(radius, 0, wxALL, b);
  auto* mode3d = new wxStaticBoxSizer(wxVERTICAL, this, "3D mode");
  auto* stripes = new wxFlexGridSizer(2);
  stripes->Add(label("Width of principal- plane stripes (A) 0 to 0.5:"), 0, centred, b);
  stripes->Add(field(IDC_EDITSTRIPEW, "IDC_EDITSTRIPEW"), 0, wxALL, b);
  stripes->Add(label("Radius factor for stripes 1.0 to 2.0:"), 0, centred, b);
  stripes->Add(field(IDC_EDITSTRIPEF, "IDC_EDITSTRIPEF"), 0, wxALL, b);
  mode3d->Add(stripes);
  side->Add(mode3d, 0, wxALL, b);
  row1->Add(side, 0, wxALL, b);
  top->Add(row1, 0, wxALL, b);

  auto* polyhedra = new wxStaticBoxSizer(wxHORIZONTAL, this, "Polyhedra in Ellipsoid mode (non-3D)");
  // Five strings are given. A larger ORTDISPOPTIONS would show empty choices at the end, a smaller
  // one would not compile.
  const wxString options[ORTDISPOPTIONS] = {"No bonds or faces", "Ligand-ligand bonds (edges)", "Central-ligand bonds",
                                            "Both ligand-ligand and central-ligand", "Opaque faces (no bonds) "};
  polyhedra->Add(new wxRadioBox(this, ID_DISPOPT, "Display option", wxDefaultPosition, wxDefaultSize, ORTDISPOPTIONS,
                                options, 1, wxRA_SPECIFY_COLS),
                 0, wxALL, b);
  auto* bond = new wxBoxSizer(wxHORIZONTAL);
  bond->Add(label("Bond radius (A):"), 0, centred, b);
  bond->Add(field(IDC_EDITBONDRAD, "IDC_EDITBONDRAD"), 0, wxALL, b);
  polyhedra->Add(bond, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(polyhedra, 0, wxALL, b);
  // Comes last because the window is sized from the controls already in the sizers; the fitted
  // size also becomes the minimum.
  SetSizerAndFit(top);
}
