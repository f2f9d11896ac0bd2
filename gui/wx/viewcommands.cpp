// The graphics window's view commands: the right bar (mouse tool, Clino View, centre,
// rescale, orientation, Show All, stereo angle, perspective distance, bonds between
// molecules), the Rotation and Transform menus, and the clinographic, powder and precession
// items of the Display menu.
#include <wx/wx.h>

#include <string>

#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "core/wx/cursors.h"
#include "core/wx/dialogutil.h"
#include "core/wx/helpconnection.h"
#include "diffraction/wx/cpowder.h"
#include "diffraction/wx/cprecess.h"
#include "diffraction/wx/patternframe.h"
#include "display/plotstatus.h"
#include "gui/doccommands.h"
#include "gui/fullscreen.h"
#include "gui/graxframe.h"
#include "gui/viewcommands.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/graxframe.h"
#include "output/wx/stubs.h"
#include "view/gentoinput.h"
#include "view/removesymmetry.h"
#include "view/wx/calign.h"
#include "view/wx/cautorot.h"
#include "view/wx/ccartrot.h"
#include "view/wx/ccurorient.h"
#include "view/wx/cexpand.h"
#include "view/wx/cfindgrp.h"
#include "view/wx/cgeninput.h"
#include "view/wx/cremrot.h"
#include "view/wx/cstrot.h"
#include "view/wx/cvecrot.h"
#include "view/wx/stubs.h"

namespace {

std::string textof(const wxTextCtrl* field) { return std::string(field->GetValue().utf8_str()); }

// A field the user changed (the program's own texts are not read back), taken as read.
bool takeedit(wxTextCtrl* field) {
  if (!field || !field->IsModified()) return false;
  field->DiscardEdits();
  return true;
}

}  // namespace

// ---- the transforms' hooks

namespace {

int geninputdialog(int thermal, int nonplotting, int incomplete, int vectors) {
  return Cgeninput().dodialog(thermal, nonplotting, incomplete, vectors != 0, grframe) ? 1 : 0;
}

void fragmentsbar() {
  if (grframe) grframe->changefragbar();
}

}  // namespace

void transformwindowhooks(UiHooks& hooks) {
  hooks.geninput = geninputdialog;
  hooks.fragmentsbar = fragmentsbar;
}

// ---- right bar

void GraxFrame::OnStangle(wxCommandEvent&) {
  if (!rightbar || !takeedit(rightbar->stereotext)) return;
  if (stanglefield(textof(rightbar->stereotext))) redrawgraph();
}

void GraxFrame::OnPerspDist(wxCommandEvent&) {
  if (!rightbar || !takeedit(rightbar->persptext)) return;
  if (perspdistfield(textof(rightbar->persptext))) redrawgraph();
}

void GraxFrame::Onradiomodes(wxCommandEvent& event) {
  if (!rightbar) return;
  if (event.GetSelection() == 0) {
    SetCursor(cursorOf(wxgen.curcross));
    wxgen.mousemode = MouseMode::identify;
    wxgen.mousetool = MouseTool::identify;
    savecursor = 0;
    wxgen.tempskel = 0;
  } else {
    SetCursor(cursorOf(wxgen.curcust2));
    wxgen.mousemode = MouseMode::rotate;
    wxgen.mousetool = MouseTool::rotate;
    savecursor = 1;
  }
}

void GraxFrame::refreshorientbox() {
  if (bc.dbleft && leftbar)
    leftbar->RefreshRect(wxRect(bc.dblrect.x, bc.dblrect.y, bc.dblrect.width, bc.dblrect.height), true);
}

void GraxFrame::updateclinobox() {
  if (bc.dbright && rightbar && rightbar->clinocheck) rightbar->clinocheck->SetValue(wxgen.clinoon != 0);
}

void GraxFrame::OnClickedCheckclino(wxCommandEvent&) {
  clinotoggle();
  redrawgraph();
  refreshorientbox();
  wxgen.modified = 1;
}

void GraxFrame::OnClickedButcen(wxCommandEvent&) {
  if (wxgen.datastate < DataState::calculated) return;
  if (msgbox("Next click in graphics window will define a new center point", "", MB_OK | MB_CANCEL) == MB_OK)
    wxgen.mousemode = MouseMode::centre;
  wxgen.modified = 1;
}

void GraxFrame::rescale() {
  applyrescale();
  redrawgraph();
}

void GraxFrame::OnClickedButup(wxCommandEvent&) {
  if (wxgen.datastate < DataState::calculated || !rightbar) return;
  (void)rescalefactor(textof(rightbar->rescaletext), true);
  rescale();
  wxgen.modified = 1;
}

void GraxFrame::OnClickedButdn(wxCommandEvent&) {
  if (wxgen.datastate < DataState::calculated || !rightbar) return;
  (void)rescalefactor(textof(rightbar->rescaletext), false);
  rescale();
  wxgen.modified = 1;
}

void GraxFrame::resetorientation(int k) {
  if (wxgen.datastate < DataState::calculated) return;
  remorot(k);
  redrawgraph();
  if (rightbar) {
    if (rightbar->clinocheck) rightbar->clinocheck->SetValue(wxgen.clinoon != 0);
    rightbar->Refresh(true);
  }
  if (leftbar) refreshorientbox();
  iaxflg = 0;
  wxgen.modified = 1;
}

void GraxFrame::OnClickedButorig(wxCommandEvent&) { resetorientation(0); }
void GraxFrame::OnClickedButinit(wxCommandEvent&) { resetorientation(1); }

void GraxFrame::OnClickedButshow(wxCommandEvent&) {
  if (wxgen.datastate < DataState::calculated) return;
  if (showallchanged(restoreatoms)) redrawgraph();
  if (rightbar) rightbar->Refresh(true);
  wxgen.modified = 1;
  wxCommandEvent fresh;
  OnButtoncalc(fresh);
}

void GraxFrame::OnChoiceInter(wxCommandEvent& event) {
  if (wxgen.datastate < DataState::calculated) return;
  const int selection = event.GetSelection();
  if (selection >= 0 && selection != bc.interbomode) {
    bc.interbomode = selection;
    redrawgraph();
  }
  wxgen.modified = 1;
}

void GraxFrame::OnHelpTopics(wxCommandEvent&) { ViewHelpFile("index.htm", this); }

// ---- Rotation menu

namespace {

// A rotation dialog and what follows when it changed the orientation; the left bar's
// orientation picture follows each of them.
struct RotationCommand {
  int id;
  int (*dialog)(wxWindow* parent);
  bool clinobox;  // the right bar's Clino View box follows
  bool modified;
};
const RotationCommand rotationcommands[] = {
    {14013, rundialog<Ccartrot>, false, false}, {14014, rundialog<Cvecrot>, false, false},
    {14015, rundialog<Cclino>, true, true},     {14016, rundialog<Calign>, true, false},
    {14017, rundialog<Cstrot>, false, false},   {14018, rundialog<Cremrot>, true, false},
};

}  // namespace

void GraxFrame::rotationdialog(int id) {
  for (const RotationCommand& c : rotationcommands) {
    if (c.id != id) continue;
    if (!c.dialog(this)) return;
    redrawgraph();
    if (c.clinobox) updateclinobox();
    refreshorientbox();
    if (c.modified) wxgen.modified = 1;
    return;
  }
}

void GraxFrame::OnRotateCartesianaxes(wxCommandEvent& event) { rotationdialog(event.GetId()); }
void GraxFrame::OnRotateVector(wxCommandEvent& event) { rotationdialog(event.GetId()); }
void GraxFrame::OnRotateClino(wxCommandEvent& event) { rotationdialog(event.GetId()); }
void GraxFrame::OnRotateAlign(wxCommandEvent& event) { rotationdialog(event.GetId()); }
void GraxFrame::OnRotateStereo(wxCommandEvent& event) { rotationdialog(event.GetId()); }
void GraxFrame::OnRotateSave(wxCommandEvent& event) { rotationdialog(event.GetId()); }

void GraxFrame::OnRotateCurrent(wxCommandEvent&) { (void)Ccurorient().dodialog(this); }

void GraxFrame::OnRotateContinuous(wxCommandEvent&) {
  if (!Cautorot().dodialog(this)) return;
  Show();
  wxgen.inanim = 1;
  docontinuous();  // until stopped
  wxgen.inanim = 0;
  redrawgraph();
}

void GraxFrame::OnMovie(wxCommandEvent&) {
  wxgen.printing = 1;
  (void)Cmovie().dodialog(0, this);
  wxgen.printing = 0;
  redrawgraph();
}

// ---- Transform menu

void GraxFrame::ongentoinp(wxCommandEvent&) {
  if (!gentoinpallowed()) return;
  if (!calcin()) return;
  wxgen.modified = 1;
  redrawgraph();
  refreshorientbox();
}

void GraxFrame::ongroups(wxCommandEvent&) {
  if (!groupsallowed()) return;
  if (!Cfindgrp().dodialog(this) || bc.nmolfound == 0) return;
  if (Cgrpfnd().dodialog(this)) redrawgraph();
  if (bc.nmolfound != 0) nonplotlist();
  wxgen.modified = 1;
}

void GraxFrame::onmulstr(wxCommandEvent&) {
  if (!mulstrallowed()) return;
  (void)Cmulstr().dodialog(this);
  wxgen.modified = 1;
}

void GraxFrame::onremsym(wxCommandEvent&) {
  nosym();
  wxgen.modified = 1;
}

void GraxFrame::onexpand(wxCommandEvent&) {
  (void)Cexpand().dodialog(this);
  wxgen.modified = 1;
}

// ---- Display menu: clinographic view, powder diffraction, precession

void GraxFrame::onclino(wxCommandEvent&) {
  clinotoggle();
  if (grframe) grframe->redrawgraph();
  updateclinobox();
  refreshorientbox();
  wxgen.modified = 1;
}

void GraxFrame::showpatternwindow(bool precession) {
  wxWindow*& window = precession ? prewin : powwin;
  const unsigned char open = precession ? bc.precopen : bc.powopen;
  if (window && open) {
    static_cast<PatternFrame*>(window)->newpattern();
    return;
  }
  const _winpos r = clamppatternrect(precession ? bc.wpprecess : bc.wppowder);
  PatternFrame* frame = newpatternwindow(precession, this, precession ? "Precession Pattern" : "Powder Diffraction Pattern",
                                         wxPoint(r.x, r.y), wxSize(r.width, r.height));
  window = frame;
  // The pointer must not outlive the window the user closes.
  frame->Bind(wxEVT_DESTROY, [frame, precession](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == frame && grframe) (precession ? grframe->prewin : grframe->powwin) = nullptr;
    event.Skip();
  });
  showframe(frame);
  frame->newpattern();
}

void GraxFrame::onpowder(wxCommandEvent&) {
  if (!diffractionallowed()) return;
  const int r = dopowder(this);
  if (r < 0) return;
  dffrct.powdone = 1;
  dffrct.pattern = 0;
  if (r == 1) showlisting(ListingSlot::powder);
  else showpatternwindow(false);
  wxgen.modified = 1;
}

void GraxFrame::onprecess(wxCommandEvent&) {
  if (!diffractionallowed()) return;
  if (Cprecess().dodialog(this)) {
    dffrct.pattern = 1;
    dffrct.precdone = 1;
    showpatternwindow(true);
    if (prewin) prewin->Raise();
  }
  wxgen.modified = 1;
}
