// Test support for the cavity grid: a P1 cube with one atom, the zeolite LTA with the values
// of scipy's periodic tree, and a progress report that counts evaluations and can cancel.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/cavity.h"
#include "core/matrix.h"
#include "core/progress.h"
#include "tests/calc/calcfixture.h"

namespace cavtest {

// Counts the evaluations (progress starts) and answers Cancel from plane `cancelat` on.
class CountingProgress : public Progress {
 public:
  int starts = 0;
  int finishes = 0;
  int cancelat = -1;
  std::string title, message;
  void start(const std::string& t, const std::string& m, int) override {
    ++starts;
    title = t;
    message = m;
  }
  bool update(int value, const std::string&) override { return cancelat < 0 || value < cancelat; }
  void finish() override { ++finishes; }
};

class ScopedProgress : public CountingProgress {
 public:
  ScopedProgress() { setProgress(this); }
  ~ScopedProgress() override { setProgress(nullptr); }
};

// P1 cube of edge a with the metric the calculation sets before the grid; spacing 0.4.
inline void p1cube(double a = 5.0, double offset = 0.0) {
  calctest::freshstructure();
  calctest::setcell(a, a, a);
  const double rows[3][3] = {{a, 0, 0}, {0, a, 0}, {0, 0, a}};  // without the rounding of the angles
  std::memcpy(bc.xtocart, rows, sizeof rows);
  calctest::setsymmetry(1, 1, {"x,y,z"});
  bc.bndoption = 1;
  mettens();
  cav.spacing = 0.4;
  cav.radius = 0.7;
  for (double& o : cav.offset) o = offset;
}

// The cube with one atom of radius 1 at the origin.
inline void p1atom(double offset = 0.0) {
  p1cube(5.0, offset);
  calctest::addatom("A", 1, 0, 0, 0, 1.0);
}

inline double gridvalue(int i, int j, int k) { return cav.grid[cavindex(i, j, k)]; }

// LTA as tests/data/calc/cavity_lta.txt records it, with the radii Si 0.4 and O 1.35; the
// values of the tree for each offset.
struct Lta {
  std::vector<std::string> symops;
  int sites = 0;
  int points = 0;  // per axis
  std::vector<double> offsets;
  std::vector<std::vector<double>> values;
};

inline Lta readlta() {
  Lta lta;
  std::ifstream in(std::string(ORVEX_TESTDATA_DIR) + "/calc/cavity_lta.txt");
  EXPECT_TRUE(in.good());
  std::string line;
  double a = 0;
  std::vector<std::pair<std::string, std::vector<double>>> atoms;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "cell") {
      words >> a;
    } else if (key == "symop") {
      std::string op;
      words >> op;
      lta.symops.push_back(op);
    } else if (key == "atom") {
      std::string label, element;
      double x, y, z;
      words >> label >> element >> x >> y >> z;
      atoms.push_back({element, {x, y, z}});
    } else if (key == "sites") {
      words >> lta.sites;
    } else if (key == "grid") {
      double offset;
      words >> lta.points >> offset;
      lta.offsets.push_back(offset);
      lta.values.emplace_back();
    } else if (!lta.values.empty()) {
      lta.values.back().push_back(std::stod(line));
    }
  }
  calctest::freshstructure();
  calctest::setcell(a, a, a);
  calctest::setsymmetry(1, 1, lta.symops);
  bc.bndoption = 1;
  for (const auto& [element, x] : atoms)
    calctest::addatom(element.c_str(), element == "Si" ? 14 : 8, x[0], x[1], x[2], element == "Si" ? 0.4 : 1.35);
  mettens();
  cav.spacing = 0.4;
  return lta;
}

}  // namespace cavtest
