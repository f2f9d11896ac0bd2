// The full-screen click menu.
#include "gui/wx/cfullscrn.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/records.h"

namespace {
// Apart from ID_FS_TEXT, these ids only tie a button to its handler in the event table; the number
// the caller gets is the one the handler passes to EndModal. ID_FS_TEXT is shared by all the
// static texts, so a single text cannot be looked up by it.
enum : int {
  ID_FS_TEXT = 8068,
  ID_FS_QUIT = 6383,
  ID_FS_X = 6346,
  ID_FS_Y = 6350,
  ID_FS_Z = 6354,
  ID_FS_UP = 6358,
  ID_FS_DN = 6363,
  ID_FS_VIB = 6367,
  ID_FS_CLOSE = 6371,
  ID_FS_FAR = 6375,
  ID_FS_THERM = 6387,
  ID_FS_MORE = 6391,
  ID_FS_LESS = 6395,
};

// The button rows below the first, each with the keyboard command beside it.
struct ButtonRow {
  int id;
  const char* label;
  const char* hint;
};
// The order here is the order on the screen and has no bearing on the code reported: "Vibrate" is
// the fourth row but ends with 8, "Scale Up" is the sixth and ends with 4. A new row also needs an
// id, an event table entry and a handler with a code of its own.
const ButtonRow buttonrows[] = {
    {ID_FS_X, "Rotate on x", "SHIFT-X "},
    {ID_FS_Y, "Rotate on y", "SHIFT-Y "},
    {ID_FS_Z, "Rotate on z", "SHIFT-Z "},
    {ID_FS_VIB, "Vibrate", "SHIFT-V "},
    {ID_FS_THERM, "Thermal", "SHIFT-T "},
    {ID_FS_UP, "Scale Up", "SHIFT+    Rescale factor"},
    {ID_FS_DN, "Scale Down", "SHIFT- "},
    {ID_FS_CLOSE, "Closer", "SHIFT-P    Perspective distance"},
    {ID_FS_FAR, "Further", "SHIFT-["},
    {ID_FS_MORE, "More Stereo", "SHIFT-A    Stereo rotation angle"},
    {ID_FS_LESS, "Less Stereo", "SHIFT-S"},
};
// The speed keys work only during an animation: text, no buttons.
const char* const speedrows[][2] = {
    {"   Faster", "SHIFT-F    Rotation increment"},
    {"   Slower", "SHIFT-G    or frames/cycle"},
};
}  // namespace

wxBEGIN_EVENT_TABLE(Cfullscrn, Validialog)
  EVT_BUTTON(ID_FS_X, Cfullscrn::OnClickedButX)
  EVT_BUTTON(ID_FS_Y, Cfullscrn::OnClickedButY)
  EVT_BUTTON(ID_FS_Z, Cfullscrn::OnClickedButZ)
  EVT_BUTTON(ID_FS_UP, Cfullscrn::OnClickedButUp)
  EVT_BUTTON(ID_FS_DN, Cfullscrn::OnClickedButDn)
  EVT_BUTTON(ID_FS_VIB, Cfullscrn::OnClickedButVib)
  EVT_BUTTON(ID_FS_CLOSE, Cfullscrn::OnClickedButClose)
  EVT_BUTTON(ID_FS_FAR, Cfullscrn::OnClickedButFar)
  EVT_BUTTON(ID_FS_QUIT, Cfullscrn::OnClickedButQuit)
  EVT_BUTTON(ID_FS_THERM, Cfullscrn::OnClickedButTherm)
  EVT_BUTTON(ID_FS_MORE, Cfullscrn::OnClickedButMore)
  EVT_BUTTON(ID_FS_LESS, Cfullscrn::OnClickedButLess)
wxEND_EVENT_TABLE()

int Cfullscrn::dodialog(int& code, wxWindow* parent) {
  // On this failure `code` is left untouched, so the caller should preset it to a value that
  // stands for no button.
  if (!initvalidialog(parent, "Fullscreen Options", "FULLSCRN")) return 0;
  wxDesignerfunc();
  // The close box would press the default button (Continue); it cancels instead.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
  // The result is ID_DIALOG_OK, a handler's code or wxID_CANCEL. "Rotate on z" ends with 3, so
  // `code` becomes 3 and 0 is returned.
  const int result = MyShowModal();
  if (result == ID_DIALOG_OK) return 1;
  code = result;
  return 0;
}

void Cfullscrn::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* first = new wxBoxSizer(wxHORIZONTAL);
  first->Add(new wxStaticText(this, ID_FS_TEXT, "No atoms at cursor"), 0, wxALIGN_CENTER | wxALL, b);
  top->Add(first, 0, wxALIGN_CENTER | wxALL, b);

  auto* second = new wxBoxSizer(wxHORIZONTAL);
  // The -1 leaves the height to the platform's default for the control.
  const wxSize narrow(80, -1), wide(100, -1);
  second->Add(new wxButton(this, ID_FS_QUIT, "Quit", wxDefaultPosition, narrow), 0, wxALIGN_CENTER | wxALL, b);
  second->Add(30, 10, 0, wxALIGN_CENTER | wxALL, b);
  second->Add(new wxButton(this, ID_DIALOG_HELP, "Help", wxDefaultPosition, narrow), 0, wxALIGN_CENTER | wxALL, b);
  second->Add(30, 10, 0, wxALIGN_CENTER | wxALL, b);
  second->Add(new wxButton(this, ID_DIALOG_OK, "Continue", wxDefaultPosition, narrow), 0, wxALIGN_CENTER | wxALL, b);
  top->Add(second, 0, wxALIGN_CENTER | wxALL, b);

  for (const ButtonRow& r : buttonrows) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, r.id, r.label, wxDefaultPosition, wide), 0, wxALIGN_CENTER | wxALL, b);
    row->Add(20, 10, 0, wxALIGN_CENTER | wxALL, b);
    row->Add(new wxStaticText(this, ID_FS_TEXT, r.hint), 0, wxALIGN_CENTER | wxALL, b);
    top->Add(row, 0, wxALL, 0);
  }
  for (const auto& r : speedrows) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The text gets the width of the buttons above, so that the hints of the speed rows start in
    // the same column as theirs.
    row->Add(new wxStaticText(this, ID_FS_TEXT, r[0], wxDefaultPosition, wide), 0, wxALIGN_CENTER | wxALL, b);
    row->Add(20, 10, 0, wxALIGN_CENTER | wxALL, b);
    row->Add(new wxStaticText(this, ID_FS_TEXT, r[1]), 0, wxALIGN_CENTER | wxALL, b);
    top->Add(row, 0, wxALL, 0);
  }
  // The sizer must hold all its rows by now: Fit takes the window's size from them, and
  // SetSizeHints keeps the window from being made smaller than that.
  SetSizer(top);
  top->Fit(this);
  top->SetSizeHints(this);
}
