// The fragments bar: its sizer layout, the fragment choice and the turn and move buttons.
#include "gui/wx/mulpanel.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/wx.h>

#include <algorithm>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/wx/cursors.h"
#include "core/wx/helpconnection.h"
#include "gui/graxframe.h"
#include "gui/viewcommands.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/graxframe.h"

namespace {

// Builds the fragments bar and turns its buttons into changes of the chosen fragment. The
// constructor lays out the controls from top to bottom, then fills in the step sizes from bc and
// the list of fragments. A rotation button passes through butrot to fragrotate, and the Translate
// button goes to fragtranslate with the axis kept in axisindex. Both read the step from its text
// field at the moment of the click, and only when the call reports success does recalculate have
// the graphics window compute the structure again.
const int centred = wxALIGN_CENTER | wxALL;

// A missing field counts as 0.0; otherwise the text goes to fieldvalue as UTF-8.
double numberof(const wxTextCtrl* field) {
  return field ? fieldvalue(std::string(field->GetValue().utf8_str())) : 0.0;
}

// Pairs a button's control id with the number of its picture for OrvexBitmaps.
struct RotationButton {
  int id, bitmap;
};
// Row by row in the grid, in button-number order.
const RotationButton rotationbuttons[] = {{ID_DBM_CW, 12}, {ID_DBM_CC, 11}, {ID_DBM_YP, 14},
                                          {ID_DBM_YN, 13}, {ID_DBM_ZP, 16}, {ID_DBM_ZN, 15}};

wxStaticLine* line(wxWindow* parent, int width) {
  return new wxStaticLine(parent, 6001, wxDefaultPosition, wxSize(width, -1), wxLI_HORIZONTAL);
}
wxStaticText* label(wxWindow* parent, const char* text) { return new wxStaticText(parent, 8068, text); }

}  // namespace

// The radio entry takes every id, so Onradiobuttons itself sorts out the six axis buttons.
wxBEGIN_EVENT_TABLE(MulPanel, wxPanel)
  EVT_CHOICE(ID_DBM_FRAG, MulPanel::OnChoiceFrag)
  EVT_BUTTON(ID_DBM_CW, MulPanel::OnButtoncw)
  EVT_BUTTON(ID_DBM_CC, MulPanel::OnButtoncc)
  EVT_BUTTON(ID_DBM_YP, MulPanel::OnButtonyp)
  EVT_BUTTON(ID_DBM_YN, MulPanel::OnButtonyn)
  EVT_BUTTON(ID_DBM_ZP, MulPanel::OnButtonzp)
  EVT_BUTTON(ID_DBM_ZN, MulPanel::OnButtonzn)
  EVT_BUTTON(ID_DBM_TRANS, MulPanel::OnButtontrans)
  EVT_BUTTON(ID_BAR_HELP, MulPanel::OnButtonhelp)
  EVT_RADIOBUTTON(wxID_ANY, MulPanel::Onradiobuttons)
wxEND_EVENT_TABLE()

MulPanel::MulPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, int style,
                   const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  row1->Add(label(this, "Frag  "), 0, centred, 2);
  // These items only stand in until fillfragments, called at the end of the constructor, replaces
  // them with the real fragments.
  const wxString items[] = {"1", "2", "3", "4"};
  fragchoice = new wxChoice(this, ID_DBM_FRAG, wxDefaultPosition, wxSize(40, -1), 4, items);
  row1->Add(fragchoice, 0, centred, 0);
  column->Add(row1, 0, centred, 2);

  column->Add(line(this, 60), 0, centred, 0);
  column->Add(label(this, "Rotate"), 0, centred, 0);

  // Two columns, so the six buttons fill three rows of two in table order.
  auto* grid = new wxGridSizer(2, 0, 0);
  for (const RotationButton& b : rotationbuttons)
    grid->Add(new wxBitmapButton(this, b.id, OrvexBitmaps(b.bitmap), wxDefaultPosition, wxSize(32, 32),
                                 wxBU_AUTODRAW),
              0, centred, 0);
  column->Add(grid, 0, centred, 2);

  auto* row5 = new wxBoxSizer(wxHORIZONTAL);
  angletext = new wxTextCtrl(this, ID_DBM_ANGLE, "", wxDefaultPosition, wxSize(35, -1));
  row5->Add(angletext, 0, centred, 0);
  row5->Add(label(this, " o"), 0, wxALL, 0);  // the degree mark
  column->Add(row5, 0, centred, 2);

  column->Add(line(this, 60), 0, centred, 0);
  column->Add(label(this, "Translate"), 0, centred, 2);

  auto* row8 = new wxBoxSizer(wxHORIZONTAL);
  // Column c and row k give the id ID_DBM_AXIS + 3 * c + k. The b button has c = 1 and k = 1, so
  // its id is 8133 + 4 = 8137 and its axis index is 4.
  static const char* const axes[2][4] = {{"Cart", "x", "y", "z"}, {"Struct", "a", "b", "c"}};
  for (int c = 0; c < 2; ++c) {
    auto* axiscolumn = new wxBoxSizer(wxVERTICAL);
    axiscolumn->Add(label(this, axes[c][0]), 0, centred, 0);
    // No group flag: the six buttons form one group, so exactly one is on.
    for (int k = 0; k < 3; ++k)
      axiscolumn->Add(new wxRadioButton(this, ID_DBM_AXIS + 3 * c + k, axes[c][k + 1]), 0, centred, 0);
    row8->Add(axiscolumn, 0, centred, 5);
  }
  column->Add(row8, 0, centred, 0);

  auto* row9 = new wxBoxSizer(wxHORIZONTAL);
  disttext = new wxTextCtrl(this, ID_DBM_DIST, "", wxDefaultPosition, wxSize(50, -1));
  row9->Add(disttext, 0, centred, 0);
  row9->Add(label(this, "A"), 0, centred, 5);
  column->Add(row9, 0, centred, 0);

  column->Add(new wxButton(this, ID_DBM_TRANS, "Translate", wxDefaultPosition, wxSize(74, wxgen.ctlheight)), 0,
              centred, 5);
  column->Add(line(this, 80), 0, centred, 0);
  column->Add(new wxButton(this, ID_BAR_HELP, "Help", wxDefaultPosition, wxSize(70, wxgen.ctlheight)), 0,
              centred, 0);

  SetAutoLayout(true);
  SetSizer(column);

  // ChangeValue sets the text without sending a text event, which SetValue would do.
  angletext->ChangeValue(fixed2(bc.rotincr));
  disttext->ChangeValue(fixed2(bc.dispincr));
  axisindex = 0;
  // Switched on by hand so that the buttons agree with axisindex from the start; setting the value
  // in code sends no radio event.
  if (auto* x = dynamic_cast<wxRadioButton*>(FindWindow(ID_DBM_AXIS + axisindex))) x->SetValue(true);
  fillfragments();
  SetCursor(cursorOf(wxgen.curarrow));
}

// The count is the smaller of bc.nfrag and bc.fragcap: with 5 fragments and room for 3 records,
// the choice offers 1 to 3. Without a frag array it stays empty, and its selection is then
// wxNOT_FOUND.
void MulPanel::fillfragments() {
  fragchoice->Clear();
  // Only fragments that have a record can be chosen.
  const int count = frag ? std::min(bc.nfrag, bc.fragcap) : 0;
  for (int k = 1; k <= count; ++k) fragchoice->Append(wxString::Format("%d", k));
  if (count > 0) fragchoice->SetSelection(0);
}

// The parent is tried first and grframe is the fallback when the parent is not a GraxFrame; with
// neither, nothing is recalculated.
void MulPanel::recalculate(wxCommandEvent& event) {
  GraxFrame* frame = dynamic_cast<GraxFrame*>(GetParent());
  if (!frame) frame = grframe;
  if (frame) frame->OnButtoncalc(event);
}

// The selection is passed as a zero-based index, so the item shown as "2" goes to fragrotate as 1.
void MulPanel::butrot(int button) {
  const double angle = numberof(angletext);
  // A selection that names no fragment (an emptied choice) does nothing.
  if (!fragrotate(button, fragchoice->GetSelection(), angle)) return;
  // The handlers do not hand their click on to butrot, so an empty event is made for OnButtoncalc.
  wxCommandEvent fresh(wxEVT_NULL, 0);
  recalculate(fresh);
}

// The six handlers differ only in the button number, which is the button's position in
// rotationbuttons. Each ignores the click until datastate has passed DataState::read.
void MulPanel::OnButtoncw(wxCommandEvent&) {
  if (wxgen.datastate > DataState::read) butrot(0);
}
void MulPanel::OnButtoncc(wxCommandEvent&) {
  if (wxgen.datastate > DataState::read) butrot(1);
}
void MulPanel::OnButtonyp(wxCommandEvent&) {
  if (wxgen.datastate > DataState::read) butrot(2);
}
void MulPanel::OnButtonyn(wxCommandEvent&) {
  if (wxgen.datastate > DataState::read) butrot(3);
}
void MulPanel::OnButtonzp(wxCommandEvent&) {
  if (wxgen.datastate > DataState::read) butrot(4);
}
void MulPanel::OnButtonzn(wxCommandEvent&) {
  if (wxgen.datastate > DataState::read) butrot(5);
}

// The axis index picks both the system and the direction: 0 to 2 are Cartesian, 3 to 5 the
// structure's own axes. When fragtranslate returns false, nothing is recalculated.
void MulPanel::OnButtontrans(wxCommandEvent& event) {
  if (!fragtranslate(axisindex, fragchoice->GetSelection(), numberof(disttext))) return;
  recalculate(event);
}

// No help opens while realcontinuous is set.
void MulPanel::OnButtonhelp(wxCommandEvent&) {
  if (!realcontinuous) ViewHelpFile("hidd_dlgbar3.htm", this);
}

void MulPanel::Onradiobuttons(wxCommandEvent& event) {
  const int k = event.GetId() - ID_DBM_AXIS;
  // Ids outside the group and a click on the axis already chosen are dropped. Id 8135 gives k = 2,
  // the z axis.
  if (k < 0 || k > 5 || k == axisindex) return;
  // The group switches the old button off itself.
  if (auto* on = dynamic_cast<wxRadioButton*>(FindWindow(event.GetId()))) on->SetValue(true);
  axisindex = k;
}
