/*
 * Draws a rectangle in the colour that `rgb_` points to, reading the components afresh at each
 * paint, so a change shows once repaint is called.
 */
#include "display/wx/colourswatch.h"

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/pen.h>

ColourSwatch::ColourSwatch(wxWindow* parent, int id, const int* rgb, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE), rgb_(rgb) {
  // Tells wxWidgets that the paint handler covers the background itself, so OnPaint must fill the
  // whole client area.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(size);
  Bind(wxEVT_PAINT, &ColourSwatch::OnPaint, this);
}

wxColour ColourSwatch::colour() const {
  // Without components the swatch is black. Otherwise the low eight bits count: 256 gives 0 and -1
  // gives 255.
  if (!rgb_) return *wxBLACK;
  return wxColour(static_cast<unsigned char>(rgb_[0] & 255), static_cast<unsigned char>(rgb_[1] & 255),
                  static_cast<unsigned char>(rgb_[2] & 255));
}

// Refresh only marks the area as outdated; Update makes the paint event happen now.
void ColourSwatch::repaint() {
  Refresh(false);
  Update();
}

void ColourSwatch::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(wxBrush(colour()));
  dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
}
