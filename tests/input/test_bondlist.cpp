// The bond list and record editor logic, and the hydrogen-bond table rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "input/bondlist.h"
#include "input/hbtable.h"
#include "tests/input/bondgenfixture.h"

using bondtest::BondTest;

namespace {

// The record is appended first and then filled in through the last index. Resetting it to
// firstbond() keeps values of an earlier record, such as its style or flags, out of the new one.
void bond(int type1, int type2, double dmin, double dmax, double radius) {
  ASSERT_TRUE(appendbondrecord());
  _inbo& b = inbo[bc.nbond - 1];
  b = firstbond();
  b.type1 = type1;
  b.type2 = type2;
  b.dmin = dmin;
  b.dmax = dmax;
  b.radius = radius;
}

// Two connectivity-table records ahead of three bonds.
void tablesandbonds() {
  // Negative first types stand for tables, so these two records have no second type and no
  // distance range.
  bond(-1, 0, 0, 0, 0.1);
  bond(-3, 0, 0, 0, 0.15);
  bond(6, 6, 0.2, 1.8, 0.2);
  bond(6, 8, 0.2, 1.7, 0.2);
  bond(8, 8, 0.2, 1.6, 0.2);
  // bond() only appends records. The number of table records and the table setting have to be put
  // in by hand to match the two records above.
  bc.nconnrec = 2;
  bc.conntab = 12;
}

// A snapshot of the first types in list order, enough to see which records are left and how they
// moved.
std::vector<int> firsttypes() {
  std::vector<int> t;
  for (int i = 0; i < bc.nbond; ++i) t.push_back(inbo[i].type1);
  return t;
}

using calctest::no;
using calctest::yes;

}  // namespace

TEST_F(BondTest, ListLinesLineUpUnderTheHeading) {
  bond(11, 17, 0.2, 3.216, 0.18);
  bond(-5, 0, 0, 0, 0.1);
  // Type -9 has no name of its own, so its line falls back to the general wording with the number.
  bond(-9, 0, 0, 0, 0.1);
  // The argument counts from 0 but the line shows the number from 1. An index past the last record
  // gives an empty line.
  EXPECT_EQ(bondlistline(0), "    1     11  17       0.2000    3.2160     0.1800");
  EXPECT_EQ(bondlistline(1), "    2    PDB salt bridge het bonds          0.1000");
  EXPECT_EQ(bondlistline(2), "    3    Connectivity table -9              0.1000");
  EXPECT_EQ(bondlistline(3), "");
  const std::string heading = "  No.  Type1 Type2      Min.      Max.      Radius";
  // Equal lengths keep the last column flush with the heading, so a change of field width has to
  // be made in both.
  EXPECT_EQ(bondlistline(0).size(), heading.size());
}

TEST_F(BondTest, DeletingTablesOrOneBond) {
  tablesandbonds();
  // Record 2 belongs to a table, so the question is about all tables together. Record 4 is an
  // ordinary bond and is asked about by its number.
  EXPECT_EQ(bonddeletequestion(2), "Delete all connectivity tables ?");
  EXPECT_EQ(bonddeletequestion(4), "Delete input bond number 4 ?");
  // Numbers count from 1: record 4 is the 6-8 bond, and 8-8 moves down into its place at index 3.
  deletebondrecord(4);
  EXPECT_EQ(firsttypes(), (std::vector<int>{-1, -3, 6, 8}));
  EXPECT_EQ(inbo[3].type2, 8);
  deleteconnrecords();
  EXPECT_EQ(firsttypes(), (std::vector<int>{6, 8}));
  EXPECT_EQ(bc.nconnrec, 0);
  EXPECT_EQ(bc.conntab, 0);
  // The later records move down after each deletion, so number 1 twice empties the list.
  deletebondrecord(1);
  deletebondrecord(1);
  EXPECT_EQ(bc.nbond, 0);
  deletebondrecord(1);  // nothing left
  EXPECT_EQ(bc.nbond, 0);
  // A selection left over from a longer list comes back as 0 when no record remains.
  bc.listsel = 3;
  EXPECT_EQ(clamplistsel(0), 0);
}

TEST_F(BondTest, InterMoleculeFlagsAreCountedAndCleared) {
  tablesandbonds();
  // One flag on the first ordinary bond and one on the last, with an unflagged bond between them,
  // so the count has to pass over a record.
  inbo[2].intermol = 1;
  inbo[4].intermol = 1;
  EXPECT_EQ(countintermol(), 2);
  clearintermol();
  EXPECT_EQ(countintermol(), 0);
}

TEST_F(BondTest, AFirstNewRecordHasTheDefaultsALaterOneCopiesTheLast) {
  // No bond array exists at this point, so the first append also has to create it.
  ASSERT_EQ(bc.nbondmax, 0);
  ASSERT_TRUE(appendbondrecord());
  BondEditState s;
  // Record numbers in the editor count from 1, so bc.nbond names the record just appended. The 1
  // after it marks the record as new.
  ASSERT_TRUE(bondeditbegin(s, bc.nbond, 1, BondKind::ordinary));
  EXPECT_TRUE(s.defaulted);
  EXPECT_EQ(bondeditheading(s), "Add bond number 1");
  EXPECT_TRUE(bondeditonlast(s));
  const BondFields f = bondfieldsof(1);
  EXPECT_EQ(f.type1, 1);
  EXPECT_EQ(f.type2, 1);
  EXPECT_DOUBLE_EQ(f.dmin, 0.4);
  EXPECT_DOUBLE_EQ(f.dmax, 2.0);
  EXPECT_DOUBLE_EQ(f.radius, 0.1);
  EXPECT_EQ(f.rimpat, 15);
  EXPECT_EQ(f.fillpat, 0);
  EXPECT_EQ(f.pen, 1);
  EXPECT_DOUBLE_EQ(f.linewidth, 0.0);
  EXPECT_EQ(std::vector<int>(f.rim, f.rim + 3), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(std::vector<int>(f.fill, f.fill + 3), (std::vector<int>{255, 255, 255}));
  // A second one starts as a copy of the first.
  inbo[0].dmax = 3.5;
  ASSERT_TRUE(appendbondrecord());
  ASSERT_TRUE(bondeditbegin(s, bc.nbond, 1, BondKind::ordinary));
  // 3.5 was written into the first record after its defaults were set, so finding it here rules
  // out the default of 2.0.
  EXPECT_DOUBLE_EQ(inbo[1].dmax, 3.5);
}

TEST_F(BondTest, StepsThroughTheRecords) {
  bond(6, 6, 0.2, 1.8, 0.2);
  bond(6, 8, 0.2, 1.7, 0.2);
  // The list row counts from 0 while the editor counts from 1: row 1 is record 2. Stepping has to
  // move both together.
  bc.listsel = 1;
  BondEditState s;
  ASSERT_TRUE(bondeditbegin(s, 2, 0, BondKind::ordinary));
  EXPECT_EQ(bondeditheading(s), "Revise bond number 2");
  int asked = 0;
  // Stands in for the question whether to save and counts how often it is put, so the test can
  // tell "not asked" from "answered Yes".
  auto count = [&] {
    ++asked;
    return true;
  };
  // "Next" on the last record appends a copy, rings, and asks nothing when nothing changed.
  wxgen.sounds = 1;
  ASSERT_TRUE(bondeditnext(s, bondfieldsof(2), count));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(ui.bells, 1);
  EXPECT_EQ(bc.nbond, 3);
  EXPECT_EQ(s.n, 3);
  EXPECT_EQ(s.isnew, 1);
  EXPECT_EQ(bc.listsel, 2);
  EXPECT_EQ(bondeditheading(s), "Add bond number 3");
  // Again from the new record: it is new, so the question comes; answered No, the record
  // stays with its defaults.
  auto countno = [&] {
    ++asked;
    return false;
  };
  // Going forward with No does not remove the new record. Record 3 stays, and a fourth is appended
  // after it.
  ASSERT_TRUE(bondeditnext(s, bondfieldsof(3), countno));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(bc.nbond, 4);
  // Cancel drops only the last appended record.
  bondeditcancel(s);
  EXPECT_EQ(bc.nbond, 3);
  // "Last" from an appended record answered No drops it.
  ASSERT_TRUE(bondeditbegin(s, 3, 0, BondKind::ordinary));
  ASSERT_TRUE(bondeditnext(s, bondfieldsof(3), yes));
  ASSERT_EQ(bc.nbond, 4);
  // Going back with No differs from going forward: the appended record 4 is removed, and record 3
  // is then treated as an existing one.
  ASSERT_TRUE(bondeditlast(s, bondfieldsof(4), no));
  EXPECT_EQ(bc.nbond, 3);
  EXPECT_EQ(s.n, 3);
  EXPECT_EQ(s.isnew, 0);
  // "Last" on the first record does nothing.
  s.n = 1;
  // With nothing before record 1 the call returns false before the question is reached, so the
  // counter stays at 1.
  EXPECT_FALSE(bondeditlast(s, bondfieldsof(1), count));
  EXPECT_EQ(asked, 1);
}

TEST_F(BondTest, ChangedFieldsAreSavedOnlyWhenTheAnswerIsYes) {
  // Seven decimals, more than a field shows. The displayed 12.3457 is about 2.1e-5 away from the
  // stored value, well outside the tolerance of 5e-6.
  bond(6, 6, 0.2, 12.3456789, 0.2);
  bond(6, 8, 0.2, 1.7, 0.2);
  BondEditState s;
  ASSERT_TRUE(bondeditbegin(s, 1, 0, BondKind::ordinary));
  BondFields f = bondfieldsof(1);
  // A field shows six digits: 12.3457 differs from the record by more than 5e-6.
  f.dmax = 12.3457;
  EXPECT_TRUE(bondfieldsdiffer(1, f));
  f.dmax = 12.3456789 + 4e-6;
  EXPECT_FALSE(bondfieldsdiffer(1, f));
  f.type2 = 7;
  f.rim[0] = 256;  // stepping stores without the check of OK
  // No keeps the record as it was but the step still goes ahead, which is why the next line has to
  // come back from record 2.
  ASSERT_TRUE(bondeditnext(s, f, no));
  EXPECT_EQ(inbo[0].type2, 6);
  ASSERT_TRUE(bondeditlast(s, bondfieldsof(2), no));
  // `f` still holds the edits declined before, so the same fields are now stored. The red value
  // 256 ends up as 255.
  ASSERT_TRUE(bondeditnext(s, f, yes));
  EXPECT_EQ(inbo[0].type2, 7);
  EXPECT_EQ(inbo[0].rimcol, 255u);
  EXPECT_EQ(s.n, 2);
}

TEST_F(BondTest, TableRecordsAndTheStyleTemplate) {
  tablesandbonds();
  BondEditState s;
  // Opened as an ordinary bond, but the record's negative type makes it a table. The kind is
  // worked out again at each step, as the move to record 3 shows.
  ASSERT_TRUE(bondeditbegin(s, 1, 0, BondKind::ordinary));
  EXPECT_EQ(s.kind, BondKind::table);
  EXPECT_EQ(bondeditheading(s), "CCDC connectivity table bonds");
  ASSERT_TRUE(bondeditnext(s, bondfieldsof(1), yes));
  EXPECT_EQ(bondeditheading(s), "PDB standard het bonds");
  ASSERT_TRUE(bondeditnext(s, bondfieldsof(2), yes));
  EXPECT_EQ(s.kind, BondKind::ordinary);
  EXPECT_EQ(bondeditheading(s), "Revise bond number 3");
  // The template: no defaults of its own, and Cancel keeps the count.
  ASSERT_TRUE(bondeditbegin(s, bc.nbond + 1, 0, BondKind::style));
  // The template is opened at number nbond + 1, a slot that the count does not cover. Cancel
  // therefore has no record to take back.
  EXPECT_EQ(bondeditheading(s), "Default colors for generated bonds");
  bondeditcancel(s);
  EXPECT_EQ(bc.nbond, 5);
}

TEST_F(BondTest, HydrogenBondRows) {
  ASSERT_EQ(bc.nhbtypes, 8);
  // Index 1 is row number 2. Its range of 1.18 to 2.25 for type 8 is the one the generator test
  // expects for O-H.
  EXPECT_EQ(hblistline(1), " 2    8     1.180     2.250    1");
  EXPECT_EQ(hblistline(7), " 8   53     2.980     3.800    1");
  // Eight rows exist, so these calls fill the table to 16, and the selection follows the newest
  // row to index 15. The next call must refuse and leave the count alone.
  for (int k = 9; k <= 16; ++k) ASSERT_TRUE(hbaddrow());
  EXPECT_EQ(bc.hbsel, 15);
  EXPECT_EQ(hblistline(15), "16    0     0.000     0.000    0");
  EXPECT_FALSE(hbaddrow());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Limit reached for H-bond specifications: 16");
  EXPECT_EQ(ui.shown[0].caption, "Warning");
  EXPECT_EQ(bc.nhbtypes, 16);
  hbdeleterow(1);
  EXPECT_EQ(bc.nhbtypes, 15);
  // Rows close up after a deletion: the former third row, type 9, is now at index 1.
  EXPECT_EQ(bc.hbtab[1].type, 9);
  storehbfields(2, HbFields{8, 1.0, 2.0, false});
  EXPECT_EQ(hblistline(2), " 3    8     1.000     2.000    0");
  // Index 16 is one past the last possible row. The store is ignored, and reading it back gives an
  // empty row.
  storehbfields(16, HbFields{8, 1.0, 2.0, false});  // past the table: nothing
  EXPECT_EQ(hbfieldsof(16).type, 0);
}
