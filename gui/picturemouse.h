// The mouse rules of the graphics window that need no display: the temporary skeletal
// drawing of a drag, the title's shift of the vertical centre, the atoms under the cursor and
// their marks, the delete tool's lasso, and label moving. The window and its canvases turn
// events into these calls and do the capture, cursors and painting themselves.
#pragma once
#include <functional>
#include <vector>

#include "core/records.h"

class DrawTarget;

// ---- drag rotation

// The light skeletal drawing while a drag runs (by the preference and the atom count; never
// in the cavities mode, and only with bonds or polyhedra to draw).
void temskelon();
// Back to the saved model mode; marks the scene dirty for the redraw the caller requests.
void temskeloff();
// Moves wxgen.ycen up by half the plot title's height while the title is shown and
// centring against it is asked for.
void setyscen();

// ---- atoms at the cursor

// At most this many atoms are listed; beyond it the frontmost are kept.
inline constexpr int MAXPICK = 100;

// The atoms hit by a press, front to back, with the extent of their circles (Angstrom).
struct PickList {
  std::vector<int> atoms;  // generated atoms from 0
  double ymin = 0, ymax = 0, zmin = 0, zmax = 0;
};

// The pick radius of generated atom i: its input atom's absolute radius, or bc.pickradius
// when that is 0.04 Angstrom or less.
double pickradius(int i);
// The projected drawing position (y, z) and pick radius of generated atom i.
void pickcircle(int i, double& y, double& z, double& r);
// The real generated atoms whose pick circle holds the drawing point (cy, cz) strictly,
// in decreasing depth (equal depths in array order), at most MAXPICK of them.
PickList pickatoms(double cy, double cz);

struct PixelRect {
  int x, y, width, height;
  bool operator==(const PixelRect&) const = default;
};
// The part of the picture the marks of `picks` cover, 6 pixels wider on every side.
PixelRect markregion(const PickList& picks);

// The mark of one atom: its circle and the two lines of its cross, picture pixels.
struct AtomMark {
  PixelRect circle;
  _point h0, h1;  // horizontal line
  _point v0, v1;  // vertical line, from below to above
};
AtomMark atommark(int atom);
// The marks of `atoms` on `target`: pen of width 3 in the screen's mark colour, no fill;
// pen and brush are put back to black and solid afterwards.
void drawmarks(DrawTarget& target, const std::vector<int>& atoms);
// The colour of the marks: black on a black-and-white screen, else white; kept in
// wxgen.curcolor.
unsigned markcolour();

// ---- delete tool (lasso)

// Corners of the lasso in picture pixels; the last entry in use (wxgen.lassocnt of them) is
// the moving end. Grows as needed.
extern std::vector<_point> lasspoint;
// Result of betwin and betwex: 0 the value lies between the bounds, 1 outside.
extern int iyn;

// a lies on the way from c to b, ends included (betwin) or excluded (betwex), within wxgen.tol.
void betwin(double a, double b, double c);
void betwex(double a, double b, double c);
// 1 when the side from the last fixed corner to p crosses an earlier side, else 0.
int crosstest(_point p);
// A press at picture point p: a new corner, unless its side would cross an earlier one
// ("Lines may not cross - try again").
void lassoleftclick(_point p);
// Motion to picture point p: the moving end follows.
void lassomousemove(_point p);
// The double click: closes the lasso when the closing side crosses nothing (else the
// message, and the double click's corner is taken back), runs `paintclosed` to show the
// closed lasso, finds and hides the atoms inside, and switches the tool off. True when
// the tool is off and the picture must be redrawn.
bool lassodclick(const std::function<void()>& paintclosed = {});
// The real generated atoms whose picture point lies inside the closed lasso (even-odd rule
// on both sides of the point); an inconsistent count skips the atom, with "Error - odd/even"
// shown once. `inconsistent` is set when that happened.
std::vector<int> lassoinside(bool* inconsistent = nullptr);
// The inside test, the question and the hiding of the atoms found (polyhedron centres take
// their unshared ligands with them).
void findatoms();

// ---- label moving

// Picks the label whose recorded box holds picture point p (x already relative to the
// picture): in the OpenGL modes the nearest of the hits, in 2-D the first from the front of
// the depth sort. False with "No label at cursor".
[[nodiscard]] bool movlableftclick(_point p);
// Motion of a label drag.
void movlabmousemove(_point p);
// The frame of the dragged label, picture pixels.
PixelRect movlabframe();
// The end of a label drag: adds the displacement (Angstrom, right and up) to the label's
// record in movelist, a new record when it has none; a full list is refused with "Limit
// reached for moved labels - 200". Nothing is recorded when the label did not move.
void movlableftup();
// Label moving off: the box table freed, the mouse tool restored.
void endlabelmoving();
// Label moving on: a zero-filled box table for every label of the combined numbering, the
// mouse tool set to identification (the old one kept in savecursor). False when the table
// could not be made (reported).
[[nodiscard]] bool startlabelmoving();
