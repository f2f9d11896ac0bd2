// The slice and sphere values of real structures as cctbx and gemmi find them
// (tests/data/calc/slice_sphere_oracle.txt, written by tools/gen_slice_fixture.py).
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/reset.h"
#include "symmetry/sghkl.h"
#include "tests/import/readerfixture.h"

namespace boundaryoracle {

struct Plane {
  std::string file;
  int hkl[3];
  double d;
  int factor;
};
struct Sphere {
  std::string file;
  int centre;
  double radius;
  int count;
};

inline std::string path(const std::string& file) { return std::string(ORVEX_TESTDATA_DIR) + "/" + file; }

inline void read(std::vector<Plane>& planes, std::vector<Sphere>& spheres) {
  std::ifstream in(path("calc/slice_sphere_oracle.txt"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "plane") {
      Plane p;
      words >> p.file >> p.hkl[0] >> p.hkl[1] >> p.hkl[2] >> p.d >> p.factor;
      planes.push_back(p);
    } else if (kind == "sphere") {
      Sphere s;
      words >> s.file >> s.centre >> s.radius >> s.count;
      spheres.push_back(s);
    }
  }
}

// Real structures read from CIF files, with the space group's plane factor in force.
class AbsenceTest : public imptest::ReaderTest {
 protected:
  void SetUp() override {
    imptest::ReaderTest::SetUp();
    sethklfactor(hklfac);
  }
  void TearDown() override {
    sethklfactor(nullptr);
    imptest::ReaderTest::TearDown();
  }
};

}  // namespace boundaryoracle
