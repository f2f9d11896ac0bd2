// The graphics window: the structure window with its nine menus, up to three dialog bars
// and the drawing canvas, or its own picture when hardware OpenGL is switched off. There is
// at most one; grframe points to it while it exists.
#pragma once
#include <wx/frame.h>
#include <wx/menu.h>

#include <functional>

#include "core/change.h"
#include "core/uihooks.h"
#include "gui/graxframe.h"

class DBLPanel;
class DBRPanel;
class MulPanel;
class BaseCanvas;
class BaseGLCanvas;
class TextFrame;

class GraxFrame : public wxFrame, private ModeWindow {
 public:
  // The style is not used: the frame always has the library's default frame style.
  GraxFrame(wxFrame* parent, const wxString& title, const wxPoint& pos, const wxSize& size, long style);
  ~GraxFrame() override;

  DBLPanel* leftbar = nullptr;
  DBRPanel* rightbar = nullptr;
  MulPanel* fragbar = nullptr;
  wxMenu* filemenu = nullptr;
  wxMenu* modelmenu = nullptr;
  wxMenu* drawmenu = nullptr;
  wxMenu* cursormenu = nullptr;
  wxMenu* input1menu = nullptr;
  wxMenu* input2menu = nullptr;
  wxMenu* dispmenu = nullptr;
  wxMenu* rotmenu = nullptr;
  wxMenu* setmenu = nullptr;
  wxMenu* helpmenu = nullptr;
  wxMenu* winmenu = nullptr;
  wxMenu* transmenu = nullptr;
  wxMenu* gl3dmenu = nullptr;
  wxMenu* listmenu = nullptr;
  wxMenu* recentmenu = nullptr;
  wxMenuBar* menubar = nullptr;
  wxWindow* powwin = nullptr;
  wxWindow* prewin = nullptr;
  bool textopen[8] = {};
  unsigned char fragshown = 0;
  TextFrame* textwin[8] = {};
  BaseGLCanvas* glcanvas = nullptr;
  BaseCanvas* canvas = nullptr;

  // The picture's redraw request, for the views entry below: marks the scene dirty and
  // invalidates the surface of the mode.
  void redrawgraph();
  // What a change asks of the views (ChangeView bits of core/change.h): each one named that
  // is shown is refreshed.
  void showviews(unsigned views);
  // After each step of a rotation command.
  void afterrot();
  // The drawing area into a new cached picture.
  void copyscreentobm();

  void dodisplaymode(int model);
  void do2d3dmode(int drawing);
  // The right bar's stereo and perspective groups follow the drawing mode and perspective.
  void setrightctrls();

  void doconstraints();
  void DoResize();
  // The client size that shows every control of the bars and a canvas beside them.
  wxSize neededclientsize() const;
  void makecanvas();
  void makeglcanvas();

  // The listing of `slot` (ListingSlot of gui/doccommands.h) from `path` in its text window:
  // a new one while none is open, else the open one reloaded and raised.
  void showlisting(int slot, const wxString& path, const wxString& title);
  // The same for a listing file of the per-user directory, with its kind's title.
  void showlisting(int slot);

  // The window an item of the Window menu raises, null while it is not open.
  wxWindow* windowofitem(int id);

  // Writes the structure (Save As when it has no file yet); true when it was written, and
  // then the title and the recent files follow. The flag is not used.
  bool dosave(int& flag);

  // Animations and full-screen mode (gui/wx/animcommands.cpp). The loops run until stopped.
  void docontinuous();
  void dovibrate(int);
  void dothermalmotion(int);
  // One text field of each bar shown, frozen while a loop runs.
  void freezecontrols();
  void thawcontrols();
  // One stereo-angle step in the stereo drawing modes, with the right bar's field; no redraw.
  void strotup();
  void strotdn();
  // Leaves full-screen mode: by the click menu's Quit (the rotation tool comes back when it
  // was chosen before), or the keyboard way (the window's old rectangle, the tool as it is).
  void leavefullscreen(bool keyboard);
  void OnClickedButFscreen(wxCommandEvent&);
  void onmenufull(wxCommandEvent& event);

  // Event handlers that the bars and tests reach by event.
  void OnButtoncalc(wxCommandEvent& event);
  void OnButtonreplot(wxCommandEvent& event);
  void OnDisplayReplot(wxCommandEvent& event);
  void OnButtonsave(wxCommandEvent& event);
  void OnButtonsaveas(wxCommandEvent& event);
  void OnFileClose(wxCommandEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  void OnQuit(wxCommandEvent& event);
  void OnFilePrint(wxCommandEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnButmovelabel(wxCommandEvent& event);

  // The mouse on the picture the window draws itself (without a canvas).
  void Onleftdown(wxMouseEvent& event);
  void Onleftup(wxMouseEvent& event);
  void Onrightdown(wxMouseEvent& event);
  void Onrightup(wxMouseEvent& event);
  void Ondclick(wxMouseEvent& event);
  void Onmousemove(wxMouseEvent& event);

  // The right bar (gui/wx/viewcommands.cpp). The stereo and perspective fields are read when
  // the user presses Enter in them or leaves them.
  void rescale();  // applies pc: Told::rescaled
  void OnStangle(wxCommandEvent&);
  void OnPerspDist(wxCommandEvent&);
  void Onradiomodes(wxCommandEvent& event);
  void OnClickedCheckclino(wxCommandEvent&);
  void OnClickedButcen(wxCommandEvent&);
  void OnClickedButup(wxCommandEvent&);
  void OnClickedButdn(wxCommandEvent&);
  void OnClickedButorig(wxCommandEvent&);
  void OnClickedButinit(wxCommandEvent&);
  void OnClickedButshow(wxCommandEvent&);
  void OnChoiceInter(wxCommandEvent& event);
  void OnHelpTopics(wxCommandEvent&);

  // Rotation, Transform and the diffraction items of the Display menu.
  void OnRotateCartesianaxes(wxCommandEvent& event);
  void OnRotateVector(wxCommandEvent& event);
  void OnRotateClino(wxCommandEvent& event);
  void OnRotateAlign(wxCommandEvent& event);
  void OnRotateStereo(wxCommandEvent& event);
  void OnRotateSave(wxCommandEvent& event);
  void OnRotateCurrent(wxCommandEvent&);
  void OnRotateContinuous(wxCommandEvent&);
  void OnMovie(wxCommandEvent&);
  void ongentoinp(wxCommandEvent&);
  void ongroups(wxCommandEvent&);
  void onmulstr(wxCommandEvent&);
  void onremsym(wxCommandEvent&);
  void onexpand(wxCommandEvent&);
  // The fragments bar in step with bc.nfrag and bc.dbfrag: removed below two fragments or
  // when switched off, else made when missing and refilled.
  void changefragbar();
  void onclino(wxCommandEvent&);
  void onpowder(wxCommandEvent&);
  void onprecess(wxCommandEvent&);
  // ModeWindow; also after a structure opened or imported brought its own drawing mode.
  void followdrawingmode() override;

 private:
  // The kind of the canvas the window has.
  CanvasKind canvaskind() const;
  // ModeWindow
  void setmodechoice(int mode) override;
  void setdrawchoice(int mode) override;
  void afterdisplaymode() override;
  void afterdrawingmode() override;

  void buildmenus();
  void layoutbars();

  // After a rotation: the right bar's Clino View box.
  void updateclinobox();
  void resetorientation(int k);  // Original (0) and Initial (1)
  void rotationdialog(int id);
  // The open pattern window refreshed, or a new one from its stored rectangle.
  void showpatternwindow(bool precession);

  // Menu ids and buttons that no other entry of the event table takes: they do nothing.
  void pending(wxCommandEvent&) {}
  void OnStartWindowCommand(wxCommandEvent& event);
  void OnMRUFile(wxCommandEvent& event);
  void OnSettingsMenu(wxCommandEvent& event);
  void OnMenuOpen(wxMenuEvent& event);

  void ondisplaydbl(wxCommandEvent&);
  void ondisplaydbr(wxCommandEvent&);
  void ondisplaydbm(wxCommandEvent&);
  void UpdateUIdisplaydbl(wxUpdateUIEvent& event);
  void UpdateUIdisplaydbr(wxUpdateUIEvent& event);
  void UpdateUIdisplaydbm(wxUpdateUIEvent& event);

  void onmodes(wxCommandEvent& event);  // Model and Drawing submenus, by id
  void OnChoiceDisp(wxCommandEvent& event);
  void OnStoiceDisp(wxCommandEvent& event);
  void onmodesid(wxCommandEvent&);
  void onmodesrotation(wxCommandEvent&);
  void UpdateUImodes(wxUpdateUIEvent& event);  // the eleven check marks of the submenus

  // The keyboard state: Esc leaves full-screen mode, Shift runs the key commands.
  void OnGraxIdle(wxIdleEvent& event);
  void onaccel(wxCommandEvent& event);  // the key commands' ids 8210 to 8225

  // Listings and the Window menu (gui/wx/listings.cpp).
  void onlistinput(wxCommandEvent&);
  void onlistatoms(wxCommandEvent&);
  void onlistfaces(wxCommandEvent&);
  void onlisttotals(wxCommandEvent&);
  void onwindowmenu(wxCommandEvent& event);
  void OnUpdatewindowmenu(wxUpdateUIEvent& event);
  // The open text windows stop reporting to this window, which is going.
  void forgetlistings();

  // Commands that open a dialog (gui/wx/dialogcommands.cpp): the after-dialog rules by table,
  // and those with rules of their own.
  void ondialogcommand(wxCommandEvent& event);
  void UpdateUIdialogcommand(wxUpdateUIEvent& event);
  void ontitleaxes(wxCommandEvent& event);
  void onatoms(wxCommandEvent&);
  void onvibmodes(wxCommandEvent& event);  // Vibrational Modes and Thermal Motion
  void onperspective(wxCommandEvent& event);  // Perspective and Stereopair Angle
  void onpdb(wxCommandEvent&);
  void OnClickedButReset(wxCommandEvent&);
  void onplotstate(wxCommandEvent& event);
  void ongeneral(wxCommandEvent& event);  // General Planes, General Lines or Cylinders

  // Output commands: the flag that stops the paints around the output dialog.
  void runoutput(const std::function<int()>& dialog);
  void OnFilePostSc(wxCommandEvent&);
  void OnFileOutput(wxCommandEvent& event);  // pen plotter, raster, VRML, POV-Ray
  void onsctobm(wxCommandEvent&);
  void onexport(wxCommandEvent&);

  void OnButtonrotate(wxCommandEvent& event);  // the six rotation buttons
  void OnButtonprint(wxCommandEvent& event);
  void OnDisplayColor(wxCommandEvent&);
  void OnClickedButtool(wxCommandEvent&);
  void Oncapturelost(wxMouseCaptureLostEvent&);

  wxDECLARE_EVENT_TABLE();
};

extern GraxFrame* grframe;

// The views entry of a change (core/change.h): GraxFrame::showviews on grframe; nothing
// without a window.
void windowchangeviews(const Change& change);
// The right bar's stereo-angle field shows wxgen.stangle; nothing without the right bar.
void setstangle();
// After the preferences changed: the right bar shows the stereo angle ("%g") and the picture
// is redrawn; nothing without the window.
void graphicsafterpreferences();

// The start window's document commands, carried out with the graphics window: Open, a recent
// file (number event.GetId() - 5051), Import by an import code, and the close query of the
// start window (true keeps it open).
void initdoopen();
void doMRUfile(wxCommandEvent& event);
void doopenimport(int code);
bool saveoldquery();

// The graphics window after a structure came in: the existing one brought in step (title,
// canvas, the fragments bar, then Told::shownopened or, `imported`, Told::shownimported), or a
// new one.
void showstructure(bool imported);
// Creates the graphics window at the clamped rectangle bc.wpgraph, titles it
// "ORVEX [" + wxgen.filename + "]" and shows it.
void newmainwin();
// Whether the graphics window exists (the atom list's Coordination and Add Hydrogens need it).
bool graphicswindowpresent();
// Shows BONDS.ORD in the graphics window's coordination text window, made or reloaded.
void showcoordinationlisting();
// The hooks that show the calculation output and the cavity listing in the graphics window's
// text windows.
void listingwindowhooks(UiHooks& hooks);
// The hooks of the transforms: the options dialog of Generated to Input over the graphics
// window, and the upkeep of its fragments bar.
void transformwindowhooks(UiHooks& hooks);
// The full-screen click menu (Cfullscrn) with `parent` and the action chosen; 1 when the
// picture must be redrawn.
int fullscreenmenu(wxWindow* parent);
