// Small routines beside the view: input-atom checks and clean-ups, fragments, display forms,
// busy cursor, settings strings, lattice letters and saving a new structure (the d-spacing
// is tested with the core helpers).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "render2d/viewutil.h"
#include "tests/render2d/scene.h"

namespace {

class ViewUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { scene::reset(); }
  void TearDown() override {
    setwatchhandler(nullptr);
    setsavefilechooser(nullptr);
    setstructurewriter(nullptr);
    delallpt();
  }
  static void labels(std::initializer_list<const char*> texts) {
    ASSERT_EQ(nalinat(static_cast<int>(texts.size())), 1);
    bc.natom = 0;
    for (const char* t : texts) {
      std::memset(inat[bc.natom].label, 0, sizeof inat[0].label);
      std::memcpy(inat[bc.natom].label, t, std::strlen(t));
      ++bc.natom;
    }
  }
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

std::vector<int> watched;
void recordwatch(int on) { watched.push_back(on); }

SaveFileRequest lastrequest;
std::string chooserAnswer;
std::string answer(const SaveFileRequest& r) {
  lastrequest = r;
  return chooserAnswer;
}
std::vector<std::string> written;
int writeError = 0;
void writer(const char* path, int& error) {
  written.push_back(path);
  error = writeError;
}

}  // namespace

TEST_F(ViewUtilTest, Taniso) {
  ASSERT_EQ(nalinat(2), 1);
  ASSERT_EQ(nalelip(2), 1);
  bc.natom = 2;
  bc.hastfac = 1;
  EXPECT_EQ(taniso(), 0);  // all first coefficients 0
  elip[1].coef[0] = 0.01;
  EXPECT_EQ(taniso(), 1);
  bc.hastfac = 0;
  EXPECT_EQ(taniso(), 0);  // temperature factors off
  bc.hastfac = 1;
  bc.bndoption = 6;  // generated = input atoms: the eigen values count
  EXPECT_EQ(taniso(), 0);
  elip[0].eigen[0] = elip[0].eigen[1] = 1;
  EXPECT_EQ(taniso(), 0);
  elip[0].eigen[2] = NAN;
  EXPECT_EQ(taniso(), 1);
}

TEST_F(ViewUtilTest, LabelCleanUps) {
  labels({"Na    ", "Fe 2  ", "Mg1234", "C 12345", "O  ", "N"});
  strplab();
  const char* stripped[] = {"Na", "Fe 2", "Mg1234", "C 12345", "O", "N"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(inat[i].label, stripped[i]) << i;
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

TEST_F(ViewUtilTest, BusyCursor) {
  int wait = 0, cross = 0, rot = 0, arrow = 0;
  wxgen.curwait = &wait, wxgen.curcross = &cross, wxgen.curcust2 = &rot, wxgen.curarrow = &arrow;
  struct {
    int tool, on;
    bool changes;
    void *graph, *start;
  } rows[] = {{0, 1, true, &wait, &wait},   {0, 0, true, &cross, &arrow}, {1, 0, true, &rot, &arrow},
              {2, 1, true, &wait, &wait},   {2, 0, false, nullptr, nullptr}};
  for (const auto& r : rows) {
    wxgen.mousetool = r.tool;
    void *graph = nullptr, *start = nullptr;
    EXPECT_EQ(watchcursors(r.on, graph, start), r.changes) << r.tool << r.on;
    EXPECT_EQ(graph, r.graph) << r.tool << r.on;
    EXPECT_EQ(start, r.start) << r.tool << r.on;
  }
  watched.clear();
  setwatchhandler(recordwatch);
  wxgen.mousetool = 2;  // labels being moved: the busy cursor stays after the work
  setwatch();
  setarrow();
  wxgen.mousetool = 1;
  wxgen.sounds = 1;
  setarrow();
  EXPECT_EQ(wxgen.sounds, 1);  // the Sounds preference is not touched
  wxgen.inmotion = 1;  // animations keep their cursor
  setwatch(1);
  setwatch(0);
  EXPECT_EQ(watched, (std::vector<int>{1, 0}));
}

TEST_F(ViewUtilTest, Starstr) {
  struct {
    const char* src;
    const char* want;
  } rows[] = {{"   \n", "*"}, {"", "*"}, {" A ", " A "}, {"\n\nx", "\n\nx"}};
  for (auto r : rows) {
    char dst[16];
    EXPECT_EQ(starstr(dst, r.src), dst);
    EXPECT_STREQ(dst, r.want) << r.src;
  }
  char small[4];
  EXPECT_STREQ(starstr(small, "abcdef"), "abc");
  char same[8] = "  \n";
  EXPECT_STREQ(starstr(same, same), "*");
}

TEST_F(ViewUtilTest, Setlat) {
  const char* letters = "PABCFIR";
  for (int i = 0; i < 7; ++i) EXPECT_EQ(setlat(letters[i]), i + 1) << letters[i];
  EXPECT_EQ(setlat('p'), 1);
  EXPECT_EQ(setlat('S'), 1);
  EXPECT_EQ(setlat('\0'), 1);
}

TEST_F(ViewUtilTest, SaveNewFile) {
  setsavefilechooser(answer);
  setstructurewriter(writer);
  written.clear();
  writeError = 0;
  wxgen.datadir = "/data";
  std::strcpy(wxgen.filename, "old.str");
  std::strcpy(wxgen.filepath, "/data/old.str");
  ASSERT_EQ(nalinat(5), 1);
  bc.natom = 5;
  bc.bndoption = 6;
  fragments({{1, 2}, {3, 5}});
  bc.xtocart[0][0] = 7;
  wxgen.rottot[1][1] = 0.5;

  // Cancelled: nothing changes, the fragments neither.
  chooserAnswer = "";
  std::string path = "unchanged";
  EXPECT_FALSE(savenewfile(path));
  EXPECT_EQ(path, "unchanged");
  EXPECT_EQ(bc.nfrag, 2);
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(lastrequest.message, "Save an ORVEX data file");
  EXPECT_EQ(lastrequest.directory, "/data");
  EXPECT_EQ(lastrequest.name, "old.str");
  EXPECT_EQ(lastrequest.extension, "str");
  EXPECT_EQ(lastrequest.filter, "*.str;*.STR");

  chooserAnswer = "/home/u/new.str";
  EXPECT_TRUE(savenewfile(path));
  EXPECT_EQ(path, "/home/u/new.str");
  EXPECT_STREQ(wxgen.filename, "new.str");
  EXPECT_STREQ(wxgen.filepath, "/home/u/new.str");
  EXPECT_EQ(written, (std::vector<std::string>{"/home/u/new.str"}));
  ASSERT_EQ(bc.nfrag, 1);
  EXPECT_STREQ(frag[0].title, "Main fragment");
  EXPECT_EQ(frag[0].first, 1);
  EXPECT_EQ(frag[0].last, 5);
  EXPECT_EQ(frag[0].mat1[0][0], 7);
  EXPECT_EQ(frag[0].xxm[0][0], 7);
  EXPECT_EQ(frag[0].xrac[1][1], 0.5);
  EXPECT_EQ(frag[0].center[0], 0);

  // A failed write keeps the old path; the call still counts as done.
  writeError = 1;
  chooserAnswer = "/home/u/other.str";
  EXPECT_TRUE(savenewfile(path));
  EXPECT_STREQ(wxgen.filename, "other.str");
  EXPECT_STREQ(wxgen.filepath, "/home/u/new.str");

  // A path longer than the record holds is refused before anything changes.
  ScopedScriptedUi ui;
  chooserAnswer = "/" + std::string(300, 'x') + ".str";
  EXPECT_FALSE(savenewfile(path));
  EXPECT_STREQ(wxgen.filename, "other.str");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text.rfind("Limit reached for ", 0), 0u);
}
