// Atom at the cursor: the dialog's lines, the pick history, the write-back, its buttons'
// actions and the orientation on three picked atoms.
#include "gui/cursorpick.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/coordination.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "core/view.h"

// Works out what the atom-at-cursor dialog shows for a picked atom, measures it against the
// earlier picks and carries the user's edits back into the scene arrays. genatfields must run
// before genatlines for the same pick, because it looks up angle and bond entries in the history
// that genatlines then shifts. The line and align actions read the shifted history, in which slot
// 0 is the newest pick. Generated atoms are indexed from 0 here, while input atoms, bond ends and
// moved-label records count from 1. The history lives in bc and sinang2, so one filling of the
// dialog changes what the next one measures.
double sinang2 = 0;

namespace {

template <class... Args>
std::string format(const char* f, Args... args) {
  // Longer text is cut to 255 characters and the terminating zero.
  char text[256];
  std::snprintf(text, sizeof text, f, args...);
  return text;
}

// Returned by inputof when an atom has no usable input atom, so that callers can read a label or
// radius without a null test.
const _inat none{};

// The input atom of generated atom i; the vector end points use the slot after the last atom.
const _inat& inputof(int atom) {
  const int in = gnatom[atom].inatno;
  // Input numbers start at 1; natom + 1 is allowed for vector end points, but only while it stays
  // within natommax + 1.
  if (!inat || in < 1 || in > bc.natom + 1 || in > bc.natommax + 1) return none;
  return inat[in - 1];
}

bool vectordummy(int atom) { return gnatom[atom].inatno == bc.natom + 1; }

// False for -1, the mark of an empty pick, and while the atom arrays are missing, so test a
// remembered pick with it before indexing gnatom.
bool validatom(int atom) { return gnatom && bc.gnxyz && atom >= 0 && atom < bc.ngnatom; }

void atomxyz(int atom, double out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = xyzgen(atom, k);
}

double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Printable character of a fixed-width text field.
char shown(char c) { return c ? c : ' '; }

// Plot-type names by abs(plot code); 4 depends on the input atom.
struct PlotType {
  const char* name;
  const char* chooser;  // the chooser's shorter name
};
// Indexed by the absolute plot code, so the order must follow the PlotCode values from 0 up to
// PlotCode::incomplete.
const PlotType plottypes[] = {
    {"No-plot poly", "No-plot poly"},  {"Spherical", "Spherical"},     {"Poly central", "Poly central"},
    {"Poly ligand", "Poly ligand"},    {"Wire-frame", "Wire-frame"},   {"Incomplete poly", "Incomp. poly"},
};

bool groupexists() {
  return (bc.bndoption == Boundary::inputatoms && bc.nfrag > 1) || bc.nmolec >= 2;
}

}  // namespace

const char* plottypename(int atom, bool chooser) {
  // A hidden atom keeps its type as a negative code, so 2 and -2 both give "Poly central".
  const int code = std::abs(gnatom[atom].plotcode);
  if (code == PlotCode::wireframe && vectordummy(atom)) return "Vector (dummy)";
  if (code < 0 || code > PlotCode::incomplete) return "";
  return chooser ? plottypes[code].chooser : plottypes[code].name;
}

std::string chooserline(int atom) {
  const _inat& in = inputof(atom);
  return format("%5d %-6.6s %4d  %4d  %7.3f  %-18s", atom + 1, in.label, gnatom[atom].inatno, in.type, in.radius,
                plottypename(atom, true));
}

void clearpickhistory() {
  for (int k = 0; k < 3; ++k) {
    // The empty mark is -1 because 0 is a real generated atom.
    bc.pickatoms[k] = -1;
    bc.pickdist[k] = 0;
    bc.pickwork[k] = 0;
  }
  std::fill(std::begin(bc.pickxyz), std::end(bc.pickxyz), 0.0);
  sinang2 = 0;
}

GenatFields genatfields(int atom) {
  GenatFields f;
  f.atom = atom;
  const _gnatom& g = gnatom[atom];
  f.plot = g.plotcode >= 1;
  const int last = bc.pickatoms[0], before = bc.pickatoms[1];
  if (gnang && bc.ngnang > 0 && anglet.show) {
    for (int e = 0; e < bc.ngnang; ++e) {
      const int* a = gnang[e].atoms;
      // The vertex of the angle is the last pick, and its two ends may be stored in either order.
      // Picking atoms 4, 7 and then 9 looks for vertex 7 with ends 9 and 4.
      if (a[0] == last && ((a[1] == atom && a[2] == before) || (a[1] == before && a[2] == atom))) {
        f.angleentry = e;
        break;
      }
    }
  }
  if (f.angleentry >= 0) f.anglelabel = !gnang[f.angleentry].hidden;
  if (gnbond && bc.ngnbond > 0 && bndlet.show) {
    for (int e = 0; e < bc.ngnbond; ++e) {
      const _gnbond& b = gnbond[e];
      // Bond ends count from 1, so atom 4 with last pick 7 matches a bond stored as 5-8 or 8-5.
      if ((b.at1 == atom + 1 && b.at2 == last + 1) || (b.at1 == last + 1 && b.at2 == atom + 1)) {
        f.bondentry = e;
        break;
      }
    }
  }
  if (f.bondentry >= 0) f.bondlabel = !gnbond[f.bondentry].labeloff;
  f.x = xyzgen(atom, 0);
  f.y = xyzgen(atom, 1);
  f.z = xyzgen(atom, 2);
  f.atomlabel = g.labeloff == 0;
  // An index outside the list in use counts as no moved label, which keeps the read below and the
  // later write in genatok within the records.
  f.movedentry = g.movidx > 0 && g.movidx <= std::min(bc.nmovelist, MOVELISTMAX) ? g.movidx : 0;
  if (f.movedentry > 0) {
    f.labeldx = movelist[f.movedentry - 1].dx;
    f.labeldy = movelist[f.movedentry - 1].dy;
  }
  return f;
}

void viewtofract(const double v[3], double out[3]) {
  const double(*m)[3] = bc.carttox;
  // With an input-atoms boundary, ingensys 0 and at least one fragment, the first fragment's
  // matrix serves whatever fragment the point belongs to; in other cases carttox does.
  if (bc.bndoption == Boundary::inputatoms && bc.ingensys == 0 && frag && bc.nfrag > 0) m = frag[0].mat2;
  for (int i = 0; i < 3; ++i) out[i] = v[0] * m[0][i] + v[1] * m[1][i] + v[2] * m[2][i];
}

void normcross(double* a, double* b, double* c) {
  // The products go into locals first, so c may be the same array as a or b.
  const double c0 = a[1] * b[2] - a[2] * b[1], c1 = a[2] * b[0] - a[0] * b[2], c2 = a[0] * b[1] - a[1] * b[0];
  c[0] = c0;
  c[1] = c1;
  c[2] = c2;
}

// The order of the stages matters: refresh the earlier picks' coordinates, measure against them,
// and only then shift the history by one place. A second call for the same atom is therefore a new
// pick at distance 0.
GenatLines genatlines(const GenatFields& f) {
  GenatLines l;
  const int atom = f.atom;
  const _gnatom& g = gnatom[atom];
  const _inat& in = inputof(atom);
  const bool haspdb = pdb.present && pdbat;
  if (haspdb)
    l.protbutton = "Protein";
  else if (bc.dispmode == ModelMode::ellipsoids)
    l.protbutton = "Ellipsoid";
  l.invertshown = bc.hasvectors != 0;
  l.editinputshown = bc.bndoption == Boundary::inputatoms;

  l.title = format("Generated atom number %d", atom + 1);
  l.identity = format("%5d  %-6.6s   %4d   %4d   %7.3f", atom + 1, in.label, g.inatno, in.type, in.radius);
  if (haspdb && g.inatno >= 1 && g.inatno <= bc.natom) {
    const _pdbat& p = pdbat[g.inatno - 1];
    l.protein = format("Protein - %s   PDB no.: %d   Residue name: %c%c%c  sequence: %d  Chain: %c  ",
                       p.kind == 2 ? "HETATM" : "ATOM", p.serial, shown(p.resname[0]), shown(p.resname[1]),
                       shown(p.resname[2]), p.resseq, shown(p.chain));
  }

  const double v[3] = {f.x, f.y, f.z};
  double fr[3];
  viewtofract(v, fr);
  l.fract[0] = format("a: %9.4f", fr[0]);
  l.fract[1] = format("b: %9.4f", fr[1]);
  l.fract[2] = format("c: %9.4f", fr[2]);

  const int code = std::abs(g.plotcode);
  l.plottype = plottypename(atom, false);
  switch (code) {
    case PlotCode::nonplotting: break;
    case PlotCode::sphere: l.plotbox = "Plot atom and bonds"; break;
    case PlotCode::centre: l.plotbox = "Plot polyhedron"; break;
    case PlotCode::ligand: l.plotbox = bc.ligandsph ? "Plot atom and bonds" : "Plot bonds"; break;
    case PlotCode::wireframe:
      if (vectordummy(atom))
        l.atomlabelshown = false;
      else
        l.plotbox = "Plot bonds";
      break;
    case PlotCode::incomplete: l.plotbox = bc.polyatsph ? "Plot atom and bonds" : "Plot bonds"; break;
    default: break;
  }

  // The earlier picks at their present view coordinates, so that a turn of the view between
  // two picks does not mix frames.
  double* triple[4] = {bc.pickxyz, bc.pickxyz + 3, bc.pickxyz + 6, bc.pickwork};
  // triple[0] is this atom, triple[1] the last pick, triple[2] the one before and triple[3] the
  // oldest, held in pickwork. A slot without a valid atom keeps the coordinates it had.
  for (int k = 0; k < 3; ++k)
    if (validatom(bc.pickatoms[k])) atomxyz(bc.pickatoms[k], triple[k + 1]);
  // Coordinates come from the fields, not from the scene, so values edited but not yet stored by
  // genatok are the ones measured.
  std::memcpy(triple[0], v, sizeof v);
  bc.pickdist[0] = 0;

  const double tol = wxgen.tol;
  const int last = bc.pickatoms[0], before = bc.pickatoms[1];
  // Picking the same atom again leaves the distance at 0. That blocks the angle and dihedral now
  // and, once shifted into pickdist[1], the angle of the next pick too.
  if (last >= 0 && last != atom) {
    double d[3];
    for (int k = 0; k < 3; ++k) d[k] = triple[1][k] - triple[0][k];
    std::memcpy(l.lastvector, d, sizeof d);
    bc.pickdist[0] = dot(d, d);
    // A square at or below tol is left unrooted and still fails the tests against tol below, so it
    // counts as no distance.
    if (bc.pickdist[0] > tol) bc.pickdist[0] = std::sqrt(bc.pickdist[0]);
    l.distance = format("Distance to last atom (no. %d): %8.4f A", last + 1, bc.pickdist[0]);
  }

  double sine = 0;
  if (bc.pickdist[0] > tol && bc.pickdist[1] > tol) {
    double u[3], w[3];
    for (int k = 0; k < 3; ++k) {
      u[k] = triple[0][k] - triple[1][k];
      w[k] = triple[2][k] - triple[1][k];
    }
    // pickdist[1] was measured at the previous filling and still holds, since turning the view
    // keeps lengths. Rounding can push the cosine of a straight line just past -1, where acos
    // gives NaN, hence the clamp.
    const double c = std::clamp(dot(u, w) / (bc.pickdist[0] * bc.pickdist[1]), -1.0, 1.0);
    const double angle = std::acos(c);
    sine = std::sin(angle);
    l.angle = format("Angle among last three atoms (%d-%d-%d): %7.2f", atom + 1, last + 1, before + 1,
                     angle / wxgen.degrad);
  }

  if (bc.pickdist[0] > tol && bc.pickdist[1] > tol && bc.pickdist[2] > tol) {
    double b[3][3];
    for (int n = 0; n < 3; ++n) {
      for (int k = 0; k < 3; ++k) b[n][k] = triple[n + 1][k] - triple[n][k];
      const double len = std::sqrt(dot(b[n], b[n]));
      for (int k = 0; k < 3; ++k) b[n][k] /= len;
    }
    // The b vectors have unit length, so the length of n1 is the sine at the last pick and that of
    // n2 is the sine at the pick before, saved in sinang2. Dividing their dot product by both
    // gives the cosine of the dihedral.
    double n1[3], n2[3], m[3];
    normcross(b[0], b[1], n1);
    normcross(b[1], b[2], n2);
    normcross(n1, b[1], m);
    const std::string head = format("Dihedral angle involving last four atoms (%d-%d-%d-%d): ", atom + 1, last + 1,
                                    before + 1, bc.pickatoms[2] + 1);
    // Three picks in a line leave no plane to turn.
    const double den = sinang2 * sine;
    if (!(den > 1e-9)) {
      l.dihedral = head + "undefined";
    } else {
      double dihedral = std::acos(std::clamp(dot(n1, n2) / den, -1.0, 1.0)) / wxgen.degrad;
      // acos gives only 0 to 180 degrees, so the sign comes from the side on which the oldest pick
      // lies. With this atom at (1,0,0) and earlier picks at (0,0,0), (0,0,1) and (0,1,1), m is
      // (1,0,0) and n2 is (-1,0,0), which leaves 90.00; moving the oldest to (0,-1,1) gives
      // -90.00.
      if (dot(m, n2) > 0) dihedral = -dihedral;
      l.dihedral = head + format("%6.2f", dihedral);
    }
  }

  l.bondshown = std::fabs(bc.pickdist[0]) > tol;
  l.anglelabelshown = f.angleentry >= 0;
  l.alignshown = bc.pickdist[0] > tol && bc.pickdist[1] > tol;

  // The oldest slot is filled first; copying in the other order would spread this atom's
  // coordinates over the whole history.
  std::memcpy(triple[3], triple[2], 3 * sizeof(double));
  std::memcpy(triple[2], triple[1], 3 * sizeof(double));
  std::memcpy(triple[1], triple[0], 3 * sizeof(double));
  bc.pickatoms[2] = bc.pickatoms[1];
  bc.pickatoms[1] = bc.pickatoms[0];
  bc.pickatoms[0] = atom;
  bc.pickdist[2] = bc.pickdist[1];
  bc.pickdist[1] = bc.pickdist[0];
  sinang2 = sine;

  if (groupexists()) {
    l.group = true;
    const bool fragments = bc.bndoption == Boundary::inputatoms && bc.nfrag > 1;
    if (fragments) {
      l.groupbox = "Fragments";
      l.groupline = format("Fragment %d", g.molec);
    } else if (bc.bndoption == Boundary::inputatoms) {
      l.groupbox = "Molecules in single fragment";
      l.groupline = g.molec ? format("Molecule %d", g.molec) : "Atom not in molecule";
    } else {
      l.groupbox = "Molecules";
      l.groupline = g.molec ? format("Molecule number %d", g.molec) : "Atom not in molecule";
    }
    l.hidebutton = g.plotcode < 1 ? "Show" : "Hide";
    // Number 0 means the atom is in no molecule, so there is no molecule to highlight or hide, but
    // Unhighlight stays available while some group is highlighted.
    if (fragments || (bc.nmolec > 0 && g.molec != 0)) {
      l.highlightshown = l.unhighlightshown = l.hideshown = true;
    } else {
      l.unhighlightshown = bc.hlgroup >= 0;
    }
    l.deleteshown = fragments && g.molec != 0;
    l.findshown = g.molec == 0;
  }
  return l;
}

bool genatok(const GenatFields& f) {
  _gnatom& g = gnatom[f.atom];
  const int old = g.plotcode;
  const int code = std::abs(old);
  // Only the sign changes, so the plot type survives hiding and comes back when the box is ticked.
  // Code 0 falls outside the range and stays 0.
  if (code >= PlotCode::sphere && code <= PlotCode::incomplete) {
    g.plotcode = f.plot ? code : -code;
    if (code == PlotCode::centre) pollig(f.atom + 1, f.plot ? 3 : -3);
  }
  bc.gnxyz[f.atom][0] = f.x;
  bc.gnxyz[f.atom][1] = f.y;
  bc.gnxyz[f.atom][2] = f.z;
  g.labeloff = f.atomlabel ? 0 : 1;
  // A change of coordinates or labels alone does not raise these two flags.
  if (g.plotcode != old) {
    bc.pickcount = 1;
    bc.newextent = 1;
  }
  if (f.angleentry >= 0 && f.angleentry < bc.ngnang) gnang[f.angleentry].hidden = f.anglelabel ? 0 : 1;
  if (f.bondentry >= 0 && f.bondentry < bc.ngnbond) gnbond[f.bondentry].labeloff = f.bondlabel ? 0 : 1;
  if (f.movedentry > 0) {
    movelist[f.movedentry - 1].dx = f.labeldx;
    movelist[f.movedentry - 1].dy = f.labeldy;
  } else if (std::fabs(f.labeldx) >= 0.001 || std::fabs(f.labeldy) >= 0.001) {
    // A zero displacement would be dropped again below; only a real one needs room.
    if (bc.nmovelist >= std::min(bc.movelistmax, MOVELISTMAX) || bc.nmovelist < 0) {
      msgbox(format("Limit reached for moved labels - %d", bc.movelistmax));
    } else {
      _movelist& m = movelist[bc.nmovelist++];
      // Cleared first so that members not set here carry nothing over from an earlier use of the
      // slot; item holds the atom from 0.
      m = _movelist{};
      m.item = f.atom;
      m.kind = 0;
      m.dx = f.labeldx;
      m.dy = f.labeldy;
    }
  }
  nonplotlist();
  return f.replot;
}

// ---- orientation on three atoms

std::string aligntext() {
  // The history runs from newest to oldest, so pick(2) is the atom clicked first. alignatoms
  // numbers its points the same way.
  auto pick = [](int k) {
    const int a = bc.pickatoms[k];
    return format("%5d  %-6.6s", a + 1, validatom(a) ? inputof(a).label : "");
  };
  return "You clicked on these three generated atoms:\n\n(1)  " + pick(2) + "\n(2)  " + pick(1) + "\n(3)  " +
         pick(0) +
         "\n\nVector (2)-(1) will be parallel to z (vertical)\nVector (2)-(3) will be in the y-z plane (screen), "
         "clockwise from z";
}

void alignatoms() {
  for (int k = 0; k < 3; ++k)
    if (!validatom(bc.pickatoms[k])) return;
  double p1[3], p2[3], p3[3];
  atomxyz(bc.pickatoms[2], p1);
  atomxyz(bc.pickatoms[1], p2);
  atomxyz(bc.pickatoms[0], p3);
  for (int k = 0; k < 3; ++k) {
    bc.tvec1[k] = p1[k] - p2[k];
    wxgen.wvec[k] = p3[k] - p2[k];
  }
  // Needs tvec1 and wvec filled above; the normal of the plane is read from tvec2 afterwards.
  cross();
  const double* n = bc.tvec2;
  const double ln = std::sqrt(dot(n, n)), lt = std::sqrt(dot(bc.tvec1, bc.tvec1));
  // Three atoms in a line (or two in one place) span no plane to turn into the screen.
  if (!(ln > 0) || !(lt > 0)) return;
  // Column 0 becomes the unit normal of the plane and column 1 the unit vector from the second
  // atom to the first, the one to be made vertical.
  for (int k = 0; k < 3; ++k) {
    bc.alignbasis[k][0] = n[k] / ln;
    bc.alignbasis[k][1] = bc.tvec1[k] / lt;
  }
  rdiag(wxgen.rotinc);
  const double s = std::hypot(bc.alignbasis[0][0], bc.alignbasis[2][0]);
  // s is the length of the normal's part across the y axis. When it is almost 0 the normal already
  // lies along y, and dividing by s would give a meaningless sine.
  if (s > 0.0001) rotcry(1, 2, 1, bc.alignbasis[2][0] / s);
  rotcry(1, 1, 3, bc.alignbasis[1][0]);
  rotcry(2, 2, 1, bc.alignbasis[2][1]);
  wxgen.wvec[0] = wxgen.wvec[1] = 0;
  wxgen.wvec[2] = 1;
  rotmat(-90);
  rotate();
}

// ---- button actions

bool genathideshow(int atom) {
  const int group = gnatom[atom].molec;
  // Decided once from the picked atom, before the loop changes its code, so a group with mixed
  // states ends up all shown or all hidden; atoms with code 0 stay as they are.
  const bool show = gnatom[atom].plotcode <= 0;
  for (int i = 0; i < bc.ngnatom; ++i) {
    _gnatom& g = gnatom[i];
    if (g.molec != group) continue;
    if (show && g.plotcode < 0) g.plotcode = -g.plotcode;
    if (!show && g.plotcode > 0) g.plotcode = -g.plotcode;
  }
  return gnatom[atom].plotcode >= 1;
}

bool genatline(int atom) {
  // genatlines has already recorded the picked atom in slot 0, so the atom before it is in slot 1.
  const int last = bc.pickatoms[1];
  if (!validatom(last) || last == bc.pickatoms[0] || !validatom(atom)) return false;
  if (msgbox("Make a 'bond' (general line) between this atom and the last atom?", "", MB_OK | MB_CANCEL) != MB_OK)
    return false;
  if (bc.ncylgen >= bc.cylgencap && !growblock(cylgen, bc.cylgencap, bc.cylgencap + 20)) {
    msgbox("New allocation for cylinders failed");
    return false;
  }
  double v[3];
  // Taken after the growth above, which may move the array; the count goes up only once the record
  // is complete.
  _cylgen& c = cylgen[bc.ncylgen];
  c = _cylgen{};
  atomxyz(last, v);
  viewtofract(v, c.p1);
  atomxyz(atom, v);
  viewtofract(v, c.p2);
  c.color = 0xFFFFFF;
  c.bwpat = 8;
  c.ends = 0;
  // Keeps the single-precision value, about 0.0399999991, instead of the double 0.04.
  c.radius = static_cast<double>(0.04f);
  ++bc.ncylgen;
  return true;
}

void genatinvert(int atom) {
  const int in = gnatom[atom].inatno;
  if (msgbox(format("Invert vector for input atom %d ? (Recalculation needed to show change)", in), "",
             MB_OK | MB_CANCEL) != MB_OK)
    return;
  // The vector slot natom + 1 is excluded. The change is made on the input atom, so it concerns
  // every generated atom that comes from it.
  if (!atvec || in < 1 || in > bc.natom) return;
  for (double& c : atvec[in - 1].comp) c = -c;
}
