// The polyhedra list and the polyhedron record editor logic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "input/bondlist.h"
#include "input/polyinput.h"
#include "tests/input/bondgenfixture.h"
#include "tests/input/polyfixture.h"

using bondtest::BondTest;
using polytest::poly;

namespace {

using PolyTest = BondTest;

// Checks the lines of the polyhedra list and the editor that steps through the records of inpo. An
// edit starts with polyeditbegin, which puts a record number in the state; polyeditnext and
// polyeditlast then take the current fields, ask through the callback passed in where something
// has changed, store on Yes and move on. Record numbers count from 1 in the editor and in
// deletion, whereas the array, the list lines and bc.listsel count from 0. The centrals read here
// show which records are left and in what order.
std::vector<int> centrals() {
  std::vector<int> t;
  for (int i = 0; i < bc.npoly; ++i) t.push_back(inpo[i].central);
  return t;
}

using calctest::no;
using calctest::yes;

}  // namespace

TEST_F(PolyTest, ListLinesInTheirColumns) {
  poly(6, 22, 8, 2.1);
  poly(12, 101, 17, 13.25);
  // Index 6 is the last of the seven ligand columns; the unused ones between print as 0.
  inpo[1].ligands[6] = 999;
  EXPECT_EQ(polylistline(0), "    1     6     22      8   0   0   0   0   0   0    2.1000");
  EXPECT_EQ(polylistline(1), "    2    12    101     17   0   0   0   0   0 999   13.2500");
  // Indices outside the list, on either side, give an empty line.
  EXPECT_EQ(polylistline(2), "");
  EXPECT_EQ(polylistline(-1), "");
  // The number fills columns 2-5, the distance 52-59 (from 1).
  EXPECT_EQ(polylistline(0).substr(1, 4), "   1");
  EXPECT_EQ(polylistline(0).substr(51, 8), "  2.1000");
}

TEST_F(PolyTest, AFirstNewRecordHasTheDefaultsALaterOneCopiesTheLast) {
  ASSERT_EQ(bc.npolymax, 0);
  // Appending raises bc.npoly and makes the array if there is none, here with room for four
  // records.
  ASSERT_TRUE(appendpolyrecord());
  EXPECT_EQ(bc.npolymax, 4);
  RecordEditState s;
  // The last argument marks the record as new, which makes the heading say Add and not Revise.
  // With no earlier record to copy, the defaults are filled in.
  ASSERT_TRUE(polyeditbegin(s, bc.npoly, 1));
  EXPECT_TRUE(s.defaulted);
  EXPECT_EQ(polyeditheading(s), "Add polyhedron number 1");
  EXPECT_TRUE(polyeditonlast(s));
  const PolyFields f = polyfieldsof(1);
  EXPECT_EQ(f.cn, 4);
  EXPECT_EQ(f.central, 14);
  EXPECT_EQ(std::vector<int>(f.ligands, f.ligands + 7), (std::vector<int>{8, 0, 0, 0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(f.dmax, 2.0);
  EXPECT_EQ(std::vector<int>(f.rim, f.rim + 3), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(std::vector<int>(f.fill, f.fill + 3), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(f.rimpat, 15);
  EXPECT_EQ(f.fillpat, 0);
  EXPECT_EQ(f.pen, 1);
  EXPECT_DOUBLE_EQ(f.linewidth, 0.0);
  EXPECT_EQ(f.hachpat, 0);
  EXPECT_DOUBLE_EQ(f.hachspace, 0.3);
  EXPECT_FALSE(f.shade);
  // A second one starts as a copy of the first, all fields.
  inpo[0].dmax = 2.45;
  inpo[0].hachpat = 3;
  inpo[0].useshade = 1;
  ASSERT_TRUE(appendpolyrecord());
  ASSERT_TRUE(polyeditbegin(s, bc.npoly, 1));
  EXPECT_DOUBLE_EQ(inpo[1].dmax, 2.45);
  EXPECT_EQ(inpo[1].hachpat, 3);
  EXPECT_EQ(inpo[1].useshade, 1);
  EXPECT_EQ(polyeditheading(s), "Add polyhedron number 2");
}

TEST_F(PolyTest, NextOnTheLastAppendsCancelDropsOnlyThat) {
  poly(6, 22, 8, 2.1);
  poly(4, 14, 8, 1.8);
  // Selection 1 is polyhedron 2, the record the edit starts on.
  bc.listsel = 1;
  RecordEditState s;
  ASSERT_TRUE(polyeditbegin(s, 2, 0));
  EXPECT_EQ(polyeditheading(s), "Revise polyhedron number 2");
  EXPECT_TRUE(polyeditonlast(s));
  int asked = 0;
  auto count = [&] {
    ++asked;
    return true;
  };
  // With sounds on, the step that adds a record can be heard, and the scripted ui counts the bell.
  wxgen.sounds = 1;
  // Record 2 is the last, so Next appends a third, moves the state and the list selection to it
  // and marks it as new.
  ASSERT_TRUE(polyeditnext(s, polyfieldsof(2), count));
  EXPECT_EQ(asked, 0);  // nothing changed on record 2
  EXPECT_EQ(ui.bells, 1);
  EXPECT_EQ(bc.npoly, 3);
  EXPECT_EQ(s.n, 3);
  EXPECT_EQ(s.isnew, 1);
  EXPECT_EQ(bc.listsel, 2);
  EXPECT_DOUBLE_EQ(inpo[2].dmax, 1.8);  // a copy of the one before
  EXPECT_EQ(polyeditheading(s), "Add polyhedron number 3");
  // Past the capacity of 4 the array grows.
  ASSERT_TRUE(polyeditnext(s, polyfieldsof(3), no));
  ASSERT_TRUE(polyeditnext(s, polyfieldsof(4), no));
  EXPECT_EQ(bc.npoly, 5);
  EXPECT_GE(bc.npolymax, 5);
  EXPECT_EQ(asked, 0);
  // Only record 5, the one being added, is dropped. Records 3 and 4 were left with Next and stay,
  // which gives 22 and three times 14.
  polyeditcancel(s);
  EXPECT_EQ(bc.npoly, 4);
  EXPECT_EQ(centrals(), (std::vector<int>{22, 14, 14, 14}));
}

TEST_F(PolyTest, LastDropsAnUnsavedNewRecordAndMovesTheSelection) {
  poly(6, 22, 8, 2.1);
  poly(4, 14, 8, 1.8);
  poly(8, 20, 9, 2.6);
  bc.listsel = 2;
  RecordEditState s;
  ASSERT_TRUE(polyeditbegin(s, 3, 0));
  // Record 3 was opened as an existing one, so Last just steps back to 2 and removes nothing.
  ASSERT_TRUE(polyeditlast(s, polyfieldsof(3), yes));
  EXPECT_EQ(s.n, 2);
  EXPECT_EQ(bc.listsel, 1);
  EXPECT_EQ(clamplistsel(bc.npoly), 1);
  // A record appended by "Next", left with "Last" and answered No, goes again.
  ASSERT_TRUE(polyeditnext(s, polyfieldsof(2), yes));
  ASSERT_TRUE(polyeditnext(s, polyfieldsof(3), yes));
  ASSERT_EQ(bc.npoly, 4);
  ASSERT_TRUE(polyeditlast(s, polyfieldsof(4), no));
  EXPECT_EQ(bc.npoly, 3);
  // The state now stands on record 3, which already existed, so a later Cancel must not take it
  // for a new one.
  EXPECT_EQ(s.isnew, 0);
  // "Last" on the first record does nothing.
  s.n = 1;
  EXPECT_FALSE(polyeditlast(s, polyfieldsof(1), yes));
  EXPECT_EQ(s.n, 1);
}

TEST_F(PolyTest, EachFieldCountsAsAChange) {
  poly(6, 22, 8, 2.1);
  struct Case {
    const char* field;
    // Lambdas without a capture convert to a plain function pointer, so a case can hold its single
    // edit.
    void (*change)(PolyFields&);
  };
  const Case cases[] = {
      {"cn", [](PolyFields& f) { f.cn = 5; }},
      {"central", [](PolyFields& f) { f.central = 23; }},
      {"ligand 7", [](PolyFields& f) { f.ligands[6] = 9; }},
      {"dmax", [](PolyFields& f) { f.dmax += 1e-5; }},
      {"linewidth", [](PolyFields& f) { f.linewidth = 0.5; }},
      {"hachure spacing", [](PolyFields& f) { f.hachspace = 0.35; }},
      {"shade", [](PolyFields& f) { f.shade = true; }},
      {"hachure", [](PolyFields& f) { f.hachpat = 2; }},
      {"rim pattern", [](PolyFields& f) { f.rimpat = 3; }},
      {"fill pattern", [](PolyFields& f) { f.fillpat = 3; }},
      {"pen", [](PolyFields& f) { f.pen = 2; }},
      {"rim blue", [](PolyFields& f) { f.rim[2] = 1; }},
      {"fill red", [](PolyFields& f) { f.fill[0] = 1; }},
  };
  EXPECT_FALSE(polyfieldsdiffer(1, polyfieldsof(1)));
  PolyFields near = polyfieldsof(1);
  // Distances are compared with a tolerance: 4e-6 is no change, while the 1e-5 in the table above
  // is one.
  near.dmax += 4e-6;
  EXPECT_FALSE(polyfieldsdiffer(1, near));
  for (const Case& c : cases) {
    PolyFields f = polyfieldsof(1);
    c.change(f);
    EXPECT_TRUE(polyfieldsdiffer(1, f)) << c.field;
    // So "Next" asks, and only Yes stores.
    RecordEditState s;
    ASSERT_TRUE(polyeditbegin(s, 1, 0));
    int asked = 0;
    // A No does not stop the step: the call still returns true, and the edited field is thrown
    // away.
    ASSERT_TRUE(polyeditnext(s, f, [&] {
      ++asked;
      return false;
    }));
    EXPECT_EQ(asked, 1) << c.field;
    EXPECT_FALSE(polyfieldsdiffer(1, polyfieldsof(1)));
    // Next on the single record has appended a second. Setting the count back makes record 1 the
    // last again for the next case.
    bc.npoly = 1;
  }
}

TEST_F(PolyTest, SteppingClampsColoursAndTheCoordinationNumber) {
  poly(6, 22, 8, 2.1);
  poly(4, 14, 8, 1.8);
  struct Case {
    int cn, red, blue;
    int storedcn, storedred, storedblue;
  };
  // The coordination number is held to 0 to 32 and a colour part to 0 to 255. The last two rows
  // are limits that must pass unchanged.
  const Case cases[] = {
      {33, 300, 256, 32, 255, 255},
      {-1, -5, -1, 0, 0, 0},
      {32, 255, 0, 32, 255, 0},
      {0, 0, 255, 0, 0, 255},
  };
  for (const Case& c : cases) {
    RecordEditState s;
    ASSERT_TRUE(polyeditbegin(s, 1, 0));
    PolyFields f = polyfieldsof(1);
    f.cn = c.cn;
    // 300 is 256 + 44: packed into a colour without clamping, it would leave 44 in red and carry 1
    // into green.
    f.rim[0] = c.red;
    f.rim[2] = c.blue;
    f.fill[0] = c.red;
    ASSERT_TRUE(polyeditnext(s, f, yes));
    const PolyFields stored = polyfieldsof(1);
    EXPECT_EQ(stored.cn, c.storedcn) << c.cn;
    EXPECT_EQ(stored.rim[0], c.storedred) << c.red;
    EXPECT_EQ(stored.rim[1], 0) << c.red;  // nothing spills into green
    EXPECT_EQ(stored.rim[2], c.storedblue) << c.blue;
    EXPECT_EQ(stored.fill[0], c.storedred) << c.red;
    EXPECT_EQ(stored.fill[1], 255) << c.red;
    // Next went to record 2, which already existed, so Last returns to record 1 and no record is
    // added from case to case.
    ASSERT_TRUE(polyeditlast(s, polyfieldsof(2), yes));
    EXPECT_EQ(polyfieldsof(1).cn, c.storedcn);
  }
}

TEST_F(PolyTest, DeletingRecords) {
  poly(6, 22, 8, 2.1);
  poly(4, 14, 8, 1.8);
  poly(8, 20, 9, 2.6);
  EXPECT_EQ(polydeletequestion(2), "Delete input polyhedron number 2 ?");
  deletepolyrecord(2);
  EXPECT_EQ(centrals(), (std::vector<int>{22, 20}));
  EXPECT_EQ(inpo[1].cn, 8);
  deletepolyrecord(3);  // past the end
  deletepolyrecord(0);
  EXPECT_EQ(bc.npoly, 2);
  deletepolyrecord(1);
  // The later record has moved up to number 1, so the same number deletes it too.
  deletepolyrecord(1);
  EXPECT_EQ(bc.npoly, 0);
  EXPECT_EQ(polylistline(0), "");
  bc.listsel = 1;
  // With an empty list the selection falls back to 0, although no record has that index.
  EXPECT_EQ(clamplistsel(bc.npoly), 0);
}

TEST_F(PolyTest, OptionsStoredWithTheExtentToRecompute) {
  bc.polyatsph = 1;
  bc.ligandsph = 2;
  bc.polligrad = 0.35;
  bc.polincomp = 1;
  bc.polydash = 0;
  // Cleared first, so that the 1 found after storing must come from storepolyoptions.
  bc.newextent = 0;
  PolyOptions o = polyoptionsofbc();
  EXPECT_TRUE(o.incompleteAsSpheres);
  EXPECT_EQ(o.ligandspheres, 2);
  EXPECT_DOUBLE_EQ(o.singleradius, 0.35);
  EXPECT_EQ(o.incompletetest, 1);
  EXPECT_FALSE(o.backDashed);
  o.ligandspheres = 1;
  o.backDashed = true;
  o.incompleteAsSpheres = false;
  storepolyoptions(o);
  EXPECT_EQ(bc.newextent, 1);
  EXPECT_EQ(bc.ligandsph, 1);
  EXPECT_EQ(bc.polydash, 1u);
  EXPECT_EQ(bc.polyatsph, 0u);
  // An option left alone goes out and back unchanged.
  EXPECT_DOUBLE_EQ(bc.polligrad, 0.35);
}

TEST_F(PolyTest, HachureButtonsKeepOnePattern) {
  EXPECT_EQ(hachureclick(0, 4), 4);
  EXPECT_EQ(hachureclick(4, 2), 2);
  // Clicking the pattern already chosen keeps it and does not switch it off. The clicks 6 and -1
  // below are no valid pattern and also leave the choice alone.
  EXPECT_EQ(hachureclick(2, 2), 2);
  EXPECT_EQ(hachureclick(2, 6), 2);
  EXPECT_EQ(hachureclick(2, -1), 2);
}

TEST_F(PolyTest, RecordsThatDoNotExist) {
  RecordEditState s;
  EXPECT_FALSE(polyeditbegin(s, 1, 0));  // no array
  EXPECT_FALSE(setpolydefault(0));
  poly(6, 22, 8, 2.1);
  // The bound is the capacity and not the count of records in use, so npolymax + 1 is the first
  // number refused.
  EXPECT_FALSE(polyeditbegin(s, bc.npolymax + 1, 0));
  EXPECT_FALSE(setpolydefault(bc.npolymax + 1));
  PolyFields f;
  f.cn = 3;
  storepolyfields(bc.npolymax + 1, f);  // nothing, no overrun
  // Reading past the array gives empty fields, so the 3 from the refused store does not come back.
  EXPECT_EQ(polyfieldsof(bc.npolymax + 1).cn, 0);
  bc.npoly = bc.npolymax + 3;  // a damaged count: the list stays within the array
  EXPECT_EQ(polylistline(bc.npolymax), "");
}
