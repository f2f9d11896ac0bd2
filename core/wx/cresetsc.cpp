// Reset of scaling and centring.
#include "core/wx/cresetsc.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/resetscale.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/textfit.h"

namespace {
// ID_EXPLAIN is shared by the three explanatory lines, so a search by that id cannot tell them
// apart; the ids of the buttons and the value texts are distinct.
enum {
  ID_CURRENT = 18554,
  ID_LAST = 18555,
  ID_DEFAULT = 18558,
  ID_EXPLAIN = 18462,
  ID_CURSCALE = 18466,
  ID_CURCENTRE = 18534,
  ID_LASTSCALE = 18556,
  ID_LASTCENTRE = 18557,
  ID_DEFSCALE = 18559,
  ID_DEFCENTRE = 18560,
};
}  // namespace

// Builds the window anew from the state texts, runs it modally and returns true only when a
// handler ended it with ID_DIALOG_OK, which Last and Default do after their question. A failed
// initvalidialog also gives false.
bool Cresetsc::dodialog(wxWindow* parent) {
  // The texts are read once, before the window is built; the rows below copy them, so they show
  // the state as it was on opening.
  ScaleStateTexts texts = scaleStateTexts();
  curscale = wxString::FromUTF8(texts.curscale);
  curcentre = wxString::FromUTF8(texts.curcentre);
  lastscale = wxString::FromUTF8(texts.lastscale);
  lastcentre = wxString::FromUTF8(texts.lastcentre);
  if (!initvalidialog(parent, "Reset Scaling and Centering", "STR_RESETSC")) return false;

  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_DIALOG_HELP, "Help", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  auto* cancel = new wxButton(this, ID_DIALOG_CANCEL, "Cancel", wxDefaultPosition, dialogButtonSize());
  buttons->Add(cancel, 0, wxALL, b);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, b);
  for (const char* line : {"Use to remove or finalize effects of interactive scaling or positioning",
                           "Choose Last to recover settings at last calculation or reset",
                           "Choose Current to finalize changes "})
    top->Add(new wxStaticText(this, ID_EXPLAIN, line), 0, wxALL, b);
  // One row of the table: a button and, stacked beside it, the scaling text over the centring
  // text, each with its control id. The Default row has fixed texts, as it does not depend on the
  // current state.
  struct Row {
    int button;
    const char* label;
    int first, second;
    wxString firstText, secondText;
  } rows[] = {
      {ID_CURRENT, "Current", ID_CURSCALE, ID_CURCENTRE, curscale, curcentre},
      {ID_LAST, "Last", ID_LASTSCALE, ID_LASTCENTRE, lastscale, lastcentre},
      {ID_DEFAULT, "Default", ID_DEFSCALE, ID_DEFCENTRE, "Scaling:  Universal Maximum - Rescale 1.0",
       "Centering: Automatic"},
  };
  for (const Row& r : rows) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, r.button, r.label, wxDefaultPosition, wxSize(70, dialogControlHeight())), 0,
             wxALL | wxALIGN_CENTER_VERTICAL, b);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* first = new wxStaticText(this, r.first, "");
    // The controls are created empty and filled here, before SetSizerAndFit, so that the window is
    // sized to the real texts.
    showtext(first, r.firstText);
    auto* second = new wxStaticText(this, r.second, "");
    showtext(second, r.secondText);
    column->Add(first, 0, wxALL, b);
    column->Add(second, 0, wxALL, b);
    row->Add(column, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    top->Add(row, 0, wxALL, b);
  }
  SetSizerAndFit(top);
  // Button clicks propagate from the buttons to the dialog, where the id picks the handler.
  Bind(wxEVT_BUTTON, &Cresetsc::OnClickedButCur, this, ID_CURRENT);
  Bind(wxEVT_BUTTON, &Cresetsc::OnClickedButLast, this, ID_LAST);
  Bind(wxEVT_BUTTON, &Cresetsc::OnClickedButDef, this, ID_DEFAULT);
  // Enter therefore cancels and leaves the scaling alone.
  cancel->SetDefault();  // there is no OK button
  return MyShowModal() == ID_DIALOG_OK;
}

// Acts without a question and ends with 0 rather than ID_DIALOG_OK, the one code that dodialog
// reports as true.
void Cresetsc::OnClickedButCur(wxCommandEvent&) {
  Resetscale(0);
  EndModal(0);
}

void Cresetsc::OnClickedButLast(wxCommandEvent&) {
  // Any answer but OK returns with the dialog still open and nothing reset, so another button can
  // be chosen.
  if (msgbox("Reset scaling and centering modes to previous values?", "", MB_OK | MB_CANCEL) != MB_OK) return;
  Resetscale(1);
  EndModal(ID_DIALOG_OK);
}

void Cresetsc::OnClickedButDef(wxCommandEvent&) {
  if (msgbox("Reset scaling and centering modes to defaults?", "", MB_OK | MB_CANCEL) != MB_OK) return;
  // The reset runs before EndModal, so it is complete when dodialog returns true to its caller.
  resetscaledefaults();
  EndModal(ID_DIALOG_OK);
}
