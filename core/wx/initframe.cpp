// The start window and the commands it shares with the graphics window.
#include "core/wx/initframe.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/paper.h>
#include <wx/printdlg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

#include "core/newcommand.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/startup.h"
#include "core/uimessages.h"
#include "core/wx/cursors.h"
#include "core/wx/dialogutil.h"
#include "core/wx/helpconnection.h"
#include "core/wx/menus.h"
#include "core/wx/windowcommands.h"
#include "settings/pagesetup.h"

// Builds the start window and carries out its commands, most of them by passing them on to the
// window hooks or to free functions that take the window they act on. openstartwindow creates the
// frame, then the panel, then fits the frame to the panel's scaled layout before showing it. Menu
// and button events arrive through the event table in short handlers. Choices and geometry live in
// wxgen: the panel reads its import list from there, closing stores the window rectangle there,
// and page set-up is converted from it and back.
InitFrame* iniframe = nullptr;

// ---- the panel

namespace {

// Rows of the panel: 26 high, the first at y = 6, the next 30 lower, then 34 apart.
constexpr int rowy[] = {6, 36, 70, 104, 138, 172};
constexpr int buttonx = 14, textx = 104;

// The start picture; without the file (reported once at start) a clear 10 x 10 bitmap, so
// that its place shows the window colour.
wxBitmap startpicture() {
  // The bitmap starts as a fully transparent image and is replaced only when the file exists and
  // loads as a PNG, so the caller gets a usable bitmap in every case. An alpha of 0 in all 100
  // pixels is what makes it clear.
  wxImage clear(10, 10);
  clear.InitAlpha();
  std::fill_n(clear.GetAlpha(), 10 * 10, static_cast<unsigned char>(0));
  wxBitmap bitmap(clear);
  wxString file = wxString::FromUTF8(Paths::programFile("DEFAULT.PNG"));
  if (!wxFileName::FileExists(file)) return bitmap;
  // Silences the library's own message about a damaged picture; the clear bitmap is then returned.
  wxLogNull quiet;
  wxImage image;
  if (image.LoadFile(file, wxBITMAP_TYPE_PNG) && image.IsOk()) bitmap = wxBitmap(image);
  return bitmap;
}

}  // namespace

InitPanel::InitPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
  const wxString appname = wxString::FromUTF8(wxgen.appname);
  // The control is not stored: its parent, this panel, owns and deletes it.
  auto text = [this](const wxString& label, int x, int y, int width) {
    new wxStaticText(this, wxID_ANY, label, wxPoint(x, y), wxSize(width, 26));
  };
  auto button = [this](int id, const wxString& label, int y) {
    new wxButton(this, id, label, wxPoint(buttonx, y), wxSize(80, 26));
  };
  text("No data present - select option below", 14, rowy[0], 260);
  button(ID_INIT_BUTNEW, "New", rowy[1]);
  text("Enter a new data set", textx, rowy[1], 150);
  button(ID_INIT_BUTOPEN, "Open", rowy[2]);
  text("Open an old data file", textx, rowy[2], 150);
  button(ID_INIT_BUTIMPORT, "Import", rowy[3]);
  // The default is written into wxgen itself, not just used for this label, so later readers of
  // implabel see it too.
  if (wxgen.implabel.empty()) wxgen.implabel = "Import a structure file";
  text(wxString::FromUTF8(wxgen.implabel), textx, rowy[3], 150);

  wxArrayString names;
  // The count is capped at NIMPLIST, so that a larger nimplist does not read past the list.
  // OnPanelImport applies the same limit, which keeps a choice index and an import code index
  // equal.
  for (int i = 0; i < std::min(wxgen.nimplist, NIMPLIST); ++i) names.Add(wxString::FromUTF8(wxgen.implist[i]));
  impchoice = new wxChoice(this, ID_INIT_IMPCHOICE, wxPoint(262, rowy[3]), wxSize(120, 26), names);
  // GTK shortens an item the choice cannot hold ("Free-Form..."): as wide as its widest item
  // needs, in the layout's pixels.
  const int choicewidth = std::max(120, layoutbestwidth(impchoice));
  // The layout's 120 is the lower limit: a best width of 90 gives 120, one of 150 gives 150. This
  // must come before scalelayout, as the width is still in unscaled layout pixels.
  impchoice->SetMinSize(wxSize(choicewidth, 26));
  impchoice->SetSize(choicewidth, 26);
  // An impsel outside the list leaves the choice without a selection.
  if (wxgen.impsel >= 0 && wxgen.impsel < static_cast<int>(names.size())) impchoice->SetSelection(wxgen.impsel);

  button(ID_INIT_BUTQUIT, "Quit", rowy[4]);
  text("Exit " + appname, textx, rowy[4], 130);
  button(ID_INIT_BUTHELP, "Help", rowy[5]);
  new wxStaticBitmap(this, wxID_ANY, startpicture(), wxPoint(10, 216));
  // The pixels of the layout grow with a larger font, so that no label is cut.
  scalelayout(this);
}

// ---- the frame

wxBEGIN_EVENT_TABLE(InitFrame, wxFrame)
  EVT_BUTTON(ID_INIT_BUTHELP, InitFrame::OnHelpButton)
  EVT_MENU(ID_INIT_NEW, InitFrame::OnNew)
  EVT_MENU(ID_INIT_QUIT, InitFrame::OnQuit)
  EVT_MENU(ID_INIT_OPEN, InitFrame::OnOpen)
  EVT_MENU(ID_INIT_ABOUT, InitFrame::OnAbout)
  EVT_MENU(ID_INIT_HELPTOPICS, InitFrame::OnHelpTopics)
  EVT_CLOSE(InitFrame::OnCloseWindow)
  EVT_BUTTON(ID_INIT_BUTQUIT, InitFrame::OnQuit)
  EVT_MENU(ID_INIT_IMPORT, InitFrame::OnButImport)
  EVT_MENU(ID_INIT_PAGESETUP, InitFrame::OnPageSetup)
  EVT_MENU_RANGE(ID_RECENT_FIRST, ID_RECENT_LAST, InitFrame::OnMRUFile)
  EVT_MENU_RANGE(ID_SETTINGS_FIRST, ID_SETTINGS_LAST, InitFrame::OnSettingsMenu)
  EVT_BUTTON(ID_INIT_BUTNEW, InitFrame::OnNew)
  EVT_BUTTON(ID_INIT_BUTOPEN, InitFrame::OnOpen)
  EVT_BUTTON(ID_INIT_BUTIMPORT, InitFrame::OnPanelImport)
  EVT_MENU_OPEN(InitFrame::OnMenuOpen)
wxEND_EVENT_TABLE()

InitFrame::InitFrame(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(parent, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
  myseticon(this, wxgen.buildname.c_str());
  const wxString appname = wxString::FromUTF8(wxgen.appname);

  filemenu = new wxMenu;
  filemenu->Append(ID_INIT_NEW, "&New\tCtrl+N", "Enter data for a new " + appname + " file");
  filemenu->Append(ID_INIT_OPEN, "&Open\tCtrl+O", "");
  filemenu->AppendSeparator();
  recentmenu = new wxMenu;
  filemenu->Append(ID_INIT_RECENT, "&Open Recent File", recentmenu, "");
  // The shared file history keeps a pointer to this menu from here on; the destructor has to take
  // it out again.
  usefilehistorymenu(recentmenu);
  filemenu->AppendSeparator();
  filemenu->Append(ID_INIT_IMPORT, "&Import File...", "Import a data file");
  filemenu->AppendSeparator();
  filemenu->Append(ID_INIT_PAGESETUP, "&Page Set&up...", "");
  filemenu->AppendSeparator();
  filemenu->Append(ID_INIT_QUIT, "E&xit\tCtrl+X", "");

  settingsmenu = new wxMenu;
  makesettingsmenu(settingsmenu);

  helpmenu = new wxMenu;
  helpmenu->Append(ID_INIT_HELPTOPICS, "&" + appname + " Help Topics...\tCtrl+H", "Show Help Topics");
  helpmenu->AppendSeparator();
  helpmenu->Append(ID_INIT_ABOUT, "&About " + appname + "...\tCtrl+A", "Show About dialog");

  menubar = new wxMenuBar;
  menubar->Append(filemenu, "&File");
  menubar->Append(settingsmenu, "&Settings");
  menubar->Append(helpmenu, "&Help");
  SetMenuBar(menubar);
  // F1 is the desktop's help key; it opens the contents, as the Help menu does.
  wxAcceleratorEntry help(wxACCEL_NORMAL, WXK_F1, ID_INIT_HELPTOPICS);
  SetAcceleratorTable(wxAcceleratorTable(1, &help));
  setStartWindowForCursor(this);
}

InitFrame::~InitFrame() {
  // Done while the menu still exists, since the frame deletes its menu bar and submenus only after
  // this body. Left in, the history would later update a deleted menu.
  removefilehistorymenu(recentmenu);
  setStartWindowForCursor(nullptr);
  if (iniframe == this) iniframe = nullptr;
}

void InitFrame::openimport(int code) { windowcommands().doopenimport(code); }

void InitFrame::OnHelpButton(wxCommandEvent&) { ViewHelpFile("index.htm"); }
void InitFrame::OnHelpTopics(wxCommandEvent&) { ViewHelpFile("index.htm"); }
void InitFrame::OnNew(wxCommandEvent&) { appnew(); }
void InitFrame::OnOpen(wxCommandEvent&) { appopen(); }
void InitFrame::OnQuit(wxCommandEvent&) { appquit(this); }
void InitFrame::OnAbout(wxCommandEvent&) { appabout(); }
void InitFrame::OnButImport(wxCommandEvent&) { appbutimport(this); }
void InitFrame::OnPageSetup(wxCommandEvent&) { apppagesetup(this); }
void InitFrame::OnMRUFile(wxCommandEvent& event) { appmrufile(event); }
// Turns the menu id into the index of the settings command: ID_SETTINGS_FIRST + 2 runs command 2.
void InitFrame::OnSettingsMenu(wxCommandEvent& event) { appdosettings(event.GetId() - ID_SETTINGS_FIRST); }

// A selection in the panel replaces the remembered impsel; with none selected the remembered one
// is used. The index is checked again before it picks the import code, as impsel may come from
// elsewhere, and an invalid one does nothing.
void InitFrame::OnPanelImport(wxCommandEvent&) {
  int sel = panel && panel->impchoice ? panel->impchoice->GetSelection() : wxNOT_FOUND;
  if (sel != wxNOT_FOUND) wxgen.impsel = sel;
  if (wxgen.impsel < 0 || wxgen.impsel >= std::min(wxgen.nimplist, NIMPLIST)) return;
  openimport(wxgen.impcode[wxgen.impsel]);
}

// Brings the recent-files menus up to date just before one is seen, as the program may have
// changed wxgen.filehist since. Skip lets the library's own handling of the event go on.
void InitFrame::OnMenuOpen(wxMenuEvent& event) {
  refreshfilehistorymenus();
  event.Skip();
}

void InitFrame::OnCloseWindow(wxCloseEvent& event) {
  // A nonzero answer keeps the window open. That holds for the forced close of appquit too, but
  // such an event cannot be vetoed, so Veto is called only where CanVeto allows it.
  if (windowcommands().saveoldquery()) {
    if (event.CanVeto()) event.Veto();
    return;
  }
  wxPoint pos = GetPosition();
  wxSize size = GetSize();
  wxgen.startwin = {pos.x, pos.y, size.x, size.y, 0};
  // Destroy may delete a frame only later, when pending events are done. Clearing the pointer now
  // keeps other code from using a window that is on its way out; the destructor's test then finds
  // nothing left to clear.
  if (iniframe == this) iniframe = nullptr;
  Destroy();
}

InitFrame* openstartwindow() {
  _winpos r = startwindowrect();
  iniframe = new InitFrame(nullptr, wxString::FromUTF8(wxgen.appname) + " Startup Window", wxPoint(r.x, r.y),
                           wxSize(r.width, r.height));
  iniframe->panel = new InitPanel(iniframe, wxID_ANY, wxPoint(0, 0), wxSize(800, 600), 0, "StartUp");
  if (layoutscale() > 1) {
    // The stored size is one for the layout's own font: with a larger one the window grows
    // to hold the grown layout, so that the start picture is not cut off.
    wxRect used;
    // Joins the rectangles of all controls into the area the grown layout really covers.
    for (wxWindow* child : iniframe->panel->GetChildren()) used.Union(child->GetRect());
    const wxSize client = iniframe->GetClientSize();
    const int margin = used.GetLeft();
    // GetRight is the last pixel inside the rectangle, hence the + 1. With controls from x = 10 to
    // x = 500 the client area becomes at least 500 + 1 + 10 = 511 wide, the left margin repeated
    // on the right. The same margin is used at the bottom, and a window that is already larger
    // keeps its size.
    iniframe->SetClientSize(std::max(client.x, used.GetRight() + 1 + margin),
                            std::max(client.y, used.GetBottom() + 1 + margin));
  }
  showframe(iniframe);
  return iniframe;
}

// ---- shared commands

void appnew() { initdonew(); }
void appopen() { windowcommands().initdoopen(); }
void appmrufile(wxCommandEvent& event) { windowcommands().doMRUfile(event); }

void appbutimport(wxWindow* window) {
  const int code = windowcommands().importformatdialog(window);
  // Cancel gives -1; 0 is a valid import code and must pass.
  if (code >= 0) windowcommands().doopenimport(code);
}

void appabout() {
  msgbox(wxgen.version + "\n" + wxgen.appname + ": crystal and molecular structures, by KestrelSoftware",
         "About " + wxgen.appname, MB_OK | MB_ICON_INFORMATION);
}

void appquit(wxWindow* window) { window->Close(true); }

// Together with takepagesetup this forms a round trip: margins go to millimetres here and back
// through mmtomargin there, so a field added to one must be added to the other.
wxPageSetupDialogData pagesetupdata() {
  wxPrintData print;
  print.SetPaperId(static_cast<wxPaperSize>(wxgen.paperid));
  print.SetOrientation(paperlandscape ? wxLANDSCAPE : wxPORTRAIT);
  wxPageSetupDialogData data(print);
  data.SetMarginTopLeft(wxPoint(margintomm(wxgen.marginleft), margintomm(wxgen.margintop)));
  data.SetMarginBottomRight(wxPoint(margintomm(wxgen.marginright), margintomm(wxgen.marginbottom)));
  data.SetPaperId(static_cast<wxPaperSize>(wxgen.paperid));
  // The size of the paper chosen, not always that of US Letter.
  const wxPrintPaperType* paper = wxThePrintPaperDatabase ? wxThePrintPaperDatabase->FindPaperType(
                                                                static_cast<wxPaperSize>(wxgen.paperid))
                                                          : nullptr;
  // 216 x 280 mm stands in when there is no paper database or it does not know the paper id.
  data.SetPaperSize(paper ? paper->GetSizeMM() : wxSize(216, 280));
  return data;
}

// In the dialog data x holds the left or right margin and y the top or bottom one. Paper and
// orientation come from the print data inside it.
void takepagesetup(const wxPageSetupDialogData& data) {
  wxgen.paperid = static_cast<int>(data.GetPrintData().GetPaperId());
  paperlandscape = data.GetPrintData().GetOrientation() == wxLANDSCAPE ? 1 : 0;
  wxgen.marginleft = mmtomargin(data.GetMarginTopLeft().x);
  wxgen.margintop = mmtomargin(data.GetMarginTopLeft().y);
  wxgen.marginright = mmtomargin(data.GetMarginBottomRight().x);
  wxgen.marginbottom = mmtomargin(data.GetMarginBottomRight().y);
}

void apppagesetup(wxWindow* window) {
  wxPageSetupDialogData data = pagesetupdata();
  wxPageSetupDialog dialog(window, &data);
  dialog.ShowModal();  // Cancel too leaves the margins as the dialog data hold them
  // Read from the dialog, which works on its own copy; the local data still holds the starting
  // values.
  takepagesetup(dialog.GetPageSetupDialogData());
}
