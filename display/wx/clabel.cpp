/*
 * Runs the modal dialog for atom labels on a working copy of the settings. dodialog loads
 * `fields`, points the LetteringDialog base at its lettering part, builds and binds the controls,
 * and stores the copy only after OK. Restore All, Delete All and Zero Displacements bypass the
 * copy and act on the labels when pressed.
 */
#include "display/wx/clabel.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "display/labelactions.h"

bool Clabel::dodialog(wxWindow* parent) {
  fields = loadatomlabels();
  // False until the controls have been filled and the font shown, and true before the user can act
  // on them.
  initialised = false;
  uselettering(&fields.let, &atmlet, "Select Font for Atom Labels");
  if (!initvalidialog(parent, "Atom Labels", "STR_DISPLAY_LABELS")) return false;
  wxDesignerfunc();
  DDX_Check(ID_OMITPOLYH, fields.omitpolyh);
  DDX_Check(ID_OMITLIG, fields.omitligands);
  DDX_Check(ID_OMITNONPLOT, fields.omitnonplot);
  DDX_Check(ID_REPLOT, fields.replot);
  DDX_Check(ID_SYMNUM, fields.symnum);
  // The texts of this list run from "1" to "6", so position 0 reads "1" and position 5 reads "6".
  DDX_CBIndex(ID_LIMIT, fields.maxletters);
  // ID_SHOW is a group of three choices here, not the check box that the bond and angle dialogs
  // make under the same id; it therefore needs the radio binding.
  DDX_Radio(ID_SHOW, fields.show);
  // Atom labels pass their own limit, ATOMPSFONTMAX, where the other lettering dialogs pass
  // PSFONTMAX.
  bindlettering(ATOMPSFONTMAX, true);
  TransferDataToWindow();
  captionoffsets();
  showfont();
  initialised = true;
  if (MyShowModal() != ID_DIALOG_OK) return false;
  storeatomlabels(fields);
  // The settings are already stored at this point; the result only tells the caller whether
  // "Replot" was on.
  return fields.replot;
}

void Clabel::wxDesignerfunc() {
  const int b = wxgen.border;
  const int h = dialogControlHeight();
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  const wxString shows[] = {"None", "Labels", "Numbers"};
  // One row with wxRA_SPECIFY_ROWS puts the three choices side by side.
  row1->Add(new wxRadioBox(this, ID_SHOW, "Show", wxDefaultPosition, wxDefaultSize, 3, shows, 1, wxRA_SPECIFY_ROWS),
            0, wxALL, b);
  row1->AddSpacer(30);
  row1->Add(helpcancelokrow(this), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row1, 0, wxALL, b);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  row2->Add(new wxStaticText(this, wxID_ANY, "Max. letters:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  const wxString letters[] = {"1", "2", "3", "4", "5", "6"};
  row2->Add(new wxChoice(this, ID_LIMIT, wxDefaultPosition, wxSize(60, -1), 6, letters), 0, wxALL, b);
  row2->AddSpacer(10);
  row2->Add(checkbox(this, ID_REPLOT, "Replot"), 0, wxALL, b);
  row2->AddSpacer(10);
  row2->Add(new wxButton(this, ID_SHOWALL, "Restore All", wxDefaultPosition, wxSize(-1, h)), 0, wxALL, b);
  row2->Add(new wxButton(this, ID_DELETEALL, "Delete All", wxDefaultPosition, wxSize(-1, h)), 0, wxALL, b);
  row2->Add(new wxButton(this, ID_ZERO, "Zero Displacements", wxDefaultPosition, wxSize(-1, h)), 0, wxALL, b);
  top->Add(row2, 0, wxALL, b);

  // fontrow returns its sizer, which lets this dialog append the symmetry number box to the shared
  // row.
  auto* row3 = fontrow(this, "Times New Roman abcdefghi  special 9999 pt", wxSize(-1, h), 20);
  row3->Add(checkbox(this, ID_SYMNUM, "Show symmetry number (roman)"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(row3, 0, wxALL, b);
  top->Add(psfontrow(this, 273), 0, wxALL, b);

  auto* row5 = new wxBoxSizer(wxHORIZONTAL);
  row5->Add(offsetgroup(this, "Offset (cm)   ", 60), 0, wxALL, b);
  row5->Add(backgroundradio(this), 0, wxALL, b);
  row5->Add(sequenceradio(this, "After each atom", "After all atoms"), 0, wxALL, b);
  row5->AddSpacer(20);
  row5->Add(checkbox(this, ID_SCALE, "Scale"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(row5, 0, wxALL, b);

  top->Add(coloursgroup(this, "Colors", "Select Letter Color...", "Select Backgr Color...", 34, wxSize(140, h)), 0,
           wxALL, b);

  auto* omit = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Atoms to omit"), wxHORIZONTAL);
  omit->Add(checkbox(this, ID_OMITNONPLOT, "Non-plotting"), 0, wxALL, b);
  omit->AddSpacer(10);
  omit->Add(checkbox(this, ID_OMITPOLYH, "All polyhedral"), 0, wxALL, b);
  omit->AddSpacer(10);
  omit->Add(checkbox(this, ID_OMITLIG, "Polyhedra ligands"), 0, wxALL, b);
  top->Add(omit, 0, wxALL, b);
  SetSizerAndFit(top);
  SetMinSize(GetSize());

  // The ids are shared with the other label dialogs, where ID_SHOWALL is "Show All"; here the same
  // id carries "Restore All".
  Bind(wxEVT_BUTTON, &Clabel::OnButrestore, this, ID_SHOWALL);
  Bind(wxEVT_BUTTON, &Clabel::OnButdelall, this, ID_DELETEALL);
  Bind(wxEVT_BUTTON, &Clabel::OnButzerolab, this, ID_ZERO);
}

// These three handlers pass on no dialog settings and do not wait for OK, so Cancel does not take
// their effect back here.
void Clabel::OnButrestore(wxCommandEvent&) { restoreatomlabels(); }
void Clabel::OnButdelall(wxCommandEvent&) { deleteatomlabels(); }
void Clabel::OnButzerolab(wxCommandEvent&) { zerolab(LABEL_ATOM); }
