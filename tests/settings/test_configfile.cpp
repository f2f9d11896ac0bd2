// The per-user configuration file on disk: read, set aside when damaged, written wholly or
// not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/uimessages.h"
#include "settings/configfile.h"
#include "tests/support/tempdir.h"

namespace {
// Reads the bytes unchanged, line ends included. A file that cannot be opened gives an empty
// string, so a missing file and an empty one look alike here.
std::string content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(ConfigFile, ReadFindsAbsentReadAndUnreadable) {
  TempDir home;
  std::string bytes, error;
  EXPECT_EQ(readconfigfile(home.file(".ORVEX"), bytes, error), ConfigFileState::absent);
  // The length is passed because the text holds a zero byte: 13 characters up to the line end,
  // then 0xFF, 0 and x make 16. Without it the string would stop after 14.
  const std::string raw("file1=/a.str\n\xff\0x", 16);
  { std::ofstream(home.file(".ORVEX"), std::ios::binary).write(raw.data(), static_cast<std::streamsize>(raw.size())); }
  EXPECT_EQ(readconfigfile(home.file(".ORVEX"), bytes, error), ConfigFileState::read);
  EXPECT_EQ(bytes, raw);
  // A directory exists but has no bytes to read, so it must come back as unreadable with a reason,
  // not as absent.
  std::filesystem::create_directory(home.file("dir"));
  EXPECT_EQ(readconfigfile(home.file("dir"), bytes, error), ConfigFileState::unreadable);
  EXPECT_FALSE(error.empty());
}

TEST(ConfigFile, DamagedFileIsKeptBesideItselfNeverOverAnEarlierCopy) {
  TempDir home;
  const std::string path = home.file(".ORVEX");
  { std::ofstream(path) << "garbage one\n"; }
  EXPECT_EQ(keepdamagedconfig(path), path + ".damaged");
  { std::ofstream(path) << "garbage two\n"; }
  // The first name is taken by now, so the second copy gets a number and the first keeps its text.
  EXPECT_EQ(keepdamagedconfig(path), path + ".damaged.2");
  EXPECT_EQ(content(path + ".damaged"), "garbage one\n");
  EXPECT_EQ(content(path + ".damaged.2"), "garbage two\n");
  // The file is moved, not copied: nothing stays under the old name, and a path with no file
  // yields an empty name.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(keepdamagedconfig(home.file("none")), "");

  ScopedScriptedUi sui;
  reportdamagedconfig(path, path + ".damaged");
  // An empty copy name selects the other message, the one for a file that stayed where it was.
  reportdamagedconfig(path, "");
  ASSERT_EQ(sui.shown.size(), 2u);
  EXPECT_EQ(sui.shown[0].text, "The settings file " + path +
                                   " is damaged.\nThe built-in settings are used; the damaged file was kept as " +
                                   path + ".damaged.");
  EXPECT_NE(sui.shown[1].text.find("could not be set aside"), std::string::npos);
}

TEST(ConfigFile, WriteReplacesWhollyOrReportsAndLeavesNoTemporaryFile) {
  TempDir home;
  const std::string path = home.file(".ORVEX");
  {
    ScopedScriptedUi sui;
    EXPECT_TRUE(writeconfigfile(path, "file1=/a.str\n"));
    // The second write meets an existing file, which must end up with the new text alone.
    EXPECT_TRUE(writeconfigfile(path, "file1=/b.str\n"));
    EXPECT_TRUE(sui.shown.empty());
  }
  EXPECT_EQ(content(path), "file1=/b.str\n");
  // One entry means that the two writes left only the settings file in the folder.
  EXPECT_EQ(home.entries(), 1u);

  struct Row {
    const char* name;
    std::string target;
  } rows[] = {
      {"a directory in its place", home.file("dir")},
      {"a folder that does not exist", home.file("nowhere/.ORVEX")},
  };
  // The rows hold only paths, so the directory can be made after them; the folder "nowhere" is
  // never made.
  std::filesystem::create_directory(home.file("dir"));
  for (const Row& r : rows) {
    ScopedScriptedUi sui;
    EXPECT_FALSE(writeconfigfile(r.target, "file1=/c.str\n")) << r.name;
    ASSERT_EQ(sui.shown.size(), 1u) << r.name;
    // Searching from position 0 tests for a prefix; the reason after the bracket is left open.
    EXPECT_EQ(sui.shown[0].text.rfind("The settings could not be written to " + r.target + " (", 0), 0u)
        << sui.shown[0].text;
  }
  // The two entries are the settings file written above and the directory.
  EXPECT_EQ(home.entries(), 2u) << "a temporary file was left";
  EXPECT_TRUE(std::filesystem::is_empty(home.file("dir")));
}
