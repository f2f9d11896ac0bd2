// The graphics window's listings and its Window menu: the listing commands write their file
// and show it in the text window of their kind, reusing that window while it is open.
#include <wx/display.h>
#include <wx/wx.h>

#include "calc/listgen.h"
#include "calc/wx/cavitytext.h"
#include "core/commandchanges.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/wx/textframe.h"
#include "gui/doccommands.h"
#include "gui/graxframe.h"
#include "gui/wx/graxframe.h"
#include "input/wx/clstinp.h"

// Writes the structure's listings to file and shows each kind in its own text window, and serves
// the Window menu that raises them. A command creates its file first and then calls showlisting,
// which builds a TextFrame for the slot or reloads the one that is open. The arrays textopen and
// textwin are the shared state: a window pointer is used only while its flag is set too. The
// functions at the end let calculation code reach the same windows through UiHooks, and they do
// nothing while grframe is null.
void GraxFrame::showlisting(int slot, const wxString& path, const wxString& title) {
  if (slot < 0 || slot >= ListingSlot::count) return;
  if (!textopen[slot] || !textwin[slot]) {
    // The window receives pointers into bc and into this frame, for its stored place and its open
    // flag, so both must stay valid as long as it can use them.
    textwin[slot] = new TextFrame(&(bc.*listingkinds[slot].place), &textopen[slot], path, this, -1, title);
    // Not over the menu bar of this window, which the user needs next.
    const wxRect text = textwin[slot]->GetRect(), frame = GetRect();
    // GetBottom is the last row inside the rectangle, hence the + 1: a bar with its top at 50 and
    // a height of 20 ends at 69, and the first free row is 70. Without a menu bar the frame's own
    // top counts.
    const int menubottom = GetMenuBar() ? GetMenuBar()->GetScreenRect().GetBottom() + 1 : GetScreenPosition().y;
    // GetFromWindow gives wxNOT_FOUND when the frame lies on no display; display 0 is taken then,
    // since wxDisplay needs a valid index.
    const int shown = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(shown == wxNOT_FOUND ? 0u : static_cast<unsigned>(shown)).GetClientArea();
    const _winpos place = textwindowplace({text.x, text.y, text.width, text.height, 0},
                                          {frame.x, frame.y, frame.width, frame.height}, menubottom,
                                          {area.x, area.y, area.width, area.height});
    if (place.x != text.x || place.y != text.y) textwin[slot]->Move(place.x, place.y);
    textwin[slot]->Show();
    return;
  }
  textwin[slot]->readnewfile(path);
  textwin[slot]->Raise();
}

void GraxFrame::showlisting(int slot) {
  showlisting(slot, wxString::FromUTF8(listingpath(slot)), listingkinds[slot].title);
}

bool graphicswindowpresent() { return grframe != nullptr; }

void showcoordinationlisting() {
  if (grframe) grframe->showlisting(ListingSlot::coordination);
}

void GraxFrame::onlistinput(wxCommandEvent&) {
  Clstinp dialog;
  // When the dialog returns false nothing is shown and no change is told.
  if (!dialog.dodialog(this)) return;
  showlisting(ListingSlot::input);
  tell(Told::inputlisted);
}

void GraxFrame::onlistatoms(wxCommandEvent&) {
  lstgenat();
  showlisting(ListingSlot::atoms);
}

void GraxFrame::onlistfaces(wxCommandEvent&) {
  lstfaces();
  showlisting(ListingSlot::faces);
}

void GraxFrame::onlisttotals(wxCommandEvent&) {
  lsttotal();
  showlisting(ListingSlot::totals);
}

// Only windows that are open are returned, so the menu can both enable and raise by this one
// lookup.
wxWindow* GraxFrame::windowofitem(int id) {
  switch (id) {
    case 14034: return this;
    case 14035: return bc.powopen ? powwin : nullptr;
    case 14036: return bc.precopen ? prewin : nullptr;
    default: break;
  }
  const int slot = listingslotofwindowid(id);
  // The cavity listing may have a window outside the slots; it goes first, and the slot's own
  // window is the fallback.
  if (slot == ListingSlot::cavity && cavitylistingwindow()) return cavitylistingwindow();
  // A negative slot means the id belongs to no listing and must be caught before it indexes the
  // arrays.
  if (slot < 0 || !textopen[slot]) return nullptr;
  return textwin[slot];
}

void GraxFrame::onwindowmenu(wxCommandEvent& event) {
  if (wxWindow* w = windowofitem(event.GetId())) w->Raise();
}

void GraxFrame::OnUpdatewindowmenu(wxUpdateUIEvent& event) { event.Enable(windowofitem(event.GetId()) != nullptr); }

void GraxFrame::forgetlistings() {
  for (int slot = 0; slot < ListingSlot::count; ++slot)
    if (textopen[slot] && textwin[slot]) textwin[slot]->forgetcaller();
}

namespace {

void showcalcoutput(const char* path) {
  if (!grframe || !path) return;
  grframe->showlisting(ListingSlot::calcout, wxString::FromUTF8(path),
                       wxString::Format("Calculation Output (File: %s)", wxString::FromUTF8(path)));
}

void showcavity(const char* path) {
  if (grframe) showcavitylisting(grframe, path);
}

}  // namespace

void listingwindowhooks(UiHooks& hooks) {
  hooks.showcalcoutput = showcalcoutput;
  hooks.showcavitylisting = showcavity;
}
