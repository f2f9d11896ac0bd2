// The DBWS and LHPM reader: control files by hand in the fixed columns of the two programs,
// the two atom-line forms, the anisotropic line, the phase choice, and the retry of a DBWS
// file in the older layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "import/dbws.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::DataSetChoice;

// Fields of eight columns.
std::string f8(std::initializer_list<double> values) {
  std::string s;
  for (double v : values) {
    char buf[32];
    // Each value fills eight columns with no separator. That holds from -99.9999 to 999.9999; a
    // longer number such as 1000 would push the fields after it to the right.
    std::snprintf(buf, sizeof buf, "%8.4f", v);
    s += buf;
  }
  return s + "\n";
}

// The last two members have defaults, so a brace list may stop at occ and still gives the newer
// line form with zero anisotropic values.
struct DbwsAtom {
  const char* label;
  const char* type;
  double x, y, z, b, occ;
  std::string aniso = f8({0, 0, 0, 0, 0, 0});
  bool older = false;
};

struct DbwsPhase {
  std::string name = "phase one";
  std::string symbol = "P 21/c";
  std::vector<DbwsAtom> atoms;
  std::string cell = f8({5, 6, 7, 90, 100, 90});
};

// kind 0 DBWS, 1 LHPM; v are the six control values of line 2.1.
std::string control(int kind, const std::vector<DbwsPhase>& phases, int v1 = 3, int v2 = 1, bool longtail = true) {
  const bool dbws = kind == 0;
  char head[64];
  // Six fields of four columns. The third is the phase count, taken from the list so that it
  // agrees with the blocks written below.
  std::snprintf(head, sizeof head, "%4d%4d%4d%4d%4d%4d\n", v1, v2, static_cast<int>(phases.size()), 1, 0, 0);
  std::string s = "title line\n" + std::string(head) + "0\n  1.5406\n   0\n       5\n10.0 0.02 100.0\n";
  for (const DbwsPhase& p : phases) {
    char n[8];
    std::snprintf(n, sizeof n, "%4d\n", static_cast<int>(p.atoms.size()));
    s += p.name + "\n" + n + p.symbol + "\n";
    for (const DbwsAtom& a : p.atoms) {
      char line[96];
      // Both forms put 16 columns ahead of x, so the numbers start in column 17 either way; only
      // the place of the type differs, columns 5-8 here and 11-14 in the other.
      if (a.older)
        std::snprintf(line, sizeof line, "%-4s%-4s        %8.4f%8.4f%8.4f%8.4f%8.4f\n", a.label, a.type, a.x, a.y, a.z,
                      a.b, a.occ);
      else
        std::snprintf(line, sizeof line, "%-4s %4d %-4s  %8.4f%8.4f%8.4f%8.4f%8.4f\n", a.label, 1, a.type, a.x, a.y,
                      a.z, a.b, a.occ);
      s += line;
      // DBWS takes four lines for an atom where LHPM takes two: one more after the atom line and
      // one more after the anisotropic line.
      if (dbws) s += "                    0.0     0.0     0.0     0.0     0.0\n";
      s += a.aniso;
      if (dbws) s += f8({0, 0, 0, 0, 0, 0});
    }
    const std::string two = f8({0, 0}), six = f8({0, 0, 0, 0, 0, 0}), three = f8({0, 0, 0});
    // The tail of a phase, with the cell in the middle. DBWS has a second line after each of the
    // five, ten against five for LHPM, so one line too many or too few before the cell would shift
    // it.
    s += two + (dbws ? two : "") + six + (dbws ? six : "") + p.cell + (dbws ? six : "") + three + (dbws ? three : "") +
         three + (dbws ? three : "");
    // Leaving these four lines out gives the older layout, which Failures uses to bring up the
    // retry question.
    if (dbws && longtail) s += three + three + three + three;
    // Two lines for each atom and five more for the phase, so a phase of two atoms gets nine.
    if (!dbws && v1 <= 2) {
      for (std::size_t k = 0; k < p.atoms.size(); ++k) s += f8({0, 0, 0, 0, 0}) + six;
      s += f8({0}) + f8({0}) + six + three + three;
    }
  }
  return s;
}

// The reader opens the file by its name.
class Dbws : public imptest::ReaderTest {
 protected:
  bool readdbws(int kind, const std::string& text) {
    const std::string path = dir.file("in.dbw");
    imptest::writefile(path, text);
    // qdbws is given neither text nor path, so the name has to be in wxgen.impfile before the
    // call.
    std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
    return qdbws(kind, 1);
  }
};

TEST_F(Dbws, OnePhase) {
  DbwsPhase p;
  p.atoms = {{"C1", "C", 0.1, 0.2, 0.3, 0.5, 1.0}, {"O1", "O", 0.4, 0.2, 0.3, 0.7, 0.0}};
  // Both layouts must give the same structure. The title expected is the phase name, not the
  // "title line" that heads the file.
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    ui.clear();
    ASSERT_TRUE(readdbws(kind, control(kind, {p})));
    EXPECT_EQ(std::string(wxgen.title), "phase one");
    EXPECT_EQ(bc.sgno, 14);
    EXPECT_DOUBLE_EQ(bc.cellabc[1], 6.0);
    EXPECT_DOUBLE_EQ(bc.cellang[1], 100.0);
    ASSERT_EQ(bc.natom, 2);
    EXPECT_EQ(label(1), "O1");
    EXPECT_EQ(inat[1].type, 8);
    EXPECT_DOUBLE_EQ(inat[1].xyz[0], 0.4);
    ASSERT_NE(elip, nullptr);
    EXPECT_EQ(elip[1].tftype, 6);
    EXPECT_DOUBLE_EQ(elip[1].coef[0], 0.7);
  }
  // LHPM with V1 = 2 has lines after every phase.
  ASSERT_TRUE(readdbws(1, control(1, {p}, 2)));
  EXPECT_EQ(bc.natom, 2);
}

TEST_F(Dbws, AtomLines) {
  struct Case {
    const char* what;
    DbwsAtom atom;
    int type, tftype;
    double first;
  } cases[] = {
      {"type in columns 11-14", {"X1", "O", 0.1, 0.2, 0.3, 0.5, 1.0}, 8, 6, 0.5},
      {"older form, type in columns 5-8", {"X1", "S", 0.1, 0.2, 0.3, 0.5, 1.0, f8({0, 0, 0, 0, 0, 0}), true}, 16, 6, 0.5},
      {"first anisotropic 0 keeps B", {"X1", "O", 0.1, 0.2, 0.3, 0.5, 1.0, f8({0, 0.2, 0, 0, 0, 0})}, 8, 6, 0.5},
      {"second 0: B is the first", {"X1", "O", 0.1, 0.2, 0.3, 0.5, 1.0, f8({0.9, 0, 0, 0, 0, 0})}, 8, 6, 0.9},
      {"anisotropic", {"X1", "O", 0.1, 0.2, 0.3, 0.5, 1.0, f8({0.01, 0.02, 0.03, 0, 0, 0})}, 8, 0, 0.01},
  };
  // A tftype of 6 goes with B in coef[0], a tftype of 0 with the first anisotropic value there.
  // With 0.9 first and 0 second the atom stays at 6, but 0.9 replaces the 0.5 of the atom line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DbwsPhase p;
    p.atoms = {c.atom};
    ASSERT_TRUE(readdbws(0, control(0, {p})));
    ASSERT_EQ(bc.natom, 1);
    EXPECT_EQ(inat[0].type, c.type);
    // 0.1 * 3 is not exactly 0.3 in binary; the few units in the last place that EXPECT_DOUBLE_EQ
    // allows cover the difference.
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(inat[0].xyz[k], 0.1 * (k + 1));
    ASSERT_NE(elip, nullptr);
    EXPECT_EQ(elip[0].tftype, c.tftype);
    EXPECT_DOUBLE_EQ(elip[0].coef[0], c.first);
  }
}

TEST_F(Dbws, PhaseChoice) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  DbwsPhase p1, p2, p3;
  p1.name = "first";
  p1.atoms = {{"C1", "C", 0.1, 0.2, 0.3, 0.5, 1.0}};
  p2.name = "second";
  p2.symbol = "F m -3 m";
  p2.cell = f8({5.64, 5.64, 5.64, 90, 90, 90});
  p2.atoms = {{"NA", "NA", 0, 0, 0, 0.5, 1.0}, {"CL", "CL", 0.5, 0.5, 0.5, 0.5, 1.0}};
  p3.name = "third";
  p3.atoms = {{"O1", "O", 0.1, 0.2, 0.3, 0.5, 1.0}};
  DataSetChoice::chosen = 2;
  DataSetChoice::opened = 0;
  ASSERT_TRUE(readdbws(0, control(0, {p1, p2, p3})));
  EXPECT_EQ(DataSetChoice::opened, 1);
  EXPECT_EQ(getxdatnam(1), "first");
  EXPECT_EQ(std::string(wxgen.title), "second");
  EXPECT_EQ(bc.sgno, 225);
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(inat[1].type, 17);

  // A choice of 0 makes the read fail; group 225 must still be there from the phase chosen before.
  DataSetChoice::chosen = 0;
  EXPECT_FALSE(readdbws(0, control(0, {p1, p2, p3})));
  abandonimport();
  EXPECT_EQ(bc.sgno, 225);

  // Twelve phases: ten are read, and said on each pass.
  std::vector<DbwsPhase> twelve(12, p1);
  DataSetChoice::chosen = 10;
  ui.clear();
  ASSERT_TRUE(readdbws(1, control(1, twelve)));
  int n = 0;
  for (const auto& s : ui.shown) n += s.text == " Number of phases larger than 10 - excess ignored";
  EXPECT_EQ(n, 2);
}

TEST_F(Dbws, Failures) {
  DbwsPhase p;
  p.atoms = {{"C1", "C", 0.1, 0.2, 0.3, 0.5, 1.0}, {"O1", "O", 0.4, 0.2, 0.3, 0.7, 1.0}};
  const std::string dbws = control(0, {p});
  const std::string lhpm = control(1, {p});
  // The count still says two atoms, but the text ends just before the line of O1, so the lines run
  // out within the atoms.
  const std::string cut = lhpm.substr(0, lhpm.find("O1"));

  struct Case {
    const char* what;
    int kind;
    std::string text;
    std::vector<int> answers;
    bool result;
    std::vector<std::string> messages;
  } cases[] = {
      {"LHPM cut in the atoms", 1, cut, {}, false, {"Error reading file - line: 11.410000"}},
      {"LHPM huge atom count", 1, "title\n   3   1   1   1   0   0\n0\n1.5\n   0\n       5\n10\nname\n9999\nP 1\n", {},
       false, {"Error reading file - line: 11.410000"}},
      // Without the four lines of the newer layout: read again in the older one.
      {"DBWS older layout", 0, control(0, {p}, 3, 1, false), {MB_OK}, true,
       {"Error reading file - line: 11.930000 - do you want to try again assuming old (9002) format?"}},
      {"DBWS retry refused", 0, control(0, {p}, 3, 1, false), {MB_CANCEL}, false,
       {"Error reading file - line: 11.930000 - do you want to try again assuming old (9002) format?"}},
      // The older layout fails too: said once and given up.
      {"DBWS fails in both", 0, dbws.substr(0, dbws.find("O1")), {MB_OK}, false,
       {"Error reading file - line: 11.410000 - do you want to try again assuming old (9002) format?",
        "Error reading file - line: 11.410000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calctest::freshstructure();
    // A good structure of two atoms is read first, so that a failed read has something to leave in
    // place; its messages are cleared before the case itself runs.
    ASSERT_TRUE(readdbws(0, dbws));
    ui.clear();
    for (int a : c.answers) ui.answers.push_back(a);
    EXPECT_EQ(readdbws(c.kind, c.text), c.result);
    // This has to stop the test on a mismatch, because the next loop indexes ui.shown by the
    // number of expected messages.
    ASSERT_EQ(ui.shown.size(), c.messages.size());
    for (std::size_t k = 0; k < c.messages.size(); ++k) EXPECT_EQ(ui.shown[k].text, c.messages[k]);
    if (c.result) {
      EXPECT_EQ(bc.natom, 2);
      continue;
    }
    // The refused retry is the one failing case whose last message is the question itself, and
    // that has an empty caption. The others end with the plain error, captioned "Error".
    EXPECT_EQ(ui.shown.back().caption, c.kind == 0 && c.messages.size() == 1 ? "" : "Error");
    abandonimport();
    EXPECT_EQ(bc.natom, 2);
    EXPECT_EQ(bc.sgno, 14);
  }
}

}  // namespace
