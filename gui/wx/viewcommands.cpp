// The graphics window's view commands: the right bar (mouse tool, Clino View, centre,
// rescale, orientation, Show All, stereo angle, perspective distance, bonds between
// molecules), the Rotation and Transform menus, and the clinographic, powder and precession
// items of the Display menu.
#include <wx/wx.h>

#include <string>

#include "core/commandchanges.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "core/wx/cursors.h"
#include "core/wx/dialogutil.h"
#include "core/wx/helpconnection.h"
#include "diffraction/precession.h"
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
#include "output/wx/cmovie.h"
#include "view/gentoinput.h"
#include "view/removesymmetry.h"
#include "view/wx/calign.h"
#include "view/wx/cautorot.h"
#include "view/wx/ccartrot.h"
#include "view/wx/ccurorient.h"
#include "view/wx/cexpand.h"
#include "view/wx/cfindgrp.h"
#include "view/wx/cgeninput.h"
#include "view/wx/cmulstr.h"
#include "view/wx/cremrot.h"
#include "view/wx/cstrot.h"
#include "view/wx/cvecrot.h"

namespace {

// The text is copied as UTF-8 into the string before the temporary buffer of utf8_str goes away.
std::string textof(const wxTextCtrl* field) { return std::string(field->GetValue().utf8_str()); }

// A field the user changed (the program's own texts are not read back), taken as read.
bool takeedit(wxTextCtrl* field) {
  // DiscardEdits clears the modified mark but leaves the text in the field. A second event for the
  // same text therefore returns false, until the user types again. A null field counts as
  // unchanged.
  if (!field || !field->IsModified()) return false;
  field->DiscardEdits();
  return true;
}

}  // namespace

// ---- the transforms' hooks

namespace {

// The hook passes plain ints, so vectors is turned into a bool here and any nonzero dialog result
// into 1. The dialog's parent is whatever grframe holds at the time of the call.
int geninputdialog(int thermal, int nonplotting, int incomplete, int vectors) {
  return Cgeninput().dodialog(thermal, nonplotting, incomplete, vectors != 0, grframe) ? 1 : 0;
}

// The hook can be called with no graphics window; then there is no bar to change.
void fragmentsbar() {
  if (grframe) grframe->changefragbar();
}

}  // namespace

// Sets just these two entries and leaves the rest of the table as it was; windowhooks calls it
// among the other fillers.
void transformwindowhooks(UiHooks& hooks) {
  hooks.geninput = geninputdialog;
  hooks.fragmentsbar = fragmentsbar;
}

// ---- right bar

void GraxFrame::OnStangle(wxCommandEvent&) {
  // The edit is marked as read before stanglefield sees the text, so whatever it returns, the same
  // text is not handed over twice. OnPerspDist works the same way.
  if (!rightbar || !takeedit(rightbar->stereotext)) return;
  (void)stanglefield(textof(rightbar->stereotext));
}

void GraxFrame::OnPerspDist(wxCommandEvent&) {
  if (!rightbar || !takeedit(rightbar->persptext)) return;
  (void)perspdistfield(textof(rightbar->persptext));
}

void GraxFrame::Onradiomodes(wxCommandEvent& event) {
  if (!rightbar) return;
  // Selection 0 is the identify tool; any other value falls to rotation. mousetool keeps the
  // chosen tool, while mousemode can be changed alone for a one-shot click, as OnClickedButcen
  // does, so both are set here.
  if (event.GetSelection() == 0) {
    SetCursor(cursorOf(wxgen.curcross));
    wxgen.mousemode = MouseMode::identify;
    wxgen.mousetool = MouseTool::identify;
    savecursor = 0;
    // A tempskel left set would make the next button release in PictureMouse call temskeloff and
    // redraw.
    wxgen.tempskel = 0;
  } else {
    SetCursor(cursorOf(wxgen.curcust2));
    wxgen.mousemode = MouseMode::rotate;
    wxgen.mousetool = MouseTool::rotate;
    savecursor = 1;
  }
}

void GraxFrame::updateclinobox() {
  // SetValue on a check box sends no command event, so this does not come back through
  // OnClickedCheckclino and toggle the view again.
  if (bc.dbright && rightbar && rightbar->clinocheck) rightbar->clinocheck->SetValue(wxgen.clinoon != 0);
}

void GraxFrame::OnClickedCheckclino(wxCommandEvent&) {
  // The click has already changed the box itself, so only the setting is toggled here; onclino,
  // reached from the menu, has to update the box as well.
  clinotoggle();
  tell(Told::clinotoggled);
}

void GraxFrame::OnClickedButcen(wxCommandEvent&) {
  if (wxgen.datastate < DataState::calculated) return;
  // Only OK arms the centre mode, which PictureMouse::Buttonhandler then answers by passing the
  // next press to centreclick. After Cancel the mouse mode stays as it was, but centrebutton is
  // told in both cases.
  if (msgbox("Next click in graphics window will define a new center point", "", MB_OK | MB_CANCEL) == MB_OK)
    wxgen.mousemode = MouseMode::centre;
  tell(Told::centrebutton);
}

void GraxFrame::rescale() {
  applyrescale();
  tell(Told::rescaled);
}

void GraxFrame::OnClickedButup(wxCommandEvent&) {
  // The factor is read from the field before rescale applies it. The flag gives the direction,
  // true here and false in OnClickedButdn, and rescale runs whatever rescalefactor returns.
  if (wxgen.datastate < DataState::calculated || !rightbar) return;
  (void)rescalefactor(textof(rightbar->rescaletext), true);
  rescale();
}

void GraxFrame::OnClickedButdn(wxCommandEvent&) {
  if (wxgen.datastate < DataState::calculated || !rightbar) return;
  (void)rescalefactor(textof(rightbar->rescaletext), false);
  rescale();
}

void GraxFrame::resetorientation(int k) {
  if (wxgen.datastate < DataState::calculated) return;
  remorot(k);
  // Read after remorot, so that the box shows the Clino View state that the reset leaves behind.
  if (rightbar && rightbar->clinocheck) rightbar->clinocheck->SetValue(wxgen.clinoon != 0);
  iaxflg = 0;
  tell(Told::orientationreset);
}

void GraxFrame::OnClickedButorig(wxCommandEvent&) { resetorientation(0); }
void GraxFrame::OnClickedButinit(wxCommandEvent&) { resetorientation(1); }

void GraxFrame::OnClickedButshow(wxCommandEvent&) {
  if (wxgen.datastate < DataState::calculated) return;
  (void)showallchanged(restoreatoms);
  // OnButtoncalc needs an event object, so it gets an empty one. The recalculation runs whatever
  // showallchanged returned.
  wxCommandEvent fresh;
  OnButtoncalc(fresh);
}

void GraxFrame::OnChoiceInter(wxCommandEvent& event) {
  if (wxgen.datastate < DataState::calculated) return;
  const int selection = event.GetSelection();
  // A choice without a selection gives -1 and is kept out of interbomode. With interbomode at 1,
  // choosing 1 again tells interbondskept, while choosing 2 stores 2 and tells interbonds.
  if (selection >= 0 && selection != bc.interbomode) {
    bc.interbomode = selection;
    tell(Told::interbonds);
  } else {
    tell(Told::interbondskept);
  }
}

void GraxFrame::OnHelpTopics(wxCommandEvent&) { ViewHelpFile("index.htm", this); }

// ---- Rotation menu

namespace {

// A rotation dialog and what follows when it changed the orientation.
struct RotationCommand {
  int id;
  // Returns zero when nothing is to follow; rotationdialog then neither updates the box nor tells
  // anything.
  int (*dialog)(wxWindow* parent);
  bool clinobox;  // the right bar's Clino View box follows
  Told told;
};
// The ids must be those the menu events carry, since rotationdialog finds its row by id alone.
const RotationCommand rotationcommands[] = {
    {14013, rundialog<Ccartrot>, false, Told::rotationdialog},
    {14014, rundialog<Cvecrot>, false, Told::rotationdialog},
    {14015, rundialog<Cclino>, true, Told::clinodialog},
    {14016, rundialog<Calign>, true, Told::rotationdialog},
    {14017, rundialog<Cstrot>, false, Told::rotationdialog},
    {14018, rundialog<Cremrot>, true, Told::rotationdialog},
};

}  // namespace

void GraxFrame::rotationdialog(int id) {
  // For example, 14015 finds the Cclino row: after a nonzero result the box is updated and
  // clinodialog is told. An id without a row does nothing.
  for (const RotationCommand& c : rotationcommands) {
    if (c.id != id) continue;
    if (!c.dialog(this)) return;
    // The box is set before the change is told, so it already agrees with clinoon when others
    // react.
    if (c.clinobox) updateclinobox();
    tell(c.told);
    return;
  }
}

// The six handlers are alike: the event's id, not the handler, selects the dialog.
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
  // docontinuous returns only when the animation has stopped, so inanim is 1 for its whole length
  // and is down again before animationended is told.
  wxgen.inanim = 1;
  docontinuous();  // until stopped
  wxgen.inanim = 0;
  tell(Told::animationended);
}

void GraxFrame::OnMovie(wxCommandEvent&) {
  // printing stays 1 while the movie dialog runs. A return placed between the two assignments
  // would leave it set.
  wxgen.printing = 1;
  (void)Cmovie().dodialog(0, this);
  wxgen.printing = 0;
  tell(Told::outputended);
}

// ---- Transform menu

void GraxFrame::ongentoinp(wxCommandEvent&) {
  if (!gentoinpallowed()) return;
  if (!calcin()) return;
  tell(Told::gentoinput);
}

void GraxFrame::ongroups(wxCommandEvent& event) {
  // Groups located on atoms that cannot be drawn would hide everything: the structure left by
  // Remove Crystal Symmetry is calculated first, as Calculate does.
  if (generatedstale()) {
    OnButtoncalc(event);
    // The calculation may fail or leave the generated structure stale; in either case the group
    // search is not started.
    if (wxgen.datastate < DataState::calculated || wxgen.calcerr || generatedstale()) return;
  }
  if (!groupsallowed()) return;
  if (!Cfindgrp().dodialog(this) || bc.nmolfound == 0) return;
  const bool shown = Cgrpfnd().dodialog(this) != 0;
  // The list is made even when the second dialog returns zero; that result only chooses between
  // groupsfound and groupslisted.
  if (bc.nmolfound != 0) nonplotlist();
  tell(shown ? Told::groupsfound : Told::groupslisted);
}

void GraxFrame::onmulstr(wxCommandEvent&) {
  if (!mulstrallowed()) return;
  (void)Cmulstr().dodialog(this);
  tell(Told::multiplestructures);
}

void GraxFrame::onremsym(wxCommandEvent&) {
  nosym();
  tell(Told::symmetryremoved);
}

void GraxFrame::onexpand(wxCommandEvent&) {
  (void)Cexpand().dodialog(this);
  tell(Told::layersexpanded);
}

// ---- Display menu: clinographic view, powder diffraction, precession

void GraxFrame::onclino(wxCommandEvent&) {
  clinotoggle();
  updateclinobox();
  tell(Told::clinotoggled);
}

void GraxFrame::showpatternwindow(bool precession) {
  // A reference to the member itself, so that the assignment below stores the new frame in prewin
  // or powwin.
  wxWindow*& window = precession ? prewin : powwin;
  const unsigned char open = precession ? bc.precopen : bc.powopen;
  // Both the pointer and the open flag must be set for the window to be reused; it then only gets
  // a new pattern and keeps its place. Otherwise a frame is made at the saved rectangle, after
  // clamppatternrect has adjusted it.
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
    // Destroy events of child windows also travel up to the frame, so the object is compared
    // first; without that, a child's end would clear the pointer to a living window. grframe may
    // be gone by then.
    if (event.GetEventObject() == frame && grframe) (precession ? grframe->prewin : grframe->powwin) = nullptr;
    event.Skip();
  });
  showframe(frame);
  frame->newpattern();
}

void GraxFrame::onpowder(wxCommandEvent&) {
  if (!diffractionallowed()) return;
  const int r = dopowder(this);
  // A negative result leaves everything as it was and tells nothing; 1 shows the listing, and any
  // other value opens the pattern window.
  if (r < 0) return;
  dffrct.powdone = 1;
  dffrct.pattern = 0;
  if (r == 1) showlisting(ListingSlot::powder);
  else showpatternwindow(false);
  tell(Told::powder);
}

void GraxFrame::onprecess(wxCommandEvent&) {
  // A cell without a reciprocal lattice is refused before the dialog: no window would show it.
  if (!diffractionallowed() || !precessioncellok()) return;
  if (Cprecess().dodialog(this)) {
    // The pattern kind, 1 here and 0 for powder, is set before showpatternwindow asks the frame
    // for a new pattern.
    dffrct.pattern = 1;
    dffrct.precdone = 1;
    showpatternwindow(true);
    // A reused window is not shown anew by showpatternwindow, so it is raised here to come to the
    // front.
    if (prewin) prewin->Raise();
  }
  // Told after a cancelled dialog too, unlike the powder command.
  tell(Told::precession);
}
