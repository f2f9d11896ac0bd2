// Reading the current layout of the structure file: the round trip of every record, records
// in another order, damaged lines and counts, and files that must leave the structure in
// memory as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "strfile/layout.h"
#include "strfile/openfile.h"
#include "strfile/newfile.h"
#include "strfile/readfile.h"
#include "strfile/savefile.h"
#include "tests/strfile/richmodel.h"
#include "tests/strfile/strmodel.h"
#include "tests/support/example.h"
#include "tests/support/tempdir.h"

namespace {

const char* const readfailed = "Error in reading data file";

class StrReader : public ::testing::Test {
 protected:
  void SetUp() override { clearstructure(); }
  void TearDown() override { clearstructure(); }

  std::string write(const std::string& name) {
    std::string path = dir.file(name);
    EXPECT_EQ(writestr(path), 1);
    return path;
  }
  std::string put(const std::string& name, const std::string& content) {
    std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  int read(const std::string& path) {
    int error = -1;
    finoutr(path.c_str(), error);
    return error;
  }
  // The file as the writer makes it from the structure read from `path`.
  std::string rewritten(const std::string& path) {
    EXPECT_EQ(read(path), 0);
    return readfile(write("again.str"));
  }

  TempDir dir;
  ScopedScriptedUi ui;
};

// ---- round trip

TEST_F(StrReader, BundledExampleReadsBackToTheSameText) {
  std::string expected = readfile(examplefile);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(rewritten(examplefile), expected);
  EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
  EXPECT_EQ(wxgen.datastate, 0);  // the caller sets it

  // The fields are those of the model the example was written from.
  buildnacl();
  write("model.str");
  FieldValues model = capturefields();
  ASSERT_EQ(read(examplefile), 0);
  EXPECT_EQ(differences(model, capturefields()), std::vector<std::string>{});
  EXPECT_STREQ(inat[1].label, "Cl1");
  EXPECT_EQ(inbo[0].fillcol, static_cast<unsigned>(rgb2cref(255, 255, 255)));
}

// The bundled file opens and calculates to the rock-salt block of the unit cell, 0 to 1
// inclusive: 14 Na at the corners and face centres, 13 Cl at the edge centres and body centre,
// and every Na-Cl contact of 2.82 A inside the block bonded (stored negative: the ionic radii
// 1.02 + 1.81 overlap the contact, so the bonds lie inside the spheres).
TEST_F(StrReader, BundledExampleCalculatesToTheUnitCellBlock) {
  std::string path = dir.file("nacl.str");
  std::ofstream(path, std::ios::binary) << readfile(examplefile);
  bc.calcquery = 0;
  ASSERT_EQ(openstrfile(path), 2);
  EXPECT_EQ(wxgen.datastate, 2);
  ASSERT_EQ(bc.ngnatom, 27);
  int na = 0, cl = 0;
  for (int i = 0; i < bc.ngnatom; ++i) (inat[gnatom[i].inatno - 1].type == 11 ? na : cl)++;
  EXPECT_EQ(na, 14);
  EXPECT_EQ(cl, 13);
  ASSERT_EQ(bc.ngnbond, 54);
  for (int i = 0; i < bc.ngnbond; ++i) EXPECT_NEAR(gnbond[i].length, -2.82, 1e-4);
  for (const auto& shown : ui.shown) ADD_FAILURE() << shown.caption << ": " << shown.text;
}

TEST_F(StrReader, ArrowProportionsOfTheFileRemakeTheCone) {
  ASSERT_EQ(read(examplefile), 0);
  bc.vecarrlen = 4;
  std::string path = write("arrows.str");
  bc.vecarrlen = 2.2;
  std::memset(bc.conetab2, 0, sizeof bc.conetab2);
  ASSERT_EQ(read(path), 0);
  EXPECT_EQ(bc.vecarrlen, 4.0);
  // The facet normals follow (4 mx, 4 my, m^2), m = cos(pi / 20).
  double m = std::cos(wxgen.pi / 20);
  EXPECT_NEAR(bc.conetab2[0][2], m / std::sqrt(16 + m * m), 1e-12);
}

// A head of no length, or one pointing back into its vector, which a scene file would write
// as a cone of negative height, is read as the default.
TEST_F(StrReader, ArrowLengthThatIsNotPositiveTakesTheDefault) {
  ASSERT_EQ(read(examplefile), 0);
  for (double length : {-2.5, 0.0}) {
    SCOPED_TRACE(length);
    bc.vecarrlen = length;
    const std::string path = write("arrows.str");
    bc.vecarrlen = 1;
    ASSERT_EQ(read(path), 0);
    EXPECT_EQ(bc.vecarrlen, 2.2);
  }
}

TEST_F(StrReader, EmptyStructureReadsBackEmpty) {
  buildnacl();
  bc.natom = bc.nbond = bc.npoly = 0;
  bc.indivdist = 1;
  bc.bndoption = 2;
  bc.nformbnd = 0;  // every atom would get the keyword alone: there are none
  std::string path = write("empty.str");
  const std::string text = readfile(path);
  clearstructure();
  EXPECT_EQ(rewritten(path), text);
  EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
  EXPECT_EQ(bc.natom, 0);
  EXPECT_EQ(bc.nbond, 0);
  EXPECT_EQ(bc.npoly, 0);
}

class StrRichRoundTrip : public StrReader, public ::testing::WithParamInterface<RichVariant> {};

TEST_P(StrRichRoundTrip, EveryFieldComesBack) {
  buildrich(GetParam(), dir.path());
  std::string first = write("rich.str");
  FieldValues before = capturefields();
  const std::string text = readfile(first);
  ui.clear();

  clearstructure();
  ASSERT_EQ(read(first), 0);
  EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
  EXPECT_EQ(differences(before, capturefields()), std::vector<std::string>{});
  EXPECT_EQ(readfile(write("second.str")), text);
}

INSTANTIATE_TEST_SUITE_P(Variants, StrRichRoundTrip,
                         ::testing::Values(RichVariant::Forms, RichVariant::Slice, RichVariant::Fragments,
                                           RichVariant::Sphere, RichVariant::Limits, RichVariant::Molecules));

TEST_F(StrReader, RichStructureHoldsWhatWasWritten) {
  buildrich(RichVariant::Forms, dir.path());
  std::string path = write("rich.str");
  clearstructure();
  ASSERT_EQ(read(path), 0);
  EXPECT_EQ(bc.natom, 4);
  EXPECT_STREQ(inat[2].label, "");         // written "*"
  EXPECT_STREQ(inat[3].label, "Ow7abcd");  // seven characters survive
  EXPECT_EQ(pdbat[2].chain, ' ');          // written "@"
  EXPECT_STREQ(pdbat[2].resname, "HOH");
  EXPECT_EQ(bc.nxad, 9);
  EXPECT_EQ(bc.nxld, 5);
  EXPECT_EQ(wxgen.nlights, 3);
  EXPECT_EQ(ligt[2].type, 2.0);  // the third LGT2 belongs to the third light
  EXPECT_EQ(bc.nplanegen, 2);
  EXPECT_EQ(planegen[1].npts, 4);
  EXPECT_EQ(pdb.nresshow, 3);
  EXPECT_EQ(pdb.chainshow[1], 'B');
  EXPECT_EQ(bc.nmovelist, 3);
  EXPECT_EQ(movelist[0].item, -1);
  EXPECT_EQ(smat[0].spin, -1);
  EXPECT_EQ(smat[1].spin, 1);
  EXPECT_EQ(atmlet.color, static_cast<unsigned>(rgb2cref(10, 254, 128)));
  EXPECT_STREQ(atmlet.face, "DejaVu Sans");
  EXPECT_TRUE(poly3dnew.fromfile);
  EXPECT_TRUE(hasnewdrawflags);
  EXPECT_EQ(cav.regrid, 1);
  EXPECT_EQ(strorigin(), StrOrigin::Current);
}

// The file keeps an ellipsoid in the form tfacton chooses (principal axes, else the
// coefficients), in fragment mode too: the data of that form come back, the other form is not
// written, and a second save gives the same bytes.
TEST_F(StrReader, ThermalDataSurviveSaveAndOpen) {
  struct Case {
    int bndoption, tfacton;
    bool coef, axes;  // which forms atom 2 carries before the save
  };
  const Case cases[] = {
      {1, 0, true, false}, {1, 0, false, true}, {1, 0, true, true},
      {1, 1, true, false}, {1, 1, false, true}, {1, 1, true, true},
      {6, 0, true, false}, {6, 0, false, true}, {6, 0, true, true},  // an old Input=generated file
      {6, 1, true, false}, {6, 1, false, true}, {6, 1, true, true},
  };
  const double coef[6] = {0.011, 0.012, 0.013, 0.001, 0.002, -0.003};
  const double axes[12] = {0.11, 0.12, 0.13, 1, 0, 0, 0, 0.6, 0.8, 0, -0.8, 0.6};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "boundary " << c.bndoption << " tfacton " << c.tfacton << " coef " << c.coef
                                    << " axes " << c.axes);
    buildnacl();
    bc.bndoption = c.bndoption;
    bc.tfacton = c.tfacton;
    bc.hastfac = 1;
    ASSERT_EQ(nalelip(12), 1);
    elip[1].tftype = 8;
    if (c.coef) std::copy(std::begin(coef), std::end(coef), elip[1].coef);
    if (c.axes) std::copy(std::begin(axes), std::end(axes), elip[1].eigen);
    const bool kept = c.tfacton ? c.axes : c.coef;
    std::string first = write("first.str");
    const std::string text = readfile(first);

    clearstructure();
    ASSERT_EQ(read(first), 0);
    EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
    EXPECT_EQ(bc.hastfac, kept ? 1u : 0u);
    if (kept && elip) {
      EXPECT_EQ(elip[1].tftype, 8);
      for (int k = 0; k < 6; ++k) EXPECT_EQ(elip[1].coef[k], c.tfacton ? 0.0 : coef[k]) << k;
      for (int k = 0; k < 12; ++k) EXPECT_EQ(elip[1].eigen[k], c.tfacton ? axes[k] : 0.0) << k;
    }
    EXPECT_EQ(readfile(write("second.str")), text);
  }
}

// ---- the order of the records

// The lines of a file in units that must stay together and in order: a group of one item
// (an atom with its records, a bond pair, a light, a plane with its points), or one line.
struct Unit {
  std::string queue;  // units of one queue keep their order
  std::vector<std::string> lines;
};

std::vector<Unit> units(const std::vector<std::string>& lines) {
  static const char* const opens[] = {"ATBAS1", "BOBAS1", "POBAS1", "FRTIT", "LGT1", "GENPL1", "GENCY1"};
  std::vector<Unit> out;
  std::map<int, std::size_t> open;  // scope -> unit index
  for (const std::string& line : lines) {
    const StrRecord* rec = strrecord(line.c_str());
    if (!rec) continue;
    int scope = static_cast<int>(rec->scope == StrScope::PlanePoint ? StrScope::Plane : rec->scope);
    bool opener = std::any_of(std::begin(opens), std::end(opens), [&](const char* k) { return !std::strcmp(k, rec->key); });
    if (rec->scope == StrScope::Once) {
      out.push_back({rec->key, {line}});
    } else if (opener || !open.count(scope)) {
      open[scope] = out.size();
      out.push_back({"scope" + std::to_string(scope), {line}});
    } else if (std::any_of(std::begin(opens), std::end(opens), [&](const char* k) {
                 const StrRecord* o = strrecordbykey(k);
                 return o && static_cast<int>(o->scope) == scope;
               })) {
      out[open[scope]].lines.push_back(line);
    } else {
      out.push_back({"scope" + std::to_string(scope), {line}});
    }
  }
  return out;
}

TEST_F(StrReader, RecordsInAnotherOrderReadTheSameStructure) {
  buildrich(RichVariant::Slice, dir.path());
  std::string path = write("rich.str");
  const std::string text = readfile(path);
  std::vector<std::string> written = readlines(path);
  ASSERT_EQ(written.back(), "    ");
  written.pop_back();  // the closing line stays last
  std::vector<Unit> all = units(written);

  // GNIN1, GNNM1 and GNNM2 come first; so do the records whose values SOLFC1 takes over.
  std::vector<std::string> first = {"GNIN1", "GNNM1", "GNNM2", "GNIN7", "GNIN8", "GNFP7"};
  std::vector<std::string> shuffled = {"ORUNIV2"};
  std::map<std::string, std::vector<Unit>> queues;
  std::vector<std::string> order;
  for (const Unit& u : all) {
    if (std::find(first.begin(), first.end(), u.queue) != first.end()) {
      shuffled.insert(shuffled.end(), u.lines.begin(), u.lines.end());
      continue;
    }
    if (!queues.count(u.queue)) order.push_back(u.queue);
    queues[u.queue].push_back(u);
  }
  // A random merge of the queues, each keeping its own order.
  std::mt19937 random(20260112);
  std::map<std::string, std::size_t> next;
  std::vector<std::string> pending = order;
  while (!pending.empty()) {
    std::size_t pick = random() % pending.size();
    const std::string q = pending[pick];
    const Unit& u = queues[q][next[q]++];
    shuffled.insert(shuffled.end(), u.lines.begin(), u.lines.end());
    if (next[q] == queues[q].size()) pending.erase(pending.begin() + static_cast<long>(pick));
  }
  shuffled.push_back("    ");
  std::string moved = joinlines(shuffled);
  ASSERT_NE(moved, text);

  clearstructure();
  EXPECT_EQ(rewritten(put("shuffled.str", moved)), text);
  EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
}

TEST_F(StrReader, UnknownRecordsChangeNothing) {
  buildrich(RichVariant::Forms, dir.path());
  std::vector<std::string> lines = readlines(write("rich.str"));
  const std::string text = joinlines(lines);
  ASSERT_EQ(lines.back(), "    ");

  std::vector<std::string> edited = lines;
  edited.insert(edited.begin() + 5, "FOOBAR 1");
  edited.insert(edited.begin() + 40, "");
  edited.insert(edited.begin() + 41, "ATBAS9 1 2 3");
  std::string last = joinlines(edited);
  last.pop_back();  // no line end after the closing line
  clearstructure();
  EXPECT_EQ(rewritten(put("edited.str", last)), text);
  EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
}

TEST_F(StrReader, FirstLineDecidesTheLayout) {
  buildnacl();
  std::vector<std::string> lines = readlines(write("nacl.str"));
  struct Case {
    const char* first;
    bool read;
    const char* message;  // shown before the read error, or null
  };
  const Case cases[] = {
      {"ORUNIV2 written by hand", true, nullptr},
      // the previous layout: the title, then no version number on the third line
      {"ORUNIV 4.5", false, "Error reading data file - line: 3"},
      {"OWIN Quartz", false, nullptr},  // an OWIN file it is not
      {"oruniv2", false, nullptr},  // the oldest layout, whose numbers these lines are not
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    std::vector<std::string> file = lines;
    file[0] = c.first;
    clearstructure();
    ui.clear();
    EXPECT_EQ(read(put("layout.str", joinlines(file))), c.read ? 0 : 1);
    if (!c.read) {
      ASSERT_EQ(ui.shown.size(), c.message ? 2u : 1u);
      if (c.message) {
        EXPECT_EQ(ui.shown[0].text, c.message);
      }
      EXPECT_EQ(ui.shown.back().text, readfailed);
    } else {
      EXPECT_TRUE(ui.shown.empty());
      EXPECT_EQ(bc.natom, 2);
    }
  }
}

// ---- failures leave the structure as it was

class StrReaderFailure : public StrReader {
 protected:
  // NaCl read from its file, calculated as far as the tests need: a few generated atoms.
  void SetUp() override {
    StrReader::SetUp();
    buildnacl();
    naclfile = write("nacl.str");
    clearstructure();
    ASSERT_EQ(read(naclfile), 0);
    ASSERT_EQ(nalgnatom(100), 1);
    bc.ngnatom = 3;
    gnatom[2].key = 1234567;
    wxgen.datastate = 2;
    std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", naclfile.c_str());
    before = readfile(naclfile);
    inatbefore = inat;
    ui.clear();
  }
  // The structure is NaCl still, with its generated atoms.
  void expectunchanged() {
    EXPECT_EQ(wxgen.datastate, 2);
    EXPECT_EQ(inat, inatbefore);
    EXPECT_EQ(bc.natom, 2);
    EXPECT_STREQ(wxgen.title, "Sodium chloride (rock salt), NaCl");
    ASSERT_NE(gnatom, nullptr);
    EXPECT_EQ(bc.ngnatom, 3);
    EXPECT_EQ(gnatom[2].key, 1234567);
    EXPECT_EQ(readfile(write("after.str")), before);
  }
  std::string naclfile, before;
  _inat* inatbefore = nullptr;
};

TEST_F(StrReaderFailure, FileThatCannotBeOpened) {
  EXPECT_EQ(read(dir.file("none.str")), 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "File open for read failed");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  expectunchanged();
}

TEST_F(StrReaderFailure, EmptyFile) {
  EXPECT_EQ(read(put("empty.str", "")), 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, readfailed);
  expectunchanged();
}

TEST_F(StrReaderFailure, DamagedLineAnsweredWithCancel) {
  std::vector<std::string> lines = readlines(naclfile);
  std::string gnin1 = recordlines(lines, "GNIN1")[0];
  lines[3] = "GNIN1  1 1 7 0 0 0 0 0 0";  // nine values
  for (int answer : {MB_CANCEL, MB_OK}) {
    SCOPED_TRACE(answer);
    ui.clear();
    ui.answers = {answer};
    std::string path = put("bad.str", joinlines(lines));
    EXPECT_EQ(read(path), answer == MB_CANCEL ? 1 : 0);
    ASSERT_GE(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "File read error: GNIN1  1 1 7 0 0 0 0\n - OK to continue, CANCEL to abort");
    EXPECT_EQ(ui.shown[0].caption, "");
    EXPECT_EQ(ui.shown[0].style, MB_OK | MB_CANCEL);
    if (answer == MB_CANCEL) {
      ASSERT_EQ(ui.shown.size(), 2u);
      EXPECT_EQ(ui.shown[1].text, readfailed);
      expectunchanged();
    } else {
      // OK goes on: the rest of the file is read, without the values of the bad line.
      EXPECT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(bc.natom, 2);
      EXPECT_EQ(bc.bndoption, 0);
      EXPECT_EQ(wxgen.datastate, 0);
    }
  }
}

TEST_F(StrReader, CancelOnAnEmptyStructureKeepsDataStateZero) {
  buildnacl();
  std::vector<std::string> lines = readlines(write("nacl.str"));
  lines[3] = "GNIN1  1 1 7 0 0 0 0 0 0";
  clearstructure();
  ui.answers = {MB_CANCEL};
  EXPECT_EQ(read(put("bad.str", joinlines(lines))), 1);
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[1].text, readfailed);
  EXPECT_EQ(wxgen.datastate, 0);
  EXPECT_EQ(bc.natom, 0);
  EXPECT_EQ(inat, nullptr);
}

TEST_F(StrReaderFailure, MemoryRunningOut) {
  for (int nth : {1, 2}) {  // the input atoms, then the input bonds
    SCOPED_TRACE(nth);
    ui.clear();
    failallocation(nth);
    EXPECT_EQ(read(naclfile), 1);
    failallocation(0);
    ASSERT_GE(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown.back().text, readfailed);
    expectunchanged();
  }
}

// Damaged files: whatever they hold, nothing is written past a table, the user is told, and a
// file that is not read leaves the structure as it was.
TEST_F(StrReaderFailure, GarbageAfterTheMagicLine) {
  std::string garbage = "ORUNIV2\n";
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) garbage += static_cast<char>(random() % 256);
  EXPECT_EQ(read(put("garbage.str", garbage)), 1);
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown[0].text.rfind("The data file ends early - line: ", 0), 0u);
  EXPECT_TRUE(ui.sawText(readfailed));
  expectunchanged();
}

TEST_F(StrReaderFailure, BinaryGarbage) {
  std::string garbage;
  std::mt19937 random(11);
  for (int i = 0; i < 20000; ++i) garbage += static_cast<char>(random() % 256);
  garbage[0] = 'X';
  EXPECT_EQ(read(put("garbage.bin", garbage)), 1);
  EXPECT_TRUE(ui.sawText(readfailed));
  expectunchanged();
}

struct DamageCase {
  const char* name;
  std::vector<std::string> (*edit)(std::vector<std::string>);
  std::vector<std::string> messages;  // shown, in order
  int answer;                         // to the first one
  bool read;
};

std::vector<std::string> replacecount(std::vector<std::string> lines, const std::string& key, const std::string& with) {
  for (std::string& l : lines)
    if (l.compare(0, key.size(), key) == 0) l = with;
  return lines;
}

std::vector<std::string> addlines(std::vector<std::string> lines, const std::string& line, int n) {
  lines.insert(lines.end() - 1, static_cast<std::size_t>(n), line);
  return lines;
}

const std::string mismatch = "Counts in the data file do not match its records:\n";

const DamageCase damages[] = {
    {"more atoms announced than present",
     [](std::vector<std::string> l) { return replacecount(l, "GNNM1", "GNNM1  5 1 0 0 6 24 0 1 0 2"); },
     {mismatch + "input atoms: 5 announced, 2 read\n - OK to continue, CANCEL to abort"}, MB_OK, true},
    {"fewer atoms announced than present, cancelled",
     [](std::vector<std::string> l) { return replacecount(l, "GNNM1", "GNNM1  1 1 0 0 6 24 0 1 0 2"); },
     {mismatch + "input atoms: 1 announced, 2 read\n - OK to continue, CANCEL to abort", readfailed}, MB_CANCEL,
     false},
    {"a huge count",
     [](std::vector<std::string> l) { return replacecount(l, "GNNM1", "GNNM1  2147483647 -5 0 0 6 24 0 1 0 2"); },
     {mismatch + "input atoms: 2147483647 announced, 2 read\ninput bonds: -5 announced, 1 read\n"
                 " - OK to continue, CANCEL to abort"},
     MB_OK, true},
    {"300 operator lines",
     [](std::vector<std::string> l) { return addlines(replacecount(l, "GNNM1", "GNNM1  2 1 0 0 6 300 0 1 0 2"), "SYMXYZ x,y,z", 276); },
     {"Limit reached for symmetry operators: 192"}, MB_OK, true},
    {"30 boundary forms",
     [](std::vector<std::string> l) { return addlines(replacecount(l, "GNNM1", "GNNM1  2 1 0 0 30 24 0 1 0 2"), "FMBND  1 1 1 2.0", 24); },
     {"Limit reached for boundary forms: 20"}, MB_OK, true},
    {"12 lights",
     [](std::vector<std::string> l) {
       l = replacecount(l, "GNNM1", "GNNM1  2 1 0 0 6 24 0 1 0 12");
       for (int k = 0; k < 10; ++k) {
         l = addlines(l, "LGT1  1 1 1 1 0 0", 1);
         l = addlines(l, "LGT2  0.5 0.5 0.5 1", 1);
       }
       return l;
     },
     {"Limit reached for lights: 8"}, MB_OK, true},
    {"a line of 5000 characters",
     [](std::vector<std::string> l) {
       l.insert(l.begin() + 4, "TITL   " + std::string(5000, 'x'));
       l.insert(l.begin() + 5, std::string(5000, '7'));
       l.insert(l.begin() + 6, "GNIN2  0 1 1 1 1 1 1 0 0 0" + std::string(4980, ' ') + " 5");
       return l;
     },
     {}, MB_OK, true},
    {"an atom record before any atom",
     [](std::vector<std::string> l) {
       l.insert(l.begin() + 4, "ATBAS2 15 0 1 0 0 0 0.1 0 0 0 0 0 0");
       l.insert(l.begin() + 4, "BOBAS2 15 0 1 0 0 0 0 0 0");
       l.insert(l.begin() + 4, "GENPL2 1 2 3");
       l.insert(l.begin() + 4, "XXM1 1 2 3 4 5 6");
       l.insert(l.begin() + 4, "ATVEC 1 2 3 4");
       return l;
     },
     {}, MB_OK, true},
};

class StrReaderDamage : public StrReader, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StrReaderDamage, ClearMessageAndNothingPastTheTables) {
  const DamageCase& c = GetParam();
  buildnacl();
  std::vector<std::string> lines = c.edit(readlines(write("nacl.str")));
  clearstructure();
  ui.answers = {c.answer};
  EXPECT_EQ(read(put("damaged.str", joinlines(lines))), c.read ? 0 : 1);
  std::vector<std::string> shown;
  for (const auto& s : ui.shown) shown.push_back(s.text);
  EXPECT_EQ(shown, c.messages);
  if (c.read) {
    EXPECT_EQ(bc.natom, 2);
    EXPECT_LE(bc.nsymop, MAXSYMOP);
    EXPECT_LE(bc.nformbnd, MAXFORM);
    EXPECT_LE(wxgen.nlights, MAXLIGHTS);
    EXPECT_LE(std::strlen(wxgen.title), 80u);
    write("damaged-again.str");
  } else {
    EXPECT_EQ(inat, nullptr);
    EXPECT_EQ(bc.natom, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, StrReaderDamage, ::testing::ValuesIn(damages),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(StrReader, LongLinesAreReadWhole) {
  buildnacl();
  std::vector<std::string> lines = readlines(write("nacl.str"));
  lines[2] = "TITL   " + std::string(300, 'T') + " end";
  clearstructure();
  ASSERT_EQ(read(put("long.str", joinlines(lines))), 0);
  EXPECT_EQ(std::string(wxgen.title), std::string(80, 'T'));  // the title keeps 80 characters
  EXPECT_EQ(bc.natom, 2);
}

}  // namespace
