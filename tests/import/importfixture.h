// Test support for the import back end: a fresh structure with the program defaults, the
// shipped element files as the program directory's, scripted message boxes, and records
// filled the way a filter fills them.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "import/impsession.h"
#include "import/imprecords.h"
#include "tests/calc/calcfixture.h"

namespace imptest {

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    abandonimport();
    calctest::freshstructure();
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  }
  void TearDown() override {
    abandonimport();
    Paths::overrideProgramDir("");
    calctest::freshstructure();
  }
  ScopedScriptedUi ui;
};

// The bond-generation dialogs opened while an object lives, counted.
class BondDialogs {
 public:
  BondDialogs() : scoped_(counting()) { opened = 0; }
  static inline int opened = 0;

 private:
  static UiHooks counting() {
    UiHooks hooks = uihooks();
    hooks.genbonds = [] {
      ++opened;
      return 1;
    };
    return hooks;
  }
  ScopedUiHooks scoped_;
};

inline _impat atom(const char* label, double x, double y, double z, int type = 0, const char* typesym = "") {
  _impat a{};
  std::snprintf(a.label, sizeof a.label, "%s", label);
  std::snprintf(a.typesym, sizeof a.typesym, "%s", typesym);
  a.xyz[0] = x;
  a.xyz[1] = y;
  a.xyz[2] = z;
  a.type = type;
  a.tftype = -1;
  a.given = 1;
  return a;
}

inline _lsymm cell(double a, double b, double c, double alpha = 90, double beta = 90, double gamma = 90) {
  _lsymm s{};
  const double v[6] = {a, b, c, alpha, beta, gamma};
  for (int k = 0; k < 6; ++k) s.cell[k] = v[k];
  s.cellfound = 1;
  return s;
}

inline std::vector<std::string> operators() {
  std::vector<std::string> ops;
  for (int i = 0; i < bc.nsymop; ++i) ops.emplace_back(bc.symop[i], strnlen(bc.symop[i], SYMOPLEN));
  return ops;
}

inline void writefile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace imptest
