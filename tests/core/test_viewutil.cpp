// Small routines beside the view: label clean-ups, fragments, display forms and lattice
// letters (the d-spacing is tested with the core helpers).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/viewutil.h"
#include "tests/render2d/scene.h"

namespace {

class ViewUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { scene::reset(); }
  void TearDown() override { delallpt(); }
  // The helpers return void because the ASSERT macros leave a function by a plain return.
  static void labels(std::initializer_list<const char*> texts) {
    ASSERT_EQ(nalinat(static_cast<int>(texts.size())), 1);
    bc.natom = 0;
    for (const char* t : texts) {
      // Zeroing the whole label first ends the copied text with a zero, so each text must be
      // shorter than the field.
      std::memset(inat[bc.natom].label, 0, sizeof inat[0].label);
      std::memcpy(inat[bc.natom].label, t, std::strlen(t));
      ++bc.natom;
    }
  }
  // Each range holds the first and last atom of a fragment, counted from 1 and both included.
  // malgen reports the room it made in cap, which is kept in fragcap beside the count in use.
  static void fragments(std::initializer_list<std::array<int, 2>> ranges) {
    int cap = 0;
    frag = static_cast<_frag*>(malgen(nullptr, sizeof(_frag), cap, static_cast<int>(ranges.size())));
    ASSERT_NE(frag, nullptr);
    bc.fragcap = cap;
    bc.nfrag = 0;
    for (const auto& r : ranges) {
      frag[bc.nfrag].first = r[0];
      frag[bc.nfrag].last = r[1];
      ++bc.nfrag;
    }
  }
};

}  // namespace

TEST_F(ViewUtilTest, LabelCleanUps) {
  labels({"Na    ", "Fe 2  ", "Mg1234", "C 12345", "O  ", "N"});
  // Only blanks at the end go here, so "Fe 2" keeps its inner one.
  strplab();
  const char* stripped[] = {"Na", "Fe 2", "Mg1234", "C 12345", "O", "N"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(inat[i].label, stripped[i]) << i;
  // The order matters: "C 12345" is cut to "C 1234" and then becomes "C1234", while removing the
  // blank first would leave "C12345".
  editat(3);  // cut to six characters, then every blank removed
  EXPECT_STREQ(inat[3].label, "C1234");
  editat(1);
  EXPECT_STREQ(inat[1].label, "Fe2");
  editat(99);  // no such atom: nothing happens
}

TEST_F(ViewUtilTest, Mulnum) {
  fragments({{1, 4}, {5, 9}, {10, 12}});
  struct {
    int atom, want;
  } rows[] = {{1, 1}, {4, 1}, {5, 2}, {12, 3}, {13, -7}};
  for (auto r : rows) {
    // Atom 13 lies beyond the last range, and the -7 shows that f is then left as it was.
    int f = -7;
    mulnum(r.atom, f);
    EXPECT_EQ(f, r.want) << r.atom;
  }
}

TEST_F(ViewUtilTest, SetdcrysCopiesTheBoundaryForms) {
  bc.nformbnd = 2;
  bc.facesymbnd = 2;
  infm[1][0] = {3.5, {1, 0, 0}};
  infm[1][1] = {2.0, {1, 1, 1}};
  // Index 0 holds the display forms and 1 the boundary forms. This row lies past the two to be
  // copied.
  infm[0][2] = {9.0, {9, 9, 9}};
  setdcrys();
  EXPECT_EQ(bc.nformdisp, 2);
  EXPECT_EQ(bc.facesymdisp, 2);
  EXPECT_EQ(infm[0][1].dist, 2.0);
  EXPECT_EQ(infm[0][1].hkl[2], 1);
  EXPECT_EQ(infm[0][2].dist, 9.0);  // beyond the count: untouched
  bc.nformbnd = 500;  // a count beyond the table is held to it
  setdcrys();
  EXPECT_EQ(bc.nformdisp, MAXFORM);
}

TEST_F(ViewUtilTest, Setlat) {
  const char* letters = "PABCFIR";
  // The letters are numbered from 1 in this order, and an unknown one counts as P.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(setlat(letters[i]), i + 1) << letters[i];
  EXPECT_EQ(setlat('p'), 1);
  EXPECT_EQ(setlat('S'), 1);
  EXPECT_EQ(setlat('\0'), 1);
}
