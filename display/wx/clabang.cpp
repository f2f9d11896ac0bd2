/*
 * Runs the modal dialog for angle labels on a working copy, `fields`, which dodialog loads, binds
 * to the controls and stores only after OK. The list of entries works differently: its buttons
 * change the program's own list at once, and the Cancel path here does not put it back.
 * `fields.current` is the zero-based index of the entry on show. Last and Next store the edits
 * under that index, move it and call setvals to show the new entry, while New, Delete and Clear
 * also tick "Recalculate".
 */
#include "display/wx/clabang.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <algorithm>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "display/labelactions.h"

namespace {
// The number of entries that may be indexed, whatever the stored count says: ninang 12 with
// inangcap 10 gives 10, and a negative ninang gives 0. The inner max matters because std::clamp is
// undefined when its upper bound is below its lower one; a negative inangcap therefore gives 0.
int specs() { return std::clamp(bc.ninang, 0, std::max(bc.inangcap, 0)); }
}  // namespace

bool Clabang::dodialog(wxWindow* parent) {
  fields = loadanglelabels();
  // Stays false while the controls are created and filled, and turns true only when they hold the
  // loaded values.
  initialised = false;
  uselettering(&fields.let, &anglet, "Select Font for Angle Labels");
  captionsonpaint_ = true;
  if (!initvalidialog(parent, "Angle Labels", "STR_DISPLAY_LABANG")) return false;
  wxDesignerfunc();
  DDX_Check(ID_SHOW, fields.show);
  DDX_Check(ID_REPLOT, fields.replot);
  DDX_CBIndex(ID_LIMIT, fields.decimals);
  // The flag is false here and this dialog makes no sequenceradio; the lettering dialogs that pass
  // true do make one. Keep the two in step.
  bindlettering(PSFONTMAX, false);
  DDX_Text(IDC_EDITBLINT, fields.blank);
  DDX_Text(IDC_EDITFRAC, fields.fraction, true, 0.2, 1.0);
  DDX_Text(IDC_EDITMANG, fields.amax, true, 0.0, 180.0);
  DDX_Text(IDC_EDITMDIST, fields.dmax, true, 0.0, 10.0);
  DDX_Text(IDC_EDITTYP, fields.type);
  DDX_Text(IDC_EDITWID, fields.width, true, 0.0, 1.0);
  DDX_Check(ID_RECALC, fields.recalc);
  TransferDataToWindow();
  // Replaces the placeholder position text before the dialog is seen, and hides the entry edits
  // when the list is empty.
  OnInitDialog();
  initialised = true;
  captionoffsets();
  showfont();
  if (MyShowModal() != ID_DIALOG_OK) return false;
  storeanglelabels(fields);
  // Either tick is enough. Adding an entry ticks "Recalculate", so OK then returns true even with
  // "Replot" off, unless the user clears the box again.
  return fields.replot || fields.recalc;
}

void Clabang::wxDesignerfunc() {
  const int b = wxgen.border;
  const int h = dialogControlHeight();
  const wxSize control = standardcontrol();
  auto label = [&](wxSizer* s, const char* text, int id = wxID_ANY) {
    s->Add(new wxStaticText(this, id, text), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  };
  auto edit = [&](wxSizer* s, int id, const char* name, int width) {
    s->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(width, h), wxTE_PROCESS_ENTER, wxDefaultValidator,
                          name),
           0, wxALL, b);
  };
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  row1->Add(checkbox(this, ID_SHOW, "Show Angle Labels"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row1->Add(checkbox(this, ID_REPLOT, "Replot"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row1->Add(helpcancelokrow(this), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row1, 0, wxALL, b);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  row2->Add(offsetgroup(this, "Offset (cm.)", 36), 0, wxALL, b);
  row2->Add(backgroundradio(this), 0, wxALL, b);
  auto* arc = new wxFlexGridSizer(2);
  label(arc, "Blank interval (deg.):");
  edit(arc, IDC_EDITBLINT, "IDC_EDITBLINT", 44);
  label(arc, "Fraction of short bond: ");
  edit(arc, IDC_EDITFRAC, "IDC_EDITFRAC", 44);
  row2->Add(arc, 0, wxALL, b);
  top->Add(row2, 0, wxALL, b);

  auto* row3 = new wxBoxSizer(wxHORIZONTAL);
  label(row3, "Decimals:");
  const wxString decimals[] = {"0", "1", "2"};
  row3->Add(new wxChoice(this, ID_LIMIT, wxDefaultPosition, wxSize(41, -1), 3, decimals), 0, wxALL, b);
  row3->Add(checkbox(this, ID_SCALE, "Scale"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  label(row3, "Line Width: ");
  edit(row3, IDC_EDITWID, "IDC_EDITWID", 44);
  top->Add(row3, 0, wxALL, b);

  top->Add(fontrow(this, "Times New Roman abcdefghijkl special 9999 pt", wxSize(63, h), 0), 0, wxALL, b);
  top->Add(psfontrow(this, 231), 0, wxALL, b);
  top->Add(coloursgroup(this, "Colors", "Select Letter Color...", "Select Background Color...", 34, control), 0,
           wxALL, b);

  auto* row7 = new wxBoxSizer(wxHORIZONTAL);
  auto* specbox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Specifications"), wxVERTICAL);
  auto* grid = new wxFlexGridSizer(4);
  label(grid, "");
  label(grid, "Atom Type");
  label(grid, "Max. Angle");
  label(grid, "Max. Distance");
  // Placeholder that OnInitDialog overwrites. The sizer is fitted with it in place, so the column
  // has room for counts of four digits.
  label(grid, "9999 of 9999", ID_SPECPOS);
  edit(grid, IDC_EDITTYP, "IDC_EDITTYP", 60);
  edit(grid, IDC_EDITMANG, "IDC_EDITMANG", 60);
  edit(grid, IDC_EDITMDIST, "IDC_EDITMDIST", 60);
  specbox->Add(grid);
  auto* steps = new wxBoxSizer(wxHORIZONTAL);
  const struct {
    int id;
    const char* text;
    void (Clabang::*handler)(wxCommandEvent&);
  } buttons[] = {{ID_SPECLAST, "Last", &Clabang::OnButlast},
                 {ID_SPECNEXT, "Next", &Clabang::OnButnext},
                 {ID_SPECDELETE, "Delete", &Clabang::OnButdel},
                 {ID_SPECNEW, "New", &Clabang::OnButadd},
                 {ID_SPECCLEAR, "Clear", &Clabang::OnButclr}};
  for (const auto& button : buttons) {
    steps->Add(new wxButton(this, button.id, button.text, wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
    Bind(wxEVT_BUTTON, button.handler, this, button.id);
  }
  specbox->Add(steps);
  row7->Add(specbox, 0, wxALL, b);
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(checkbox(this, ID_RECALC, "Recalculate"), 0, wxALL, b);
  side->Add(new wxButton(this, ID_SHOWALL, "Show All", wxDefaultPosition, wxSize(120, h)), 0, wxALL, b);
  side->Add(new wxButton(this, ID_DELETEALL, "Delete All", wxDefaultPosition, wxSize(120, h)), 0, wxALL, b);
  side->Add(new wxButton(this, ID_ZERO, "Zero Displacements", wxDefaultPosition, wxSize(120, h)), 0, wxALL, b);
  row7->Add(side, 0, wxALL, b);
  top->Add(row7, 0, wxALL, b);
  SetSizerAndFit(top);
  // The fitted size becomes the smallest one, so resizing cannot cut controls off.
  SetMinSize(GetSize());

  Bind(wxEVT_BUTTON, &Clabang::OnButshow, this, ID_SHOWALL);
  Bind(wxEVT_BUTTON, &Clabang::OnButdall, this, ID_DELETEALL);
  Bind(wxEVT_BUTTON, &Clabang::OnButzerolab, this, ID_ZERO);
}

void Clabang::showspecedits(bool show) {
  for (int id : {IDC_EDITTYP, IDC_EDITMANG, IDC_EDITMDIST})
    if (wxWindow* w = FindWindow(id)) {
      w->Show(show);
      w->Refresh();
    }
}

// Writes only the position text, from the zero-based index: current 0 with 3 entries reads "1 of
// 3". It moves no data between controls and fields, so it can run again after a colour is chosen
// without losing typed values. It hides the edits for an empty list but does not bring them back;
// setvals does that.
bool Clabang::OnInitDialog() {
  if (specs() == 0) {
    SetDlgItemText(ID_SPECPOS, "None");
    showspecedits(false);
  } else {
    SetDlgItemText(ID_SPECPOS, wxString::Format("%d of %d", fields.current + 1, specs()));
  }
  return true;
}

// Callers set fields.current first. The controls are read before anything else because the final
// transfer rewrites them all from `fields`; without that, unsaved changes to the other settings
// would be lost. loadangleentry comes after the reading, so that the edits of the previous entry
// do not overwrite the values of the new one.
void Clabang::setvals() {
  TransferDataFromWindow();
  if (specs() == 0) {
    SetDlgItemText(ID_SPECPOS, "None");
    showspecedits(false);
  } else {
    SetDlgItemText(ID_SPECPOS, wxString::Format("%d of %d", fields.current + 1, specs()));
    loadangleentry(fields);
    showspecedits(true);
    TransferDataToWindow();
  }
  if (wxWindow* pos = FindWindow(ID_SPECPOS)) pos->Refresh();
}

// Looks at no particular edit: it marks the labels as needing recalculation, and New, Delete and
// Clear call it for that. The tick is set between two transfers so that everything else typed
// survives.
void Clabang::OnChangeEdittyp() {
  TransferDataFromWindow();
  fields.recalc = true;
  TransferDataToWindow();
  if (wxWindow* box = FindWindow(ID_RECALC)) box->Refresh();
}

// ---- the list

void Clabang::OnButadd(wxCommandEvent&) {
  const int index = newangleentry();
  // A negative index means that no entry was made; the entry on show and the "Recalculate" box
  // then stay as they are.
  if (index < 0) return;
  fields.current = index;
  setvals();
  OnChangeEdittyp();
}

void Clabang::OnButdel(wxCommandEvent&) {
  if (specs() == 0) return;
  // The edits are not stored first, since the entry they describe is going away. The index to show
  // next is asked for after the removal, when the list is already shorter.
  deleteangleentry(fields.current);
  fields.current = keptangleentry(fields.current);
  setvals();
  OnChangeEdittyp();
}

// Stores before moving: the edits belong to the entry at the old index and would otherwise land in
// its neighbour. From "3 of 3", entry 2 is stored, current becomes 1 and the text reads "2 of 3".
// On the first entry nothing happens.
void Clabang::OnButlast(wxCommandEvent&) {
  if (specs() == 0 || fields.current <= 0) return;
  TransferDataFromWindow();
  storeangleentry(fields);
  --fields.current;
  setvals();
}

void Clabang::OnButnext(wxCommandEvent&) {
  // There is no wrap-around: with 3 entries, current 2 is the end and the button does nothing.
  if (specs() == 0 || fields.current >= specs() - 1) return;
  TransferDataFromWindow();
  storeangleentry(fields);
  ++fields.current;
  setvals();
}

void Clabang::OnButclr(wxCommandEvent&) {
  // A false result leaves the dialog untouched. Otherwise the index returns to 0, so that it does
  // not point past the emptied list.
  if (!clearangleentries()) return;
  fields.current = 0;
  setvals();
  OnChangeEdittyp();
}

// ---- the generated labels

void Clabang::OnButshow(wxCommandEvent&) { showanglelabels(); }
// Like its two neighbours, it takes nothing from the controls and acts without waiting for OK.
void Clabang::OnButdall(wxCommandEvent&) { deleteanglelabels(); }
void Clabang::OnButzerolab(wxCommandEvent&) { zerolab(LABEL_ANGLE); }
