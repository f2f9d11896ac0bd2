// gemmi's unit cells of the real CIFs of the test data (tests/data/calc/unitcell_gemmi.txt,
// written by tools/gen_unitcell_fixture.py): cell, symmetry, atoms and the unit-cell sites.
#pragma once

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace calctest {

// Holds one structure of a tagged text file, which readgemmifixture turns into a list of these
// records. A "structure" line opens a new record, and the tagged lines after it fill or extend the
// record opened last, so their order among themselves matters only within the lists.
struct CifCase {
  std::string file;
  double cell[6];
  int lattice = 1;
  bool inversion = false;
  std::vector<std::string> ops;
  struct Atom {
    std::string label;
    double x[3];
  };
  std::vector<Atom> atoms;
  std::vector<std::array<double, 3>> sites;
};

inline std::vector<CifCase> readgemmifixture() {
  std::vector<CifCase> cases;
  // A file that cannot be opened gives an empty list, not a test failure here.
  std::ifstream in(std::string(ORVEX_TESTDATA_DIR) + "/calc/unitcell_gemmi.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string tag;
    f >> tag;
    if (tag == "structure") {
      // Has to precede the other tags, since they write to cases.back(), which needs a record.
      cases.emplace_back();
      f >> cases.back().file;
      for (double& c : cases.back().cell) f >> c;
    } else if (tag == "lattice") {
      f >> cases.back().lattice;
    } else if (tag == "inversion") {
      int i;
      f >> i;
      cases.back().inversion = i != 0;
    } else if (tag == "symop") {
      std::string op;
      // Reads up to the next blank, so an operator is written without spaces, as in
      // "1/2-y,1/2+x,1/2+z".
      f >> op;
      cases.back().ops.push_back(op);
    } else if (tag == "atom") {
      CifCase::Atom a;
      f >> a.label >> a.x[0] >> a.x[1] >> a.x[2];
      cases.back().atoms.push_back(a);
    } else if (tag == "site") {
      std::array<double, 3> s;
      f >> s[0] >> s[1] >> s[2];
      cases.back().sites.push_back(s);
    }
  }
  return cases;
}

}  // namespace calctest
