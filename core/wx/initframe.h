// The start window: the first window of the program and the parent of the graphics window,
// with the File, Settings and Help menus and a panel offering New, Open, Import, Quit and
// Help while no structure is shown. Its commands are free functions taking the window they
// run from, so that the graphics window binds the same commands to its own menus.
#pragma once
#include <wx/choice.h>
#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>

// Ids of the start window's menus and buttons.
enum : int {
  ID_INIT_NEW = 18436,
  ID_INIT_QUIT = 18437,
  ID_INIT_OPEN = 18438,
  ID_INIT_HELPTOPICS = 18439,
  ID_INIT_IMPORT = 18440,
  ID_INIT_PAGESETUP = 18441,
  ID_INIT_RECENT = 18443,
  ID_INIT_BUTQUIT = 18456,
  ID_INIT_BUTNEW = 18457,
  ID_INIT_BUTOPEN = 18458,
  ID_INIT_BUTIMPORT = 18459,
  ID_INIT_BUTHELP = 18460,
  ID_INIT_IMPCHOICE = 18472,
  ID_INIT_ABOUT = 24561,
};

class InitPanel : public wxPanel {
 public:
  InitPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
            const wxString& name);
  wxChoice* impchoice = nullptr;  // the import formats of the list
};

class InitFrame : public wxFrame {
 public:
  InitFrame(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size);
  ~InitFrame() override;

  // Import with code `code` (the import dispatch).
  void openimport(int code);

  InitPanel* panel = nullptr;
  wxMenu* filemenu = nullptr;
  wxMenu* helpmenu = nullptr;
  wxMenu* recentmenu = nullptr;
  wxMenu* settingsmenu = nullptr;
  wxMenuBar* menubar = nullptr;

 private:
  void OnHelpButton(wxCommandEvent&);
  void OnNew(wxCommandEvent&);
  void OnQuit(wxCommandEvent&);
  void OnOpen(wxCommandEvent&);
  void OnAbout(wxCommandEvent&);
  void OnHelpTopics(wxCommandEvent&);
  void OnCloseWindow(wxCloseEvent&);
  void OnButImport(wxCommandEvent&);
  void OnPageSetup(wxCommandEvent&);
  void OnMRUFile(wxCommandEvent&);
  void OnSettingsMenu(wxCommandEvent&);
  void OnPanelImport(wxCommandEvent&);
  void OnMenuOpen(wxMenuEvent&);

  wxDECLARE_EVENT_TABLE();
};

// The start window; null before start-up and once it is destroyed.
extern InitFrame* iniframe;

// Opens the start window ("ORVEX Startup Window") at the clamped rectangle of
// wxgen.startwin, with its panel, and shows it.
InitFrame* openstartwindow();

// ---- commands shared with the graphics window; `window` is the dialog parent
void appnew();
void appopen();
void appbutimport(wxWindow* window);  // the import-format dialog, then the import
void appmrufile(wxCommandEvent& event);
void apppagesetup(wxWindow* window);
void appabout();
void appquit(wxWindow* window);  // a forced close request to `window`

// The page set-up data the dialog starts from (margins in millimetres from wxgen, paper
// wxgen.paperid in its own size, orientation paperlandscape), and what is taken back
// from it into wxgen.
wxPageSetupDialogData pagesetupdata();
void takepagesetup(const wxPageSetupDialogData& data);
