// Test support for the readers of the Rietveld and plotting programs' files: the cell, group
// and atom counts of the shared FULLPROF and ORTEP files as gemmi and cctbx find them
// (tests/data/import/rietveld_oracle.tsv, written by tools/gen_rietveld_fixture.py), and
// operators looked up in the operator list by what they do rather than how they are written.
#pragma once
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/records.h"
#include "symmetry/sgxyz.h"

namespace imptest {

struct OracleFile {
  std::string file;
  int sgno = 0, atoms = 0, ucatoms = 0;
  double cell[6] = {};
};

inline OracleFile oracle(const std::string& file) {
  std::ifstream in(ORVEX_TESTDATA_DIR "/import/rietveld_oracle.tsv");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    OracleFile f;
    words >> f.file >> f.sgno >> f.atoms >> f.ucatoms;
    for (double& c : f.cell) words >> c;
    if (words && f.file == file) return f;
  }
  return {};
}

// True when the operator list holds the operator of rotation rows `r` and translation `t`
// (modulo whole cells).
inline bool hasoperator(const int (&r)[3][3], const double (&t)[3]) {
  for (int i = 0; i < bc.nsymop; ++i) {
    char text[SYMOPLEN + 1];
    SymopText(i, text);
    double rot[9], trans[3];
    if (!SgParseText(text, rot, trans)) continue;
    bool same = true;
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) same = same && rot[3 * col + row] == r[row][col];
      const double d = trans[row] - t[row];
      same = same && std::fabs(d - std::round(d)) < 1e-6;
    }
    if (same) return true;
  }
  return false;
}

}  // namespace imptest
