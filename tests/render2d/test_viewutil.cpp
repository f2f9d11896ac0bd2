// Small routines beside the view: label clean-ups, fragments, display forms, lattice letters
// and saving a new structure (the d-spacing is tested with the core helpers).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "render2d/viewutil.h"
#include "tests/render2d/scene.h"
#include "tests/support/tempdir.h"

namespace {

// Tests label, fragment, display-form and lattice helpers that work on global records such as
// `bc`, `wxgen`, `inat`, `frag` and `infm`. The fixture resets the scene before each test, and its
// helpers fill the atom or fragment list that a test needs. The tests then call one routine and
// read the same globals back. The save test also routes the file chooser to `answer`, which
// returns a scripted path and keeps the request for checking.
class ViewUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { scene::reset(); }
  void TearDown() override {
    // The chooser hook is global, so it is cleared here or `answer` would stay installed for later
    // tests.
    setsavefilechooser(nullptr);
    delallpt();
  }
  static void labels(std::initializer_list<const char*> texts) {
    ASSERT_EQ(nalinat(static_cast<int>(texts.size())), 1);
    bc.natom = 0;
    for (const char* t : texts) {
      // `memcpy` below copies no terminator, so this zero fill is what ends each label.
      std::memset(inat[bc.natom].label, 0, sizeof inat[0].label);
      std::memcpy(inat[bc.natom].label, t, std::strlen(t));
      ++bc.natom;
    }
  }
  // Ranges are inclusive atom numbers counted from 1; the list gets a new block, and `nfrag` ends
  // as the number of ranges.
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

SaveFileRequest lastrequest;
std::string chooserAnswer;
std::string answer(const SaveFileRequest& r) {
  lastrequest = r;
  return chooserAnswer;
}

}  // namespace

TEST_F(ViewUtilTest, LabelCleanUps) {
  labels({"Na    ", "Fe 2  ", "Mg1234", "C 12345", "O  ", "N"});
  strplab();
  // Only trailing blanks go; the inner blank of "Fe 2" stays.
  const char* stripped[] = {"Na", "Fe 2", "Mg1234", "C 12345", "O", "N"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(inat[i].label, stripped[i]) << i;
  // Indices count from 0: "C 12345" is cut to "C 1234", then becomes "C1234".
  editat(3);  // cut to six characters, then every blank removed
  EXPECT_STREQ(inat[3].label, "C1234");
  editat(1);
  EXPECT_STREQ(inat[1].label, "Fe2");
  editat(99);  // no such atom: nothing happens
}

TEST_F(ViewUtilTest, Mulnum) {
  fragments({{1, 4}, {5, 9}, {10, 12}});
  struct {
    // Atom 13 lies past the last range, so the preset -7 must survive: `mulnum` leaves its output
    // alone when no fragment matches.
    int atom, want;
  } rows[] = {{1, 1}, {4, 1}, {5, 2}, {12, 3}, {13, -7}};
  for (auto r : rows) {
    int f = -7;
    mulnum(r.atom, f);
    EXPECT_EQ(f, r.want) << r.atom;
  }
}

TEST_F(ViewUtilTest, SetdcrysCopiesTheBoundaryForms) {
  bc.nformbnd = 2;
  bc.facesymbnd = 2;
  // Row 1 of `infm` holds the boundary forms, row 0 the display forms they are copied to.
  infm[1][0] = {3.5, {1, 0, 0}};
  infm[1][1] = {2.0, {1, 1, 1}};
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
  for (int i = 0; i < 7; ++i) EXPECT_EQ(setlat(letters[i]), i + 1) << letters[i];
  // Lower case is not matched but falls back to 1 like an unknown letter.
  EXPECT_EQ(setlat('p'), 1);
  EXPECT_EQ(setlat('S'), 1);
  EXPECT_EQ(setlat('\0'), 1);
}

TEST_F(ViewUtilTest, SaveNewFile) {
  TempDir dir;
  ScopedScriptedUi ui;
  setsavefilechooser(answer);
  wxgen.datadir = "/data";
  std::strcpy(wxgen.filename, "old.str");
  std::strcpy(wxgen.filepath, "/data/old.str");
  ASSERT_EQ(nalinat(5), 1);
  bc.natom = 5;
  bc.bndoption = 6;
  fragments({{1, 2}, {3, 5}});
  // Marker values, looked for later in the matrices of the new fragment.
  bc.xtocart[0][0] = 7;
  wxgen.rottot[1][1] = 0.5;

  // Cancelled: nothing changes, the fragments neither.
  chooserAnswer = "";
  std::string path = "unchanged";
  EXPECT_FALSE(savenewfile(path));
  EXPECT_EQ(path, "unchanged");
  EXPECT_EQ(bc.nfrag, 2);
  EXPECT_EQ(lastrequest.message, "Save an ORVEX data file");
  EXPECT_EQ(lastrequest.directory, "/data");
  EXPECT_EQ(lastrequest.name, "old.str");
  EXPECT_EQ(lastrequest.extension, "str");
  EXPECT_EQ(lastrequest.filter, "*.str;*.STR");

  chooserAnswer = dir.file("new.str");
  EXPECT_TRUE(savenewfile(path));
  EXPECT_EQ(path, dir.file("new.str"));
  EXPECT_STREQ(wxgen.filename, "new.str");
  EXPECT_EQ(std::string(wxgen.filepath), dir.file("new.str"));
  EXPECT_TRUE(std::filesystem::exists(dir.file("new.str")));
  // The two old fragments are replaced by one spanning all five atoms.
  ASSERT_EQ(bc.nfrag, 1);
  EXPECT_STREQ(frag[0].title, "Main fragment");
  EXPECT_EQ(frag[0].first, 1);
  EXPECT_EQ(frag[0].last, 5);
  EXPECT_EQ(frag[0].mat1[0][0], 7);
  EXPECT_EQ(frag[0].xxm[0][0], 7);
  EXPECT_EQ(frag[0].xrac[1][1], 0.5);
  EXPECT_EQ(frag[0].center[0], 0);

  // A failed write keeps the old path; the call still counts as done.
  chooserAnswer = dir.file("no-such-folder/other.str");
  EXPECT_TRUE(savenewfile(path));
  EXPECT_STREQ(wxgen.filename, "other.str");
  // `filename` is already the new name, while `filepath` changes only after a successful write.
  EXPECT_EQ(std::string(wxgen.filepath), dir.file("new.str"));
  EXPECT_FALSE(ui.shown.empty());  // the writer's own message

  // A path longer than the record holds is refused before anything changes.
  ui.clear();
  // 1 + 300 + 4 = 305 characters.
  chooserAnswer = "/" + std::string(300, 'x') + ".str";
  EXPECT_FALSE(savenewfile(path));
  EXPECT_STREQ(wxgen.filename, "other.str");
  ASSERT_EQ(ui.shown.size(), 1u);
  // `rfind` with position 0 tests for a prefix.
  EXPECT_EQ(ui.shown[0].text.rfind("Limit reached for ", 0), 0u);
}
