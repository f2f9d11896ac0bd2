// The path of one piece of a bond drawing (an outline, a band, an end cap) on the current
// device: the current PostScript path, or point list 1 or 2 of the device contexts. Elliptic
// end pieces come from the end table bc.boendell.
#pragma once

class BondPath {
 public:
  // list 1 or 2; a silent path builds nothing on the device contexts (PostScript paths are
  // always built). A new PostScript path is begun.
  explicit BondPath(int list, bool silent = false);
  void to(double y, double z);
  void to(const double p[2]) { to(p[0], p[1]); }
  // The arc of end ellipse `col` (0 near, 1 far), moved by (hy, hz), from polar angle t2 down
  // to t1, ending at (y, z). On the device contexts `exact` appends its outline points,
  // otherwise only the chord to (y, z).
  void arc(int col, double hy, double hz, double t1, double t2, double y, double z, bool exact);
  void arc(int col, double t1, double t2, bool exact);  // the whole stored arc, not moved
  // The straight line back to the first point: on PostScript a line, on the device contexts
  // nothing (close puts the first point).
  void back();
  // Device contexts: the first point once more.
  void close();

 private:
  int list_;
  bool ps_, silent_;
  bool started_ = false;
  double y0_ = 0, z0_ = 0;
  void put(double y, double z);
};

// The parameter angle of the point at polar angle t of the ellipse with semi-axes a and b,
// taken in the same turn as t: what the PostScript ellipse operator takes.
double ellparam(double a, double b, double t);
