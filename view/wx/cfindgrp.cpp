// Locate Groups and Groups Located.
#include "view/wx/cfindgrp.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/textfit.h"
#include "display/plotstatus.h"
#include "view/gentoinput.h"
#include "view/groups.h"
#include "view/wx/buttonrows.h"

namespace {
enum : int {
  ID_NEXTGROUP = 6320,
  ID_SEED = 6321,
  ID_EDITINPUT = 6322,  // IDC_EDITINPUT
  ID_EDITGEN = 6323,    // IDC_EDITGEN
  ID_COUNTS = 6324,
  ID_GROUPS = 6325,
  ID_DISPLAY = 6326,
  ID_REPLOT = 6327,
  ID_BUTCONVERT = 6040,
  ID_BUTADD = 6048,
};

wxString number(int n) { return wxString::Format("%d", n); }
}  // namespace

// ---- Locate Groups

bool Cfindgrp::dodialog(wxWindow* parent) {
  // Recorded before the window is made, so the call shows up even when initvalidialog fails.
  recordcommand("Cfindgrp::dodialog");
  genatom = 1;
  inatom = 1;
  seedkind = 0;
  if (!initvalidialog(parent, "Locate Groups", "STR_TRANSFORM_FINDGRPS")) return false;
  const int b = wxgen.border;
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* next = new wxBoxSizer(wxHORIZONTAL);
  next->Add(new wxStaticText(this, wxID_ANY, "New group will be number"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  // Shows the number the next group would get: with 2 groups located it reads 3.
  next->Add(new wxStaticText(this, ID_NEXTGROUP, number(bc.nmolec + 1)), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  left->Add(next);
  auto* seed = new wxBoxSizer(wxHORIZONTAL);
  // The position is the seed kind handed to locategroup, 0 for an input atom and 1 for a generated
  // one. The two number fields beside the box stand in the same order.
  wxArrayString kinds;
  kinds.Add("Input atom - number:");
  kinds.Add("Generated atom - number:");
  seed->Add(new wxRadioBox(this, ID_SEED, "Seed atom", wxDefaultPosition, wxDefaultSize, kinds, 1, wxRA_SPECIFY_COLS), 0,
            wxALL, b);
  auto* fields = new wxBoxSizer(wxVERTICAL);
  // Pushes the two number fields to the bottom of their column, towards the radio buttons they
  // belong to. It has room to stretch because the column is added with wxEXPAND.
  fields->AddStretchSpacer();
  fields->Add(new wxTextCtrl(this, ID_EDITINPUT, "", wxDefaultPosition, wxSize(48, -1)), 0, wxALL, b);
  fields->Add(new wxTextCtrl(this, ID_EDITGEN, "", wxDefaultPosition, wxSize(48, -1)), 0, wxALL, b);
  seed->Add(fields, 0, wxEXPAND);
  left->Add(seed);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  addokcancelhelp(this, buttons);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(left);
  head->Add(buttons);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(head);
  top->Add(new wxStaticText(this, ID_COUNTS, wxString::FromUTF8(groupcounts()), wxDefaultPosition, wxSize(300, -1)),
           0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Radio(ID_SEED, seedkind);
  // Both numbers are bound whichever kind is selected, so the one not in use also has a value that
  // goes to locategroup.
  DDX_Text(ID_EDITINPUT, inatom, true, -65535, 65535);
  DDX_Text(ID_EDITGEN, genatom, true, -65535, 65535);
  if (MyShowModal() != ID_DIALOG_OK) return false;
  // Reached after OK alone, so Cancel leaves the groups as they were. The true that follows says
  // that a search was run, not that it found something.
  locategroup(inatom, genatom, seedkind);
  return true;
}

// ---- Groups Located

bool Cgrpfnd::dodialog(wxWindow* parent) {
  recordcommand("Cgrpfnd::dodialog");
  replot = true;
  display = 0;
  // A window that cannot be made gives true here, unlike in Cfindgrp, where the same failure gives
  // false.
  if (!initvalidialog(parent, "Groups Located", "STR_TRANSFORM_GRPFND")) return true;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* found = new wxBoxSizer(wxHORIZONTAL);
  found->Add(new wxStaticText(this, wxID_ANY, "Number of groups located: "), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  // Created empty and kept as a pointer, so OnInitDialog can fill it now and again after another
  // group was added.
  groups_ = new wxStaticText(this, ID_GROUPS, "");
  found->Add(groups_, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(found);
  counts_ = new wxStaticText(this, ID_COUNTS, "", wxDefaultPosition, wxSize(160, -1));
  top->Add(counts_, 0, wxALL, b);
  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  // The position is the number passed to showgroups; `display` starts at 0, the highlighting of
  // the last group.
  wxArrayString choices;
  choices.Add("Highlight last group");
  choices.Add("Hide all except last group");
  choices.Add("Hide all except groups");
  middle->Add(new wxRadioBox(this, ID_DISPLAY, "Display of groups", wxDefaultPosition, wxDefaultSize, choices, 1,
                             wxRA_SPECIFY_COLS),
              0, wxALL, b);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  addbuttons(this, buttons, {{ID_DIALOG_OK, "Done"}, {ID_DIALOG_HELP, "Help"}});
  buttons->Add(new wxCheckBox(this, ID_REPLOT, "Replot"), 0, wxALL, b);
  middle->Add(buttons);
  top->Add(middle);
  auto* grid = new wxFlexGridSizer(2);
  // Adds one line of the two-column grid, an explanation and its button. The ids tie the buttons
  // to the handlers bound below.
  auto row = [&](const char* text, int id, const char* label) {
    grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    grid->Add(new wxButton(this, id, label, wxDefaultPosition, wxSize(80, dialogControlHeight())), 0, wxALL, b);
  };
  // Show All ends the dialog as Cancel does.
  row("Mark all atoms for plotting --", ID_DIALOG_CANCEL, "Show All");
  row("Another group --", ID_BUTADD, "Add...");
  row("Generated to input --", ID_BUTCONVERT, "Convert");
  top->Add(grid, 0, wxALL, b);
  SetSizerAndFit(top);
  // Called by hand to put in the real counts once both texts have been created.
  OnInitDialog();

  DDX_Radio(ID_DISPLAY, display);
  DDX_Check(ID_REPLOT, replot);
  Bind(wxEVT_BUTTON, &Cgrpfnd::OnClickedButadd, this, ID_BUTADD);
  Bind(wxEVT_BUTTON, &Cgrpfnd::OnClickedButconvert, this, ID_BUTCONVERT);
  // Every ending other than OK restores the atoms and returns true, whatever the Replot box says,
  // since the display may have to change back.
  if (MyShowModal() != ID_DIALOG_OK) {
    restoreatoms();
    return true;
  }
  // The chosen display is applied before returning, even when Replot is off and the result is
  // false.
  showgroups(display);
  return replot;
}

// Reads the counts afresh at each call, which makes it the refresh after Add as well. The null
// tests let it run before the two texts exist.
void Cgrpfnd::OnInitDialog() {
  if (groups_) showtext(groups_, number(bc.nmolec));
  if (counts_) showtext(counts_, wxString::FromUTF8(groupcounts()));
}

void Cgrpfnd::OnClickedButadd(wxCommandEvent&) {
  // With no atom left outside the groups there is nothing to start a new one from, so the search
  // dialog is not opened.
  if (atomsoutsidegroups() == 0) {
    msgbox("All atoms are already in groups or molecules", "Message");
    return;
  }
  (void)Cfindgrp().dodialog(this);
  // Runs whatever the search dialog returned: after Cancel the counts read the same, after a
  // search they may have grown.
  OnInitDialog();
  Refresh();
}

// The answer of calcin is ignored and the dialog ends either way; dodialog then goes on to
// showgroups.
void Cgrpfnd::OnClickedButconvert(wxCommandEvent&) {
  // The question comes up when the boundary option already says input atoms. In other cases the &&
  // skips the message box and the conversion starts at once; an answer other than OK keeps the
  // dialog open with nothing converted.
  if (bc.bndoption == Boundary::inputatoms &&
      msgbox("Generated atoms already converted to input atoms - repeat to delete non-plotting atoms or convert "
             "molecules to fragments",
             "", MB_OK | MB_CANCEL) != MB_OK)
    return;
  (void)calcin();
  // As after Done, with the choices the dialog opened with.
  EndModal(ID_DIALOG_OK);
}
