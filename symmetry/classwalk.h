// The walk of the powder list over one wedge of index space, about one point per class of
// equivalent reflections: the wedge's faces from the Laue group, the walk's ranges bounded by
// the box and the sphere, and the walk kept for its group, box, cell and sphere.
#pragma once
#include <array>
#include <vector>

#include "symmetry/foundtail.h"
#include "symmetry/hklmetric.h"
#include "symmetry/lauegroup.h"
#include "symmetry/sginfo.h"

// The box of the list: h Minh..Maxh, k Mink..Maxk, l Minl..Maxl.
struct HklBox {
  int lo[3], hi[3];
  bool holds(const int* x) const {
    return x[0] >= lo[0] && x[0] <= hi[0] && x[1] >= lo[1] && x[1] <= hi[1] && x[2] >= lo[2] && x[2] <= hi[2];
  }
};

// The walk of one wedge of index space that holds one member of every class: those of its
// class where x . m is largest, for an m that no rotation but the identity keeps. Each class
// is taken once, at the first of those members in loop order.
class ClassWalk {
 public:
  ClassWalk(const T_SgInfo* SgInfo, const HklBox& box) : info_(SgInfo), box_(box) {
    usable_ = lauegroup(SgInfo, group_) && wedge();
    if (!usable_) return;
    const T_RTMx& first = SgInfo->ListSeitzMx[0];
    static const int identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    centringfirst_ = std::equal(first.R, first.R + 9, identity) && first.T[0] == 0 && first.T[1] == 0 && first.T[2] == 0;
    ranges();
    reaching();
  }

  // Work of the walk, in visited points: a cell within the range of the box's images and,
  // where the metric is usable, the sphere that holds every class that can be listed.
  double cost() const { return usable_ ? cost_ : -1; }
  bool usable() const { return usable_; }
  // Points of the index box the walk visits: its ranges, each bounded by the box's images
  // and the sphere, rounded out to whole indices. 0 when the walk cannot be had.
  double boxpoints() const { return usable_ ? boxpoints_ : 0; }

  // Appends every listed reflection; 0, -1 after an error recorded by the absence test, -2
  // when the list could not grow.
  int walk(FoundTail& found) const;

 private:
  bool wedge();
  void ranges();
  // 0 when x is listed (its representative into r, with its multiplicity), 1 when not, -1
  // after an error.
  int consider(const int* x, int* r, int& mult) const;
  // The representative of a point inside the wedge (no other member of its class there, no
  // rotation but the identity leaves it): the first member of the box among the images that
  // can reach it. False when none lies in the box.
  bool inside(const int* x, int* r) const;
  void reaching();

  const T_SgInfo* info_;
  HklBox box_;
  LaueGroup group_;
  bool usable_ = false, centringfirst_ = false;
  long long m_[3] = {};
  long long gm_[3][MAXLAUE] = {};  // g m: x . (g m) is the functional at x g
  std::vector<std::array<long long, 3>> normals_;  // x . n >= 0 on the wedge
  WalkMetric metric_;
  double qwalk_ = 0;   // 1/d^2 that bounds the walk; infinite for no bound
  bool sphere_ = false;  // the walk is bounded by qwalk_
  int axes_[3] = {0, 1, 2};  // outer, middle and inner loop of the walk
  long long lo_[3] = {}, hi_[3] = {};
  double cost_ = 0, boxpoints_ = 0;
  // The rotations that carry some point inside the wedge to the side of each bound at 0 of
  // the box, by entry as group_; all of them where the wedge holds a line.
  int nreach_ = 0;
  int reach_[9][MAXLAUE] = {};
};

// The class walk of the kept group for `box`, made again when the group, the box, the cell or
// the sphere of the list is another.
const ClassWalk& classwalk(const T_SgInfo* SgInfo, const HklBox& box);
