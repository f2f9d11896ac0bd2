// Test support for the bond search from radii: a fresh structure with the shipped RADII as the
// program directory's, or a RADII file of the test's own, and scripted message boxes.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/paths.h"
#include "core/uimessages.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/tempdir.h"

namespace bondtest {

class BondTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  }
  void TearDown() override {
    Paths::overrideProgramDir("");
    calctest::freshstructure();
  }
  // A program directory whose RADII holds `text`.
  void radiifile(const std::string& text) {
    std::ofstream(dir.file("RADII"), std::ios::binary) << text;
    Paths::overrideProgramDir(dir.path());
  }
  TempDir dir;
  ScopedScriptedUi ui;
};

}  // namespace bondtest
