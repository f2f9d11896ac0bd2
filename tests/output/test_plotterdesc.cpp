// The plotter descriptions: the plotter kind of a stored description, loading a record of
// PPLOT whole or not at all, damaged files, and what the settings and commands dialogs store.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "output/cppcomm.h"
#include "output/cppset.h"
#include "tests/render2d/scene.h"
#include "tests/support/bcguard.h"
#include "tests/support/tempdir.h"

namespace {

// The fields a record fills, as text, to see that nothing else changed.
std::string description() {
  // Numbers are printed with %g, which keeps six significant digits, so a smaller change than that
  // would not show in a comparison. The selected kind comes last, so "nothing changed" covers
  // pltrsel as well.
  char b[512];
  std::snprintf(b, sizeof b, "%s|%g %g %g|%g %g|%d|%s %s %s %s %s %s|%s %s|%d", wxgen.ppname, wxgen.ppmaxx, wxgen.ppmaxy,
                wxgen.ppunits, wxgen.ppfinx, wxgen.ppfiny, wxgen.pentype, wxgen.ppup, wxgen.ppdown, wxgen.ppterm,
                wxgen.ppraise, wxgen.ppspeed, wxgen.ppchange, wxgen.ppstart, wxgen.ppend, wxgen.pltrsel);
  return b;
}

// A record is five lines: the name; largest x, largest y and units per inch; the finish point; the
// pen type with the up, down, terminator, raise, speed and change commands; the start and end
// commands. The three records must stand in the order HPGL, APPLE410, COMREX when joined, since a
// kind is found by its place in the file.
const char* const hpgl = "HPGL\n5182 3981 1021\n0 7962\n2 PU PD ; PU VS SP\nIN SP0\n";
const char* const apple = "APPLE410\n2400 1800 200\n0 0\n1 M D / U S P\nH E\n";
const char* const comrex = "COMREX\n1000 800 500.5\n10 20\n2 U D ;; R V C\nSTART END\n";

class PlotterFile : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::reset();
    // From here on getpltr and offeredplotters look for PPLOT in the temporary directory, which
    // holds none until a test calls pplot.
    Paths::overrideProgramDir(dir.path());
  }
  void TearDown() override { Paths::overrideProgramDir(""); }
  // Replaces the whole file. Binary mode keeps the line ends as given, and the temporary stream
  // closes at the end of the statement, so the next call reads a complete file.
  void pplot(const std::string& text) { std::ofstream(dir.file("PPLOT"), std::ios::binary) << text; }

  BcGuard guard;
  ScopedScriptedUi ui;
  TempDir dir;
};

TEST_F(PlotterFile, KindOfTheStoredPlotter) {
  const struct {
    const char* name;
    int type, kind;
  } rows[] = {
      {"HP7475A", 2, PlotterKind::hpgl},  {"HPGL", 1, PlotterKind::hpgl},        {"hpgl", 2, PlotterKind::other},
      {"APPLE410", 1, PlotterKind::apple410}, {"COMREX", 2, PlotterKind::comrex}, {"HPGL", 0, PlotterKind::none},
      {"Mine", 2, PlotterKind::other},
  };
  // The name is compared with regard to case ("hpgl" is other), HP7475A counts as HP-GL, and pen
  // type 0 gives none whatever the name says.
  for (const auto& r : rows) {
    std::strcpy(wxgen.ppname, r.name);
    wxgen.pentype = r.type;
    EXPECT_EQ(plotterkind(), r.kind) << r.name << " " << r.type;
  }
  // Opening the dialog records the kind.
  wxgen.pltrsel = 2;
  // The last row left pentype at 2. That matters, because with 0 the kind would be none. pltrsel
  // starts at another kind so that the change made by ppsetfields shows.
  std::strcpy(wxgen.ppname, "HPGL");
  EXPECT_EQ(ppsetfields().choice, PlotterKind::hpgl);
  EXPECT_EQ(wxgen.pltrsel, PlotterKind::hpgl);
}

TEST_F(PlotterFile, TheShippedFileGivesTheStartUpValues) {
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  // Ties the start-up values to the HPGL record in the data directory: changing one without the
  // other fails here.
  const std::string startup = description();
  std::strcpy(wxgen.ppname, "X");
  std::strcpy(wxgen.ppup, "Q");
  wxgen.ppmaxx = wxgen.ppunits = 1;
  wxgen.pentype = 1;
  // A kind that is already loaded is not read again, so another one must be selected here or the
  // spoiled fields above would stay.
  wxgen.pltrsel = PlotterKind::other;
  getpltr(PlotterKind::hpgl);
  EXPECT_EQ(description(), startup);
  EXPECT_TRUE(ui.shown.empty());
  // The kinds the file has no record for.
  for (int kind : {PlotterKind::apple410, PlotterKind::comrex, PlotterKind::other}) {
    // The failed loads must also leave pltrsel at HP-GL, since description() includes it.
    ui.clear();
    getpltr(kind);
    ASSERT_EQ(ui.shown.size(), 1u) << kind;
    EXPECT_EQ(ui.shown[0].text, "Error reading PPLOT");
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_EQ(description(), startup);
  }
}

TEST_F(PlotterFile, TheListOffersTheDescribedKinds) {
  // The second number does not convert. The COMREX record behind it must still be offered, so
  // damage inside one record may not shift where the next begins.
  const std::string damagedapple = "APPLE410\n2400 x 200\n0 0\n1 M D / U S P\nH E\n";
  const struct {
    const char* what;
    std::string file;  // "": no file
    PlotterOffer offered;
  } rows[] = {
      {"no file", "", {false, false, false, true, true}},
      {"HP-GL only", hpgl, {true, false, false, true, true}},
      {"all three", std::string(hpgl) + apple + comrex, {true, true, true, true, true}},
      {"a damaged second record", std::string(hpgl) + damagedapple + comrex, {true, false, true, true, true}},
  };
  // The first three flags follow the records in file order; the last two stay true even without a
  // file.
  for (const auto& r : rows) {
    std::remove(dir.file("PPLOT").c_str());
    if (!r.file.empty()) pplot(r.file);
    EXPECT_EQ(offeredplotters(), r.offered) << r.what;
  }
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  const PlotterOffer shipped = offeredplotters();
  EXPECT_EQ(shipped, (PlotterOffer{true, false, false, true, true}));
  // A stored kind the list does not offer shows as "Other - name:", its name kept.
  std::strcpy(wxgen.ppname, "COMREX");
  wxgen.pentype = 2;
  // plotterkind() would call this name COMREX; it is the list passed in, which lacks that kind,
  // that turns the choice into other.
  const PlotterSetFields f = ppsetfields(shipped);
  EXPECT_EQ(f.choice, PlotterKind::other);
  EXPECT_EQ(wxgen.pltrsel, PlotterKind::other);
  EXPECT_EQ(f.name, "COMREX");
  std::strcpy(wxgen.ppname, "HP7475A");
  EXPECT_EQ(ppsetfields(shipped).choice, PlotterKind::hpgl);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(PlotterFile, RecordsByKind) {
  pplot(std::string(hpgl) + apple + comrex);
  getpltr(PlotterKind::comrex);
  EXPECT_EQ(description(), "COMREX|1000 800 500.5|10 20|2|U D ;; R V C|START END|2");
  getpltr(PlotterKind::apple410);
  EXPECT_EQ(description(), "APPLE410|2400 1800 200|0 0|1|M D / U S P|H E|1");
  EXPECT_TRUE(ui.shown.empty());
  // The kind loaded last is not loaded again, even when the file has changed meanwhile.
  pplot("");
  // Reading the now empty file would bring up a message, so silence shows that the file was not
  // read.
  getpltr(PlotterKind::apple410);
  EXPECT_TRUE(ui.shown.empty());
  // No plotter needs no file.
  std::remove(dir.file("PPLOT").c_str());
  getpltr(PlotterKind::none);
  EXPECT_EQ(wxgen.pentype, 0);
  EXPECT_EQ(wxgen.pltrsel, PlotterKind::none);
  EXPECT_TRUE(ui.shown.empty());
  // A file that is not there: nothing changes, so the next try reads it.
  const std::string before = description();
  getpltr(PlotterKind::hpgl);
  ASSERT_EQ(ui.shown.size(), 1u);
  // A missing file is reported as an opening error, a damaged or absent record as a reading error.
  EXPECT_EQ(ui.shown[0].text, "Error opening PPLOT");
  EXPECT_EQ(description(), before);
  pplot(hpgl);
  getpltr(PlotterKind::hpgl);
  EXPECT_EQ(wxgen.pltrsel, PlotterKind::hpgl);
  EXPECT_EQ(std::string(wxgen.ppname), "HPGL");
}

TEST_F(PlotterFile, WordsInOrderWhateverTheLines) {
  // A fourth number on line 2 is the finish x: every later field moves by one word.
  pplot("HPGL\n5182 3981 1021 7\n0 7962\n2 PU PD ; PU VS SP\nIN SP0\n");
  wxgen.pltrsel = PlotterKind::none;
  getpltr(PlotterKind::hpgl);
  // The words fall one field later: 7 and 0 become the finish point, 7962 the pen type, "2" the
  // pen-up command, and so on until SP starts and IN ends. SP0 is left over and ignored. A pen
  // type of 7962 passes, so loading checks only that it is an integer.
  EXPECT_EQ(description(), "HPGL|5182 3981 1021|7 0|7962|2 PU PD ; PU VS|SP IN|0");
}

TEST_F(PlotterFile, DamagedRecordsChangeNothing) {
  const std::string longline(5000, 'A');
  // The length is given because the bytes contain nulls, at which a plain C string would end.
  const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\x01\x02\x03 9 9 9\n", 28);
  const struct {
    const char* what;
    std::string file;
    int kind;
  } rows[] = {
      {"ten lines", std::string(hpgl) + apple, PlotterKind::comrex},
      {"twelve lines", std::string(hpgl) + apple + "COMREX\n1000 800 500\n", PlotterKind::comrex},
      {"a number that does not convert", "HPGL\n5182 3981x 1021\n0 7962\n2 PU PD ; PU VS SP\nIN SP0\n",
       PlotterKind::hpgl},
      {"a type that is no integer", "HPGL\n5182 3981 1021\n0 7962\n2.5 PU PD ; PU VS SP\nIN SP0\n", PlotterKind::hpgl},
      {"no units per inch", "HPGL\n5182 3981 0\n0 7962\n2 PU PD ; PU VS SP\nIN SP0\n", PlotterKind::hpgl},
      {"a 30-character name", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234\n5182 3981 1021\n0 7962\n2 PU PD ; PU VS SP\nIN SP0\n",
       PlotterKind::hpgl},
      {"a command of 7 characters", "HPGL\n5182 3981 1021\n0 7962\n2 PENUP12 PD ; PU VS SP\nIN SP0\n",
       PlotterKind::hpgl},
      {"a terminator of 3", "HPGL\n5182 3981 1021\n0 7962\n2 PU PD ;;; PU VS SP\nIN SP0\n", PlotterKind::hpgl},
      {"an end command of 13", "HPGL\n5182 3981 1021\n0 7962\n2 PU PD ; PU VS SP\nIN SP0SP0SP0SP0X\n",
       PlotterKind::hpgl},
      {"a 5000-character line", "HPGL\n5182 3981 1021\n0 7962\n2 PU PD ; PU VS SP\nIN " + longline + "\n",
       PlotterKind::hpgl},
      {"binary", binary + binary + binary, PlotterKind::hpgl},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    pplot(r.file);
    // Selects a kind no row asks for, so every row really reads the file; it must be set before
    // the description is taken.
    wxgen.pltrsel = PlotterKind::other;
    ui.clear();
    const std::string before = description();
    getpltr(r.kind);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Error reading PPLOT");
    EXPECT_EQ(description(), before) << "pltrsel included";
  }
  // A long line before the record is one line: the record after it loads.
  pplot(std::string(hpgl) + longline + "\n" + std::string(apple).substr(std::strlen("APPLE410\n")) + comrex);
  ui.clear();
  getpltr(PlotterKind::comrex);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(std::string(wxgen.ppname), "COMREX");
}

TEST_F(PlotterFile, SettingsDialogStores) {
  PlotterSetFields f = ppsetfields();
  EXPECT_EQ(f.name, "HPGL");
  EXPECT_EQ(f.port, "COM1");
  f.border = 0.25;
  f.pennum = 3;
  f.speed = 10;
  f.penchange = 2;
  f.choice = PlotterKind::hpgl;
  f.name = "Ignored";
  // The name field counts only with the choice "other"; for a described kind it is dropped.
  ppsetok(f);
  EXPECT_EQ(std::string(wxgen.ppname), "HPGL") << "a described kind keeps its name";
  EXPECT_EQ(wxgen.ppborder, 0.25);
  EXPECT_EQ(wxgen.pennum, 3);
  EXPECT_EQ(wxgen.penspeed, 10);
  EXPECT_EQ(wxgen.penchange, 2);
  // "Other - name:" takes the name alone; APPLE410 is then the Apple 410 kind.
  f.choice = PlotterKind::other;
  f.name = "APPLE410";
  // Only the name changes here, so the pen type stays 2 while plotterkind() follows the new name.
  ppsetok(f);
  EXPECT_EQ(plotterkind(), PlotterKind::apple410);
  EXPECT_EQ(wxgen.pentype, 2);
  f.choice = PlotterKind::none;
  ppsetok(f);
  EXPECT_EQ(wxgen.pentype, 0);
  EXPECT_EQ(std::string(wxgen.ppname), "None");
  EXPECT_EQ(ppsetfields().choice, PlotterKind::none);
  EXPECT_EQ(ppcommfields().type, 0) << "no plotter shows as single-pen";
}

TEST_F(PlotterFile, CommandsDialogShowsAndStores) {
  PlotterCommandFields f = ppcommfields();
  // The dialog shows the full extent and the record holds half of it: 2 * 5182 = 10364 and 2 *
  // 3981 = 7962.
  EXPECT_EQ(f.maxx, 10364);
  EXPECT_EQ(f.maxy, 7962);
  EXPECT_EQ(f.units, 1021);
  // The dialog counts pen types from 0, so a stored 2 shows as 1 and a chosen 0 is stored as 1.
  EXPECT_EQ(f.type, 1);
  EXPECT_EQ(f.up + f.down + f.term + f.raise + f.speed + f.change + f.start + f.end, "PUPD;PUVSSPINSP0");
  EXPECT_EQ(ppcommunitslabel(), "Units/in.");
  f.maxx = 10365;
  f.up = "";
  ASSERT_TRUE(ppcommok(f));
  // An odd extent keeps its half: 10365 / 2 = 5182.5.
  EXPECT_EQ(wxgen.ppmaxx, 5182.5);
  EXPECT_EQ(std::string(wxgen.ppup), "");
  EXPECT_EQ(wxgen.ppunits, 1021);
  EXPECT_EQ(wxgen.pentype, 2);

  // Centimetres: units per centimetre shown, per inch stored.
  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  f = ppcommfields();
  EXPECT_DOUBLE_EQ(f.units, 1021 / 2.54);
  EXPECT_EQ(ppcommunitslabel(), "Units/cm.");
  f.units = 400;
  f.type = 0;
  ASSERT_TRUE(ppcommok(f));
  // 400 units per centimetre * 2.54 = 1016 units per inch.
  EXPECT_DOUBLE_EQ(wxgen.ppunits, 1016);
  EXPECT_EQ(wxgen.pentype, 1);
  // Below one unit nothing is stored: the frame is divided by the units.
  f.units = 0;
  f.maxx = 1;
  // The units are checked before any field is stored; otherwise the extent of 1 would have left
  // ppmaxx at 0.5.
  EXPECT_FALSE(ppcommok(f));
  EXPECT_DOUBLE_EQ(wxgen.ppunits, 1016);
  EXPECT_EQ(wxgen.ppmaxx, 5182.5);
}

}  // namespace
