// Test support for the listing files: the per-user directory in a temporary folder, a fixed
// clock for the header, the program's version texts, and the lines of a written listing.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/paths.h"
#include "core/records.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/tempdir.h"

namespace calctest {

// 2025-01-02 03:04:05 UTC; the tests run with TZ=UTC and LC_ALL=C.
inline constexpr std::time_t LISTINGCLOCK = 1735787045;

class ListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::overrideUserDir(dir_.path());
    setClock([] { return LISTINGCLOCK; });
  }
  void TearDown() override {
    Paths::overrideUserDir("");
    setClock({});
  }
  // What start-up gives the header: the version texts, the file name and title.
  static void headertexts() {
    wxgen.version = "ORVEX V0.1";
    wxgen.verdate = "(06/01/25)";
    std::snprintf(wxgen.filename, sizeof wxgen.filename, "%s", "nacl.str");
    std::snprintf(wxgen.title, sizeof wxgen.title, "%s", "Sodium chloride");
    std::snprintf(wxgen.unitname[0], sizeof wxgen.unitname[0], "%s", "in.");
    std::snprintf(wxgen.unitname[1], sizeof wxgen.unitname[1], "%s", "cm.");
    wxgen.unitfac = 1.0;
  }
  // A per-user directory that cannot be made: its parent is a plain file.
  void unwritableuserdir() const {
    std::ofstream(dir_.file("plain")) << "x";
    Paths::overrideUserDir(dir_.file("plain/sub"));
  }
  std::string path(const std::string& name) const { return dir_.file(name); }
  std::string text(const std::string& name) const { return readtext(dir_.file(name)); }
  std::vector<std::string> lines(const std::string& name) const {
    std::vector<std::string> out;
    std::istringstream in(text(name));
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
  }
  // The lines that start with `prefix`.
  std::vector<std::string> startingwith(const std::string& name, const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : lines(name))
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

 private:
  TempDir dir_;
};

}  // namespace calctest
