// Symmetry input without windows: the option loop over scripted dialogs, the point groups, the
// space-group dialog's list of settings (HALL.DAT) and its OK, and the custom operators.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "symmetry/customsym.h"
#include "symmetry/groupfields.h"
#include "symmetry/pointgroup.h"
#include "symmetry/sgservice.h"
#include "symmetry/symnote.h"
#include "symmetry/symoption.h"
#include "tests/support/bcguard.h"
#include "tests/support/tempdir.h"

namespace {

// Dialogs that record their openings and run a script on each.
class ScriptedSymmetryDialogs : public SymmetryDialogs {
 public:
  std::vector<std::string> opened;
  // The value returned here is what the dialog method hands back to getsymmetry. The default 0
  // leaves the record alone, so a test scripts only the dialogs it cares about.
  std::function<int(const std::string&)> act = [](const std::string&) { return 0; };
  int spacegroup() override { return run("spacegroup"); }
  int pointgroup() override { return run("pointgroup"); }
  int cartesian() override { return run("cartesian"); }
  int custom() override { return run("custom"); }
  int option() override { return run("option"); }

 private:
  // The entry holds bc.symopt as it was when the dialog opened, because it is written before the
  // script runs. A change made by the script shows only in the next entry, so "option:0" means the
  // dialog was opened with the option still 0.
  int run(const std::string& name) {
    opened.push_back(name + ":" + std::to_string(bc.symopt));
    return act(name);
  }
};

std::vector<std::string> messagetexts(const ScriptedUi& ui) {
  std::vector<std::string> out;
  for (const auto& s : ui.shown) out.push_back(s.text);
  return out;
}

// A record whose boundary leaves the symmetry in use.
struct LoopGuard : BcGuard {
  LoopGuard() { bc.bndoption = Boundary::unitcell; }
};

const char* const NoSymmetryQuestion = "Current option is to use no symmetry - do you want to change ?";
const char* const MustSelectQuestion =
    "A symmetry option must be selected - do you want to select No symmetry (molecule) ?";

TEST(Getsymmetry, OptionsWithoutADialogOrWithOnlyTheQuestion) {
  LoopGuard guard;
  ScopedScriptedUi ui;
  ScriptedSymmetryDialogs dialogs;
  // An option value with no dialog behind it: the loop has to end without opening or asking
  // anything.
  bc.symopt = 7;
  getsymmetry(dialogs);
  EXPECT_TRUE(dialogs.opened.empty());
  EXPECT_TRUE(ui.shown.empty());

  bc.symopt = SymOption::nosymmetry;
  std::strcpy(bc.sghm, "P 21/c");
  // No here means "do not change". The stored symbol has to survive it: this path must not write
  // P1 over "P 21/c".
  ui.answers = {MB_NO};
  getsymmetry(dialogs);
  EXPECT_TRUE(dialogs.opened.empty());
  EXPECT_EQ(messagetexts(ui), std::vector<std::string>{NoSymmetryQuestion});
  EXPECT_EQ(bc.symopt, SymOption::nosymmetry);
  EXPECT_STREQ(bc.sghm, "P 21/c");
}

TEST(Getsymmetry, NewStructureCancelAsksAndNoReopens) {
  LoopGuard guard;
  ScopedScriptedUi ui;
  ScriptedSymmetryDialogs dialogs;
  bc.symopt = SymOption::notchosen;
  int cancels = 0;
  // The comma expression returns bc.symopt as it stands, so the loop gets back the option it
  // already had, still 0, which counts as a cancel.
  dialogs.act = [&](const std::string& name) { return name == "option" ? (cancels++, bc.symopt) : 0; };
  // No to the first question reopens the option dialog, and Yes to the second ends the loop. That
  // is why both the opening and the question are expected twice.
  ui.answers = {MB_NO, MB_YES};
  getsymmetry(dialogs);
  EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"option:0", "option:0"}));
  EXPECT_EQ(messagetexts(ui), (std::vector<std::string>{MustSelectQuestion, MustSelectQuestion}));
  // Yes: no symmetry for a molecule, all three symbols
  EXPECT_EQ(bc.symopt, SymOption::nosymmetry);
  EXPECT_EQ(bc.ptgsym, 1u);
  EXPECT_STREQ(bc.sghm, "P1");
  EXPECT_STREQ(bc.ptgroup, "1");
  EXPECT_STREQ(bc.schoenflies, "C1");
  EXPECT_EQ(bc.nsymop, 1);
  EXPECT_STREQ(bc.symop[0], "X,Y,Z;");
}

TEST(Getsymmetry, ChangeOptionGoesThroughTheOptionDialog) {
  LoopGuard guard;
  ScopedScriptedUi ui;
  ScriptedSymmetryDialogs dialogs;
  bc.symopt = SymOption::shubnikov;
  // the notebook goes back, the option dialog (showing option 1) picks the point groups,
  // whose dialog ends with OK
  dialogs.act = [&](const std::string& name) {
    // The script leaves the option at 0, yet the option dialog is expected to open with 1. The
    // loop itself puts the 1 there after the notebook goes back from 11.
    if (name == "spacegroup") bc.symopt = SymOption::notchosen;
    // The value returned by the option dialog becomes the option before the next dialog opens,
    // hence "pointgroup:2" in the expected list.
    if (name == "option") return 2;
    if (name == "pointgroup") bc.symopt = SymOption::pointgroup;
    return 1;
  };
  getsymmetry(dialogs);
  EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"spacegroup:11", "option:1", "pointgroup:2"}));
  EXPECT_EQ(bc.symopt, SymOption::pointgroup);
  EXPECT_TRUE(ui.shown.empty());
}

TEST(Getsymmetry, NoSymmetryForACrystalThenTheQuestion) {
  LoopGuard guard;
  ScopedScriptedUi ui;
  ScriptedSymmetryDialogs dialogs;
  std::strcpy(bc.ptgroup, "mmm");
  std::strcpy(bc.schoenflies, "D2h");
  // The script runs the dialog's real OK code, so the record is changed as in use. The loop then
  // goes round again, finds no symmetry chosen and asks its question, and No ends it.
  dialogs.act = [&](const std::string& name) { return name == "option" ? symoptionok(4, 0) : 0; };
  ui.answers = {MB_NO};
  getsymmetry(dialogs);
  EXPECT_EQ(messagetexts(ui), std::vector<std::string>{NoSymmetryQuestion});
  EXPECT_EQ(bc.symopt, SymOption::nosymmetry);
  EXPECT_STREQ(bc.sghm, "P1");
  // Only the space-group symbol becomes P1 on this path. The point-group symbols stay, unlike the
  // molecule case above, where all three are rewritten.
  EXPECT_STREQ(bc.ptgroup, "mmm");
  EXPECT_STREQ(bc.schoenflies, "D2h");
}

TEST(Getsymmetry, InputAtomsBoundary) {
  LoopGuard guard;
  ScopedScriptedUi ui;
  ScriptedSymmetryDialogs dialogs;
  bc.symopt = SymOption::spacegroup;
  bc.bndoption = Boundary::inputatoms;
  // No keeps the boundary, and with it the loop ends before a dialog opens, although a space group
  // is chosen.
  ui.answers = {MB_NO};
  getsymmetry(dialogs);
  EXPECT_TRUE(dialogs.opened.empty());
  EXPECT_EQ(bc.bndoption, Boundary::inputatoms);
  // Yes switches the boundary to molecule, and the same call goes on to the dialog of the stored
  // option 1.
  ui.answers = {MB_YES};
  getsymmetry(dialogs);
  EXPECT_EQ(bc.bndoption, Boundary::molecule);
  EXPECT_EQ(bc.transoff[0] + bc.transoff[1] + bc.transoff[2], 3);
  EXPECT_EQ(dialogs.opened, std::vector<std::string>{"spacegroup:1"});
}

std::vector<std::string> symops() {
  std::vector<std::string> out;
  for (int i = 0; i < bc.nsymop; ++i) out.emplace_back(bc.symop[i]);
  return out;
}

// The group number is the only input. From it setsympoint fills the space-group number (with a
// setting such as "3:c" where one is needed), both symbols and the operators. The symbols are
// padded with blanks to five characters, so comparisons must include the blanks.
TEST(Setsympoint, RepresentativeGroups) {
  struct Case {
    int number;
    const char* sgnumber;
    const char* schoenflies;
    const char* ptgroup;
    std::vector<std::string> ops;
  } cases[] = {
      {3, "3:c", "C2   ", "2    ", {"X,Y,Z", "-X,-Y,Z"}},
      {4, "6", "Cs   ", "m    ", {"X,Y,Z", "X,-Y,Z"}},
      {5, "10", "C2h  ", "2/m  ", {"X,Y,Z", "-X,Y,-Z"}},
      {1, "1", "C1   ", "1    ", {"X,Y,Z"}},
      {10, "147", "C3I  ", "B3   ", {"X,Y,Z", "-Y,X-Y,Z", "-X+Y,-X,Z"}},
      // outside the table (an older file): taken as 1
      {0, "1", "C1   ", "1    ", {"X,Y,Z"}},
      {33, "1", "C1   ", "1    ", {"X,Y,Z"}},
  };
  for (const Case& c : cases) {
    BcGuard guard;
    ScopedScriptedUi ui;
    bc.ptgroupno = c.number;
    setsympoint();
    EXPECT_STREQ(bc.sgnumber, c.sgnumber) << c.number;
    EXPECT_STREQ(bc.schoenflies, c.schoenflies) << c.number;
    EXPECT_STREQ(bc.ptgroup, c.ptgroup) << c.number;
    EXPECT_EQ(symops(), c.ops) << c.number;
    // The corrected number is written back: 0 and 33 both leave 1 in the record, while 1 to 32
    // stay as given.
    EXPECT_EQ(bc.ptgroupno, c.number >= 1 && c.number <= 32 ? c.number : 1);
  }
}

TEST(Setsympoint, EveryRowBuildsItsGroup) {
  for (int n = 1; n <= NPOINTGROUPS; ++n) {
    BcGuard guard;
    ScopedScriptedUi ui;
    bc.ptgroupno = n;
    setsympoint();
    EXPECT_FALSE(ui.sawText("Point-group assignment failed")) << n;
    // Group numbers count from 1 and the table from 0, so group n is row n - 1.
    EXPECT_EQ(bc.sgno, PointGroups[n - 1].sgno);
    EXPECT_EQ(std::strlen(bc.schoenflies), 5u);
    EXPECT_EQ(std::strlen(bc.ptgroup), 5u);
  }
}

// ---- the settings list

std::string shippedHallDat() { return std::string(ORVEX_SOURCE_DIR) + "/data/HALL.DAT"; }

// The fields are cut by column and then stripped of outer blanks; blanks inside a symbol stay. The
// Hall symbol occupies columns 29 to 46, 18 characters, so the last case ends at "and". A line
// that stops early gives empty fields.
TEST(Halldat, ColumnsOfALine) {
  struct Case {
    const char* line;
    HallLine fields;
  } cases[] = {
      {"   15:b1      C 1 2/c 1     -C 2yc", {"15:b1", "C 1 2/c 1", "-C 2yc"}},
      {"   15:b1      C 1 2/c 1", {"15:b1", "C 1 2/c 1", ""}},
      {"   15", {"15", "", ""}},
      {"", {"", "", ""}},
      {"   227:2      F d -3 m:2    -F 4vw 2vw 3   and more beyond column 46",
       {"227:2", "F d -3 m:2", "-F 4vw 2vw 3   and"}},
  };
  for (const Case& c : cases) {
    HallLine f = halllinefields(c.line);
    EXPECT_EQ(f.number, c.fields.number) << c.line;
    EXPECT_EQ(f.hm, c.fields.hm) << c.line;
    EXPECT_EQ(f.hall, c.fields.hall) << c.line;
  }
}

TEST(Halldat, PreselectedLine) {
  struct Case {
    const char* number;
    const char* first;
  } cases[] = {{"15", "15:b1"}, {"15:c1", "15:c1"}, {"", "1"}, {"150", "150"}, {"14:c3", "14:c3"}, {"999", "1"}};
  // A bare number picks its first setting, "15" giving "15:b1", and a number with a setting picks
  // exactly that line. An empty or unknown number falls back to the first line.
  for (const Case& c : cases) {
    HallList list;
    ASSERT_TRUE(readhalldat(shippedHallDat(), c.number, list));
    ASSERT_EQ(list.lines.size(), 530u);
    EXPECT_EQ(halllinefields(list.lines[list.selected]).number, c.first) << c.number;
  }
  HallList list;
  EXPECT_FALSE(readhalldat("/nonexistent/HALL.DAT", "15", list));
}

TEST(Halldat, LongLinesBinaryBytesAndLineEnds) {
  TempDir dir;
  const std::string path = dir.file("HALL.DAT");
  std::string big(10000, 'x');
  {
    // Binary mode keeps the stream from altering the line ends under test. The text has CR LF, LF
    // and a lone CR, two blank lines, and a last line without an end. Blank lines are dropped, so
    // four lines remain and 15:b1 has index 3.
    std::ofstream out(path, std::ios::binary);
    out << "   14:b1      P 1 21/c 1    -P 2ybc\r\n\r\n" << big << "\n\n"
        << std::string("   \x01\xff\x80", 6) << "\r" << "   15:b1      C 1 2/c 1     -C 2yc";
  }
  HallList list;
  ASSERT_TRUE(readhalldat(path, "15", list));
  ASSERT_EQ(list.lines.size(), 4u);
  // The list keeps a line at full length; the cut to columns happens only in halllinefields, which
  // still finds 18 characters for the Hall symbol.
  EXPECT_EQ(list.lines[1].size(), 10000u);
  EXPECT_EQ(list.selected, 3);
  EXPECT_EQ(halllinefields(list.lines[1]).hall, std::string(18, 'x'));
}

// Select on a line, then OK in the given kind, in a record that starts plain.
std::string selectAndOk(const std::string& line, int kind, int volume) {
  HallLine h = halllinefields(line);
  // Opening comes first because it fills the fields from the record; the line's texts then replace
  // them. All three texts are given and symkind decides which one getsym reads: 0 the H-M symbol,
  // 1 the Hall symbol, 2 the number.
  SymnoteFields f = symnoteopen();
  f.hm = h.hm;
  f.hall = h.hall;
  f.number = h.number;
  f.symkind = kind;
  f.volume = volume;
  f.shubnikov = false;
  if (getsym(f) != 1) return "not built";
  return bc.sgnumber;
}

TEST(Halldat, EveryLineSelectedGivesItsSettingInEachKind) {
  HallList list;
  ASSERT_TRUE(readhalldat(shippedHallDat(), "", list));
  std::map<std::string, std::string> firstOfHall;
  // emplace does not replace an existing key, so each Hall symbol keeps the number of the first
  // line that has it. The expected value for kind 1 depends on this.
  for (const std::string& line : list.lines) firstOfHall.emplace(halllinefields(line).hall, halllinefields(line).number);
  for (const std::string& line : list.lines) {
    const HallLine h = halllinefields(line);
    for (int kind = 0; kind < 3; ++kind)
      for (int volume = 0; volume < 2; ++volume) {
        BcGuard guard;
        ScopedScriptedUi ui;
        // The length is tested first because size() - 2 on a number such as "1" would wrap round
        // and substr would throw.
        bc.rhombaxes = h.number.size() > 2 && h.number.substr(h.number.size() - 2) == ":R";
        // Three settings of 68 have the Hall symbol (the very operators) of another one: the
        // Hall symbol alone gives the first of the two.
        const std::string expected = kind == 1 ? firstOfHall[h.hall] : h.number;
        std::snprintf(bc.ptgroup, sizeof bc.ptgroup, "%s", "m-3m");  // of the structure's group before
        std::snprintf(bc.schoenflies, sizeof bc.schoenflies, "%s", "Oh");
        EXPECT_EQ(selectAndOk(line, kind, volume), expected) << line << " kind " << kind << " volume " << volume;
        const char *hm = nullptr, *schoenflies = nullptr;
        // The expected symbols come from the group number that was built, so a stale "m-3m" or
        // "Oh" is caught on every line outside that class.
        ASSERT_TRUE(crystalclass(bc.sgno, hm, schoenflies)) << line;
        EXPECT_STREQ(bc.ptgroup, hm) << line;
        EXPECT_STREQ(bc.schoenflies, schoenflies) << line;
      }
  }
  // Three repeated Hall symbols leave 527 keys for the 530 lines.
  EXPECT_EQ(firstOfHall.size(), list.lines.size() - 3);
}

TEST(Symnote, StoredSymbolWithItsOtherForms) {
  BcGuard guard;
  ScopedScriptedUi ui;
  // a Hall symbol whose table label has a third form
  ASSERT_EQ(dosginfo(" C 2y", 1, 0), 0);
  ASSERT_STREQ(bc.sghm, "C_1_2_1");
  ASSERT_EQ(dosginfo(" B 2", 1, 0), 0);
  ASSERT_STREQ(bc.sghm, "B_1_1_2 = B_2");
  const std::string number = bc.sgnumber;
  // The fields are opened only after dosginfo has stored the two-form label, so OK has to read
  // back "B_1_1_2 = B_2" and arrive at the same setting.
  SymnoteFields f = symnoteopen();
  f.symkind = 0;
  ASSERT_EQ(getsym(f), 1);
  EXPECT_EQ(bc.sgnumber, number);
  EXPECT_STREQ(bc.sghm, "B_1_1_2 = B_2");
}

TEST(Symnote, OkQuestionsAndRefusals) {
  {
    BcGuard guard;
    ScopedScriptedUi ui;
    SymnoteFields f = symnoteopen();
    f.number = "14";
    f.symkind = 2;
    f.shubnikov = true;
    EXPECT_EQ(getsym(f), 0);
    EXPECT_EQ(messagetexts(ui), std::vector<std::string>{"Shubnikov symmetry cannot be obtained from space-group number - "
                                                  "select H-M or Hall symbol, or uncheck Shubnikov box"});
    // The option is already switched to Shubnikov when the number is refused; a result of 0 does
    // not mean the record is untouched.
    EXPECT_EQ(bc.symopt, SymOption::shubnikov);
    EXPECT_EQ(bc.nsymop, 0);
  }
  const char* const question = "The chosen symbol has Shubnikov information - do you want to use Shubnikov symmetry?";
  struct Case {
    int answer;
    int result;
    unsigned magsym;
    int nsymop;
  } cases[] = {{MB_CANCEL, 0, 0, 0}, {MB_NO, 1, 0, 2}, {MB_YES, 1, 1, 2}};
  // The prime in the symbol raises the question. Cancel builds nothing, No builds the group
  // without the magnetic part, and Yes builds it with magsym 1.
  for (const Case& c : cases) {
    BcGuard guard;
    ScopedScriptedUi ui;
    bc.axtype = AxesType::monoclinic;
    SymnoteFields f = symnoteopen();
    f.hm = "  P 21/c'  ";
    f.symkind = 0;
    f.volume = 1;
    ui.answers = {c.answer};
    EXPECT_EQ(getsym(f), c.result);
    EXPECT_EQ(messagetexts(ui), std::vector<std::string>{question});
    EXPECT_EQ(bc.magsym, c.magsym);
    // P 21/c has four general positions, but the list holds two: those related to them by the
    // inversion are not listed.
    EXPECT_EQ(bc.nsymop, c.nsymop);
    // The symbol is stored without its outer blanks before the question is answered, so this holds
    // after Cancel too.
    EXPECT_STREQ(bc.sghm, "P 21/c'");
    if (c.result == 1) {
      EXPECT_STREQ(bc.sgnumber, "14:b1");
    }
  }
  {
    // one word with Shubnikov on: the generators of the symbol before would be used
    BcGuard guard;
    ScopedScriptedUi ui;
    bc.axtype = AxesType::monoclinic;
    SymnoteFields f = symnoteopen();
    f.hm = "P 21/c'";
    f.volume = 1;
    f.shubnikov = true;
    // This first build must succeed: it leaves generators behind that the second symbol could pick
    // up, and it sets the "14:b1" that the refusal must leave in place.
    ASSERT_EQ(getsym(f), 1);
    f.hm = "P2/m";
    EXPECT_EQ(getsym(f), 0);
    EXPECT_EQ(messagetexts(ui), std::vector<std::string>{
                             "Positions in H-M symbol must be separated by spaces or underscores for Shubnikov input"});
    EXPECT_STREQ(bc.sgnumber, "14:b1");
  }
  {
    BcGuard guard;
    ScopedScriptedUi ui;
    bc.axtype = AxesType::cubic;
    SymnoteFields f = symnoteopen();
    f.hm = "F 4'/m -3 2/m";
    f.symkind = 0;
    // With the box already ticked no question comes, so the limit message is the only one. The
    // refusal leaves no operators.
    f.shubnikov = true;
    EXPECT_EQ(getsym(f), 0);
    EXPECT_EQ(messagetexts(ui), std::vector<std::string>{"Limit reached for magnetic generators: 3"});
    EXPECT_EQ(bc.nsymop, 0);
  }
  {
    // an S cell on a lattice other than F: said after the group was built
    BcGuard guard;
    ScopedScriptedUi ui;
    bc.axtype = AxesType::monoclinic;
    SymnoteFields f = symnoteopen();
    f.hm = "PS 21/c";
    f.symkind = 0;
    f.volume = 1;
    f.shubnikov = true;
    // This is a warning and not a refusal: the result is 1 and the two operators stay.
    EXPECT_EQ(getsym(f), 1);
    EXPECT_TRUE(ui.sawText("Shubnikov 'S' cell must have 'F' Bravais cell - Shubnikov symmetry is in error"));
    EXPECT_EQ(bc.nsymop, 2);
  }
}

TEST(Symnote, ShubnikovDisplayAllocatesOrDeletesTheVectors) {
  BcGuard guard;
  ScopedScriptedUi ui;
  // Starting without vectors makes the first OK ask to allocate them. The pointer and
  // bc.hasvectors have to change together in both directions.
  freeatvec();
  bc.hasvectors = 0;
  bc.natom = 3;
  bc.axtype = AxesType::monoclinic;
  SymnoteFields f = symnoteopen();
  f.hm = "P 21/c'";
  f.volume = 1;
  f.shubnikov = true;
  f.display = 2;
  ui.answers = {MB_YES};
  ASSERT_EQ(getsym(f), 1);
  EXPECT_EQ(messagetexts(ui), std::vector<std::string>{"Do you want to allocate memory for atomic vectors?"});
  EXPECT_NE(atvec, nullptr);
  EXPECT_EQ(bc.hasvectors, 1u);
  EXPECT_EQ(bc.showvec, 2u);

  // Clearing the messages lets the next comparison see only the delete question, which comes
  // because display 0 meets vectors that exist.
  ui.clear();
  f.display = 0;
  ui.answers = {MB_YES};
  ASSERT_EQ(getsym(f), 1);
  EXPECT_EQ(messagetexts(ui), std::vector<std::string>{"Do you want to delete all atomic vectors?"});
  EXPECT_EQ(atvec, nullptr);
  EXPECT_EQ(bc.hasvectors, 0u);
}

TEST(Symnote, OverlongTextsAreCutToTheirFields) {
  BcGuard guard;
  ScopedScriptedUi ui;
  SymnoteFields f = symnoteopen();
  f.hall = std::string(500, 'P');
  f.symkind = 1;
  EXPECT_EQ(getsym(f), 0);
  // The 500 characters are cut to 39, and the text passed on for parsing is one shorter, 38.
  EXPECT_EQ(std::strlen(bc.sghall), 39u);
  EXPECT_EQ(std::strlen(sginput), 38u);  // the lattice letter's neighbour is looked at and dropped
}

TEST(Symnote, Summaries) {
  BcGuard guard;
  struct Case {
    std::vector<int> flags;
    const char* lattice;
    const char* rotation;
    const char* reflection;
  } cases[] = {
      {{}, "Lattice centering: None  -  Inversion: no", "Rotation: ", "Reflection: "},
      {{11, 12, 13, 0}, "Lattice centering: S  -  Inversion: yes", "Rotation: ", "Reflection: "},
      {{14, 17, 1, 5, 8}, "Lattice centering: C  -  Inversion: no", "Rotation:  A C", "Reflection:  AB"},
      {{12, 17, 3, 7, 2, 4, 6}, "Lattice centering: b  -  Inversion: no", "Rotation:  B AB", "Reflection:  A B C"},
  };
  for (const Case& c : cases) {
    std::memset(bc.sgflags, 0, sizeof bc.sgflags);
    // Flag 0 is the inversion. The odd flags 1, 3, 5, 7 give rotations A, B, C, AB and the even
    // flags 2, 4, 6, 8 the reflections in the same order. Thus 1, 5, 8 reads as rotations A and C
    // and reflection AB.
    for (int i : c.flags) bc.sgflags[i] = 1;
    EXPECT_EQ(latticesummary(), c.lattice);
    EXPECT_EQ(rotationsummary(), c.rotation);
    EXPECT_EQ(reflectionsummary(), c.reflection);
  }
  bc.lattice = Lattice::ccentred;
  bc.lattrans[3][0][0] = 0.5;
  bc.lattrans[3][0][1] = 0.5;
  bc.lattrans[3][0][2] = 0.0;
  EXPECT_EQ(translationlabel(0), " 0.500  0.500  0.000");
  bc.lattice = 9;  // a T cell from the library: no row to show
  EXPECT_EQ(translationlabel(0), "Check");
}

// ---- custom operators

TEST(Customsym, EditAddDeleteAndTheUniqueAxis) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.nsymop = 3;
  std::strcpy(bc.symop[0], "x,y,z");
  std::strcpy(bc.symop[1], "x,y,-z");
  std::strcpy(bc.symop[2], "-x,y,z");
  CustomFields f = customopen();
  EXPECT_EQ(f.edit, "x,y,z");
  // customedit takes no line number: it writes to the line selected in bc.listsel, so the
  // selection has to be set first.
  bc.listsel = 1;
  customedit("-x,-y,z");
  EXPECT_EQ(customline(1), "  2  -x,-y,z");
  customedit(std::string(200, 'x'));
  // A typed text is cut to 75 characters, whereas addxyz drops a text that is too long as a whole.
  EXPECT_EQ(std::strlen(bc.symop[1]), 75u);

  ui.answers = {MB_YES};
  ASSERT_TRUE(customdelete(0));
  EXPECT_EQ(messagetexts(ui), std::vector<std::string>{"Delete symmetry line number 1 ?"});
  EXPECT_EQ(bc.nsymop, 2);
  EXPECT_EQ(customtext(1), "-x,y,z");
  EXPECT_EQ(customtext(bc.listsel).size(), 75u);
  EXPECT_FALSE(customdelete(5));

  ASSERT_TRUE(customadd());
  EXPECT_EQ(bc.nsymop, 3);
  // The new line is empty, goes at the end and becomes the selected one, ready for customedit.
  EXPECT_EQ(bc.listsel, 2);
  EXPECT_EQ(customline(2), "  3  ");

  // The dialog's first two entries are swapped against the stored axis. The same swap undoes
  // itself, so customopen must return the entry that customok was given.
  const int monoaxis[3] = {1, 0, 2};
  for (int entry = 0; entry < 3; ++entry) {
    f.axis = entry;
    customok(f);
    EXPECT_EQ(bc.monoaxis, monoaxis[entry]);
    EXPECT_EQ(customopen().axis, entry);
    EXPECT_EQ(bc.symopt, SymOption::custom);
  }
}

TEST(Customsym, EmptyListAndTheLimit) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.nsymop = 0;
  EXPECT_EQ(customselection(), -1);
  ASSERT_TRUE(customadd());
  EXPECT_EQ(customselection(), 0);
  EXPECT_EQ(customline(0), "  1  ");
  // Only the count is raised, without texts, since the limit is tested on the count alone.
  bc.nsymop = MAXSYMOP;
  EXPECT_FALSE(customadd());
  EXPECT_EQ(messagetexts(ui), std::vector<std::string>{"Limit reached for symmetry operations: 192"});
  EXPECT_EQ(bc.nsymop, MAXSYMOP);
}

TEST(Customsym, GetSymbolFromTheOperators) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.nsymop = 4;
  std::strcpy(bc.symop[0], "x,y,z");
  std::strcpy(bc.symop[1], "-x,y+1/2,-z+1/2");
  std::strcpy(bc.symop[2], "-x,-y,-z");
  std::strcpy(bc.symop[3], "x,-y+1/2,z+1/2");
  bc.axtype = AxesType::monoclinic;
  bc.lattice = Lattice::primitive;
  CustomFields f = customopen();
  f.centric = 1;
  ui.answers = {MB_YES};
  // The last two operators are the first two inverted: -(-x, y+1/2, -z+1/2) is x, -y-1/2, z-1/2,
  // which equals x, -y+1/2, z+1/2 up to whole cells. The list therefore shrinks from four to two,
  // and f.centric is reset from what was found.
  customgetsymbol(f);
  EXPECT_EQ(f.symbol, "P_1_21/c_1");
  EXPECT_EQ(f.centric, 0);
  EXPECT_EQ(bc.nsymop, 2);
}

}  // namespace
