// Thermal motion dialog.
#include "diffraction/wx/cthermal.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/settingrecords.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "output/wx/cmovie.h"

namespace {
// Edits the temperature sweep, the scales and the lettering of the thermal motion animation, and
// starts that animation. dodialog loads v_, builds and binds the controls and stores v_ after
// Save. Screen and Movie transfer and store the values themselves: Screen then closes the dialog
// with 9 so that the opener can animate, while Movie opens its own dialog on top and returns to
// this one. The font button changes the shared title lettering directly and does not pass through
// v_.
enum : int {
  ID_SCREEN = 8171,
  ID_MOVIE = 8172,
  ID_TLOW = 6030,
  ID_THIGH = 6057,
  ID_TINC = 6058,
  ID_MOTSCALE = 6059,
  ID_DRAWSCALE = 6062,
  ID_MINFREQ = 6063,
  ID_FRAMES = 6064,
  ID_CYCLES = 6065,
  ID_SHOWTEMP = 6148,
  ID_FONTFAC = 6067,
  ID_OPAQUE = 6022,
  ID_FONT = 6017,
};
}  // namespace

wxBEGIN_EVENT_TABLE(Cthermal, Validialog)
  EVT_BUTTON(ID_FONT, Cthermal::OnButfont)
  EVT_BUTTON(ID_SCREEN, Cthermal::OnButanimate)
  EVT_BUTTON(ID_MOVIE, Cthermal::OnButmovie)
  EVT_BUTTON(ID_DIALOG_HELP, Validialog::OnHelp)
wxEND_EVENT_TABLE()

int Cthermal::dodialog(wxWindow* parent) {
  if (!initvalidialog(parent, "Thermal Motion", "STR_INPUT1_THERMAL")) return 0;
  v_ = loadthermal();
  const int b = wxgen.border;
  const wxSize number(80, dialogControlHeight());
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxStaticText(this, wxID_ANY, "Animate now: "), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  buttons->Add(new wxButton(this, ID_SCREEN, "Screen", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_MOVIE, "Movie", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  buttons->AddStretchSpacer();
  // The button labelled Save carries the OK id, so it ends the dialog with ID_DIALOG_OK like the
  // OK of the other dialogs.
  addbuttons(this, buttons, {{ID_DIALOG_CANCEL, "Cancel"}, {ID_DIALOG_OK, "Save"}, {ID_DIALOG_HELP, "Help"}});
  top->Add(buttons, 0, wxEXPAND | wxALL, b);

  // Makes one line of the dialog from pairs of label and control id. Each id must also be bound to
  // a member of v_ below, or its field stays without a value.
  const auto row = [&](std::initializer_list<std::pair<const char*, int>> fields) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& [label, id] : fields) {
      line->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
      line->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, number), 0, wxALL, b);
    }
    top->Add(line, 0, wxALL, b);
    return line;
  };
  row({{"Temperature (K)  -  Low limit: ", ID_TLOW}, {"  High limit: ", ID_THIGH}, {"  Increment: ", ID_TINC}});
  row({{"Scale for motion: ", ID_MOTSCALE}, {"Scale for drawing; ", ID_DRAWSCALE}, {"Minimum frequency: ", ID_MINFREQ}});
  row({{"Frames per cycle (highest freq.): ", ID_FRAMES},
       {"  Number of cycles each temperature (lowest freq.): ", ID_CYCLES}});
  auto* lettering = new wxBoxSizer(wxHORIZONTAL);
  lettering->Add(new wxCheckBox(this, ID_SHOWTEMP, "Show Temperature  "), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  lettering->Add(new wxStaticText(this, wxID_ANY, "Font factor: "), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  lettering->Add(new wxTextCtrl(this, ID_FONTFAC, "", wxDefaultPosition, number), 0, wxALL, b);
  wxArrayString backgrounds;
  // The position is the stored value of v_.opaque: 0 transparent, 1 opaque.
  backgrounds.Add("Transparent");
  backgrounds.Add("Opaque");
  lettering->Add(new wxRadioBox(this, ID_OPAQUE, "Background", wxDefaultPosition, wxDefaultSize, backgrounds, 1,
                                wxRA_SPECIFY_ROWS),
                 0, wxALL, b);
  lettering->Add(new wxButton(this, ID_FONT, "Font"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  top->Add(lettering, 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Text(ID_TLOW, v_.tlow);
  DDX_Text(ID_THIGH, v_.thigh);
  DDX_Text(ID_TINC, v_.tinc);
  DDX_Text(ID_MOTSCALE, v_.motscale);
  DDX_Text(ID_DRAWSCALE, v_.drawscale);
  DDX_Text(ID_MINFREQ, v_.minfreq);
  DDX_Text(ID_FRAMES, v_.frames);
  DDX_Text(ID_CYCLES, v_.cycles);
  DDX_Text(ID_FONTFAC, v_.fontfac);
  DDX_Radio(ID_OPAQUE, v_.opaque);
  DDX_Check(ID_SHOWTEMP, v_.showtemp);

  const int result = MyShowModal();
  if (result == ID_DIALOG_OK) {
    getvals();
    return 1;
  }
  // Cancel too: the opener redraws as after Save.
  return result == 9 ? 9 : 1;
}

// Stores what v_ holds, so Screen and Movie must transfer the controls first.
void Cthermal::getvals() { storethermal(v_); }

// The dialog gets the address of the shared title lettering, so a font chosen there stays even if
// this dialog is then cancelled.
void Cthermal::OnButfont(wxCommandEvent&) { dofontdialog("Select Font for Title", &wxgen.titlelet, this); }

// A field that fails its check stops this before anything is stored, and the dialog stays open.
void Cthermal::OnButanimate(wxCommandEvent&) {
  if (!TransferDataFromWindow()) return;
  getvals();
  EndModal(9);
}

void Cthermal::OnButmovie(wxCommandEvent&) {
  if (!TransferDataFromWindow()) return;
  getvals();
  // The movie shows the temperature in the title at the screen's lettering size.
  const int show = wxgen.titlelet.show, scalelet = bc.scalelet;
  // Tested after getvals, so it follows the check box as it is now. Without the temperature the
  // title keeps its own setting.
  if (therm.showtemp) wxgen.titlelet.show = 1;
  bc.scalelet = 0;
  Cmovie().dodialog(2, this);
  // The movie dialog is modal, so this runs only once it has closed. A return placed between the
  // saving and these lines would leave the title changed.
  wxgen.titlelet.show = show;
  bc.scalelet = scalelet;
}
