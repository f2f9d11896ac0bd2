// Polyhedron faces in the 2-D picture: which edges of a polyhedron face the viewer, its
// visible faces filled or shaded and outlined, the chaining of loose polygon edges into one
// corner polygon (with the corners cut back where ligand spheres are drawn), and the hatching
// of a face with solid or dashed lines.
#pragma once

// The fixed edge tables (bc.polin, bc.poledges, bc.drawwork) hold this many edges; a
// polyhedron with more is not drawn.
constexpr int MAXPOLYEDGES = 128;

// The hatch frame of the polygon being drawn, in view coordinates (hpolc is in core/records.h).
extern double xhpolc[100][3];  // the corners after cutting, while they are built
extern int hscor;              // corners of the polygon
extern double cface[3];        // their centroid
extern double base1[3];        // hatch lines run along base1 and step along base2
extern double base2[3];
extern int hifac;              // face being drawn (from 1, in bc.polycor)
extern int jtypol;             // polyhedron type being drawn (input polyhedron, from 1)
extern int kseg[4];            // pen down in quarter q of each spacing unit

// Edge classes of record `poly` into flags[0 .. nedges - 1]: 0 both faces turned to the
// viewer, 1 an outline edge (one face turned, or only one face), 2 both turned away. status
// -1 when a corner lies at most 0.5 Angstrom in front of the eye (perspective): the
// polyhedron is not drawn. At most MAXPOLYEDGES edges are classified; n is not used.
void poutline(int& poly, int& nedges, int& status, int* flags, int n);

// Draws the visible faces of record `poly` (nedges edges, polyhedron type `polytypeno`): filled or
// shaded, outlined, hatched. The caller has set the line width and, on PostScript, a new path.
void shpol(int centre, int poly, int nedges, int polytypeno);

// Chains the n edges of bc.polin / bc.polvflags into one polygon: bc.polout, bc.polvflags0,
// point list 1 (first point repeated; bc.npolout counts it). Corners behind bc.atdepth are
// cut back by their ligand radius when ligands are spheres; hatch data are built when type
// jtypol is hatched. False, and no point list, when the edges do not close in 13 passes or
// the polygon does not fit the point list: the caller skips the polygon.
[[nodiscard]] bool sortcor(int n);

// The hatch frame (hscor, cface, base1, base2) of the first bc.npolout corners of hpolc.
void hachinit();
// Hatches the polygon in hpolc with the pattern and spacing of polyhedron type `polytypeno`.
void hachure(int polytypeno);
// Dashed hatch line from (y1, z1) to (y2, z2) with the pattern in kseg; (cy, cz) is the line's
// origin and u1, u2 the positions of the ends from it in spacing units; s is not used.
void patplt(double y1, double z1, double y2, double z2, double cy, double cz, double u1, double u2, double s);

// Drawing point of generated atom c (from 1), perspective-projected when on.
void cornerpoint(int c, double& y, double& z);
// Depth of generated atom c (from 1) as bc.atdepth measures it: minus its view x, or its
// distance from the eye with perspective; larger is farther.
double cornerdepth(int c);
// The input polyhedron of type t (from 1), null when there is none.
const struct _inpo* polytype(int t);
