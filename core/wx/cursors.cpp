// Cursors, built-in bitmaps, busy cursor.
#include "core/wx/cursors.h"

#include <wx/gdicmn.h>

#include <vector>

#include "core/pictures.h"
#include "core/records.h"

namespace {

// Both pointers stay null until a window registers, and windowsetwatch tests each before use, so
// it works with either window, both or none. They are borrowed: a closing window has to put
// nullptr back, or the next call would use a dangling pointer.
wxWindow* startWindow = nullptr;
wxWindow* graphicsWindow = nullptr;

void* stock(const wxCursor* cursor) { return const_cast<wxCursor*>(cursor); }

wxCursor* drawnCursor(int which) {
  // bits has to stay alive until the constructor below has read it. The hot spot (16, 16) is the
  // middle of the 32 x 32 picture.
  auto bits = packCursorBits(cursorPicture(which));
  // No mask: the set pixels show in the default colour, the others are transparent.
  return new wxCursor(reinterpret_cast<const char*>(bits.data()), 32, 32, 16, 16);
}

}  // namespace

void makecursors() {
  // Releases the cursors of an earlier call first, so that calling this again does not leak them.
  freecursors();
  wxgen.curcust1 = drawnCursor(1);
  wxgen.curcust2 = drawnCursor(2);
  wxgen.curcross = stock(wxCROSS_CURSOR);
  wxgen.curarrow = stock(wxSTANDARD_CURSOR);
  wxgen.curwait = stock(wxHOURGLASS_CURSOR);
  wxgen.curcust3 = new wxCursor(wxCURSOR_SIZING);
}

void freecursors() {
  // The cast gives delete the real type, since the fields are untyped pointers. Only these three
  // were made with new; the stock cursors belong to the library and are just cleared.
  delete static_cast<wxCursor*>(wxgen.curcust1);
  delete static_cast<wxCursor*>(wxgen.curcust2);
  delete static_cast<wxCursor*>(wxgen.curcust3);
  wxgen.curcust1 = wxgen.curcust2 = wxgen.curcust3 = nullptr;
  wxgen.curcross = wxgen.curarrow = wxgen.curwait = nullptr;
}

wxCursor cursorOf(void* field) { return field ? *static_cast<wxCursor*>(field) : *wxSTANDARD_CURSOR; }

wxBitmap OrvexBitmaps(unsigned k) {
  std::vector<std::string> xpm = pictureXpm(orvexPicture(k));
  if (xpm.empty()) return wxBitmap();
  // lines only points into the strings of xpm, so xpm must stay unchanged until the bitmap is
  // built.
  std::vector<const char*> lines;
  for (const auto& line : xpm) lines.push_back(line.c_str());
  return wxBitmap(lines.data());
}

void setStartWindowForCursor(wxWindow* window) { startWindow = window; }
void setGraphicsWindowForCursor(wxWindow* window) { graphicsWindow = window; }

void windowsetwatch(int on) {
  // During motion both on and off are ignored, and the cursor stays as it is.
  if (wxgen.inmotion) return;
  if (on) {
    if (graphicsWindow) graphicsWindow->SetCursor(cursorOf(wxgen.curwait));
    if (startWindow) startWindow->SetCursor(cursorOf(wxgen.curwait));
    return;
  }
  if (graphicsWindow) {
    // The pointer follows the current mouse tool when the wait ends: tool 2, for example, gets the
    // sizing arrow curcust3, and a tool without its own cursor gets the cross.
    void* tool = wxgen.mousetool == MouseTool::rotate ? wxgen.curcust2
                 : wxgen.mousetool == 2                ? wxgen.curcust3
                                                       : wxgen.curcross;
    graphicsWindow->SetCursor(cursorOf(tool));
  }
  if (startWindow) startWindow->SetCursor(cursorOf(wxgen.curarrow));
}
