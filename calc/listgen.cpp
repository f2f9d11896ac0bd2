// Listings of generated atoms, totals and faces.
#include "calc/listgen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "calc/genatoms.h"
#include "calc/listfile.h"
#include "calc/shape.h"
#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/busycursor.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "core/viewutil.h"

namespace {

// Writes three text listings from the current calculation: generated atoms, storage totals, and
// faces with their corners and edges. lstgenat, lsttotal and lstfaces follow one path: openlisting
// sets wxgen.lstfile, the tables are printed to it, and closelisting ends it. When opening fails
// they return at once, since openlisting has already shown the message. The atom and face listings
// start with fheader, which takes the open stream from wxgen. Face, corner and edge counts are
// clamped to their array sizes before any loop uses them.
std::string labelof(int inatno) {
  return inat && inatno >= 1 && inatno <= bc.natom ? fieldtext(inat[inatno - 1].label) : std::string();
}
int typeof_(int inatno) { return inat && inatno >= 1 && inatno <= bc.natom ? inat[inatno - 1].type : 0; }

void vectorsum(std::FILE* f) {
  if (bc.magsym)
    std::fprintf(f, "\n  Vector sum (original Cartesian, absolute): %f %f %f", bc.vecsum[0], bc.vecsum[1], bc.vecsum[2]);
}

// Faces of one set with the distance of each face's form.
void facetable(std::FILE* f, int set) {
  // Set 1 holds the display faces and set 2 the boundary faces; gnfc itself counts its sets from
  // 0.
  const int n = std::clamp(set == 1 ? bc.nfacedisp : bc.nfacebnd, 0, MAXFACE);
  for (int i = 0; i < n; ++i) {
    const _gnfc& g = gnfc[set - 1][i];
    std::fprintf(f, "   %5d   %6d%6d%6d   %10.5f%10.5f%10.5f   %10.5f\n", i + 1, g.hkl[0], g.hkl[1], g.hkl[2],
                 g.normal[0], g.normal[1], g.normal[2], formdistance(set, i));
  }
}

// Face numbers of a corner: `first` on the corner's line, the rest after "More faces: ".
void cornerfaces(std::FILE* f, const _corn& c, int first) {
  const int n = std::clamp(c.nface, 0, MAXFACECORN);
  for (int i = 0; i < n; ++i) {
    if (i == first) std::fprintf(f, "                More faces: ");
    std::fprintf(f, " %3d", c.faces[i]);
  }
  std::fprintf(f, "\n");
}

}  // namespace

void fheader(const char* title, const char* menu) {
  std::FILE* f = wxgen.lstfile;
  filehead(f, title, menu);
  if (bc.ptgsym == 0)
    std::fprintf(f, "   Space group: %s %s\n", fieldtext(bc.sghm).c_str(), bc.rhombaxes ? " - Rhombohedral axes" : "");
  else
    std::fprintf(f, "   Point group: %s - %s\n", fieldtext(bc.ptgroup).c_str(), fieldtext(bc.schoenflies).c_str());
  std::fprintf(f, "   Unit-cell parameters - a, b, c, alpha, beta, gamma:\n");
  for (double v : bc.cellabc) std::fprintf(f, "%10.4f", v);
  for (double v : bc.cellang) std::fprintf(f, "%10.4f", v);
  std::fprintf(f, "\n Axis orientations (ends of axes):\n");
  const char axes[] = "abc";
  // Row i of bc.xtocart is the end of a cell axis. The reciprocal axes are the columns of
  // bc.carttox, its inverse: column i times row j gives 1 for i = j and 0 otherwise.
  for (int i = 0; i < 3; ++i)
    std::fprintf(f, " %c: %10.5f %10.5f %10.5f   %c*: %10.5f %10.5f %10.5f\n", axes[i], bc.xtocart[i][0],
                 bc.xtocart[i][1], bc.xtocart[i][2], axes[i], bc.carttox[0][i], bc.carttox[1][i], bc.carttox[2][i]);
}

void lstgenat() {
  if (!openlisting("GENATOMS.ORD")) return;
  // Asked before the busy cursor goes on, and only when there are temperature factors to list.
  const bool ellipsoids = bc.hastfac && elip && askyesno("List temperature factor data?", "") == MB_YES;
  // Vector atoms are left out, which relies on their standing at the end: 120 generated atoms with
  // 8 vector atoms list the first 112.
  const int n = std::clamp(bc.ngnatom - bc.nvecatoms, 0, std::max(bc.ngnatom, 0));
  setwatch(1);
  std::FILE* f = wxgen.lstfile;
  fheader("List Generated Atoms", "File");
  std::fprintf(f, "   %d Atoms, %d Polyhedra, %d Bonds\n", n, bc.ngnpoly, bc.ngnbond - bc.ngenvec);

  // Chooses between no group column, molecules and fragments; two or more fragments win over
  // molecules.
  const bool plain = bc.nfrag < 2 && !(bc.bndoption == Boundary::cellsmolecules && bc.nmolec >= 2);
  if (plain) {
    std::fprintf(f, "\n  Atoms\n     No. Label       Current Cartesian coordinates     Type   Code   Symm.\n\n");
  } else if (bc.nfrag < 2) {
    std::fprintf(f, "   %d Molecules\n", bc.nmolec);
    std::fprintf(f, "\n     No. Label       Current Cartesian coordinates     Type  Code   Symm.  Molecule\n\n");
  } else {
    std::fprintf(f, "   %d Fragments\n", bc.nfrag);
    std::fprintf(f, "\n     No. Label       Current Cartesian coordinates     Type  Code   Symm.  Fragment\n\n");
  }
  for (int i = 0; i < n; ++i) {
    const _gnatom& g = gnatom[i];
    const std::string label = labelof(g.inatno);
    if (plain) {
      std::fprintf(f, "   %5d  %-6s %11.6f %11.6f %11.6f  %4d    %4d   %3d\n", i + 1, label.c_str(), xyzgen(i, 0),
                   xyzgen(i, 1), xyzgen(i, 2), typeof_(g.inatno), g.plotcode, getsymnumber(i));
      continue;
    }
    // The molecule number is stored on the generated atom, while the fragment number is looked up
    // from its input atom through mulnum.
    int group = g.molec;
    if (bc.nfrag >= 2) {
      group = 0;
      mulnum(g.inatno, group);
    }
    std::fprintf(f, "   %5d  %-6s %11.6f %11.6f %11.6f  %4d    %4d   %3d   %4d  \n", i + 1, label.c_str(), xyzgen(i, 0),
                 xyzgen(i, 1), xyzgen(i, 2), typeof_(g.inatno), g.plotcode, getsymnumber(i), group);
  }

  if (bc.ngenvec > 0 && gnbond) {
    std::fprintf(f, "\n  Vectors:\n No.     Gen. atom        Vector(Cartesian)   \n");
    int m = 0;
    // Vectors are the last bc.ngenvec entries of gnbond: 50 bonds with 4 vectors give indices 46
    // to 49.
    for (int b = std::max(bc.ngnbond - bc.ngenvec, 0); b < bc.ngnbond; ++b) {
      const int atom = gnbond[b].at1, tip = gnbond[b].at2;
      if (atom < 1 || atom > bc.ngnatom || tip < 1 || tip > bc.ngnatom) continue;
      if (bc.vecstyle != 0 && gnatom[tip - 1].plotcode == 4) continue;
      // Raised only after the checks, so skipped vectors leave no gap in the numbering.
      ++m;
      // Tip minus start in the current view coordinates, unlike the vector sum below, which is
      // labelled as original Cartesian.
      std::fprintf(f, "\n %5d   %5d       %11.6f  %11.6f  %11.6f", m, atom, xyzgen(tip - 1, 0) - xyzgen(atom - 1, 0),
                   xyzgen(tip - 1, 1) - xyzgen(atom - 1, 1), xyzgen(tip - 1, 2) - xyzgen(atom - 1, 2));
    }
  }
  vectorsum(f);

  if (ellipsoids) {
    std::fprintf(f, "\n  Ellipsoid axes\n     No. Label     Magnitude       Vector\n\n");
    if (!bc.ortready) ortprep();
    for (int i = 0; i < n; ++i) {
      // paxes leaves its result in bc.elleigval and bc.ellaxes, one set shared by all atoms, so
      // each atom must be printed before the next call.
      paxes(i + 1, 2);
      const double* v = bc.elleigval;
      const double(*a)[3] = bc.ellaxes;
      std::fprintf(f, "   %5d  %-6s   %8.5f   %8.5f %8.5f %8.5f \n", i + 1, labelof(gnatom[i].inatno).c_str(), v[0],
                   a[0][0], a[0][1], a[0][2]);
      std::fprintf(f, "                   %8.5f   %8.5f %8.5f %8.5f \n", v[1], a[1][0], a[1][1], a[1][2]);
      std::fprintf(f, "                   %8.5f   %8.5f %8.5f %8.5f \n", v[2], a[2][0], a[2][1], a[2][2]);
    }
  }
  static_cast<void>(closelisting());  // a failed write has said so
  setwatch(0);
}

void lsttotal() {
  if (!openlisting("TOTALS.ORD")) return;
  nonplotlist();
  std::FILE* f = wxgen.lstfile;
  long long total = 0;
  // The caller works out bytes as capacity times record size, so the total reflects allocated room
  // and not use. Rows with counted false are printed but not added.
  auto row = [&](const char* label, int count, int capacity, long long bytes, bool counted) {
    std::fprintf(f, "%s%6d       %6d      %8lld\n", label, count, capacity, bytes);
    if (counted) total += bytes;
  };
  std::fprintf(f, "                   Current No.    Max. No.   Mem. Alloc.\n\n");
  // The LL factors make the products 64-bit. Room for 1000 atoms is 128000 bytes when pdb.present
  // is set, else 104000.
  row("  Input atoms:         ", bc.natom, bc.natommax, bc.natommax * (pdb.present ? 128LL : 104LL), true);
  // The unit-cell atoms are freed at the end of a calculation: shown, not added up.
  row("  Atoms in unit cell:  ", bc.nucellat, bc.nucmax, bc.nucmax * (bc.hasvectors ? 68LL : 44LL), false);
  // The bc.gnxyzmax part is added except with Boundary::inputatoms: 2000 for both capacities gives
  // 112000 + 48000 = 160000 bytes.
  row("  Generated atoms:     ", bc.ngnatom - bc.nvecatoms, bc.gnatommax,
      bc.gnatommax * 56LL + (bc.bndoption != Boundary::inputatoms ? bc.gnxyzmax * 24LL : 0), true);
  row("  Input bonds:         ", bc.nbond, bc.nbondmax, bc.nbondmax * 68LL, true);
  row("  Total bonds:         ", bc.ngnbond - bc.ngenvec, bc.gnbondmax, bc.gnbondmax * 36LL, true);
  row("  Input polyhedra:     ", bc.npoly, bc.npolymax, bc.npolymax * 104LL, true);
  row("  Polyhedra storage:   ", bc.npolyat, bc.gnpolymax, bc.gnpolymax * 4LL, true);
  row("  Polyhedra faces:     ", bc.npolycor, bc.polycormax, bc.polycormax * 32LL, true);
  std::fprintf(f, "  Total polyhedra:     %6d\n", bc.ngnpoly);
  row("  Non-plot atoms:      ", bc.nxad, bc.xadmax, bc.xadmax * 8LL, true);
  row("  Non-plot labels:     ", bc.nxld, bc.xldmax, bc.xldmax * 8LL, true);
  // This row and the next appear and count only while their arrays exist.
  if (elip) row("  Temp. factors:       ", bc.natom, bc.natommax, bc.natommax * 168LL, true);
  if (atvec) row("  Atomic vectors:      ", bc.natom, bc.natommax, bc.natommax * 32LL, true);
  std::fprintf(f, "\n  Total memory allocation                       %8lld\n", total);
  vectorsum(f);
  static_cast<void>(closelisting());  // a failed write has said so
}

void lstfaces() {
  if (!openlisting("FACES.ORD")) return;
  std::FILE* f = wxgen.lstfile;
  fheader("List Faces", "File");
  if (bc.nfacebnd > 0) {
    std::fprintf(f, "\n   Faces for atom boundaries\n");
    std::fprintf(f, "   Faces:         Indices                 Cartesian                Distance\n");
    facetable(f, 2);
  }
  // In mode 0 the display faces equal the boundary set just printed, so a remark replaces a second
  // table.
  if (bc.nfacedisp > 0 && bc.dispformmode == 0) {
    std::fprintf(f, "\n   Display faces are the same as boundary faces\n\n");
  } else if (bc.nfacedisp > 0 && bc.dispformmode != 0) {
    std::fprintf(f, "\n   Faces for display\n");
    std::fprintf(f, "   Faces:           Indices                 Cartesian                Distance\n");
    facetable(f, 1);
  }

  const int ncorner = std::clamp(bc.ncorner, 0, MAXCORNER);
  if (ncorner > 0) {
    if (!wxgen.perspon)
      std::fprintf(f, "   Corners:        Coordinates                  Faces\n");
    else
      std::fprintf(f, "   Corners:        Coordinates                 Y,Z Projection      Faces\n");
    for (int c = 0; c < ncorner; ++c) {
      const _corn& k = corn[c];
      std::fprintf(f, "   %4d   %10.5f%10.5f%10.5f   ", c + 1, k.xyz[0], k.xyz[1], k.xyz[2]);
      // Without perspective there are no projection columns, so 8 face numbers go before the "More
      // faces" text; with them it is 6.
      if (!wxgen.perspon) {
        cornerfaces(f, k, 8);
        continue;
      }
      double x = k.xyz[0], y = k.xyz[1], z = k.xyz[2], yp, zp, r = 1.0;
      perspeq(x, y, z, yp, zp, r);
      std::fprintf(f, "%10.5f%10.5f  ", yp, zp);
      cornerfaces(f, k, 6);
    }
  }

  const int nedge = std::clamp(bc.nedge, 0, MAXEDGE);
  if (nedge > 0) {
    // The corners and edges belong to the shape computed last: the display set when it has
    // faces, else the boundary set.
    const _gnfc* faces = bc.nfacedisp > 0 ? gnfc[0] : gnfc[1];
    std::fprintf(f, "\n   Edges:     Corners       Faces    Angle\n");
    // The second index of bc.edgetab runs from 1. The corner and face numbers in it also count
    // from 1 and are lowered by 1 for corn and faces.
    for (int e = 1; e <= nedge; ++e) {
      const int c1 = bc.edgetab[0][e], c2 = bc.edgetab[1][e];
      const int f1 = bc.edgetab[2][e], f2 = bc.edgetab[3][e];
      double angle = 0;
      // Face numbers outside the table leave the angle at 0, and the edge is still printed.
      if (f1 >= 1 && f1 <= MAXFACE && f2 >= 1 && f2 <= MAXFACE) {
        const double* n1 = faces[f1 - 1].normal;
        const double* n2 = faces[f2 - 1].normal;
        // The dot product is the cosine only for unit normals. The angle is the one between the
        // normals, not the one inside the solid: neighbouring octahedron faces give 1/3, so 70.53
        // and not 109.47. The clamp keeps acos from returning NaN when rounding passes 1.
        const double cosine = std::clamp(n1[0] * n2[0] + n1[1] * n2[1] + n1[2] * n2[2], -1.0, 1.0);
        angle = std::acos(cosine) / wxgen.degrad;
      }
      double mid[3] = {0, 0, 0};
      if (c1 >= 1 && c1 <= ncorner && c2 >= 1 && c2 <= ncorner)
        for (int i = 0; i < 3; ++i) mid[i] = (corn[c1 - 1].xyz[i] + corn[c2 - 1].xyz[i]) / 2;
      // tstedg gets the edge's midpoint and a copy of the loop counter; if cls is still 0
      // afterwards, the edge is marked P.
      int edge = e, cls = 0;
      tstedg(edge, cls, mid[0], mid[1], mid[2]);
      std::fprintf(f, "   %5d    %4d%4d     %4d%4d   %6.2f    %c\n", e, c1, c2, f1, f2, angle, cls == 0 ? 'P' : ' ');
      bc.edgenf1 = c2;
    }
  }
  static_cast<void>(closelisting());  // a failed write has said so
}
