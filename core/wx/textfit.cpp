// Static texts and fields sized to the text they show.
#include "core/wx/textfit.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <string>

#include "core/fieldtext.h"

namespace {

// A button's label closer to its frame than this on either side reads as cut; the theme's
// least button width is no need of its label.
constexpr int buttonclearance = 3;

// The toolkit's width of `control` for what it shows (its widest item, its indicator, arrow
// and frame included), asked anew.
int bestwidth(wxWindow* control) {
  control->InvalidateBestSize();
  return control->GetBestSize().x;
}

// The size `control` needs for its text; (0, 0) where it has none to fit.
wxSize needed(wxWindow* control, std::initializer_list<wxString> alsohold) {
  if (auto* label = dynamic_cast<wxStaticText*>(control)) {
    const wxString text = label->GetLabelText();
    if (text.empty()) return wxSize(0, 0);
    // The toolkit's label may want a pixel more than the text's extent.
    label->InvalidateBestSize();
    wxSize need = label->GetBestSize();
    need.IncTo(textextent(control, text));
    return need;
  }
  if (auto* field = dynamic_cast<wxTextCtrl*>(control)) {
    // A field of several lines scrolls.
    if (field->IsMultiLine()) return wxSize(0, 0);
    int width = textextent(control, field->GetValue()).x;
    for (const wxString& text : alsohold) width = std::max(width, textextent(control, text).x);
    // The toolkit's frame and inner margins around the text (as the field gives them for no
    // text: for a text it may give a pixel less than it shows), and room for the caret of a
    // field that has the keyboard; the height is the field's own.
    constexpr int caret = 2;
    return wxSize(width > 0 ? width + field->GetSizeFromTextSize(0).x + caret : 0, 0);
  }
  if (auto* button = dynamic_cast<wxButton*>(control)) {
    const wxString text = button->GetLabelText();
    if (text.empty()) return wxSize(0, 0);  // a picture
    const int clear = textextent(control, text).x + 2 * buttonclearance;
    return wxSize(clear <= control->GetSize().x ? clear : std::max(clear, bestwidth(control)), 0);
  }
  // Rows of a list, items of a choice, a radio box's items and title, a check box's label:
  // the heights are the layout's own, but for a radio box, whose rows of items must fit.
  if (auto* radio = dynamic_cast<wxRadioBox*>(control)) {
    radio->InvalidateBestSize();
    return radio->GetBestSize();
  }
  if (auto* list = dynamic_cast<wxListBox*>(control)) return wxSize(list->IsEmpty() ? 0 : bestwidth(list), 0);
  if (dynamic_cast<wxChoice*>(control) || dynamic_cast<wxCheckBox*>(control) || dynamic_cast<wxRadioButton*>(control))
    return wxSize(control->GetLabel().empty() && !dynamic_cast<wxChoice*>(control) ? 0 : bestwidth(control), 0);
  return wxSize(0, 0);
}

// The right and bottom edges of the children that `parent` places by pixels.
wxSize reach(const wxWindow* parent) {
  wxSize r(0, 0);
  for (const wxWindow* child : parent->GetChildren()) {
    if (child->IsTopLevel() || child->GetContainingSizer()) continue;
    const wxRect rect = child->GetRect();
    r.IncTo(wxSize(rect.GetRight() + 1, rect.GetBottom() + 1));
  }
  return r;
}

// Lays the sizers of `win` and of its children out again at their present sizes. A hidden
// window, or one not given its size yet (a notebook page before its first showing), is laid
// out when it is shown: now its controls would get no room at all.
void layoutall(wxWindow* win) {
  const wxSize size = win->GetClientSize();
  if (!win->IsShown() || size.x <= 0 || size.y <= 0) return;
  if (win->GetSizer()) win->Layout();
  for (wxWindow* child : win->GetChildren())
    if (!child->IsTopLevel()) layoutall(child);
}

// The top-level `top` grown to `client` at least (and to what its sizer needs), within the
// display's work area, where it is moved back onto it.
void growwindow(wxWindow* top, wxSize client) {
  if (wxSizer* sizer = top->GetSizer()) client.IncTo(sizer->GetMinSize());
  const wxSize now = top->GetClientSize();
  client.IncTo(now);
  const int index = wxDisplay::GetFromWindow(top);
  const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
  const wxSize frame = top->GetSize() - now;
  client.DecTo(area.GetSize() - frame);
  if (client != now) {
    top->SetClientSize(client);
    wxRect r = top->GetRect();
    const wxPoint at(std::max(area.x, std::min(r.x, area.GetRight() + 1 - r.width)),
                     std::max(area.y, std::min(r.y, area.GetBottom() + 1 - r.height)));
    if (at != r.GetPosition()) top->Move(at);
  }
  layoutall(top);
}

// The sizer of the top-level `top` needs more room than the window has: controls shown, or
// grown, after it was fitted.
bool outgrown(wxWindow* top) {
  wxSizer* sizer = top->GetSizer();
  if (!sizer) return false;
  const wxSize need = sizer->GetMinSize();
  const wxSize has = top->GetClientSize();
  return need.x > has.x || need.y > has.y;
}

// Grows `w` to `size` at least. In a sizer its minimum size grows and the top-level window
// is laid out again (at once, or by the caller when `later`); placed by pixels, it grows in
// place, the controls to its right in its band move along, and its parent grows by what its
// children now reach further.
void grow(wxWindow* w, wxSize size, bool later) {
  if (w->IsTopLevel()) {
    growwindow(w, size);
    return;
  }
  if (w->GetContainingSizer()) {
    wxSize min = w->GetMinSize();
    const wxSize effective = w->GetEffectiveMinSize();
    if (size.x > effective.x) min.x = size.x;
    if (size.y > effective.y) min.y = size.y;
    // A field widened keeps its height: asked anew, the toolkit gives it a taller one.
    else if (min.y <= 0 && dynamic_cast<wxTextCtrl*>(w)) min.y = w->GetSize().y;
    if (min != w->GetMinSize()) {
      w->SetMinSize(min);
      w->InvalidateBestSize();  // and its parents'
    }
    if (wxWindow* top = wxGetTopLevelParent(w); top && !later) growwindow(top, wxDefaultSize);
    return;
  }
  wxWindow* parent = w->GetParent();
  if (!parent) return;
  const wxSize before = reach(parent);
  const wxRect old = w->GetRect();
  size.IncTo(old.GetSize());
  w->SetSize(size);
  if (w->GetMinSize() != wxDefaultSize) w->SetMinSize(size);
  if (const int dx = size.x - old.width; dx > 0)
    for (wxWindow* other : parent->GetChildren()) {
      if (other == w || other->IsTopLevel() || other->GetContainingSizer()) continue;
      const wxRect r = other->GetRect();
      if (r.x > old.GetRight() && r.y <= old.GetBottom() && r.GetBottom() >= old.y) other->Move(r.x + dx, r.y);
    }
  wxSize more = reach(parent) - before;
  more.IncTo(wxSize(0, 0));
  if (more == wxSize(0, 0)) return;
  grow(parent, (parent->IsTopLevel() ? parent->GetClientSize() : parent->GetSize()) + more, later);
}

bool fitone(wxWindow* control, std::initializer_list<wxString> alsohold, bool later) {
  if (!control) return false;
  const bool insizer = control->GetContainingSizer() != nullptr;
  const wxSize has = insizer ? control->GetEffectiveMinSize() : control->GetSize();
  const wxSize need = needed(control, alsohold);
  // Measuring drops the label's cached size: the room it was given stays (a question sized
  // by a placeholder text keeps its width).
  if (insizer && control->GetEffectiveMinSize() != has) control->SetMinSize(has);
  const wxSize size = control->GetSize();
  if (need.x <= has.x && need.y <= has.y && need.x <= size.x && need.y <= size.y) return false;
  grow(control, wxSize(std::max(need.x, has.x), std::max(need.y, has.y)), later);
  return true;
}

// The controls that show a text of the program's or the user's choice whole: static texts,
// read-only fields and fields that hold a number, buttons, check boxes, radio buttons and
// boxes, choices and lists. Another text the user types in scrolls.
bool fitsitstext(wxWindow* w) {
  if (auto* field = dynamic_cast<wxTextCtrl*>(w))
    return !field->IsEditable() || (!field->IsMultiLine() && isnumbertext(field->GetValue()));
  return dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxButton*>(w) || dynamic_cast<wxCheckBox*>(w) ||
         dynamic_cast<wxRadioButton*>(w) || dynamic_cast<wxRadioBox*>(w) || dynamic_cast<wxChoice*>(w) ||
         dynamic_cast<wxListBox*>(w);
}

bool fitall(wxWindow* win) {
  bool grown = false;
  for (wxWindow* child : win->GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (fitsitstext(child)) grown |= fitone(child, {}, true);
    grown |= fitall(child);
  }
  return grown;
}

}  // namespace

bool isnumbertext(const wxString& text) {
  if (text.empty()) return false;
  for (wxUniChar c : text)
    if (!wxString("0123456789+-.eE").Contains(wxString(c))) return false;
  double value = 0;
  return parseDoubleField(std::string(text.utf8_str()), value);
}

wxSize textextent(const wxWindow* w, const wxString& text) {
  wxSize size(0, 0);
  wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
  while (lines.HasMoreTokens()) {
    const wxSize line = w->GetTextExtent(lines.GetNextToken());
    size.x = std::max(size.x, line.x);
    size.y += line.y;
  }
  return size;
}

bool fittext(wxWindow* control, std::initializer_list<wxString> alsohold) { return fitone(control, alsohold, false); }

void fittexts(wxWindow* win) {
  if (!win) return;
  const bool grown = fitall(win);
  wxWindow* top = wxGetTopLevelParent(win);
  if (top && (grown || outgrown(top))) growwindow(top, wxDefaultSize);
}

bool growtolayout(wxWindow* top) {
  // Growing lays the window out, which asks again.
  static bool growing = false;
  if (growing || !top || !top->IsTopLevel() || !outgrown(top)) return false;
  growing = true;
  growwindow(top, wxDefaultSize);
  growing = false;
  return true;
}

void showtext(wxWindow* control, const wxString& text) {
  if (!control) return;
  if (auto* field = dynamic_cast<wxTextCtrl*>(control))
    field->ChangeValue(text);
  else if (auto* label = dynamic_cast<wxStaticText*>(control))
    label->SetLabelText(text);
  else
    control->SetLabel(text);
  (void)fittext(control);
}
