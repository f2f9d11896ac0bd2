// The import dispatch: codes to readers, the options dialog and the file chooser on the way,
// the structure in memory kept when an import is cancelled or fails, and the line readers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "import/impdispatch.h"
#include "core/fmtread.h"
#include "import/impformats.h"
#include "import/impsession.h"
#include "strfile/newfile.h"
#include "tests/import/readerfixture.h"
#include "tests/support/filecontents.h"

namespace {

using imptest::ReaderTest;
using Dispatch = ReaderTest;

// What the dialogs were asked, and what they answer.
struct DispatchScript {
  int impgen = 1;
  std::string path;
  int optionsshown = 0;
  std::vector<OpenFileRequest> choosers;
};
DispatchScript script;

UiHooks scripted() {
  setimportformats();
  UiHooks h = uihooks();
  h.impgen = [] {
    ++script.optionsshown;
    return script.impgen;
  };
  h.chooseopenfile = [](const OpenFileRequest& r) {
    script.choosers.push_back(r);
    return script.path;
  };
  return h;
}

const std::string kcl = ORVEX_TESTDATA_DIR "/cif/amcsd_KCl_rocksalt_Fm3m_ops_only.cif";

TEST_F(Dispatch, CodesWithoutReaderReturnFalseWithoutDialogs) {
  ScopedUiHooks hooks(scripted());
  script = {};
  for (int code : {-1, 17, 23, 26, 27, 100}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(switchimport(code));
  }
  EXPECT_EQ(script.optionsshown, 0);
  EXPECT_TRUE(script.choosers.empty());
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Dispatch, CifThroughOptionsAndChooser) {
  ScopedUiHooks hooks(scripted());
  script = {};
  script.path = kcl;
  ASSERT_TRUE(switchimport(3));
  EXPECT_EQ(script.optionsshown, 1);
  ASSERT_EQ(script.choosers.size(), 1u);
  EXPECT_EQ(script.choosers[0].title, "Import CIF File");
  EXPECT_EQ(script.choosers[0].extension, "cif");
  EXPECT_EQ(script.choosers[0].description, "CIF files");
  EXPECT_EQ(wxgen.impno, 3);
  EXPECT_STREQ(wxgen.impfile, kcl.c_str());
  EXPECT_EQ(bc.natom, 2);
  EXPECT_EQ(limpfile, nullptr);
  EXPECT_FALSE(importpending());
}

TEST_F(Dispatch, CancelOrFailureKeepsTheStructure) {
  ScopedUiHooks hooks(scripted());
  script = {};
  script.path = kcl;
  ASSERT_TRUE(switchimport(3));
  wxgen.datastate = DataState::read;

  const std::string nodata = dir.file("nodata.cif");
  imptest::writefile(nodata, "_cell_length_a 3\n");
  struct Case {
    const char* what;
    int impgen;
    std::string path;
    std::string message;
  } cases[] = {
      {"options cancelled", 0, kcl, ""},
      {"no file chosen", 1, "", ""},
      {"file does not open", 1, dir.file("missing.cif"), "File open failed"},
      {"no data block", 1, nodata, "No data_ line found\n" + nodata},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    script.impgen = c.impgen;
    script.path = c.path;
    EXPECT_FALSE(switchimport(0 + 3));
    EXPECT_EQ(bc.natom, 2);
    EXPECT_DOUBLE_EQ(bc.cellabc[0], 6.2879);
    EXPECT_EQ(wxgen.datastate, DataState::read);
    EXPECT_FALSE(importpending());
    EXPECT_EQ(limpfile, nullptr);
    if (!c.message.empty())
      EXPECT_TRUE(ui.sawText(c.message));
    else
      EXPECT_TRUE(ui.shown.empty());
  }
}

// ---- an import that stops half-way

// The structure in memory: its records, its arrays by where they are, and its structure file.
struct Held {
  std::vector<unsigned char> records;
  const void* atoms;
  const void* generated;
  std::string file;
};

// The file first: the writer brings a few fields of bc into the form it writes.
Held held(const std::string& path) {
  int error = 1;
  finoutw(path.c_str(), error);
  EXPECT_EQ(error, 0);
  const auto* p = reinterpret_cast<const unsigned char*>(&bc);
  return {std::vector<unsigned char>(p, p + sizeof bc), inat, gnatom, filecontents(path)};
}

void expectsame(const Held& before, const Held& after) {
  EXPECT_TRUE(before.records == after.records) << "bc differs";
  EXPECT_EQ(before.atoms, after.atoms);
  EXPECT_EQ(before.generated, after.generated);
  EXPECT_EQ(before.file, after.file);
}

// KCl imported and calculated, as the structure in memory.
class FailedImport : public Dispatch {
 protected:
  void SetUp() override {
    Dispatch::SetUp();
    hooks.emplace(scripted());
  }
  void TearDown() override {
    failallocation(0);
    hooks.reset();
    Dispatch::TearDown();
  }
  void importkcl() {
    script = {};
    script.path = kcl;
    ASSERT_TRUE(switchimport(3));
    bc.recalc = 1;
    ASSERT_EQ(atomin(), 0);
    wxgen.datastate = DataState::calculated;
    ASSERT_GT(bc.ngnatom, 0);
  }
  std::optional<ScopedUiHooks> hooks;
};

// What the data-set chooser throws, as a reader that stops with an exception.
std::exception_ptr chooserthrows;
int throwingchooser() { std::rethrow_exception(chooserthrows); }

// Readers that stop at the chooser after the import began: CIF with its file read and closed,
// CCDC FDAT inside the formatted reader's file, GSAS inside limpfile.
TEST_F(FailedImport, AReaderThatThrows) {
  const std::string fdat = dir.file("two.fdt");
  imptest::writefile(fdat, filecontents(ORVEX_TESTDATA_DIR "/fdat/azathioprine.fdt") +
                               filecontents(ORVEX_TESTDATA_DIR "/fdat/azathioprine.fdt"));
  const std::string gsas = dir.file("two.exp");
  imptest::writefile(gsas, filecontents(ORVEX_TESTDATA_DIR "/gsas/FAP_fluorapatite_P63m.EXP") +
                               "CRS2    PNAM  second\n");
  const std::string cif = dir.file("two.cif");
  imptest::writefile(cif, "data_one\n_cell_length_a 3\ndata_two\n_cell_length_a 4\n");
  struct Case {
    int code;
    std::string path;
    std::exception_ptr error;
    const char* message;
  } cases[] = {
      {3, cif, std::make_exception_ptr(std::runtime_error("chooser broke")), "Unexpected error: chooser broke"},
      {3, cif, std::make_exception_ptr(std::bad_alloc()), "Not enough memory"},
      {1, fdat, std::make_exception_ptr(std::bad_alloc()), "Not enough memory"},
      {12, gsas, std::make_exception_ptr(std::length_error("vector")), "Not enough memory"},
  };
  UiHooks throwing = scripted();
  throwing.choosedataset = throwingchooser;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + ": " + c.message);
    importkcl();
    const Held before = held(dir.file("before.str"));
    ui.clear();
    script.path = c.path;
    chooserthrows = c.error;
    {
      ScopedUiHooks scoped(throwing);
      EXPECT_FALSE(switchimport(c.code));
    }
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.message);
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_EQ(limpfile, nullptr);
    EXPECT_EQ(zufp(1), nullptr);
    EXPECT_FALSE(importpending());
    EXPECT_EQ(wxgen.datastate, DataState::calculated);
    expectsame(before, held(dir.file("after.str")));
  }
  chooserthrows = nullptr;
}

// Messages with whether the structure before the import was set aside when each was shown.
struct WatchingUi : ScriptedUi {
  std::vector<bool> pending;
  int ask(const std::string& text, const std::string& caption, int style) override {
    pending.push_back(importpending());
    return ScriptedUi::ask(text, caption, style);
  }
};

// Runs `check` with every message going to `watching`.
template <class F>
void watched(WatchingUi& watching, ScriptedUi& usual, F check) {
  setUi(&watching);
  check();
  setUi(&usual);
}

std::string aboutfile(const std::string& text, const std::string& path) { return text + "\n" + path; }

// An empty file of every import code with a reader: refused, the structure before it kept
// byte for byte. The readers that find no line of their format say so; the others, which read
// on to the end, refuse it with "No atoms found in import file", shown once the structure is
// back, so that a window repainting under the message draws it.
TEST_F(FailedImport, AnEmptyFileOfEveryCode) {
  const std::string empty = dir.file("empty.txt");
  imptest::writefile(empty, "");
  const std::string noatoms = aboutfile("No atoms found in import file", empty);
  const std::string readerror = "Error reading file - line: 1.000000";
  const std::string eof = "End of file or read error";
  const std::string icsd = "ICSD file type not identified";
  const std::string last[NIMPFORMAT] = {
      noatoms, "Read failed for FDAT file (1)", noatoms, aboutfile("No data_ line found", empty),
      readerror, readerror, icsd, icsd, icsd, aboutfile("Error reading ORTEP file", empty), noatoms,
      aboutfile(eof, empty), noatoms,
      "Error reading atom format line", readerror, noatoms, "Error reading file", "Error reading .MOT file - line 1",
      "File read error: ", icsd, noatoms, readerror, noatoms, "", aboutfile(eof, empty), aboutfile(eof, empty),
  };
  UiHooks withmotion = scripted();
  withmotion.impvib = [] { return 1; };
  ScopedUiHooks scoped(withmotion);
  for (int code = 0; code < NIMPFORMAT; ++code) {
    if (code == 23) continue;  // never read
    SCOPED_TRACE(code);
    importkcl();
    const Held before = held(dir.file("before.str"));
    WatchingUi watching;
    script.path = empty;
    watched(watching, ui, [&] { EXPECT_FALSE(switchimport(code)); });
    ASSERT_FALSE(watching.shown.empty());
    EXPECT_EQ(watching.shown.back().text, last[code]);
    if (last[code] == noatoms) {
      EXPECT_FALSE(watching.pending.back());
    }
    EXPECT_FALSE(importpending());
    EXPECT_EQ(wxgen.datastate, DataState::calculated);
    expectsame(before, held(dir.file("after.str")));
  }
}

// A CIF cut before its atoms, bytes that are no CIF, and files the ORTEP, RIETAN, Gaussian
// and ADF readers cannot read: one message naming the file, shown with the structure back,
// which stays as it was byte for byte.
TEST_F(FailedImport, CutAndForeignFiles) {
  const std::string whole = filecontents(ORVEX_TESTDATA_DIR "/cif/cod_2013551_MgI2_P-3m1_aniso.cif");
  const std::string ortep =
      "Si with operator texts in place of its symmetry cards\n"
      "   5.431    5.431    5.431     90.0     90.0     90.0\n"
      "x, y, z\n-x, -y, -z\n1 x+1/2, y+1/2, z\n"
      "Si1         0.0      0.0   0.000000 0.000000 0.000000       0.\n"
      "1 0.3000000.300000 0.300000 0.000000 0.000000 0.000000       7.\n";
  struct Case {
    const char* what;
    int code;
    std::string text;
    const char* message;
    const char* caption;
  } cases[] = {
      {"cut before the atom loop", 3, whole.substr(0, whole.find("loop_\n_atom_site_label")),
       "No atoms found in import file", "Message"},
      {"random bytes", 3, foreignbytes(), "No data_ line found", "Error"},
      {"ORTEP, operator texts", 9, ortep, "Error reading ORTEP file", "Error"},
      {"RIETAN, a CIF", 11, whole, "End of file or read error", "Error"},
      {"Gaussian log, a CIF", 24, whole, "End of file or read error", "Error"},
      {"ADF, a CIF", 25, whole, "End of file or read error", "Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file("bad.txt");
    imptest::writefile(path, c.text);
    importkcl();
    const Held before = held(dir.file("before.str"));
    WatchingUi watching;
    script.path = path;
    watched(watching, ui, [&] { EXPECT_FALSE(switchimport(c.code)); });
    ASSERT_EQ(watching.shown.size(), 1u) << watching.shown.back().text;
    EXPECT_EQ(watching.shown[0].text, aboutfile(c.message, path));
    EXPECT_EQ(watching.shown[0].caption, c.caption);
    EXPECT_FALSE(watching.pending[0]);
    EXPECT_FALSE(importpending());
    EXPECT_EQ(wxgen.datastate, DataState::calculated);
    expectsame(before, held(dir.file("after.str")));
  }
}

const std::string mgi2 = ORVEX_TESTDATA_DIR "/cif/cod_2013551_MgI2_P-3m1_aniso.cif";

std::vector<std::string> texts(const ScriptedUi& ui) {
  std::vector<std::string> out;
  for (const auto& m : ui.shown) out.push_back(m.text);
  return out;
}

// Memory that runs out at any request of a second import, of the model's arrays (the reader
// gives up) or of the import's own lists (the reader throws), leaves KCl as it was; MgI2 has
// loops, thermal coefficients by label and a symbol to check its operators against.
TEST_F(FailedImport, MemoryRunningOutAtAnyRequest) {
  importkcl();
  ui.clear();
  script.path = mgi2;
  ASSERT_TRUE(switchimport(3));
  const std::vector<std::string> clean = texts(ui);

  int refused = 0, thrown = 0;
  for (int nth = 1;; ++nth) {
    SCOPED_TRACE(nth);
    ASSERT_LT(nth, 500);
    importkcl();
    const Held before = held(dir.file("before.str"));
    ui.clear();
    script.path = mgi2;
    failallocation(nth);
    const bool ok = switchimport(3);
    failallocation(0);
    if (ok) {  // the import made fewer requests
      EXPECT_EQ(texts(ui), clean);
      break;
    }
    const bool threw = ui.sawText("Not enough memory");
    (threw ? thrown : refused) += 1;
    EXPECT_EQ(limpfile, nullptr);
    EXPECT_FALSE(importpending());
    EXPECT_EQ(wxgen.datastate, DataState::calculated);
    expectsame(before, held(dir.file("after.str")));
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(thrown, 0);
}

TEST_F(Dispatch, ReadersThroughOptionsAndChooser) {
  struct Case {
    int code;
    std::string path, title, extension;
    int atoms;
  } cases[] = {
      {2, ORVEX_TESTDATA_DIR "/shelx/jkd77_P21n_fraction_symm.res", "Import SHELX-93 File", "ins", 44},
      {12, ORVEX_TESTDATA_DIR "/gsas/FAP_fluorapatite_P63m.EXP", "Import GSAS File", "exp", 7},
      {1, ORVEX_TESTDATA_DIR "/fdat/azathioprine.fdt", "Import CCDC FDAT File", "fdt", 26},
      {13, ORVEX_TESTDATA_DIR "/ammin/KCl.amc", "Import Am Mineral File", "amc", 2},
      {18, ORVEX_TESTDATA_DIR "/quavern/quartz.qvn", "Import QUAVERN (.QVN) File", "qvn", 2},
      {20, ORVEX_TESTDATA_DIR "/tovik/MgI2.inp", "Import Tovik ORVEX File", "inp", 2},
      {21, ORVEX_TESTDATA_DIR "/wien2k/lacoo3_LaCoO3_Pm-3m_48ops.struct", "Import WIEN2K File", "stw", 3},
      {22, ORVEX_TESTDATA_DIR "/iza/LTA.iza", "Import IZA (zeolites) File", "iza", 4},
  };
  ScopedUiHooks hooks(scripted());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    script = {};
    script.path = c.path;
    ASSERT_TRUE(switchimport(c.code));
    EXPECT_EQ(script.optionsshown, 1);
    ASSERT_EQ(script.choosers.size(), 1u);
    EXPECT_EQ(script.choosers[0].title, c.title);
    EXPECT_EQ(script.choosers[0].extension, c.extension);
    EXPECT_EQ(wxgen.impno, c.code);
    EXPECT_EQ(bc.natom, c.atoms);
    EXPECT_EQ(limpfile, nullptr);
  }
}

TEST_F(Dispatch, FreeFormThroughTheDispatch) {
  ScopedUiHooks hooks(scripted());
  script = {};
  script.path = dir.file("iron.inp");
  imptest::writefile(script.path, "FE1 0.5 0.5 0.5\n");
  ASSERT_TRUE(switchimport(0));
  EXPECT_EQ(script.choosers.at(0).title, "Import FreeForm (.INP) File");
  EXPECT_EQ(script.choosers.at(0).extension, "inp");
  EXPECT_EQ(bc.natom, 1);
}

TEST_F(Dispatch, LineReaders) {
  const std::string path = dir.file("lines.txt");
  imptest::writefile(path, "! comment\n   \n\n\tTAB\n" + std::string(300, 'x') + "\n  \n");
  limpfile = std::fopen(path.c_str(), "r");
  ASSERT_NE(limpfile, nullptr);
  std::string line;
  ASSERT_TRUE(implines::getline(line));
  EXPECT_EQ(line, "\tTAB");
  ASSERT_TRUE(implines::getline(line));
  EXPECT_EQ(line, std::string(300, 'x'));
  EXPECT_FALSE(implines::getline(line));

  std::rewind(limpfile);
  ASSERT_TRUE(implines::getaline(line));
  EXPECT_EQ(line, "! comment");
  ASSERT_TRUE(implines::getaline(line));
  EXPECT_EQ(line, "   ");
  closeimpfile();

  imptest::writefile(path, "! only\n\n   \n!more\n");
  limpfile = std::fopen(path.c_str(), "r");
  EXPECT_FALSE(implines::getline(line));
}

TEST_F(Dispatch, FormattedReaderUnit) {
  const std::string path = dir.file("unit.txt");
  imptest::writefile(path, "1 2 3\n");
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  EXPECT_TRUE(zopenfunit(1));
  EXPECT_TRUE(ui.shown.empty());
  zclose_unit(1);
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", dir.file("none.txt").c_str());
  EXPECT_FALSE(zopenfunit(1));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "File open failed");
  EXPECT_EQ(ui.shown[0].caption, "Error");
}

TEST_F(Dispatch, ScratchNumbers) {
  for (double& v : wxgen.scd) v = 7.0;
  zeroscd();
  for (int k = 0; k < 12; ++k) EXPECT_EQ(wxgen.scd[k], 0.0) << k;
  EXPECT_EQ(wxgen.scd[12], 7.0);
}

}  // namespace
