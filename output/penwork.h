// The work area of the pen plotter's hidden-line drawing: the events of the outline being cut
// (hidden arcs of one atom circle, hidden stretches of one segment), the enlarged outline of a
// polyhedron in front, the small scene queries the cutting routines share, the chords of the
// circle and ellipse writers, and the messages of a plot, each shown once when the file is
// closed.
//
// Drawing coordinates are the view's y across and z up, in Angstrom. A point at angle t of a
// circle about (cy, cz) with radius r is (cy + r sin t, cz + r cos t), 0 <= t <= 2 pi.
//
// The event tables grow with the outline: an atom behind many others keeps every cut. The
// counts and running sums live in bc (hlncirc, hlcount3, hlmode, hlcount5 for the circle,
// hlnseg, hlcount4, hlcount6 for the segment).
#pragma once
#include <string>
#include <vector>

// The enlarged outline of one polyhedron: for each edge (from 0) the numbers of its two
// expanded corners (0 while unset), and for each expanded corner (from 1; entry 0 unused) its
// drawing position before perspective and its atom.
struct HlOutline {
  std::vector<int> edge[2];
  std::vector<double> y, z;
  std::vector<int> corner;
};

struct HlWork {
  // Circle events, from 1: angle, step, and the event numbers in ascending angle order.
  std::vector<double> hlcang{0.0};
  std::vector<int> hlcstep{0}, hlcorder{0};
  // Segment events, from 1: parameter, point, step, and the order by parameter.
  std::vector<double> hlspar{0.0}, hlsx{0.0}, hlsy{0.0};
  std::vector<int> hlsstep{0}, hlsorder{0};
  // The enlarged outline of the polyhedron tested last, and the class of each of its edges
  // (from 0): 0 both faces toward the viewer, 1 outline, 2 back.
  HlOutline exp;
  std::vector<int> drawwork;
};

HlWork& hlwork();

// ---- circle events

// One event at angle 0 with step 0, coverage count 0.
void hlcircreset();
// The hidden arc from s to e: events s (step hlmode - 1) and e (step 1 - hlmode), each put
// after the events of equal angle.
void thsort(double s, double e);
// The closing event at the end of the order (angle `angle`, step -1).
void hlcircclose(double angle);

// ---- segment events

// Events 1 (t0 at P0, step 0) and 2 (t1 at P1, step -1), coverage count 0.
void hlsegreset(double t0, double x0, double y0, double t1, double x1, double y1);
// Writes new event k (from 1) after the events already in the order; lsegsrt puts the
// newest n into it.
void hlsegstage(int k, double t, double x, double y, int step);
void hlsegstep(int k, int step);
double hlsegparam(int k);
void lsegsrt(int n);

// ---- the scene as the cutting routines see it

// The drawing has stopped: a write failed or the drawing found an error (wxgen.calcerr).
bool penstopped();
// The entry at depth-list position pos (from 1), 0 outside the list.
int sortentry(int pos);
// The generated bond (from 1) of a depth-list entry, 0 when the entry is no bond.
int sortbond(int entry);
// Item `which` of group `group` of generated polyhedron `poly` (pacpol).
int polyitem(int poly, int which, int group);
// The polyhedron whose central atom is `centre` (the first such record) and the class of each
// of its edges (poutline): false when there is none, or when a corner lies at the eye.
bool classifyedges(int centre, int& poly, int& nedge, std::vector<int>& classes);
// Both atoms of a bond that is drawn, or that cuts its own atoms' outlines: spheres,
// ligands, wire-frame atoms, and atoms of incomplete polyhedra drawn as spheres.
bool bondedcodes(int a, int b);
// The plot code of generated atom `atom` (from 1), 0 outside the list.
int gnplotcode(int atom);
// Both atoms of a bond count for cutting: positive plot codes, an incomplete polyhedron's
// atom only when those are drawn as spheres, and (perspective) neither at or behind the eye.
bool cuttingcodes(int a, int b);
// A nearer atom that cuts outlines as a sphere: drawn as one, and not at or behind the eye,
// where its projection would be a mirrored ghost.
bool cuttingsphere(int atom);
// The atom lies within 0.5 Angstrom of the eye or behind it (perspective only).
bool ateye(int n);
// Projects the drawing point (y, z) of a view point of depth x when perspective is on.
void projected(double x, double& y, double& z);

// Keeps bc.curinbo across a routine that tests other bonds.
struct KeepBond {
  int saved;
  KeepBond();
  ~KeepBond();
  KeepBond(const KeepBond&) = delete;
  KeepBond& operator=(const KeepBond&) = delete;
};

// ---- chords of the circle and ellipse writers

// Writes consecutive chords given in drawing coordinates: clipped to the plot window when
// clipping is on, a move line whenever the pen is up, then a draw line. False once a line
// could not be written.
class PenChords {
 public:
  PenChords(const char* movefailure, const char* drawfailure, bool pendown)
      : movefailure_(movefailure), drawfailure_(drawfailure), down_(pendown) {}
  bool chord(double y1, double z1, double y2, double z2);

 private:
  const char* movefailure_;
  const char* drawfailure_;
  bool down_;
};

// ---- messages of a plot

// Keeps `text` to be shown once (caption "Message") when the plot is done.
void hlnote(const char* text);
// The texts kept so far, in the order first kept.
const std::vector<std::string>& hlnotes();
// Shows the texts kept and forgets them; hlforget forgets them unshown.
void hlreport();
void hlforget();
