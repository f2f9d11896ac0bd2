// The independent programs the tests read the program's files back with, and what a test does
// where one is missing. tools/install-deps.sh installs every one of them; on a machine without
// one its checks are skipped, and the run says so. In CI (ORVEX_CI set, as .ci/run sets it)
// nothing may be missing: the same test fails instead, naming what is missing. Every skip for a
// missing tool, or for a display without keyboard focus or OpenGL, goes through here; any other
// skip (a locale) fails CI through the list of skipped tests that tools/test.sh prints.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>

namespace testtools {

// What a tool is, where it comes from, and how a test finds out that it is there.
struct Tool {
  const char* name;     // as the tests call it
  const char* package;  // the Debian package of tools/install-deps.sh
  const char* probe;    // a command line that exits with 0 when the tool can be used
};

// One row per tool the tests run.
inline const Tool tools[] = {
    {"povray", "povray", "command -v povray"},
    {"tovrmlx3d", "view3dscene", "command -v tovrmlx3d"},
    {"ffmpeg", "ffmpeg", "test -x /usr/bin/ffmpeg"},
    {"ffprobe", "ffmpeg", "test -x /usr/bin/ffprobe"},
    {"obabel", "openbabel", "test -x /usr/bin/obabel"},
    {"yaswfp", "python3-yaswfp", "/usr/bin/python3 -c 'import yaswfp.swfparser'"},
    {"hp2xx", "hp2xx", "command -v hp2xx"},
    {"gs", "ghostscript", "test -x /usr/bin/gs"},
    {"compare", "imagemagick", "test -x /usr/bin/compare"},
    {"identify", "imagemagick", "test -x /usr/bin/identify"},
};

// Whether a missing tool or display fails the test (CI) instead of skipping it.
inline bool required() {
  const char* v = std::getenv("ORVEX_CI");
  return v && *v && std::string(v) != "0";
}

// Whether the tool can be used; asked once per tool and program run.
inline bool have(const std::string& name) {
  static std::map<std::string, bool> known;
  if (const auto at = known.find(name); at != known.end()) return at->second;
  std::string probe = "command -v '" + name + "'";
  for (const Tool& t : tools)
    if (name == t.name) probe = t.probe;
  const bool present = std::system(("(" + probe + ") >/dev/null 2>&1").c_str()) == 0;
  known[name] = present;
  return present;
}

// Why a test cannot go on without the tools, "" when each is there.
inline std::string missing(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (have(name)) continue;
    std::string package = name;
    for (const Tool& t : tools)
      if (std::string(name) == t.name) package = t.package;
    return std::string(name) + " is not installed (Debian package " + package + ", tools/install-deps.sh)";
  }
  return "";
}

// For a check that a test makes beside others when the tool is there: whether it is. A missing
// tool fails the test in CI; elsewhere the check left out is named in the test's output, as a
// skipped test is.
inline bool use(const char* name) {
  const std::string why = missing({name});
  if (why.empty()) return true;
  if (required()) {
    ADD_FAILURE() << why;
  } else {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::printf("[  SKIPPED ] %s.%s: a check left out: %s\n", test ? test->test_suite_name() : "?",
                test ? test->name() : "?", why.c_str());
  }
  return false;
}

}  // namespace testtools

// Skips the rest of the test, or fails it in CI, for a reason outside the program.
#define ORVEX_SKIP_OR_FAIL(why)             \
  do {                                      \
    const std::string why_ = (why);         \
    if (::testtools::required()) {          \
      FAIL() << why_ << " (required in CI)"; \
    } else {                                \
      GTEST_SKIP() << why_;                 \
    }                                       \
  } while (0)

// Skips the rest of the test, or fails it in CI, unless every tool named is there.
#define SKIP_WITHOUT_TOOLS(...)                                                           \
  do {                                                                                    \
    if (const std::string missing_ = ::testtools::missing({__VA_ARGS__}); !missing_.empty()) \
      ORVEX_SKIP_OR_FAIL(missing_);                                                       \
  } while (0)
