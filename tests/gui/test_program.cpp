// The program itself, started as users start it, with a fresh home directory: the windows it
// shows on the display, the file named on the command line, and the configuration file its
// exit writes. Windows are found through the X server and closed as a window manager would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/gui/programrun.h"

TEST_F(RealProgram, FreshHomeShowsTheStartWindowAloneAndExitWritesTheConfiguration) {
  TempDir home;
  Program orvex(home.path(), home.path(), {});
  ASSERT_GT(orvex.pid(), 0);
  EXPECT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle})
      << "a message box or another window opened";
  ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
  ASSERT_TRUE(orvex.endsCleanly(30));

  std::string config = readfile(home.file(".ORVEX"));
  EXPECT_NE(config.find("file1="), std::string::npos) << config;
  // The settings archives are never written into the home directory.
  for (const std::string& f : filesBelow(home.path())) {
    EXPECT_EQ(f.find("SCRPTR"), std::string::npos) << f;
    EXPECT_EQ(f.find("DEFAULTS"), std::string::npos) << f;
  }
}

TEST_F(RealProgram, FileHistorySurvivesARun) {
  TempDir home;
  { std::ofstream(home.file(".ORVEX")) << "file1=/data/new.str\nfile2=/data/old cell.str\n"; }
  Program orvex(home.path(), home.path(), {});
  ASSERT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle});
  ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
  ASSERT_TRUE(orvex.endsCleanly(30));
  std::string config = readfile(home.file(".ORVEX"));
  auto first = config.find("file1=/data/new.str");
  auto second = config.find("file2=/data/old cell.str");
  EXPECT_NE(first, std::string::npos) << config;
  EXPECT_NE(second, std::string::npos) << config;
  EXPECT_LT(first, second);
}

TEST_F(RealProgram, RelativeListingFromTheLaunchDirectoryOpensATextWindow) {
  TempDir home, work;
  { std::ofstream(work.file("model.ord")) << "calculation output\n"; }
  Program orvex(home.path(), work.path(), {"model.ord"});
  const std::multiset<std::string> expected = {startTitle, "ORVEX Text File: model.ord"};
  EXPECT_EQ(settledTitles(orvex, expected), expected);
  ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));  // takes its text window along
  EXPECT_TRUE(orvex.endsCleanly(30));
}

TEST_F(RealProgram, UnknownExtensionLeavesOnlyTheStartWindow) {
  TempDir home, work;
  { std::ofstream(work.file("a.zzz")) << "not a structure\n"; }
  Program orvex(home.path(), work.path(), {"a.zzz"});
  EXPECT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle});
  ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
  EXPECT_TRUE(orvex.endsCleanly(30));
}
