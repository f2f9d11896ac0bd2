// The import commands without their windows: the import code of an extension, a file named
// on the command line, the step after every import (the new structure file, the warning for
// a structure without atoms, the offer to calculate).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/uihooks.h"
#include "import/impcommand.h"
#include "import/impformats.h"
#include "strfile/savefile.h"
#include "tests/import/readerfixture.h"
#include "tests/support/changerecorder.h"

namespace {

using imptest::ReaderTest;
using ImportCommand = ReaderTest;
namespace fs = std::filesystem;

const std::string kclcif = ORVEX_TESTDATA_DIR "/cif/amcsd_KCl_rocksalt_Fm3m_ops_only.cif";

// What the file choosers answer, and each save request they receive. The hook lambdas capture
// nothing, so they reach this through the namespace-scope object below; a test must reset that
// object or it inherits the paths and requests of the test before.
struct CommandScript {
  std::string openpath, savepath;
  std::vector<SaveFileRequest> saves;
};
CommandScript answers;

// Starts from the hooks in force and replaces three, so the rest keep their present behaviour. The
// options dialog is accepted with 1, and an empty savepath plays the part of a cancelled save.
UiHooks scriptedanswers() {
  setimportformats();
  UiHooks h = uihooks();
  h.impgen = [] { return 1; };
  h.chooseopenfile = [](const OpenFileRequest&) { return answers.openpath; };
  h.choosesavefile = [](const SaveFileRequest& r) {
    answers.saves.push_back(r);
    return answers.savepath;
  };
  return h;
}

TEST_F(ImportCommand, ExtensionsChooseTheirImportCode) {
  setimportformats();
  struct Case {
    const char* key;
    // A key without a reader gives -1, and so does an empty key; 0 is a valid code, so the result
    // can't be tested as a truth value.
    int code;
  } cases[] = {{".INP", 0}, {".CIF", 3}, {".ZZZ", -1}, {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(importcodeofkey(c.key), c.code) << c.key;
}

TEST_F(ImportCommand, UnknownOrUnreadableFilesImportNothing) {
  ScopedUiHooks hooks(scriptedanswers());
  answers = {};
  answers.openpath = kclcif;
  answers.savepath = dir.file("kcl.str");
  ASSERT_TRUE(commandimport(".CIF", kclcif));
  // Taken after a successful import, so that the two failing calls below have a real structure and
  // file path to leave unchanged.
  const int natom = bc.natom;
  const std::string file = wxgen.filepath;

  ui.clear();
  // An unknown extension fails silently, while a known one with a missing file shows exactly one
  // message.
  EXPECT_FALSE(commandimport(".ZZZ", kclcif));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_FALSE(commandimport(".CIF", dir.file("missing.cif")));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Import file open failed");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(bc.natom, natom);
  EXPECT_EQ(std::string(wxgen.filepath), file);
}

TEST_F(ImportCommand, ImportedStructureIsSavedBesideItsFileAndOffered) {
  ScopedUiHooks hooks(scriptedanswers());
  bc.calcquery = 1;
  struct Case {
    const char* what;
    std::string savepath;
    int answer;  // to the calculation question
    bool needsname;
    int datastate;
    // The change notices expected from one import, in order.
    std::vector<Told> told;
  } cases[] = {
      {"saved, not calculated", dir.file("kcl.str"), MB_NO, false, DataState::read,
       {Told::imported, Told::importsaved}},
      {"saved, calculated", dir.file("kcl2.str"), MB_YES, false, DataState::calculated,
       {Told::imported, Told::importsaved, Told::calculate, Told::calculatedonread}},
      // Save must then ask: a file of the derived name may exist and must not be replaced.
      {"save cancelled", "", MB_NO, true, DataState::read, {Told::imported}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied on each pass, so that the count of one save request below covers this import alone.
    answers = {};
    answers.openpath = kclcif;
    answers.savepath = c.savepath;
    ui.clear();
    ui.answers = {c.answer};
    ChangeRecorder told;
    ASSERT_TRUE(commandimport(".CIF", kclcif));
    EXPECT_TRUE(told.are(c.told));
    ASSERT_EQ(answers.saves.size(), 1u);
    EXPECT_EQ(answers.saves[0].name, "amcsd_KCl_rocksalt_Fm3m_ops_only.str");
    EXPECT_EQ(answers.saves[0].directory, fs::path(kclcif).parent_path().string());
    // A cancelled save still sets the path, derived from the CIF by swapping .cif for .str, but
    // writes nothing: modified stays 1 and saveneedsname() is true. The check that no such file
    // exists needs a test data directory without one.
    const std::string expected = c.savepath.empty() ? fs::path(kclcif).replace_extension(".str").string() : c.savepath;
    EXPECT_EQ(std::string(wxgen.filepath), expected);
    EXPECT_EQ(fs::exists(expected), !c.savepath.empty());
    EXPECT_EQ(wxgen.modified, c.savepath.empty() ? 1 : 0) << "a structure just written has no changes";
    EXPECT_EQ(saveneedsname(), c.needsname);
    EXPECT_TRUE(ui.sawText("The file " + fs::path(expected).filename().string() +
                           " has been imported - calculate now ?"));
    EXPECT_EQ(ui.shown.back().caption, "ORVEX - New File Imported");
    EXPECT_EQ(wxgen.datastate, c.datastate);
  }
}

TEST_F(ImportCommand, StructureWithoutAtomsIsWarnedAboutAndStillSaved) {
  ScopedUiHooks hooks(scriptedanswers());
  answers = {};
  answers.savepath = dir.file("empty.str");
  bc.calcquery = 1;
  bc.natom = 0;
  // doimport() is called without a reader, so the atom count and import file name it works from
  // are set by hand; empty.cif itself is never created.
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", dir.file("empty.cif").c_str());
  // Used in order: MB_OK for the warning, then MB_NO for the calculation question, which leaves
  // datastate at read.
  ui.answers = {MB_OK, MB_NO};
  doimport();
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "*** Warning **** There are no atoms in this structure - cannot be drawn");
  EXPECT_EQ(ui.shown[1].text, "The file empty.str has been imported - calculate now ?");
  EXPECT_TRUE(fs::exists(dir.file("empty.str")));
  EXPECT_EQ(wxgen.datastate, DataState::read);
}

}  // namespace
