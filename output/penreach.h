// Which items in front can reach an outline of the pen plot. Each outline is cut by the items
// later in the depth list, and only those whose drawing-plane box (enlarged by the blank
// border and a safety margin) overlaps the outline's box can cut it: the others give no event.
// A grid of those boxes, built once per image, hands each cutting routine just the
// overlapping items, still in depth-list order, so the events and the plot file are those of
// the walk over every later item. Without the grid (not built, or switched off) every later
// item is handed out.
#pragma once
#include <vector>

// A box in drawing coordinates (y across, z up).
struct ReachBox {
  double y0, y1, z0, z1;
};
ReachBox segmentbox(double y0, double z0, double y1, double z1);
ReachBox circlebox(double y, double z, double r);

// The depth-list positions after `sortpos` whose items can reach `box`, ascending.
void frontitems(int sortpos, const ReachBox& box, std::vector<int>& out);
// The crystal edges (from 1) whose blank-border bands can reach `box`, ascending.
void frontedges(const ReachBox& box, std::vector<int>& out);
// The depth-list positions of the bonds of generated atom `atom` (from 1), ascending; every
// bond position of the list without the grid.
void atombonds(int atom, std::vector<int>& out);

// Builds the grid for the current depth list and view for its lifetime when there is none
// (and the grid is wanted), and drops what it built.
class PenReachScope {
 public:
  PenReachScope();
  ~PenReachScope();
  PenReachScope(const PenReachScope&) = delete;
  PenReachScope& operator=(const PenReachScope&) = delete;

 private:
  bool built_ = false;
};

// False makes every routine walk all later items (the same plot, slower).
void usepenreach(bool on);
bool penreachbuilt();
