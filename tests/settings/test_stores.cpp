// The settings stores: every SCRPTR and DEFAULTS line through the text files and the
// configuration groups, the rules of particular lines, damaged and missing files, where the
// files are read and written, and start-up with the real stores.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/colour.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/startup.h"
#include "core/uimessages.h"
#include "import/impformats.h"
#include "settings/configstore.h"
#include "settings/deftables.h"
#include "settings/defaults.h"
#include "settings/filestores.h"
#include "settings/settinglines.h"
#include "tests/settings/scramble.h"
#include "tests/settings/startup.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"

namespace {

unsigned crefof(int r, int g, int b) { return static_cast<unsigned>(rgb2cref(r, g, b)); }

void writefile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> physical(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) out.push_back(line);
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Index of the physical line where logical line `number` begins in the set's text file.
std::size_t physline(const SettingsSet& set, int number) {
  std::size_t n = 0;
  for (const SettingLine& line : set.lines) {
    if (line.number == number) return n;
    if (line.entries)
      n += static_cast<std::size_t>(line.entries());
    else if (line.text)
      ++n;
  }
  return n;
}

// A configuration that refuses every write after the first `n`.
class FailingConfig : public MemoryConfigStore {
 public:
  explicit FailingConfig(int n) : left_(n) {}
  bool write(const std::string& key, const std::string& value) override {
    return left_-- > 0 && MemoryConfigStore::write(key, value);
  }

 private:
  int left_;
};

class Stores : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::overrideUserDir(user.path());
    Paths::overrideProgramDir(program.path());
    startafresh();
    ui.clear();
  }
  void TearDown() override {
    AtomicFile::failAfterBytes(-1);
    Paths::overrideUserDir("");
    Paths::overrideProgramDir("");
  }

  // The records as a start with the stores in use leaves them.
  static void startafresh() {
    startup::resetrecords();
    setimportformats();
    initatoms();
  }
  // Reads one group value of line `key` ("scrptr/line02") into the records, the rest of
  // the group written from the records as they are.
  GroupRead readgroupwith(const SettingsSet& set, const std::string& key, const std::string& value) {
    MemoryConfigStore group;
    EXPECT_TRUE(writesetgroup(set, group));
    group.values[key] = value;
    return readsetgroup(set, group);
  }
  // Reads the text file written from the records with logical line `number` replaced.
  int readtextwith(const SettingsSet& set, int number, const std::string& line) {
    std::vector<std::string> lines = physical(settextfile(set));
    lines[physline(set, number)] = line;
    return readsettext(set, lines);
  }

  TempDir user, program;
  ScopedScriptedUi ui;
  MemoryConfigStore config;
  FileSettingsStores stores{&config};
};

}  // namespace

// ---- every line through both stores

TEST_F(Stores, EveryLineRoundTripsThroughBothStores) {
  // Away from the defaults, with the awkward texts: blanks inside names, empty texts that
  // are written as "*", colours with 255 and 128, more than one keyword line.
  wxgen.ppname[0] = '\0';
  wxgen.ppup[0] = '\0';
  wxgen.impext[3][0] = '\0';
  std::snprintf(wxgen.textlet.face, sizeof wxgen.textlet.face, "DejaVu Sans Mono");
  std::snprintf(wxgen.datapath, sizeof wxgen.datapath, "/data/my files");
  wxgen.datadir = "/data/x y";
  wxgen.textlet.color = crefof(255, 128, 1);
  cav.outcolor = crefof(128, 64, 255);
  bc.gridcolor = crefof(1, 2, 3);
  wxgen.psdpi = 72.5;
  wxgen.scaledpi = 0.1234565;  // 0.123457 in single precision, 0.123456 in double
  bc.nhbtypes = 3;
  bc.ntags = 25;
  for (const SettingsSet* set : {&scrptrset(), &defaultsset()}) {
    SCOPED_TRACE(set->file);
    // Reading completes keywords to four characters; from then on nothing changes.
    ASSERT_EQ(readsettext(*set, physical(settextfile(*set))), 0);
    const std::string text = settextfile(*set);
    MemoryConfigStore written;
    ASSERT_TRUE(writesetgroup(*set, written));

    scramble(*set);
    EXPECT_EQ(readsettext(*set, physical(text)), 0);
    EXPECT_EQ(settextfile(*set), text);

    scramble(*set);
    GroupRead r = readsetgroup(*set, written);
    EXPECT_TRUE(r.present);
    EXPECT_EQ(r.missing, 0);
    EXPECT_EQ(r.failed, 0);
    MemoryConfigStore again;
    ASSERT_TRUE(writesetgroup(*set, again));
    EXPECT_EQ(again.values, written.values);
  }
  EXPECT_EQ(std::string(wxgen.ppname), "");
  EXPECT_EQ(std::string(wxgen.impext[3]), "");
  EXPECT_EQ(wxgen.datadir, "/data/x y");
  EXPECT_EQ(std::string(wxgen.datapath), "/data/my files");
  EXPECT_EQ(wxgen.textlet.color, crefof(255, 128, 1));
  EXPECT_EQ(wxgen.scaledpi, 0.123457);
  EXPECT_TRUE(ui.shown.empty());
}

// DEFAULTS values may be spread over other physical lines; a SCRPTR line is read from its own
// line, so that a short one never shifts the lines after it.
TEST_F(Stores, ValuesSplitOverOtherPhysicalLinesReadTheSame) {
  for (const SettingsSet* set : {&defaultsset(), &scrptrset()}) {
    SCOPED_TRACE(set->file);
    ASSERT_EQ(readsettext(*set, physical(settextfile(*set))), 0);  // keywords completed
    const std::string text = settextfile(*set);
    std::vector<std::string> lines = physical(text);
    // Line 1 split in two, lines 2 and 3 joined.
    const std::string first = lines[0];
    const std::size_t cut = first.find(' ', 6);
    std::vector<std::string> reflowed = {first.substr(0, cut), first.substr(cut), lines[1] + " " + lines[2]};
    reflowed.insert(reflowed.end(), lines.begin() + 3, lines.end());
    scramble(*set);
    if (set == &scrptrset()) {
      (void)readsettext(*set, reflowed);
      EXPECT_NE(settextfile(*set), text);
      continue;
    }
    EXPECT_EQ(readsettext(*set, reflowed), 0);
    EXPECT_EQ(settextfile(*set), text);
  }
}

// ---- how particular lines are written

TEST_F(Stores, LinesAreWrittenInTheirFormats) {
  wxgen.textlet.color = crefof(255, 255, 255);
  wxgen.textlet.bgcolor = crefof(0, 0, 0);
  wxgen.titlelet.color = crefof(128, 0, 255);
  wxgen.titlelet.bgcolor = crefof(0, 0, 0);
  bc.wpgraph.open = 5;
  bc.sphradius = 7.0;
  bc.sphxyz[1] = 2.0;
  wxgen.ppname[0] = '\0';
  MemoryConfigStore group;
  ASSERT_TRUE(writesetgroup(scrptrset(), group));
  ASSERT_TRUE(writesetgroup(defaultsset(), group));
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {
      {"scrptr/line19", "     -1     -1     -1      0      0      0 "},
      {"defaults/line24", " -32640      0     -1      0      0      0 "},
      {"scrptr/line47", "30 30 500 400 1"},  // open flag 5 written as 1
      {"scrptr/line34", " 3.000000 0.000000 0.000000 0.000000 0.600000 "},
      {"scrptr/line10", "*"},
      {"scrptr/line70", "0 0 0"},
      {"scrptr/line74", "0 0 10"},
      {"defaults/line01", " 0 0 1 1 1 1 1 1 0 0 0 0"},
      {"defaults/line12", "0.904530 -0.301510 0.301510 -0.500000 -0.500000 -0.500000"},
  };
  for (const Case& c : cases) EXPECT_EQ(group.values[c.key], c.value) << c.key;
  // The text file holds the same lines with their line ends, and the shorter lines 70 and 74.
  const std::vector<std::string> text = physical(settextfile(scrptrset()));
  EXPECT_EQ(text[18], "     -1     -1     -1      0      0      0 ");
  EXPECT_EQ(text[physline(scrptrset(), 70)], "0 0");
  EXPECT_EQ(text[physline(scrptrset(), 74)], "0");
  EXPECT_EQ(text.size(), physline(scrptrset(), 74) + 1);
  const std::vector<std::string> defaults = physical(settextfile(defaultsset()));
  EXPECT_EQ(defaults.size(), 64u);
  EXPECT_EQ(defaults[0], "0 0 1 1 1 1 1 1 0 0 0 0");
}

TEST_F(Stores, WritingClearsTheOpenFlagsAndRepairsThePickTolerance) {
  bc.wppowder.open = 1;
  wxgen.textwin.open = 1;
  bc.wpcalcout.open = 1;
  bc.pickradius = 0.0;
  MemoryConfigStore group;
  ASSERT_TRUE(writesetgroup(scrptrset(), group));
  EXPECT_EQ(bc.wppowder.open, 0);
  EXPECT_EQ(wxgen.textwin.open, 0);
  EXPECT_EQ(bc.wpcalcout.open, 1);  // the calculation output window keeps its flag
  EXPECT_EQ(group.values["scrptr/line60"], "30 30 500 400 1");
  EXPECT_EQ(group.values["scrptr/line12"].substr(0, 45),
            "12.000000 90.000000 96.000000 0.000000 0.1000");
  EXPECT_EQ(bc.pickradius, 0.5);
}

TEST_F(Stores, SixtySevenKeywordsTakeSevenLinesAndReadBackAsFourCharacters) {
  ASSERT_EQ(bc.ntags, 67);
  MemoryConfigStore group;
  ASSERT_TRUE(writesetgroup(scrptrset(), group));
  EXPECT_EQ(group.values.count("scrptr/line28_7"), 1u);
  EXPECT_EQ(group.values.count("scrptr/line28_8"), 0u);
  EXPECT_EQ(group.values["scrptr/line28_7"], " DEFS FACE EMPI HOPE DMAT SKIP $H");
  const std::vector<std::string> text = physical(settextfile(scrptrset()));
  const std::size_t first = physline(scrptrset(), 28);
  EXPECT_EQ(physline(scrptrset(), 29) - first, 7u);
  EXPECT_EQ(text[first], " ZERR SFAC DISP UNIT L.S. ACTA OMIT ANIS WGHT DFIX");
  EXPECT_EQ(text[first + 6], " DEFS FACE EMPI HOPE DMAT SKIP $H");

  for (int store = 0; store < 2; ++store) {
    SCOPED_TRACE(store);
    startafresh();
    if (store == 0)
      ASSERT_EQ(readsettext(scrptrset(), text), 0);
    else
      ASSERT_EQ(readsetgroup(scrptrset(), group).failed, 0);
    EXPECT_STREQ(bc.tagtab[20], "REM ");
    EXPECT_STREQ(bc.tagtab[66], "$H  ");
    EXPECT_STREQ(bc.tagtab[0], "ZERR");
  }
}

TEST_F(Stores, TwentyFiveKeywordsAndNoHydrogenBonds) {
  bc.ntags = 25;
  bc.nhbtypes = 0;
  MemoryConfigStore group;
  ASSERT_TRUE(writesetgroup(scrptrset(), group));
  EXPECT_EQ(group.values["scrptr/line28_3"], " REM MORE TIME EADP RESI");
  EXPECT_EQ(group.values.count("scrptr/line28_4"), 0u);
  EXPECT_EQ(group.values.count("scrptr/line45_1"), 0u);
  EXPECT_EQ(physline(scrptrset(), 29) - physline(scrptrset(), 28), 3u);
  EXPECT_EQ(physline(scrptrset(), 46), physline(scrptrset(), 45));
}

TEST_F(Stores, DefaultBondIsWrittenFromTheFirstInputBondAndReadIntoTheDefault) {
  ASSERT_TRUE(ialinbo(3));
  bc.nbond = 3;
  inbo[0] = _inbo{};
  inbo[0].radius = 0.12;
  inbo[0].linewidth = 0.004;
  inbo[0].intermol = 1;
  inbo[0].dashed = 1;
  inbo[0].rimpat = 7;
  inbo[0].fillpat = 3;
  inbo[0].pen = 2;
  inbo[0].rimcol = crefof(255, 0, 0);
  inbo[0].fillcol = crefof(0, 128, 0);
  inbo[1] = inbo[0];
  inbo[1].radius = 0.5;
  MemoryConfigStore group;
  ASSERT_TRUE(writesetgroup(defaultsset(), group));
  EXPECT_EQ(group.values["defaults/line62"], "  1.20000e-01   4.00000e-03 1 1");
  EXPECT_EQ(group.values["defaults/line63"], "7 3 2 -1 0 0 0 -32640 0");
  const _inbo before = inbo[0];
  ASSERT_EQ(readsetgroup(defaultsset(), group).failed, 0);
  EXPECT_DOUBLE_EQ(bc.defbond[0], 0.12);
  EXPECT_DOUBLE_EQ(bc.defbond[3], 0.004);
  EXPECT_EQ(bc.defbondi[4], 1);  // inter-molecule
  EXPECT_EQ(bc.defbondi[3], 1);  // dashed
  EXPECT_EQ(bc.defbondi[0], 7);
  EXPECT_EQ(static_cast<unsigned>(bc.defbondi[5]), crefof(255, 0, 0));
  EXPECT_EQ(static_cast<unsigned>(bc.defbondi[6]), crefof(0, 128, 0));
  EXPECT_EQ(inbo[0].radius, before.radius);
  freeinbo();
  bc.nbond = 0;
}

// ---- the rules of particular lines on reading

TEST_F(Stores, GroupLinesWithFewerOrBadValues) {
  const SettingsSet& sc = scrptrset();
  const SettingsSet& df = defaultsset();

  GroupRead r = readgroupwith(sc, "scrptr/line02", "150 75 9");
  EXPECT_EQ(wxgen.scaledpi, 150.0);
  EXPECT_EQ(wxgen.scaledpi2, 75.0);
  EXPECT_EQ(wxgen.pspagex, 9.0);
  EXPECT_EQ(wxgen.pspagey, 11.0);
  EXPECT_EQ(wxgen.psdpi, 300.0);
  EXPECT_EQ(wxgen.aspect, 0.5);
  EXPECT_EQ(r.failed, 0);

  for (auto [stored, read] : {std::pair{20.0, 300.0}, {50.0, 50.0}}) {
    readgroupwith(sc, "scrptr/line02", "300 300 8.5 11 0.25 0.5 " + std::to_string(stored));
    EXPECT_EQ(wxgen.psdpi, read) << stored;
  }

  r = readgroupwith(sc, "scrptr/line29", "none");
  EXPECT_EQ(bc.wizconfirm, 1u);
  EXPECT_EQ(wxgen.psback, 0);
  EXPECT_EQ(r.failed, 1);
  readgroupwith(sc, "scrptr/line29", " 0 1 0 1");
  EXPECT_EQ(bc.wizconfirm, 0u);
  EXPECT_EQ(wxgen.psback, 1);

  bc.bnddist = 8.0;
  readgroupwith(sc, "scrptr/line30", "2 0.0 1 0 0 0 1");
  EXPECT_EQ(bc.bnddefopt, 2);
  EXPECT_EQ(bc.bnddist, 8.0);

  r = readgroupwith(sc, "scrptr/line31", " a b c d e f g h i j k l m n o p q r s");
  EXPECT_STREQ(wxgen.impext[0], ".inp");
  EXPECT_EQ(r.failed, 0);

  // Held also when the line fails its check: the next save would write another value.
  for (auto [stored, read] : {std::pair{"0 7 100", 3}, {"0 -1 100", -1}, {"0 7 100 5", 3}}) {
    readgroupwith(sc, "scrptr/line43", stored);
    EXPECT_EQ(bc.skelrotmode, read) << stored;
  }

  r = readgroupwith(sc, "scrptr/line72", "1 20 2.5");
  EXPECT_EQ(vect.animate, 1);
  EXPECT_EQ(vect.frames, 20);
  EXPECT_EQ(wxgen.moviecycle, 2.5);
  EXPECT_EQ(bc.imptypesrc, 1);
  EXPECT_EQ(r.failed, 0);

  r = readgroupwith(sc, "scrptr/line73", " .aa .bb");
  EXPECT_STREQ(wxgen.impext[20], ".aa");
  EXPECT_STREQ(wxgen.impext[21], ".bb");
  EXPECT_STREQ(wxgen.impext[22], ".iza");
  EXPECT_EQ(r.failed, 1);

  readgroupwith(sc, "scrptr/line33", " 2 0 16 1");
  EXPECT_EQ(wxgen.bmcache, 0);  // a read of the stores keeps it; start-up sets it to 1

  readgroupwith(sc, "scrptr/line13", "1 0 0 1 0 0 0 15 0 0");
  EXPECT_EQ(wxgen.bwscreen, 0);  // the screen starts as the third value says
  EXPECT_EQ(wxgen.unitfac, 2.54);

  readgroupwith(sc, "scrptr/line70", "1 0 1");
  EXPECT_EQ(wxgen.nosavequery, 1);
  EXPECT_EQ(wxgen.nohwgl, 1);

  const double fix[3] = {wxgen.fixprscale, wxgen.fixpenscale, wxgen.fixscrscale};
  r = readgroupwith(df, "defaults/line03", "abc");
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(wxgen.fixprscale, fix[0]);
  readgroupwith(df, "defaults/line03", "2.5");
  EXPECT_EQ(wxgen.fixprscale, 2.5);
  EXPECT_EQ(wxgen.fixpenscale, fix[1]);
  EXPECT_EQ(wxgen.fixscrscale, fix[2]);

  // A line that fails its check leaves every field of a DEFAULTS line in the group.
  readgroupwith(df, "defaults/line42", " 3 2 1");
  EXPECT_EQ(bc.vecstyle, 1);

  readgroupwith(df, "defaults/line45", " 0.04 3 6 0 0");
  EXPECT_EQ(bc.glslices, 12);
  EXPECT_EQ(bc.glcylslices, 12);
  EXPECT_EQ(bc.glstacks, 6);

  readgroupwith(df, "defaults/line66", "12 0 3 0 1");
  EXPECT_EQ(therm.frames, 12);
  EXPECT_EQ(therm.cycles, 3);
  EXPECT_EQ(wxgen.drawmode, 0);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Stores, LinesReadTheSameFromTheTextFile) {
  const SettingsSet& sc = scrptrset();
  EXPECT_EQ(readtextwith(sc, 2, "300 300 8.5 11 0.25 0.5 20"), 0);
  EXPECT_EQ(wxgen.psdpi, 300.0);
  EXPECT_EQ(readtextwith(sc, 2, "300 300 8.5 11 0.25 0.5 50"), 0);
  EXPECT_EQ(wxgen.psdpi, 50.0);

  EXPECT_EQ(readtextwith(defaultsset(), 59, "0 0 15 0 0 0.5 0.5 0.05 0"), 0);
  EXPECT_EQ(bc.faceopac, 0.5);
  EXPECT_EQ(bc.ucopac, 0.5);
  EXPECT_EQ(bc.uc3drad, 0.05);

  bc.sphradius = 9.0;
  bc.sphxyz[0] = 0.25;
  EXPECT_EQ(readtextwith(sc, 34, " 3.000000 0.000000 0.000000 0.000000 0.750000 "), 0);
  EXPECT_EQ(bc.sphradius, 3.0);
  EXPECT_EQ(bc.sphxyz[0], 0.0);
  EXPECT_EQ(bc.radfac, 0.75);

  // A plotter name "*" is the empty name; a data directory line of blanks an empty path.
  EXPECT_EQ(readtextwith(sc, 10, "*"), 0);
  EXPECT_STREQ(wxgen.ppname, "");
  EXPECT_EQ(readtextwith(sc, 39, " "), 0);
  EXPECT_STREQ(wxgen.datapath, "");

  // Thermal motion, the drawing mode and the display mode are not in the text file.
  therm.frames = 33;
  wxgen.drawmode = 2;
  EXPECT_EQ(readsettext(defaultsset(), physical(settextfile(defaultsset()))), 0);
  EXPECT_EQ(therm.frames, 33);
  EXPECT_EQ(wxgen.drawmode, 2);
}

// The z part of the arrow cone's facet normal for length/radius L: proportional to
// (L mx, L my, m^2) with m = cos(pi / 20), half way between two of the 20 base points.
double conenormalz(double L) {
  double m = std::cos(wxgen.pi / 20);
  return m / std::sqrt(L * L + m * m);
}

TEST_F(Stores, ArrowProportionsReadFromEitherStoreRemakeTheCone) {
  ASSERT_NEAR(bc.conetab2[0][2], conenormalz(bc.vecarrlen), 1e-12);  // made at start-up
  EXPECT_EQ(readtextwith(defaultsset(), 43, " 0.3 0.02 4.0 0.5 "), 0);
  EXPECT_EQ(bc.vecarrlen, 4.0);
  EXPECT_NEAR(bc.conetab2[0][2], conenormalz(4.0), 1e-12);
  EXPECT_EQ(readgroupwith(defaultsset(), "defaults/line43", "0.3 0.02 3.0 0.5").failed, 0);
  EXPECT_EQ(bc.vecarrlen, 3.0);
  EXPECT_NEAR(bc.conetab2[0][2], conenormalz(3.0), 1e-12);
}

TEST_F(Stores, MouseToolThreeIsRotationFromTheFileAndIdentificationFromTheGroup) {
  const std::string line57 = " 1 1 0 3 0 0 0";
  EXPECT_EQ(readtextwith(scrptrset(), 57, line57), 0);
  EXPECT_EQ(wxgen.mousemode, 4);
  EXPECT_EQ(wxgen.mousetool, 1);
  readgroupwith(scrptrset(), "scrptr/line57", line57);
  EXPECT_EQ(wxgen.mousemode, 0);
  EXPECT_EQ(wxgen.mousetool, 0);
}

TEST_F(Stores, GroupWithoutBeginningKeyOrWithMissingKeys) {
  MemoryConfigStore group;
  ASSERT_TRUE(writesetgroup(scrptrset(), group));
  group.values.erase("scrptr/beginningscrptr");
  group.values["scrptr/line46"] = "1 2 300 400 0";
  FileSettingsStores withgroup(&group);
  EXPECT_EQ(withgroup.readscconfig(), 0);
  EXPECT_EQ(wxgen.startwin.x, 30);

  ASSERT_TRUE(writesetgroup(scrptrset(), group));
  group.values.erase("scrptr/line46");
  group.values["scrptr/line47"] = "5 6 700 500 0";
  for (int k = 41; k <= 64; ++k) group.values.erase("scrptr/line25_" + std::to_string(k));
  for (auto& row : wxgen.patbits) std::memset(row, 0x5a, sizeof row);
  wxgen.startwin.x = 99;
  EXPECT_EQ(withgroup.readscconfig(), 1);
  EXPECT_EQ(wxgen.startwin.x, 99);
  EXPECT_EQ(bc.wpgraph.x, 5);
  EXPECT_EQ(withgroup.scgroupread.missing, 25);
  EXPECT_EQ(withgroup.scgroupread.failed, 0);
  for (int k = 0; k < 64; ++k) EXPECT_EQ(std::memcmp(wxgen.patbits[k], builtinpatterns[k], 8), 0) << k;
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Stores, NumbersUseAPointInAnyLocale) {
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale";
  wxgen.psdpi = 72.5;
  const std::string text = settextfile(scrptrset());
  wxgen.psdpi = 1.0;
  const int failed = readsettext(scrptrset(), physical(text));
  std::setlocale(LC_ALL, "C");
  EXPECT_NE(text.find("72.500000"), std::string::npos);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(wxgen.psdpi, 72.5);
}

// ---- the files

TEST_F(Stores, WithoutAnyFileTheDefaultsGoToTheUserDirectoryWithoutAMessage) {
  stores.readsc();
  stores.reddflt();
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(filecontents(user.file("DEFAULTS")), settextfile(defaultsset()));
  EXPECT_EQ(user.entries(), 1u);  // SCRPTR waits for the user's archive command
  EXPECT_EQ(std::string(wxgen.datapath), Paths::launchDir());
}

TEST_F(Stores, TheUserFileIsReadFirstAndOnlyTheUserDirectoryIsWritten) {
  bc.ntags = 5;
  const std::string shipped = settextfile(scrptrset());
  bc.ntags = 7;
  const std::string own = settextfile(scrptrset());
  writefile(program.file("SCRPTR"), shipped);
  writefile(program.file("DEFAULTS"), settextfile(defaultsset()));

  stores.readsc();
  EXPECT_EQ(bc.ntags, 5);
  stores.reddflt();
  EXPECT_EQ(user.entries(), 0u);  // a shipped file that was read is not copied

  writefile(user.file("SCRPTR"), own);
  stores.readsc();
  EXPECT_EQ(bc.ntags, 7);

  bc.ntags = 9;
  stores.writesc();
  stores.wrtdflt();
  EXPECT_EQ(filecontents(program.file("SCRPTR")), shipped);
  EXPECT_EQ(physical(filecontents(user.file("SCRPTR")))[physline(scrptrset(), 27)], " 9");
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Stores, ADamagedDefaultsFileIsReportedAndKept) {
  bc.calcout = 2;
  bndlet.show = 1;
  bndlet.xoff = 0.5;
  const std::vector<std::string> full = physical(settextfile(defaultsset()));
  const std::string cut = joined(std::vector<std::string>(full.begin(), full.begin() + 30));
  writefile(user.file("DEFAULTS"), cut);
  startafresh();
  ASSERT_EQ(bc.calcout, 0);

  stores.reddflt();
  EXPECT_TRUE(ui.sawText("Error reading DEFAULTS file"));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(bc.calcout, 2);       // line 1
  EXPECT_EQ(bndlet.show, 1);      // line 30
  EXPECT_EQ(bndlet.xoff, 0.0);    // line 31 was not there
  EXPECT_EQ(filecontents(user.file("DEFAULTS")), cut);
  EXPECT_EQ(user.entries(), 1u);
}

TEST_F(Stores, ADamagedScrptrFileIsReportedAndThePalettesStillRebuilt) {
  bc.mainpal[2][0] = 12;
  wxgen.startwin.x = 77;
  std::vector<std::string> full = physical(settextfile(scrptrset()));
  const std::size_t line46 = physline(scrptrset(), 46);
  full[line46 + 1] = "1 2 three";  // line 47 fails
  writefile(user.file("SCRPTR"), joined(full));
  startafresh();
  bc.refpal[2][0] = 99;

  stores.readsc();
  EXPECT_TRUE(ui.sawText("Error reading SCRPTR file"));
  EXPECT_EQ(bc.mainpal[2][0], 12);
  EXPECT_EQ(bc.refpal[2][0], 12);
  EXPECT_EQ(wxgen.startwin.x, 77);
  EXPECT_EQ(bc.wpgraph.x, 1);  // the direct values of the failing line stay
  EXPECT_EQ(bc.wpgraph.width, 500);
}

TEST_F(Stores, FailedWritesLeaveTheOldFileAndSaySo) {
  writefile(user.file("SCRPTR"), "old scrptr\n");
  writefile(user.file("DEFAULTS"), "old defaults\n");
  AtomicFile::failAfterBytes(100);
  stores.writesc();
  stores.wrtdflt();
  AtomicFile::failAfterBytes(-1);
  EXPECT_TRUE(ui.sawText("Error writing SCRPTR file"));
  EXPECT_TRUE(ui.sawText("Error writing DEFAULTS file"));
  EXPECT_EQ(filecontents(user.file("SCRPTR")), "old scrptr\n");
  EXPECT_EQ(filecontents(user.file("DEFAULTS")), "old defaults\n");
  EXPECT_EQ(user.entries(), 2u);

  ui.clear();
  FailingConfig failing(10);
  FileSettingsStores refusing(&failing);
  EXPECT_EQ(refusing.writescconfig(), 0);
  EXPECT_EQ(refusing.writedefconfig(), 0);
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Error writing SCRPTR part of Config file");
  EXPECT_EQ(ui.shown[1].text, "Error writing DEFAULTS part of Config file");
  EXPECT_EQ(failing.values.size(), 10u);  // what was written before stays
}

// Save archive with a write-protected SCRPTR: the DEFAULTS file is written, SCRPTR stays.
TEST_F(Stores, AWriteProtectedFileIsNotReplaced) {
  writefile(user.file("SCRPTR"), "protected scrptr\n");
  ASSERT_EQ(chmod(user.file("SCRPTR").c_str(), 0444), 0);
  stores.wrtdflt();
  stores.writesc();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Could not open SCRPTR for write");
  EXPECT_EQ(filecontents(user.file("SCRPTR")), "protected scrptr\n");
  EXPECT_EQ(filecontents(user.file("DEFAULTS")), settextfile(defaultsset()));
  EXPECT_EQ(user.entries(), 2u);
}

TEST_F(Stores, TheShippedFilesAreWhatTheWritersMakeFromTheDefaults) {
  startup::resetrecords();
  setcontrolsizes();
  setpagedefaults();
  setimportformats();
  setgenvalues();
  setappvalues();
  setimportlist();
  initatoms();
  EXPECT_EQ(filecontents(ORVEX_SOURCE_DIR "/data/SCRPTR"), settextfile(scrptrset()))
      << "run build/bin/mksettings data";
  EXPECT_EQ(filecontents(ORVEX_SOURCE_DIR "/data/DEFAULTS"), settextfile(defaultsset()))
      << "run build/bin/mksettings data";
}

// ---- start-up and exit with the real stores

TEST_F(Stores, FirstStartSecondStartAndExit) {
  startup::ScopedStores installed(stores);
  startafresh();
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(config.values.count("defaults/beginningdefaults"), 1u);
  EXPECT_EQ(config.values.count("defaults/line66"), 1u);
  EXPECT_EQ(config.values.count("scrptr/beginningscrptr"), 0u);  // the first exit makes it
  EXPECT_EQ(filecontents(user.file("DEFAULTS")).empty(), false);

  ASSERT_EQ(settingsstores().writescconfig(), 1);
  std::set<std::string> keys;
  for (const auto& [key, value] : config.values)
    if (key.rfind("scrptr/", 0) == 0) keys.insert(key);
  std::set<std::string> expected = {"scrptr/beginningscrptr"};
  char key[40];
  for (int n = 1; n <= 74; ++n) {
    if (n == 25 || n == 26 || n == 28 || n == 45 || n == 63) continue;
    std::snprintf(key, sizeof key, "scrptr/line%02d", n);
    expected.insert(key);
  }
  for (auto [line, count] : {std::pair{25, 64}, {26, 32}, {28, 7}, {45, 8}})
    for (int k = 1; k <= count; ++k)
      expected.insert("scrptr/line" + std::to_string(line) + "_" + std::to_string(k));
  EXPECT_EQ(keys, expected);

  // The second start reads both groups, and no file.
  config.values["scrptr/line46"] = "-5 2000 50 5000 0";
  config.values["defaults/line02"] = "0 0";
  std::remove(user.file("DEFAULTS").c_str());
  startafresh();
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(user.entries(), 0u);
  EXPECT_EQ(wxgen.scalemode, 0);
  const _winpos start = startwindowrect();
  EXPECT_EQ(start.x, 0);
  EXPECT_EQ(start.y, 20);
  EXPECT_EQ(start.width, 400);
  EXPECT_EQ(start.height, 300);
}

// ---- damaged values: counts, keyword lines and colours

// One damaged line of a text file or a group value, read; then what the records hold, what
// the user was told, and the line the writers make of it, which must read back.
TEST_F(Stores, DamagedValuesAreHeldOrRefusedAndEveryWrittenLineReadsBack) {
  struct Row {
    const char* what;
    bool defaults;      // the DEFAULTS set, else SCRPTR
    bool group;         // the configuration value, else the text file
    int number;         // the line replaced
    int entry;          // of a family (group only), else 0
    std::string value;  // what the line holds
    int textresult;     // readsettext's result (text file)
    std::string message;
    std::function<bool()> values;
    int written;        // the text line checked after writing
    std::string writtenline;
  };
  const Row rows[] = {
      {"huge subdivisions", true, false, 45, 0, " 0.040000 999999999 6 0 0 ", 0,
       "Limit reached for subdivisions: 12",
       [] { return bc.gl3dsubdiv == 12 && bc.glslices == 48 && bc.glcylslices == 48 && bc.glstacks == 24; }, 45,
       " 0.040000 12 6 0 0 "},
      {"huge subdivisions in the group", true, true, 45, 0, " 0.04 999999999 6 0 0", 0,
       "Limit reached for subdivisions: 12", [] { return bc.gl3dsubdiv == 12 && bc.glslices == 48; }, 45,
       " 0.040000 12 6 0 0 "},
      {"no subdivisions", true, false, 45, 0, " 0.040000 0 6 0 0 ", 0, "",
       [] { return bc.gl3dsubdiv == 1 && bc.glstacks == 2; }, 45, " 0.040000 1 6 0 0 "},
      {"subdivisions beyond an int", true, false, 45, 0, " 0.040000 4294967298 6 0 0 ", 0,
       "Limit reached for subdivisions: 12", [] { return bc.gl3dsubdiv == 12; }, 45, " 0.040000 12 6 0 0 "},
      // Not a count: a value beyond an int is no number for the field.
      {"a value beyond an int", true, false, 45, 0, " 0.040000 3 4294967298 0 0 ", 45, "",
       [] { return bc.gl3dsubdiv == 3 && bc.ortnline == 6; }, 45, " 0.040000 3 6 0 0 "},
      {"shading zones", true, true, 5, 0, "1 1 1 1 1 1 100000 8 0 0 0 0", 0, "Limit reached for shading zones: 32",
       [] { return bc.nshadezones == 32; }, 0, ""},
      {"hydrogen-bond types", false, true, 44, 0, "1 40", 0, "Limit reached for hydrogen-bond types: 16",
       [] { return bc.nhbtypes == 16; }, 0, ""},
      // The count promises more keywords than the lines hold: the lines after them are
      // still read from their own lines.
      {"keyword count above the keywords", false, false, 27, 0, " 70", 28, "",
       [] { return bc.ntags == 67 && std::strcmp(bc.tagtab[66], "$H  ") == 0 && wxgen.psback == 1; }, 27,
       " 67"},
      {"keyword count in the group", false, true, 27, 0, " 70", 0, "",
       [] { return bc.ntags == 67 && std::strcmp(bc.tagtab[66], "$H  ") == 0; }, 27, " 67"},
      {"keyword count below the keywords", false, false, 27, 0, " 65", 28, "",
       [] { return bc.ntags == 65 && std::strcmp(bc.tagtab[64], "DMAT") == 0 && wxgen.psback == 1; }, 27,
       " 65"},
      {"palette components", false, false, 26, 0, "1000-100 128", 0, "",
       [] { return bc.mainpal[0][0] == 255 && bc.mainpal[0][1] == 0 && bc.mainpal[0][2] == 128; }, 26,
       " 255   0 128"},
      {"palette components in the group", false, true, 26, 1, " 999  -5 300", 0, "",
       [] { return bc.mainpal[0][0] == 255 && bc.mainpal[0][1] == 0 && bc.mainpal[0][2] == 255; }, 26,
       " 255   0 255"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    startafresh();
    wxgen.psback = 1;
    ui.clear();
    const SettingsSet& set = r.defaults ? defaultsset() : scrptrset();
    if (r.group) {
      char key[48];
      if (r.entry)
        std::snprintf(key, sizeof key, "%s/line%02d_%d", set.group, r.number, r.entry);
      else
        std::snprintf(key, sizeof key, "%s/line%02d", set.group, r.number);
      readgroupwith(set, key, r.value);
    } else {
      EXPECT_EQ(readtextwith(set, r.number, r.value), r.textresult);
    }
    if (!r.defaults) rebuildscstate();
    EXPECT_TRUE(r.values());
    if (r.message.empty()) {
      EXPECT_TRUE(ui.shown.empty()) << (ui.shown.empty() ? "" : ui.shown[0].text);
    } else {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, r.message);
    }
    const std::string text = settextfile(set);
    const std::vector<std::string> lines = physical(text);
    if (r.written) {
      EXPECT_EQ(lines[physline(set, r.written)], r.writtenline);
    }
    if (!r.defaults) {
      for (std::size_t k = physline(set, 28); k < physline(set, 29); ++k)
        EXPECT_NE(lines[k].find_first_not_of(' '), std::string::npos) << "a blank keyword line";
    }
    ui.clear();
    EXPECT_EQ(readsettext(set, lines), 0);
    EXPECT_EQ(settextfile(set), text);
    EXPECT_TRUE(ui.shown.empty());
  }
}

// Files the earlier writer made from a count above the keywords held: a last line of
// blanks, or one with fewer keywords than the count. The lines after them are read from their
// own lines and the next file is whole.
TEST_F(Stores, KeywordLinesOfABadCountAreReportedAndNothingAfterThemIsLost) {
  const SettingsSet& set = scrptrset();
  wxgen.psback = 1;
  bc.covradii = 1;
  std::vector<std::string> lines = physical(settextfile(set));
  const std::size_t first = physline(set, 28);
  ASSERT_EQ(lines[first - 1], " 67");
  lines[first - 1] = " 80";
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first) + 7, std::string(10, ' '));
  writefile(user.file("SCRPTR"), joined(lines));
  startafresh();
  ASSERT_EQ(wxgen.psback, 0);
  const int startx = wxgen.startwin.x;
  wxgen.startwin.x = startx + 1;

  stores.readsc();
  EXPECT_TRUE(ui.sawText("Error reading SCRPTR file"));
  EXPECT_EQ(bc.ntags, 67);
  EXPECT_EQ(wxgen.psback, 1);  // line 29
  EXPECT_EQ(bc.covradii, 1u);
  EXPECT_EQ(wxgen.startwin.x, startx);  // line 46

  // Tokens on a line after the ones the count promised are no keywords either.
  ui.clear();
  bc.ntags = 25;
  std::vector<std::string> few = physical(settextfile(set));
  few[physline(set, 28) + 2] += " XTRA";
  EXPECT_EQ(readsettext(set, few), 28);
  EXPECT_EQ(bc.ntags, 25);

  // A table with blank entries writes only its keywords and their count.
  bc.ntags = 70;
  std::strcpy(bc.tagtab[3], "    ");
  const std::vector<std::string> written = physical(settextfile(set));
  EXPECT_EQ(written[physline(set, 27)], " 66");
  EXPECT_EQ(written[physline(set, 28)], " ZERR SFAC DISP L.S. ACTA OMIT ANIS WGHT DFIX EXTI");
  EXPECT_EQ(physline(set, 29) - physline(set, 28), 7u);
  EXPECT_EQ(readsettext(set, written), 0);
}
