// The precession settings dialog.
#include "diffraction/wx/cprecess.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"

namespace {
// Asks for the settings of a precession pattern. dodialog copies them from the records into
// fields, has wxDesignerfunc build the controls, binds the two together and stores fields after
// OK. The OK handler first runs the field checks, then compares the axes, and closes the window
// only when both succeed, so storing starts from a complete and accepted set.
enum {
  ID_ANGLE = 6226, ID_XTLFILM = 6581, ID_ANODE = 6582, ID_INFAC = 6583, ID_HORIZONTAL = 6003, ID_OTHER = 6229,
  ID_LEVEL = 6057, ID_GRID = 6584, ID_LP = 6586, ID_EXT = 6587, ID_SCALING = 6022, ID_FACTOR = 6528,
  ID_DEFAULTB = 6585,
};
constexpr double ANY = 1e10;  // the real fields take any number
}  // namespace

// Builds the controls on the given panel, or on the dialog itself when parent is null, as dodialog
// does. Everything is created with w as its parent, and a control added here must do the same to
// appear in the right window.
void Cprecess::wxDesignerfunc(wxPanel* parent, bool fit) {
  wxWindow* w = parent ? static_cast<wxWindow*>(parent) : this;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto label = [&](wxSizer* row, const char* text) {
    row->Add(new wxStaticText(w, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, b);
  };
  // The last argument becomes the window name, by which a control can be found as well as by its
  // id.
  auto field = [&](wxSizer* row, const char* text, int id, const char* name) {
    label(row, text);
    row->Add(new wxTextCtrl(w, id, "", wxDefaultPosition, wxSize(70, -1), 0, wxDefaultValidator, name), 0, wxALL, b);
  };
  auto choice = [&](wxSizer* row, const char* text, int id, const wxArrayString& items) {
    label(row, text);
    row->Add(new wxChoice(w, id, wxDefaultPosition, wxDefaultSize, items), 0, wxALL, b);
  };
  auto* first = new wxBoxSizer(wxHORIZONTAL);
  field(first, "Precession angle:", ID_ANGLE, "IDC_EDITANG");
  first->AddStretchSpacer();
  addhelpcancelok(w, first);
  top->Add(first, 0, wxEXPAND);
  wxArrayString anodes, axes;
  // The index of the entry is what fields.anode holds, Cr being 0 and Ag 6, so the order must not
  // change.
  for (const char* s : {"Cr 2.29", "Fe 1.94", "Co 1.79", "Ni 1.66", "Cu 1.54", "Mo 0.71", "Ag 0.56"}) anodes.Add(s);
  // Both axis choices offer all three axes, so the same one can be picked twice; that is why OK
  // has to compare them.
  for (const char* s : {"a*", "b*", "c*"}) axes.Add(s);
  auto* second = new wxBoxSizer(wxHORIZONTAL);
  field(second, "Crystal-film (mm):", ID_XTLFILM, "IDC_EDITXTLF");
  choice(second, "Radiation", ID_ANODE, anodes);
  field(second, "Intensity factor:", ID_INFAC, "IDC_EDITINTF");
  top->Add(second);
  auto* third = new wxBoxSizer(wxHORIZONTAL);
  choice(third, "Horizontal axis:", ID_HORIZONTAL, axes);
  choice(third, "Other axis:", ID_OTHER, axes);
  field(third, "Level:", ID_LEVEL, "IDC_EDIT2");
  top->Add(third);
  auto* fourth = new wxBoxSizer(wxHORIZONTAL);
  fourth->Add(new wxCheckBox(w, ID_GRID, "Show grid"), 0, wxALL, b);
  fourth->Add(new wxCheckBox(w, ID_LP, "Do Lorentz-polarization "), 0, wxALL, b);
  fourth->Add(new wxCheckBox(w, ID_EXT, "Show extinctions"), 0, wxALL, b);
  top->Add(fourth);
  auto* fifth = new wxBoxSizer(wxHORIZONTAL);
  // Index 0 fits the pattern to the window and 1 uses the fixed factor. The factor's field is
  // added right after the box without a label, as the text of the second button serves for one.
  const wxString scalings[] = {"Fit in window", "Fixed factor:"};
  fifth->Add(new wxRadioBox(w, ID_SCALING, "Scaling", wxDefaultPosition, wxDefaultSize, 2, scalings, 1,
                            wxRA_SPECIFY_ROWS), 0, wxALL, b);
  fifth->Add(new wxTextCtrl(w, ID_FACTOR, "", wxDefaultPosition, wxSize(70, -1), 0, wxDefaultValidator, "IDC_EDITFACT"),
             0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  field(fifth, "Default temperature factor (B):", ID_DEFAULTB, "IDC_EDITDTF");
  top->Add(fifth);
  // With fit the window also takes the size its contents need; without it the sizer only arranges
  // them inside the size the window already has.
  if (fit) w->SetSizerAndFit(top);
  else w->SetSizer(top);
}

bool Cprecess::dodialog(wxWindow* parent) {
  // Read anew at each opening, so edits left by Cancel do not come back.
  fields = precessionfields();
  if (!initvalidialog(parent, "Precession Pattern", "STR_PRECESS")) return false;
  wxDesignerfunc(nullptr, true);
  DDX_CBIndex(ID_HORIZONTAL, fields.horizontal);
  DDX_CBIndex(ID_OTHER, fields.other);
  // The limits of plus and minus 1e10 leave the real fields practically free. The level below is
  // the one number with a narrow range.
  DDX_Text(ID_ANGLE, fields.angle, false, -ANY, ANY);
  DDX_Text(ID_FACTOR, fields.factor, false, -ANY, ANY);
  DDX_Text(ID_XTLFILM, fields.xtlfilm, false, -ANY, ANY);
  DDX_CBIndex(ID_ANODE, fields.anode);
  // A layer beyond 100 is refused at OK; the drawing still copes with one read from a file.
  DDX_Text(ID_LEVEL, fields.level, true, 0, 100);
  DDX_Radio(ID_SCALING, fields.scaling);
  DDX_Text(ID_INFAC, fields.infac, false, -ANY, ANY);
  DDX_Check(ID_GRID, fields.grid);
  DDX_Text(ID_DEFAULTB, fields.defaultb, false, -ANY, ANY);
  DDX_Check(ID_LP, fields.lp);
  DDX_Check(ID_EXT, fields.ext);
  // Bound handlers come before the event tables, so OK passes through the checks and cannot close
  // the window directly.
  Bind(wxEVT_BUTTON, &Cprecess::OnClickedButOK, this, ID_DIALOG_OK);
  if (MyShowModal() != ID_DIALOG_OK) return false;
  // The settings are stored at this point in any case; the result is false when there are no input
  // atoms to draw.
  return storeprecessionfields(fields);
}

void Cprecess::OnClickedButOK(wxCommandEvent&) {
  // Every field is checked, the level against its range, before the axes are compared.
  if (!Validate() || !TransferDataFromWindow()) return;
  // Reads the axes from fields, so it depends on the transfer just made. When it returns false the
  // dialog stays open with the entries as typed.
  if (!precessionaxesok(fields)) return;
  EndModal(ID_DIALOG_OK);
}
