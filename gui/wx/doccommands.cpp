// The document commands: Open, a recent file and Import (from the start window and the
// graphics window), Calculate, Replot, Save, Save As, Close and Exit of the graphics window.
#include <wx/wx.h>

#include "calc/calccommand.h"
#include "core/commandchanges.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "core/wx/cursors.h"
#include "core/wx/initframe.h"
#include "core/wx/menus.h"
#include "gui/doccommands.h"
#include "gui/graxframe.h"
#include "gui/wx/canvas.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/graxframe.h"
#include "import/impcommand.h"
#include "import/impdispatch.h"
#include "import/imprecords.h"
#include "strfile/openfile.h"
#include "strfile/savefile.h"
#include "strfile/wx/openfile.h"
#include "view/fragments.h"

namespace {

// The file name is held as UTF-8 and converted here, so names with accents survive; "quartz.str"
// gives "ORVEX [quartz.str]".
wxString windowtitle() { return wxString("ORVEX [") + wxString::FromUTF8(wxgen.filename) + "]"; }

}  // namespace

// Without a graphics window, newmainwin builds one that sets its own title, canvas and bars from
// the new structure. A window already open has to be brought into line piece by piece.
void showstructure(bool imported) {
  if (!grframe) {
    newmainwin();
  } else {
    grframe->SetTitle(windowtitle());
    // The canvas may be replaced here by one of another kind, so this comes before DoResize, which
    // sizes the canvas that exists.
    grframe->followdrawingmode();
    grframe->DoResize();
    if (grframe->leftbar) grframe->leftbar->showmodes();
    changenstr();  // the fragments bar comes and goes with the file
    tell(imported ? Told::shownimported : Told::shownopened);
  }
  grframe->setrightctrls();
  (void)incompletepolyhedranotice();
}

// ---- Open, recent files, Import

void initdoopen() {
  recordcommand("initdoopen()");
  if (!savechangesquery()) return;
  bc.savedmode = bc.dispmode;
  const int result = openafile(0);
  // The mode read from the file is handed to dodisplaymode as a request, with the old mode back in
  // place, so the change takes the same path as one made by the user.
  if (grframe && bc.dispmode != bc.savedmode) {
    const int filemode = bc.dispmode;
    bc.dispmode = bc.savedmode;
    grframe->dodisplaymode(filemode);
  }
  if (result == 0) return;
  // Must be noted before showstructure, which creates the window and so makes grframe non-null.
  const bool created = grframe == nullptr;
  showstructure(false);
  if (created && result == 2 && bc.calcout == 2) uihooks().showcalcoutput(bc.calcoutfile);
  wxgen.filehist.add(wxgen.filepath);
  refreshfilehistorymenus();
}

void doMRUfile(wxCommandEvent& event) {
  recordcommand("doMRUfile(" + std::to_string(event.GetId()) + ")");
  if (!savechangesquery()) return;
  // The menu ids start at 5051, so id 5053 is entry 2; an id outside the list is ignored.
  const int index = event.GetId() - 5051;
  if (index < 0 || index >= static_cast<int>(wxgen.filehist.files.size())) return;
  const std::string name = wxgen.filehist.files[index];
  if (name.empty()) return;
  if (openstrfile(name) == 0) return;
  showstructure(false);
}

void doopenimport(int code) {
  recordcommand("doopenimport(" + std::to_string(code) + ")");
  if (!savechangesquery()) return;
  if (!switchimport(code)) {
    // The picture may have been painted while the structure was set aside.
    tell(Told::importrefused);
    return;
  }
  if (code == IMPGAUSSLOG || code == IMPADF) bc.hasvib = 1;
  doimport();
  showstructure(true);
  wxgen.filehist.add(wxgen.filepath);
  refreshfilehistorymenus();
}

// True means the user kept the old structure, the reverse of savechangesquery; with nothing loaded
// or no window there is nothing to ask and the result is false.
bool saveoldquery() {
  recordcommand("saveoldquery()");
  if (wxgen.datastate < DataState::read || !grframe) return false;
  return !savechangesquery();
}

// ---- the graphics window's document commands

// The calculation tells its views itself.
void GraxFrame::OnButtoncalc(wxCommandEvent&) {
  if (!calccommand()) return;
  (void)incompletepolyhedranotice();
  if (bc.dbright && rightbar && rightbar->clinocheck) rightbar->clinocheck->SetValue(wxgen.clinoon != 0);
}

void GraxFrame::OnButtonreplot(wxCommandEvent&) {
  // A rotation still pending is applied first, so that the views are told of the replot with the
  // final orientation.
  if (bc.replotpend) rotate();
  tell(Told::replot);
}

void GraxFrame::OnDisplayReplot(wxCommandEvent&) {
  if (bc.replotpend) rotate();
  tell(Told::replotmenu);
}

bool GraxFrame::dosave(int&) {
  if (!::dosave()) return false;
  SetTitle(windowtitle());
  refreshfilehistorymenus();
  return true;
}

void GraxFrame::OnButtonsave(wxCommandEvent&) {
  if (wxgen.datastate > DataState::read && saveor() == MB_CANCEL) return;
  int flag = 0;
  (void)dosave(flag);
}

void GraxFrame::OnButtonsaveas(wxCommandEvent&) {
  if (wxgen.datastate > DataState::read && saveor() == MB_CANCEL) return;
  if (!saveas()) return;
  SetTitle(windowtitle());
  refreshfilehistorymenus();
}

void GraxFrame::OnFileClose(wxCommandEvent&) { Close(true); }

void GraxFrame::OnCloseWindow(wxCloseEvent&) {
  // The animation loops stop at their next step.
  if (realcontinuous) wxgen.stopreq = 1;
  // Returning without Destroy keeps the window open with its structure.
  if (!savechangesquery()) return;
  // Destroy deletes a frame later, in idle time, so events can still arrive; handlers that test
  // datastate then find no structure.
  wxgen.datastate = DataState::none;
  const wxPoint pos = GetPosition();
  const wxSize size = GetSize();
  bc.wpgraph = {pos.x, pos.y, size.x, size.y, bc.wpgraph.open};
  if (recentmenu) {
    removefilehistorymenu(recentmenu);
    // Cleared so that the destructor does not remove the menu from the file history a second time.
    recentmenu = nullptr;
  }
  Hide();
  Destroy();
  if (iniframe) iniframe->SetCursor(cursorOf(wxgen.curarrow));
}

void GraxFrame::OnQuit(wxCommandEvent&) {
  if (askyesno("Are you sure you want to quit ORVEX? ", "") != MB_YES) return;
  if (iniframe) iniframe->Close();
}
