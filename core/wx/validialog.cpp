// Dialog framework: validators of the bound fields, the dialog and page bases.
#include "core/wx/validialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <type_traits>

#include "core/fieldtext.h"
#include "core/helplink.h"
#include "core/uimessages.h"
#include "core/records.h"
#include "core/wx/cursors.h"
#include "core/wx/dialogutil.h"
#include "core/wx/helpconnection.h"
#include "core/wx/textfit.h"
#include "core/wx/wxfonts.h"

namespace {

// The buffer that utf8_str() returns ends with the statement, so its bytes are copied into a
// string the caller can keep.
std::string utf8(const wxString& s) { return std::string(s.utf8_str()); }

// True while a field message is open: the focus moves of the message box must not start
// another check.
bool showingFieldMessage = false;

// ---- number fields

template <class T>
struct NumberRules;
// The general template is declared without a body, so a NumberValidator of a type that has no
// specialization does not compile. A new number type needs parse, format, range and caption here.
template <>
struct NumberRules<int> {
  static bool parse(const std::string& t, int& v) { return parseIntField(t, v); }
  static std::string format(int v) { return formatIntField(v); }
  // Validate takes an empty string from here as "within the limits" and a text as the message to
  // show.
  static std::string range(int v, int lo, int hi) { return intRangeMessage(v, lo, hi); }
  static constexpr const char* caption = kIntFieldCaption;
};
template <>
struct NumberRules<float> {
  static bool parse(const std::string& t, float& v) { return parseFloatField(t, v); }
  static std::string format(float v) { return formatFloatField(v); }
  static std::string range(float v, float lo, float hi) { return realRangeMessage(v, lo, hi); }
  static constexpr const char* caption = kRealFieldCaption;
};
template <>
struct NumberRules<double> {
  static bool parse(const std::string& t, double& v) { return parseDoubleField(t, v); }
  static std::string format(double v) { return formatDoubleField(v); }
  static std::string range(double v, double lo, double hi) { return realRangeMessage(v, lo, hi); }
  static constexpr const char* caption = kRealFieldCaption;
};

// Validator of a text field holding an int, float or double, with an optional range.
template <class T>
class NumberValidator : public wxValidator {
 public:
  // `var` is kept as a bare pointer, so the variable must live as long as the control that holds
  // the validator.
  NumberValidator(T* var, bool check, T vmin, T vmax, int decimals = ddx::ROUNDTRIP)
      : pval(var), check(check), vmin(vmin), vmax(vmax), decimals(decimals) {
    bindEvents();
  }
  // Copying a validator does not copy its Bind connections, which name one object as their target.
  // The copy therefore makes its own; without them the clone in the control would never see a key
  // or focus event.
  NumberValidator(const NumberValidator& other) : wxValidator() {
    Copy(other);
    bindEvents();
  }
  // The copy constructor relies on this, and through it Clone. A member added to the class must be
  // added here too, or the clone that works in the control starts with its default.
  bool Copy(const NumberValidator& other) {
    wxValidator::Copy(other);
    pval = other.pval;
    val = other.val;
    check = other.check;
    vmin = other.vmin;
    vmax = other.vmax;
    decimals = other.decimals;
    shown = other.shown;
    return true;
  }
  wxObject* Clone() const override { return new NumberValidator(*this); }

  // The text is parsed into `val` and the limits are tested there, so a refused value never
  // reaches the bound variable. With limits 0.01 and 100, "250" parses, gets the range message and
  // returns false; a text that does not parse skips the range test, takes the focus back and is
  // quoted in the message.
  bool Validate(wxWindow* parent) override {
    auto* field = textField();
    if (field && !field->IsEnabled()) return true;  // a disabled field is not the user's to fix
    std::string text;
    bool ok = Convertval(text);
    if (ok && check) {
      std::string message = NumberRules<T>::range(val, vmin, vmax);
      if (!message.empty()) {
        showMessage(message, MB_OK);
        return false;
      }
    }
    if (!ok) {
      if (field) field->SetFocus();
      showMessage(invalidFieldMessage(text), MB_OK | MB_ICON_EXCLAMATION);
      return false;
    }
    return true;
  }

  bool TransferToWindow() override {
    auto* field = textField();
    if (!field) return false;
    // Three cases: `decimals` 0 or more gives a fixed count, SIXDIGITS gives formatG, and
    // ROUNDTRIP falls to the type's own format. The result stays in `shown`, because
    // TransferFromWindow compares the field with it.
    shown = decimals >= 0                  ? formatFixedField(*pval, decimals)
            : decimals == ddx::SIXDIGITS ? formatG(*pval)
                                           : NumberRules<T>::format(*pval);
    showtext(field, wxString::FromUTF8(shown));
    // A bounded whole number (a colour component, a count) gets room for every value it may take.
    if constexpr (std::is_same_v<T, int>)
      if (check) (void)fittext(field, {wxString::FromUTF8(NumberRules<T>::format(vmin)), wxString::FromUTF8(NumberRules<T>::format(vmax))});
    return true;
  }

  // False here makes the dialog's transfer fail, so OK does not close it. With 2 decimals a
  // variable of 1.23456 is shown as "1.23"; if the field still reads "1.23" the variable stays
  // 1.23456, while "1.24" is stored as 1.24.
  bool TransferFromWindow() override {
    auto* field = textField();
    if (field && !field->IsEnabled()) return true;  // keeps the variable as it was
    std::string text;
    if (!Convertval(text)) return false;
    // A value shown rounded and left as it was keeps its full precision.
    if (decimals != ddx::ROUNDTRIP && text == shown) return true;
    *pval = val;
    return true;
  }

  // Reads and converts the field's text into `val`.
  bool Convertval(std::string& text) {
    // `text` is filled before parsing, so a caller has the rejected text for its message. Without
    // a text field it stays empty and the result is false.
    auto* field = textField();
    if (!field) return false;
    text = utf8(field->GetValue());
    return NumberRules<T>::parse(text, val);
  }

 private:
  // Null both before the validator is attached to a window and when that window is not a text
  // control.
  wxTextCtrl* textField() const { return dynamic_cast<wxTextCtrl*>(GetWindow()); }

  void showMessage(const std::string& text, int style) {
    // The message box runs its own event loop, in which focus events and deferred checks still
    // arrive. The flag is a variable of the namespace, not a static member, because each
    // NumberValidator<T> would have its own copy of a member.
    showingFieldMessage = true;
    msgbox(text, NumberRules<T>::caption, style);
    showingFieldMessage = false;
  }

  void bindEvents() {
    Bind(wxEVT_KILL_FOCUS, &NumberValidator::onKillFocus, this);
    Bind(wxEVT_TEXT_ENTER, &NumberValidator::onEnter, this);
  }

  void onEnter(wxCommandEvent& event) {
    // The event is passed on after a successful check. After a failed one it stops here, so Enter
    // on a bad value does not reach the handlers that come later.
    if (Validate(GetWindow() ? GetWindow()->GetParent() : nullptr)) event.Skip();
  }

  // The field is checked once the focus has settled on another control of the same dialog;
  // not when it went to OK (which checks anyway), Cancel or Help, nor out of the program.
  void onKillFocus(wxFocusEvent& event) {
    // The validator gets the event before the control does, and the control needs it for its own
    // focus handling, such as hiding the caret.
    event.Skip();
    if (showingFieldMessage || !GetWindow()) return;
    // The check runs later from the event queue, when the field may be gone; the weak reference
    // then reads as null. The validator itself is not captured, since it could be replaced in the
    // meantime, and is fetched again from the field.
    wxWeakRef<wxWindow> field(GetWindow());
    GetWindow()->CallAfter([field] {
      // The flag is tested a second time because the queued call may run inside the event loop of
      // a message opened after it was queued.
      if (!field || showingFieldMessage) return;
      wxWindow* focus = wxWindow::FindFocus();
      // No focus window means that the focus left the program. A field that was disabled or hidden
      // since, as when another page is chosen, is not checked either.
      if (!focus || focus == field.get() || !field->IsEnabled() || !field->IsShownOnScreen()) return;
      if (wxGetTopLevelParent(focus) != wxGetTopLevelParent(field.get())) return;
      int id = focus->GetId();
      if (id == ID_DIALOG_OK || id == ID_DIALOG_CANCEL || id == ID_DIALOG_HELP) return;
      if (wxValidator* v = field->GetValidator()) v->Validate(field->GetParent());
    });
  }

  T* pval;
  // Working value of the last conversion; it reaches *pval in TransferFromWindow.
  T val{};
  bool check = false;
  T vmin{}, vmax{};
  int decimals = ddx::ROUNDTRIP;  // fixed decimals shown, SIXDIGITS, or ROUNDTRIP
  std::string shown;  // the text last put into the field
};

// ---- text fields

// A field of several lines has no length of its own in the toolkit: what is typed or pasted
// past its room is taken out again where it went in, so that the keys past the end are
// dropped as a field of one line drops them.
void keepwithin(wxTextCtrl* field, std::size_t room) {
  field->Bind(wxEVT_TEXT, [field, room](wxCommandEvent& event) {
    event.Skip();
    const std::size_t length = field->GetValue().length();
    if (length <= room) return;
    // The insertion point stands just after what went in, so the excess is taken from before it.
    // With room 10, 8 characters and 5 pasted at position 4, the length is 13, the excess 3 and
    // the point 9: positions 6 to 8 go and the point returns to 6. If fewer characters than the
    // excess stand before the point, the tail past the room is cut instead.
    const long excess = static_cast<long>(length - room), at = field->GetInsertionPoint();
    const long from = at >= excess ? at - excess : static_cast<long>(room);
    // Remove raises another text event, which finds the length within the room and returns at
    // once.
    field->Remove(from, from + excess);
    field->SetInsertionPoint(from);
  });
}

template <class S>
class TextValidator : public wxValidator {
 public:
  // A negative length becomes 0, which means no limit.
  TextValidator(S* var, int maxlen, bool asciiOnly) : var_(var), maxlen_(std::max(0, maxlen)), ascii_(asciiOnly) { bindEvents(); }
  TextValidator(const TextValidator& other) : wxValidator() {
    wxValidator::Copy(other);
    var_ = other.var_;
    maxlen_ = other.maxlen_;
    // This must be set before bindEvents, which reads it to decide whether to watch the keys.
    // `limited_` is not copied, as the clone may serve a control that has no length handler yet.
    ascii_ = other.ascii_;
    bindEvents();
  }
  wxObject* Clone() const override { return new TextValidator(*this); }
  bool Validate(wxWindow*) override { return true; }

  bool TransferToWindow() override {
    auto* field = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (!field) return false;
    if (maxlen_ > 0) {
      if (!field->IsMultiLine()) field->SetMaxLength(static_cast<unsigned long>(maxlen_));
      else if (!limited_) keepwithin(field, static_cast<std::size_t>(maxlen_));
      // Values can be transferred more than once, and each keepwithin call would add one more
      // handler to the same field.
      limited_ = true;
    }
    // ChangeValue sends no text event, so the keepwithin handler does not run for it; the text has
    // to be cut beforehand.
    field->ChangeValue(fitted(toWx(*var_)));
    return true;
  }

  bool TransferFromWindow() override {
    auto* field = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (!field) return false;
    // The text is fitted again on the way back, because pasted characters do not pass through
    // onChar.
    fromWx(fitted(field->GetValue()), *var_);
    return true;
  }

 private:
  static wxString toWx(const wxString& s) { return s; }
  static wxString toWx(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }
  void fromWx(const wxString& s, wxString& out) const { out = s; }
  void fromWx(const wxString& s, std::string& out) const {
    // `fitted` counts characters, but the string holds UTF-8 bytes: 80 letters "é" pass a limit of
    // 80 there and still take 160 bytes, so a second cut by bytes is needed.
    out = cutFieldText(utf8(s), static_cast<size_t>(maxlen_));
  }

  // The text without characters the field refuses, cut to its room.
  wxString fitted(const wxString& s) const {
    // Refused characters are dropped before the length is measured, so they use up no room: with
    // ASCII only and room for 3, "é1234" becomes "123", not "12".
    wxString out;
    for (wxUniChar c : s)
      if (!ascii_ || c.IsAscii()) out += c;
    if (maxlen_ > 0 && out.length() > static_cast<size_t>(maxlen_)) out.Truncate(static_cast<size_t>(maxlen_));
    return out;
  }

  void bindEvents() {
    if (ascii_) Bind(wxEVT_CHAR, &TextValidator::onChar, this);
  }

  void onChar(wxKeyEvent& event) {
    int c = event.GetUnicodeKey();
    // Keys without a character, such as the arrows, give WXK_NONE and pass, as do Backspace and
    // the other codes below 128. Returning without Skip is what keeps the character out of the
    // field.
    if (c != WXK_NONE && c >= 128) {
      wxBell();
      return;
    }
    event.Skip();
  }

  S* var_;
  int maxlen_ = 0;
  bool ascii_ = false;
  bool limited_ = false;  // the field of several lines keeps to its room
};

// ---- check boxes, radio boxes, choices and spin controls

class IndexValidator : public wxValidator {
 public:
  // Exactly one of the two pointers must be set. `bvar_` is looked at first, and `ivar_` is
  // dereferenced without a test when it is null.
  IndexValidator(int* ivar, bool* bvar) : ivar_(ivar), bvar_(bvar) {}
  IndexValidator(const IndexValidator& other) : wxValidator() {
    wxValidator::Copy(other);
    ivar_ = other.ivar_;
    bvar_ = other.bvar_;
  }
  wxObject* Clone() const override { return new IndexValidator(*this); }
  bool Validate(wxWindow*) override { return true; }

  bool TransferToWindow() override {
    wxWindow* w = GetWindow();
    int v = bvar_ ? (*bvar_ ? 1 : 0) : *ivar_;
    if (auto* box = dynamic_cast<wxCheckBox*>(w)) {
      box->SetValue(v != 0);
    } else if (auto* radio = dynamic_cast<wxRadioBox*>(w)) {
      // An index outside the radio box leaves the button that is already chosen. The test for
      // negative values comes first, since -1 as unsigned would be a huge number.
      if (v >= 0 && static_cast<unsigned>(v) < radio->GetCount()) radio->SetSelection(v);
    } else if (auto* spin = dynamic_cast<wxSpinCtrl*>(w)) {
      spin->SetValue(v);
    } else if (auto* items = dynamic_cast<wxItemContainer*>(w)) {
      // An index the list does not have leaves it without a selection.
      items->SetSelection(v >= 0 && static_cast<unsigned>(v) < items->GetCount() ? v : wxNOT_FOUND);
    } else {
      return false;
    }
    return true;
  }

  bool TransferFromWindow() override {
    wxWindow* w = GetWindow();
    int v;
    if (auto* box = dynamic_cast<wxCheckBox*>(w)) {
      // A check box bound to an int is written back as 1 or 0, so a variable that held 5 comes
      // back as 1 while the box stays ticked.
      v = box->GetValue() ? 1 : 0;
    } else if (auto* radio = dynamic_cast<wxRadioBox*>(w)) {
      v = radio->GetSelection();
    } else if (auto* spin = dynamic_cast<wxSpinCtrl*>(w)) {
      v = spin->GetValue();
    } else if (auto* items = dynamic_cast<wxItemContainer*>(w)) {
      v = items->GetSelection();
    } else {
      return false;
    }
    // wxNOT_FOUND is -1, which a spin control can hold as an ordinary value, so for that control
    // it is stored like any other number.
    if (v == wxNOT_FOUND && !dynamic_cast<wxSpinCtrl*>(w)) return true;  // nothing chosen: keep the value
    if (bvar_)
      *bvar_ = v != 0;
    else
      *ivar_ = v;
    return true;
  }

 private:
  int* ivar_ = nullptr;
  bool* bvar_ = nullptr;
};

wxWindow* findControl(wxWindow* owner, long id) { return owner ? owner->FindWindow(id) : nullptr; }

// SetValidator stores a clone, and the callers pass a temporary that dies with their statement.
// The immediate transfer must therefore go through GetValidator(), whose copy knows its window.
// The controls must exist before they are bound, as an unknown id is passed over silently.
void attach(wxWindow* owner, long id, const wxValidator& validator, bool now) {
  wxWindow* control = findControl(owner, id);
  if (!control) return;
  control->SetValidator(validator);
  if (now && control->GetValidator()) control->GetValidator()->TransferToWindow();
}

}  // namespace

// ---- binding operations

namespace ddx {

// The text bindings pass false for `now`: the fields are filled by TransferDataToWindow, so set-up
// code that reads one before then does not find the variable's value.
void text(wxWindow* owner, long id, int& var, bool check, int vmin, int vmax) {
  attach(owner, id, NumberValidator<int>(&var, check, vmin, vmax), false);
}
void text(wxWindow* owner, long id, float& var, bool check, float vmin, float vmax) {
  attach(owner, id, NumberValidator<float>(&var, check, vmin, vmax), false);
}
void text(wxWindow* owner, long id, double& var, bool check, double vmin, double vmax, int decimals) {
  attach(owner, id, NumberValidator<double>(&var, check, vmin, vmax, decimals), false);
}
void text(wxWindow* owner, long id, wxString& var, int maxlen, bool asciiOnly) {
  attach(owner, id, TextValidator<wxString>(&var, maxlen, asciiOnly), false);
}
void text(wxWindow* owner, long id, std::string& var, int maxlen, bool asciiOnly) {
  attach(owner, id, TextValidator<std::string>(&var, maxlen, asciiOnly), false);
}
void radio(wxWindow* owner, long id, int& var, bool now) { attach(owner, id, IndexValidator(&var, nullptr), now); }
void check(wxWindow* owner, long id, bool& var, bool now) { attach(owner, id, IndexValidator(nullptr, &var), now); }
void check(wxWindow* owner, long id, int& var, bool now) { attach(owner, id, IndexValidator(&var, nullptr), now); }
void choiceIndex(wxWindow* owner, long id, int& var, bool now) {
  attach(owner, id, IndexValidator(&var, nullptr), now);
}
void spin(wxWindow* owner, long id, int& var, bool now) { attach(owner, id, IndexValidator(&var, nullptr), now); }

void setItemText(wxWindow* owner, int id, const wxString& text) {
  showtext(findControl(owner, id), text);
}

}  // namespace ddx

// ---- list headings

template <class Window>
wxStaticText* DataExchange<Window>::dolisthead(wxWindow* panel, int id, const wxString& title) {
  // The title and width stay in the members because dolistbox, and callers that build their own
  // list, need the same width. The measured text is 7 characters longer than the title, so a title
  // of 8 characters gets room for 15.
  listtitle = title;
  listwidth = dlgtextwid(this, "x " + title + "    x");
  auto* head = new wxStaticText(panel, id, listtitle, wxDefaultPosition, wxSize(listwidth, -1), 0);
  head->SetFont(fixedPitchFont());
  // The constructor reads "&" in a label as a mnemonic mark; SetLabelText shows the title
  // literally.
  head->SetLabelText(listtitle);
  return head;
}

template <class Window>
wxBoxSizer* DataExchange<Window>::dolistbox(wxWindow* panel, int headid, int listid, const wxString& title,
                                            int height) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* column = new wxBoxSizer(wxVERTICAL);
  // The heading must be built before the list, since dolisthead sets the `listwidth` that the list
  // box takes.
  wxStaticText* head = dolisthead(panel, headid, title);
  column->Add(head, 0, wxALL, 4);
  wxString empty[] = {wxString()};
  auto* list = new wxListBox(panel, listid, wxDefaultPosition, wxSize(listwidth, height), 1, empty,
                             wxLB_SINGLE | wxLB_NEEDED_SB);
  list->SetFont(fixedPitchFont());
  column->Add(list, 0, wxALL, 4);
  row->Add(column, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
  return row;
}

template <class Window>
bool DataExchange<Window>::TransferDataToWindow() {
  // The validators fill the controls first, because fittexts has to measure the new texts. The
  // result is that of the transfer alone.
  const bool ok = Window::TransferDataToWindow();
  fittexts(this);
  return ok;
}

template <class Window>
bool DataExchange<Window>::Layout() {
  // The growth comes before the base layout, so that the sizers share out the new size. A panel is
  // left out, as its size is set by the window that holds it.
  if constexpr (std::is_same_v<Window, wxDialog>) (void)growtolayout(this);
  return Window::Layout();
}

// The member templates are defined in this source file and the header declares these two instances
// extern, so another Window type would need its own line here and there.
template class DataExchange<wxDialog>;
template class DataExchange<wxPanel>;

// ---- Validialog

bool Validialog::initvalidialog(wxWindow* parent, const wxString& title, const wxString& key) {
  // The window must exist before the style, cursor and handler are set. When creation fails, none
  // of them is touched and the caller must not go on to build controls.
  if (!Create(parent, wxID_ANY, title, wxPoint(30, 30), wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
              "dialog"))
    return false;
  // Controls inside boxes or panels of the dialog take part in validation and transfer too.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
  helppage = wxString::FromUTF8(helpPageForKey(utf8(key)));
  SetCursor(cursorOf(wxgen.curarrow));
  Bind(wxEVT_BUTTON, &Validialog::OnHelp, this, ID_DIALOG_HELP);
  return true;
}

void Validialog::DoCentre(int dir) {
  // Centre() ends up here with its direction flags. They are kept whole, so that MyShowModal can
  // repeat the same centring; 0 means the dialog was never centred.
  centred_ = dir;
  DataExchange<wxDialog>::DoCentre(dir);
}

int Validialog::MyShowModal() {
  // A dialog object may be run more than once, but its layout is scaled on the first run alone, so
  // that it does not grow again each time.
  if (!scaled_) {
    scaled_ = true;
    const bool scaled = scalelayout(this);
    // scalelayout has already run, and widentocaption stands on the left of the ||, so neither
    // call is skipped because of the other's result. The dialog is moved only if one of them
    // changed it and it had been centred.
    if ((widentocaption(this) || scaled) && centred_) Centre(centred_);
  }
  return showmodalwithdefault(this);
}

void Validialog::OnHelp(wxCommandEvent&) { ViewHelpFile(helppage, this); }

// ---- Valipanel

Valipanel::Valipanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : DataExchange<wxPanel>(parent, id, pos, size, style, name) {
  // Without this style, controls nested in boxes or panels of the page would be left out of
  // validation and transfer. The two flags set below are read when a field is bound, so they must
  // be in place before the first DDX call; radio and check boxes are still set at once.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
  asciiOnly_ = true;
  setsChoicesAtOnce_ = false;
}
