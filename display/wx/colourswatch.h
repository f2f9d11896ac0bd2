// A colour swatch that paints itself in its own paint event: the colour of three components
// (the dialog's members, read at every paint), outlined in black. A dialog repaints it with
// repaint(), never by drawing on it from outside a paint event.
#pragma once
#include <wx/window.h>

class ColourSwatch : public wxWindow {
 public:
  // `rgb` points at the red, green and blue the swatch shows (each taken modulo 256); it must
  // outlive the swatch.
  ColourSwatch(wxWindow* parent, int id, const int* rgb, const wxPoint& pos, const wxSize& size);
  // Points the swatch at other components.
  void showcomponents(const int* rgb) { rgb_ = rgb; }
  // The colour painted now.
  wxColour colour() const;
  // Paints it again at once.
  void repaint();

 private:
  void OnPaint(wxPaintEvent&);
  const int* rgb_;
};
