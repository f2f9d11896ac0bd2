// The plotter settings dialog.
#include "output/wx/cppset.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "output/wx/cppcomm.h"

namespace {
// Shows the plotter settings in a modal dialog and stores them after OK. dodialog loads fields,
// has wxDesignerfunc create the controls, ties controls and fields together by id, and passes
// fields to ppsetok once the dialog is confirmed. While it is open, one button loads the chosen
// plotter's description and another opens the commands dialog. The ids below join the layout, the
// field ties and the event bindings, so a control has to be created under the same id that the
// other two use.
enum {
  ID_PLOTTER = 18468,
  ID_PENCHANGE = 18480,
  ID_BORDER = 18514,
  ID_NAME = 18515,
  ID_PENNUM = 18516,
  ID_SPEED = 18517,
  ID_COMMANDS = 18519,
  ID_GETDATA = 18535,
};

// Both dimensions must be positive for the stored size to count; a width of 80 with a height of 0
// gives the toolkit's default size.
wxSize controlsize() {
  if (wxgen.ctlsize.width > 0 && wxgen.ctlsize.height > 0) return wxSize(wxgen.ctlsize.width, wxgen.ctlsize.height);
  return wxDefaultSize;
}
}  // namespace

int Cppset::dodialog(wxWindow* parent) {
  const PlotterOffer offered = offeredplotters();
  fields = ppsetfields(offered);
  if (!initvalidialog(parent, "Pen Plotter Settings", "STR_PPSETTINGS")) return 0;
  wxDesignerfunc();
  // Kinds not on offer are hidden, not removed, so the remaining entries keep their index: with
  // entry 1 hidden, Comrex is still choice 2. The loop stops at the shorter of the two lists.
  if (auto* kinds = dynamic_cast<wxRadioBox*>(FindWindow(ID_PLOTTER)))
    for (unsigned kind = 0; kind < offered.size() && kind < kinds->GetCount(); ++kind)
      kinds->Show(kind, offered[kind]);
  // The window was fitted with all five kinds showing, so the layout is worked out again after
  // some have been hidden.
  Layout();
  GetSizer()->SetSizeHints(this);
  DDX_Text(ID_BORDER, fields.border);
  // The limit is one less than the size of wxgen.ppname, which leaves room for a closing zero.
  DDX_Text(ID_NAME, fields.name, static_cast<int>(sizeof wxgen.ppname) - 1);
  DDX_Text(ID_PENNUM, fields.pennum);
  DDX_Text(ID_SPEED, fields.speed);
  DDX_Radio(ID_PLOTTER, fields.choice);
  DDX_Radio(ID_PENCHANGE, fields.penchange);
  Bind(wxEVT_BUTTON, &Cppset::OnClickedButget, this, ID_GETDATA);
  Bind(wxEVT_BUTTON, &Cppset::OnClickedButcommand, this, ID_COMMANDS);
  Bind(wxEVT_RADIOBOX, &Cppset::OnPlotterChosen, this, ID_PLOTTER);
  // Radio events come from the user's clicks, so the button's state for the choice loaded at the
  // start has to be set here.
  offergetdata(fields.choice);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  ppsetok(fields);
  return 1;
}

void Cppset::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  // The position in this list is the value of fields.choice and the index into the offered kinds,
  // so the order must not change on its own.
  const wxString kinds[] = {"HPGL plotter", "Apple 410", "Comrex", "Other - name:", "No plotter"};
  upper->Add(new wxRadioBox(this, ID_PLOTTER, "Current plotter", wxDefaultPosition, wxDefaultSize, 5, kinds, 1,
                            wxRA_SPECIFY_COLS),
             0, wxALIGN_CENTER | wxALL, b);
  auto* get = new wxBoxSizer(wxVERTICAL);
  get->Add(20, 10);
  get->Add(new wxButton(this, ID_GETDATA, "Get Data...", wxDefaultPosition, controlsize()), 0, wxALIGN_CENTER | wxALL, b);
  get->Add(20, 10);
  get->Add(new wxTextCtrl(this, ID_NAME, "", wxDefaultPosition, wxSize(98, -1)), 0, wxALIGN_CENTER | wxALL, b);
  upper->Add(get, 0, wxALIGN_CENTER | wxALL, b);
  upper->Add(50, 20);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  addokcancelhelp(this, buttons, wxALIGN_CENTER | wxALL);
  buttons->Add(20, 10);
  buttons->Add(new wxButton(this, ID_COMMANDS, "Commands...", wxDefaultPosition, controlsize()), 0,
               wxALIGN_CENTER | wxALL, b);
  upper->Add(buttons, 0, wxALIGN_CENTER | wxALL, b);
  top->Add(upper, 0, wxALIGN_CENTER | wxALL, b);

  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  const wxString modes[] = {"Use single pen - number:", "Change pens manually", "Change pens automatically"};
  lower->Add(new wxRadioBox(this, ID_PENCHANGE, "Pen-change mode", wxDefaultPosition, wxDefaultSize, 3, modes, 1,
                            wxRA_SPECIFY_COLS),
             0, wxALIGN_CENTER | wxALL, b);
  lower->Add(new wxTextCtrl(this, ID_PENNUM, "", wxDefaultPosition, wxSize(40, -1)), 0, wxALIGN_CENTER | wxALL, b);
  lower->Add(new wxBoxSizer(wxVERTICAL), 0, wxALL, b);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->Add(new wxStaticText(this, wxID_ANY, "Blank border:"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, b);
  grid->Add(new wxTextCtrl(this, ID_BORDER, "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, b);
  grid->Add(new wxStaticText(this, wxID_ANY, "Speed number:"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, b);
  grid->Add(new wxTextCtrl(this, ID_SPEED, "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, b);
  lower->Add(grid, 0, wxALIGN_CENTER | wxALL, b);
  top->Add(lower, 0, wxALIGN_CENTER | wxALL, b);
  SetSizerAndFit(top);
}

// The leading :: in the call below selects the free function; without it the member of the same
// name would hide it.
void Cppset::getpltr() {
  // The plotter choice is the first control: it is taken even when a number field fails.
  (void)TransferDataFromWindow();
  ::getpltr(fields.choice);
}

void Cppset::OnClickedButget(wxCommandEvent&) {
  getpltr();
  Refresh(true);
}

// A plotter named by the user has no record to get: the commands dialog describes it.
void Cppset::offergetdata(int choice) {
  if (wxWindow* get = FindWindow(ID_GETDATA)) get->Enable(choice != PlotterKind::other);
}

// The new choice is taken from the event because fields.choice keeps the old one until the next
// transfer from the window.
void Cppset::OnPlotterChosen(wxCommandEvent& event) {
  offergetdata(event.GetInt());
  event.Skip();
}

void Cppset::OnClickedButcommand(wxCommandEvent&) {
  Cppcomm commands;
  (void)commands.dodialog(this);
}
