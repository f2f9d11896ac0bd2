// Bond generation dialog.
#include "input/wx/cgenbond.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/arrays.h"
#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "input/bondlist.h"
#include "input/wx/cbonddat.h"
#include "input/wx/chbonds.h"

namespace {
// Gathers the options of the bond search from radii and passes them to genbondsok, which does the
// work after OK. The options are loaded into one member, edited there through the bound controls
// and handed over together with the defcolors flag. Two buttons open further dialogs on top of
// this one: one edits a style record placed just behind the bond list, the other the hydrogen-bond
// table. bondwindowhooks makes the whole dialog reachable through a plain function hook.
enum {
  ID_DELETEOLD = 6309,
  ID_SOURCE = 6024,
  ID_FRACTION = 6057,
  ID_PAIRS = 6027,
  ID_CYLMODE = 6022,
  ID_CYLFAC = 6311,
  ID_CYLRAD = 6312,
  ID_HBONDS = 6313,
  ID_HBSPEC = 6314,
  ID_DEFCOLORS = 6310,
};

// Makes a one-column radio box. The order of the items matters, since the bound option receives
// the position of the chosen one, starting at 0.
wxRadioBox* radiobox(wxWindow* parent, int id, const char* title, std::initializer_list<const char*> items) {
  wxArrayString choices;
  for (const char* s : items) choices.Add(s);
  return new wxRadioBox(parent, id, title, wxDefaultPosition, wxDefaultSize, choices, 1, wxRA_SPECIFY_COLS);
}
}  // namespace

int Cgenbond::dodialog(wxWindow* parent) {
  // The options are loaded anew at each opening, so edits given up with Cancel do not come back
  // from this object.
  options = loadgenbondoptions();
  if (!initvalidialog(parent, "Generate Bonds from Atomic Radii", "STR_GENBONDS")) return 0;
  const int b = wxgen.border;
  const wxSize field(80, dialogControlHeight());
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(helpcancelokrow(this), 0, wxALIGN_RIGHT | wxALL, b);
  top->Add(new wxCheckBox(this, ID_DELETEOLD, "Delete old bonds"), 0, wxALL, b);
  top->Add(radiobox(this, ID_SOURCE, "Source of atomic radii",
                    {"From table using atom label", "From table using type (atomic) number", "Input atom radius"}),
           0, wxEXPAND | wxALL, b);
  auto* fraction = new wxBoxSizer(wxHORIZONTAL);
  fraction->Add(new wxStaticText(this, wxID_ANY, "Maximum distance as fraction of radii sum:"), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, b);
  fraction->Add(new wxTextCtrl(this, ID_FRACTION, "", wxDefaultPosition, field, 0, wxDefaultValidator, "IDC_EDIT2"), 0,
                wxALL, b);
  top->Add(fraction, 0, wxALL, b);
  top->Add(radiobox(this, ID_PAIRS, "Find bonds between", {"All pairs", "Cation-anion only"}), 0, wxEXPAND | wxALL, b);
  auto* cylinders = new wxBoxSizer(wxHORIZONTAL);
  cylinders->Add(radiobox(this, ID_CYLMODE, "Bond cylinder radii",
                          {"Multiply smaller atom radius by factor:", "Use constant bond radius (A):"}),
                 0, wxALL, b);
  auto* values = new wxBoxSizer(wxVERTICAL);
  values->Add(new wxTextCtrl(this, ID_CYLFAC, "", wxDefaultPosition, field, 0, wxDefaultValidator, "IDC_EDITRFAC"), 0,
              wxALL, b);
  values->Add(new wxTextCtrl(this, ID_CYLRAD, "", wxDefaultPosition, field, 0, wxDefaultValidator, "IDC_EDITCONRAD"),
              0, wxALL, b);
  cylinders->Add(values, 0, wxALIGN_BOTTOM | wxALL, b);
  top->Add(cylinders, 0, wxALL, b);
  auto* hydrogen = new wxBoxSizer(wxHORIZONTAL);
  hydrogen->Add(new wxCheckBox(this, ID_HBONDS, "Hydrogen bonds"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  hydrogen->Add(new wxButton(this, ID_HBSPEC, "H-bond Specifications"), 0, wxALL, b);
  top->Add(hydrogen, 0, wxALL, b);
  top->Add(new wxButton(this, ID_DEFCOLORS, "Default Colors..."), 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Check(ID_DELETEOLD, options.deleteold);
  // The positions become the option values: choosing "Input atom radius", the third item, stores 2
  // in radsrc.
  DDX_Radio(ID_SOURCE, options.radsrc);
  // Bounds of 1e10 in both directions leave the number practically unrestricted at this point; the
  // same holds for the two cylinder values below.
  DDX_Text(ID_FRACTION, options.fraction, false, -1e10, 1e10);
  DDX_Radio(ID_PAIRS, options.pairs);
  DDX_Radio(ID_CYLMODE, options.cylmode);
  DDX_Text(ID_CYLFAC, options.cylfac, false, -1e10, 1e10);
  DDX_Text(ID_CYLRAD, options.cylrad, false, -1e10, 1e10);
  DDX_Check(ID_HBONDS, options.hbonds);
  Bind(wxEVT_BUTTON, &Cgenbond::OnClickedButdefcol, this, ID_DEFCOLORS);
  Bind(wxEVT_BUTTON, &Cgenbond::OnButhyd, this, ID_HBSPEC);
  // Cleared before the window is shown, so that genbondsok learns only of a style edit made during
  // this showing.
  defcolors = false;
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  return genbondsok(options, defcolors);
}

void Cgenbond::OnClickedButdefcol(wxCommandEvent&) {
  // The record behind the list may be written only after this call has succeeded; on failure
  // neither the record nor the flag is touched.
  if (!makebondtemplate(4)) return;
  // The style record sits one past the last bond and nbond is not raised, so it does not count as
  // a bond. With 12 bonds it is inbo[12], which the editor addresses as number 13.
  inbo[bc.nbond] = firstbond();
  Cbonddat editor;
  editor.dodialog(bc.nbond + 1, 0, BondKind::style, this);
  defcolors = true;
}

void Cgenbond::OnButhyd(wxCommandEvent&) {
  // The table dialog works on bc directly, so nothing has to be copied back into options.
  Chbonds table;
  table.dodialog(this);
}

void bondwindowhooks(UiHooks& hooks) {
  // Each call makes a fresh dialog and returns its result. Without an application object the
  // dialog gets no parent window.
  hooks.genbonds = [] {
    Cgenbond dialog;
    return dialog.dodialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
  };
}
