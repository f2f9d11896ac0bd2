// The mouse on the picture of the graphics window: drag rotation, the one-shot clicks, the
// delete tool's lasso and label dragging, alike for the window that draws itself and for its
// canvases; and the paint overlays of the two tools. The rules are gui/picturemouse.
#pragma once
#include <wx/dc.h>
#include <wx/window.h>

#include "core/commandchanges.h"
#include "core/records.h"

// The handlers of one window's picture. It keeps no state of its own (the mouse state is in
// wxgen and mlabel), so a window makes one per event.
class PictureMouse {
 public:
  // `selfdrawn`: the graphics window's own picture, which begins right of the left bar.
  PictureMouse(wxWindow& window, bool selfdrawn) : window_(window), selfdrawn_(selfdrawn) {}

  void leftdown(wxPoint p);
  void rightdown(wxPoint p);
  void leftup(wxPoint p);
  void rightup(wxPoint p);
  void dclick(wxPoint p);
  void motion(wxPoint p);
  // The capture was taken away (another window grabbed the pointer): the drag ends.
  void capturelost();

 private:
  void Buttonhandler(wxPoint p);
  // The atoms at the drawing point (h, v) of the window's own picture: marks and dialog.
  bool pickhere(double h, double v);
  void startdrag(wxPoint p);
  // The release of a drag: capture, sounds, motion flag.
  void enddrag();
  void toolcursor(wxPoint p);
  bool inmargin(wxPoint p) const;
  // The press as a picture point (the window's left bar taken off).
  _point picture(wxPoint p) const;
  // Shows the picture at once, with a tool's overlay.
  void paintnow();
  // Tells `told`; a canvas outside the graphics window is refreshed as well.
  void redraw(Told told = Told::mousepicture);
  void capture();
  void release();

  wxWindow& window_;
  bool selfdrawn_;
};

// Lets a canvas's mouse events reach a PictureMouse of its own.
void bindcanvasmouse(wxWindow* canvas);

// The cached picture with the lasso over it, at (toolx, 0) in the window that draws itself,
// else at (0, 0). A closed lasso that was drawn shows its working copy as it is.
void drawlasso(wxDC* dc);
// The cached picture with the frame of the dragged label over it.
void drawmovlab(wxDC* dc);
// The working copy of the picture both tools draw on; made again when the picture changes
// size, and freed with the graphics window.
void freeworkbitmap();
