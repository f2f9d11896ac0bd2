// Structures split into fragments for the fragment tests: input atoms of Input=generated mode
// in runs of given sizes, each run a fragment with its own title, matrices and centres, and
// a file of such a structure as the structure-file writer writes it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"
#include "strfile/newfile.h"

namespace fragfix {

// Atom i (from 0) of a structure made here: exact in the file's five decimals.
inline void atomplace(int i, double scale, double out[3]) {
  out[0] = scale * 0.25 * i;
  out[1] = scale * (0.5 * i - 3);
  out[2] = scale * (1.0 - 0.125 * i);
}

// The input atoms become Input=generated atoms in fragments of `sizes` atoms: labels
// prefix + number, type k + 1 in fragment k, radius 0.5. Fragment k is titled prefix +
// " part " + (k + 1), turns about (k, 1, 2), has the cell rows (k + 2, 0, 0), (0, 3, 0),
// (0, 0, 4) and the totals vecc (0.125 k, 0, 0.5) and vecs (k, 2, 3).
inline void makefragments(const std::vector<int>& sizes, const char* prefix = "M", double scale = 1.0) {
  bc.bndoption = 6;
  int total = 0;
  for (int n : sizes) total += n;
  bc.natom = 0;
  ASSERT_EQ(ialinat(total + 10), 1);
  int cap = bc.fragcap;
  frag = static_cast<_frag*>(malgen(frag, sizeof(_frag), cap, static_cast<int>(sizes.size()) + 1));
  ASSERT_NE(frag, nullptr);
  bc.fragcap = cap;
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    _frag& f = frag[k];
    f = _frag{};
    std::snprintf(f.title, sizeof f.title, "%s part %d", prefix, static_cast<int>(k) + 1);
    f.first = bc.natom + 1;
    for (int j = 0; j < sizes[k]; ++j) {
      _inat& a = inat[bc.natom];
      a = _inat{};
      const std::string label = prefix + std::to_string(bc.natom + 1);
      std::memcpy(a.label, label.data(), std::min(label.size(), sizeof a.label - 1));
      a.type = static_cast<int>(k) + 1;
      a.radius = 0.5;
      atomplace(bc.natom, scale, a.xyz);
      ++bc.natom;
    }
    f.last = bc.natom;
    const double d = static_cast<double>(k);
    const double cell[3][3] = {{d + 2, 0, 0}, {0, 3, 0}, {0, 0, 4}};
    std::memcpy(f.xxm, cell, sizeof cell);
    std::memcpy(f.mat1, cell, sizeof cell);
    const double inverse[3][3] = {{1 / (d + 2), 0, 0}, {0, 1.0 / 3, 0}, {0, 0, 0.25}};
    std::memcpy(f.xxmi, inverse, sizeof inverse);
    std::memcpy(f.mat2, inverse, sizeof inverse);
    rdiag(f.xrac);
    const double rotcen[3] = {d, 1, 2}, vecc[3] = {0.125 * d, 0, 0.5}, vecs[3] = {d, 2, 3};
    std::memcpy(f.rotcen, rotcen, sizeof rotcen);
    std::memcpy(f.center, rotcen, sizeof rotcen);
    std::memcpy(f.vecc, vecc, sizeof vecc);
    std::memcpy(f.vecs, vecs, sizeof vecs);
  }
  bc.nfrag = static_cast<int>(sizes.size());
  bc.curfrag = 1;
}

// The view turned by 90 degrees about the screen's z, as the Cartesian-axis dialog turns it.
inline void turnview() {
  rdiag(wxgen.rotinc);
  wxgen.wvec[0] = wxgen.wvec[1] = 0;
  wxgen.wvec[2] = 1;
  double angle = 90;
  rotmat(angle);
  rotate();
}

inline std::vector<std::string> linesof(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline void writelines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& l : lines) out << l << '\n';
}

// The lines of `path` with every line that begins with `key` (padded to six characters) given
// to `edit`, which returns the new line ("" drops it).
template <class Edit>
void editrecords(const std::string& path, const std::string& key, Edit edit) {
  std::string padded = key;
  padded.resize(6, ' ');
  std::vector<std::string> out;
  for (const std::string& l : linesof(path)) {
    if (l.compare(0, 6, padded) != 0) {
      out.push_back(l);
      continue;
    }
    std::string e = edit(l);
    if (!e.empty()) out.push_back(e);
  }
  writelines(path, out);
}

}  // namespace fragfix
