// The program's installation fills every table through which a lower layer reaches upward:
// after it no entry of any table is still its default, and leaving out any one installer is
// noticed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/change.h"
#include "core/newcommand.h"
#include "core/reset.h"
#include "core/uihooks.h"
#include "core/wx/screencopy.h"
#include "core/wx/windowcommands.h"
#include "display/wx/ccrysedges.h"
#include "gui/animcommands.h"
#include "gui/wx/modalwindows.h"
#include "gui/wx/programwindows.h"
#include "output/psout.h"
#include "render2d/cavsurface.h"
#include "render2d/devicehooks.h"
#include "render3d/glfonts.h"
#include "settings/stores.h"
#include "strfile/modesfile.h"
#include "tests/wx/testprogram.h"

namespace {

// What each entry of a table holds, by identity.
using EntryValues = std::vector<std::uintptr_t>;

template <class Pointer>
std::uintptr_t identity(Pointer p) {
  static_assert(sizeof p == sizeof(std::uintptr_t));
  std::uintptr_t v;
  std::memcpy(&v, &p, sizeof v);
  return v;
}

// A table that is a struct of pointers, one value per entry in the order of its members.
template <class Table>
EntryValues entriesof(const Table& table) {
  static_assert(sizeof(Table) % sizeof(std::uintptr_t) == 0);
  EntryValues v(sizeof(Table) / sizeof(std::uintptr_t));
  std::memcpy(v.data(), &table, sizeof table);
  return v;
}

struct Seam {
  const char* table;  // as programinstallers() names it
  std::vector<const char*> entries;
  void (*reset)();  // every entry back to its default
  EntryValues (*read)();
};

// One row per table; an entry added to a struct table needs its name here (the first test
// counts them).
const Seam seams[] = {
    {"WindowCommands",
     {"initdoopen", "doMRUfile", "doopenimport", "saveoldquery", "importformatdialog", "newmainwin",
      "graphicswindowpresent", "showcoordinationlisting", "graphicsafterpreferences", "preferences", "pssettings",
      "plottersettings", "palette", "windowhooks"},
     [] { installwindowcommands({}); }, [] { return entriesof(windowcommands()); }},
    {"UiHooks",
     {"messages", "progress", "setwatch", "showcalcoutput", "showcavitylisting", "choosesavefile", "genbonds",
      "impgen", "impvib", "chooseopenfile", "choosedataset", "geninput", "fragmentsbar",
      "measurepicture"},
     [] { installuihooks({}); }, [] { return entriesof(uihooks()); }},
    {"NewCommandSeams", {"query", "wizard", "name", "calculate", "window"}, [] { installnewcommand({}); },
     [] { return entriesof(newcommandseams()); }},
    {"DeviceHooks", {"psover", "psini", "pslabel", "pslcap", "cmxplt", "chpen", "overbond"},
     [] { installdevicehooks({}); }, [] { return entriesof(devicehooks()); }},
    {"PatternDrawings", {"dmspec", "prspec", "wxdmspec", "wxprspec"}, [] { installpatterndrawings({}); },
     [] { return entriesof(patterndrawings()); }},
    {"setScreenFileWriter", {"writer"}, [] { setScreenFileWriter({}); },
     [] { return EntryValues{static_cast<bool>(screenFileWriter())}; }},
    {"setmodesfilereader", {"reader"}, [] { setmodesfilereader(nullptr); },
     [] { return EntryValues{identity(modesfilereader())}; }},
    {"setglfontsource", {"source"}, [] { setglfontsource(nullptr); },
     [] { return EntryValues{identity(glfontsource())}; }},
    {"setcavitytarget", {"OpenGL", "VRML", "POV-Ray"},
     [] {
       for (int target = 0; target < 3; ++target) setcavitytarget(target, nullptr);
     },
     [] { return EntryValues{identity(&cavitytarget(0)), identity(&cavitytarget(1)), identity(&cavitytarget(2))}; }},
    {"sethklfactor", {"factor"}, [] { sethklfactor(nullptr); }, [] { return EntryValues{identity(hklfactor())}; }},
    {"setsettingsstores", {"stores"}, [] { setsettingsstores(nullptr); },
     [] { return EntryValues{identity(&settingsstores())}; }},
    {"releasecapture", {"releasecapture"}, [] { releasecapture = nullptr; },
     [] { return EntryValues{identity(releasecapture)}; }},
    {"Ccrysedges::openforms", {"openforms"}, [] { Ccrysedges::openforms = nullptr; },
     [] { return EntryValues{identity(Ccrysedges::openforms)}; }},
    {"installchangeviews", {"views"}, [] { installchangeviews(nullptr); },
     [] { return EntryValues{identity(changeviews())}; }},
    {"installmodalwindows", {"count"}, removemodalwindows, [] { return EntryValues{modalwindowsinstalled()}; }},
};

void resetall() {
  for (const Seam& s : seams) s.reset();
}

// What every entry holds with every table reset.
std::vector<EntryValues> defaults() {
  resetall();
  std::vector<EntryValues> values;
  for (const Seam& s : seams) values.push_back(s.read());
  return values;
}

// The entries that hold their defaults, as "table.entry".
std::vector<std::string> unset(const std::vector<EntryValues>& defaults) {
  std::vector<std::string> names;
  for (std::size_t t = 0; t < std::size(seams); ++t) {
    const EntryValues now = seams[t].read();
    for (std::size_t e = 0; e < now.size() && e < seams[t].entries.size(); ++e)
      if (now[e] == defaults[t][e]) names.push_back(std::string(seams[t].table) + "." + seams[t].entries[e]);
  }
  return names;
}

class ProgramInstallation : public ::testing::Test {
 protected:
  // The other tests of the run find the tables as their start left them.
  void TearDown() override {
    resetall();
    installprogramfortests();
  }
};

TEST_F(ProgramInstallation, NamesEveryTableAndEveryEntry) {
  std::set<std::string> installed, checked;
  for (const ProgramInstaller& i : programinstallers()) installed.insert(i.table);
  for (const Seam& s : seams) {
    checked.insert(s.table);
    EXPECT_EQ(s.read().size(), s.entries.size()) << s.table;
  }
  EXPECT_EQ(installed, checked);
  EXPECT_EQ(installed.size(), programinstallers().size()) << "one installer per table";
}

TEST_F(ProgramInstallation, LeavesNoEntryAtItsDefault) {
  const std::vector<EntryValues> before = defaults();
  installprogram();
  EXPECT_THAT(unset(before), ::testing::IsEmpty());
}

// Each installer left out once leaves entries of its own table at their defaults: the check
// above sees every table.
TEST_F(ProgramInstallation, NoticesEachInstallerLeftOut) {
  const std::vector<EntryValues> before = defaults();
  for (const ProgramInstaller& left : programinstallers()) {
    resetall();
    for (const ProgramInstaller& i : programinstallers())
      if (&i != &left) i.install();
    const std::vector<std::string> names = unset(before);
    EXPECT_THAT(names, ::testing::Contains(::testing::StartsWith(std::string(left.table) + ".")))
        << left.table << " left out";
  }
}

}  // namespace
