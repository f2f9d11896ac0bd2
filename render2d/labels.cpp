// Labels and lettering of the 2-D renderer.
#include "render2d/labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/genatoms.h"
#include "calc/listinput.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/devicehooks.h"
#include "render2d/devmap.h"
#include "render2d/drawtarget.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"

namespace {

// Letters the 2-D picture. fontscale first derives the scale factors and device sizes; the label
// routines then project an item's position, format its text and pass both through atlabelgen,
// which applies a moved label's displacement, to writelabel. There the path splits: PostScript
// output is written as page operators, other devices measure and draw text through wxgen.curdc.
// The raised numeral travels separately in bc.romanbuf, so it must be filled before the label is
// written. Boxes of drawn labels go into genlab, indexed by atoms, then bonds, then angles.
bool ps() { return wxgen.outdevice == OutDevice::postscript; }

// The raised numeral is lettered like the atom labels at three quarters of their size.
_letter supletter() {
  _letter s = atmlet;
  // The sign of the stored size is dropped before scaling: 120 and -120 both give 90.
  s.size = nint(std::fabs(static_cast<double>(atmlet.size)) * 0.75);
  return s;
}

// A text box of `let` on the device context: measured, then widened as the label boxes are.
void measure(const std::string& text, int& w, int& h) {
  wxgen.curdc->textExtent(text, w, h);
  // Integer arithmetic, truncated: a measured width of 90 becomes 100, or 123 on a printer.
  // Centring and the opaque box both use the widened value.
  w = wxgen.outdevice == OutDevice::printer ? 11 * w / 8 : 10 * w / 9;
}

void backbox(const _letter* let, int left, int top, int w, int h) {
  const unsigned colour = wxgen.bwout ? 0xffffffu : let->bgcolor;
  wxgen.curdc->setBrush(DrawBrush::solid(colour));
  wxgen.curdc->setPen(DrawPen::solid(colour, 1));
  wxgen.curdc->rectangle(left, top, w, h);
}

// Returns a record number counted from 1; 0 means the label was not moved, and also covers an
// unknown kind or an item out of range.
int moveindex(int kind, int item) {
  switch (kind) {
    case 0:
    case 1: return gnatom && item >= 0 && item < bc.ngnatom ? gnatom[item].movidx : 0;
    case 2: return gnbond && item >= 0 && item < bc.ngnbond ? gnbond[item].movidx : 0;
    case 3: return gnang && item >= 0 && item < bc.ngnang ? gnang[item].movidx : 0;
    default: return 0;
  }
}

// One label centred on (y, z): cut to bc.labmaxlet letters, on its opaque box when asked, an
// atom label followed by the raised numeral bc.romanbuf when bc.labsymnum is on; `box`
// receives the label's box on a device context.
void writelabel(double y, double z, const char* text, _letter* let, int* box) {
  if (!let) return;
  std::string t = text ? text : "";
  // A limit that was never set cuts nothing rather than every letter.
  if (bc.labmaxlet > 0 && t.size() > static_cast<size_t>(bc.labmaxlet)) t.resize(bc.labmaxlet);
  // The comparison is by address, so a copy of atmlet would get no numeral.
  const bool numeral = bc.labsymnum > 0 && let == &atmlet;
  if (ps()) {
    // The page point unrounded: the writer places the label and holds it on the page.
    if (!std::isfinite(y) || !std::isfinite(z)) return;
    double X, Y, px, py;
    devscaled(DevMap::Page, y, z, X, Y);
    devplace(DevMap::Page, X, Y, px, py);
    // When the hook reports false the numeral is skipped too, since it is placed relative to the
    // point where the label ended.
    if (!devicehooks().pslabel(px, py, t.c_str(), let->psfont, let->size)) return;
    if (numeral) {
      const double d = bc.fontfac * wxgen.psdpi * std::fabs(static_cast<double>(atmlet.size)) * 0.75 / 72;
      psprintf("%g %g rmoveto", 0.05 * d, -0.5 * d);
      // The negative vertical factor mirrors the numeral's y direction as well as shrinking it;
      // the second scale restores the former size and direction, as 0.75 times 1.3333 is about 1.
      psprintf("0.75 -0.75 scale %s show 1.3333 -1.3333 scale ", psstring(bc.romanbuf).c_str());
    }
    return;
  }
  if (!wxgen.curdc) return;
  const _point p = devpoint(y, z, bc.labelscale);
  selectafont(let);
  int w = 0, h = 0;
  measure(t, w, h);
  const int left = p.x - w / 2, top = p.y - h / 2;
  if (let->opaque) backbox(let, left, top, w, h);
  if (box) {
    // Stored in the order left, right, bottom, top, with y growing downward, so bottom is the
    // larger number.
    box[0] = left;
    box[1] = left + w;
    box[2] = top + h;
    box[3] = top;
  }
  wxgen.curdc->text(t, left, top);
  if (numeral) {
    _letter sup = supletter();
    selectafont(&sup);
    int w2 = 0, h2 = 0;
    const std::string r = bc.romanbuf;
    measure(r, w2, h2);
    // The numeral starts at the label's right edge and a quarter of its height above its top: for
    // p.y = 100 and h = 20 the label begins at 90, the numeral at 85.
    const int x2 = p.x + w / 2, y2 = p.y - 3 * h / 4;
    if (atmlet.opaque) backbox(&atmlet, x2, y2, w2, h2);
    wxgen.curdc->text(r, x2, y2);
  }
}

// Drawing position of generated atom a (from 0), projected with perspective.
void atomposition(int a, double& y, double& z) {
  double x = xyzgen(a, 0), r = 0;
  y = xyzgen(a, 1);
  z = xyzgen(a, 2);
  if (wxgen.perspon) perspeq(x, y, z, y, z, r);
}

int plotcode(int a) { return gnatom && a >= 0 && a < bc.ngnatom ? gnatom[a].plotcode : 0; }

// Whether an end of a labelled bond or angle is drawn.
bool drawnend(int a, bool centres) {
  // Polyhedron centres count as drawn only on request: angle labels ask for them, bond labels do
  // not.
  const int c = plotcode(a);
  if (c == PlotCode::sphere || c == PlotCode::ligand || c == PlotCode::wireframe) return true;
  if (c == PlotCode::centre) return centres;
  return c == PlotCode::incomplete && bc.polyatsph;
}

// Both ends are projected separately before the straight piece is drawn, so arcs follow the same
// perspective as the atoms.
void chord(const double a[3], const double b[3]) {
  double y1 = a[1], z1 = a[2], y2 = b[1], z2 = b[2];
  if (wxgen.perspon) {
    double x1 = a[0], x2 = b[0], r = 0;
    perspeq(x1, y1, z1, y1, z1, r);
    perspeq(x2, y2, z2, y2, z2, r);
  }
  linegen(y1, z1, y2, z2, 0);
}

}  // namespace

bool atomlabelled(int a) {
  if (!gnatom || a < 0 || a >= bc.ngnatom || gnatom[a].labeloff) return false;
  // The absolute value lets the polyhedron and ligand filters catch negative plot codes too, while
  // the first filter needs the sign to recognise atoms not plotted.
  const int c = plotcode(a), m = std::abs(c);
  if (bc.labnonplot && (c <= 0 || (c == PlotCode::incomplete && !bc.polyatsph))) return false;
  if (bc.labpolyh && (m == 2 || m == 3 || m == 5)) return false;
  if (bc.lablig && (m == 3 || m == 5)) return false;
  return true;
}

// ---- device sizes and fonts

void fontscale() {
  bc.fontfac = 1.0;
  const bool axes = axilet.show && (bc.axcell == 1 || bc.axcell == 3);
  const bool mags = bc.magsym && !bc.showvec;
  // With no lettering in use the function stops here: fontfac is already reset to 1, but titlefac
  // and the device sizes keep their earlier values.
  if (!atmlet.show && !bndlet.show && !axes && !mags && !wxgen.titlelet.show && !anglet.show) return;
  double F;
  // On a screen, or with letter scaling off, F is simply a device resolution and fontfac stays 1;
  // otherwise F follows the picture's scale relative to fontref.
  if (wxgen.devkind == DevKind::screen || !bc.scalelet) {
    if (wxgen.outdevice == OutDevice::postscript)
      F = wxgen.psdpi;
    else if (wxgen.devkind == DevKind::printer || wxgen.devkind == DevKind::raster)
      F = wxgen.scaledpi;
    else
      F = wxgen.devdpi;
  } else {
    const double ref = wxgen.fontref > 0 ? wxgen.fontref : 1;
    if (wxgen.outdevice == OutDevice::printer)
      bc.fontfac = wxgen.prscale / ref;
    else if (wxgen.outdevice == OutDevice::postscript)
      bc.fontfac = (wxgen.scaledpi > 0 ? wxgen.gldpi / wxgen.scaledpi : 1) * (wxgen.prscale / ref);
    else if (wxgen.outdevice == OutDevice::screen)
      bc.fontfac = wxgen.scrscale / ref;
    F = bc.fontfac * wxgen.gldpi;
  }
  bc.titlefac = F / 72;
  auto sizes = [F](_letter& l) {
    l.dxoff = nint(l.xoff * F);
    l.dyoff = nint(l.yoff * F);
    // For a size of 24 and F = 96 this gives 24 * 96 / 144 = 16 device units.
    l.dsize = nint(std::abs(l.size) * F / 144);
  };
  if (atmlet.show) sizes(atmlet);
  if (anglet.show) sizes(anglet);
  if (bndlet.show) sizes(bndlet);
  if (mags) sizes(maglet);
  if (axes) sizes(axilet);
}

void selectafont(_letter* let) {
  DrawTarget* t = wxgen.curdc;
  if (!t || !let) return;
  DrawFont font;
  // In this view mode the drawing pass picks one of two stereo colours, overriding the lettering's
  // own colour.
  if (bc.modesview == 4)
    t->setTextColour(bc.drawpass ? wxgen.stcolright : wxgen.stcolleft);
  else
    t->setTextColour(let->color);
  const int size = std::abs(let->size);
  if (wxgen.devkind == DevKind::screen) {
    font.size = size;
  } else if (bc.scalelet) {
    // Without a reference scale the stored size is kept.
    double g = 1;
    // The factor compares the current scale with the reference one: a size of 12 at twice the
    // reference scale becomes 24.
    if (wxgen.fontref > 0) {
      if (wxgen.outdevice == OutDevice::printer)
        g = wxgen.prscale / wxgen.fontref;
      else if (wxgen.outdevice == OutDevice::postscript && wxgen.psdpi > 0)
        g = wxgen.prscale * wxgen.devdpi / wxgen.fontref / wxgen.psdpi;
      else if (wxgen.outdevice == OutDevice::screen)
        g = wxgen.scrscale / wxgen.fontref;
    }
    font.size = std::abs(nint(size * g));
  } else {
    font.size = std::abs(nint(wxgen.devdpi / 72 * size));
  }
  // The face name is read with a length limit because the fixed array may be full, without a
  // terminating zero.
  if (wxgen.devkind == DevKind::printer)
    font.family = let->family;
  else
    font.face = std::string(let->face, strnlen(let->face, sizeof let->face));
  font.bold = let->weight > 0;
  font.italic = let->italic > 0;
  t->setFont(font);
}

// ---- writing a label

void labelgen(double y, double z, char* text, _letter* let) { writelabel(y, z, text, let, nullptr); }

void movedlabel(int kind, int item, double& y, double& z) {
  const int m = moveindex(kind, item);
  // A move index past the records in use leaves the label in place.
  if (bc.nmovelist > 0 && m > 0 && m <= std::min(bc.nmovelist, MOVELISTMAX)) {
    y += movelist[m - 1].dx;
    z += movelist[m - 1].dy;
  }
}

int labelboxentry(int kind, int item) {
  int entry = -1;
  switch (kind) {
    case 0:
    case 1: entry = item >= 0 && item < bc.ngnatom ? item : -1; break;
    case 2: entry = item >= 0 && item < bc.ngnbond ? bc.ngnatom + item : -1; break;
    // With 10 atoms and 12 bonds, bond 3 has entry 13 and angle 0 has entry 22. An atom label and
    // its magnetic symbol share one entry, so the later one drawn overwrites the box.
    case 3: entry = item >= 0 && item < bc.ngnang ? bc.ngnatom + bc.ngnbond + item : -1; break;
    default: break;
  }
  // A recalculation since the table was made may have added labels.
  return genlab && entry < genlabcount ? entry : -1;
}

void atlabelgen(int kind, int item, double y, double z, char* text, _letter* let) {
  movedlabel(kind, item, y, z);
  int box[4];
  const int entry = labelboxentry(kind, item);
  writelabel(y, z, text, let, entry >= 0 ? box : nullptr);
  // PostScript output and a missing device context leave box unfilled, so nothing is copied then.
  if (entry >= 0 && !ps() && wxgen.curdc) std::copy(box, box + 4, genlab[entry].box);
}

// ---- atoms

void labelat(int atom, double y, double z, int kind) {
  if (!gnatom || atom < 0 || atom >= bc.ngnatom) return;
  const _gnatom& g = gnatom[atom];
  // The number just past the input atoms marks vector end points, which carry neither a label nor
  // a spin sign.
  if (g.inatno == bc.natom + 1) return;
  if (kind == 0) {
    if (g.labeloff) return;
    char text[32];
    // The precision stops reading at the end of the label field even if it has no terminating
    // zero.
    if (atmlet.show == 1 && inat && g.inatno >= 1 && g.inatno <= bc.natom)
      std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof inat[0].label), inat[g.inatno - 1].label);
    else
      std::snprintf(text, sizeof text, "%d", atom + 1);
    // Must come before atlabelgen, since writelabel takes the numeral from this shared buffer.
    if (bc.labsymnum > 0) itor(getsymnumber(atom), bc.romanbuf);
    atlabelgen(0, atom, y, z, text, &atmlet);
  } else {
    char text[2] = {g.spin < 0 ? '-' : '+', 0};
    atlabelgen(1, atom, y, z, text, &maglet);
  }
}

void labelsub(int atom) {
  if (!gnatom || atom < 1 || atom > bc.ngnatom || !atomlabelled(atom - 1)) return;
  double y, z;
  atomposition(atom - 1, y, z);
  labelat(atom - 1, y, z, 0);
}

void maglabsub(int atom) {
  if (!gnatom || atom < 1 || atom > bc.ngnatom) return;
  double y, z;
  atomposition(atom - 1, y, z);
  labelat(atom - 1, y, z, 1);
}

void labelall() {
  for (int i = 0; gnatom && i < bc.ngnatom; ++i) {
    double y, z;
    atomposition(i, y, z);
    if (atmlet.show && atomlabelled(i)) labelat(i, y, z, 0);
    // The spin sign does not depend on the atom's label switch or the omit settings.
    if (bc.magsym && !bc.showvec) labelat(i, y, z, 1);
  }
}

// ---- bonds

void labelbo(int bond, double length, double y, double z) {
  static const char* const formats[] = {"%4.2f", "%3.1f", "%4.2f", "%5.3f", "%6.4f", "%7.5f"};
  // Values outside 1 to 5 fall back to 2 decimals, so index 0 is not reached; with 3, a length of
  // 1.5418 prints as 1.542.
  const int d = bc.bolabdec >= 1 && bc.bolabdec <= 5 ? bc.bolabdec : 2;
  char text[64];
  std::snprintf(text, sizeof text, formats[d], static_cast<double>(static_cast<float>(length)));
  atlabelgen(2, bond, y, z, text, &bndlet);
}

void laballbo() {
  for (int b = 0; gnbond && gnatom && b < bc.ngnbond; ++b) {
    const _gnbond& g = gnbond[b];
    if (g.labeloff) continue;
    const int a1 = g.at1 - 1, a2 = g.at2 - 1;
    if (a1 < 0 || a1 >= bc.ngnatom || a2 < 0 || a2 >= bc.ngnatom) continue;
    if (!drawnend(a1, false) || !drawnend(a2, false)) continue;
    double y1, z1, y2, z2;
    atomposition(a1, y1, z1);
    atomposition(a2, y2, z2);
    // The label sits midway between the projected ends, which under perspective can differ from
    // the projection of the bond's midpoint.
    labelbo(b, g.length, (y1 + y2) / 2, (z1 + z2) / 2);
  }
}

// ---- angles

void planglab(int angle) {
  if (!gnang || !gnatom || angle < 0 || angle >= bc.ngnang) return;
  const _gnang& g = gnang[angle];
  // The first atom is the vertex; the arc runs from the arm toward B to the arm toward C.
  const int A = g.atoms[0], B = g.atoms[1], C = g.atoms[2];
  for (int a : {A, B, C})
    if (a < 0 || a >= bc.ngnatom || !drawnend(a, true)) return;
  const double sine = g.arc[0];
  // A straight or folded angle has no plane to draw its arc in.
  if (std::fabs(sine) < wxgen.tol) return;
  const double f = bc.anglabfrac;
  double P[3], u[3], v[3];
  for (int k = 0; k < 3; ++k) {
    P[k] = xyzgen(A, k);
    u[k] = (xyzgen(B, k) - P[k]) * f;
  }
  // This removes from the C arm its part along u and divides by the sine. With g.ratio bringing
  // both arms to equal length, v is perpendicular to u and as long, so P + u cos + v sin traces a
  // circle. At a right angle v is the scaled C arm itself.
  for (int k = 0; k < 3; ++k) v[k] = ((xyzgen(C, k) - P[k]) * g.ratio * f - u[k] * g.cosang) / sine;
  for (int k = 0; k < 3; ++k) {
    wxgen.wvec[k] = P[k];
    bc.tvec1[k] = u[k];
    bc.tvec2[k] = v[k];
  }
  auto at = [&](double c, double s, double out[3]) {
    for (int k = 0; k < 3; ++k) out[k] = P[k] + u[k] * c + v[k] * s;
  };

  wxgen.curcolor = bc.blackcref;
  bc.curcolor = static_cast<unsigned>(bc.maxshadeno);
  psize(bc.anglabwid);
  setcolin();
  // The blank is left free at both ends of the arc, and s serves as the angular spacing of the
  // circ table.
  const double b = bc.anglabblank, s = bc.anglabrad, end = g.angle - b;
  constexpr int last = static_cast<int>(sizeof circ / sizeof circ[0]) - 1;
  if (s > 0) {
    bool ended = false;
    for (int i = 0; !ended && i + 1 <= last; ++i) {
      double p1[3], p2[3];
      // The first point is moved along the first chord by the fraction b / s: a blank of 2 with a
      // spacing of 5 starts 40 percent along it.
      if (i == 0 && b > 0)
        at(1 + (b / s) * (circ[1][0] - 1), (b / s) * circ[1][1], p1);
      else
        at(circ[i][0], circ[i][1], p1);
      if (circ[i + 1][2] <= end) {
        at(circ[i + 1][0], circ[i + 1][1], p2);
      } else {
        // The last chord is cut in the same way: with end 107, spacing 5 and the current entry at
        // 105, t is 0.4.
        const double t = (end - circ[i][2]) / s;
        at(circ[i][0] + t * (circ[i + 1][0] - circ[i][0]), circ[i][1] + t * (circ[i + 1][1] - circ[i][1]), p2);
        ended = true;
      }
      chord(p1, p2);
      // Stops at the table's last entry, or before one whose angle exceeds 200, even if the end
      // was not reached.
      if (i + 2 > last || circ[i + 2][2] > 200) break;
    }
  }

  // The arc is already drawn in black; only the label takes this colour.
  wxgen.curcolor = wxgen.bwout && wxgen.outdevice <= OutDevice::printer ? bc.blackcref : anglet.color;
  double L[3];
  at(g.arc[1], g.arc[2], L);
  double y = L[1], z = L[2];
  if (wxgen.perspon) {
    double x = L[0], r = 0;
    perspeq(x, y, z, y, z, r);
  }
  static const char* const formats[] = {"%4.0f", "%5.1f", "%6.2f"};
  // Only 0 and 2 are taken as given, any other setting means one decimal: 109.47 prints as 109.5.
  const int d = bc.anglabdec == 0 ? 0 : bc.anglabdec == 2 ? 2 : 1;
  char text[64];
  std::snprintf(text, sizeof text, formats[d], g.angle);
  atlabelgen(3, angle, y, z, text, &anglet);
}
