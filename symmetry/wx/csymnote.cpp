// The space-group notebook.
#include "symmetry/wx/csymnote.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/helpconnection.h"
#include "core/wx/wxfonts.h"
#include "diffraction/wx/cvector.h"
#include "display/wx/cmaglab.h"

namespace {
// Edits the space group on two notebook pages, one for the symbols and the HALL.DAT list, the
// other for the Shubnikov settings. The values travel between the controls and fields through
// toControls and fromControls, while the kind buttons, the list and the summaries are set by hand.
// OnInitDialog is called directly, both at opening and after a reset, to bring list and labels in
// line with the bc record. OK closes the dialog only if both pages validate, and dodialog then
// passes fields to getsym.
enum {
  ID_CHANGE = 8055,
  // The three ids must stay consecutive, because the kind is computed as the id minus this one.
  // The value also serves ID_DISPLAY on the other page, so a lookup has to start from the page and
  // not from the dialog.
  ID_KIND_HM = 6022,  // then Hall 6023, number 6024
  ID_HM = 6030,
  ID_HALL = 6515,
  ID_NUMBER = 6057,
  ID_RESET = 6053,
  ID_LISTHEAD = 8059,
  ID_LIST = 6516,
  ID_SELECT = 6517,
  ID_VOLUME = 6025,
  ID_SHUBNIKOV = 6518,
  ID_LABELS = 6519,
  ID_VECTORS = 6098,
  ID_DISPLAY = 6022,      // on the Shubnikov page
  // Same number as ID_VOLUME; the bindings stay apart because each is made on its own page.
  ID_APPLICATION = 6025,  // on the Shubnikov page
  ID_SUMLATTICE = 8056,
  ID_SUMROTATION = 8057,
  ID_SUMREFLECTION = 8058,
  ID_AXES = 6026,
  ID_AXESNOTE = 8068,
  ID_INVERSION_A = 8052,  // then b 8053, c 8054
  ID_CHECK_A = 8091,      // then 8092, 8093
};

const wxString ListHeader = "    Number   Hermann-Maughin    Hall";

// ISO 8859-1 gives every byte a character, so a line of the file that is not valid UTF-8 still
// shows instead of turning into an empty string.
wxString fromBytes(const std::string& s) { return wxString(s.c_str(), wxConvISO8859_1); }

wxButton* button(wxWindow* parent, int id, const wxString& label) {
  return new wxButton(parent, id, label, wxDefaultPosition, dialogButtonSize());
}

}  // namespace

int Csymnote::dodialog(wxWindow* parent) {
  // Loads fields first, since the bindings and the kind buttons take their starting values from
  // it.
  todialog();
  if (!Create(parent, wxID_ANY, "Space-Group Symmetry", wxPoint(30, 30), wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER))
    return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  notebook = new wxNotebook(this, wxID_ANY);
  // Both pages must exist before the build methods run, as these create their controls as children
  // of the pages.
  basic = new Valipanel(notebook);
  shubnikov = new Valipanel(notebook);
  buildBasic();
  buildShubnikov();
  notebook->AddPage(basic, "Basic");
  notebook->AddPage(shubnikov, "Shubnikov");
  top->Add(notebook, 1, wxALL | wxEXPAND, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_CHANGE, "Change Symmetry Option"), 0, wxALL, b);
  addhelpcancelok(this, buttons);
  top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, b);
  SetSizerAndFit(top);

  // Bound on the dialog: command events of controls on the pages climb through the notebook and
  // arrive here as well.
  Bind(wxEVT_BUTTON, &Csymnote::OnChangeSym, this, ID_CHANGE);
  Bind(wxEVT_BUTTON, &Csymnote::OnButHelp, this, ID_DIALOG_HELP);
  Bind(wxEVT_BUTTON, &Csymnote::OnOk, this, ID_DIALOG_OK);
  Bind(wxEVT_BUTTON, &Csymnote::OnCancel, this, ID_DIALOG_CANCEL);
  // The order matters from here on: the controls must exist to be bound, and be bound before
  // toControls can fill them. The kind buttons have no binding, so setKindButtons shows
  // fields.symkind separately.
  bindFields();
  setKindButtons();
  OnInitDialog();
  toControls();
  notebook->SetSelection(0);
  scalelayout(this);
  // Any end but OK returns before getsym, so the edited fields are dropped with the dialog.
  if (showmodalwithdefault(this) != ID_DIALOG_OK) return 0;
  (void)getsym(fields);
  // Tells only that the user pressed OK; the result of getsym is not passed on.
  return 1;
}

void Csymnote::todialog() { fields = symnoteopen(); }

void Csymnote::buildBasic() {
  wxWindow* p = basic;
  const int b = wxgen.border;
  const int h = dialogControlHeight();
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* symbols = new wxFlexGridSizer(2);
  // One row for each way to name the group. The position in the table is the kind number, so H-M
  // is 0, Hall 1 and the number 2.
  const struct {
    int radio, text;
    const char *label, *name;
  } rows[] = {{ID_KIND_HM, ID_HM, "H-M Symbol:", "IDC_EDITHM"},
              {ID_KIND_HM + 1, ID_HALL, "Hall Symbol:", "IDC_EDITHALL"},
              {ID_KIND_HM + 2, ID_NUMBER, "Number:", "IDC_EDITNUMBER"}};
  for (const auto& r : rows) {
    // The three buttons are one group; the text fields between them do not part it.
    auto* radio = new wxRadioButton(p, r.radio, r.label, wxDefaultPosition, wxDefaultSize,
                                    r.radio == ID_KIND_HM ? wxRB_GROUP : 0);
    // At least 100 pixels wide, and wider if the label needs it: a best width of 80 gives 100, one
    // of 130 stays 130.
    radio->SetMinSize(wxSize(std::max(100, radio->GetBestSize().x), -1));
    symbols->Add(radio, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    symbols->Add(new wxTextCtrl(p, r.text, "", wxDefaultPosition, wxSize(90, h), 0, wxDefaultValidator, r.name), 0,
                 wxALL, b);
    Bind(wxEVT_RADIOBUTTON, &Csymnote::Onradiobuttons, this, r.radio);
  }
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(symbols, 0, wxALL, b);
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(button(p, ID_RESET, "Reset list"), 0, wxALL, b);
  side->Add(new wxCheckBox(p, ID_SHUBNIKOV, "Shubnikov"), 0, wxALL, b);
  const wxString volumes[] = {"Vol I (mono - c assumed)", "Vol A (mono - b assumed)"};
  side->Add(new wxRadioBox(p, ID_VOLUME, "International Tables Volume", wxDefaultPosition, wxDefaultSize, 2, volumes, 1,
                           wxRA_SPECIFY_COLS),
            0, wxALL, b);
  head->Add(side, 0, wxALL, b);
  top->Add(head, 0, wxALL, b);

  auto* heading = new wxStaticText(p, ID_LISTHEAD, ListHeader);
  heading->SetFont(fixedPitchFont());
  top->Add(heading, 0, wxLEFT | wxRIGHT, b);
  wxString placeholder[] = {"ListItem"};
  // The width is measured from the header with some spare blanks, in the window's font.
  list = new wxListBox(p, ID_LIST, wxDefaultPosition, wxSize(dlgtextwid(p, "   " + ListHeader + "      "), 110), 1,
                       placeholder, wxLB_SINGLE);
  top->Add(list, 1, wxALL | wxEXPAND, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(button(p, ID_SELECT, "Select"), 0, wxALL, b);
  addokcancelhelp(p, buttons);
  top->Add(buttons, 0, wxALL, b);
  p->SetSizer(top);

  Bind(wxEVT_BUTTON, &Csymnote::OnReset, this, ID_RESET);
  Bind(wxEVT_BUTTON, &Csymnote::OnButselect, this, ID_SELECT);
  Bind(wxEVT_LISTBOX_DCLICK, &Csymnote::OnDblclkListsymsp, this, ID_LIST);
}

void Csymnote::buildShubnikov() {
  wxWindow* p = shubnikov;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const wxString displays[] = {"Labels  +/-", "Vectors - reversal only", "Vectors - full symmetry"};
  row->Add(new wxRadioBox(p, ID_DISPLAY, "Display", wxDefaultPosition, wxDefaultSize, 3, displays, 1,
                          wxRA_SPECIFY_COLS),
           0, wxALL, b);
  const wxString applications[] = {"Operate on spin (magnetic)", "Operate on vector (dipole) or +/- only"};
  row->Add(new wxRadioBox(p, ID_APPLICATION, "Application", wxDefaultPosition, wxDefaultSize, 2, applications, 1,
                          wxRA_SPECIFY_COLS),
           0, wxALL, b);
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(button(p, ID_LABELS, "Labels..."), 0, wxALL, b);
  side->Add(button(p, ID_VECTORS, "Vectors..."), 0, wxALL, b);
  row->Add(side, 0, wxALL, b);
  top->Add(row, 0, wxALL, b);

  auto* operators = new wxStaticBoxSizer(new wxStaticBox(p, wxID_ANY, "Shubnikov operators"), wxVERTICAL);
  // The word "text" only holds the place; OnInitDialog writes the summaries of the record into
  // these three.
  for (int id : {ID_SUMLATTICE, ID_SUMROTATION, ID_SUMREFLECTION})
    operators->Add(new wxStaticText(operators->GetStaticBox(), id, "text", wxDefaultPosition, wxSize(320, -1)), 0,
                   wxALL, b);
  top->Add(operators, 0, wxALL | wxEXPAND, b);

  auto* supercell =
      new wxStaticBoxSizer(new wxStaticBox(p, wxID_ANY, "Lattice inversions - magnetic supercell"), wxVERTICAL);
  // The controls of this group are children of the static box, not of the page.
  wxWindow* box = supercell->GetStaticBox();
  auto* axes = new wxBoxSizer(wxHORIZONTAL);
  const wxString axeslabels[] = {"Bravais", "Primitive"};
  axes->Add(new wxRadioBox(box, ID_AXES, "Axes", wxDefaultPosition, wxDefaultSize, 2, axeslabels, 2,
                           wxRA_SPECIFY_COLS),
            0, wxALL, b);
  axes->Add(new wxStaticText(box, ID_AXESNOTE, " - vectors on Bravais axes"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  supercell->Add(axes);
  const char* const letters[3] = {"a", "b", "c"};
  // Each axis has a line with two check boxes, the inversion along the axis and the translation of
  // the lattice.
  for (int i = 0; i < 3; ++i) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(new wxCheckBox(box, ID_INVERSION_A + i, letters[i]), 0, wxALL, b);
    // Labelled with the lattice's translation, as OnInitDialog labels it: the numbers are
    // wider than the layout's 200 pixels in a larger font.
    auto* check = new wxCheckBox(box, ID_CHECK_A + i, wxString::FromUTF8(translationlabel(i)));
    check->SetMinSize(wxSize(std::max(200, check->GetBestSize().x), -1));
    line->Add(check, 0, wxALL, b);
    supercell->Add(line);
  }
  top->Add(supercell, 0, wxALL | wxEXPAND, b);
  p->SetSizer(top);

  Bind(wxEVT_BUTTON, &Csymnote::OnButlab, this, ID_LABELS);
  Bind(wxEVT_BUTTON, &Csymnote::OnButvec, this, ID_VECTORS);
}

// Ties each control to a member of fields by reference, so fields must live as long as the pages.
// Each binding is made on the page that holds the control, because some ids occur on both pages.
void Csymnote::bindFields() {
  basic->DDX_Text(ID_HM, fields.hm, SGHMLEN);
  basic->DDX_Text(ID_HALL, fields.hall, SGHALLLEN);
  basic->DDX_Text(ID_NUMBER, fields.number, SGNUMBERLEN);
  basic->DDX_Radio(ID_VOLUME, fields.volume);
  basic->DDX_Check(ID_SHUBNIKOV, fields.shubnikov);
  shubnikov->DDX_Radio(ID_DISPLAY, fields.display);
  shubnikov->DDX_Radio(ID_APPLICATION, fields.application);
  shubnikov->DDX_Radio(ID_AXES, fields.axes);
  // The six flags lie in two halves: for axis b (i = 1) control 8053 goes with checks[1] and
  // control 8092 with checks[4].
  for (int i = 0; i < 3; ++i) {
    shubnikov->DDX_Check(ID_INVERSION_A + i, fields.checks[i]);
    shubnikov->DDX_Check(ID_CHECK_A + i, fields.checks[3 + i]);
  }
}

void Csymnote::toControls() {
  basic->TransferDataToWindow();
  shubnikov->TransferDataToWindow();
}

bool Csymnote::fromControls() {
  // Both pages are validated before either is transferred, so a rejected entry on the second page
  // does not leave fields half updated.
  return basic->Validate() && shubnikov->Validate() && basic->TransferDataFromWindow() &&
         shubnikov->TransferDataFromWindow();
}

void Csymnote::setKindButtons() {
  // Sets all three explicitly, so that exactly the button of fields.symkind is on; with a kind
  // outside 0..2 all are off.
  for (int k = 0; k < 3; ++k)
    if (auto* radio = dynamic_cast<wxRadioButton*>(basic->FindWindow(ID_KIND_HM + k)))
      radio->SetValue(k == fields.symkind);
}

void Csymnote::OnInitDialog() {
  // Lattice number 1 leaves the axes choice and the translation boxes disabled; 2 and above
  // enables them.
  const bool centred = bc.lattice > 1;
  if (wxWindow* axes = shubnikov->FindWindow(ID_AXES)) axes->Enable(centred);
  for (int i = 0; i < 3; ++i)
    if (auto* check = dynamic_cast<wxCheckBox*>(shubnikov->FindWindow(ID_CHECK_A + i))) {
      check->Enable(centred);
      check->SetLabel(wxString::FromUTF8(translationlabel(i)));
    }
  // Set before the lines go in, to keep their columns under the heading, which uses the same font.
  list->SetFont(fixedPitchFont());
  HallList read;
  // On failure the user is told and the method returns before lines and the list are touched. At
  // the first opening that leaves lines empty and the placeholder row in the list.
  if (!readhalldat(halldatpath(), std::string(bc.sgnumber, strnlen(bc.sgnumber, sizeof bc.sgnumber)), read)) {
    msgbox("Unable to find or open HALL.DAT file.", "Message", MB_OK);
    return;
  }
  // Kept beside the list because OnButselect takes the fields from the original bytes, not from
  // the text shown.
  lines = std::move(read.lines);
  list->Clear();
  wxArrayString items;
  items.reserve(lines.size());
  // Added in file order to an unsorted list, so row n is lines[n]; OnButselect depends on that.
  for (const std::string& line : lines) items.Add(fromBytes(line));
  // One call for the whole array spares the control an update for each line.
  list->Append(items);
  // The line found for the structure's number becomes the selection in the record first, and then
  // in the list.
  bc.listsel = read.selected;
  safelistset(list, bc.listsel);
  shubnikov->SetDlgItemText(ID_SUMLATTICE, wxString::FromUTF8(latticesummary()));
  shubnikov->SetDlgItemText(ID_SUMROTATION, wxString::FromUTF8(rotationsummary()));
  shubnikov->SetDlgItemText(ID_SUMREFLECTION, wxString::FromUTF8(reflectionsummary()));
}

void Csymnote::OnChangeSym(wxCommandEvent&) {
  // Tells the input loop to open the option dialog; without it the cancelled result would look
  // like a plain Cancel.
  bc.symopt = SymOption::notchosen;
  EndModal(ID_DIALOG_CANCEL);
}

void Csymnote::OnButHelp(wxCommandEvent&) {
  // Page 1 is Shubnikov because it was added second; any other selection gets the help of the
  // basic page.
  ViewHelpFile(notebook->GetSelection() == 1 ? "hidd_propsym_mag.htm" : "hidd_propsym_basic.htm", this);
}

void Csymnote::OnOk(wxCommandEvent&) {
  // If a page fails to validate or to transfer, the dialog stays open for the user to correct it.
  if (fromControls()) EndModal(ID_DIALOG_OK);
}

void Csymnote::OnCancel(wxCommandEvent&) { EndModal(ID_DIALOG_CANCEL); }

void Csymnote::Onradiobuttons(wxCommandEvent& event) {
  // The id gives the kind: 6023 minus 6022 is 1, the Hall symbol.
  const int k = event.GetId() - ID_KIND_HM;
  // A kind outside 0..2, stored or computed, leaves everything as it is.
  if (fields.symkind < 0 || fields.symkind > 2 || k < 0 || k > 2) return;
  fields.symkind = k;
  setKindButtons();
}

void Csymnote::OnButselect(wxCommandEvent&) {
  const int sel = list->GetSelection();
  // Only lines read from the file count; the placeholder of a missing file is none.
  HallLine h;
  if (sel != wxNOT_FOUND && sel < static_cast<int>(lines.size())) {
    bc.listsel = sel;
    // Without a valid selection h stays empty, and the three symbol fields are then cleared below.
    h = halllinefields(lines[sel]);
  }
  // Picks up the other settings first, as toControls rewrites every bound control from fields. The
  // result is not needed for the three symbols, which are replaced in any case.
  fromControls();
  fields.number = h.number;
  fields.hm = h.hm;
  fields.hall = h.hall;
  toControls();
  Refresh();
}

void Csymnote::OnDblclkListsymsp(wxCommandEvent& event) { OnButselect(event); }

void Csymnote::OnReset(wxCommandEvent&) {
  // A page that does not validate stops the reset before anything changes.
  if (!fromControls()) return;
  symnotereset(fields);
  toControls();
  // Runs after symnotereset so that the list, its selection, the labels and the summaries are
  // taken from the record as the reset left it. It reads HALL.DAT again.
  OnInitDialog();
  Refresh();
}

void Csymnote::OnButlab(wxCommandEvent&) { Cmaglab().dodialog(this); }

void Csymnote::OnButvec(wxCommandEvent&) {
  // The vectors dialog needs the array, so it is allocated on first use and only with the user's
  // consent. A refusal or a failed allocation returns without opening the dialog.
  if (atvec == nullptr) {
    if (ui().ask("Do you want to allocate memory for vectors?", "Message", MB_OK | MB_CANCEL) != MB_OK) return;
    // Asks for 100 more than the present atom count: with 20 atoms the request is 120.
    if (!nalatvec(bc.natom + 100)) return;
  }
  Cvector().dodialog(this);
}
