/*
 * Lets the user pick one of seventeen colours in a window laid out at fixed pixel positions. The
 * pick is a number in choice, which Onradiobuttons keeps in step with the buttons; the custom
 * colour is packed in custcolor and split into custrgb_ for its swatch. dodialog sets these and
 * the prompt's item name before makecontrols, which reads the latter two, and turns choice and
 * custcolor into the result after OK.
 */
#include "display/wx/cpalcols.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <algorithm>

#include "core/colour.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "core/wx/dialogutil.h"
#include "display/palettechoice.h"
#include "display/wx/colourswatch.h"

namespace {
enum : int {
  ID_CUSTOMSWATCH = 8096,  // palette swatch i is 8097 + i
  ID_CUSTOMRADIO = 8116,   // palette radio i is 8117 + i
  ID_CUSTOM = 6562,
  ID_PROMPT = 6181,
  ID_HEADING = 6001,
};
constexpr int kWidth = 524, kHeight = 306;

wxString towx(const std::string& s) { return wxString::FromUTF8(s.c_str()); }
}  // namespace

bool Cpalcols::dodialog(const char* whatfor, wxWindow* parent) {
  // A null whatfor is recorded as empty text, since a std::string cannot be joined with a null
  // pointer.
  recordcommand(std::string("Cpalcols::dodialog(") + (whatfor ? whatfor : "") + ")");
  choice = 0;
  what = whatfor;
  if (!initvalidialog(parent, "Select Color", "STR_COLORS")) return false;
  custcolor = wxgen.curcolor;
  for (int k = 0; k < 3; ++k) custrgb_[k] = cref2rgb(custcolor, k);
  makecontrols();
  // It always opens on the custom colour, the caller's own.
  if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(ID_CUSTOMRADIO))) radio->SetValue(true);
  labelcustom();
  const int result = MyShowModal();
  // The text belongs to the caller and may not outlive this call, so the pointer is dropped once
  // the modal loop is over.
  what = nullptr;
  if (result != ID_DIALOG_OK) return false;
  wxgen.curcolor = chosencolour(choice, custcolor);
  return true;
}

void Cpalcols::makecontrols() {
  SetClientSize(kWidth, kHeight);
  const int b = wxgen.border;
  const wxSize button(92, 24);
  // A label of eleven digits and blanks may need more than 92 pixels beside its indicator.
  auto radio = [&](int id, const wxString& text, const wxPoint& at, long style) {
    // The custom button gets its real label only later, from labelcustom. The placeholder makes it
    // measure as wide as a full label now.
    auto* r = new wxRadioButton(this, id, text.empty() ? wxString("000 000 000") : text, at, wxDefaultSize, style);
    r->SetSize(wxSize(std::max(button.x, r->GetBestSize().x), std::max(button.y, r->GetBestSize().y)));
    return r;
  };
  placeokcancelhelp(this, wxPoint(416, 30), 30 + b, button);
  new ColourSwatch(this, ID_CUSTOMSWATCH, custrgb_, wxPoint(416, 144 + 3 * b), button);
  // One group: GTK cannot switch a single radio button off.
  radio(ID_CUSTOMRADIO, "", wxPoint(416, 168 + 3 * b), wxRB_GROUP);
  new wxButton(this, ID_CUSTOM, "Custom", wxPoint(416, 198 + 3 * b), button);
  new wxStaticText(this, ID_PROMPT, towx(colourprompt(what)), wxPoint(10, 6), wxSize(404, 24));
  for (int i = 0; i < 16; ++i) {
    // Four columns and four rows: i = 6 gives x = 16 + 94 * 2 = 204 and y = 50 + 54 * 1 = 104,
    // with its radio button 24 pixels lower. The last column starts at 298 and its swatch ends at
    // 390, left of the custom column at 416.
    const int x = 16 + 94 * (i % 4), y = 50 + 54 * (i / 4);
    const int* entry = bc.mainpal[i];
    new ColourSwatch(this, ID_CUSTOMSWATCH + 1 + i, entry, wxPoint(x, y), button);
    radio(ID_CUSTOMRADIO + 1 + i, towx(colourlabel(entry[0], entry[1], entry[2])), wxPoint(x, y + 24), 0);
  }
  new wxStaticText(this, ID_HEADING, "Colors in current ORVEX palette", wxPoint(10, 30));
  Bind(wxEVT_RADIOBUTTON, &Cpalcols::Onradiobuttons, this);
  Bind(wxEVT_BUTTON, &Cpalcols::OnClickedButcustom, this, ID_CUSTOM);
}

void Cpalcols::labelcustom() { SetDlgItemText(ID_CUSTOMRADIO, towx(colourlabel(custcolor))); }

// The radio buttons are single ones: this alone keeps exactly one of the seventeen on.
void Cpalcols::Onradiobuttons(wxCommandEvent& event) {
  // Id 8123 gives k = 7, which is palette entry 6. The handler is bound without an id, hence the
  // range check.
  const int k = event.GetId() - ID_CUSTOMRADIO;
  if (k < 0 || k > 16) return;
  // choice still names the previous button here, so it is overwritten only at the end.
  if (k != choice)
    if (auto* old = dynamic_cast<wxRadioButton*>(FindWindow(ID_CUSTOMRADIO + choice))) old->SetValue(false);
  if (auto* on = dynamic_cast<wxRadioButton*>(FindWindow(event.GetId()))) on->SetValue(true);
  choice = k;
}

namespace {
bool colourdialog(wxWindow* parent, wxColour& colour) {
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(colour);
  wxColourDialog dialog(parent, &data);
  if (dialog.ShowModal() != wxID_OK) return false;
  colour = dialog.GetColourData().GetColour();
  return true;
}
}  // namespace

bool (*Cpalcols::pickcolour)(wxWindow*, wxColour&) = colourdialog;

// Picks the custom colour; the radio button on stays on.
void Cpalcols::OnClickedButcustom(wxCommandEvent&) {
  wxColour c(static_cast<unsigned char>(cref2rgb(custcolor, 0)), static_cast<unsigned char>(cref2rgb(custcolor, 1)),
             static_cast<unsigned char>(cref2rgb(custcolor, 2)));
  if (pickcolour && pickcolour(this, c)) custcolor = static_cast<unsigned>(rgb2cref(c.Red(), c.Green(), c.Blue()));
  // Run after Cancel too, where custcolor is unchanged and the same numbers come out.
  for (int k = 0; k < 3; ++k) custrgb_[k] = cref2rgb(custcolor, k);
  labelcustom();
  Refresh(true);
}
