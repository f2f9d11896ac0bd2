// Scenes for the pen plotter's hidden-line drawing, built by hand: atoms with their own input
// atoms (radius, pen, plot code), bonds with their own input bonds, and the plot lines they
// write read back as runs of move and draw lines.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"

namespace penscene {

struct Ball {
  double x, y, z, r;
  int pen = 1;
  int code = PlotCode::sphere;
};

// One input atom per ball, so each has its own radius and pen.
inline void balls(const std::vector<Ball>& list) {
  const int n = static_cast<int>(list.size());
  ASSERT_EQ(nalinat(n), 1);
  ASSERT_EQ(nalgnatom(n), 1);
  for (int i = 0; i < n; ++i) {
    inat[i] = _inat{};
    inat[i].radius = list[i].r;
    inat[i].pen = list[i].pen;
    std::snprintf(inat[i].label, sizeof inat[i].label, "A%d", (i + 1) % 100000);
    gnatom[i] = _gnatom{};
    gnatom[i].inatno = i + 1;
    gnatom[i].plotcode = list[i].code;
    bc.gnxyz[i][0] = list[i].x;
    bc.gnxyz[i][1] = list[i].y;
    bc.gnxyz[i][2] = list[i].z;
  }
  bc.natom = n;
  bc.ngnatom = n;
}

struct Stick {
  int a, b;           // generated atoms, from 1
  double radius = 0;  // of its own input bond
  int pen = 1;
  bool overlapping = false;  // stored with a negative length
};

inline void sticks(const std::vector<Stick>& list) {
  const int n = static_cast<int>(list.size());
  ASSERT_EQ(ialinbo(n + 1), 1);
  ASSERT_EQ(nalgnbond(n), 1);
  for (int i = 0; i < n; ++i) {
    inbo[i] = _inbo{};
    inbo[i].radius = list[i].radius;
    inbo[i].pen = list[i].pen;
    gnbond[i] = _gnbond{};
    gnbond[i].at1 = list[i].a;
    gnbond[i].at2 = list[i].b;
    gnbond[i].spec = i + 1;
    const double* p = bc.gnxyz[list[i].a - 1];
    const double* q = bc.gnxyz[list[i].b - 1];
    const double d = std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
    gnbond[i].length = list[i].overlapping ? -d : d;
  }
  bc.nbond = n;
  bc.ngnbond = n;
}

using Lines = std::vector<std::string>;

inline Lines split(const std::string& text) {
  Lines out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// A polyline: its move line and the points of its draw lines; raised when the circle writer
// ended it with the raise-pen line.
struct Polyline {
  int x = 0, y = 0;
  std::vector<std::pair<int, int>> draws;
  bool raised = false;
};

inline std::vector<Polyline> runs(const Lines& lines) {
  std::vector<Polyline> out;
  for (const std::string& l : lines) {
    int x, y;
    if (std::sscanf(l.c_str(), " PU %d %d ;", &x, &y) == 2) {
      out.push_back(Polyline{x, y, {}, false});
    } else if (std::sscanf(l.c_str(), " PD %d %d ;", &x, &y) == 2) {
      if (!out.empty()) out.back().draws.emplace_back(x, y);
    } else if (l == " PU ;" && !out.empty()) {
      out.back().raised = true;
    }
  }
  return out;
}

}  // namespace penscene
