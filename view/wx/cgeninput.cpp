// The options of Generated to Input.
#include "view/wx/cgeninput.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/settingrecords.h"
#include "core/stubcalls.h"
#include "core/wx/dialogutil.h"
#include "view/wx/buttonrows.h"

namespace {
// The dialog works on copies: dodialog loads the six options of geninpval into members, builds the
// window, ties the controls to the members and writes them back only after OK. The caller's counts
// and flags go into members first, because wxDesignerfunc reads them to decide which boxes to
// show.
enum : int {
  ID_ORIENT = 6310,
  ID_MOLFRAG = 6311,
  ID_NONPLOT = 6312,
  ID_KEEPTHERM = 6313,
  ID_OMIT = 6314,
  ID_KEEPVEC = 6315,
};
}  // namespace

bool Cgeninput::dodialog(int thermalflag, int nonplottingcount, int incompletecount, bool vectorflag, wxWindow* parent) {
  recordcommand("Cgeninput::dodialog");
  thermal = thermalflag;
  nonplotting = nonplottingcount;
  incomplete = incompletecount;
  vectors = vectorflag;
  molfrag = geninpval.molfrag != 0;
  nonplot = geninpval.nonplot != 0;
  omit = geninpval.incomplete != 0;
  keeptherm = geninpval.keeptherm != 0;
  keepvec = geninpval.keepvec != 0;
  orientation = geninpval.orientation;
  if (!initvalidialog(parent, "Convert Generated Atoms to Input Atoms", "STR_CALCIN")) return false;
  // The controls are made here, before the DDX calls below refer to them by ID.
  wxDesignerfunc(nullptr, true);
  DDX_Radio(ID_ORIENT, orientation);
  DDX_Check(ID_MOLFRAG, molfrag);
  DDX_Check(ID_NONPLOT, nonplot);
  DDX_Check(ID_KEEPTHERM, keeptherm);
  DDX_Check(ID_OMIT, omit);
  DDX_Check(ID_KEEPVEC, keepvec);
  // Any ending but OK returns before the write-back, so geninpval keeps the values it had at
  // opening.
  if (MyShowModal() != ID_DIALOG_OK) return false;
  geninpval.molfrag = molfrag;
  geninpval.nonplot = nonplot;
  geninpval.incomplete = omit;
  geninpval.keeptherm = keeptherm;
  geninpval.keepvec = keepvec;
  geninpval.orientation = orientation;
  return true;
}

void Cgeninput::wxDesignerfunc(wxPanel*, bool) {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  auto* options = new wxBoxSizer(wxVERTICAL);
  wxArrayString orientations;
  // The order of the two entries fixes the meaning of the stored number: 0 is "Original", 1 is
  // "Current".
  orientations.Add("Original");
  orientations.Add("Current");
  options->Add(new wxRadioBox(this, ID_ORIENT, "Orientation", wxDefaultPosition, wxDefaultSize, orientations, 2,
                              wxRA_SPECIFY_COLS),
               0, wxALL, b);
  // A box that does not apply is hidden but keeps its stored value.
  auto box = [&](int id, const char* text, bool shown) {
    // The box is created even when it will be hidden, so that its DDX_Check has a control to work
    // with. With nonplotting 0, for example, ID_NONPLOT exists but is not seen, and the option
    // comes back from OK as it was loaded.
    auto* check = new wxCheckBox(this, id, text);
    options->Add(check, 0, wxALL, b);
    if (!shown) check->Hide();
  };
  box(ID_MOLFRAG, "Convert molecules to fragments", bc.nmolec >= 1);
  box(ID_NONPLOT, "Remove non-plotting atoms", nonplotting >= 1);
  // Either source is enough: the flag given by the caller or bc.tfacton.
  box(ID_KEEPTHERM, "Keep thermal ellipsoids", thermal != 0 || bc.tfacton != 0);
  box(ID_OMIT, "Omit atoms in incomplete polyhedra", incomplete >= 1);
  box(ID_KEEPVEC, "Keep vectors", vectors);
  head->Add(options, 0, wxALL, b);
  head->Add(okcancelhelpcolumn(this), 0, wxALL, b);
  top->Add(head);
  top->Add(new wxStaticText(this, wxID_ANY, "This option converts all generated atoms to input atoms - "), 0,
           wxLEFT | wxRIGHT | wxTOP, b);
  top->Add(new wxStaticText(this, wxID_ANY, "thereafter, input and generated atoms are THE SAME"), 0,
           wxLEFT | wxRIGHT | wxBOTTOM, b);
  SetSizerAndFit(top);
}
