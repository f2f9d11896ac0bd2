// The movie dialog.
#include "output/wx/cmovie.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>
#include <string>

#include "core/fieldtext.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "gui/graxframe.h"
#include "output/moviestep.h"
#include "output/wx/framerows.h"
#include "output/wx/moviefiles.h"

namespace {
// Runs the movie dialog and then writes the movie it describes. The kind of movie decides which
// rows are shown, which titles are used and which writer is called. Values pass between fields and
// the controls by id, except the frame's unit, which is moved by hand through unitbox_. The dialog
// closes with OK only after the fields pass their checks; the writing happens afterwards, between
// beginmovierun and endmovierun.
enum {
  ID_SOUNDFILE = 6030,
  ID_BROWSE = 6032,
  ID_ACROSS = 6283,
  ID_DOWN = 6284,
  ID_DPI = 6285,
  ID_ADDSOUND = 6530,
  ID_AXIS = 8072,
  ID_PIXELSIZE = 8073,
  ID_UNITS = 8074,
  ID_INCREMENT = 8075,
  ID_MAXROTATION = 8076,
  ID_FPS = 8077,
};
}  // namespace

// The OK button goes to OnOk rather than straight to closing, so that a refused value keeps the
// dialog open.
wxBEGIN_EVENT_TABLE(Cmovie, Validialog)
  EVT_RADIOBOX(ID_UNITS, Cmovie::OnClickedAnyRadio)
  EVT_BUTTON(ID_BROWSE, Cmovie::OnButbrowse)
  EVT_BUTTON(ID_DIALOG_OK, Cmovie::OnOk)
  EVT_BUTTON(ID_DIALOG_HELP, Validialog::OnHelp)
wxEND_EVENT_TABLE()

int Cmovie::dodialog(int kind, wxWindow* parent) {
  recordcommand("Cmovie::dodialog");
  // Stored before the layout is made, since wxDesignerfunc reads it to choose the rows.
  kind_ = kind;
  fields = moviefields(kind);
  if (!initvalidialog(parent, movietitle(kind), "STR_MOVIE")) return 0;
  wxDesignerfunc();
  DDX_Radio(ID_AXIS, fields.axis);
  DDX_Radio(ID_PIXELSIZE, fields.pixelsize);
  DDX_Text(ID_ACROSS, fields.across);
  DDX_Text(ID_DOWN, fields.down);
  DDX_Text(ID_DPI, fields.perunit);
  // One field serves two kinds: the rotation increment in degrees or the vibration's seconds per
  // cycle. The layout makes just one control with this id, and none for thermal motion.
  DDX_Text(ID_INCREMENT, fields.increment);
  DDX_Text(ID_MAXROTATION, fields.maxrotation);
  DDX_Spin(ID_FPS, fields.fps);
  // The limit leaves room for the terminating null in the record's fixed-size array.
  DDX_Text(ID_SOUNDFILE, fields.soundfile, sizeof wxgen.soundfile - 1);
  DDX_Check(ID_ADDSOUND, fields.addsound);
  unitbox_->SetSelection(fields.units);
  if (MyShowModal() != ID_DIALOG_OK) return 0;

  const MovieFrameDots frame = movieok(fields);
  // The returned screen state must be kept until the writer is done, because endmovierun takes it
  // back.
  const MovieScreen screen = beginmovierun(kind);
  const bool view = get3D();
  int written = 0;
  // Thermal motion has writers of its own. The other kinds share the loop writers, which number
  // them from 1: rotation 0 is passed as 1, vibration 1 as 2.
  if (kind == MovieKind::thermal)
    written = view ? wximgout3dthermal(frame.across, frame.down) : wximgoutthermal(frame.across, frame.down);
  else if (view)
    written = wximgout3dloop(frame.across, frame.down, kind + 1);
  else
    written = wximgoutloop(0, frame.across, frame.down, kind + 1);
  endmovierun(kind, screen);
  // A writer that returns 0 gets no closing message here, yet the dialog still returns 1.
  if (written) msgbox("Finished writing movie", "Message");
  return 1;
}

// Needs kind_ to be set and creates unitbox_, which dodialog and the handlers use without a null
// check.
void Cmovie::wxDesignerfunc() {
  const int b = wxgen.border;
  const wxSize number(90, -1);
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  if (kind_ == MovieKind::rotation) {
    const wxString axes[] = {"x", "y", "z"};
    row1->Add(new wxRadioBox(this, ID_AXIS, "Axis", wxDefaultPosition, wxDefaultSize, 3, axes, 1, wxRA_SPECIFY_COLS),
              0, wxALL, b);
  }
  const wxString sizes[] = {"B/W (1-bit)", "Color - 8-bit", "Color - 16-bit", "Color - 32-bit"};
  row1->Add(new wxRadioBox(this, ID_PIXELSIZE, "Pixel size", wxDefaultPosition, wxDefaultSize, 4, sizes, 1,
                           wxRA_SPECIFY_COLS),
            0, wxALL, b);
  row1->Add(20, 20);
  row1->Add(okcancelhelpcolumn(this), 0, wxALL, b);
  top->Add(row1, 0, wxALL, 0);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  // The index is the value of fields.units: 0 dots, 1 inches, 2 centimeters.
  const wxString units[] = {"Dots", "Inches", "Centimeters   "};
  unitbox_ = frameunitsrow(this, row2, ID_UNITS, units, ID_ACROSS, ID_DOWN);
  top->Add(row2, 0, wxALL, 0);

  // Adds a label and its text field to the given row; the window name is left empty unless one is
  // passed.
  const auto field = [&](wxBoxSizer* row, const char* label, int id, const char* name = "") {
    row->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    row->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, number, 0, wxDefaultValidator, name), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, b);
  };
  auto* row3 = new wxBoxSizer(wxHORIZONTAL);
  field(row3, "Nominal dots per unit:", ID_DPI, "IDC_EDITDPI");
  top->Add(row3, 0, wxALL, 0);

  if (kind_ == MovieKind::rotation) {
    auto* row4 = new wxBoxSizer(wxHORIZONTAL);
    field(row4, "Rotation increment (deg.):  ", ID_INCREMENT);
    field(row4, "Max. rotation: ", ID_MAXROTATION);
    top->Add(row4, 0, wxALL, 0);
  }

  auto* row5 = new wxBoxSizer(wxHORIZONTAL);
  row5->Add(new wxStaticText(this, wxID_ANY, "Frames per second:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  // The last three numbers are the minimum, the maximum and the starting value, so the rate stays
  // between 0 and 32.
  row5->Add(new wxSpinCtrl(this, ID_FPS, "16", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 32, 16), 0,
            wxALIGN_CENTER_VERTICAL | wxALL, b);
  top->Add(row5, 0, wxALL, 0);

  if (kind_ == MovieKind::vibration) {
    auto* row6 = new wxBoxSizer(wxHORIZONTAL);
    field(row6, "Seconds per cycle:  ", ID_INCREMENT);
    top->Add(row6, 0, wxALL, 0);
  }

  auto* sound = new wxStaticBoxSizer(wxVERTICAL, this, "Add MP3 sound file (Flash only)");
  // The sound controls take the static box as their parent, since they are shown inside it.
  wxWindow* box = sound->GetStaticBox();
  auto* choice = new wxBoxSizer(wxHORIZONTAL);
  choice->Add(new wxCheckBox(box, ID_ADDSOUND, "Add sound"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  choice->Add(new wxButton(box, ID_BROWSE, "Browse...", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  sound->Add(choice, 0, wxALL, 0);
  auto* name = new wxBoxSizer(wxHORIZONTAL);
  name->Add(new wxStaticText(box, wxID_ANY, "File name:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  name->Add(new wxTextCtrl(box, ID_SOUNDFILE, "", wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator,
                           "IDC_EDIT1"),
            1, wxALIGN_CENTER_VERTICAL | wxALL, b);
  sound->Add(name, 0, wxEXPAND | wxALL, 0);
  top->Add(sound, 0, wxEXPAND | wxALL, b);
  SetSizerAndFit(top);
}

// Also called by OnButbrowse to set the title again after a sound file was chosen.
int Cmovie::OnInitDialog() {
  SetTitle(moviebrowsetitle(kind_));
  return 1;
}

void Cmovie::OnClickedAnyRadio(wxCommandEvent&) {
  setvals();
  Refresh();
}

// Changes the unit of the frame as a whole or not at all: on a failure the radio box returns to
// the unit the numbers are shown in, so that the label and the numbers never disagree.
void Cmovie::setvals() {
  // shownunits counts from 1 and the radio box from 0, so 3 becomes index 2, centimeters.
  const int shown = fields.shownunits - 1;
  if (!TransferDataFromWindow()) {
    unitbox_->SetSelection(shown);
    return;
  }
  fields.units = unitbox_->GetSelection();
  // An empty text means the conversion was accepted; otherwise it is the message to show.
  const std::string refused = movieconvert(fields);
  if (!refused.empty()) {
    // The frame stays in the unit it is shown in.
    fields.units = shown;
    unitbox_->SetSelection(shown);
    msgbox(refused, kRealFieldCaption);
    return;
  }
  (void)TransferDataToWindow();
}

// The other fields are fetched first, because the transfer back to the window at the end would
// overwrite unsaved typing. Cancelling the file chooser leaves the stored name alone.
void Cmovie::OnButbrowse(wxCommandEvent&) {
  (void)TransferDataFromWindow();
  std::string path;
  if (getfilename(0, "Open an MP3 Sound File", "mp3", "MP3 Sound Files", path) != 1) return;
  storeFieldText(wxgen.soundfile, path);
  // Read back from the record, so the field shows the name as stored there; strnlen keeps the read
  // inside the array even without a terminating null.
  fields.soundfile.assign(wxgen.soundfile, strnlen(wxgen.soundfile, sizeof wxgen.soundfile));
  (void)TransferDataToWindow();
  (void)OnInitDialog();
  Refresh();
}

// Returning early leaves the dialog open for correction. The checks run in order: the controls'
// own validation, the transfer, then moviecheck on the complete set with the unit now selected.
void Cmovie::OnOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  fields.units = unitbox_->GetSelection();
  const std::string refused = moviecheck(fields);
  if (!refused.empty()) {
    msgbox(refused, kRealFieldCaption);
    return;
  }
  EndModal(ID_DIALOG_OK);
}
