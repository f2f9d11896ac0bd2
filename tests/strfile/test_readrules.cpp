// The rules of single records when they are read, and the completion of a structure read:
// values derived again, repaired or converted, and the files a structure names.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "settings/defaults.h"
#include "strfile/readfile.h"
#include "tests/strfile/strmodel.h"
#include "tests/support/tempdir.h"

namespace {

// Fixture around one valid structure file held as text. SetUp writes the model to disk and keeps
// its lines, a test changes them with set, add and drop, and read() saves them and reads them back
// into the program's global structure, which the test then checks. Edits stay in `lines` between
// reads, so a second read() in the same test sees the earlier changes too.
class StrRules : public ::testing::Test {
 protected:
  void SetUp() override {
    clearstructure();
    buildnacl();
    std::string path = dir.file("nacl.str");
    ASSERT_EQ(writestr(path), 1);
    lines = readlines(path);
    // The model is wiped from memory once its text is kept, so values found after read() come from
    // the file and are not left over from buildnacl().
    clearstructure();
  }
  void TearDown() override { clearstructure(); }

  // Replaces the first line of record `key` by `line`, or adds it before the closing line.
  void set(const std::string& key, const std::string& line) {
    std::string padded = key;
    // Padding to six characters keeps a short key from matching a longer one: "GNIN1 " does not
    // match a line starting with "GNIN10".
    padded.resize(std::max<std::size_t>(6, key.size()), ' ');
    for (std::string& l : lines)
      if (l.compare(0, 6, padded) == 0) {
        // Later records with the same key stay as they are. For a key repeated per atom or per
        // form, the edit changes the one that comes first in the file.
        l = line;
        return;
      }
    lines.insert(lines.end() - 1, line);
  }
  void add(const std::string& line) { lines.insert(lines.end() - 1, line); }
  void drop(const std::string& key) {
    std::string padded = key;
    padded.resize(6, ' ');
    std::erase_if(lines, [&](const std::string& l) { return l.compare(0, 6, padded) == 0; });
  }
  // Reads the edited file; the error code.
  int read() {
    std::string path = dir.file("edited.str");
    std::ofstream out(path, std::ios::binary);
    // An entry may contain a line break of its own and then becomes two records in the file, which
    // is how one test places an XATHT line right after ATBAS2.
    for (const std::string& l : lines) out << l << "\n";
    out.close();
    // Messages of an earlier read are removed, so `ui.shown` describes this read alone. The code
    // starts at -1 so that a reader that never sets it cannot pass for success.
    ui.clear();
    int error = -1;
    finoutr(path.c_str(), error);
    return error;
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> t;
    for (const auto& s : ui.shown) t.push_back(s.text);
    return t;
  }
  static std::string readerror(const std::string& head) {
    return "File read error: " + head + "\n - OK to continue, CANCEL to abort";
  }

  TempDir dir;
  ScopedScriptedUi ui;
  std::vector<std::string> lines;
};

// ---- single records

TEST_F(StrRules, ValuesRepairedOrDefaultedWhenALineIsShort) {
  set("GNIN3", "GNIN3  2 1 5 0 0 2 0 1 1 1");  // back edges 5: none
  set("GNN10", "GNN10  1");                     // no bond colour mode: 0
  set("GNFP10", "GNFP10   1.00000e-01   3.00000e-03");
  set("SYMI", "SYMI   0 0 0 0 5 225 0 Fxyz");  // no point-group number: 1; the letter's token is cut
  set("CAVIT", "CAVIT  0 0   4.00000e-01   7.00000e-01");
  set("GNIN4", "GNIN4  0 32 0 4 1 0 0 4 1 77");  // the tenth value is not read
  // Every edited line here is short, out of range or too long, yet the read must succeed without a
  // message. SYMI, for example, ends in "Fxyz": the letter becomes F and the point-group number
  // that should follow falls back to 1.
  ASSERT_EQ(read(), 0);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(bc.backedges, 0);
  EXPECT_EQ(bc.labsymnum, 1);
  EXPECT_EQ(bc.bocolmode, 0);
  EXPECT_DOUBLE_EQ(bc.lwpoly, 0.003);
  EXPECT_DOUBLE_EQ(wxgen.fogrear, 0.2);
  EXPECT_EQ(bc.latletter, 'F');
  EXPECT_EQ(bc.ptgroupno, 1);
  EXPECT_EQ(bc.cavitydisp, 0);
  EXPECT_EQ(cav.regrid, 1);
}

TEST_F(StrRules, UnitCellValuesOfOlderRecordsStandUntilSolfc1) {
  set("GNIN7", "GNIN7  0 0 0 5 1 0 1 0 0 1");  // 3-D axes as cylinders
  set("GNIN8", "GNIN8  0 0 0 0 1 6 0 0 1");    // cell edges dashed
  set("GNFP7", "GNFP7    0.00000e+00   7.50000e-02   5.00000e-02   5.00000e-02   4.00000e-02   2.00000e-01");
  set("SOLFC1", "SOLFC1 0 0 15 0 0   0.5000   0.5000");  // seven values
  // SOLFC1 stops after seven values, so it has no radius or style; the 0.075 of GNFP7 and the
  // style of GNIN7 remain. Its fifth value, 0, is present and overrides the dashed edges asked for
  // in GNIN8.
  ASSERT_EQ(read(), 0);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(bc.uc3dstyle, 1);
  EXPECT_DOUBLE_EQ(bc.uc3drad, 0.075);
  EXPECT_EQ(bc.axdashed, 0);  // SOLFC1 has its own value

  set("SOLFC1", "SOLFC1 0 0 15 0 1   0.5000   0.5000   0.0300 2");
  // With nine values the same record carries radius 0.03 and style 2, and both now win over the
  // older records, which are still in the file.
  ASSERT_EQ(read(), 0);
  EXPECT_EQ(bc.uc3dstyle, 2);
  EXPECT_DOUBLE_EQ(bc.uc3drad, 0.03);
  EXPECT_EQ(bc.axdashed, 1);
}

TEST_F(StrRules, LinesWithTooFewValuesAskWhetherToGoOn) {
  struct Case {
    const char* key;
    const char* line;
  };
  const Case cases[] = {
      {"LETAT1", "LETAT1 1"},
      {"MAGSYM", "MAGSYM  1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"},  // 19 signs
      {"BOBAS2", "BOBAS2 15 0 1  0 0 0 -1 -1"},
      {"DIFFR3", "DIFFR3   6.00000e+01"},
      {"ATBAS1", "ATBAS1 Na1    11   0.00000e+00   0.00000e+00   0.00000e+00   1.02000e+00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // SetUp is run again to get back the undamaged lines. Without it the damage of earlier cases
    // would stay in the file, and the first message could belong to another record.
    SetUp();
    set(c.key, c.line);
    ASSERT_EQ(read(), 0);
    ASSERT_FALSE(ui.shown.empty());
    // The message quotes the first 20 characters of the offending line, while the error code stays
    // 0 because reading goes on.
    EXPECT_EQ(ui.shown[0].text, readerror(std::string(c.line).substr(0, 20)));
  }
  // The atom whose first line was damaged takes none of its other lines: the previous atom
  // keeps its own.
  EXPECT_EQ(bc.natom, 1);
  // This is the state after the last case, where the short ATBAS1 belongs to Na1. Of the two atoms
  // one is left, so Cl1 moves to index 0 and must still have its own green fill, not a colour from
  // the Na1 lines.
  EXPECT_STREQ(inat[0].label, "Cl1");
  EXPECT_EQ(inat[0].fillcol, static_cast<unsigned>(rgb2cref(0, 255, 0)));
}

TEST_F(StrRules, AxisLetteringTakesTheValuesALineHolds) {
  // The fields a line lacks are a new structure's (the start-up defaults), never those of the
  // structure in memory.
  initatoms();
  const _letter fresh = axilet;
  axilet.show = fresh.show + 1;
  axilet.size = fresh.size + 2;
  // The exclusive-or flips all 24 colour bits, so the value in memory differs from the default
  // whatever that default is. A reader that kept the old value would be caught.
  axilet.bgcolor = fresh.bgcolor ^ 0xFFFFFFu;
  set("LETAX1", "LETAX1 0");
  set("LETAX2", "LETAX2 -1 0 0 -1");  // one colour and part of the second
  ASSERT_EQ(read(), 0);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(axilet.show, 0);
  EXPECT_EQ(axilet.size, fresh.size);
  EXPECT_EQ(axilet.color, static_cast<unsigned>(rgb2cref(255, 0, 0)));
  // A colour takes three numbers. The fourth value on LETAX2 starts a second colour that is never
  // completed, so the background keeps its default instead of being partly changed.
  EXPECT_EQ(axilet.bgcolor, fresh.bgcolor);

  // A line without values.
  set("LETAX1", "LETAX1");
  axilet.show = fresh.show + 1;
  axilet.size = fresh.size + 2;
  ASSERT_EQ(read(), 0);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(axilet.show, fresh.show);
  EXPECT_EQ(axilet.size, fresh.size);
}

TEST_F(StrRules, IndividualDistancesNeedAValuePerForm) {
  // Two boundary forms, and individual distances on.
  set("GNNM1", "GNNM1  2 1 0 0 2 24 0 1 0 2");
  // The model's own FMBND lines go first, so that the forms in the file are exactly those added
  // here and agree with the count in GNNM1.
  drop("FMBND");
  add("FMBND  1 0 0   2.50000e+00");
  add("FMBND  0 1 0   2.50000e+00");
  set("ATBAS2", "ATBAS2 15 0 1 0 0 0   1.00000e-01 0 0 0 -32640 0 -1\nXATHT     1.25000e+00   2.50000e+00");
  ASSERT_EQ(read(), 0);
  // The streamed text is evaluated only when the expectation fails, that is when a message exists,
  // so indexing `shown[0]` does not touch an empty list on success.
  EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
  EXPECT_DOUBLE_EQ(bc.indivdst[1][1], 1.25);
  EXPECT_DOUBLE_EQ(bc.indivdst[2][1], 2.5);

  set("GNNM1", "GNNM1  2 1 0 0 3 24 0 1 0 2");
  // With a third form the two distances on XATHT no longer suffice. The line is reported instead
  // of leaving the third distance unset without notice.
  add("FMBND  0 0 1   2.50000e+00");
  ASSERT_EQ(read(), 0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, readerror("XATHT     1.25000e+0"));
}

TEST_F(StrRules, ResiduesShownComplete) {
  struct Case {
    const char* line;
    std::vector<std::pair<int, char>> entries;
  };
  // An entry is a number with an optional chain letter, which is raised to upper case and is A
  // when absent: "15b" gives 15 B and "7" gives 7 A. The first token without a number ends the
  // list, so in "12A x 7" the 7 is lost too. Tabs and a trailing carriage return count as blanks.
  const Case cases[] = {
      {"PDBNUM 12A 15b 7", {{12, 'A'}, {15, 'B'}, {7, 'A'}}},
      {"PDBNUM 12A x 7", {{12, 'A'}}},
      {"PDBNUM\t-3C\r", {{-3, 'C'}}},
      {"PDBNUM", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    set("PDBNUM", c.line);
    ASSERT_EQ(read(), 0);
    ASSERT_EQ(pdb.nresshow, static_cast<int>(c.entries.size()));
    for (std::size_t k = 0; k < c.entries.size(); ++k) {
      EXPECT_EQ(pdb.resshow[k], c.entries[k].first);
      EXPECT_EQ(pdb.chainshow[k], c.entries[k].second);
    }
  }
  std::string many = "PDBNUM";
  for (int k = 0; k < 25; ++k) many += " " + std::to_string(k) + "A";
  set("PDBNUM", many);
  ASSERT_EQ(read(), 0);
  EXPECT_EQ(pdb.nresshow, MAXPDBSHOW);
  // Five of the 25 residues do not fit, but the limit is reported once, not once per residue.
  EXPECT_EQ(shown(), std::vector<std::string>{"Limit reached for residues shown complete: 20"});
}

TEST_F(StrRules, MovedLabelsPastTheirTableAreDroppedSilently) {
  for (int k = 0; k < MOVELISTMAX + 5; ++k) add("MOVLAB 0 0.25 -1.5 " + std::to_string(1000000 + k) + " 0 0");
  ASSERT_EQ(read(), 0);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(bc.nmovelist, MOVELISTMAX);
  // Each label has its own key, so the last slot shows which ones were kept: the first MOVELISTMAX
  // in file order, with the five after them dropped.
  EXPECT_EQ(movelist[MOVELISTMAX - 1].key1, 1000000 + MOVELISTMAX - 1);
}

TEST_F(StrRules, PlanesHoldEightPoints) {
  add("GENPL1 0 0 0   5.00000e-01 5 99 0");
  for (int k = 0; k < 10; ++k) add("GENPL2 " + std::to_string(k) + " 0 0");
  ASSERT_EQ(read(), 0);
  EXPECT_EQ(bc.nplanegen, 1);
  EXPECT_EQ(planegen[0].npts, 8);  // the lines count, not the value in GENPL1
  EXPECT_EQ(planegen[0].pts[7][0], 7.0);
  // Points 0 to 7 fill the plane. The ninth and tenth lines are both refused, yet one message
  // covers them.
  EXPECT_EQ(shown(), std::vector<std::string>{"Limit reached for points of a plane: 8"});
}

TEST_F(StrRules, OlderMagneticRecord) {
  add("KAPPA  1 0 1");
  ASSERT_EQ(read(), 0);
  EXPECT_EQ(bc.magflags[0], 1);
  EXPECT_EQ(bc.magflags[1], 0);
  EXPECT_EQ(bc.magflags[2], 1);
}

// ---- the completion

TEST_F(StrRules, MonoclinicUniqueAxisFromTheCellAngles) {
  struct Case {
    double alpha, beta, gamma;
    int axis;
    bool message;
  };
  // The one angle that is not 90 names the axis: beta gives 0, alpha 1, gamma 2. For 95, 90, 90
  // the result is 1. With three right angles the axis is 0 without complaint; with two or more
  // oblique angles it is also 0, but the user is told.
  const Case cases[] = {
      {90, 100, 90, 0, false}, {95, 90, 90, 1, false}, {90, 90, 120, 2, false},
      {90, 90, 90, 0, false},  {95, 100, 90, 0, true}, {95, 100, 120, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alpha << " " << c.beta << " " << c.gamma);
    set("GNIN1", "GNIN1  1 1 2 0 0 0 0 0 0 0");
    char gnfp1[200];
    std::snprintf(gnfp1, sizeof gnfp1, "GNFP1  5 6 7 %g %g %g", c.alpha, c.beta, c.gamma);
    set("GNFP1", gnfp1);
    set("SYMI", "SYMI   0 0 0 0 1 14 2 P 5");  // the file's axis does not count
    ASSERT_EQ(read(), 0);
    EXPECT_EQ(bc.monoaxis, c.axis);
    if (c.message)
      EXPECT_EQ(shown(), std::vector<std::string>{"Axial angles not consistent with monoclinic symmetry"});
    else
      EXPECT_TRUE(ui.shown.empty());
  }
}

TEST_F(StrRules, ZeroSettingsAreRepaired) {
  set("GNFP5", "GNFP5    0.00000e+00   1.00000e+00   0.00000e+00   0.00000e+00   0.00000e+00   0.00000e+00");
  set("GNFP6", "GNFP6    0.00000e+00   5.00000e-01   2.00000e+00   5.00000e+01   0.00000e+00   0.00000e+00");
  set("GNIN2", "GNIN2  3 1 1 1 1 1 1 0 0 0");  // calculation output 3: none
  set("LETBD1", "LETBD1 0 1 0 1 0 40 0 0 0 -3   0.00000e+00   0.00000e+00");
  ASSERT_EQ(read(), 0);
  EXPECT_DOUBLE_EQ(wxgen.dashlen, 0.2);
  EXPECT_DOUBLE_EQ(wxgen.dashratio, 0.45);
  EXPECT_DOUBLE_EQ(bc.plotscale, 0.2 * wxgen.ppunits);
  // The screen dash follows from the repaired length, not from the zero in the file: 0.2 * 64 =
  // 12.8.
  EXPECT_DOUBLE_EQ(wxgen.scrdash, 0.2 * 64);
  EXPECT_DOUBLE_EQ(wxgen.fixscrscale, 0.5);
  EXPECT_DOUBLE_EQ(wxgen.fixprscale, 0.5);
  EXPECT_DOUBLE_EQ(wxgen.fixpenscale, 0.5);
  EXPECT_EQ(bc.calcout, 0);
  EXPECT_EQ(bndlet.size, 6);
  EXPECT_EQ(std::memcmp(bc.illumcopy, bc.illumvec, sizeof bc.illumcopy), 0);
}

TEST_F(StrRules, EllipsoidScaleIsHeldToItsRange) {
  struct Case {
    const char* value;
    double scale;
  };
  // Values above the range are cut to 20, so 250 becomes 20, whereas zero, negative values and NaN
  // go to 0.7. NaN deserves its own case because every ordered comparison with it is false, so a
  // plain range test can let it through.
  for (const auto& c : {Case{"1.54000e+00", 1.54}, Case{"0.00000e+00", 0.7}, Case{"-3.00000e+00", 0.7},
                        Case{"2.50000e+02", 20}, Case{"nan", 0.7}}) {
    set("GNFP9", std::string("GNFP9  ") + c.value + "   3.75000e-01   0.00000e+00   0.00000e+00   1.00000e-01   0.00000e+00");
    ASSERT_EQ(read(), 0) << c.value;
    EXPECT_DOUBLE_EQ(bc.ellscal, c.scale) << c.value;
  }
}

TEST_F(StrRules, SymmetryOptionOfFilesThatCarryNone) {
  struct Case {
    const char* symi;
    const char* hm;
    const char* pg;
    int option;
  };
  // Rows three and four differ only in the point group: 1 gives option 5, mm2 gives 4. Rows three
  // and five differ only in the second SYMI value: 1 gives 5, 0 gives 4.
  const Case cases[] = {
      {"SYMI   0 0 1 0 1 1 0 P 1", "P 1", "1", 3},  // Cartesian matrices
      {"SYMI   0 0 0 0 1 1 0 P 1", "P1", "m", 5},
      {"SYMI   0 1 0 0 1 1 0 P 1", "P 1", "1", 5},  // point group 1
      {"SYMI   0 1 0 0 1 1 0 P 1", "P 1", "mm2", 4},
      {"SYMI   0 0 0 0 1 1 0 P 1", "P 1", "1", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symi);
    set("GNIN1", "GNIN1  1 0 7 0 0 0 0 0 0 0");
    set("SYMI", c.symi);
    set("CSPGP", std::string("CSPGP  ") + c.hm);
    set("CPTGPI", std::string("CPTGPI ") + c.pg);
    ASSERT_EQ(read(), 0);
    EXPECT_EQ(bc.symopt, c.option);
  }
}

TEST_F(StrRules, ThreeDPolyhedraFromTheOlderStyleWhenNoPlynew) {
  struct Case {
    int style, opt;
    int faces, edges, bonds;
  };
  // Styles 1 and 2 draw faces as 1 with edges of 1 + opt; styles 3 and 4 draw faces as 2 without
  // edges. Styles 2 and 4 also set bonds to 1 + opt. Style 2 with opt 1 thus gives 1, 2, 2.
  const Case cases[] = {
      {0, 0, 0, 0, 0}, {1, 0, 1, 1, 0}, {1, 1, 1, 2, 0}, {2, 0, 1, 1, 1},
      {2, 1, 1, 2, 2}, {3, 1, 2, 0, 0}, {4, 0, 2, 0, 1}, {4, 1, 2, 0, 2},
  };
  drop("PLYNEW");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.opt);
    set("GNIN7", "GNIN7  " + std::to_string(c.style) + " 0 0 5 1 0 " + std::to_string(c.opt) + " 0 0 1");
    ASSERT_EQ(read(), 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(poly3dnew.fromfile);
    EXPECT_EQ(poly3dnew.faces, c.faces);
    EXPECT_EQ(poly3dnew.edges, c.edges);
    EXPECT_EQ(poly3dnew.bonds, c.bonds);
    EXPECT_EQ(poly3dnew.edgecolsrc, 1);
    EXPECT_DOUBLE_EQ(poly3dnew.edgeradius, bc.ortbondrad);
  }
}

TEST_F(StrRules, DrawingModesFromTheOlderDisplayCodeWhenNoNewdrw) {
  struct Case {
    int modesview, stripes, stereo, cavity;
    int dispmode, drawmode;
  };
  // Codes 1 and 4 give drawing mode 1. Code 2 gives display mode 1, with drawing mode 3 if stripes
  // are on and 1 if not. Code 3 takes its display mode from the cavity value (0 and 2 give 0, 1
  // gives 2, 3 gives 3) and its drawing mode from stereo, 3 or 2. An unknown code, or cavity 7,
  // leaves both at 0.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1}, {4, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 1, 1}, {2, 1, 0, 0, 1, 3},
      {3, 0, 0, 2, 0, 2}, {3, 0, 1, 0, 0, 3}, {3, 0, 0, 1, 2, 2}, {3, 0, 1, 3, 3, 3}, {3, 0, 0, 7, 0, 0},
      {9, 0, 0, 0, 0, 0},
  };
  drop("NEWDRW");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.modesview << " " << c.cavity);
    set("GNIN9", "GNIN9  15 15 15 0 0 0 1 0 0 " + std::to_string(c.modesview));
    set("GNIN8", "GNIN8  0 0 0 0 " + std::to_string(c.stripes) + " 6 0 0 0");
    set("GNIN4", "GNIN4  " + std::to_string(c.stereo) + " 32 0 4 1 0 0 4 1 0");
    set("CAVIT", "CAVIT  0 0   4.00000e-01   7.00000e-01 " + std::to_string(c.cavity));
    // A code without modes of its own leaves them as a new structure has them, never as the
    // structure in memory had them.
    bc.dispmode = 5;
    wxgen.drawmode = 4;
    ASSERT_EQ(read(), 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(hasnewdrawflags);
    EXPECT_EQ(bc.dispmode, c.dispmode);
    EXPECT_EQ(wxgen.drawmode, c.drawmode);
    // The stereo flag has to agree with the resulting drawing mode, not with the value in GNIN4:
    // code 2 without stripes ends in mode 1, so stereo is on although the file says 0.
    EXPECT_EQ(wxgen.stereo, c.drawmode == 1 || c.drawmode >= 3);
  }
}

TEST_F(StrRules, UnitCellBoundaryAtAFixedDistance) {
  set("GNIN5", "GNIN5  4 0 0 0 0 1 6 1 0 0");
  set("FMBND", "FMBND  -1 0 0   2.81436e+00");
  ASSERT_EQ(read(), 0);
  EXPECT_DOUBLE_EQ(bc.bnddist, 2.81436);  // the first boundary form
}

TEST_F(StrRules, FragmentInverseIsRecomputed) {
  set("GNIN1", "GNIN1  6 1 7 0 0 0 0 0 0 0");
  set("GNNM1", "GNNM1  2 1 0 0 6 24 0 1 0 2");
  add("FRTIT  Whole");
  add("FRBAS  1 2 0 0 0");
  add("XXM1   2 0 0 0 4 0");
  add("XXM2   0 0 0.5");
  // The stored inverse is wrong on purpose. Any 9 in the result would show that it was taken from
  // the file rather than computed from the diagonal 2, 4, 0.5, whose inverse is 0.5, 0.25, 2.
  add("XXMI1  9 9 9 9 9 9");
  add("XXMI2  9 9 9");
  ASSERT_EQ(read(), 0);
  EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
  ASSERT_NE(frag, nullptr);
  EXPECT_EQ(bc.nfrag, 1);
  EXPECT_STREQ(frag[0].title, "Whole");
  EXPECT_DOUBLE_EQ(frag[0].xxmi[0][0], 0.5);
  EXPECT_DOUBLE_EQ(frag[0].xxmi[1][1], 0.25);
  EXPECT_DOUBLE_EQ(frag[0].xxmi[2][2], 2.0);
  EXPECT_DOUBLE_EQ(frag[0].xxmi[0][1], 0.0);
}

TEST_F(StrRules, FragmentInverseIsOfTheDigitsTheFileKeeps) {
  // More digits than the file writes: the inverse is taken of the matrix as it is saved, so a
  // saved file reopens with the same inverse instead of one off in the last digit.
  set("GNIN1", "GNIN1  6 1 7 0 0 0 0 0 0 0");
  set("GNNM1", "GNNM1  2 1 0 0 6 24 0 1 0 2");
  add("FRTIT  Whole");
  add("FRBAS  1 2 0 0 0");
  add("XXM1   3.0000049 0 0 0 7.0000012 0");
  add("XXM2   0 0 0.33333333333");
  add("XXMI1  9 9 9 9 9 9");
  add("XXMI2  9 9 9");
  ASSERT_EQ(read(), 0);
  ASSERT_NE(frag, nullptr);
  EXPECT_DOUBLE_EQ(frag[0].xxm[0][0], 3.0000049);  // the matrix itself is kept as read
  // The comparison is exact. At six significant digits 3.0000049 is 3, 7.0000012 is 7 and
  // 0.33333333333 is 0.333333, so the inverse must be that of these rounded numbers to the last
  // bit.
  EXPECT_EQ(frag[0].xxmi[0][0], 1 / 3.0);
  EXPECT_EQ(frag[0].xxmi[1][1], 1 / 7.0);
  EXPECT_EQ(frag[0].xxmi[2][2], 1 / 0.333333);
}

// ---- files named inside the structure file

TEST_F(StrRules, ModesFileIsTakenBesideTheStructureFile) {
  std::ofstream(dir.file("modes.mds")) << "modes";
  set("GNIN6", "GNIN6  0 1 0 0 0 0 1 0 1 0");  // vibration data attached
  add("QUAVER  2 2 6 5 1    1.00000e+00");
  add("VIBNAM  modes.mds");
  add("SNDFIL  sub/beep.wav");
  ASSERT_EQ(read(), 0);
  EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
  EXPECT_EQ(std::string(wxgen.mdfile), dir.file("modes.mds"));
  // No such sound file was created, and the read still gives no message: the name is only joined
  // to the structure file's folder. The modes file, in contrast, is opened during the read.
  EXPECT_EQ(std::string(wxgen.soundfile), dir.file("sub/beep.wav"));

  // A modes file that is no regular file is not opened.
  mkdir(dir.file("folder.mds").c_str(), 0700);
  set("VIBNAM", "VIBNAM  folder.mds");
  ASSERT_EQ(read(), 0);
  EXPECT_EQ(shown(), std::vector<std::string>{".mds file open failed - \n" + dir.file("folder.mds")});
  set("VIBNAM", "VIBNAM  /dev/zero");
  ASSERT_EQ(read(), 0);
  // An absolute name is used as it stands, without the structure file's folder in front, and the
  // device is refused with the same message as the folder.
  EXPECT_EQ(shown(), std::vector<std::string>{".mds file open failed - \n/dev/zero"});

  // A path longer than 128 characters comes back whole, named or made beside the file: cut
  // short it would name another file.
  const std::string deep(160 - std::min<std::size_t>(dir.path().size(), 150), 'd');
  // The name is sized so that folder and name together exceed 128 characters however long the
  // temporary path is. The min() keeps the unsigned subtraction from wrapping and leaves at least
  // 10 letters.
  ASSERT_GT(dir.file(deep + "/modes.mds").size(), 128u);
  std::filesystem::create_directories(dir.file(deep));
  std::ofstream(dir.file(deep + "/modes.mds")) << "modes";
  set("VIBNAM", "VIBNAM  " + deep + "/modes.mds");
  set("SNDFIL", "SNDFIL  " + dir.file(deep + "/beep.wav"));
  // The modes file is given relative to the structure file and the sound file as an absolute path,
  // so one read covers both ways a long path comes about.
  ASSERT_EQ(read(), 0);
  EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
  EXPECT_EQ(std::string(wxgen.mdfile), dir.file(deep + "/modes.mds"));
  EXPECT_EQ(std::string(wxgen.soundfile), dir.file(deep + "/beep.wav"));
}

}  // namespace
