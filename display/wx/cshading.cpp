/*
 * Edits the shading settings of the 2-D drawing on a copy that goes back through storeshading only
 * after OK. The controls are made first, then bound by id to the members of the copy, and last the
 * one computed figure, the factor for complete fading, is written into its label. That figure is
 * for display only: it has no binding and is not part of what is stored.
 */
#include "display/wx/cshading.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "core/fieldtext.h"
#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "display/wx/letteringdialog.h"

namespace {
// The ids join the controls made in wxDesignerfunc to the bindings in dodialog, so a control and
// its binding must use the same one.
enum {
  ID_LABEL = 6001,
  ID_ZONES = 6003,
  IDC_REPLOT = 6170,
  ID_ATOMS = 6174,
  ID_BONDS = 6175,
  ID_POLYS = 6176,
  IDC_EDITV1 = 6185,
  IDC_EDITV2 = 6186,
  IDC_EDITV3 = 6187,
  ID_DARKESTLABEL = 6188,
  IDC_EDITDS = 6189,
  ID_ANGLELABEL = 6190,
  IDC_EDITDA = 6191,
  ID_FADING = 6192,
  IDC_EDITFADE = 6193,
  ID_COMPLETE = 6194,
  ID_INITIAL = 6195,
};
}  // namespace

int Cshading::dodialog(wxWindow* parent) {
  fields = loadshading();
  if (!initvalidialog(parent, "Shading (Standard Mode)", "STR_INPUT2_SHADING")) return 0;
  wxDesignerfunc();
  ShadingFields& f = fields;
  DDX_Check(ID_ATOMS, f.atoms);
  DDX_Check(ID_BONDS, f.bonds);
  DDX_Check(ID_FADING, f.fading);
  DDX_Check(ID_INITIAL, f.initial);
  DDX_Check(ID_POLYS, f.polys);
  DDX_Check(IDC_REPLOT, f.replot);
  // What is bound is the position in the list, not the number shown: 0 stands for 8 zones, 1 for
  // 16 and 2 for 32.
  DDX_CBIndex(ID_ZONES, f.zones);
  DDX_Text(IDC_EDITDA, f.darkangle, true, 0.0, DARKANGLEMAX);
  DDX_Text(IDC_EDITDS, f.darkest, true, 0.0, DARKESTMAX);
  DDX_Text(IDC_EDITFADE, f.fadefactor);
  // OK normalises the vector: shown as "%g", as the factor below.
  DDX_Text(IDC_EDITV1, f.illum[0], false, 0, 0, ddx::SIXDIGITS);
  DDX_Text(IDC_EDITV2, f.illum[1], false, 0, 0, ddx::SIXDIGITS);
  DDX_Text(IDC_EDITV3, f.illum[2], false, 0, 0, ddx::SIXDIGITS);
  (void)OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  storeshading(f);
  // Replot decides only the result; the settings have been stored by now even when it is off.
  return f.replot ? 1 : 0;
}

// Called directly by dodialog, once the label ID_COMPLETE exists. The figure is worked out once
// for each opening, so typing in the other fields does not change it while the dialog is up.
bool Cshading::OnInitDialog() {
  SetDlgItemText(ID_COMPLETE, wxString::FromUTF8(formatG(completefading())));
  return true;
}

void Cshading::wxDesignerfunc() {
  const int b = wxgen.border;
  const int centred = wxALL | wxALIGN_CENTER_VERTICAL;
  // Captions that are not looked up later share ID_LABEL; a label whose text is set afterwards
  // needs an id of its own, as ID_COMPLETE has.
  auto label = [this](const wxString& text, int id = ID_LABEL) { return new wxStaticText(this, id, text); };
  auto check = [this](int id, const wxString& text) { return new wxCheckBox(this, id, text); };
  // This class does not derive from LetteringDialog, so it can only use the builder as a static
  // function, with the dialog passed as the parent.
  auto field = [this](int id, const char* name) { return LetteringDialog::textedit(this, id, name, 80); };
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  auto* switches = new wxBoxSizer(wxVERTICAL);
  switches->Add(check(ID_ATOMS, "Shading for atoms"), 0, wxALL, b);
  switches->Add(check(ID_BONDS, "Shading for bonds"), 0, wxALL, b);
  switches->Add(check(ID_POLYS, "Shading for polyhedra"), 0, wxALL, b);
  row1->Add(switches, 0, wxALL, b);
  auto* zones = new wxBoxSizer(wxVERTICAL);
  auto* zoneline = new wxBoxSizer(wxHORIZONTAL);
  zoneline->Add(label("No. of zones:"), 0, centred, b);
  // The order is part of the data, since the binding of ID_ZONES goes by position; a new entry in
  // front would change what stored settings select.
  const wxString items[] = {"8", "16", "32"};
  zoneline->Add(new wxChoice(this, ID_ZONES, wxDefaultPosition, wxDefaultSize, 3, items), 0, wxALL, b);
  zones->Add(zoneline);
  zones->Add(check(IDC_REPLOT, "Replot"), 0, wxALL, b);
  row1->Add(zones, 0, wxALL, b);
  auto* buttons = okcancelhelpcolumn(this);
  row1->Add(buttons, 0, wxALL, b);
  top->Add(row1, 0, wxALL, b);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  row2->Add(label("Darkest shade (0-1):", ID_DARKESTLABEL), 0, centred, b);
  row2->Add(field(IDC_EDITDS, "IDC_EDITDS"), 0, wxALL, b);
  top->Add(row2, 0, wxALL, b);

  auto* row3 = new wxBoxSizer(wxHORIZONTAL);
  row3->Add(label("Darkness angle (deg.):", ID_ANGLELABEL), 0, centred, b);
  row3->Add(field(IDC_EDITDA, "IDC_EDITDA"), 0, wxALL, b);
  row3->AddSpacer(20);
  row3->Add(check(ID_INITIAL, "Use initial patterns"), 0, centred, b);
  top->Add(row3, 0, wxALL, b);

  auto* row4 = new wxBoxSizer(wxHORIZONTAL);
  row4->Add(label("Illumination vector:"), 0, centred, b);
  row4->Add(field(IDC_EDITV1, "IDC_EDITV1"), 0, wxALL, b);
  row4->Add(field(IDC_EDITV2, "IDC_EDITV2"), 0, wxALL, b);
  row4->Add(field(IDC_EDITV3, "IDC_EDITV3"), 0, wxALL, b);
  top->Add(row4, 0, wxALL, b);

  auto* fading = new wxStaticBoxSizer(wxVERTICAL, this, "Front-back fading");
  auto* line1 = new wxBoxSizer(wxHORIZONTAL);
  line1->Add(check(ID_FADING, "Fading on"), 0, centred, b);
  line1->AddSpacer(20);
  line1->Add(label("Fading factor:"), 0, centred, b);
  line1->Add(field(IDC_EDITFADE, "IDC_EDITFADE"), 0, wxALL, b);
  fading->Add(line1);
  auto* line2 = new wxBoxSizer(wxHORIZONTAL);
  line2->Add(label("Factor for complete fading:"), 0, centred, b);
  // The digits are a placeholder: they make the label wide enough for a ten-character figure when
  // the sizer is fitted at the end, and OnInitDialog then replaces them.
  line2->Add(label("999.234578", ID_COMPLETE), 0, centred, b);
  fading->Add(line2);
  top->Add(fading, 0, wxALL, b);
  SetSizerAndFit(top);
}
