// The 3-D general, material, fog and polyhedra dialogs.
#include "display/wx/cgl3d.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <initializer_list>

#include "core/wx/dialogutil.h"

namespace {

// Runs four settings dialogs that share one pattern. dodialog copies the stored settings into
// fields, wxDesignerfunc creates the controls, and DDX calls then tie control ids to members of
// fields, so the id in the layout and the one in the binding must agree. MyShowModal runs the
// window, and only OK passes fields on to the store function; after Cancel the copy is simply left
// behind. Ids such as 6022 and 6026 mean different things from one dialog to the next, which works
// because each binding belongs to its own window.
enum { ID_REPLOT = 6170, ID_LABEL = 8068, ID_HEADING = 6001 };

wxSize fieldsize(int width) { return wxSize(width, dialogControlHeight()); }

wxTextCtrl* field(wxWindow* parent, int id, int width = 80) {
  return new wxTextCtrl(parent, id, "", wxDefaultPosition, fieldsize(width));
}

// A radio box with its items side by side (columns 0) or one below the other.
wxRadioBox* radiobox(wxWindow* parent, int id, const wxString& title, std::initializer_list<const char*> items,
                     int columns = 0) {
  // Item order fixes the selection index that wxRadioBox reports, so reordering a list would give
  // an index another meaning. With columns 0, three items make three columns and so one row;
  // columns 1 puts four items in four rows.
  wxArrayString choices;
  for (const char* item : items) choices.Add(item);
  return new wxRadioBox(parent, id, title, wxDefaultPosition, wxDefaultSize, choices,
                        columns > 0 ? columns : static_cast<int>(choices.size()), wxRA_SPECIFY_COLS);
}

// The row over most of these dialogs: "Replot", a gap, Help, Cancel, OK.
wxBoxSizer* buttonrow(wxWindow* parent) {
  const int b = wxgen.border;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxCheckBox(parent, ID_REPLOT, "Replot"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  row->AddSpacer(20);
  addhelpcancelok(parent, row);
  return row;
}

void finish(wxWindow* dialog, wxSizer* top) {
  // Must follow the last Add, since Fit takes the size from what the sizer holds. SetSizeHints
  // then makes that size the smallest the user can drag the window to. The dialog owns the sizer
  // from SetSizer on.
  dialog->SetAutoLayout(true);
  dialog->SetSizer(top);
  top->Fit(dialog);
  top->SetSizeHints(dialog);
}

}  // namespace

// ---- general

bool Cglgeneral::dodialog(wxWindow* parent) {
  // Loaded afresh at each call, so values typed before an earlier Cancel do not come back when the
  // same object is shown again.
  fields = glgeneralfields();
  if (!initvalidialog(parent, "3D General", "STR_GLGENERAL")) return false;
  wxDesignerfunc();
  DDX_Check(ID_REPLOT, fields.replot);
  DDX_Text(6496, fields.axrad, true, 0.0, 100.0);
  DDX_Text(6495, fields.edgrad, true, 0.0, 100.0);
  DDX_Radio(6022, fields.edges);
  DDX_Radio(6024, fields.axes);
  // The lower limit of 1 still leaves one step per quadrant, four around a full circle; a value of
  // 6 gives 24 steps of 15 degrees.
  DDX_Text(6494, fields.subdiv, true, 1, GL_MAXSUBDIV);
  DDX_Text(6497, fields.ucrad, false, -1e10, 1e10);
  DDX_Radio(6026, fields.ucstyle);
  if (MyShowModal() != ID_DIALOG_OK) return false;
  storeglgeneral(fields);
  return fields.replot;
}

void Cglgeneral::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(buttonrow(this), 0, wxALIGN_RIGHT | wxALL, b);
  auto* grid = new wxFlexGridSizer(3, b, b);
  // Each row sets a radio box beside its radius by the ids bound in dodialog: 6022 and 6495 are
  // edges and edgrad, 6024 and 6496 are axes and axrad, 6026 and 6497 are ucstyle and ucrad. The
  // loop adds three cells per row to match the three grid columns; another number would shift all
  // that follow.
  const struct {
    int radio;
    const char* title;
    int radius;
  } rows[] = {{6022, "Crystal edges", 6495}, {6024, "Crystal axes", 6496}, {6026, "Unit cell", 6497}};
  for (const auto& r : rows) {
    grid->Add(radiobox(this, r.radio, r.title, {"Lines", "Cylinders -"}), 0, wxALL, b);
    grid->Add(new wxStaticText(this, ID_LABEL, "radius (A):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    grid->Add(field(this, r.radius), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  }
  top->Add(grid, 0, wxALL, b);
  top->AddSpacer(dialogControlHeight() / 2);
  auto* subdiv = new wxBoxSizer(wxHORIZONTAL);
  subdiv->Add(new wxStaticText(this, ID_HEADING, "Subdivisions per quadrant (90 degrees) for spheres and cylinders:"),
              0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  subdiv->Add(field(this, 6494, 40), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  top->Add(subdiv, 0, wxALL, b);
  finish(this, top);
}

// ---- material

namespace {
// The column order is shared with ids in MaterRow and with the arrays in fields, where column k is
// element k.
const char* const materheadings[5] = {"Atoms", "Bonds", "Polyhedra", "Lines", "Protein"};
// Rows in layout order; the field ids of the five columns.
struct MaterRow {
  const char* label;
  // Control id of the label. Emission has its own, 6073, so that FindWindow can hide that label
  // alone, while the other rows share 6001 with the headings.
  int labelid;
  int ids[5];
};
// The first four rows must stay in the order of values in dodialog, which pairs them by index, and
// Emission must stay at the index EMISSION.
const MaterRow materrows[5] = {
    {"Ambient (0.0-1.0)", 6001, {6468, 6469, 6470, 6471, 8165}},
    {"Diffuse (0.0-1.0)", 6001, {6472, 6473, 6474, 6475, 8166}},
    {"Specular (0.0-1.0)", 6001, {6476, 6477, 6478, 6479, 8167}},
    {"Shininess (0 - 128)", 6001, {6484, 6485, 6486, 6487, 8168}},
    {"Emission (0.0-1.0)", 6073, {6480, 6481, 6482, 6483, 8169}},
};
constexpr int EMISSION = 4;
}  // namespace

bool Cglmater::dodialog(wxWindow* parent) {
  fields = glmaterfields();
  if (!initvalidialog(parent, "3D Material Parameters", "STR_GLMATER")) return false;
  wxDesignerfunc();
  DDX_Check(ID_REPLOT, fields.replot);
  double* const values[4] = {fields.ambient, fields.diffuse, fields.specular, fields.shininess};
  // Binds 4 x 5 = 20 fields. Row 0, column 2 joins id 6470 to ambient[2] with the range 0 to 1;
  // row 3, column 4 joins 8168 to shininess[4], where the limit is 128, the highest shininess
  // OpenGL accepts.
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 5; ++k)
      DDX_Text(materrows[row].ids[k], values[row][k], true, 0.0, row == 3 ? 128.0 : 1.0);
  // The emission factors cannot be edited: their row is hidden and not bound, so that a value
  // from a file outside 0 to 1 cannot stop OK.
  FindWindow(materrows[EMISSION].labelid)->Hide();
  for (int id : materrows[EMISSION].ids) FindWindow(id)->Hide();
  if (MyShowModal() != ID_DIALOG_OK) return false;
  storeglmater(fields);
  return fields.replot;
}

void Cglmater::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(buttonrow(this), 0, wxALIGN_RIGHT | wxALL, b);
  auto* grid = new wxFlexGridSizer(6, b, b);
  // Fills the corner cell, so the five headings stand over the five field columns and not over the
  // row labels.
  grid->Add(new wxStaticText(this, ID_LABEL, "  "));
  for (const char* h : materheadings)
    grid->Add(new wxStaticText(this, ID_HEADING, h), 0, wxALIGN_CENTER | wxALL, b);
  for (const MaterRow& r : materrows) {
    grid->Add(new wxStaticText(this, r.labelid, r.label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, b);
    for (int id : r.ids) grid->Add(field(this, id, 70), 0, wxALL, b);
  }
  top->Add(grid, 0, wxALL, b);
  finish(this, top);
}

// ---- fog

bool Cglfog::dodialog(wxWindow* parent) {
  fields = glfogfields();
  if (!initvalidialog(parent, "3D Fog (Fading)", "STR_GLFOG")) return false;
  wxDesignerfunc();
  DDX_Text(6030, fields.rear, true, 0.0, 1.0);
  // The colour is bound whichever "Fade to" choice is set, and as fractions, not 0 to 255: a
  // middle grey is 0.5 in all three.
  DDX_Text(6057, fields.rgb[0], true, 0.0, 1.0);
  DDX_Text(6058, fields.rgb[1], true, 0.0, 1.0);
  DDX_Text(6059, fields.rgb[2], true, 0.0, 1.0);
  DDX_Radio(6022, fields.type);
  DDX_Radio(6026, fields.colmode);
  DDX_Check(ID_REPLOT, fields.replot);
  if (MyShowModal() != ID_DIALOG_OK) return false;
  storeglfog(fields);
  return fields.replot;
}

void Cglfog::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(radiobox(this, 6022, "Function", {"None", "Linear", "Exp", "Exp2"}, 1), 0, wxALL, b);
  head->AddSpacer(60);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  addokcancelhelp(this, buttons);
  buttons->AddSpacer(5);
  // This dialog stacks its buttons instead of using buttonrow, so it has to create the Replot box
  // itself for the binding of ID_REPLOT.
  buttons->Add(new wxCheckBox(this, ID_REPLOT, "Replot"), 0, wxALL, b);
  head->Add(buttons, 0, wxALL, b);
  top->Add(head, 0, wxALIGN_RIGHT | wxALL, b);
  auto* rear = new wxBoxSizer(wxHORIZONTAL);
  rear->Add(new wxStaticText(this, ID_HEADING, "Fraction of intensity at rear:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  rear->Add(field(this, 6030), 0, wxALL, b);
  top->Add(rear, 0, wxALL, b);
  top->Add(radiobox(this, 6026, "Fade to", {"Use background", "Use color below"}), 0, wxALL, b);
  auto* colour = new wxBoxSizer(wxHORIZONTAL);
  colour->Add(new wxStaticText(this, ID_HEADING, "Color - RGB (0.0 to 1.0): "), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  colour->Add(field(this, 6057, 60), 0, wxALL, b);
  colour->Add(field(this, 6058, 60), 0, wxALL, b);
  colour->Add(field(this, 6059, 55), 0, wxALL, b);
  top->Add(colour, 0, wxALL, b);
  finish(this, top);
}

// ---- polyhedra

bool Cglpoly::dodialog(wxWindow* parent) {
  setmvals();
  if (!initvalidialog(parent, "3D Polyhedra", "STR_GLPOLY")) return false;
  wxDesignerfunc();
  DDX_Check(ID_REPLOT, fields.replot);
  DDX_Check(6500, fields.centre);
  DDX_Text(6499, fields.thickness, false, -1e10, 1e10);
  DDX_Text(6161, fields.opacity, false, -1e10, 1e10);
  DDX_Check(6289, fields.backopq);
  DDX_Radio(6022, fields.faces);
  DDX_Radio(6023, fields.edges);
  DDX_Radio(6024, fields.bonds);
  DDX_Radio(6025, fields.edgecolsrc);
  DDX_Radio(6026, fields.material);
  DDX_Text(8194, fields.edgeradius, false, -1e10, 1e10);
  DDX_Text(8195, fields.bondradius, false, -1e10, 1e10);
  if (MyShowModal() != ID_DIALOG_OK) return false;
  storeglpoly(fields);
  return fields.replot;
}

void Cglpoly::wxDesignerfunc() {
  const int b = wxgen.border;
  const auto row = [] { return new wxBoxSizer(wxHORIZONTAL); };
  const auto centred = wxALIGN_CENTER_VERTICAL | wxALL;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(buttonrow(this), 0, wxALIGN_RIGHT | wxALL, b);

  // The static box is created with its sizer, before the controls it encloses; wx expects that
  // order when box and controls are children of the same window.
  auto* faces = new wxStaticBoxSizer(wxHORIZONTAL, this, "Faces");
  // Here None is the second item, index 1, while in the edges and bonds boxes below it is index 0,
  // so the same index means different things in them.
  faces->Add(radiobox(this, 6022, "", {"Opaque", "None", "Translucent -- "}), 0, centred, b);
  faces->Add(new wxStaticText(this, ID_LABEL, "Opacity:"), 0, centred, b);
  faces->Add(field(this, 6161, 60), 0, centred, b);
  faces->AddSpacer(10);
  faces->Add(new wxCheckBox(this, 6289, "Back faces opaque"), 0, centred, b);
  top->Add(faces, 0, wxEXPAND | wxALL, b);

  auto* edges = new wxStaticBoxSizer(wxHORIZONTAL, this, "Edges (ligand-ligand \"bonds\")");
  edges->Add(radiobox(this, 6023, "", {"None", "Lines", "Cylinders"}), 0, centred, b);
  edges->Add(new wxStaticText(this, ID_LABEL, " - Radius (A):"), 0, centred, b);
  edges->Add(field(this, 8194, 60), 0, centred, b);
  edges->AddSpacer(10);
  edges->Add(radiobox(this, 6025, "Edge color from", {"Rim", "Fill"}), 0, centred, b);
  top->Add(edges, 0, wxEXPAND | wxALL, b);

  auto* bondsrow = row();
  auto* bonds = new wxStaticBoxSizer(wxHORIZONTAL, this, "Central-ligand bonds");
  bonds->Add(radiobox(this, 6024, "", {"None", "Lines", "Cylinders"}), 0, centred, b);
  bonds->Add(new wxStaticText(this, ID_LABEL, " - Radius (A):"), 0, centred, b);
  bonds->Add(field(this, 8195, 60), 0, centred, b);
  bondsrow->Add(bonds, 0, wxALL, b);
  bondsrow->AddSpacer(10);
  bondsrow->Add(radiobox(this, 6026, "Material for edges and bonds", {"Lines", "Bonds"}), 0, centred, b);
  top->Add(bondsrow, 0, wxALL, b);

  auto* planar = new wxStaticBoxSizer(wxHORIZONTAL, this, "Planar polyhedra");
  planar->Add(new wxStaticText(this, ID_LABEL, "Thickness (A):  "), 0, centred, b);
  planar->Add(field(this, 6499, 60), 0, centred, b);
  planar->AddSpacer(10);
  planar->Add(new wxCheckBox(this, 6500, "Show central atom"), 0, centred, b);
  top->Add(planar, 0, wxEXPAND | wxALL, b);
  finish(this, top);
}
