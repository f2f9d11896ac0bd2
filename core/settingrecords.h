// The global setting records beside `bc` and `wxgen`: the OpenGL materials and lights, the
// atom-vector drawing, the diffraction settings, the cavity grid, the 3-D polyhedra, thermal
// motion and the options of the generated-to-input conversion.
//
// Like the two main records they start zero (static storage) and get their values from the
// start-up defaults, the settings and the structure files. Fields are in declaration order
// of the record layouts, which the structure file and the settings lines follow.
#pragma once
#include "core/records.h"

// An OpenGL material: factors that turn an object's colour into the material of its surfaces.
struct _mater {
  double diffuse;    // diffuse colour = object colour x factor
  double specular;   // grey level of the specular colour
  double emission;   // emitted colour = object colour x factor
  double ambient;    // ambient colour = object colour x factor
  double shininess;  // specular exponent, 0 to 128
};

// One OpenGL light: sixteen doubles, of which elements 0-2 and 6-8 are used by nothing.
struct _ligt {
  double unused0[3];
  double rgb[3];    // colour, 0.0 to 1.0
  double unused6[3];
  double atten[3];  // attenuation: constant, linear, quadratic
  double pos[3];    // position, or direction towards a directional light (GL_POSITION order)
  double type;      // 0 directional, 1 positional, 2 ambient
};
constexpr int MAXLIGHTS = 8;

// Drawing and animation settings of the atom vectors.
struct _vect {
  double radius;   // cylinder radius, Angstrom; 0 a single line
  double width;    // line width of single-line vectors
  double scale;    // length scale; negative reverses every vector
  double factor2;  // stored only
  unsigned rimcol;
  unsigned fillcol;
  int rimpat;      // black-and-white patterns 0 (white) to 15 (black)
  int fillpat;
  int pen;
  int colsrc;      // 0 these colours, 1 the colours of each vector's input atom
  int animate;
  int frames;      // frames per vibration cycle
};

// One reflection of the powder pattern. Two wavelength lines at most: a list of millions
// touches each byte of its records as fresh memory, a third of the first calculation's time.
struct _reflec {
  double d;            // interplanar spacing, Angstrom
  double fmod;         // |F|
  double phase;        // radians
  double twotheta[2];  // per wavelength line
  double inten[2];
  int h, k, l;
  int mult;            // multiplicity
};

// Settings and results of the powder pattern and the precession photograph.
struct _dffrct {
  _reflec* refl;       // reflection list, sorted by decreasing d; capacity maxrefl
  double lambda[2];    // wavelengths of lines 1 and 2, Angstrom
  double thetamax;     // largest Bragg angle of the list, degrees
  int nrefl;
  int maxrefl;
  int precdone;
  int powdone;
  int powout;          // 0 listing, 1 graph
  int graphtype;       // 0 bars, 1 curve
  int anode;           // 0 Cr, 1 Fe, 2 Co, 3 Ni, 4 Cu, 5 Mo, 6 Ag
  double fwhm;         // degrees 2-theta
  double tthmax;       // 2-theta range, degrees
  double tthmin;
  double magnif;       // vertical scale factor
  double maxint;
  double xlambda;      // specified X-ray wavelength
  double betaint;      // K-beta over K-alpha
  double ratio2;
  double nlambda;      // neutron wavelength
  int nwave;
  int radiation;       // 0 K-alpha, 1 K-alpha1/2, 2 K-alpha and K-beta, 3 given, 4 neutrons
  double prfactor;     // fixed scale of the precession photograph
  double xtlfilm;      // crystal-film distance, mm
  double prlambda;
  double prangle;      // precession angle, degrees
  double linewid;      // line width of both plots, inches
  double prinfac;      // intensity factor
  double defaultb;     // B for atoms without temperature factors
  double degperin;     // fixed powder scale, degrees 2-theta per inch
  int prfit;           // 1 fit in the window, 0 fixed factor
  int praxis[3];       // horizontal axis, other axis, layer axis: 0 a*, 1 b*, 2 c*
  int prlevel;
  int pattern;         // pattern made last: 0 powder, 1 precession
  int pranode;
  int prgrid;
  int powfixed;        // 0 fit in the window, 1 fixed scale degperin
  int nscat;
  int prlp;            // Lorentz-polarization correction
  int prext;           // show extinctions
  int indexgr;         // hkl labels on the powder lines
  double* scattab;     // 100 rows of 10 scattering values, during one calculation
  double recipabc[3];
  double recipcos[3];
  _letter font;        // lettering of both plots
  double prscale;
  double prbasis[3];
  double prmu[3];
  double prlimit2;
  int prcentre[2];
  double powyscale;
  double powxscale;
  int poworigin[2];
};

// The cavity grid and its display.
struct _cav {
  double* grid;         // grid values; null when no grid exists
  double radius;        // particle radius = level of the surface, Angstrom
  double spacing;       // requested grid spacing, Angstrom
  double porosity;
  double step[3];       // grid step along a, b, c, fractions of the edges
  double facenorm[3][3];
  double vert[12][3];   // polygon being built
  double offset[3];     // grid origin, fractions of the cell
  double vnorm[12][3];
  int npts[3];          // grid points along a, b, c
  int regrid;           // 1: evaluate the grid again before it is drawn or listed
  int nvert;
  int surfpat;          // black-and-white patterns of the surface and of the cell faces
  int facepat;
  int ncells[3];        // unit cells the surface is repeated over
  int nofaces;          // 0 surface closed by cell faces, 1 no cell faces
  unsigned outcolor;    // outer surface
  unsigned facecolor;   // cell faces or inner side
};

// Polyhedra in the 3-D drawing and the scene files.
struct _poly3dnew {
  int faces;          // 0 opaque, 1 none, 2 translucent
  int edges;          // ligand-ligand lines: 0 none, 1 lines, 2 cylinders
  int bonds;          // central-ligand bonds: 0 none, 1 lines, 2 cylinders
  int reserved1;
  int edgecolsrc;     // edge colour: 0 rim, 1 fill colour of the input polyhedron
  int material;       // cylinders: 0 line material, 1 bond material
  double edgeradius;  // Angstrom
  double bondradius;
  double reserved2;
  bool fromfile;      // the last structure file read held the record
};

// Thermal-motion animation.
struct _therm {
  double tlow;       // temperature range and step, K
  double tinc;
  double thigh;
  double motscale;   // factor on every mode's amplitude
  double curtemp;    // temperature of the running animation
  double fontfac;    // title lettering size factor while it runs
  double drawscale;  // factor on the fitted drawing scale
  double minfreq;    // modes below this frequency take no part, cm-1
  int frames;        // frames per cycle of the highest frequency
  int savedint;      // stored only
  int animkind;      // running animation: 0 none, 1 vibration, 2 thermal motion
  int cycles;        // cycles of the lowest frequency per temperature
  int showtemp;
  int opaque;
};

// Options of the generated-to-input conversion.
struct _geninpval {
  unsigned char molfrag;     // convert molecules to fragments
  unsigned char nonplot;     // remove non-plotting atoms
  unsigned char incomplete;  // omit atoms in incomplete polyhedra
  unsigned char keeptherm;   // keep thermal ellipsoids
  unsigned char keepvec;     // keep vectors
  int orientation;           // 0 original, 1 current
};

extern _mater matera, materb, materp, materl, materpr;  // atoms, bonds, polyhedra, lines, protein
extern _ligt ligt[MAXLIGHTS];                           // count wxgen.nlights
extern _vect vect;
extern _dffrct dffrct;
extern _cav cav;
extern _poly3dnew poly3dnew;
extern _therm therm;
extern _geninpval geninpval;
