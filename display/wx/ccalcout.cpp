// The calculation output options.
#include "display/wx/ccalcout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"

namespace {
// ID_LABEL serves both static texts, so it cannot single out one of them. The other ids must stay
// distinct, because the DDX calls tie fields to controls by id.
enum {
  ID_LABEL = 6001,
  ID_OUTPUT = 6003,
  ID_FACES = 6214,
  ID_CELLCRYSTAL = 6215,
  ID_CELLCARTESIAN = 6216,
  ID_ALLATOMS = 6217,
  ID_POLYHEDRA = 6184,
  ID_BONDS = 6218,
  ID_INTERFRAG = 6147,
  ID_ANGLES = 6219,
  ID_WHICH = 6022,
};
}  // namespace

// Works on a copy of the settings that only OK stores. If the dialog cannot be initialised, it
// returns 0 before any control is made, the same result as Cancel.
int Ccalcout::dodialog(wxWindow* parent) {
  fields = calcoutfields();
  if (!initvalidialog(parent, "Calculation Output", "STR_INPUT2_CALCOUT")) return 0;
  wxDesignerfunc();
  // The alias refers to the member, not to a local copy, so the controls can write through it for
  // as long as the dialog runs.
  CalcOutFields& f = fields;
  DDX_Check(ID_ALLATOMS, f.allatoms);
  DDX_Check(ID_CELLCARTESIAN, f.cellcartesian);
  DDX_Check(ID_CELLCRYSTAL, f.cellcrystal);
  DDX_Check(ID_ANGLES, f.angles);
  DDX_Check(ID_BONDS, f.bonds);
  DDX_Check(ID_FACES, f.faces);
  DDX_Check(ID_INTERFRAG, f.interfrag);
  DDX_Check(ID_POLYHEDRA, f.polyhedra);
  // The choice is exchanged as an index, so the order of the entries in wxDesignerfunc() fixes
  // what each stored number means; the same goes for the radio box below.
  DDX_CBIndex(ID_OUTPUT, f.output);
  DDX_Radio(ID_WHICH, f.which);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  storecalcout(f);
  return 1;
}

void Ccalcout::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* output = new wxBoxSizer(wxHORIZONTAL);
  output->Add(new wxStaticText(this, ID_LABEL, "Output:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  wxArrayString outputs;
  for (const char* o : {"No output", "infile.ORD", "To window"}) outputs.Add(o);
  output->Add(new wxChoice(this, ID_OUTPUT, wxDefaultPosition, wxSize(98, -1), outputs), 0, wxALL, b);
  left->Add(output);
  left->Add(new wxStaticText(this, ID_LABEL, "List data on:"), 0, wxALL, b);
  head->Add(left, 0, wxALL, b);
  // An empty cell 90 wide and 20 high, which keeps the button column away from the output choice.
  head->Add(90, 20);
  head->Add(okcancelhelpcolumn(this), 0, wxALL, b);
  top->Add(head);

  // Vertical centring is left out for boxes added straight to `top`: a vertical sizer cannot
  // centre along its own direction, and wxWidgets objects to the flag there in debug builds. Boxes
  // in the horizontal rows get it, to line up with their neighbours.
  auto box = [&](wxSizer* s, int id, const char* text) {
    s->Add(new wxCheckBox(this, id, text), 0, wxALL | (s == top ? 0 : wxALIGN_CENTER_VERTICAL), b);
  };
  box(top, ID_FACES, "Faces");
  box(top, ID_CELLCRYSTAL, "Atoms - unit cell, crystal");
  box(top, ID_CELLCARTESIAN, "Atoms - unit cell, Cartesian");
  box(top, ID_ALLATOMS, "All atoms");
  box(top, ID_POLYHEDRA, "Polyhedra");
  auto* bonds = new wxBoxSizer(wxHORIZONTAL);
  box(bonds, ID_BONDS, "Bonds");
  bonds->AddSpacer(20);
  box(bonds, ID_INTERFRAG, "Interfragment bonds only");
  top->Add(bonds);
  auto* angles = new wxBoxSizer(wxHORIZONTAL);
  box(angles, ID_ANGLES, "Bond angles:");
  wxArrayString which;
  which.Add("First atom of each set");
  which.Add("All atoms");
  angles->Add(new wxRadioBox(this, ID_WHICH, "Which atoms", wxDefaultPosition, wxDefaultSize, which, 1,
                             wxRA_SPECIFY_ROWS),
              0, wxALL, b);
  top->Add(angles);
  SetSizerAndFit(top);
}
