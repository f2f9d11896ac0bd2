// The base of every dialog: a modal dialog (`Validialog`) or a notebook page (`Valipanel`)
// whose members are bound to its controls by control id. A bound value goes into its control
// when the dialog is shown and comes back only when the dialog ends with OK, after every field
// was validated; Cancel and closing change nothing.
//
// A dialog built on it (members copied in, bound by id, written back on OK only):
//
//   int Cscaling::dodialog(wxWindow* parent) {
//     rescale = wxgen.rescale; mode = wxgen.scalemode; title = wxgen.title; automatic = wxgen.autocentre != 0;
//     if (!initvalidialog(parent, "Scaling", "STR_INPUT2_SCALING")) return 0;
//     buildControls();                             // controls with ids; OK 5100, Cancel 5101, Help 18435
//     DDX_Text(8001, rescale, true, 0.01, 100.0);  // double within limits
//     DDX_Radio(8002, mode);
//     DDX_Text(8003, title, 80);                   // std::string of at most 80 bytes
//     DDX_Check(8004, automatic);
//     if (MyShowModal() != ID_DIALOG_OK) return 0;
//     wxgen.rescale = rescale; wxgen.scalemode = mode; storeFieldText(wxgen.title, title);
//     wxgen.autocentre = automatic;
//     return 1;
//   }
//
// Number fields are checked when the user presses Enter in them, leaves them for another
// control of the dialog, or presses OK; the messages are those of core/fieldtext.h, shown
// through UiMessages. A disabled field is not checked and keeps its variable as it was.
#pragma once
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>

// Ids every dialog shares (OK and Cancel are wx's wxID_OK and wxID_CANCEL).
enum : int { ID_DIALOG_OK = 5100, ID_DIALOG_CANCEL = 5101, ID_DIALOG_HELP = 18435 };

// The binding operations, shared by dialogs and panels. Each finds the control `id` among
// `owner` and its descendants and attaches a validator bound to the variable; an id that no
// control has binds nothing. `now` also sets the control from the variable at once, so that
// set-up code can read it before the dialog is shown.
namespace ddx {
void text(wxWindow* owner, long id, int& var, bool check, int vmin, int vmax);
void text(wxWindow* owner, long id, float& var, bool check, float vmin, float vmax);
// A double shows the shortest text that reads back as it (ROUNDTRIP); `decimals` 0 or more
// shows it with that many decimals, SIXDIGITS as "%g" does, for values the program computed
// (a normalised vector, a fitted offset): OK then keeps the variable as it was while the text
// is the one shown.
inline constexpr int ROUNDTRIP = -1;
inline constexpr int SIXDIGITS = -2;
void text(wxWindow* owner, long id, double& var, bool check, double vmin, double vmax, int decimals = ROUNDTRIP);
// At most `maxlen` characters (bytes for std::string); 0 means no limit. `asciiOnly` refuses
// other characters as they are typed and drops them from pasted text.
void text(wxWindow* owner, long id, wxString& var, int maxlen, bool asciiOnly);
void text(wxWindow* owner, long id, std::string& var, int maxlen, bool asciiOnly);
void radio(wxWindow* owner, long id, int& var, bool now);
void check(wxWindow* owner, long id, bool& var, bool now);
void check(wxWindow* owner, long id, int& var, bool now);  // stores 1 or 0
void choiceIndex(wxWindow* owner, long id, int& var, bool now);
void spin(wxWindow* owner, long id, int& var, bool now);

// Sets the label of the child `id` (the text of a text field); nothing when there is none.
void setItemText(wxWindow* owner, int id, const wxString& text);
}  // namespace ddx

// The members every dialog and page has. Window is wxDialog or wxPanel.
template <class Window>
class DataExchange : public Window {
 public:
  using Window::Window;

  // int, float and double text fields; with `check` the value must lie in [vmin, vmax].
  void DDX_Text(long id, int& var, bool check = false, int vmin = 0, int vmax = 0) {
    ddx::text(this, id, var, check, vmin, vmax);
  }
  void DDX_Text(long id, float& var, bool check = false, float vmin = 0, float vmax = 0) {
    ddx::text(this, id, var, check, vmin, vmax);
  }
  void DDX_Text(long id, double& var, bool check = false, double vmin = 0, double vmax = 0,
                int decimals = ddx::ROUNDTRIP) {
    ddx::text(this, id, var, check, vmin, vmax, decimals);
  }
  // Text fields; maxlen is the room of the record field the text goes to (0: no limit).
  void DDX_Text(long id, wxString& var, int maxlen = 0) { ddx::text(this, id, var, maxlen, asciiOnly_); }
  void DDX_Text(long id, std::string& var, int maxlen = 0) { ddx::text(this, id, var, maxlen, asciiOnly_); }
  void DDX_Radio(long id, int& var) { ddx::radio(this, id, var, true); }
  void DDX_Check(long id, bool& var) { ddx::check(this, id, var, true); }
  void DDX_Check(long id, int& var) { ddx::check(this, id, var, true); }
  void DDX_CBIndex(long id, int& var) { ddx::choiceIndex(this, id, var, setsChoicesAtOnce_); }
  void DDX_Spin(long id, int& var) { ddx::spin(this, id, var, setsChoicesAtOnce_); }

  void SetDlgItemText(int id, const wxString& text) { ddx::setItemText(this, id, text); }

  // The bound values go into their controls, and the controls that show a text are grown to
  // show theirs whole (fittexts).
  bool TransferDataToWindow() override;
  // A dialog whose layout needs more room than it has, after controls were shown, grows
  // first (growtolayout).
  bool Layout() override;

  // A list heading in the fixed-pitch font, as wide as "x " + title + "    x".
  wxStaticText* dolisthead(wxWindow* panel, int id, const wxString& title);
  // Heading and a single-selection list box (one empty item) below it, `height` high; the
  // caller places the returned sizer and fills the list.
  wxBoxSizer* dolistbox(wxWindow* panel, int headid, int listid, const wxString& title, int height);

  int listwidth = 0;   // width of the last heading built
  wxString listtitle;  // its text

 protected:
  bool asciiOnly_ = false;
  bool setsChoicesAtOnce_ = true;
};

class Validialog : public DataExchange<wxDialog> {
 public:
  Validialog() = default;  // no window until initvalidialog

  // Creates the window at (30, 30) with caption, system menu and close box (no resize border),
  // and the help page of `key` (help key to page as helpPageForKey). False when it fails.
  bool initvalidialog(wxWindow* parent, const wxString& title, const wxString& key);
  // Grows the layout with a larger font (scalelayout), makes OK (5100), when there is one,
  // the default button and runs the dialog modally; returns the code it ended with (5100 for
  // OK).
  int MyShowModal();
  // Help button (18435): shows `helppage`.
  void OnHelp(wxCommandEvent& event);

  wxString helppage;

 protected:
  // Remembered, so that a dialog centred before its layout grew is centred again.
  void DoCentre(int dir) override;

 private:
  int centred_ = 0;
  bool scaled_ = false;
};

class Valipanel : public DataExchange<wxPanel> {
 public:
  // The page's owner transfers its data (TransferDataToWindow / FromWindow), so choices are
  // set then, not at binding; text fields take ASCII only.
  Valipanel(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, const wxString& name = "panel");
  void OnHelp(wxCommandEvent&) {}
};

extern template class DataExchange<wxDialog>;
extern template class DataExchange<wxPanel>;
