// The two pattern windows, top-level frames that the graphics window owns: the powder pattern
// with its read-out, and the precession photograph, whose clicks report a reflection. One
// frame class holds what they share (menus, close, size, print, PostScript, raster, font).
#pragma once
#include <wx/frame.h>

#include "core/records.h"
#include "diffraction/precession.h"

class DrawTarget;

// What differs between the two windows beyond painting and the mouse.
struct PatternKind {
  int source;             // of the output dialogs: 1 powder, 2 precession
  const char* outtitle;   // ends the output dialogs' titles
  const char* fonttitle;  // of the font dialog
  unsigned char ct_bc::*open;
  _winpos ct_bc::*rect;
};

class PatternFrame : public wxFrame {
 public:
  PatternFrame(const PatternKind& kind, wxFrame* parent, const wxString& title, const wxPoint& position,
               const wxSize& size);
  ~PatternFrame() override;

  // The pattern was made anew: the window shows it.
  virtual void newpattern() { Refresh(true); }

 protected:
  // Draws onto the cleared client area of width x height.
  virtual void paint(DrawTarget&, int, int) {}
  // The client area or the lettering changed.
  virtual void layout() {}
  virtual void pressed(wxPoint) {}
  // A window narrower than its header, `need` dots wide at 72 dpi, opens as wide as it, within
  // the screen: the header holds the settings the pattern was made with.
  void widenfor(int (*need)(DrawTarget& dc, double dpi));

 private:
  void buildmenus();
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnFileClose(wxCommandEvent&);
  void OnCloseWindow(wxCloseEvent&);
  void OnFilePrint(wxCommandEvent&);
  void OnFilePostSc(wxCommandEvent&);
  void OnFileRaster(wxCommandEvent&);
  void OnFont(wxCommandEvent&);
  void Onleftdown(wxMouseEvent& event);
  void Onrightdown(wxMouseEvent& event);

  PatternKind kind_;
};

// The powder pattern, drawn from the reflection list on every paint; the status bar reads out
// 2-theta, d-spacing and intensity under the pointer.
class powframe : public PatternFrame {
 public:
  powframe(wxFrame* parent, const wxString& title, const wxPoint& position, const wxSize& size,
           long style = wxDEFAULT_FRAME_STYLE);

 protected:
  void paint(DrawTarget& dc, int width, int height) override;

 private:
  void Onmousemove(wxMouseEvent& event);
};

// The precession photograph, painted from the picture laid out for the window; the layer
// behind it is made when the settings change (the command), when the structure changed (at
// the next idle time) and never in a paint.
class preframe : public PatternFrame {
 public:
  preframe(wxFrame* parent, const wxString& title, const wxPoint& position, const wxSize& size,
           long style = wxDEFAULT_FRAME_STYLE);

  void newpattern() override;
  // Identifies and reports the reflection under the client point.
  void Buttonhandler(wxPoint position);

  const PrecessionPicture& picture() const { return picture_; }

 protected:
  void paint(DrawTarget& dc, int width, int height) override;
  void layout() override;
  void pressed(wxPoint position) override { Buttonhandler(position); }

 private:
  void OnIdle(wxIdleEvent& event);

  // What picture_ was laid out for: the layer's serial (0 none), the client size, the line
  // height of the lettering.
  struct LaidOut {
    unsigned serial;
    int width, height, lh;
    bool operator==(const LaidOut&) const = default;
  };
  LaidOut current() const;

  PrecessionPicture picture_;
  LaidOut laidout_{};
};

// The window of `precession` or of the powder pattern, created on `parent` (not shown yet).
PatternFrame* newpatternwindow(bool precession, wxWindow* parent, const wxString& title, const wxPoint& pos,
                               const wxSize& size);
