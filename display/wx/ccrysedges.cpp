/*
 * Edits how the crystal's edges and faces are drawn, on a copy of the settings that is stored only
 * after OK. Three colour groups, for front edges, back edges and faces, share one pattern: three
 * number edits, a swatch and a chooser button, built first and then wired together from a table.
 * The dialog can open the face geometry dialog through a function pointer and can itself be opened
 * from there, so a flag from the caller closes the way back.
 */
#include "display/wx/ccrysedges.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "display/wx/colourswatch.h"
#include "display/wx/stylecontrols.h"

using namespace StyleId;

bool Ccrysedges::dodialog(int fromforms, wxWindow* parent) {
  fields = loadedges();
  // Off while the controls are built and filled, because setting a text control from the program
  // raises the same change event as typing does.
  initialised = false;
  if (!initvalidialog(parent, "Crystal Edge and Face Display", "STR_INPUT2_CRYSEDGES")) return false;
  wxDesignerfunc();
  DDX_Check(REPLOT, fields.replot);
  DDX_Radio(DISPLAY, fields.crysatoms);
  DDX_Radio(EDGEFACES, fields.edgemode);
  DDX_Radio(BACKEDGES, fields.backedges);
  DDX_Radio(EDGES3D, fields.gl3dedges);
  DDX_CBIndex(FRONTSHADE, fields.frontshade);
  DDX_CBIndex(BACKSHADE, fields.backshade);
  // Counts up from the first id of each group, so the red, green and blue ids must be consecutive:
  // k = 1 ties FRONTR + 1 to front[1], BACKR + 1 to back[1] and FACER + 1 to face[1], the three
  // green values.
  for (int k = 0; k < 3; ++k) {
    DDX_Text(FRONTR + k, fields.front[k], true, 0, 255);
    DDX_Text(BACKR + k, fields.back[k], true, 0, 255);
    DDX_Text(FACER + k, fields.face[k], true, 0, 255);
  }
  // The dash ratio and the opacity are fractions, limited to 0 to 1; the lengths, the radius and
  // the pens below carry no limits here.
  DDX_Text(DASHRATIO, fields.dashratio, true, 0.0, 1.0);
  DDX_Text(OPACITY, fields.faceopac, true, 0.0, 1.0);
  DDX_Text(DASHLEN, fields.dashlen);
  DDX_Text(CYLRAD, fields.gl3dedgrad);
  DDX_Text(FRONTPEN, fields.frontpen);
  DDX_Text(BACKPEN, fields.backpen);
  TransferDataToWindow();
  // Called directly, once the label exists, to replace the caption given in the layout. Later
  // calls come through afterchosencolour().
  OnInitDialog();
  // When the forms dialog is the caller, its button here is disabled, so the two dialogs cannot
  // keep opening each other.
  if (fromforms)
    if (wxWindow* forms = FindWindow(FORMS)) forms->Disable();
  initialised = true;
  if (MyShowModal() != ID_DIALOG_OK) return false;
  storeedges(fields);
  return fields.replot;
}

bool Ccrysedges::OnInitDialog() {
  SetDlgItemText(DASHCAPTION, dashcaption());
  return true;
}

void Ccrysedges::wxDesignerfunc() {
  const int b = wxgen.border;
  const wxSize control = standardcontrol();
  // One size for all three colour buttons, since their captions differ in length.
  const wxSize colourbutton(140, dialogControlHeight());
  auto* top = new wxBoxSizer(wxVERTICAL);
  // One row of items. Their order is part of the stored format, because the selected item travels
  // as a number.
  auto radio = [this](int id, const wxString& caption, std::initializer_list<wxString> items) {
    const wxArrayString list(items.size(), items.begin());
    return new wxRadioBox(this, id, caption, wxDefaultPosition, wxDefaultSize, list, 1, wxRA_SPECIFY_ROWS);
  };
  auto label = [this](const wxString& text) { return new wxStaticText(this, wxID_ANY, text); };
  const int centred = wxALL | wxALIGN_CENTER_VERTICAL;

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  row1->Add(radio(DISPLAY, "Display", {"Atoms and crystal", "Atoms only", "Crystal only"}), 0, wxALL, b);
  row1->Add(helpcancelokrow(this), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row1, 0, wxALL, b);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  row2->Add(radio(EDGEFACES, "Edges/faces", {"Edges only", "Faces only (3D)", "Show both"}), 0, wxALL, b);
  row2->Add(checkbox(this, REPLOT, "Replot"), 0, centred, b);
  row2->Add(new wxButton(this, FORMS, "Face Geometry", wxDefaultPosition, control), 0, centred, b);
  top->Add(row2, 0, wxALL, b);

  auto* row3 = new wxBoxSizer(wxHORIZONTAL);
  row3->Add(radio(BACKEDGES, "Back edges", {"None", "Dashed", "Solid"}), 0, wxALL, b);
  row3->Add(radio(EDGES3D, "Edges in 3D", {"Lines (one pixel)", "Cylinders - radius (A):"}), 0, wxALL, b);
  row3->Add(textedit(this, CYLRAD, "IDC_EDITCRAD", 51), 0, centred, b);
  top->Add(row3, 0, wxALL, b);

  auto* row4 = new wxBoxSizer(wxHORIZONTAL);
  auto* colours = new wxStaticBoxSizer(wxVERTICAL, this, "Colors for edges (RGB 0-255)");
  // Six columns hold one colour group per row: the label added here, then three edits, a swatch
  // and a button from colourrow(), 1 + 3 + 1 + 1 = 6. Adding a control to only one of the groups
  // would shift all the cells after it.
  auto* grid = new wxFlexGridSizer(6);
  grid->Add(label("Front edges:"), 0, centred | wxALIGN_RIGHT, b);
  frontswatch_ = colourrow(this, grid, {FRONTR, FRONTG, FRONTB}, {"IDC_EDITFR", "IDC_EDITFG", "IDC_EDITFB"},
                           FRONTSWATCH, fields.front, 34, FRONTCOLOR, "Select Front Color...", colourbutton);
  grid->Add(label("Back edges:"), 0, centred | wxALIGN_RIGHT, b);
  backswatch_ = colourrow(this, grid, {BACKR, BACKG, BACKB}, {"IDC_EDITBR", "IDC_EDITBG", "IDC_EDITBB"}, BACKSWATCH,
                          fields.back, 34, BACKCOLOR, "Select Back Color...", colourbutton);
  colours->Add(grid);
  row4->Add(colours, 0, wxALL, b);
  auto* dashes = new wxFlexGridSizer(2);
  // This text takes part in the fitted size; dodialog() puts the real caption in afterwards. The
  // label has its own id so that OnInitDialog() can find it.
  dashes->Add(new wxStaticText(this, DASHCAPTION, "Dash length (cm):  "), 0, centred, b);
  dashes->Add(textedit(this, DASHLEN, "IDC_EDITDL", 50), 0, wxALL, b);
  dashes->Add(label("Dash ratio:"), 0, centred, b);
  dashes->Add(textedit(this, DASHRATIO, "IDC_EDITDR", 50), 0, wxALL, b);
  row4->Add(dashes, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(row4, 0, wxALL, b);

  auto* patterns = new wxStaticBoxSizer(wxHORIZONTAL, this, "Black-and-white patterns for edges  ");
  patterns->Add(label("Front:"), 0, centred, b);
  patterns->Add(shadechoice(this, FRONTSHADE, 80), 0, wxALL, b);
  patterns->Add(label("Back:"), 0, centred, b);
  patterns->Add(shadechoice(this, BACKSHADE, 80), 0, wxALL, b);
  patterns->Add(label("Pen - front:"), 0, centred, b);
  patterns->Add(textedit(this, FRONTPEN, "IDC_EDITPENF", 33), 0, wxALL, b);
  patterns->Add(label("Pen - back:"), 0, centred, b);
  patterns->Add(textedit(this, BACKPEN, "IDC_EDITPENB", 33), 0, wxALL, b);
  top->Add(patterns, 0, wxALL, b);

  auto* faces = new wxStaticBoxSizer(wxHORIZONTAL, this, "Faces (3D only)");
  faces->Add(label("Face opacity:"), 0, centred, b);
  faces->Add(textedit(this, OPACITY, "IDC_EDITOPAC", 51), 0, wxALL, b);
  faces->Add(label("Face color:"), 0, centred, b);
  faceswatch_ = colourrow(this, faces, {FACER, FACEG, FACEB}, {"IDC_EDITFCR", "IDC_EDITFCG", "IDC_EDITFCB"},
                          FACESWATCH, fields.face, 34, FACECOLOR, "Select Face Color...", colourbutton);
  top->Add(faces, 0, wxALL, b);
  SetSizerAndFit(top);

  // The table copies the swatch pointers, so it must come after the colourrow() calls that set
  // them; any earlier they would still be null. The colour arrays are members, so the pointers to
  // them stay valid while the dialog runs.
  const struct {
    int first;
    ColourSwatch* swatch;
    int button;
    int* rgb;
    const char* prompt;
  } groups[] = {
      {FRONTR, frontswatch_, FRONTCOLOR, fields.front, "front edges"},
      {BACKR, backswatch_, BACKCOLOR, fields.back, "back edges"},
      {FACER, faceswatch_, FACECOLOR, fields.face, "crystal faces"},
  };
  for (const auto& g : groups) followgroup(g.first, g.swatch, g.button, g.rgb, g.prompt);
  Bind(wxEVT_BUTTON, &Ccrysedges::OnButforms, this, FORMS);
}

// What the display-forms dialog stores stays, whatever this dialog's outcome.
void Ccrysedges::OnButforms(wxCommandEvent&) {
  // With no function installed the click does nothing. The result is dropped because nothing in
  // this dialog depends on how the other one ended.
  if (openforms) (void)openforms(this);
}

// Starts as null and is shared by all instances, so it has to be set just once.
int (*Ccrysedges::openforms)(wxWindow* parent) = nullptr;
