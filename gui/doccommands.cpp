// Display-free rules of the graphics window's commands.
#include "gui/doccommands.h"

#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/commandchanges.h"
#include "core/matrix.h"
#include "core/orientbox.h"
#include "core/pathutil.h"
#include "core/scan.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "gui/graxframe.h"
#include "gui/picturemouse.h"
#include "render2d/drawtarget.h"
#include "render2d/driver.h"
#include "render2d/overlays.h"

// Decides what the graphics window's buttons and menu items may do and what they leave to their
// caller. Commands test shared state in wxgen, bc or mlabel, put refusals and questions through
// msgbox, and report by their result whether a redraw, calculation or output should follow. The
// delete tool and label moving exclude each other, each command refusing while the other mode is
// on. A table indexed by slot ties the listing windows to their files, stored positions and menu
// items.
double stepangle(std::string_view text) {
  // A string_view need not end in a zero, which the C-string scan needs.
  const std::string copy(text);
  double value = 0;
  if (scandouble(copy.c_str(), value) == 0) return 90.0;
  return value > 0 ? value : 90.0;
}

void butrot(int button, double angle) {
  if (button < 0 || button > 5) return;
  // Buttons come in pairs, one pair to an axis: button 5 with 30 degrees turns by -30 about row 2.
  const int row = button / 2;
  const double a = button % 2 ? -angle : angle;
  for (int k = 0; k < 3; ++k) wxgen.wvec[k] = wxgen.clinomat[row][k];
  rdiag(wxgen.rotinc);
  rotmat(a);
  // The orientation picture is the copy of xp multiplied by the new turn, so this must follow
  // rotmat, which builds rotinc from the axis in wvec.
  std::memcpy(frx, xp, sizeof frx);
  mmul(wxgen.rotinc, frx);
  iaxflg = 1;
  bc.replotpend = 1;
  rotate();
}

AfterDialog afterdialog(DialogRule rule, bool result) {
  AfterDialog after;
  switch (rule) {
    case DialogRule::input: after.recalc = wxgen.autorecalc != 0; break;
    case DialogRule::redraw: after.redraw = result; break;
    case DialogRule::recalc: after.recalc = result; break;
    case DialogRule::store: break;
  }
  // A recalc or input rule reports dialogstored even when a calculation is to follow, and so does
  // a redraw rule whose dialog was cancelled.
  tell(after.redraw ? Told::dialogredrawn : Told::dialogstored);
  return after;
}

bool postscriptallowed() {
  if (!get3D()) return true;
  msgbox("PostScript output not supported for 3D mode - use Raster file", "Message");
  return false;
}

bool exportallowed() {
  if (wxgen.datastate > DataState::read) return true;
  msgbox("No generated atoms present - must Calculate", "Message");
  return false;
}

void doprintgraph(double w, double h, int iw, int ih, double x0, double y0, int, int) {
  if (wxgen.prkind != 0 || get3D() || !wxgen.curdc) return;
  // The background goes down before the picture, which it would otherwise cover.
  if (wxgen.prback && wxgen.bwout == 0) {
    wxgen.curdc->setPen(DrawPen::solid(wxgen.backcolor, 1));
    wxgen.curdc->setBrush(DrawBrush::solid(wxgen.backcolor));
    wxgen.curdc->rectangle(0, 0, iw, ih);
  }
  wxgen.psheight = h;
  // Paired with savescale(1) after imout, so do not return between the two; the title is placed
  // afterwards with the page's own resolution and height.
  savescale(0);
  imout(x0, y0, w, h);
  savescale(1);
  if (wxgen.titlelet.show && wxgen.outdevice != OutDevice::postscript) plottitle(wxgen.scaledpi, h);
}

void startlasso() {
  wxgen.lassoon = 1;
  wxgen.lassoopen = 0;
  wxgen.lassocnt = 0;
}

bool deletetoolcommand() {
  if (mlabel.active) {
    msgbox("Moving Labels - can't use Delete Tool", "Message");
    return false;
  }
  if (wxgen.lassoon) {
    if (msgbox("Delete Tool is on - turn it off?", "Delete Tool", MB_OK | MB_CANCEL) != MB_OK) return false;
    wxgen.lassoon = 0;
    wxgen.lassocnt = 0;
    wxgen.lassoopen = 0;
    return true;
  }
  if (msgbox("To 'delete' atoms, click to make a polygon\nsurrounding the atoms.\nDouble-click to finish - last\n"
             "point will automatically be\nconnected to first point",
             "Delete Tool", MB_OK | MB_CANCEL) != MB_OK)
    return false;
  startlasso();
  return true;
}

bool movelabelcommand() {
  if (wxgen.lassoon) {
    msgbox("Delete Tool is on - can't move labels", "Message");
    return false;
  }
  if (mlabel.active) {
    if (msgbox("Label moving is on - turn it off?", "Label Moving", MB_OK | MB_CANCEL) != MB_OK) return false;
    endlabelmoving();
    return true;
  }
  const bool shown = atmlet.show || bndlet.show || anglet.show;
  // With no labels shown the command still goes on when magsym is set and showvec is off.
  if (!shown && !(bc.magsym && !bc.showvec)) {
    msgbox("No labels to move", "Message");
    return false;
  }
  if (msgbox("To move labels\nclick and move.\nDouble-click to finish", "Label Moving", MB_OK | MB_CANCEL) != MB_OK)
    return false;
  return startlabelmoving();
}

void switchcolour() { wxgen.bwscreen = 1 - wxgen.bwscreen; }

// The rows must stay in ListingSlot order. The window ids do not follow that order, which is why
// listingslotofwindowid searches instead of subtracting.
const ListingKind listingkinds[ListingSlot::count] = {
    {"POWDER.ORD", "Powder Diffraction Results (File: Powder.ord)", &ct_bc::wppowlist, 14041},
    {"INPUT.ORD", "Input Data (File: Input.ord)", &ct_bc::wplistinp, 14037},
    {"GENATOMS.ORD", "Generated Atoms (File: Genatoms.ord)", &ct_bc::wplistat, 14038},
    {"FACES.ORD", "Generated Crystal Faces (File: Faces.ord)", &ct_bc::wplistface, 14039},
    {"TOTALS.ORD", "Totals and Memory Usage (File: Totals.ord)", &ct_bc::wplisttot, 14040},
    {"BONDS.ORD", "Atom Coordination (File: Bonds.ord)", &ct_bc::wpcoord, 14044},
    {"CAVVAL.ORD", "Cavity Data (File: Cavval.ord)", &ct_bc::wpcav, 14042},
    {nullptr, nullptr, &ct_bc::wpcalcout, 14043},
};

int listingslotofwindowid(int id) {
  for (int slot = 0; slot < ListingSlot::count; ++slot)
    if (listingkinds[slot].windowid == id) return slot;
  return -1;
}

std::string listingpath(int slot) {
  // A slot out of range gives the same empty text as the calculation output.
  if (slot < 0 || slot >= ListingSlot::count || !listingkinds[slot].file) return "";
  return makerootpath(listingkinds[slot].file);
}


// ---- polyhedra

bool incompletepolyhedranotice() {
  if (wxgen.datastate < DataState::calculated || bc.npoly < 1 || bc.ngnpoly > 0 || !gnatom) return false;
  bool any = false;
  for (int i = 0; i < bc.ngnatom; ++i) {
    int& code = gnatom[i].plotcode;
    if (code == PlotCode::incomplete || code == -PlotCode::incomplete) {
      // The sign is kept, so hidden atoms stay hidden. A second call finds no incomplete codes
      // left and returns false without a message.
      code = code > 0 ? PlotCode::sphere : -PlotCode::sphere;
      any = true;
    }
  }
  if (!any) return false;
  msgbox(kNoCompletePolyhedron, "Message");
  return true;
}
