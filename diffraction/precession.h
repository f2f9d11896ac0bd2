// The precession photograph: one reciprocal-lattice layer as a precession camera records it.
// The layer (every node a click can reach, with its |F|, spacing and Lorentz-polarization
// terms, and the grid chords) is computed once per structure and settings; the picture (plot
// box, device points, spot sizes, header) is laid out from it for a frame, cheaply, as often as
// the frame changes; a click is answered from the layer without reading any file.
#pragma once
#include <array>
#include <string>
#include <vector>

// Intersections of the line through (x1, y1) and (x2, y2) with the circle of radius r about
// the origin, into (xa, ya) and (xb, yb): 2, 1 (a tangent: (xb, yb) only) or 0 (also for two
// equal points).
int circlesq(double r, double x1, double y1, double x2, double y2, double& xa, double& ya, double& xb,
             double& yb);

// What a layer is made from: the settings and the cell it describes.
struct PrecessionKey {
  int axes[3];
  int level, lp, ext, radiation;
  double lambda, angle, defaultb;
  double cell[6];
  // Numbers compare by their bits, so that a key holding a NaN still equals itself.
  bool operator==(const PrecessionKey& other) const;
};
PrecessionKey precessionkey();

// One node (i, j) of the layer, i along the horizontal axis and j along the other.
struct PrecessionNode {
  int i, j;
  int h, k, l;
  double x, y;     // 1/Angstrom, y upwards
  double d;        // spacing
  double fmod;     // |F|
  double L, P;     // Lorentz (held at 2 when above 10) and polarization factors of the spot
  bool inside;     // within the limiting circle
  bool blind;      // in the blind region of an upper layer (Lorentz-polarization on)
  bool absent;     // marked as systematically absent (extinctions shown)
  bool open;       // drawn as an outline: its Lorentz factor was held
};

struct PrecessionLayer {
  unsigned serial = 0;  // one number per layer made, from 1
  PrecessionKey key;
  bool meets = false;  // the layer cuts the sphere of reflection in a region that can be drawn
  bool upper = false;  // level not 0 (zeta not 0)
  double lambda = 0, sinmu = 0, zeta = 0, rin = 0, rhomax = 0, limit2 = 0;
  double reach = 0;  // radius of the nodes of the table, 1/Angstrom
  double prmu[3] = {}, basis[3] = {};
  double gmin = 0, f000 = 0;
  int nh = 0, nk = 0;  // index ranges of the grid: -nh .. nh - 1, -nk .. nk - 1
  std::vector<PrecessionNode> nodes;               // i outer, j inner; no 0 0 0
  std::vector<std::array<double, 4>> chords;       // grid lines clipped to the circle, 1/Angstrom
  // The node of (i, j), or null when no click can reach it.
  const PrecessionNode* node(int i, int j) const;

  int ilo = 0, ihi = 0, jlo = 0, jhi = 0;  // table bounds, upper ones excluded
  std::vector<int> index;                  // (i - ilo) * (jhi - jlo) + j - jlo -> node, or -1
};

// The cell as the photograph takes it: false, after "The precession photograph cannot be
// calculated: the unit cell is too small or too flat", for a cell with no reciprocal lattice
// to the arithmetic; the command asks before its window opens, the layer before it is made.
[[nodiscard]] bool precessioncellok();

// The layer of the current structure and settings, made now unless the one kept still
// describes them. Null, after its message, when it cannot be made (no structure, the
// scattering factors or the symmetry unreadable); a failure is kept for the same settings
// and structure, and only `retry` reads the files again for them.
const PrecessionLayer* precessionlayer(bool retry);
// The kept layer when it still describes the structure and settings, else null; never makes
// one (for paints and clicks).
const PrecessionLayer* keptprecessionlayer();
// Whether a layer is to be made now: none (and no failure) is kept for the current structure
// and settings, and no other work holds the unit-cell atoms or the scattering table.
bool precessionlayerdue();
// Forgets the kept layer and any kept failure.
void dropprecessionlayer();

// One reflection mark of the picture, in device dots.
struct PrecessionMark {
  enum Kind { Extinction, Spot, OpenSpot };
  Kind kind;
  int x, y, size;  // size: the spot's half-size
};

// The picture of a layer laid out for a frame.
struct PrecessionPicture {
  bool plotted = false;  // grid, markers and reflections drawn; else the header only
  int lh = 0, left = 0, top = 0, right = 0, bottom = 0;
  int cx = 0, cy = 0;
  double scale = 0.0;  // dots per 1/Angstrom; 0 when nothing is plotted
  int r0 = 0;          // origin marker and extinction circles
  int ri = 0;          // blind disc, 0 for none
  std::vector<std::array<int, 4>> chords;
  std::vector<PrecessionMark> marks;
  std::string header[3];
};

// Line height of the header: on a device from the size as stored, in PostScript from the
// size PostScript uses (10 for sizes beyond 200 or within 3).
int precessionlineheight(bool postscript, double dpi);
// PostScript's lettering size in points.
int precessionpssize();
// The header's three lines for a layer of `key` and the current settings: the title, the
// axes and camera, the group and cell.
void precessionheader(const PrecessionKey& key, std::string header[3]);
// The margin about the picture, in dots at `dpi`.
int precessionmargin(double dpi);
// The picture of `layer` in a frame of width x height dots at `dpi` with header lines lh high.
PrecessionPicture layoutphotograph(const PrecessionLayer& layer, int width, int height, double dpi, int lh);
// The picking geometry of a picture into dffrct (prcentre, prscale, prbasis, prlimit2,
// prmu); a picture with nothing plotted leaves nothing a click can resolve.
void keeppicking(const PrecessionPicture& picture, const PrecessionLayer& layer);

// The text of the reflection under device point (px, py) of the picture whose geometry
// dffrct keeps, or "" when the point resolves no node (outside the region, farther than 0.2
// lattice units from a node, no drawing yet).
std::string precessionreport(const PrecessionLayer& layer, int px, int py);
