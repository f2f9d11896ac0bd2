// The settings of the program itself across runs: the configuration file its exit writes, a
// second start that reads it back, and a first start with no settings file anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/wx/programrun.h"

namespace {

namespace fs = std::filesystem;

// The groups of a configuration file as the GUI library writes it: "[group]" headers and
// "key=value" lines; keys before the first header belong to the group "".
using Groups = std::map<std::string, std::map<std::string, std::string>>;

Groups parseconfig(const std::string& text) {
  Groups groups;
  std::string group;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      group = line.substr(1, line.size() - 2);
      continue;
    }
    auto eq = line.find('=');
    if (eq != std::string::npos) groups[group][line.substr(0, eq)] = line.substr(eq + 1);
  }
  return groups;
}

std::set<std::string> keysof(const std::map<std::string, std::string>& group) {
  std::set<std::string> keys;
  for (const auto& [key, value] : group) keys.insert(key);
  return keys;
}

// The keys the "scrptr" group holds with the built-in settings: 67 keywords, 8 hydrogen-bond
// types, and no line 63.
std::set<std::string> scrptrkeys() {
  std::set<std::string> keys = {"beginningscrptr"};
  char key[16];
  for (int n = 1; n <= 74; ++n) {
    if (n == 25 || n == 26 || n == 28 || n == 45 || n == 63) continue;
    std::snprintf(key, sizeof key, "line%02d", n);
    keys.insert(key);
  }
  for (auto [line, count] : {std::pair{25, 64}, {26, 32}, {28, 7}, {45, 8}})
    for (int k = 1; k <= count; ++k) keys.insert("line" + std::to_string(line) + "_" + std::to_string(k));
  return keys;
}

std::set<std::string> defaultskeys() {
  std::set<std::string> keys = {"beginningdefaults"};
  char key[16];
  for (int n = 1; n <= 66; ++n) {
    std::snprintf(key, sizeof key, "line%02d", n);
    keys.insert(key);
  }
  return keys;
}

// Replaces the value of `key` in `group` of the configuration file.
void setvalue(const std::string& path, const std::string& group, const std::string& key,
              const std::string& value) {
  std::stringstream in(readfile(path));
  std::string out, current;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.front() == '[') current = line;
    if (current == "[" + group + "]" && line.rfind(key + "=", 0) == 0) line = key + "=" + value;
    out += line + "\n";
  }
  std::ofstream(path) << out;
}

// A suite of its own: the helpers of the program runs are made afresh in each test file.
class SettingsProgram : public RealProgram {};

}  // namespace

TEST_F(SettingsProgram, ExitWritesTheSettingsGroupsAndTheNextStartReadsThem) {
  TempDir home;
  {
    Program orvex(home.path(), home.path(), {});
    ASSERT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle});
    ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
    ASSERT_TRUE(orvex.endsCleanly(30));
  }
  const std::string configfile = home.file(".ORVEX");
  Groups config = parseconfig(readfile(configfile));
  EXPECT_EQ(keysof(config["scrptr"]), scrptrkeys());
  EXPECT_EQ(keysof(config["defaults"]), defaultskeys());
  EXPECT_EQ(config["scrptr"]["beginningscrptr"], "present");
  EXPECT_EQ(config["scrptr"]["line28_3"], "\" REM  MORE TIME EADP RESI MOVE AFIX LIST SIZE TEMP\"");
  EXPECT_EQ(config[""].count("file1"), 1u) << "the file history";
  // The shipped files were read; nothing was written beside the configuration.
  EXPECT_FALSE(fs::exists(home.file(".local/share/orvex/DEFAULTS")));

  setvalue(configfile, "scrptr", "line46", "-5 2000 50 5000 0");
  {
    Program orvex(home.path(), home.path(), {});
    ASSERT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle});
    int x = -1, y = -1, width = 0, height = 0;
    ASSERT_TRUE(screen.placeOf(orvex.pid(), startTitle, x, y, width, height));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);
    ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
    ASSERT_TRUE(orvex.endsCleanly(30));
  }
  config = parseconfig(readfile(configfile));
  EXPECT_EQ(keysof(config["scrptr"]), scrptrkeys());
}

TEST_F(SettingsProgram, FirstStartWithoutAnySettingsFileWritesTheDefaultsForTheUser) {
  // A program directory with the program and its data files but no SCRPTR or DEFAULTS.
  TempDir programdir, home;
  for (const auto& e : fs::directory_iterator(ORVEX_SOURCE_DIR "/data")) {
    const std::string name = e.path().filename().string();
    if (name == "SCRPTR" || name == "DEFAULTS") continue;
    fs::copy(Paths::programFile(name), programdir.file(name), fs::copy_options::recursive);
  }
  for (const char* exe : {"orvex", "helpview"}) fs::copy_file(Paths::programFile(exe), programdir.file(exe));
  {
    Program orvex(home.path(), home.path(), {}, programdir.file("orvex"));
    // One message says that the program directory lacks the two files; then the built-in
    // settings are used.
    TopWindow box;
    ASSERT_TRUE(messageBox(orvex, {}, box));
    screen.close(box.id);
    EXPECT_EQ(settledTitles(orvex, {startTitle}), std::multiset<std::string>{startTitle})
        << "another message box or another window opened";
    ASSERT_TRUE(screen.closeTitled(orvex.pid(), startTitle));
    ASSERT_TRUE(orvex.endsCleanly(30));
  }
  const std::string defaults = readfile(home.file(".local/share/orvex/DEFAULTS"));
  EXPECT_EQ(std::count(defaults.begin(), defaults.end(), '\n'), 64);
  EXPECT_FALSE(fs::exists(home.file(".local/share/orvex/SCRPTR")));
  Groups config = parseconfig(readfile(home.file(".ORVEX")));
  EXPECT_EQ(keysof(config["scrptr"]), scrptrkeys());
  EXPECT_EQ(keysof(config["defaults"]), defaultskeys());
  EXPECT_EQ(fs::exists(programdir.file("DEFAULTS")), false);
}
