// The commands that the start window's menus and buttons run in other windows: New, Open,
// recent files and Import with the structure window, the import filters and the settings
// dialogs. Open, recent files and Import are the real commands (gui/); the others still
// stand for their commands: they record their call (for tests), do nothing else and return
// what a cancelled command returns.
#pragma once
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <functional>
#include <string>

// ---- New, Open, recent files and Import (with the structure window)
void initdonew();                     // New: save-changes query, new-data wizard, window
void initdoopen();                    // Open: save-changes query, chooser and read, window
void doMRUfile(wxCommandEvent& event);  // recent file number event.GetId() - 5051
// Import by a chosen import code: save-changes query, the filter, the common step, window.
void doopenimport(int code);
// Close query of the start window: true keeps it open (Cancel).
bool saveoldquery();

// ---- settings dialogs: dodialog returns 1 when the dialog ended with OK
class Cprefsnote {  // preferences notebook
 public:
  int dodialog(wxWindow* parent);
};
class Cpsset {  // PostScript settings
 public:
  int dodialog(wxWindow* parent);
};
class Cppset {  // pen-plotter settings
 public:
  int dodialog(wxWindow* parent);
};
class Cpalet {  // palette
 public:
  int dodialog(wxWindow* parent);
};
// The colour chooser: the caller puts the packed colour into wxgen.curcolor; 1 after OK with
// the chosen colour there, 0 after Cancel (the stub: always 0, nothing changes).
class Cpalcols {
 public:
  int dodialog(const char* what, wxWindow* parent);
};

// ---- dialogs of the space-group notebook's Shubnikov page: 1 after OK
class Cvector {  // atom vectors
 public:
  int dodialog(wxWindow* parent);
};
class Cmaglab {  // Shubnikov labels
 public:
  int dodialog(wxWindow* parent);
};

// ---- dialogs the input atom list opens: dodialog returns 1 when the dialog ended with OK
// The read-only protein attributes of input atom n (from 1); 1 after OK.
class Cprotdat {
 public:
  int dodialog(int n, wxWindow* parent);
};

// ---- graphics window
// The molecule search from the seed bc.fndseedgen / bc.fndseedkind; the molecule found is
// number bc.nmolec (the stub records "fndmol()").
void fndmol();
// Deletes fragment `n` (from 1) after asking "Delete fragment number %d ?"; 1 when deleted
// (the stub records "delstr(n)" and answers as Cancel, 0).
int delstr(int n);
// The dialogs of the graphics window's commands that come with their own subsystems: records
// "<name>::dodialog" and returns `cancelled`, what the dialog returns when cancelled.
int dialogstub(const char* name, int cancelled = 0);
// After the preferences changed: the graphics window, when there is one, shows the stereo
// angle in its right dialog bar ("%g") and redraws.
void graphicsafterpreferences();

// ---- Rotation, Transform and diffraction commands
// Generated to Input: the conversion dialog and the conversion; true when it converted (the
// stub: false).
bool calcin();
// Remove Crystal Symmetry.
void nosym();
// Powder Diffraction dialog and calculation: -1 after Cancel, 0 for a graph, 1 for a listing
// (the stub: -1).
int dopowder(wxWindow* parent);
// A pattern window (the powder pattern, or the precession pattern when `precession`), shown
// by its caller; it keeps bc.powopen or bc.precopen set while it lives. The stub is an empty
// frame with the title.
wxFrame* newpatternwindow(bool precession, wxWindow* parent, const wxString& title, const wxPoint& pos,
                          const wxSize& size);
// Show All: asks to make the non-plotting atoms plotting again (the stub: nothing).
void restoreatoms();
// After the number of structures changed: the fragments bar made, refilled or removed.
void changenstr();

// ---- 3-D drawing into the current OpenGL context
// Prepares a frame of half sizes xcentre x ycentre: the screen scale, fonts, quadrics.
void setup3d(double xcentre, double ycentre);
// Draws the scene (the stub: clears to wxgen.backcolor when `screen`, through the function
// tests install, if any). The arguments: left x, half width, half height, lower y, upper y.
void ComDraw3d(double x, double halfwidth, double halfheight, double lowery, double uppery, int screen);
void cleanup3d();
// Tests draw their own scene: called in place of the stub's clearing; an empty function
// restores it.
void setComDraw3d(std::function<void(double, double, double, double, double, int)> draw);

// Tests answer for a dialog or operation that stands in for its command: `name` as
// recorded without "::dodialog" ("Cprecess", "dopowder"); clearStubAnswers forgets them.
void setStubAnswer(const std::string& name, int answer);
void clearStubAnswers();

// Tests see each command's call as text, such as "doopenimport(19)"; an empty function stops it.
void setStubRecorder(std::function<void(const std::string&)> recorder);
// Each command, stub or real, reports its call here first.
void recordcommand(const std::string& call);
