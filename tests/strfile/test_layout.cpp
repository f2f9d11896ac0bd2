// The record table of the current structure-file layout: every row is well formed, is found
// again by the line it writes, and asks the reader for no more values than it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "strfile/layout.h"
#include "tests/strfile/richmodel.h"
#include "tests/strfile/strmodel.h"
#include "tests/support/tempdir.h"

namespace {

// Each real that a plain field of the row writes, with its field and its place in the field.
template <class Fn>
void eachreal(const StrRecord& rec, int item, int sub, Fn&& fn) {
  for (const StrField& f : rec.fields) {
    if (!f.at) break;
    const StrRef r = f.at(item, sub);
    if (f.style != StrField::Plain || r.kind != StrRef::Double || !r.p) continue;
    for (int k = 0; k < r.n; ++k) fn(f, *r.slot<double>(k), k);
  }
}

class StrLayout : public ::testing::Test {
 protected:
  // One of everything, so that every accessor has something to point at.
  void SetUp() override {
    clearstructure();
    pdb.present = 1;
    addatoms(1);
    ASSERT_EQ(nalelip(11), 1);
    ASSERT_EQ(nalatvec(11), 1);
    ASSERT_EQ(ialinbo(4), 1);
    ASSERT_EQ(ialinpo(4), 1);
    ASSERT_EQ(nalibc(10), 1);
    ASSERT_EQ(ialxad(10), 1);
    ASSERT_EQ(ialxld(10), 1);
    growlist(frag, bc.fragcap, 2);
    growlist(inang, bc.inangcap, 5);
    growlist(angdel, bc.angdelcap, 5);
    growlist(bondel, bc.bondelcap, 5);
    growlist(planegen, bc.planegencap, 5);
    growlist(cylgen, bc.cylgencap, 5);
    ASSERT_TRUE(frag && inang && angdel && bondel && planegen && cylgen);
    bc.nxad = bc.nxld = 1;
    bc.nformbnd = 2;
    bc.nsymmat = 1;
  }
  void TearDown() override { clearstructure(); }
};

TEST_F(StrLayout, EveryRowFormatsAndIsFoundByItsLine) {
  std::set<std::string> keys;
  for (int r = 0; r < nstrrecords(); ++r) {
    const StrRecord& rec = strrecords()[r];
    SCOPED_TRACE(rec.key);
    ASSERT_LE(std::strlen(rec.key), 6u);
    EXPECT_EQ(std::string(rec.head).compare(0, std::strlen(rec.key), rec.key), 0);
    EXPECT_TRUE(keys.insert(rec.key).second) << "twice";
    ASSERT_NE(rec.when, nullptr);

    std::string line;
    ASSERT_TRUE(strformat(rec, 0, 0, line)) << "a conversion does not suit its values";
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(strrecord(line.c_str()), &rec) << line;
    EXPECT_EQ(strrecordbykey(rec.key), &rec);
    EXPECT_LE(rec.needs, strvalues(rec, 0, 0));
    EXPECT_LE(line.size(), 255u);
  }
}

TEST_F(StrLayout, KeywordsAreComparedWithTheirBlanks) {
  struct Case {
    const char* line;
    const char* key;  // null: no record
  };
  const Case cases[] = {
      {"VECC   1 2 3", "VECC"},    {"VECCOL 0 0 0 0 0 0", "VECCOL"}, {"CAVIT  0 0", "CAVIT"},
      {"CAVIT2 0 1", "CAVIT2"},    {"KAPPA  1 0 0", nullptr},         {"KAPP2  0 0", "KAPP2"},
      {"XAD     12", "XAD"},       {"XADX   12", nullptr},            {"VERS      5.00000", "VERS"},
      {"    ", nullptr},           {"", nullptr},                     {"GNFP10 1 2 3", "GNFP10"},
      {"GNFP1  1 2 3", "GNFP1"},   {"FOOBAR 1", nullptr},
  };
  for (const Case& c : cases) {
    const StrRecord* rec = strrecord(c.line);
    if (!c.key) {
      EXPECT_EQ(rec, nullptr) << c.line;
    } else {
      ASSERT_NE(rec, nullptr) << c.line;
      EXPECT_STREQ(rec->key, c.key);
    }
  }
}

TEST_F(StrLayout, ValuesTheReaderNeeds) {
  struct Case {
    const char* key;
    int values;  // written
    int needs;   // read; -1 all
  };
  // nformbnd is 2 here, so XATHT holds two values and the reader needs both.
  const Case cases[] = {
      {"GNIN1", 10, -1}, {"GNIN8", 9, -1},   {"GNN10", 2, 1},  {"GNFP10", 3, 2}, {"SYMI", 9, 8},
      {"ATBAS2", 13, -1}, {"ATEIG2", 7, 6}, {"BOBAS1", 8, 6}, {"XATHT", 2, -1}, {"MAGSYM", 20, -1},
      {"CAVIT", 5, 4},   {"SOLFC1", 9, 7},  {"THERMI", 6, 5}, {"NEWDRW", 4, 2}, {"DIFFR3", 3, 2},
      {"CORNAX", 4, 2},  {"LETAT1", 12, -1}, {"LETAX1", 12, 0}, {"ATPDB", 9, -1}, {"MAGFLG", 18, -1},
  };
  for (const Case& c : cases) {
    const StrRecord* rec = strrecordbykey(c.key);
    ASSERT_NE(rec, nullptr) << c.key;
    EXPECT_EQ(strvalues(*rec, 0, 0), c.values) << c.key;
    EXPECT_EQ(rec->needs, c.needs) << c.key;
  }
}

// Every real of every row given more digits than its conversion writes, then the row formatted
// taking the file's values: a real takes the value its text reads back as (formatted once
// more, its text is the same, and nothing moves); a real derived from others (the centring,
// the unit light, the first fragment's inverse) and a value the reader keeps nowhere stay as
// they were.
TEST(StrKeptValues, RealsTakeTheValueTheirTextReadsBackAs) {
  TempDir dir;
  clearstructure();
  buildrich(RichVariant::Fragments, dir.path());
  int moved = 0, derived = 0;
  (void)strwalk([&](const StrRecord& rec, int item, int sub) -> bool {
    SCOPED_TRACE(std::string(rec.key) + " " + std::to_string(item) + "." + std::to_string(sub));
    struct Value {
      double* at;
      double was, before;
      bool stays;
    };
    std::vector<Value> reals;
    eachreal(rec, item, sub, [&](const StrField& f, double& v, int) {
      const double before = v;
      // Thirds that are no whole number: no conversion of the table writes them whole.
      v = (3 * static_cast<int>(reals.size()) + 1) / 3.0;
      reals.push_back({&v, v, before, f.derived || f.writeonly});
    });
    std::string first, again;
    bool kept = false;
    if (!strformat(rec, item, sub, first, &kept)) {
      ADD_FAILURE() << "a conversion does not suit its values";
      return false;
    }
    bool any = false;
    for (const Value& v : reals) {
      if (v.stays) {
        EXPECT_EQ(*v.at, v.was);
        ++derived;
      } else {
        EXPECT_NE(*v.at, v.was);
        any = true;
        ++moved;
      }
    }
    EXPECT_EQ(kept, any);
    kept = false;
    EXPECT_TRUE(strformat(rec, item, sub, again, &kept));
    EXPECT_EQ(again, first);
    EXPECT_FALSE(kept) << "a value the file keeps already";
    for (const Value& v : reals) *v.at = v.before;  // the version written, for one, is no model's
    return true;
  });
  EXPECT_GT(moved, 0);
  EXPECT_GE(derived, 6 + 9);  // GNFP2 to GNFP5, and XXMI1/2 of each fragment
  clearstructure();
}

// A real of no number anywhere the writer writes one is the one found first, however the
// atoms' reals are looked at: each real of every row of the rich structures in turn, with the
// reals before it finite. A value no row writes finds nothing.
TEST(StrNonFinite, EveryRealOfTheRowsIsFound) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (RichVariant variant : {RichVariant::Forms, RichVariant::Slice, RichVariant::Fragments, RichVariant::Sphere,
                              RichVariant::Limits, RichVariant::Molecules}) {
    TempDir dir;
    clearstructure();
    buildrich(variant, dir.path());
    ASSERT_EQ(strnonfinite().rec, nullptr);
    int planted = 0;
    (void)strwalk([&](const StrRecord& rec, int item, int sub) {
      eachreal(rec, item, sub, [&](const StrField&, double& v, int k) {
        const double kept = v;
        v = nan;
        const StrNonFinite found = strnonfinite();
        // (A value two rows write is found at the first of them.)
        EXPECT_EQ(found.value, &v) << rec.key << " " << item << "." << sub << "#" << k;
        v = kept;
        ++planted;
      });
      return true;
    });
    EXPECT_GT(planted, 20);
    // The principal axes of atom 0 where the coefficients are written, or the other way round.
    if (bc.hastfac && elip) {
      double* unwritten = bc.tfacton ? &elip[0].coef[0] : &elip[0].eigen[0];
      const double kept = *unwritten;
      *unwritten = nan;
      EXPECT_EQ(strnonfinite().rec, nullptr);
      *unwritten = kept;
    }
    clearstructure();
  }
}

}  // namespace

