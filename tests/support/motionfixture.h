// Test support for atoms moving along vectors and modes: the generated positions as they
// stand, a vector in the view's frame, rock salt's atom vectors, and a binary modes file
// written for a test and opened as the program's modes file.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "import/mdswriter.h"

namespace motiontest {

inline std::vector<Vec3> positions() {
  std::vector<Vec3> p(static_cast<std::size_t>(bc.ngnatom));
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = Vec3::from(bc.gnxyz[i]);
  return p;
}

// A vector along the cell axes in the Cartesian frame of the view.
inline Vec3 cartesian(const double comp[3]) { return transpose(Mat33::from(bc.xtocart)) * Vec3::from(comp); }

// Rock salt's vectors: Na along a, Cl along b and c, in cell components.
inline void givevectors() {
  ASSERT_EQ(nalatvec(bc.natom), 1);
  atvec[0] = _atvec{{0.1, 0, 0}, 0.564};
  atvec[1] = _atvec{{0, 0.05, 0.05}, 0.399};
}

// The modes file `path` of `fileatoms` atoms (more or fewer than the input atoms) with the map
// of further atoms, each mode's wavenumber and vectors given per file atom; open as the
// program's modes file, with the mode table made to match.
inline void writemodesfile(const std::string& path, int fileatoms, const std::vector<int>& map,
                           const std::vector<std::pair<double, std::vector<_atvec>>>& modes) {
  closemodesfile();
  bc.mdnatom = fileatoms;
  bc.mdnmap = static_cast<int>(map.size());
  for (std::size_t j = 0; j < map.size(); ++j) bc.mdatmap[j] = map[j];
  auto* table = static_cast<_mode*>(std::calloc(modes.size() + 1, sizeof(_mode)));
  ASSERT_NE(table, nullptr);
  MdsWriter out;
  ASSERT_TRUE(out.create(path, static_cast<int>(modes.size())));
  for (std::size_t m = 0; m < modes.size(); ++m) {
    table[m].freq = modes[m].first;
    ASSERT_TRUE(out.beginmode(table[m]));
    for (const _atvec& v : modes[m].second) ASSERT_TRUE(out.vector(v.comp[0], v.comp[1], v.comp[2], v.length));
  }
  ASSERT_TRUE(out.finish(static_cast<int>(modes.size())));
  std::free(mode);
  mode = table;
}

}  // namespace motiontest
