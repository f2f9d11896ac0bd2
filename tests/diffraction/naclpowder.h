// Rock salt's powder pattern computed for the graph, from the program's own data and with a
// user directory of its own, lettered at 12 points on the screen.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "diffraction/powder.h"
#include "strfile/openfile.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/tempdir.h"

class NaclPowderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    Paths::overrideProgramDir(std::string(ORVEX_SOURCE_DIR) + "/data");
    Paths::overrideUserDir(dir_.path());
    ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
    dffrct.powout = 1;
    ASSERT_EQ(dopowder([] { return storepowderfields(powderfields()); }), 0);
    dffrct.font.size = 12;
    wxgen.devkind = 0;
  }
  void TearDown() override {
    delallpt();
    Paths::overrideProgramDir("");
    Paths::overrideUserDir("");
  }
  TempDir dir_;
  ScopedScriptedUi ui_;
};
