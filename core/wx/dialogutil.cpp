// Small helpers of the dialog builders.
#include "core/wx/dialogutil.h"

#include <wx/anybutton.h>
#include <wx/bookctrl.h>
#include <wx/brush.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/iconbndl.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <wx/dcscreen.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/lettering.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/wx/textfit.h"
#include "core/wx/validialog.h"
#include "core/wx/wxfonts.h"

wxSize dialogButtonSize() {
  if (wxgen.btnsize.width > 0 && wxgen.btnsize.height > 0) return wxSize(wxgen.btnsize.width, wxgen.btnsize.height);
  return wxSize(80, 28);
}

double layoutscale() {
  static const double scale = [] {
    // The layout font's line height and the width of the alphabet in it.
    constexpr double layoutheight = 17, layoutwidth = 422;
    wxScreenDC dc;
    dc.SetFont(*wxNORMAL_FONT);
    // Text widths do not grow in step with the rounded line height, so the wider of the two
    // ratios is taken.
    const wxSize alphabet = dc.GetTextExtent("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return std::max({1.0, dc.GetCharHeight() / layoutheight, alphabet.x / layoutwidth});
  }();
  return scale;
}

int scaledpx(int px) { return static_cast<int>(std::ceil(px * layoutscale())); }

namespace {

// A size given by the layout, with wx's -1 for "the control's own" left as it is.
wxSize scaledgiven(const wxSize& size) {
  return wxSize(size.x > 0 ? scaledpx(size.x) : size.x, size.y > 0 ? scaledpx(size.y) : size.y);
}

void scalespacers(wxSizer* sizer) {
  for (wxSizerItem* item : sizer->GetChildren()) {
    if (item->IsSpacer())
      item->AssignSpacer(scaledgiven(item->GetMinSize()));
    else if (item->IsSizer())
      scalespacers(item->GetSizer());
  }
}

// Controls built of wx windows of their own (lists, grids) keep their insides; the windows
// that hold a layout are walked.
bool holdslayout(wxWindow* w) {
  return dynamic_cast<wxPanel*>(w) || dynamic_cast<wxStaticBox*>(w) || dynamic_cast<wxBookCtrlBase*>(w);
}

void scalechildren(wxWindow* parent) {
  // A notebook places its pages itself.
  const bool placesChildren = dynamic_cast<wxBookCtrlBase*>(parent) != nullptr;
  for (wxWindow* child : parent->GetChildren()) {
    if (child->IsTopLevel()) continue;
    // Controls take the size they were created with as their minimum size; -1 where the
    // control's own size was asked for, which follows the font already.
    const wxSize given = child->GetMinSize();
    const wxSize grown = scaledgiven(given);
    if (grown != given) {
      child->SetMinSize(grown);
      child->InvalidateBestSize();  // and its parents', which may follow it
    }
    if (!child->GetContainingSizer() && !placesChildren) {
      const wxRect r = child->GetRect();
      child->SetSize(scaledpx(r.x), scaledpx(r.y), given.x > 0 ? grown.x : r.width, given.y > 0 ? grown.y : r.height);
    }
    if (holdslayout(child)) scalechildren(child);
  }
  if (wxSizer* sizer = parent->GetSizer()) scalespacers(sizer);
}

}  // namespace

bool scalelayout(wxWindow* win) {
  if (!win || layoutscale() <= 1.0) return false;
  const wxSize client = win->GetClientSize();
  scalechildren(win);
  if (win->IsTopLevel()) {
    if (wxSizer* sizer = win->GetSizer())
      sizer->SetSizeHints(win);
    else
      win->SetClientSize(scaledpx(client.x), scaledpx(client.y));
  }
  return true;
}

int dialogControlHeight() { return wxgen.ctlheight > 0 ? wxgen.ctlheight : 28; }

wxBoxSizer* questionbuttons(wxWindow* dialog, const wxString& cancel, const wxString& ok) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const struct {
    int id;
    wxString label;
  } buttons[] = {{ID_DIALOG_HELP, "Help"}, {ID_DIALOG_CANCEL, cancel}, {ID_DIALOG_OK, ok}};
  wxButton* last = nullptr;
  for (const auto& b : buttons) {
    last = new wxButton(dialog, b.id, b.label, wxDefaultPosition, dialogButtonSize());
    row->Add(last, 0, wxALL, wxgen.border);
  }
  last->SetFocus();
  return row;
}

void addbuttons(wxWindow* dialog, wxSizer* sizer, std::initializer_list<DialogButton> buttons, int flags) {
  for (const DialogButton& b : buttons)
    sizer->Add(new wxButton(dialog, b.id, b.label, wxDefaultPosition, dialogButtonSize()), 0, flags, wxgen.border);
}

void addhelpcancelok(wxWindow* dialog, wxSizer* row, int flags) {
  addbuttons(dialog, row, {{ID_DIALOG_HELP, "Help"}, {ID_DIALOG_CANCEL, "Cancel"}, {ID_DIALOG_OK, "OK"}}, flags);
}

void addokcancelhelp(wxWindow* dialog, wxSizer* sizer, int flags) {
  addbuttons(dialog, sizer, {{ID_DIALOG_OK, "OK"}, {ID_DIALOG_CANCEL, "Cancel"}, {ID_DIALOG_HELP, "Help"}}, flags);
}

wxBoxSizer* helpcancelokrow(wxWindow* dialog, bool placeholder) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  if (placeholder) dummyradio(dialog, row);
  addhelpcancelok(dialog, row);
  return row;
}

wxBoxSizer* okcancelhelpcolumn(wxWindow* dialog) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  addokcancelhelp(dialog, column);
  return column;
}

void placeokcancelhelp(wxWindow* dialog, wxPoint first, int step, wxSize size) {
  const DialogButton buttons[] = {{ID_DIALOG_OK, "OK"}, {ID_DIALOG_CANCEL, "Cancel"}, {ID_DIALOG_HELP, "Help"}};
  for (const DialogButton& b : buttons) {
    new wxButton(dialog, b.id, b.label, first, size);
    first.y += step;
  }
}

int questionmargin() { return 2 * wxSizerFlags::GetDefaultBorder(); }

int dlgtextwid(wxWindow* win, const wxString& text) {
  if (!win) return 0;
  const wxFont font = fixedPitchFont();
  int w = 0, h = 0;
  win->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
  return static_cast<int>(std::ceil(w / layoutscale()));
}

int layoutbestwidth(wxWindow* w) {
  if (!w) return 0;
  w->InvalidateBestSize();
  return static_cast<int>(std::ceil(w->GetBestSize().x / layoutscale()));
}

void drawcolorbox(wxDC* dc, wxWindow* win, int r, int g, int b, int id) {
  if (!dc || !win) return;
  wxWindow* child = win->FindWindow(id);
  if (!child || child == win) return;
  // The position within `win`, also for a child inside panels of it (and before it is shown).
  wxRect rect = child->GetRect();
  for (wxWindow* p = child->GetParent(); p && p != win; p = p->GetParent())
    rect.Offset(p->GetPosition() + p->GetClientAreaOrigin());
  wxBrush old = dc->GetBrush();
  dc->SetBrush(wxBrush(wxColour(static_cast<unsigned char>(r & 255), static_cast<unsigned char>(g & 255),
                                static_cast<unsigned char>(b & 255))));
  dc->DrawRectangle(rect);
  dc->SetBrush(old);
}

void dofontstring(wxWindow* window, const wxString& face, int size, int id) {
  if (wxWindow* line = window ? window->FindWindow(id) : nullptr)
    showtext(line, wxString::FromUTF8(fontdescription(face.utf8_str(), size)));
}

wxWindow* dummyradio(wxWindow* panel, wxSizer* sizer) {
  auto* radio = new wxRadioBox(panel, 7346, "", wxDefaultPosition, wxSize(1, 1), 0, nullptr, 1, wxRA_SPECIFY_ROWS);
  // GTK cannot lay out a radio box without items (a Gtk-CRITICAL at every show of the
  // dialog): it stays hidden and keeps its place.
  radio->Hide();
  if (sizer) sizer->Add(radio, 0, wxALIGN_CENTER | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 2);
  return radio;
}

int safelistset(wxListBox* list, int n) {
  if (!list || list->GetCount() == 0) return -1;
  int last = static_cast<int>(list->GetCount()) - 1;
  n = std::clamp(n, 0, last);
  list->SetSelection(n);
  return n;
}

void myseticon(wxFrame* frame, const char*) {
  if (!frame) return;
  // The program icon in the sizes the desktop asks for; the window works without them.
  static const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
  wxLogNull quiet;
  wxIconBundle icons;
  for (int size : sizes) {
    wxString file = wxString::FromUTF8(Paths::programFile("icons/orvex-" + std::to_string(size) + ".png"));
    if (!wxFileName::FileExists(file)) continue;
    wxIcon icon;
    if (icon.LoadFile(file, wxBITMAP_TYPE_PNG)) icons.AddIcon(icon);
  }
  if (!icons.IsEmpty()) frame->SetIcons(icons);
}

void showframe(wxFrame* frame) {
  if (!frame) return;
  // wxGTK otherwise defers the first show of a frame until the window manager has told the
  // size of its decorations, and meanwhile realises it one pixel wide: the menu bar is then
  // laid out in no room at all (Gtk-CRITICAL "gtk_distribute_natural_allocation: assertion
  // 'extra_space >= 0' failed"). A client size set before the show makes it show at once.
  if (!frame->IsShown()) frame->SetClientSize(frame->GetClientSize());
  frame->Show();
}

// ---- the default button

namespace {
// The first window below `parent`, in tab order, that takes the focus from the keyboard.
wxWindow* firstfocus(wxWindow* parent) {
  for (wxWindow* child : parent->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled()) continue;
    if (child->AcceptsFocusFromKeyboard()) return child;
    if (wxWindow* inner = firstfocus(child)) return inner;
  }
  return nullptr;
}

// The first field below `parent`, in tab order, that the user types in.
wxTextCtrl* firstfield(wxWindow* parent) {
  for (wxWindow* child : parent->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled()) continue;
    if (auto* field = dynamic_cast<wxTextCtrl*>(child); field && field->IsEditable()) return field;
    if (wxTextCtrl* inner = firstfield(child)) return inner;
  }
  return nullptr;
}

// Where the keyboard starts. A text field keeps it (it passes Enter on to the default button),
// and so does a list (it takes Enter as a choice). Any other control would keep Enter (a
// button pressing itself, a choice opening) and make typing a command (Space pressing the
// button): the dialog's first text field takes the keyboard instead, so that what the user
// types goes there, and without one OK takes it.
void focusok(wxDialog* dialog, wxButton* ok) {
  wxWindow* focus = wxWindow::FindFocus();
  if (!focus || wxGetTopLevelParent(focus) != dialog) focus = firstfocus(dialog);
  if (dynamic_cast<wxTextCtrl*>(focus) || dynamic_cast<wxListBox*>(focus)) return;
  if (wxTextCtrl* field = firstfield(dialog)) field->SetFocus();
  else if (focus != ok) ok->SetFocus();
}
}  // namespace

// ---- the help key

namespace {
// The dialog's Help button the user sees: shown within the dialog (a notebook may have one on
// each page) and enabled.
wxWindow* helpbutton(wxWindow* parent) {
  for (wxWindow* child : parent->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown()) continue;
    if (child->GetId() == ID_DIALOG_HELP && dynamic_cast<wxButton*>(child)) {
      if (child->IsEnabled()) return child;
      continue;
    }
    if (wxWindow* inner = helpbutton(child)) return inner;
  }
  return nullptr;
}

// The button the Enter key presses in `top`: its default button, when it is enabled.
wxWindow* defaultbutton(wxWindow* top) {
  auto* window = dynamic_cast<wxTopLevelWindow*>(top);
  wxWindow* button = window ? window->GetDefaultItem() : nullptr;
  return button && button->IsEnabled() ? button : nullptr;
}

// F1, the desktop's help key, presses the Help button, whatever that opens for the dialog.
// Enter in a field of several lines (a title that wraps, kept as one line) presses the default
// button, as it does in a one-line field.
void dialogkeys(wxKeyEvent& event) {
  auto* from = dynamic_cast<wxWindow*>(event.GetEventObject());
  wxWindow* top = from ? wxGetTopLevelParent(from) : nullptr;
  wxWindow* button = nullptr;
  if (top && event.GetModifiers() == wxMOD_NONE) {
    const int key = event.GetKeyCode();
    auto* field = dynamic_cast<wxTextCtrl*>(from);
    if (key == WXK_F1) button = helpbutton(top);
    else if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && field && field->IsMultiLine()) button = defaultbutton(top);
  }
  if (!button) {
    event.Skip();
    return;
  }
  wxCommandEvent press(wxEVT_BUTTON, button->GetId());
  press.SetEventObject(button);
  button->ProcessWindowEvent(press);
}
}  // namespace

// ---- showing

int captionwidth(const wxWindow* top) {
  if (!top) return 0;
  wxFont bold = top->GetFont();
  bold.MakeBold();
  int width = 0;
  top->GetTextExtent(top->GetLabel(), &width, nullptr, nullptr, nullptr, &bold);
  return width > 0 ? width + 6 * top->GetCharHeight() : 0;
}

bool widentocaption(wxWindow* top) {
  const int need = captionwidth(top);
  const wxSize size = top ? top->GetSize() : wxSize();
  if (!top || size.x >= need) return false;
  // The least size too, so that a later fit of the layout keeps the width.
  top->SetMinSize(wxSize(need, top->GetMinSize().y));
  top->SetSize(need, size.y);
  top->Layout();
  return true;
}

int showmodalwithdefault(wxDialog* dialog) {
  (void)widentocaption(dialog);
  dialog->Unbind(wxEVT_CHAR_HOOK, &dialogkeys);  // once, however often it is shown
  dialog->Bind(wxEVT_CHAR_HOOK, &dialogkeys);
  auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(ID_DIALOG_OK));
  if (ok)
    ok->SetDefault();
  else
    ok = dynamic_cast<wxButton*>(dialog->GetDefaultItem());  // a dialog without OK names its own
  if (!ok) return dialog->ShowModal();
  focusok(dialog, ok);
  // Again once it is on the screen: showing it gives the focus to its first control.
  dialog->CallAfter([dialog, ok] { focusok(dialog, ok); });
  return dialog->ShowModal();
}
