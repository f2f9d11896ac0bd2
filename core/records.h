// The two global records of the program: `bc` (ct_bc), the structure and the scene, and
// `wxgen` (_wxgen), the application; with the lettering record, the label-moving record and
// the fixed tables of the structure model (symmetry matrices, forms, faces, corners, moved
// labels, protein options).
//
// Every subsystem reads and writes these fields by name. They start zero (static storage) and
// get their values from the start-up defaults, the settings and the data. The records hold
// no GUI objects: rectangles, brush, pen, fonts, points and the file history are plain data
// that the GUI turns into its own objects when it draws.
//
// Notes in brackets name the line that saves a field: [.str KEY] a keyword line of the
// structure file, [scrptr n] / [defaults n] a line of the two settings groups.
// A table "indexed from 1" has one slot more than its capacity, so that index capacity fits.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

// Sizes of the fixed tables.
constexpr int MAXSYMOP = 192;     // symmetry operators and matrices
constexpr int SYMOPLEN = 78;      // bytes of one operator text (75 characters used)
constexpr int MAXFORM = 20;       // crystal forms per set
constexpr int MAXFACE = 120;      // faces per set
constexpr int MAXCORNER = 120;    // corners of the crystal shape
constexpr int MAXFACECORN = 24;   // faces meeting at one corner
constexpr int MAXEDGE = 120;      // crystal edges
constexpr int MOVELISTMAX = 200;  // moved labels
constexpr int MAXPDBSHOW = 20;    // residues shown complete in the protein model
constexpr int NIMPFORMAT = 26;    // import formats
constexpr int NIMPLIST = 24;      // entries of the import list
constexpr int NPOLYPTS = 130;     // points of each polygon buffer of the 2-D primitives
constexpr int TITLEKEPT = 80;     // bytes of the structure title that a structure file keeps

// Element records of the dynamic arrays (core/arrays.h).
struct _ibc;
struct _polycor;

// The device the 2-D renderer draws on (render2d/drawtarget.h).
class DrawTarget;

// ---- plain stand-ins for GUI objects

// Saved position of a window.
struct _winpos {
  int x, y, width, height;
  int open;  // the window was open; the settings writer stores 0
};

struct _rect {
  int x, y, width, height;
};

struct _point {
  int x, y;
};

struct _size {
  int width, height;
};

// Fill of the 2-D renderer. A black-and-white fill draws `colour` through stipple pattern
// `stipple` (an index into wxgen.patbits, -1 none); the GUI makes the bitmap from the bits.
struct _brush {
  unsigned colour;  // packed r | g << 8 | b << 16
  int stipple = -1;
  int transparent;
};

struct _pen {
  unsigned colour;
  int width;  // pixels
  int style;  // 0 solid, 1 dashed
};

struct _fontspec {
  std::string face;
  int size;    // points; the absolute value is used
  int family;  // the GUI library's family code
  int italic;
  int weight;  // the GUI library's weight code
  int underline;
};

// Most-recently-used files, newest first.
struct _filehistory {
  int maxfiles = 9;
  int baseid = 5051;  // menu id of the first entry
  std::vector<std::string> files;
  // Puts `path` first (once) and drops what exceeds `maxfiles`.
  void add(const std::string& path);
};

// One row of the hydrogen-bond table: an acceptor and its H...X distance range.
struct _hbspec {
  int type;      // atomic number of the acceptor
  double dmin;   // Angstrom; also the longest covalent bond to the hydrogen
  double dmax;
  int intermol;  // the hydrogen bond is marked between molecules
};

// PostScript over-drawing of one atom: a cut of its outline, an elliptic arc joining the
// outline at a cut, and one shading zone.
struct _pscut {
  double start, end, mid;  // degrees in [0, 360)
  int ellipse;             // arc (from 1) that joins the outline here, 0 none
  int order;               // cut numbers by increasing middle angle
};

struct _psellrec {
  double a, b;    // semi-axes, Angstrom
  double cx, cy;  // centre, drawing coordinates
  double c, s;    // direction towards the bonded atom
  double t1, t2;  // parameter angles, radians
};

struct _pszone {
  int kind;  // 0 arc closed by an ellipse, 1 by a chord, 2 whole ellipse, 3 nothing
  double start, end;  // circle angles, degrees
  double p1[2], p2[2];  // in atom radii from the centre (p2 of kind 0: angles t, pi - t)
  double ea, eb;        // zone ellipse semi-axes, atom radii
  double intensity;
};

// ---- values of the structure record's mode fields
// The fields keep their int storage (the files store the numbers); code compares them with
// these names.

// ct_bc.bndoption: what bounds the generated atoms.
namespace Boundary {
inline constexpr int unitcell = 1;
inline constexpr int forms = 2;
inline constexpr int slice = 3;
inline constexpr int molecule = 4;    // no boundaries
inline constexpr int celllimits = 5;
inline constexpr int inputatoms = 6;  // generated atoms = input atoms, in fragments
inline constexpr int sphere = 7;
inline constexpr int cellsmolecules = 8;  // 8 to 11: 1, 2, 3, 7 with whole molecules
inline constexpr int formsmolecules = 9;
inline constexpr int slicemolecules = 10;
inline constexpr int spheremolecules = 11;
}  // namespace Boundary

// ct_bc.dispformmode: where the crystal forms for display come from.
namespace DispFormMode {
inline constexpr int sameAsBoundary = 0;
inline constexpr int independent = 1;
inline constexpr int none = 2;
}  // namespace DispFormMode

// ct_bc.symopt: how the symmetry was given.
namespace SymOption {
inline constexpr int notchosen = 0;  // the Symmetry Option dialog comes first
inline constexpr int spacegroup = 1;
inline constexpr int pointgroup = 2;
inline constexpr int cartesian = 3;  // Cartesian matrices from a file
inline constexpr int custom = 4;     // operators typed by the user
inline constexpr int nosymmetry = 5;
inline constexpr int shubnikov = 11;  // space group with Shubnikov symmetry
}  // namespace SymOption

// ct_bc.axtype: crystal system of the axes.
namespace AxesType {
inline constexpr int triclinic = 1;
inline constexpr int monoclinic = 2;
inline constexpr int orthorhombic = 3;
inline constexpr int trigonal = 4;
inline constexpr int tetragonal = 5;
inline constexpr int hexagonal = 6;
inline constexpr int cubic = 7;
inline constexpr int cartesian = 8;  // unit Cartesian axes
}  // namespace AxesType

// ct_bc.lattice: centring, the position of its letter in "PABCFIR".
namespace Lattice {
inline constexpr int primitive = 1;
inline constexpr int acentred = 2;
inline constexpr int bcentred = 3;
inline constexpr int ccentred = 4;
inline constexpr int facecentred = 5;
inline constexpr int bodycentred = 6;
inline constexpr int rhombohedral = 7;
}  // namespace Lattice

// ct_bc.dispmode: the model mode, what is drawn.
namespace ModelMode {
inline constexpr int standard = 0;
inline constexpr int ellipsoids = 1;
inline constexpr int cavities = 2;
inline constexpr int protein = 3;
inline constexpr int skeletal = 4;    // only while a drag rotation holds the chosen mode aside
inline constexpr int skeletal3d = 6;
}  // namespace ModelMode

// ---- the structure record

struct ct_bc {
  // ---- dynamic arrays held here (the others are globals of core/arrays.h)
  int (*grptab)[2];     // fndmol: two values of pacpol per group
  _ibc* ibctab;         // connectivity table, capacity ibcmax, count conntab [.str IBC]
  double (*ucaux)[3];   // vector of each unit-cell atom after symmetry, parallel to uc
  double (*gnxyz)[3];   // Cartesian x, y, z of each generated atom, capacity gnxyzmax
  int* molatoms;        // queue of generated atoms of the molecule being collected
  int* gnpoly;          // packed generated-polyhedron list, capacity gnpolymax
  int* gnpolytmp;       // growth buffers; growth works in place, so they stay null
  _polycor* polycor;    // face planes of the generated polyhedra, capacity polycormax
  _polycor* polycortmp;
  double* xad;          // identity keys of hidden generated atoms, count nxad [.str XAD]
  double* xld;          // identity keys of atoms with labels off, count nxld [.str XLD]
  double* xadtmp;
  double* xldtmp;

  // ---- crystal edge table
  // Per edge (from 1, count nedge): first corner, second corner, first and second face.
  int edgetab[4][MAXEDGE + 1];

  // ---- polyhedron types; counts and capacities of the marking lists
  int* plytyp;  // polyhedron-type list of polyh, capacity plytypmax
  int* plytyptmp;
  int nxad;  // [.str GNNM2]
  int nxld;  // [.str GNNM2]
  int xadmax;
  int xldmax;
  int gnxyzmax;
  int plytypmax;

  // ---- symmetry texts and symbols
  char symop[MAXSYMOP][SYMOPLEN];  // operator texts "x,y,z", count nsymop
  char latletter;                  // lattice centring letter P A B C F I R [.str SYMI]
  char mdlatletter;                // lattice letter of a vibration (.MOT) file
  char schoenflies[6];             // point group, Schoenflies [.str CPTGPS]
  char ptgroup[6];                 // point group, Hermann-Mauguin [.str CPTGPI]
  char sghm[40];                   // space group, Hermann-Mauguin [.str CSPGP]
  char sghall[40];                 // space group, Hall [.str HALL]
  char sgnumber[32];               // space-group number with ":extension" [.str CNSPG]
  char reflclass[11][5];           // reflection-class labels "HKL ", "HHL ", ...

  // ---- file names, vibration modes and line-width switches
  char mdtitle[80];       // title of the vibration-modes file
  char cartsymfile[256];  // Cartesian symmetry-matrix file [.str CFTIT]
  char calcoutfile[256];  // calculation output file shown in the text window
  char infile[514];       // input-atom file of the atoms dialog
  int mdatmap[200];       // input atom of each atom of the modes file, count mdnmap
  int mdnatom;            // atoms in the modes file [.str QUAVER]
  int mdnmap;             // [.str QUAVER]
  int nvecatoms;          // vector end points appended to gnatom
  unsigned hasvib;        // vibration information attached [.str GNIN6]
  unsigned lwatomon;      // atom outlines with their own width lwatom [.str GNIN5]
  unsigned lwbondon;      // bond outlines with their own width lwbond [.str GNIN5]
  unsigned lwpolyon;      // polyhedron edges with their own width lwpoly [.str GNIN6]
  int drawpass;           // pass of a two-pass drawing (second image of a pair)
  int mdnmode;            // modes in the modes file [.str QUAVER]
  int mdmode;             // selected mode, from 1 [.str QUAVER]

  // ---- palettes
  int mainpal[16][3];  // main palette, RGB 0-255 [scrptr 26]
  int convpal[16][3];  // palette converting colour numbers of older files
  int refpal[16][3];   // copy of mainpal searched by gorcecol (also called basiccol)

  // ---- options, flags and limits
  int implistmax;         // capacity of the import list
  int bnddefopt;          // default sub-option of the boundary dialogs [scrptr 30]
  int nlbloff;            // entries of lbloff [.str GNNM2]
  unsigned prefflag1;     // kept in the settings only [scrptr 30]
  int axcell;             // 0 none, 1 axes, 2 cell, 3 both [.str GNIN3]
  int backedges;          // back crystal edges: 0 none, 1 dashed, 2 solid [.str GNIN3]
  unsigned keepsymmat;    // keep smat instead of rebuilding it from the texts
  unsigned wizconfirm;    // step dialog after each stage of the new-data wizard [scrptr 29]
  unsigned covradii;      // covalent radii (ELEMENTS.COV) instead of ionic ones
  unsigned hastfac;       // elip records present [.str GNIN1]
  unsigned magsym;        // magnetic (Shubnikov) symmetry [.str GNIN6]
  int itvolume;           // monoclinic symbol convention of the space-group notebook [.str GNIN6]
  unsigned applyori;      // apply the stored orientation oriinit at the next calculation
  int ncalcatoms;         // atoms used by the current calculation
  unsigned rhombaxes;     // rhombohedral axes of a trigonal cell (":R") [.str SYMI]
  int nucellat;           // unit-cell atoms counted by atomin
  unsigned readtfac;      // read temperature factors when importing
  unsigned hasvectors;    // atvec records present [.str GNIN1]
  int edgenf1;            // scratch of the edge routines
  int edgenf2;
  int edgeface2;
  int ncorner;            // corners in corn
  int nedge;              // edges in edgetab
  int nsort;              // entries of the depth sort's list
  int noldnplot;          // entries of oldnplot
  int npolyfound;         // counter of polyh
  unsigned showvec;       // 0 no vectors, 1 reversed by time reversal only, 2 full symmetry [.str GNIN6]
  int maxfacecorn;        // limits of the crystal shape ("faces on corner", ...)
  int maxcorner;
  int maxedge;
  int maxface;
  int maxform;            // forms per set
  unsigned ptgsym;        // a molecule with point-group symmetry [.str SYMI]
  int cirsegon;           // circle segmentation of the plotter output
  int npolyat;            // used length of gnpoly
  int maxformb;           // second limit of the boundary-form dialogs
  int curpen;             // current pen of the plotter driver
  int atglobopt;          // option 0..4 of the global atom-properties notebook
  unsigned prefflag2;     // kept in the settings only [scrptr 40]
  unsigned prefflag3;     // kept in the settings only [scrptr 30]
  int nsortat;            // sort codes up to this are atoms, above it bonds

  // ---- magnetic symmetry flags
  // Shubnikov flags: inversion primed; rotation along and reflection normal to A, B, C, AB;
  // two unused; anti-translations a, b, c; centring anti-translations C, B, A, I.
  unsigned sgflags[18];
  int transsign[21];  // time-reversal sign of each lattice translation, from 1

  // ---- drawing values and line widths
  double perspfac;      // perspective factor of the last projected point
  double shadeang;      // angle of the bond and polyhedron shading (15)
  double bnddist;       // distance of the boundary dialogs
  double ucvolume;      // volume of the boundary
  int symkind;          // current symbol: 0 Hermann-Mauguin, 1 Hall, 2 number [.str GNIN6]
  unsigned readdflt;    // read the default display parameters when importing
  unsigned polyatsph;   // atoms of incomplete polyhedra as spheres [.str GNIN5]
  int ligandsph;        // ligands as spheres: 0 no, 1 atom radii, 2 polligrad [.str GNIN5]
  int npolyface;        // entries of plytyp
  double axscale;       // scale factor for axes [.str GNFP6]
  double shbondval;
  double rotincr;       // on-screen rotation increment, degrees
  double labelscale;    // label size factor
  double circincr;      // circle increment, degrees
  double penwidth;      // current line width of the 2-D primitives
  double plotclip[4];   // pen-plotter clipping window
  double gridstep;      // scale-grid interval, Angstrom
  double shademax;
  double pickradius;    // cursor pick tolerance
  double lwedge;        // line widths, inches: edges, axes and cell [.str GNFP4]
  double lwatom;        // atom outlines [.str GNFP4]
  double lwbond;        // bond outlines [.str GNFP4]
  double lwpoly;        // polyhedron edges [.str GNFP10]

  // ---- counts of the model, capacities and calculation options
  int noncentric;       // 0 centric (operators applied with the inversion too), 1 not [.str SYMI]
  int nucatoms;         // unit-cell atoms in uc
  int rdunit;           // unit number of the old-format reader
  int natom;            // input atoms in inat [.str GNNM1]
  int nbond;            // input bonds in inbo [.str GNNM1]
  int ngnbond;          // generated bonds in gnbond
  int nsymmat;          // symmetry matrices in smat [.str GNNM1]
  unsigned primcell;    // unit-cell boundary: 0 Bravais, 1 primitive [.str GNIN3]
  int calcout;          // calculation output: 0 none, 1 file, 2 file and window [.str GNIN2]
  int ngnatom;          // generated atoms in gnatom
  unsigned slicemode;   // the boundary is a slice
  unsigned curcolor;    // current drawing colour: packed RGB, or the grey of a shade
  double cirstep;       // circle step factor
  int cartsym;          // symmetry from the Cartesian matrices of cartsymfile [.str SYMI]
  int maxsymop;         // limit of operators and matrices
  int crysatoms;        // 0 crystal and atoms, 1 atoms only, 2 crystal only [.str GNIN9]
  unsigned clinoon;     // clinographic initial rotation [.str GNIN9]
  int oldflags[7];      // read by the older file readers only
  int natommax;         // capacity of inat (and of pdbat, elip, atvec)
  int nucmax;           // capacity of uc
  int gnatommax;        // capacity of gnatom
  int gnbondmax;        // capacity of gnbond
  int nbondmax;         // capacity of inbo
  int npolymax;         // capacity of inpo
  unsigned resort;      // the depth-sorted list must be rebuilt
  int axtype;           // AxesType: 1 triclinic .. 7 cubic, 8 unit Cartesian [.str GNIN1]
  unsigned indivdist;   // individual atom distances (forms) or offsets (slice) [.str GNIN2]
  unsigned initroton;   // an initial rotation angle is not zero [.str GNIN2]
  // Boundary: 1 unit cell, 2 forms, 3 slice, 4 molecule, 5 cell limits, 6 generated = input,
  // 7 sphere, 8 to 11 cells, forms, slice, sphere with whole molecules. [.str GNIN1]
  int bndoption;        // Boundary
  unsigned slicevdef;   // slice vertical vector: 0 sliceuvw, 1 the default one
  int axesgenmode;      // axes in generated = input mode: 0 Cartesian, 1 structure [.str CORNAX]
  unsigned sliceabs;    // slice uses systematic absences [.str GNIN5]
  int legacyopt;        // read from older files only

  // ---- operator count, lattice, cell limits and slice
  int nsymop;           // operator texts in symop [.str GNNM1]
  int lattice;          // Lattice: centring 1 P, 2 A, 3 B, 4 C, 5 F, 6 I, 7 R [.str SYMI]
  int mdlattice;        // centring of the vibration-file cell [.str QUAVER]
  int celllim[2][3];    // cell-limits boundary: lower a, b, c, then upper [.str ITLIM]
  int polyfill;         // fill switch of the polygon primitives
  int widthscr[4];      // screen line widths, pixels: edges, atom rims, bond rims, polyhedra
  int widthdot[4];      // raster line widths, same order
  double initrot[3];    // initial rotations about x, y, z, degrees [.str GNFP3]
  double sliceheight;   // [.str BNDSL2]
  double slicewidth;
  double sliceoffset;   // fractions of D
  double slicethick;    // fractions of D
  double scalefix[2];   // scale values shown by the scaling dialog
  double sliced;        // slice d-spacing [.str BNDSL2]
  double plotscale;     // plot scale; the plotter line keeps its dash length here

  // ---- orientation matrices, work vectors and cell conversion (3 x 3 by rows)
  double clinomat[3][3];    // clinographic orientation
  double orimat[3][3];      // orientation applied by the calculation
  double tvec1[3];          // work vectors
  double tvec2[3];
  double tvec3[3];
  int plotoutcode[4];       // codes of the point-in-outline test
  double oriinit[3][3];     // stored initial orientation
  double xtocart[3][3];     // rows: Cartesian a, b, c
  double carttox[3][3];     // inverse of xtocart
  int alignhkl[3][2];       // align dialog: h, u, k, v, l, w
  double alignbasis[3][2];
  int noprint[6];           // calculation output "no print": faces, unit-cell atoms, Cartesian
                            // atoms, all atoms, polyhedra, bonds [.str GNIN2]
  int calcoutcfg[2];        // kept in the defaults only

  // ---- cell and slice plane
  double cellabc[3];  // a, b, c, Angstrom [.str GNFP1]
  double cellang[3];  // alpha, beta, gamma, degrees [.str GNFP1]
  int slicehkl[3];    // [.str BNDSL1]
  int sliceuvw[3];    // [.str BNDSL1]

  // ---- work table and atom lists of older files
  double ellwork[390];  // ellipse outline table
  int oldnplot[200];    // non-plotting generated atoms (from 1) of older files
  int lbloff[200];      // generated atoms (from 1) with labels off, count nlbloff

  // ---- colours, shades and pens of edges, axes, marks and grid
  unsigned gridcolor;     // [scrptr 14]
  unsigned backedgecol;
  unsigned frontedgecol;
  unsigned axescolor;
  unsigned atshademode;   // packed colour of the current shading band
  unsigned blackcref;
  unsigned whitecref;
  unsigned greycref[16];  // colour of each black-and-white shade: grey (15 - i) * 17
  int backedgeshade;      // shades 0 white .. 15 black, pens [.str GNIN9]
  int frontedgeshade;
  int axesshade;
  int backedgepen;
  int frontedgepen;
  int axespen;
  int markpen;
  int gridpen;
  int markshade;
  int gridshade;

  // ---- crystal forms
  int nfacedisp;      // faces of the display set
  int nfacebnd;       // faces of the boundary set
  int facesymdisp;    // face symmetry: 0 atoms', 1 centre only, 2 none [.str GNIN3]
  int facesymbnd;     // [.str GNIN3]
  int nformdisp;      // forms of set 1 [.str GNNM1]
  int nformbnd;       // forms of set 2 [.str GNNM1]
  int dispformmode;   // display forms: 0 as boundary, 1 independent, 2 none [.str GNIN3]

  // ---- individual distances, molecule search and polyhedron counts
  double slcoff[61];        // slice offset of input atoms 1..60
  double indivdst[7][61];   // central distance of forms 1..6 for input atoms 1..60
  int fndwork[25];          // work list of fndmol, from 1
  int pacpolout[2];
  int nmolfound;            // molecules collected by fndmol
  int ngnpoly;              // generated polyhedra
  int npoly;                // input polyhedra in inpo [.str GNNM1]
  int npolycor;             // face planes in polycor
  int polycormax;
  int gnpolymax;

  // ---- hidden-line work area
  unsigned char ovwork1[1472];  // work tables of the over-drawing routines
  double boendpt[4][4];     // straight bond ends: edge-2 y, z, edge-1 y, z; column 0 near end
  double boendell[8][6];    // elliptic bond ends: a, b, centre y, z, cos, sin, t1, t2; column 0 near
  int transoff[3];          // lattice translation off along a, b, c [.str GNIN1]
  unsigned char ovwork2[960];
  int hlncirc;              // circle events
  int hlnseg;               // segment events
  int hlcount3;
  int hlcount4;
  int hlmode;
  int hlcount5;
  int hlcount6;
  unsigned char ovwork3[3584];
  // Events of the hidden-line tests, from 1: circle events (angle, step, order) and segment
  // events (parameter, point, step, order); the expanded polyhedron outline.
  double hlcang[41];
  int hlcstep[41];
  int hlcorder[41];
  double hlspar[41];
  double hlsx[41];
  double hlsy[41];
  int hlsstep[41];
  int hlsorder[41];
  int expedge[2][128];
  double expy[129];
  double expz[129];
  int expcorner[129];
  unsigned hlflag;
  int polycentre;           // atoms at the ends of the segment being drawn
  int polycentre2;
  double oldscale[2];       // read by the older file readers only
  double psshade[2];        // cosine and sine of the light's turn
  int nshadezone;
  int curzone;

  // ---- shading
  double zonetab12[63];     // bond bands, from 1: sine of the middle angle, cosine at 31 + n
  double illumvec[3];       // illumination vector [.str GNFP2]
  double illumcopy[3];
  double zonetab0[34];      // zone intensities, from 1 (32 zones and the final one)
  double bondedgesin[33];   // sine of each bond band's outer edge, from 1
  int shadeidx;
  int nshadecol;            // shade colours
  double nshadecolf;
  unsigned initshades;      // [.str SHADI]
  unsigned bondrims;        // [.str GNIN3]
  unsigned atomrims;        // [.str GNIN3]
  unsigned polyedges;       // [.str GNIN3]
  int nshadezones;          // [.str SHADI]
  int halfzones;
  unsigned shadeatoms;      // [.str SHADI]
  unsigned shadebonds;
  unsigned shadepolys;
  double nshadelim;
  double darkangle;         // degrees [.str SHADF]
  double shadecos1;
  double shadecos2;
  int oldslot;              // older file reader only
  int filever;
  unsigned fading;          // front/back fading [.str SHADI]
  unsigned strotflag;       // stereo rotation
  unsigned prefflag4;       // screen start-up: 0 colour, 1 black and white [scrptr 13]
  int maxshadeno;
  double fadefactor;        // [.str SHADF]
  double drawdepth;
  double darkest;           // darkest shade, fraction [.str SHADF]
  int shadecur;
  double colfactor;
  unsigned plotdrawflag;
  unsigned prefflag5;       // kept in the settings only [scrptr 7]
  double plotseg[2];

  // ---- lattice translations, unit-cell display and renderer state
  double lattrans[7][3][3];  // per centring type (lattice - 1) the primitive translations
  double celldisp[3];        // unit-cell displacements [.str GNFP3]
  unsigned primdisp;         // unit cell shown: 0 Bravais, 1 primitive [.str GNIN4]
  int defver;
  double scaleval;
  int radstep[12];
  int bondovflag;            // bonds drawn over the atoms
  double atshadeval;
  int drawwork[128];         // class of each polyhedron edge: 0 front, 1 outline, 2 back
  unsigned polydash;         // polyhedron back edges dashed
  double shadefrac;
  int psarc;                 // cuts in pscut
  unsigned char zonework[2436];  // shading-zone work tables
  _pscut pscut[7];           // from 1
  _psellrec psellrec[7];     // from 1
  _pszone pszone[33];        // from 1
  unsigned prefflag6;        // drawing flag [scrptr 1]

  // ---- listing, fragments, symmetry option and preferences
  int listangles;        // bond angles listed: 0 none, 1 one of each set, 2 all [.str GNIN7]
  int readind[3];        // read individual structure dialog
  int curfrag;           // selected fragment, from 1
  int nfrag;             // fragments [.str GNNM1]
  unsigned fragonly;     // rotate the selected fragment only
  int axinitflag;        // axes set-up flag; the fragments bar keeps its chosen item here
  int axinitval;
  // 0 none chosen, 1 space group, 11 with Shubnikov symmetry, 2 point group, 3 Cartesian
  // matrices, 4 custom operators, 5 no symmetry. [.str GNIN1]
  int symopt;            // SymOption
  int ptgroupno;         // point group 1..32 [.str SYMI]
  int nmolatoms;         // entries of molatoms
  int alignmode;
  double formdist2;
  double stereorot;      // accumulated stereo rotation, degrees
  unsigned celldashed;   // [.str GNIN8]
  unsigned gridon;
  double dispincr;       // displacement increment, Angstrom
  double rescalepct;     // rescaling, percent
  int sgno;              // space-group number [.str SYMI]
  int monoaxis;          // monoclinic unique axis: 0 b, 1 a, 2 c [.str SYMI]
  unsigned interfrag;    // interfragment bonds only in the output [.str GNIN6]
  int modesview;         // display-mode code of the Modes menu [.str GNIN9]
  unsigned prefflag7;    // kept in the settings only [scrptr 13]
  int conntab;           // connectivity source code (< 0) or entries of ibctab [.str GNNM1]
  int ibcmax;            // capacity of ibctab
  int cavitydisp;        // [.str CAVIT]

  // ---- atom marks, automatic bonds, group search and translations
  unsigned markcolor;
  unsigned markon;
  int marktype;           // mark symbol, from 1
  int markopt[3];
  double marksize;        // inches
  int prefint1;           // [scrptr 40]
  int impgenbonds;        // generate bonds after an import [scrptr 40]
  double bndfrac;         // maximum distance as fraction of the radii sum [scrptr 41]
  int bndkeepold;         // keep old bonds before a search [scrptr 40]
  double bndcylfac;       // bond radius as factor of the smaller atom radius [scrptr 41]
  double bndcylrad;       // constant bond radius, Angstrom [scrptr 41]
  int bndcylmode;         // 0 factor, 1 constant radius [scrptr 40]
  int fndseedinp;         // seed of the group search: input atom
  int fndseedgen;         // generated atom
  int fndseedkind;        // 1 input, 2 generated atom
  double trancart[3];     // fragment translation: Cartesian vector
  double transtruc[3];    // structure vector
  double trandist;

  // ---- global atom and bond editors
  int glseltype;          // atoms modified: by type, sequence or fragment
  int glseqfrom;
  int glseqto;
  int glfrag;
  // Properties to change: type, radius, rim colour, fill colour, rim pattern, fill pattern,
  // pen, temperature factors, (unlabelled), vectors, label, line width, hachure spacing,
  // hachure number.
  int glatchange[14];
  // Bond properties: radius, rim colour, fill colour, rim pattern, fill pattern, pen, line
  // width, dashing.
  int glbochange[8];
  int glnewtype;
  int glatpen;
  int glatrimpat;
  int glatfillpat;
  int glatradmode;
  int glbopen;
  int glborimpat;
  int glbofillpat;
  int globoradmode;
  int glbodash;
  unsigned glrgb[4];       // atom rim, atom fill, bond rim, bond fill
  double glatrad;
  double glatradfac;
  double glborad;
  double globoradfac;
  int rotvec[3];           // rotation on a structure vector u, v, w

  // ---- polygon clipping and shading tables
  int polprop6;
  int polprop7;
  double polin[4][128];         // polygon input: x, y, z and a fourth value per vertex
  double polout[50][4];         // polygon output vertices, count npolout
  double poledges[4][128];      // line edges of the polyhedron being outlined
  int poledgedash[128];         // 1 dashed back edge
  double shadrow[7][45];
  double shadtab[45][33][2];
  double shadlight[2];
  int nshadtab;
  int soverflag;
  int shadinit;                 // shading tables valid
  int nearcolour;               // nearest palette entry found by gorcecol
  int npolout;                  // point counts of the polygon buffers
  int npolpts;
  int linestyle;

  // ---- calculation file, dialog bars, labels and picks
  FILE* calcfile;         // calculation output listing
  int listsel;            // selected row of the current list dialog
  int dbleft;             // dialog bars shown [scrptr 57]
  int dbright;
  int dbfrag;
  int fragcap;            // capacity of frag
  int palsel;             // palette the palette dialog edits: 0 main, 1 conversion
  int penpix;
  int recalc;             // recalculate at the next atomin
  int bolabdec;           // decimals of bond labels
  // Atom labels omitted for all polyhedral atoms, polyhedron ligands, non-plotting atoms
  // (the label dialog's "Omit" group). [.str GNIN5, defaults 17]
  int labpolyh;
  int lablig;
  int labnonplot;
  int labmaxlet;          // letters of a label [.str GNIN5]
  // Unit-cell suboption: 0 -0.5 to 0.5, 1 0 to 1 inclusive, 2 0 to 1 plus bonds,
  // 3 -1 to 1 inclusive, 4 a fixed distance bnddist. [.str GNIN5]
  int ucellsubopt;
  int pickatoms[3];       // last three picked generated atoms, -1 none
  int pstatfrom;          // plotting-status dialog
  int pstatto;
  int pstataction;
  int axinscale;          // axes included in the scaling
  double foptmax;
  double axdisp;          // [.str GNFP10]
  double pickxyz[9];      // view coordinates of the picked atoms
  double pickwork[3];     // the atom before those
  double pickdist[3];

  // ---- import keywords
  char tagtab[100][5];    // keywords of the SHELX reader [scrptr 28]
  int ntags;              // [scrptr 27]

  // ---- metric tensor and ORTEP ellipsoid drawing
  double metric[3][3];    // direct metric tensor
  double ortgref[3][3];
  double ortrot[3][3];
  double ortident[3][3];
  double rmetric[3][3];   // reciprocal metric tensor
  double ortpts3[130][3];
  double ortbg[3][3];
  double ortpts2[130][2];
  double ortdisp;         // retrace resolution [.str GNFP7]
  double ortview[3];
  int ortnlinew;
  int ortnbond;           // [.str GNIN4]
  int ortndash;           // [.str GNIN4]
  int listlimit;          // atoms written to the calculation listing
  int ortbw;              // [.str SHADI]
  int tfacton;            // temperature factors in use [.str GNIN1]
  int ortndot;            // [.str GNIN4]
  int orterr;
  int ortaxis;
  int ortnline;           // [.str GNIN8]
  int ortnplane;          // [.str GNIN4]
  int ortndotw;
  int ortndashw;
  int ortdotstep;
  int ortnplanew;
  int ortspare;           // stored and restored only [.str GNIN4]
  double ortbvec[3];
  double ellaxes[3][3];   // principal axes of the current ellipsoid
  double elleigvec[3][3];
  double ortref[3][3];
  double ortref2[3][3];
  double ortref3[3][3];   // copy of ortref2 for the bond drawing
  double elleigval[3];
  double ortprime[3];     // point-density thresholds 1.25, 0.5, 0.2 Angstrom
  double ortscale;
  double ellscal;         // C value of the ellipsoids [.str GNFP9]
  double ellscalcur;
  double orttaper;        // [.str GNFP9]
  double ortviewdist;
  double ortwork[3][3];
  double ortwork2[3];
  double ortva[3];
  double ortvb[3];
  double ortvc[3];
  double ortvd[3];
  double ortve[3];
  double ortvf[3];
  double ortorg2[2];
  double ortcart[3];
  double ortda0;          // bond shortening dR = A0 + A1 x [.str GNFP9]
  double ortda1;

  // ---- coordination listing, 3-D geometry and sphere boundary
  double coordcl;         // distance limits, central-ligand and ligand-ligand [scrptr 32]
  double coordll;
  int coordmax;
  int coordwhich;
  int coordangles;
  int gl3daxes;           // 3-D axes and edges: lines or cylinders [.str GNIN7]
  int gl3dedges;
  int gl3dopt;
  double gl3daxrad;       // [.str GNFP7]
  double gl3dedgrad;
  double ortbondrad;
  int glslices;           // 4 x gl3dsubdiv
  int glcylslices;
  int glstacks;           // 2 x gl3dsubdiv
  int glcylstacks;
  int gl3dstyle;          // [.str GNIN7]
  int polnofill;
  int polcentre;          // show the central atom of polyhedra [.str GNIN6]
  double polthick;        // thickness of planar polyhedra [.str GNFP7]
  int cfgopt33;           // kept in the settings only [scrptr 33]
  int sphcentre;          // sphere centre: input atom, or 0 for sphxyz [.str BNDSP]
  int bndradsrc;          // source of atomic radii of the bond search [scrptr 33]
  double sphxyz[3];       // [.str BNDSP]
  double sphradius;       // [.str BNDSP]

  // ---- lettering, polyhedron and bond-search options
  int isospheres;         // [.str GNIN6]
  int scalelet;           // scale output lettering to the screen [.str GNIN6]
  int markpicked;         // mark selected atoms: 0 none, 1 last, 2 all [scrptr 33]
  double ortdefrad;       // [.str GNFP9]
  double fontfac;
  double xyzmin[3];       // smallest generated x, y, z during a calculation
  int hallrev[6];         // time reversal "^" per field of the Hall symbol
  int fontnoscale;
  double pslabpar[3];
  int cfgopt36;           // kept in the settings only [scrptr 36]
  unsigned char bwpatfill;  // black and white off the screen: fill with patterns
  int polincomp;          // test for incomplete polyhedra [.str GNIN7]
  double polligrad;       // [.str GNFP7]
  int polvflags[128][2];
  int polvflags0[128];    // generated atoms of the polygon corners in chain order
  int bndpairs;           // bonds between all pairs 0, cation-anion only 1 [scrptr 35]
  int nconnrec;           // connectivity records ahead of the bonds in inbo [.str GNNM2]
  int atnewflag;
  int skelover;
  double atdepth;
  double vecsum[3];
  double radfac;          // factor on table radii [scrptr 34]
  int newextent;          // the structure extent must be recomputed
  int dbauto;             // [scrptr 38]
  int cfgopt38;           // kept in the settings only [scrptr 38]
  double boxmax[3];       // drawing box of getstrmax (also called strmax, strmin)
  double boxmin[3];

  // ---- vibration import, rotation and atom vectors
  int vibradmode;         // [defaults 20]
  int vibsecond;          // secondary atoms: same, mark, omit [defaults 20]
  int autorotaxis;        // [defaults 20]
  int autorotinc;         // [defaults 20]
  double vibconstrad;     // [defaults 21]
  double plmap[4];        // plot mapping: scale x, offset x, scale y, offset y
  double vecsphinc;       // [.str GNFP8]
  double vecarrinc;
  double vecarrlen;

  // ---- magnetic operators, 3-D solids and cones
  int nmagops;            // magnetic generators in magops
  int magops[3][9];
  int magwork[3];         // generator carries time reversal
  int ngenvec;
  int vecstyle;           // [.str GNIN7]
  double solidcorn[120][6];  // edges of one face: end A then end B (h, v, depth)
  double conetab[20][3];
  double conetab2[20][3];    // facet normals of the cone
  int ncone;
  int nconehalf;          // a quarter of ncone (also called nconequarter)
  double bisfac[5];       // bisection factors 1 / sqrt(2 + 2 cos(pi / 2^k)), k at k - 1

  // ---- further display, import and export options
  int keeporient;         // keep the orientation across the next calculation
  int magapply;           // [.str GNIN8]
  int calcquery;          // ask to calculate after a file is opened [scrptr 38]
  int polbackopq;         // [.str GNIN8]
  int ortready;
  int pickcount;
  double conexform[5];
  double polopacity;      // [.str GNFP8]
  double titlefac;
  double stripefac;       // [.str GNFP8]
  double stripewid;
  double projfac;
  int ellstate;
  int stripeson;          // [.str GNIN8]
  int impbound;           // boundary option of an import [scrptr 40]
  int cfgopt40a;          // kept in the settings only [scrptr 40]
  int cfgopt40b;
  int cfgopt40c;
  int gl3dsubdiv;         // subdivisions per quadrant [.str GNIN7]
  int axproj;             // [.str GNIN8]
  int ortdispopt;         // [.str GNIN8]
  int imptypesrc;         // atom types from label or number [scrptr 72]
  int axoneend;           // [.str CORNAX]
  int impmolec;
  int replotpend;
  int vibimpmode;         // [.str GNIN2]
  int molcells[3];        // [.str MOLBND]
  int molwhich;

  // ---- export, molecules and interaction options
  int expolybond;         // polyhedra written as bonds from their centres (Molfile, MOL2)
  int exstrip;            // atom names cut at the first character that is not a letter
  int exformat;           // ExportFormat
  int exwhich;            // ExportWhich
  int hlgroup;            // highlighted molecule, -1 none
  int nmolec;
  int interbomode;        // bonds between molecules: 0 normal, 1 highlight, 2 dim, 3 hide
  int dimresult;
  int interbonds;

  // ---- angle labels, deletion lists, skeletal mode and hydrogen bonds
  int anglabdec;          // [.str ANGLB]
  int ninang;             // [.str ANGLB]
  int inangcap;
  int ngnang;
  int gnangcap;
  int itembase;           // sort codes above this are angles
  int nangdel;
  int angdelcap;
  int nbondel;
  int bondelcap;
  double anglabrad;       // angular step of circ, degrees
  double anglabblank;     // [.str ANGLB]
  double anglabfrac;
  double anglabwid;
  int skelcolmode;        // [scrptr 43]
  int skelrotmode;
  int skelrotmin;
  int linebondcol;
  int hbondson;           // [scrptr 44]
  int nhbtypes;           // [scrptr 44]
  int hbtabcap;
  int hbsel;
  _hbspec hbtab[16];

  // ---- crystal faces and unit cell
  int edgemode;           // [.str SOLFC1]
  int ucshow;
  int ucpattern;
  int ucpen;
  int axdashed;
  int facetransl;
  int uc3dstyle;
  double faceopac;
  double ucopac;
  double uc3drad;
  unsigned uccol;
  unsigned facecol;
  unsigned ucfacecol;

  // ---- window rectangles
  _rect dblrect;          // orientation box of the left dialog bar
  _winpos wpgraph;        // [scrptr 47]
  _winpos wpcalcout;      // [scrptr 60]
  _winpos wppowder;       // [scrptr 48]
  _winpos wpprecess;      // [scrptr 49]
  _winpos wppowlist;      // [scrptr 50]
  _winpos wplistinp;      // [scrptr 51]
  _winpos wplistat;       // [scrptr 52]
  _winpos wplistface;     // [scrptr 53]
  _winpos wplisttot;      // [scrptr 54]
  _winpos wpcoord;        // [scrptr 55]
  _winpos wpcav;          // [scrptr 56]
  unsigned char powopen;
  unsigned char precopen;

  // ---- remaining options and lists
  int cavgridcap;
  int magflags[6];        // lattice inversions a, b, c, three check boxes [.str KAPP2]
  int magaxes;            // [.str KAPP2]
  double rotangle;        // [scrptr 69]
  double strotangle;      // [scrptr 69]
  int cfgopt68;           // kept in the settings only [scrptr 68]
  int curinbo;            // input bond (from 1) of the bond being drawn
  unsigned char xyzsymok;
  int ncylgen;
  int cylgencap;
  int nplanegen;
  int planegencap;
  int planegenmax;        // points of a plane
  int axpos;              // [.str CORNAX]
  int addhaction;
  double axoffset;        // [.str CORNAX]
  int labsymnum;          // [.str GNN10]
  char romanbuf[32];
  int nmovelist;          // entries of movelist
  int movelistmax;        // limit of movelist
  int bocolmode;          // [.str GNN10]
  int ingensys;           // [scrptr 74]
  // 0 standard, 1 ellipsoids, 2 cavities, 3 protein, 4 skeletal during rotation, 6 3-D
  // skeletal. [.str NEWDRW]
  int dispmode;           // ModelMode
  int savedmode;
  double defbond[4];      // default bond: radius, dmin, dmax, line width
  int defbondi[7];        // rim pattern, fill pattern, pen, dashed, intermol, rim and fill colour
  char elemchar[2];
  int npolycnt;

  // ---- graphics objects
  _brush brush;
  _pen pen;
  _rect ovalrect;
};

// ---- the lettering record

struct _letter {
  double xoff;  // label offsets, stored length unit
  double yoff;
  int size;     // font size
  int dsize;    // size on the current device
  int opaque;   // background: 0 transparent, 1 opaque
  int dxoff;    // offsets in device units
  int dyoff;
  int sequence;  // after each atom, or after all atoms
  int show;
  int savedint;  // stored and read only
  int usepsfont;
  int family;
  int gllist;    // first OpenGL display list of the font
  unsigned xfont;
  unsigned color;
  unsigned bgcolor;
  char face[256];
  char psfont[256];
  int weight;
  int italic;
  int underline;  // stored and read only
  int strikeout;  // stored and read only
};

// ---- the label-moving record

struct _mlabel {
  unsigned char active;   // label-moving mode on
  unsigned char grabbed;  // a label is held (also called dragging)
  int height;  // box height as the renderer stored it: second y edge minus first (boxh)
  int width;   // box width (boxw)
  int curx;
  int cury;
  int offx;  // box x0 minus the mouse x at the grab
  int offy;  // box y0 + height minus the mouse y at the grab
  int label;  // held label in the combined numbering of movelist items (item)
  _point start;
};

// ---- values of the application record's mode fields

// _wxgen.drawmode: how the graphics window draws; OpenGL from glsingle on.
namespace DrawMode {
inline constexpr int single2d = 0;
inline constexpr int pair2d = 1;  // stereo pair
inline constexpr int glsingle = 2;
inline constexpr int glpair = 3;
inline constexpr int glquad = 4;  // quad-buffered stereo
}  // namespace DrawMode

// _wxgen.mousemode: what the next press does; centre and axes are one-shot.
namespace MouseMode {
inline constexpr int identify = 0;
inline constexpr int centre = 1;
inline constexpr int axes = 2;
inline constexpr int rotate = 4;
}  // namespace MouseMode

// _wxgen.mousetool: the tool chosen.
namespace MouseTool {
inline constexpr int identify = 0;
inline constexpr int rotate = 1;
}  // namespace MouseTool

// ct_bc.exformat: the file format of a molecular export.
namespace ExportFormat {
inline constexpr int molfile = 0;  // MDL Molfile V3000
inline constexpr int xmol = 1;
inline constexpr int pdb = 2;
inline constexpr int mol2 = 3;  // SYBYL
}  // namespace ExportFormat

// ct_bc.exwhich: the atoms of a molecular export.
namespace ExportWhich {
inline constexpr int asdrawn = 0;
inline constexpr int all = 1;  // any value but asdrawn
}  // namespace ExportWhich

// _wxgen.datastate: how far the structure in memory has come.
namespace DataState {
inline constexpr int none = 0;
inline constexpr int read = 1;  // read, imported or entered, not calculated
inline constexpr int calculated = 2;
}  // namespace DataState

// _wxgen.outdevice: the device the drawing primitives write to.
namespace OutDevice {
inline constexpr int screen = 0;
inline constexpr int printer = 1;  // a printer or raster device context
inline constexpr int postscript = 2;
inline constexpr int plotter = 3;
inline constexpr int postscript3d = 4;  // PostScript of a 3-D image
}  // namespace OutDevice

// _wxgen.devkind: the class of the current output, set with outdevice.
namespace DevKind {
inline constexpr int screen = 0;
inline constexpr int printer = 1;
inline constexpr int postscript = 2;
inline constexpr int plotter = 3;
inline constexpr int raster = 4;
}  // namespace DevKind

// ---- the application record

struct _wxgen {
  // ---- vibration-file import state
  int mdstate;     // modes file: 0 closed, 1 open, 2 read
  int impnmode;    // modes found by the Gaussian-log and ADF importers
  int gausorient;  // 1 take the "Input orientation:" blocks

  // ---- file history
  _filehistory filehist;

  // ---- tolerances and constants (setnumconstants)
  double tol = 0.0005;  // geometric equality, plane tests, depth ties
  double tol2 = 0.002;  // segment cutting of the 2-D renderer
  double sqrt2 = 1.414213562;
  double degrad = 0.01745329277777778;
  double rsqrt3 = 0.5773503;
  double pi = 3.1415927;
  double twopi = 3.1415927 + 3.1415927;
  double halfpi = 3.1415927 / 2;

  // ---- lettering records
  _letter titlelet;  // plot title [.str LETTI1]
  _letter auxlet;
  _letter textlet;   // text windows and text printing [scrptr 17]

  // ---- reader scratch numbers
  double scd[20];  // fixed-column reader targets: a, b, c, alpha, beta, gamma first

  // ---- paths and file names
  std::string datadir;   // directory of the current data [scrptr 58]
  std::string implabel;  // caption of the start window's import choice
  int addsound;          // add the sound file to Flash movies [.str THERMI]
  char filepath[256];    // current structure file
  char rootdir[256];     // program directory
  char datapath[256];    // data directory [scrptr 39]
  char filename[256];    // name of the current structure file
  char mdfile[256];      // vibration-modes file [.str VIBNAM]
  char gausfile[256];
  char soundfile[256];   // [.str SNDFIL]

  // ---- import formats
  char impname[NIMPFORMAT][16];  // by import code
  char impext[NIMPFORMAT][5];    // default extensions [scrptr 31, 73]

  // ---- title, modified flag and window records
  char title[128];        // structure title, TITLEKEPT characters used [.str TITL]
  unsigned char modified;
  _winpos startwin;       // [scrptr 46]
  _winpos defwinpos;
  _winpos textwin;        // [scrptr 59]
  _winpos zmatwin;        // [scrptr 71]

  // ---- fonts
  _fontspec fixfont;      // dialog lists and headings
  _fontspec textfont;     // text windows

  // ---- page set-up, dialog layout and general preferences
  int paperid;            // [scrptr 68]
  int ddx;
  int border = 2;         // pixels around every dialog sizer item
  int sounds;             // [scrptr 13]
  int nosavequery;        // [scrptr 70]
  int autorecalc;         // [scrptr 70]
  int nohwgl;             // [scrptr 70]
  double marginright;     // page margins, inches [scrptr 69]
  double marginleft;
  double margintop;
  double marginbottom;

  // ---- application strings
  std::string appname;
  std::string helpzip;
  std::string helpbook;
  std::string strext;
  std::string listext;
  std::string version;
  std::string buildname;
  std::string verdate;

  // ---- open files and import state
  FILE* lstfile;          // the one open listing file
  FILE* psfile;
  FILE* mdfp;
  int impsel;             // [scrptr 57]
  int imppdb;
  int impno;
  int ndatasets;          // names in dsname
  // Import "Source of symmetry": 1 the file's operators, which are then checked for the
  // identity; 0 the symbol. [scrptr 72]
  int checkxyz;
  int imgkind;
  char impfile[256];
  char dsname[100][32];   // data sets of the import file, from 1

  // ---- output device and printing
  int prsetting;          // [scrptr 36]
  int kept36;             // kept in the settings only [scrptr 36]
  int prcheck1;           // [scrptr 30]
  int outdevice;          // OutDevice: 0 screen, 1 printer or raster, 2 PostScript, 3 plotter, 4 PostScript 3-D
  int prupright;          // [scrptr 1]
  int prframe;            // [scrptr 15]
  int prkind;             // graph printed: 0 structure, 1 powder, 2 precession, ...
  int prviabm;            // [scrptr 57]
  int psportrait;         // [scrptr 1]
  int psback;             // [scrptr 29]
  int haltquery;          // [scrptr 74]
  double proffx;          // print frame, inches [scrptr 3]
  double proffy;
  double prsizex;
  double prsizey;
  double prdpi;
  int outparm;            // [scrptr 1]
  int bwscreen;           // [scrptr 13]
  int patshade;
  int prcolor;            // [scrptr 35]
  int bwout;              // current output is black and white
  int prviaps;            // [scrptr 36]
  int prback;             // [scrptr 35]

  // ---- device resolution, dashes and scales
  double scaledpi;        // [scrptr 2]
  double scaledpi2;       // [scrptr 2]
  double devdpi;          // [scrptr 12]
  double aspect;
  int devkind;            // DevKind: 0 screen, 1 printer, 2 PostScript, 3 plotter, 4 raster
  int upright;
  double devdash;
  double dashlen;         // dash length, inches [.str GNFP6]
  double scrdash;
  double scrscale;        // device units per Angstrom: screen
  double prscale;         // printer, raster, PostScript
  double penscale;        // pen plotter
  double unitfac;         // 2.54 when unitcm, else 1
  int outgraph;
  int frameunits;         // 1 dots, 2 inches, 3 cm [scrptr 1]
  int stipbase;           // 0 fine, 32 coarse patterns [.str GNIN4]
  int kept15;             // kept in the settings only [scrptr 15]
  int kept01;             // [scrptr 1]
  int kept13b;            // [scrptr 13]
  int kept35;             // [scrptr 35]
  int kept38;             // [scrptr 38]
  int kept29;             // [scrptr 29]
  int prcheck2;

  // ---- scale mode and settings-only values
  int scalemode;          // 0 universal, 1 each view, 2 fixed factors [.str GNIN3]
  int kept13a;            // kept in the settings only [scrptr 13]
  double scrdpi;          // [scrptr 3]
  double mfsizex;         // [scrptr 4]
  double mfsizey;
  double cmfac = 2.54;

  // ---- drawing-area geometry
  double xcen;
  double ycen;
  double psheight;
  double fontref;
  double prxcen;          // [scrptr 4]
  double prycen;
  double orgx0;           // origin at the start of a raster or segment loop
  double orgy0;

  // ---- interaction state
  int tempskel;
  unsigned char lassoon;
  int lassoopen;
  int lassocnt;
  int kept57;             // kept in the settings only [scrptr 57]

  // ---- raster output
  int imgdest;            // 0 raster file, 2 image data for PostScript
  int rasttype;           // 1 BMP, 2 PCX, 3 TIFF, 4 PNG [scrptr 1]
  int rastbits;           // [scrptr 1]
  int dispdepth;
  int calcerr;            // error of the calculation or the drawing
  double rastdpi;         // [scrptr 3]
  double rastsizex;
  double rastsizey;

  // ---- device origin, title offset and plotter name
  double orgy;
  double orgx;
  double title3dy;
  char ppname[21];
  int titlecentre;        // move the picture against the title (nothing sets it)

  // ---- output state and colour
  unsigned char printing;
  unsigned curcolor;      // colour of the primitives and of the colour chooser

  // ---- PostScript output
  double psdpi;           // [scrptr 2]
  double pssizex;         // [scrptr 4]
  double pssizey;
  double psoffx;
  double psoffy;
  double pstransfer[11];  // [scrptr 5, 6]
  int psbw;               // [scrptr 1]
  int pscheck;            // [scrptr 13]
  int psdest;             // 0 printer, 1 EPS file [scrptr 1]
  int psframe;            // [scrptr 15]
  int psdepth;
  int pscustomtf;
  double pstotx;
  double psmarginx;       // [scrptr 2]
  double pstoty;
  double psmarginy;
  double pspagex;
  double pspagey;
  char psline[128];
  double psrgb[3];

  // ---- pen-plotter output
  double ppsizex;         // [scrptr 8]
  double ppsizey;
  double ppunits;
  double ppoffx;          // [scrptr 9]
  double ppoffy;
  double ppmaxx;          // [scrptr 8]
  double ppmaxy;
  int ppdest;             // [scrptr 7]
  int ppland;
  int ppframe;            // [scrptr 15]
  int rastpack;           // [scrptr 30]
  int unitcm;             // [scrptr 13]
  char ppterm[3];
  char ppport[5];
  char ppspeed[7];
  char ppup[7];
  char ppdown[7];
  char ppstart[13];
  char ppend[13];
  char ppraise[7];
  char ppchange[7];
  char psport[5];
  char unitname[2][4];    // "in." and "cm."
  int pentype;            // [scrptr 7]
  int pltrsel;
  int pennum;
  int penspeed;
  int penchange;
  double ppfinx;          // [scrptr 8]
  double ppfiny;
  double ppborder;

  // ---- three-dimensional view, stereo, perspective and fog
  double glalpha;
  double stereosep;
  double dashratio;       // [.str GNFP6]
  double fitfac;          // [scrptr 41]
  double stangle;         // [.str GNFP6]
  double viewdist;        // [.str GNFP6]
  double hmax;
  double hmin;
  double vmax;
  double vmin;
  double rescale;         // [.str GNFP5]
  double dmax;
  double fogrear;         // [.str GNFP10]
  double fogrgb[3];       // [.str GNFP2]
  double disph;           // [.str GNFP4]
  double dispv;
  double perspx;          // [.str GNFP4]
  double perspy;          // [.str GNFP5]
  double perspd;
  int gldim;
  int stereo;             // [.str GNIN4]
  int nostereo3d;         // suppresses the stereo pair (nothing sets it)
  int nlights;            // [.str GNNM1]
  int autocentre;         // [.str GNIN4]
  int fogtype;            // [.str GNIN7]
  int fogcolmode;
  int nviews;
  int viewno;
  int perspon;            // [.str GNIN9]
  unsigned backcolor;     // [defaults 9]

  // ---- graphics-window state
  unsigned char edgecursor;
  int dirty;
  int rightpress;
  int inmotion;
  int mousetool;          // MouseTool: 0 atom identification, 1 rotation [scrptr 57]
  int mousemode;          // MouseMode
  int datastate;          // DataState: 0 no data, 1 read, 2 calculated
  int drawwid;
  int drawhgt;
  int pickmark;
  int bmcache;            // [scrptr 33]
  void* scrbitmap;        // GUI-owned
  DrawTarget* curdc;      // device of the 2-D renderer; set by whoever starts a picture
  double gldpi;
  double toolx;
  double ycen2;

  // ---- axes origin, work vectors and view matrices
  double axorgx;          // [.str GNFP5]
  double axorgy;
  double wvec0[3];
  double wvec[3];
  double rotinc[3][3];
  double wmat1[3][3];
  double wmat2[3][3];
  double rottot[3][3];

  // ---- raster writer buffers
  unsigned char bmphdr[54];
  unsigned char tifhdr[216];
  unsigned char tifwork[10];
  unsigned char pcxhdr[128];
  int imgbyte;
  unsigned char imgline1[4096];
  unsigned char imgline2[4096];
  unsigned char imgpack[1536];
  unsigned char imgflags[5];

  // ---- fill patterns
  unsigned char patbits[64][8];  // 8 x 8 stipples, 32 fine then 32 coarse [scrptr 25]

  // ---- raster writer work values
  int imgwork[22];
  double imgres[2];
  double imgcenx;
  double imgceny;
  double imgshift;
  int imgrows;
  int imgpos;

  // ---- fixed scales and movies
  double fixprscale;      // inches per Angstrom [.str GNFP5]
  double fixscrscale;     // [.str GNFP5]
  double fixpenscale;     // [.str GNFP6]
  int movieaxis;          // [scrptr 61]
  int movieh;
  int moview;
  int moviefps;
  int moviedpi;
  int moviedepth;
  double moviestep;       // [scrptr 62]
  double moviemax;
  double moviesizex;
  double moviesizey;
  double moviecycle;      // [scrptr 72]

  // ---- import list
  std::string implist[NIMPLIST];
  int nimplist;
  int impcode[NIMPLIST];

  // ---- cursors (GUI-owned)
  void* curcross;
  void* curarrow;
  void* curwait;
  void* curcust1;
  void* curcust2;
  void* curcust3;

  // ---- animation and mouse state
  unsigned char inanim;
  unsigned char continuous;
  unsigned char leftdown;
  unsigned char stopreq;
  _point lastmouse;
  int margin;
  int savedsounds;
  int clientw;
  int clienth;
  double dragstep;

  // ---- clinographic view, continuous rotation and saved scale
  double clinomat[3][3];  // clinographic projection in use
  double stepangle;       // [.str NEWDRW]
  int clinoon;
  double svscale[6];
  int svscalemode;
  int svautocentre;

  // ---- colour stereo pair and movie state
  unsigned stcolback;     // [scrptr 37]
  unsigned stcolleft;
  unsigned stcolright;
  int stcolkind;          // [.str GNIN8]
  int stcolswap;
  double stcolval;        // [.str GNFP9]
  double movieang;

  // ---- control sizes and drawing mode
  _size btnsize;
  _size ctlsize;
  _size smlsize;
  int listfontsize;       // [scrptr 74]
  int ctlheight;
  int drawmode;           // DrawMode [.str NEWDRW]
  int fullscreen;

  // ---- point buffers of the 2-D primitives
  _point pts1[NPOLYPTS];
  _point pts2[NPOLYPTS];
  _point pts3[NPOLYPTS];
};

// ---- fixed tables of the structure model

// One symmetry operation: x'_i = sum_j R[i][j] x_j + t_i.
struct _smat {
  double rot[9];    // transposed: element 3 j + i is R[i][j]
  double trans[3];  // fractions of the cell edges
  int spin;         // time-reversal sign, +1 or -1
};

// A crystal form {hkl}.
struct _infm {
  double dist;  // central distance, Angstrom
  int hkl[3];
};

// A face of the crystal shape.
struct _gnfc {
  double normal[3];  // outward Cartesian unit normal
  double work[4];    // work values of the face renderers
  double centre[3];  // mean of the face's corners, for the 3-D scene
  int hkl[3];
  int form;          // form (from 1) that made the face
};

// A corner of the crystal shape.
struct _corn {
  double xyz[3];  // Cartesian, Angstrom, turned with the view (also called pos)
  int nface;
  int faces[MAXFACECORN];
};

// A moved label. `item` counts generated atoms from 0, then bonds, then angle labels; -1
// after a recalculation until the keys find it again.
struct _movelist {
  int item;
  int kind;  // 0 atom, 1 magnetic symbol, 2 bond, 3 angle
  double dx, dy;  // displacement in the drawing plane
  double key1, key2, key3;  // identity keys of the labelled item's atoms
};

// Protein display options.
struct _pdb {
  int hide;     // 0 all atoms, 1 no HETATM atoms, 2 no water
  int present;  // pdbat records exist, parallel to inat
  int kept[3];  // stored and read back only
  int quickbond;
  double stickrad;
  int nresshow;  // entries of resshow and chainshow
  int resshow[MAXPDBSHOW];
  char chainshow[MAXPDBSHOW];
};

// ---- the globals

extern ct_bc bc;
extern _wxgen wxgen;
extern _letter atmlet, bndlet, anglet, maglet, axilet, dlglet;
extern _mlabel mlabel;
extern _pdb pdb;
extern _smat smat[MAXSYMOP];          // count bc.nsymmat
extern _infm infm[2][MAXFORM];        // [0] display forms, [1] boundary forms
extern _gnfc gnfc[2][MAXFACE];        // faces of the two form sets
extern _corn corn[MAXCORNER];         // count bc.ncorner
extern _movelist movelist[MOVELISTMAX];  // count bc.nmovelist
// Work tables shared by the 2-D renderer, the 3-D scene and the settings:
extern double circ[52][3];            // arc points: cos, sin, angle in degrees
extern double hpolc[100][3];          // polygon corners in chain order, view coordinates
extern unsigned char toobig;          // the bond being drawn is as thick as one of its atoms

// Puts the tolerances and numeric constants of wxgen back to their stored decimals (start-up
// and the defaults both do): every angle conversion and every file the program has written
// use these values, not full-precision ones.
void setnumconstants();
