/*
 * Gives the style dialogs their common rows, bindings and handlers for fonts, offsets and colours.
 * A dialog with lettering calls uselettering first, then the builders, then bindlettering, and
 * sets initialised once the controls are filled. Typing reads the controls into the bound values
 * and repaints one swatch; the colour button goes the other way, from the chooser into the values
 * and then the controls. While initialised is false, neither typing nor painting reads the
 * controls, so a fill in progress is not disturbed.
 */
#include "display/wx/letteringdialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/colour.h"
#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "display/wx/colourswatch.h"
#include "display/wx/cpalcols.h"

namespace {

// The stored size counts only when both parts are positive: a width of 75 with a height of 0 gives
// the whole fallback, not a mixture of the two.
wxSize sizeof_(const _size& s, const wxSize& otherwise) {
  return s.width > 0 && s.height > 0 ? wxSize(s.width, s.height) : otherwise;
}
// A width of -1 leaves the width to wx, so a button gets the one its text needs.
wxSize controlsize() { return sizeof_(wxgen.ctlsize, wxSize(-1, dialogControlHeight())); }
wxSize smallsize() { return sizeof_(wxgen.smlsize, wxSize(40, dialogControlHeight())); }

wxTextCtrl* edit(wxWindow* p, int id, const char* name, int width) {
  return new wxTextCtrl(p, id, "", wxDefaultPosition, wxSize(width, dialogControlHeight()), wxTE_PROCESS_ENTER,
                        wxDefaultValidator, name);
}

}  // namespace

// Keeps the pointers, not copies, so the caller's data must outlive the use of the dialog. It has
// to run before coloursgroup, which hands the colour arrays to the swatches, and before
// bindlettering, which follows fields_ without a test.
void LetteringDialog::uselettering(LetteringFields* fields, _letter* record, const char* fonttitle) {
  fields_ = fields;
  record_ = record;
  fonttitle_ = fonttitle;
}

// ---- builders

wxStaticBoxSizer* LetteringDialog::offsetgroup(wxWindow* p, const wxString& text, int editwidth) {
  const int b = wxgen.border;
  // The box has an id of its own because captionoffsets looks it up to change the title while the
  // dialog is open.
  auto* group = new wxStaticBoxSizer(new wxStaticBox(p, ID_OFFSETGROUP, text), wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2);
  grid->Add(new wxStaticText(p, wxID_ANY, "Right:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  grid->Add(edit(p, IDC_EDITRIGHT, "IDC_EDITRIGHT", editwidth), 0, wxALL, b);
  grid->Add(new wxStaticText(p, wxID_ANY, "Up:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  grid->Add(edit(p, IDC_EDITUP, "IDC_EDITUP", editwidth), 0, wxALL, b);
  group->Add(grid);
  return group;
}

wxRadioBox* LetteringDialog::backgroundradio(wxWindow* p) {
  // "Opaque" stands second, so the bound member opaque is 1 when it is chosen and 0 for
  // "Transparent".
  const wxString items[] = {"Transparent", "Opaque"};
  return new wxRadioBox(p, ID_BACKGROUND, "Background", wxDefaultPosition, wxDefaultSize, 2, items, 1,
                        wxRA_SPECIFY_COLS);
}

wxRadioBox* LetteringDialog::sequenceradio(wxWindow* p, const wxString& first, const wxString& second) {
  const wxString items[] = {first, second};
  return new wxRadioBox(p, ID_SEQUENCE, "Sequence", wxDefaultPosition, wxDefaultSize, 2, items, 1,
                        wxRA_SPECIFY_COLS);
}

wxWindow* LetteringDialog::checkbox(wxWindow* p, int id, const wxString& label) {
  return new wxCheckBox(p, id, label, wxDefaultPosition, wxSize(-1, dialogControlHeight()));
}

// The placeholder fills the label until showfont writes the face and size of the record. The
// button's handler is bound on the dialog itself, so it works whichever parent p inside the dialog
// holds the row.
wxBoxSizer* LetteringDialog::fontrow(wxWindow* p, const wxString& placeholder, const wxSize& button, int gap) {
  const int b = wxgen.border;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxButton(p, ID_FONT, "Font...", wxDefaultPosition, button), 0, wxALL, b);
  if (gap > 0) row->AddSpacer(gap);
  row->Add(new wxStaticText(p, ID_FONTTEXT, placeholder), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  Bind(wxEVT_BUTTON, &LetteringDialog::OnClickedButfont, this, ID_FONT);
  return row;
}

wxBoxSizer* LetteringDialog::psfontrow(wxWindow* p, int width) {
  const int b = wxgen.border;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(checkbox(p, ID_USEPSFONT, "Use PostScript font:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row->Add(edit(p, IDC_EDITPS, "IDC_EDITPS", width), 0, wxALL, b);
  return row;
}

// Builds the letter and background rows from one table. Each row stores its new swatch through
// made, in letterswatch_ or backswatch_, so the two typing handlers know which one to repaint.
// Without lettering fields the swatches are given a null colour pointer.
wxStaticBoxSizer* LetteringDialog::coloursgroup(wxWindow* p, const wxString& caption, const wxString& letterbutton,
                                                const wxString& backbutton, int editwidth, const wxSize& button) {
  const int b = wxgen.border;
  auto* group = new wxStaticBoxSizer(new wxStaticBox(p, wxID_ANY, caption), wxVERTICAL);
  // Six columns: the title added here and the five controls that colourrow adds, which are three
  // fields, a swatch and a button.
  auto* grid = new wxFlexGridSizer(6);
  const struct {
    const char* title;
    int ids[3];
    const char* names[3];
    int swatch, button;
    const wxString& text;
    int* rgb;
    ColourSwatch** made;
  } rows[] = {
      {"Letters:", {IDC_EDITLR, IDC_EDITLG, IDC_EDITLB}, {"IDC_EDITLR", "IDC_EDITLG", "IDC_EDITLB"}, ID_LETTERSWATCH,
       ID_LETTERCOLOR, letterbutton, fields_ ? fields_->letter : nullptr, &letterswatch_},
      {"Background:", {IDC_EDITBR, IDC_EDITBG, IDC_EDITBB}, {"IDC_EDITBR", "IDC_EDITBG", "IDC_EDITBB"}, ID_BACKSWATCH,
       ID_BACKCOLOR, backbutton, fields_ ? fields_->back : nullptr, &backswatch_},
  };
  for (const auto& r : rows) {
    grid->Add(new wxStaticText(p, wxID_ANY, r.title), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    *r.made = colourrow(p, grid, r.ids, r.names, r.swatch, r.rgb, editwidth, r.button, r.text, button);
  }
  group->Add(grid);
  // In spite of their names, these handlers run on every change of the text, not when a field
  // loses the focus.
  for (int id : {IDC_EDITLR, IDC_EDITLG, IDC_EDITLB}) Bind(wxEVT_TEXT, &LetteringDialog::OnKillfocusl, this, id);
  for (int id : {IDC_EDITBR, IDC_EDITBG, IDC_EDITBB}) Bind(wxEVT_TEXT, &LetteringDialog::OnKillfocusb, this, id);
  Bind(wxEVT_BUTTON, &LetteringDialog::OnClickedButlet, this, ID_LETTERCOLOR);
  Bind(wxEVT_BUTTON, &LetteringDialog::OnClickedButback, this, ID_BACKCOLOR);
  return group;
}

ColourSwatch* LetteringDialog::colourrow(wxWindow* p, wxSizer* row, const int (&ids)[3],
                                         const char* const (&names)[3], int swatchid, int* rgb, int editwidth,
                                         int buttonid, const wxString& text, const wxSize& button) {
  const int b = wxgen.border;
  for (int c = 0; c < 3; ++c) row->Add(edit(p, ids[c], names[c], editwidth), 0, wxALL, b);
  auto* swatch = new ColourSwatch(p, swatchid, rgb, wxDefaultPosition, smallsize());
  row->Add(swatch, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row->Add(new wxButton(p, buttonid, text, wxDefaultPosition, button), 0, wxALL, b);
  // The one paint handler serves the whole dialog, so it is bound with the first colour row only,
  // however many rows are added.
  if (!paintbound_) Bind(wxEVT_PAINT, &LetteringDialog::OnPaint, this);
  paintbound_ = true;
  return swatch;
}

wxSize LetteringDialog::standardcontrol() { return controlsize(); }
wxSize LetteringDialog::smallcontrol() { return smallsize(); }
wxWindow* LetteringDialog::textedit(wxWindow* p, int id, const char* name, int width) {
  return edit(p, id, name, width);
}

// ---- binding

void LetteringDialog::bindlettering(int psmax, bool withsequence) {
  // Needs a non-null pointer from uselettering, and the controls already made.
  LetteringFields& f = *fields_;
  // Blue, green, red: the order the fields were bound in, kept.
  for (int k = 2; k >= 0; --k) DDX_Text(IDC_EDITBR + k, f.back[k], true, 0, 255);
  for (int k = 2; k >= 0; --k) DDX_Text(IDC_EDITLR + k, f.letter[k], true, 0, 255);
  DDX_Text(IDC_EDITRIGHT, f.right, false, -1e10, 1e10);
  DDX_Text(IDC_EDITUP, f.up, false, -1e10, 1e10);
  // Pass true only when the dialog has the radio box from sequenceradio, which this binding looks
  // for by id.
  if (withsequence) DDX_Radio(ID_SEQUENCE, f.sequence);
  DDX_Radio(ID_BACKGROUND, f.opaque);
  DDX_Check(ID_SCALE, f.scale);
  DDX_Check(ID_USEPSFONT, f.usepsfont);
  DDX_Text(IDC_EDITPS, f.psfont, psmax);
}

void LetteringDialog::captionoffsets() {
  // Only when it changes: a new label lays the group out again, which paints again.
  wxWindow* group = FindWindow(ID_OFFSETGROUP);
  if (group && group->GetLabel() != offsetcaption()) SetDlgItemText(ID_OFFSETGROUP, offsetcaption());
}

void LetteringDialog::showfont() {
  if (record_) dofontstring(this, wxString::FromUTF8(record_->face), record_->size, ID_FONTTEXT);
}

// ---- handlers

// Typing repaints only the group's own swatch; the fields are checked when left or on OK.
void LetteringDialog::followtyping(ColourSwatch* swatch) {
  // Filling the controls changes their texts as well; without this test a half-filled dialog would
  // be read back into the values.
  if (!initialised) return;
  // Reads all bound controls, not just the field being typed in, so the swatch's array is up to
  // date before the repaint.
  TransferDataFromWindow();
  if (swatch) swatch->repaint();
}

// Connects a colour row that is not part of the lettering. The fields must have the ids first,
// first + 1 and first + 2. The handlers keep the swatch and rgb pointers, so both must stay valid
// as long as the dialog can get events.
void LetteringDialog::followgroup(int first, ColourSwatch* swatch, int button, int* rgb, const char* prompt) {
  for (int k = 0; k < 3; ++k) Bind(wxEVT_TEXT, [this, swatch](wxCommandEvent&) { followtyping(swatch); }, first + k);
  Bind(wxEVT_BUTTON, [this, rgb, prompt](wxCommandEvent&) { choosecolour(rgb, prompt); }, button);
}

void LetteringDialog::OnKillfocusl(wxCommandEvent&) { followtyping(letterswatch_); }
void LetteringDialog::OnKillfocusb(wxCommandEvent&) { followtyping(backswatch_); }

void LetteringDialog::choosecolour(int* rgb, const char* prompt) {
  // Takes in what has been typed so far, so the chooser starts on the colour in the fields; these
  // values stay even if the chooser is then cancelled.
  TransferDataFromWindow();
  wxgen.curcolor = static_cast<unsigned>(rgb2cref(rgb[0], rgb[1], rgb[2]));
  Cpalcols chooser;
  if (!chooser.dodialog(prompt, this)) return;
  for (int k = 0; k < 3; ++k) rgb[k] = cref2rgb(wxgen.curcolor, k);
  // Keeps the fill from being read back halfway. Going from 10, 20, 30 to 200, 100, 50, a read
  // after the first field was written would put an old number, such as the 10 still in the red
  // field, over its new 200.
  initialised = false;
  TransferDataToWindow();
  // Runs with the flag still down, so texts it may change are not read back by followtyping
  // either.
  afterchosencolour();
  initialised = true;
  Refresh();
}

void LetteringDialog::OnClickedButlet(wxCommandEvent&) {
  if (fields_) choosecolour(fields_->letter, "letter color");
}
void LetteringDialog::OnClickedButback(wxCommandEvent&) {
  if (fields_) choosecolour(fields_->back, "background");
}

// The font dialog is handed the record itself, not a working copy in fields, and the label is
// written anew from that record whatever the dialog's answer.
void LetteringDialog::OnClickedButfont(wxCommandEvent&) {
  if (!record_) return;
  dofontdialog(wxString::FromUTF8(fonttitle_), record_, this);
  showfont();
  Refresh(true);
}

void LetteringDialog::OnPaint(wxPaintEvent&) {
  // A paint handler must create this object even if it draws nothing; on Windows the area would
  // otherwise stay marked for painting and the events would keep coming.
  wxPaintDC dc(this);
  if (captionsonpaint_) captionoffsets();
  // Brings the colour arrays up to date before the swatches are painted.
  if (initialised) TransferDataFromWindow();
  // The swatches are windows of their own: their paint events follow this one.
}
