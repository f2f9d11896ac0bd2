// The cavity value of one point: the smallest distance minus radius over the images of the
// unit-cell atoms in the 27 cells around the cell, where an image counts only when it lies
// within half a cell of the point along every axis. The images are sorted into a cell grid,
// so that a point looks only at the images near it; each image it looks at is measured with
// the same arithmetic as a scan over all of them, so the values are the same to the bit.
#pragma once
#include <vector>

#include "calc/cellgrid.h"

class CavitySearch {
 public:
  // Atom a at fractional xyz[a] with radius radius[a]; atoms that are not finite take no
  // part. `metric` is the cell's metric tensor.
  void build(const double (*xyz)[3], const double* radius, int n, const double metric[3][3]);

  // The value at the fractional position p (taken as it is: callers reduce it into the
  // cell); 1000.0 when no image counts. `hint` is a guess of the result (the value of a
  // nearby point), which only makes the search shorter.
  double value(const double p[3], double hint = 0.0) const;

 private:
  // What one image gives at p, or 1000.0 when it lies half a cell or more away.
  double measure(const double p[3], int image) const;
  double scan(const double p[3]) const;  // every image, for cells without a Cartesian frame

  struct Image {
    double frac[3];
    double radius;
  };
  std::vector<Image> images_;
  CellGrid bins_;
  double metric_[3][3] = {};
  double tocart_[3][3] = {};  // upper triangular, tocart^T tocart = metric
  double maxradius_ = 0.0;
  double reachmax_ = 0.0;  // farthest Cartesian distance of a point half a cell away
  bool binned_ = false;
};
