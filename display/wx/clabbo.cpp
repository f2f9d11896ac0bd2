/*
 * Runs the modal dialog for bond labels on a working copy of the settings. dodialog loads
 * `fields`, lets the LetteringDialog base bind the lettering part, binds the remaining controls
 * itself and stores the copy only after OK. The three buttons for the generated bonds bypass that
 * copy and act as soon as they are pressed.
 */
#include "display/wx/clabbo.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "display/labelactions.h"

bool Clabbo::dodialog(wxWindow* parent) {
  fields = loadbondlabels();
  initialised = false;
  uselettering(&fields.let, &bndlet, "Select Font for Bond Labels");
  captionsonpaint_ = true;
  // A failure here ends the call before any control exists and before anything is stored.
  if (!initvalidialog(parent, "Bond Labels", "STR_DISPLAY_LABBO")) return false;
  wxDesignerfunc();
  DDX_Check(ID_SHOW, fields.show);
  DDX_Check(ID_REPLOT, fields.replot);
  DDX_CBIndex(ID_LIMIT, fields.decimals);
  // True goes with the sequenceradio made in wxDesignerfunc; the angle dialog passes false and has
  // none.
  bindlettering(PSFONTMAX, true);
  TransferDataToWindow();
  captionoffsets();
  showfont();
  initialised = true;
  if (MyShowModal() != ID_DIALOG_OK) return false;
  storebondlabels(fields);
  // False does not always mean Cancel: after OK with "Replot" off the settings have been stored
  // too.
  return fields.replot;
}

void Clabbo::wxDesignerfunc() {
  const int b = wxgen.border;
  const wxSize control = standardcontrol();
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  row1->Add(checkbox(this, ID_SHOW, "Show Bond Labels"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row1->Add(checkbox(this, ID_REPLOT, "Replot"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row1->Add(helpcancelokrow(this), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row1, 0, wxALL, b);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  row2->Add(offsetgroup(this, "Offset (cm.)", 60), 0, wxALL, b);
  row2->Add(backgroundradio(this), 0, wxALL, b);
  row2->Add(sequenceradio(this, "After each bond", "After all "), 0, wxALL, b);
  top->Add(row2, 0, wxALL, b);

  auto* row3 = new wxBoxSizer(wxHORIZONTAL);
  row3->Add(new wxStaticText(this, wxID_ANY, "Decimals:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  // The list starts at 1, unlike that of the angle labels, so position and number of decimals
  // differ by one: position 0 reads "1" and position 4 reads "5".
  const wxString decimals[] = {"1", "2", "3", "4", "5"};
  row3->Add(new wxChoice(this, ID_LIMIT, wxDefaultPosition, wxSize(50, -1), 5, decimals), 0, wxALL, b);
  row3->Add(checkbox(this, ID_SCALE, "Scale"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row3->Add(new wxButton(this, ID_SHOWALL, "Show All", wxDefaultPosition, control), 0, wxALL, b);
  row3->Add(new wxButton(this, ID_DELETEALL, "Delete All", wxDefaultPosition, control), 0, wxALL, b);
  row3->Add(new wxButton(this, ID_ZERO, "Zero Displacements", wxDefaultPosition, control), 0, wxALL, b);
  top->Add(row3, 0, wxALL, b);

  top->Add(fontrow(this, "Times New Roman abcdefghijkl special 9999 pt", control, 0), 0, wxALL, b);
  top->Add(psfontrow(this, 168), 0, wxALL, b);
  top->Add(coloursgroup(this, "Colors (RGB - 0-255", "Select Foreground Color...", "Select Background Color...", 34,
                        control),
           0, wxALL, b);
  SetSizerAndFit(top);
  // Keeps the user from shrinking the window below the size its controls need.
  SetMinSize(GetSize());

  Bind(wxEVT_BUTTON, &Clabbo::OnButshow, this, ID_SHOWALL);
  Bind(wxEVT_BUTTON, &Clabbo::OnButdall, this, ID_DELETEALL);
  Bind(wxEVT_BUTTON, &Clabbo::OnButzerolab, this, ID_ZERO);
}

// This and the two handlers below read no controls, so settings changed in the dialog but not yet
// confirmed are not handed to them. Cancel does not reverse them here.
void Clabbo::OnButshow(wxCommandEvent&) { showbondlabels(); }
void Clabbo::OnButdall(wxCommandEvent&) { deletebondlabels(); }
void Clabbo::OnButzerolab(wxCommandEvent&) { zerolab(LABEL_BOND); }
