// The dialog bars of the graphics window: the left bar (orientation picture, rotation
// buttons, step angle, document commands, model and drawing mode, animations), the right bar
// (mouse tool, clinographic view, centre, rescale, orientation, tools, stereo angle and
// perspective distance, bonds between molecules) and the fragments bar (gui/wx/mulpanel.h). Their
// control events go up to the graphics window, which binds them by id.
#pragma once
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/pen.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/wx/mulpanel.h"

// Control ids of the bars.
enum : int {
  ID_DBL_CC = 8001,  // the six rotation buttons, in button-number order
  ID_DBL_CW = 8002,
  ID_DBL_DN = 8003,
  ID_DBL_UP = 8004,
  ID_DBL_RT = 8005,
  ID_DBL_LF = 8006,
  ID_DBL_STEP = 8007,  // also the right bar's rescale field: look fields up per bar
  ID_DBL_REPLOT = 8009,
  ID_DBL_CALC = 8011,
  ID_DBL_OPEN = 8012,
  ID_DBL_SAVE = 8013,
  ID_DBL_SAVEAS = 8014,
  ID_DBL_PRINT = 8015,
  ID_DBL_MODEL = 8017,
  ID_DBL_DRAWING = 8018,
  ID_DBL_IMPORT = 8021,
  ID_DBL_FULLSCREEN = 8030,
  ID_DBL_DEGREE = 8045,
  ID_DBL_VIBRATE = 8171,
  ID_BAR_HELP = 8175,
  ID_DBL_THERMAL = 8196,
  ID_DBL_MODES = 8197,
  ID_DBR_RESETSCALE = 8010,
  ID_DBR_MOUSE = 8031,
  ID_DBR_CLINO = 8032,
  ID_DBR_CENTER = 8033,
  ID_DBR_UP = 8034,
  ID_DBR_DN = 8035,
  ID_DBR_INTER = 8036,
  ID_DBR_SHOWALL = 8037,
  ID_DBR_TOOL = 8038,
  ID_DBR_MOVELABEL = 8039,
  ID_DBR_INITIAL = 8040,
  ID_DBR_ORIGINAL = 8041,
  ID_DBR_STANGLE = 8047,
  ID_DBR_PERSPDIST = 8048,
  ID_DBR_PERSPBOX = 8050,
  ID_DBR_STEREOBOX = 8051,
};

// Layout constants of the bars, pixels.
extern int hbut, interbutv, interbuth, bmsiz;

// A number as the bars' fields show it: "%7.2f".
wxString fixed2(double value);

// A number field of a bar. Its "%7.2f" text is wider than the narrow field, and GTK shows the
// start of a text too wide, the leading blanks: the digits are kept in sight instead (right
// aligned, little inner padding, scrolled to the end after each write).
wxTextCtrl* numberfield(wxWindow* bar, int id, const wxString& text, const wxPoint& pos, const wxSize& size,
                        long style = 0);
// Writes `text` into a field made by numberfield, its end in sight.
void setfield(wxTextCtrl* field, const wxString& text);

class DBLPanel : public wxPanel {
 public:
  DBLPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, int style, const wxString& name);

  wxTextCtrl* steptext = nullptr;
  wxChoice* modechoice = nullptr;
  wxChoice* drawchoice = nullptr;
  wxPen thinpen;
  wxPen thickpen;

  // Selects the item of a mode in a choice, keeping the item shown for modes it lacks.
  void showmodes();

 private:
  void OnPaint(wxPaintEvent& event);
  void OnButtonhelp(wxCommandEvent& event);
  void OnButtonmodes(wxCommandEvent& event);
  void OnButtonthermal(wxCommandEvent& event);
  void OnButtonanimate(wxCommandEvent& event);
  wxDECLARE_EVENT_TABLE();
};

class DBRPanel : public wxPanel {
 public:
  DBRPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, int style, const wxString& name);

  wxRadioBox* modebox = nullptr;
  wxCheckBox* clinocheck = nullptr;
  wxTextCtrl* rescaletext = nullptr;
  wxTextCtrl* stereotext = nullptr;
  wxStaticBox* stereobox = nullptr;
  wxStaticText* stereolabel = nullptr;
  wxTextCtrl* persptext = nullptr;
  wxStaticBox* perspbox = nullptr;
  wxStaticText* persplabel = nullptr;
  wxChoice* interchoice = nullptr;
  wxButton* helpbutton = nullptr;

 private:
  void OnButtonhelp(wxCommandEvent& event);
  wxDECLARE_EVENT_TABLE();
};
