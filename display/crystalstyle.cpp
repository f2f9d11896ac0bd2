/*
 * Copies the settings for crystal edges and axes out of bc, wxgen and axilet into plain fields and
 * writes them back. Lengths are multiplied by the display unit factor on loading and divided by it
 * on storing, so the unit must not change in between. The axes choice is spread over two stored
 * numbers, axcell and axpos, which the small helper functions take apart and put together again.
 */
#include "display/crystalstyle.h"

#include <cstring>

#include "core/fieldtext.h"
#include "core/records.h"
#include "display/letteringfields.h"

// ---- crystal edges and faces

EdgeFields loadedges() {
  EdgeFields f;
  f.replot = true;
  f.crysatoms = choiceitem(bc.crysatoms, 0, 3);
  f.edgemode = choiceitem(bc.edgemode, 0, 3);
  f.backedges = choiceitem(bc.backedges, 0, 3);
  f.gl3dedges = choiceitem(bc.gl3dedges, 0, 2);
  f.gl3dedgrad = bc.gl3dedgrad;
  unpackcolour(bc.frontedgecol, f.front);
  unpackcolour(bc.backedgecol, f.back);
  unpackcolour(bc.facecol, f.face);
  // With a factor of 2.54, a stored 0.1 shows as 0.254, and storeedges turns it back into 0.1.
  f.dashlen = wxgen.dashlen * displayunitfactor();
  f.dashratio = wxgen.dashratio;
  f.frontshade = choiceitem(bc.frontedgeshade, 0, 16);
  f.backshade = choiceitem(bc.backedgeshade, 0, 16);
  f.frontpen = bc.frontedgepen;
  f.backpen = bc.backedgepen;
  f.faceopac = bc.faceopac;
  return f;
}

void storeedges(const EdgeFields& f) {
  bc.backedgeshade = f.backshade;
  bc.frontedgeshade = f.frontshade;
  wxgen.dashlen = f.dashlen / displayunitfactor();
  wxgen.dashratio = f.dashratio;
  bc.backedgepen = f.backpen;
  bc.frontedgepen = f.frontpen;
  bc.crysatoms = f.crysatoms;
  bc.backedges = f.backedges;
  bc.backedgecol = packcolour(f.back);
  bc.frontedgecol = packcolour(f.front);
  bc.facecol = packcolour(f.face);
  bc.faceopac = f.faceopac;
  bc.edgemode = f.edgemode;
  bc.gl3dedgrad = f.gl3dedgrad;
  bc.gl3dedges = f.gl3dedges;
  bc.newextent = 1;
}

const char* dashcaption() { return wxgen.unitcm ? "Dash length (cm.)" : "Dash length (in.)"; }

// ---- crystal axes

int axesshow(int axcell, int axpos) {
  if (axcell == 0 || axcell == 2) return AxesShow::none;
  return axpos == 0 ? AxesShow::movable : AxesShow::corner;
}

// Stored positions count from 1 because 0 means movable axes: 3 gives item 2, and 0 shows the
// first item.
int axesposition(int axpos) { return axpos >= 1 ? choiceitem(axpos, 1, 4) : 0; }

int axcellafter(int axcell, int show) {
  const bool axes = show != AxesShow::none;
  // Any stored value other than 0 or 1 counts as having the cell, so 3 without axes becomes 2.
  if (axcell == 0 || axcell == 1) return axes ? 1 : 0;
  return axes ? 3 : 2;
}

AxesFields loadaxes() {
  AxesFields f;
  f.replot = true;
  f.dashed = bc.axdashed != 0;
  f.pattern = choiceitem(bc.axesshade, 0, 16);
  unpackcolour(bc.axescolor, f.rgb);
  f.pen = bc.axespen;
  f.scale = bc.axscale;
  f.horizontal = wxgen.axorgx;
  f.vertical = wxgen.axorgy;
  f.inscaling = bc.axinscale != 0;
  f.frontback = bc.axdisp;
  f.labels = axilet.show != 0;
  f.projection = choiceitem(bc.axproj, 0, 2);
  f.usepsfont = axilet.usepsfont != 0;
  // The length is bounded because the array may be full, with no terminating zero.
  f.psfont = cutFieldText(std::string(axilet.psfont, strnlen(axilet.psfont, sizeof axilet.psfont)), PSFONTMAX);
  f.radius = bc.gl3daxrad;
  f.style3d = choiceitem(bc.gl3daxes, 0, 2);
  f.position = axesposition(bc.axpos);
  f.offset = bc.axoffset * displayunitfactor();
  f.show = axesshow(bc.axcell, bc.axpos);
  f.genmode = choiceitem(bc.axesgenmode, 0, 2);
  f.oneended = bc.axoneend != 0;
  return f;
}

namespace {

// What both OK and "Locate With Mouse" store first.
void storeaxesstyle(const AxesFields& f) {
  bc.axdashed = f.dashed ? 1 : 0;
  bc.axesshade = f.pattern;
  bc.axespen = f.pen;
  bc.axscale = f.scale;
  bc.axescolor = packcolour(f.rgb);
  wxgen.axorgx = f.horizontal;
  wxgen.axorgy = f.vertical;
}

}  // namespace

void storeaxeslocate(const AxesFields& f) {
  // Leaves axpos and newextent alone, unlike storeaxes.
  wxgen.mousemode = MouseMode::axes;
  storeaxesstyle(f);
  bc.axcell = axcellafter(bc.axcell, f.show);
}

void storeaxes(const AxesFields& f) {
  storeaxesstyle(f);
  bc.axdisp = f.frontback;
  bc.axinscale = f.inscaling ? 1 : 0;
  axilet.show = f.labels ? 1 : 0;
  bc.newextent = 1;
  bc.axproj = f.projection;
  axilet.usepsfont = f.usepsfont ? 1 : 0;
  // With the option off, the stored font name stays as it was.
  if (f.usepsfont) storeFieldText(axilet.psfont, f.psfont);
  bc.gl3daxrad = f.radius;
  bc.gl3daxes = f.style3d;
  bc.axesgenmode = f.genmode;
  bc.axoneend = f.oneended ? 1 : 0;
  bc.axpos = f.position + 1;
  bc.axoffset = f.offset / displayunitfactor();
  bc.axcell = axcellafter(bc.axcell, f.show);
  // Must follow the assignment above. Item 2 in a corner is stored as 3, but movable or hidden
  // axes store 0, which axesshow reads as movable; the corner chosen is then forgotten and loads
  // as item 0.
  if (f.show != AxesShow::corner) bc.axpos = 0;
}

const char* axesoffsetcaption() { return wxgen.unitcm ? "Offset (cm.)" : "Offset (in.)"; }
