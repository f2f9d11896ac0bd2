// The settings groups in the GUI library's configuration file: values come back as written,
// leading blanks and dollar signs included, whatever path the configuration is at.
#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/records.h"
#include "settings/defaults.h"
#include "settings/settinglines.h"
#include "settings/wx/wxconfigstore.h"
#include "tests/support/tempdir.h"

namespace {

// Each call parses the file afresh, with no global file behind it, so a second call sees only what
// an earlier object has put on disk. FromUTF8 keeps a path with non-ASCII characters intact.
std::unique_ptr<wxFileConfig> openfile(const std::string& path) {
  return std::make_unique<wxFileConfig>("ORVEX", "", wxString::FromUTF8(path), "", wxCONFIG_USE_LOCAL_FILE);
}

}  // namespace

TEST(WxConfigStore, ValuesSurviveTheFile) {
  TempDir dir;
  const std::string path = dir.file(".ORVEX");
  // The values probe what a configuration file may alter: wxConfig expands environment variables
  // on reading by default, so " $HOME/data" could come back with the home directory in it, while
  // outer blanks, quotes and backslashes depend on escaping.
  const std::pair<const char*, const char*> values[] = {
      {"scrptr/line17", " 0 10 1 0 1 40 0 0 0 "},
      {"scrptr/line39", " $HOME/data"},
      {"scrptr/line58", "C:\\data \"x\""},
      {"scrptr/line10", "*"},
      {"defaults/line01", ""},
  };
  {
    auto config = openfile(path);
    config->SetPath("/RecentFiles");  // the keys do not depend on the current path
    WxConfigStore store(*config);
    for (auto [key, value] : values) EXPECT_TRUE(store.write(key, value)) << key;
    // Asserted so that a failed write stops the test here, not later as wrong values after
    // reopening.
    ASSERT_TRUE(config->Flush());
  }
  auto config = openfile(path);
  config->SetPath("/other");
  WxConfigStore store(*config);
  for (auto [key, value] : values) {
    // Declared inside the loop, so text left from the previous key cannot pass for this one.
    std::string read;
    ASSERT_TRUE(store.read(key, read)) << key;
    EXPECT_EQ(read, value) << key;
  }
  std::string read;
  EXPECT_FALSE(store.read("scrptr/line99", read));
  EXPECT_EQ(config->GetPath(), "/other");
}

TEST(WxConfigStore, TheWholeScrptrSetSurvivesTheFile) {
  TempDir dir;
  const std::string path = dir.file(".ORVEX");
  const auto savedbc = std::make_unique<ct_bc>(bc);
  const auto savedwx = std::make_unique<_wxgen>(wxgen);
  initatoms();
  std::snprintf(wxgen.datapath, sizeof wxgen.datapath, "/data/with trailing blank ");
  wxgen.textlet.color = 0x00FF80;
  MemoryConfigStore first;
  ASSERT_TRUE(writesetgroup(scrptrset(), first));
  readsetgroup(scrptrset(), first);  // keywords completed to four characters
  {
    auto config = openfile(path);
    WxConfigStore store(*config);
    ASSERT_TRUE(writesetgroup(scrptrset(), store));
    ASSERT_TRUE(config->Flush());
  }
  // This snapshot has to be taken before the colour is cleared; the state read back from the file
  // is compared with it.
  MemoryConfigStore written;
  ASSERT_TRUE(writesetgroup(scrptrset(), written));
  // Without this, a read that did nothing would still find 0x00FF80 in memory.
  wxgen.textlet.color = 0;
  auto config = openfile(path);
  WxConfigStore store(*config);
  GroupRead r = readsetgroup(scrptrset(), store);
  EXPECT_EQ(r.missing, 0);
  EXPECT_EQ(r.failed, 0);
  EXPECT_EQ(wxgen.textlet.color, 0x00FF80u);
  MemoryConfigStore again;
  ASSERT_TRUE(writesetgroup(scrptrset(), again));
  EXPECT_EQ(again.values, written.values);
  bc = *savedbc;
  wxgen = *savedwx;
}
