// Around the structure file: the orientation question before a save, the Open command's
// reading and calculation, a save that changes the structure's file only when it succeeded,
// saving a new structure under a chosen name, and the splitting of an operator line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calccommand.h"
#include "calc/calcoutput.h"
#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/commandchanges.h"
#include "core/matrix.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "gui/doccommands.h"
#include "gui/graxframe.h"
#include "input/addhydrogen.h"
#include "import/impcommand.h"
#include "import/impformats.h"
#include "render2d/drawtarget.h"
#include "render2d/driver.h"
#include "strfile/layout.h"
#include "strfile/oldlayouts.h"
#include "strfile/openfile.h"
#include "strfile/readfile.h"
#include "strfile/savefile.h"
#include "symmetry/sgxyz.h"
#include "symmetry/symoplist.h"
#include "view/gentoinput.h"
#include "tests/calc/calcfixture.h"
#include "tests/render2d/scene.h"
#include "tests/strfile/strmodel.h"
#include "tests/support/changerecorder.h"
#include "tests/support/tempdir.h"

namespace {

const char* const orientationquestion = "Save current orientation as inital rotations ?";

// ---- the orientation question

class SaveOrientation : public ::testing::Test {
 protected:
  void SetUp() override {
    clearstructure();
    buildnacl();
    rdiag(wxgen.rottot);
    rdiag(bc.oriinit);
    rdiag(wxgen.rotinc);
  }
  void TearDown() override { clearstructure(); }

  // A cubic cell of edge 5 seen after the turn r (row vectors, p' = p r): its edges are the
  // rows of xtocart.
  void turned(const double r[3][3]) {
    double edges[3][3] = {{5, 0, 0}, {0, 5, 0}, {0, 0, 5}};
    std::memcpy(bc.xtocart, edges, sizeof edges);
    mmul(r, bc.xtocart);
    double det = 0;
    determ(bc.xtocart, det);
    minv(bc.xtocart, bc.carttox, det);
    std::memcpy(wxgen.rottot, r, sizeof wxgen.rottot);
  }
  // The turn that throt makes of the initial rotations.
  static void initialturn(double m[3][3]) {
    rdiag(wxgen.rotinc);
    int changed = 0;
    throt(bc.initrot, changed);
    std::memcpy(m, wxgen.rotinc, sizeof(double[3][3]));
  }
  ScopedScriptedUi ui;
};

// Rotation by `deg` degrees about axis k (0 x, 1 y, 2 z), for row vectors.
void axisturn(int k, double deg, double m[3][3]) {
  double c = std::cos(deg * M_PI / 180), s = std::sin(deg * M_PI / 180);
  rdiag(m);
  int i = (k + 1) % 3, j = (k + 2) % 3;
  m[i][i] = c, m[i][j] = s, m[j][i] = -s, m[j][j] = c;
}

TEST_F(SaveOrientation, NotTurnedBeyondTheToleranceAsksNothing) {
  wxgen.rottot[0][1] = 0.0004;
  wxgen.rottot[2][2] = 1.0004;
  EXPECT_EQ(saveor(), MB_NO);
  EXPECT_TRUE(ui.shown.empty());

  wxgen.rottot[2][2] = 1.0006;
  ui.answers = {MB_CANCEL};
  EXPECT_EQ(saveor(), MB_CANCEL);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, orientationquestion);
  EXPECT_EQ(ui.shown[0].caption, "");
  EXPECT_EQ(ui.shown[0].style & (MB_YES | MB_NO | MB_CANCEL), MB_YES | MB_NO | MB_CANCEL);
  EXPECT_EQ(wxgen.rottot[2][2], 1.0006);  // Cancel changes nothing
}

TEST_F(SaveOrientation, NoTakesTheTurnBackOnlyForFragments) {
  double r[3][3];
  axisturn(2, 30, r);
  turned(r);
  ui.answers = {MB_NO};
  EXPECT_EQ(saveor(), MB_NO);
  EXPECT_EQ(wxgen.rottot[0][1], r[0][1]);

  bc.bndoption = 6;
  ui.answers = {MB_NO};
  EXPECT_EQ(saveor(), MB_NO);
  double unit[3][3];
  rdiag(unit);
  EXPECT_EQ(std::memcmp(wxgen.rottot, unit, sizeof unit), 0);
  for (double a : bc.initrot) EXPECT_EQ(a, 0.0);
}

TEST_F(SaveOrientation, YesStoresTheOrientationAsInitialRotations) {
  // Turns about the three axes; each must come back from the three angles.
  double r[3][3], step[3][3];
  axisturn(2, 35, r);
  axisturn(1, -20, step);
  mmul(step, r);
  axisturn(0, 50, step);
  mmul(step, r);
  turned(r);
  double before[3][3];
  rdiag(before);
  before[0][1] = 0.25;  // an orientation stored earlier
  std::memcpy(bc.oriinit, before, sizeof before);

  ui.answers = {MB_YES};
  ASSERT_EQ(saveor(), MB_YES);
  double unit[3][3];
  rdiag(unit);
  EXPECT_EQ(std::memcmp(wxgen.rottot, unit, sizeof unit), 0);
  EXPECT_EQ(std::memcmp(wxgen.rotinc, unit, sizeof unit), 0);
  mmul(r, before);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(bc.oriinit[i][j], before[i][j], 1e-12);
  EXPECT_EQ(bc.alignhkl[0][0], 1);
  EXPECT_EQ(bc.alignhkl[2][1], 1);

  // The initial rotations turn the unturned cell into the turned one: its face normal
  // (1 0 0) and its direction [0 0 1] point where they point now, to the 6 digits the file
  // keeps of the angles.
  double m[3][3];
  initialturn(m);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(m[0][i], r[0][i], 3e-6) << i;
    EXPECT_NEAR(m[2][i], r[2][i], 3e-6) << i;
  }
  for (double a : bc.initrot) EXPECT_EQ(a, asfilekeeps(a));
  std::memcpy(wxgen.rottot, unit, sizeof unit);

  // The orientation is the structure's now: the next save asks nothing.
  ui.clear();
  EXPECT_EQ(saveor(), MB_NO);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SaveOrientation, FaceNormalAlongZKeepsAZeroZAngle) {
  double r[3][3];
  axisturn(1, -90, r);  // x onto z
  turned(r);
  ui.answers = {MB_YES};
  ASSERT_EQ(saveor(), MB_YES);
  EXPECT_EQ(bc.initrot[2], 0.0);
  double m[3][3];
  initialturn(m);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(m[0][i], r[0][i], 3e-6) << i;
}

TEST_F(SaveOrientation, ReferenceFaceOfSlicesAndRhombohedralAxes) {
  double r[3][3];
  axisturn(2, 10, r);
  struct Case {
    bool slice, rhomb;
    int hkl[3], uvw[3];
  };
  const Case cases[] = {
      {true, false, {1, 1, 0}, {0, 0, 1}},
      {false, true, {2, -1, -1}, {1, 1, 1}},
      {false, false, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    turned(r);
    bc.slicemode = c.slice;
    bc.rhombaxes = c.rhomb;
    bc.slicehkl[0] = 1, bc.slicehkl[1] = 1, bc.slicehkl[2] = 0;
    bc.sliceuvw[0] = 0, bc.sliceuvw[1] = 0, bc.sliceuvw[2] = 1;
    ui.answers = {MB_YES};
    ASSERT_EQ(saveor(), MB_YES);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(bc.alignhkl[i][0], c.hkl[i]);
      EXPECT_EQ(bc.alignhkl[i][1], c.uvw[i]);
    }
  }
}

TEST_F(SaveOrientation, OneStepTurnsBothDirections) {
  // n along x, d along y; a quarter turn about z takes x to -y or y, by the sign.
  double v = 0.0;
  bc.alignbasis[0][0] = 1, bc.alignbasis[1][0] = 0, bc.alignbasis[2][0] = 0;
  bc.alignbasis[0][1] = 0, bc.alignbasis[1][1] = 1, bc.alignbasis[2][1] = 0;
  rotor(1, 3, 0, v);
  EXPECT_NEAR(v, 90.0, 1e-4);
  EXPECT_NEAR(std::fabs(bc.alignbasis[1][0]), 1.0, 1e-6);
  EXPECT_NEAR(bc.alignbasis[0][0], 0.0, 1e-6);
  EXPECT_NEAR(bc.alignbasis[1][0] * bc.alignbasis[0][1], -1.0, 1e-6);  // still a turn, not a mirror

  struct Case {
    double value;
    int negate;
    double angle;
  };
  const Case cases[] = {{1.5, 0, 0.0}, {-2, 0, 180.0}, {0.5, 1, -60.0}, {-0.5, 0, 120.0}};
  for (const Case& c : cases) {
    v = c.value;
    rotor(7, 1, c.negate, v);
    EXPECT_NEAR(v, c.angle, 1e-4) << c.value;
  }
}

// ---- the Open command and saving

class OpenAndSave : public ::testing::Test {
 protected:
  void SetUp() override {
    clearstructure();
    buildnacl();
    naclfile = dir.file("nacl.str");
    ASSERT_EQ(writestr(naclfile), 1);
    clearstructure();
    setstrorigin(StrOrigin::None);
  }
  void TearDown() override {
    clearstructure();
    setstrorigin(StrOrigin::None);
  }
  TempDir dir;
  ScopedScriptedUi ui;
  std::string naclfile;
};

TEST_F(OpenAndSave, OpenedFileBecomesTheStructuresFile) {
  bc.calcquery = 1;
  wxgen.modified = 1;
  ui.answers = {MB_NO};
  EXPECT_EQ(openstrfile(naclfile), 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "The file nacl.str has been read in - calculate now ?");
  EXPECT_EQ(ui.shown[0].caption, "ORVEX - New File Opened");
  EXPECT_EQ(wxgen.datastate, 1);
  EXPECT_EQ(wxgen.modified, 0);
  EXPECT_EQ(std::string(wxgen.filepath), naclfile);
  EXPECT_STREQ(wxgen.filename, "nacl.str");
  EXPECT_EQ(std::string(wxgen.datapath), dir.path());
  EXPECT_EQ(wxgen.datadir, dir.path());
  EXPECT_EQ(strorigin(), StrOrigin::Current);
  EXPECT_FALSE(saveneedsname());
}

TEST_F(OpenAndSave, OpenedFileIsCalculated) {
  for (int query : {1, 0}) {
    SCOPED_TRACE(query);
    bc.calcquery = query;
    ui.clear();
    ui.answers = {MB_YES};
    EXPECT_EQ(openstrfile(naclfile), 2);
    // The question, then whatever the calculation has to say.
    EXPECT_EQ(ui.sawText("The file nacl.str has been read in - calculate now ?"), query == 1);
    EXPECT_EQ(wxgen.datastate, wxgen.calcerr ? 1 : 2);
    EXPECT_EQ(bc.recalc, 1);
  }
}

// Open tells that the structure is its file's, then what the calculation did; Calculate
// tells every view of the window; a save, that the structure is its file's again.
TEST_F(OpenAndSave, OpenCalculateAndSaveTellTheirChanges) {
  bc.calcquery = 0;
  ChangeRecorder told;
  ASSERT_EQ(openstrfile(naclfile), 2);
  ASSERT_EQ(wxgen.calcerr, 0);
  EXPECT_TRUE(told.are({Told::fileread, Told::calculate, Told::calculatedonread}));
  told.clear();
  ASSERT_TRUE(calccommand());
  EXPECT_TRUE(told.are({Told::calculate, Told::calculated}));
  EXPECT_EQ(told.changes().back().views, ChangeView::window);
  told.clear();
  ASSERT_EQ(savestructure(dir.file("told.str")), 0);
  EXPECT_TRUE(told.are({Told::filesaved}));
  told.clear();
  EXPECT_EQ(openstrfile(dir.file("missing.str")), 0);
  EXPECT_TRUE(told.changes().empty()) << "a file that was not read tells nothing";
}

TEST_F(OpenAndSave, FileThatCannotBeReadLeavesTheStructureAndItsNames) {
  bc.calcquery = 1;
  ui.answers = {MB_NO};
  ASSERT_EQ(openstrfile(naclfile), 1);
  wxgen.modified = 1;
  const std::string names = std::string(wxgen.filepath) + "|" + wxgen.filename + "|" + wxgen.datapath;
  std::string bad = dir.file("sub/bad.str");
  ui.clear();
  EXPECT_EQ(openstrfile(bad), 0);
  EXPECT_EQ(std::string(wxgen.filepath) + "|" + wxgen.filename + "|" + wxgen.datapath, names);
  EXPECT_EQ(wxgen.modified, 1);
  EXPECT_EQ(bc.natom, 2);
  EXPECT_NE(wxgen.datastate, 0);

  EXPECT_EQ(openstrfile("/" + std::string(300, 'x') + ".str"), 0);
  EXPECT_TRUE(ui.sawText("Limit reached for characters of a file name: 255"));
  EXPECT_EQ(bc.natom, 2);
}

TEST_F(OpenAndSave, SuccessfulSaveOnlyChangesTheStructuresFile) {
  bc.calcquery = 1;
  ui.answers = {MB_NO};
  ASSERT_EQ(openstrfile(naclfile), 1);
  wxgen.modified = 1;
  wxgen.filehist.files.clear();

  ui.clear();
  EXPECT_EQ(savestructure(dir.file("missing/copy.str")), 1);
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(std::string(wxgen.filepath), naclfile);
  EXPECT_EQ(wxgen.modified, 1);
  EXPECT_TRUE(wxgen.filehist.files.empty());

  setstrorigin(StrOrigin::Older);
  EXPECT_TRUE(saveneedsname());
  std::string copy = dir.file("copy.str");
  EXPECT_EQ(savestructure(copy), 0);
  EXPECT_EQ(std::string(wxgen.filepath), copy);
  EXPECT_STREQ(wxgen.filename, "copy.str");
  EXPECT_EQ(wxgen.modified, 0);
  ASSERT_FALSE(wxgen.filehist.files.empty());
  EXPECT_EQ(wxgen.filehist.files[0], copy);
  EXPECT_EQ(strorigin(), StrOrigin::Current);
  EXPECT_FALSE(saveneedsname());
  EXPECT_EQ(readfile(copy), readfile(naclfile));
}

// A save gives the structure the values its file keeps. Where that moves one, a calculated
// structure is calculated again on them and its picture measured once, as a reopening makes
// them: no box (what the calculation says goes to the log), no calculation output written.
// Saved again, nothing moves and nothing is calculated.
TEST_F(OpenAndSave, ASaveCalculatesAgainOnlyWhereTheFileMovesAValue) {
  bc.calcquery = 0;
  ASSERT_EQ(openstrfile(naclfile), 2);
  static int measured;
  UiHooks hooks = uihooks();
  hooks.measurepicture = [] { ++measured; };
  ScopedUiHooks measuring(hooks);
  // Cl half a cell from Na, to more places than the file keeps; one label switched off.
  inat[1].xyz[0] = 0.5000004;
  ASSERT_TRUE(calccommand());
  ASSERT_EQ(wxgen.calcerr, 0);
  gnatom[0].labeloff = 1;
  bc.calcout = 1;
  const std::string output = calcoutputname(wxgen.filepath, wxgen.datapath);
  std::filesystem::remove(output);
  ui.clear();
  measured = 0;
  {
    ChangeRecorder told;
    ASSERT_EQ(savestructure(dir.file("a.str")), 0);
    EXPECT_TRUE(told.are({Told::keptasfile, Told::filesaved}));
  }
  EXPECT_EQ(measured, 1);
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
  EXPECT_NE(std::find(ui.logged.begin(), ui.logged.end(), "Message: NOTE - labels have been marked for non-plotting"),
            ui.logged.end());
  EXPECT_FALSE(std::filesystem::exists(output)) << "a save writes no calculation output";
  EXPECT_EQ(bc.calcout, 1);
  EXPECT_EQ(inat[1].xyz[0], 0.5);
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  EXPECT_EQ(gnatom[0].labeloff, 1) << "the label stays off";
  std::vector<std::array<double, 3>> made;
  for (int i = 0; i < bc.ngnatom; ++i) made.push_back({bc.gnxyz[i][0], bc.gnxyz[i][1], bc.gnxyz[i][2]});

  measured = 0;
  ui.clear();
  {
    ChangeRecorder told;
    ASSERT_EQ(savestructure(dir.file("b.str")), 0);
    EXPECT_TRUE(told.are({Told::filesaved}));
  }
  EXPECT_EQ(measured, 0);
  EXPECT_TRUE(ui.logged.empty());
  EXPECT_EQ(readfile(dir.file("b.str")), readfile(dir.file("a.str")));

  // The generated atoms are those of the file reopened.
  ASSERT_EQ(openstrfile(dir.file("a.str")), 2);
  ASSERT_EQ(static_cast<std::size_t>(bc.ngnatom), made.size());
  for (int i = 0; i < bc.ngnatom; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(bc.gnxyz[i][k], made[static_cast<std::size_t>(i)][k]) << i;

  // Not calculated: the values are the file's, and nothing is calculated.
  wxgen.datastate = DataState::read;
  inat[1].xyz[1] = 0.5000004;
  {
    ChangeRecorder told;
    ASSERT_EQ(savestructure(dir.file("c.str")), 0);
    EXPECT_TRUE(told.are({Told::filesaved}));
  }
  EXPECT_EQ(inat[1].xyz[1], 0.5);
  EXPECT_EQ(measured, 0);
}

TEST_F(OpenAndSave, NeverSavedStructureNeedsAName) {
  EXPECT_TRUE(saveneedsname());
  setstrorigin(StrOrigin::Current);
  wxgen.filepath[0] = '\0';
  EXPECT_TRUE(saveneedsname());
}

// ---- saving a new structure under a chosen name

SaveFileRequest lastsave;
std::string chooserAnswer;
std::string saveanswer(const SaveFileRequest& r) {
  lastsave = r;
  return chooserAnswer;
}

TEST(SaveNewFile, ChosenNameTakesTheStructure) {
  scene::reset();
  TempDir dir;
  ScopedScriptedUi ui;
  UiHooks hooks = uihooks();
  hooks.choosesavefile = saveanswer;
  ScopedUiHooks chooser(hooks);
  wxgen.datadir = "/data";
  std::strcpy(wxgen.filename, "old.str");
  std::strcpy(wxgen.filepath, "/data/old.str");
  ASSERT_EQ(nalinat(5), 1);
  bc.natom = 5;
  bc.bndoption = 6;
  ASSERT_NE(frag = static_cast<_frag*>(malgen(nullptr, sizeof(_frag), bc.fragcap, 2)), nullptr);
  bc.nfrag = 2;
  frag[0].first = 1, frag[0].last = 2;
  frag[1].first = 3, frag[1].last = 5;
  bc.xtocart[0][0] = 7;
  wxgen.rottot[1][1] = 0.5;

  // Cancelled: nothing changes, the fragments neither.
  chooserAnswer = "";
  std::string path = "unchanged";
  EXPECT_FALSE(savenewfile(path));
  EXPECT_EQ(path, "unchanged");
  EXPECT_EQ(bc.nfrag, 2);
  EXPECT_EQ(lastsave.message, "Save an ORVEX data file");
  EXPECT_EQ(lastsave.directory, "/data");
  EXPECT_EQ(lastsave.name, "old.str");
  EXPECT_EQ(lastsave.extension, "str");
  EXPECT_EQ(lastsave.filter, "*.str;*.STR");

  chooserAnswer = dir.file("new.str");
  EXPECT_TRUE(savenewfile(path));
  EXPECT_EQ(path, dir.file("new.str"));
  EXPECT_STREQ(wxgen.filename, "new.str");
  EXPECT_EQ(std::string(wxgen.filepath), dir.file("new.str"));
  EXPECT_TRUE(std::filesystem::exists(dir.file("new.str")));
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
  EXPECT_EQ(std::string(wxgen.filepath), dir.file("new.str"));
  EXPECT_FALSE(ui.shown.empty());  // the writer's own message

  // A path longer than the record holds is refused before anything changes.
  ui.clear();
  chooserAnswer = "/" + std::string(300, 'x') + ".str";
  EXPECT_FALSE(savenewfile(path));
  EXPECT_STREQ(wxgen.filename, "other.str");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text.rfind("Limit reached for ", 0), 0u);
  delallpt();
}

// ---- the saves of the document commands

class DocumentSave : public OpenAndSave {
 protected:
  void SetUp() override {
    OpenAndSave::SetUp();
    bc.calcquery = 0;
    ASSERT_NE(openstrfile(naclfile), 0);
    wxgen.datastate = DataState::read;  // no orientation question
    wxgen.modified = 1;
    wxgen.filehist.files = {"/elsewhere/other.str"};
    before = readfile(naclfile);
    ui.clear();
  }
  void TearDown() override {
    AtomicFile::failAfterBytes(-1);
    OpenAndSave::TearDown();
  }
  std::string before;
};

TEST_F(DocumentSave, FailedSaveChangesNothingAndStopsTheCommand) {
  AtomicFile::failAfterBytes(0);
  EXPECT_FALSE(dosave());
  EXPECT_TRUE(ui.sawText("Error writing data file - probably out of space on disk"));
  EXPECT_EQ(wxgen.modified, 1);
  EXPECT_EQ(wxgen.filehist.files, std::vector<std::string>{"/elsewhere/other.str"});
  EXPECT_EQ(readfile(naclfile), before);

  // Asked to save before the structure goes, the failure stops what asked.
  ui.clear();
  ui.answers = {MB_YES};
  EXPECT_FALSE(savechangesquery());
  EXPECT_EQ(ui.shown[0].text, "nacl.str");
  EXPECT_EQ(ui.shown[0].caption, "Save changes to file:");
  EXPECT_EQ(wxgen.modified, 1);
  EXPECT_EQ(readfile(naclfile), before);

  AtomicFile::failAfterBytes(-1);
  EXPECT_TRUE(dosave());
  EXPECT_EQ(wxgen.modified, 0);
  EXPECT_EQ(wxgen.filehist.files.front(), naclfile);
}

TEST_F(DocumentSave, SaveChangesQuestion) {
  struct Case {
    int answer;
    bool goon;
    int modified;
  } cases[] = {{MB_CANCEL, false, 1}, {MB_NO, true, 1}, {MB_YES, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    wxgen.modified = 1;
    ui.clear();
    ui.answers = {c.answer};
    EXPECT_EQ(savechangesquery(), c.goon);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(wxgen.modified, c.modified);
  }
  // Unchanged, or no data: nothing to ask.
  ui.clear();
  EXPECT_TRUE(savechangesquery());
  wxgen.modified = 1;
  wxgen.datastate = DataState::none;
  EXPECT_TRUE(savechangesquery());
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(DocumentSave, NeverSavedStructureGoesToSaveAs) {
  UiHooks hooks = uihooks();
  hooks.choosesavefile = saveanswer;
  ScopedUiHooks chooser(hooks);
  setstrorigin(StrOrigin::None);
  chooserAnswer = "";
  EXPECT_FALSE(dosave());
  EXPECT_EQ(lastsave.message, "Save an ORVEX Data File");
  EXPECT_EQ(lastsave.directory, dir.path());
  EXPECT_EQ(lastsave.name, "nacl.str");
  EXPECT_EQ(lastsave.filter, "ORVEX data files (*.str)|*.str;*.STR");
  EXPECT_EQ(wxgen.modified, 1);

  chooserAnswer = dir.file("copy.str");
  EXPECT_TRUE(dosave());
  EXPECT_STREQ(wxgen.filename, "copy.str");
  EXPECT_EQ(wxgen.modified, 0);
  EXPECT_EQ(readfile(dir.file("copy.str")).rfind("ORUNIV2\n", 0), 0u);
  EXPECT_FALSE(saveneedsname());
}

// ---- a turned structure saved, reopened and saved again

// examples/nacl.str as the user works with it: opened and calculated, every change of the
// view painted on the screen (the paint centres the picture, which the file keeps), turned
// with the left bar's step buttons, saved with the orientation kept, reopened and saved as
// another file.
class TurnedAndReopened : public ::testing::Test {
 protected:
  void SetUp() override {
    clearstructure();
    setstrorigin(StrOrigin::None);
    file = dir.file("nacl.str");
    bc.calcquery = 0;
    window();
    UiHooks hooks = uihooks();
    hooks.choosesavefile = [](const SaveFileRequest&) { return chooserAnswer; };
    hooks.measurepicture = measurescreen;  // as the window measures its 2-D picture
    chooser = std::make_unique<ScopedUiHooks>(hooks);
  }
  void TearDown() override {
    chooser.reset();
    clearstructure();
    setstrorigin(StrOrigin::None);
  }
  // The graphics window the picture is fitted into.
  static void window() {
    wxgen.xcen = 400;
    wxgen.ycen = wxgen.ycen2 = 300;
    wxgen.devdpi = 72;
    wxgen.drawwid = 800;
    wxgen.drawhgt = 600;
    wxgen.margin = 20;
  }
  static void paint() {
    RecordTarget target;
    wxgen.curdc = &target;
    drawatoms();
    wxgen.curdc = nullptr;
  }
  void open(const std::string& path) {
    ASSERT_EQ(openstrfile(path), 2);
    ASSERT_EQ(wxgen.calcerr, 0);
    paint();
  }
  // Presses of one step button (0 about x, 2 about y, 4 about z of the screen) by `angle`.
  static void turn(int button, double angle, int presses) {
    for (int i = 0; i < presses; ++i) {
      butrot(button, angle);
      paint();
    }
  }
  // Save, answering Yes to the orientation question.
  void saveorientation() {
    ui.answers = {MB_YES};
    ASSERT_EQ(saveor(), MB_YES);
    ASSERT_TRUE(dosave());
  }
  void saveas(const std::string& path) {
    chooserAnswer = path;
    EXPECT_EQ(saveor(), MB_NO);
    ASSERT_TRUE(::saveas());
  }
  // The lines that differ, "got | expected", "" for the same bytes.
  static std::string differences(const std::string& got, const std::string& expected) {
    if (got == expected) return "";
    std::istringstream a(got), b(expected);
    std::string la, lb, out;
    while (true) {
      const bool ina = static_cast<bool>(std::getline(a, la)), inb = static_cast<bool>(std::getline(b, lb));
      if (!ina && !inb) break;
      if (!ina || !inb || la != lb) out += la + " | " + lb + "\n";
    }
    return out.empty() ? "the same lines, other bytes" : out;
  }
  static std::string record(const std::string& text, const std::string& key) {
    const std::size_t at = text.find("\n" + key);
    return at == std::string::npos ? "" : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
  }
  // `text` written as `name` into the test's folder: its path.
  std::string writefile(const std::string& name, const std::string& text) {
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // A CIF of the block `block`: the cell "a b c alpha beta gamma", the Hermann-Mauguin symbol
  // and the atoms, lines "label symbol x y z".
  static std::string cif(const std::string& block, const std::string& cell, const std::string& group,
                         const std::string& atoms) {
    static const char* const tags[] = {"_cell_length_a",    "_cell_length_b",   "_cell_length_c",
                                       "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};
    std::istringstream values(cell);
    std::string text = "data_" + block + "\n";
    for (const char* tag : tags) {
      std::string value;
      values >> value;
      text += std::string(tag) + " " + value + "\n";
    }
    return text + "_symmetry_space_group_name_H-M '" + group +
           "'\nloop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
           "_atom_site_fract_z\n" +
           atoms;
  }
  // The hooks of the Import command: the chooser gives `importing`, the generation is taken.
  static inline std::string importing;
  static UiHooks importhooks() {
    UiHooks hooks = uihooks();
    hooks.impgen = [] { return 1; };
    hooks.chooseopenfile = [](const OpenFileRequest&) { return importing; };
    return hooks;
  }
  // The Import command of `path` on fresh defaults, its questions answered Yes and the
  // structure calculated; its own save of the structure under `savedas` ("" cancels the
  // chooser).
  void importcalculated(const char* key, const std::string& path, const std::string& savedas) {
    calctest::freshstructure();
    setimportformats();
    window();
    bc.calcquery = 1;
    importing = path;
    chooserAnswer = savedas;
    ASSERT_TRUE(commandimport(key, path));
    ASSERT_EQ(wxgen.datastate, DataState::calculated);
    bc.calcquery = 0;
  }
  TempDir dir;
  ScopedScriptedUi ui;
  std::unique_ptr<ScopedUiHooks> chooser;
  std::string file;
};

TEST_F(TurnedAndReopened, FirstSaveAfterReopeningGivesTheFileOpened) {
  struct Press {
    int button;  // 0/1 about x (the depth), 2/3 about y, 4/5 about z of the screen; odd back
    double angle;
    int times;
  };
  struct Case {
    const char* what;
    std::vector<Press> presses;
    const char* initrot;  // the GNFP3 record saved, "" when not checked
    std::vector<_point> drag = {};  // pointer positions of a drag rotation after the presses
    const char* source = "";        // another structure than examples/nacl.str, converted first
    bool clino = false;             // the clinographic view switched on before the turns
    void (*view)() = nullptr;       // changes the picture's settings once the file is open
  };
  const Case cases[] = {
      {"30 degrees about y in three steps", {{2, 10, 3}},
       "GNFP3    0.00000e+00   3.00000e+01   0.00000e+00   0.00000e+00   0.00000e+00   0.00000e+00"},
      {"45 degrees in the picture's plane", {{0, 45, 1}},
       "GNFP3    4.50000e+01   0.00000e+00   0.00000e+00   0.00000e+00   0.00000e+00   0.00000e+00"},
      {"20 degrees back about z in two steps", {{5, 10, 2}},
       "GNFP3    0.00000e+00   0.00000e+00  -2.00000e+01   0.00000e+00   0.00000e+00   0.00000e+00"},
      {"a whole turn and a little more", {{2, 10, 37}}, ""},
      // Turns about several axes: angles no step made, of more places than the file keeps.
      {"30 about x, 20 about y, 15 about z", {{0, 30, 1}, {2, 20, 1}, {4, 15, 1}}, ""},
      {"15 about z, then 20 about y", {{4, 15, 1}, {2, 20, 1}}, ""},
      {"10 about y, 25 back about z, 40 about x", {{2, 10, 1}, {5, 25, 1}, {0, 40, 1}}, ""},
      {"5 about y and 5 about z, three times", {{2, 5, 1}, {4, 5, 1}, {2, 5, 1}, {4, 5, 1}, {2, 5, 1}, {4, 5, 1}}, ""},
      {"a drag across the picture", {}, "", {{400, 300}, {437, 311}, {452, 346}, {471, 352}, {503, 390}}},
      {"60 about y, then a drag in the left strip", {{2, 60, 1}}, "", {{5, 300}, {5, 263}, {6, 219}}},
      {"quartz, a hexagonal cell: 30 about x, 20 about y, 15 about z", {{0, 30, 1}, {2, 20, 1}, {4, 15, 1}}, "", {},
       "tests/data/strfile/quartz_oruniv_4.95.str"},
      {"quartz, a hexagonal cell: 25 about y", {{2, 25, 1}}, "", {}, "tests/data/strfile/quartz_oruniv_4.95.str"},
      {"clinographic view, then 10 about y, 25 back about z, 40 about x", {{2, 10, 1}, {5, 25, 1}, {0, 40, 1}}, "",
       {}, "", true},
      {"one sphere for every orientation: 10 about y, 25 back about z, 40 about x",
       {{2, 10, 1}, {5, 25, 1}, {0, 40, 1}}, "", {}, "", false, [] {
         wxgen.scalemode = 0;
         bc.newextent = 1;
       }},
      {"a stereo pair side by side: 5 about y and 5 about z, three times",
       {{2, 5, 1}, {4, 5, 1}, {2, 5, 1}, {4, 5, 1}, {2, 5, 1}, {4, 5, 1}}, "", {}, "", false, [] {
         wxgen.stereo = 1;
         wxgen.drawmode = DrawMode::pair2d;
       }},
  };
  wxgen.margin = 20;
  const int drawmode = wxgen.drawmode;  // what a case sets stays out of the next
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wxgen.drawmode = drawmode;
    if (*c.source) {
      open(std::string(ORVEX_SOURCE_DIR) + "/" + c.source);
      saveas(file);
    } else {
      std::filesystem::copy_file(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str", file,
                                 std::filesystem::copy_options::overwrite_existing);
      open(file);
    }
    if (c.view) {
      c.view();
      paint();
    }
    if (c.clino) {
      clinotoggle();
      paint();
    }
    for (const Press& p : c.presses) turn(p.button, p.angle, p.times);
    if (!c.drag.empty()) wxgen.lastmouse = c.drag.front();
    for (std::size_t k = 1; k < c.drag.size(); ++k) {
      ASSERT_TRUE(dragstep(c.drag[k].x, c.drag[k].y));
      paint();
    }
    double shown[3][3];
    inputframe(shown);
    saveorientation();
    const std::string saved = readfile(file);
    // The initial rotations are in effect in the file, as they are once it is calculated.
    EXPECT_EQ(record(saved, "GNIN2"), "GNIN2  0 1 1 1 1 1 1 0 0 1");
    if (c.clino) {
      EXPECT_EQ(record(saved, "GNIN9"), "GNIN9  15 15 15 0 0 0 1 1 0 0");
    }
    if (*c.initrot) {
      EXPECT_EQ(record(saved, "GNFP3"), c.initrot);
    }
    EXPECT_EQ(record(saved, "GNFP3").find("-0.00000e+00"), std::string::npos) << record(saved, "GNFP3");
    clearstructure();
    open(file);
    // The picture is turned as it was, to the places the file keeps of the angles.
    double reopened[3][3];
    inputframe(reopened);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(reopened[i][j], shown[i][j], 3e-6) << i << j;
    saveas(dir.file("again.str"));
    EXPECT_EQ(differences(readfile(dir.file("again.str")), saved), "");
    // And so on: the copy reopened saves the same bytes.
    clearstructure();
    open(dir.file("again.str"));
    saveas(dir.file("third.str"));
    EXPECT_EQ(differences(readfile(dir.file("third.str")), saved), "");
    clearstructure();
  }
  wxgen.drawmode = drawmode;
}

// Four kinds of structure, in each scale mode and in perspective, turned by a single step, a
// composite turn, a drag, and by turns the program counts as none (saved without the
// question): the file reopened saves the same bytes. The structure's centre and the one
// sphere are measured in the orientation of their last measurement; only a cube hides where
// that centre lies.
TEST_F(TurnedAndReopened, EveryStructureInEveryScaleReopensToTheFileSaved) {
  // Three atoms in general positions of a cell with no two edges or angles alike.
  const std::string cif = dir.file("triclinic.cif");
  std::ofstream(cif) <<
      "data_triclinic\n_cell_length_a 5.1\n_cell_length_b 6.2\n_cell_length_c 7.3\n"
      "_cell_angle_alpha 81\n_cell_angle_beta 86\n_cell_angle_gamma 97\n"
      "_symmetry_space_group_name_H-M 'P 1'\nloop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n"
      "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
      "_atom_site_fract_z\nC1 C 0.05 0.5 0.25\nN1 N 0.6 0.3 0.7\nO1 O 0.123 0.456 0.789\n";
  // The import of the file `path` by the extension `key`, saved as the structure file `name`,
  // from the program's defaults and with its element tables, as the Import command runs it.
  auto imported = [&](const char* key, const std::string& path, const std::string& name) {
    clearstructure();
    calctest::freshstructure();
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
    static std::string importpath;
    importpath = path;
    UiHooks hooks = uihooks();
    hooks.impgen = [] { return 1; };
    hooks.chooseopenfile = [](const OpenFileRequest&) { return importpath; };
    ScopedUiHooks importing(hooks);
    setimportformats();
    chooserAnswer = dir.file(name);
    ui.answers = {MB_NO};  // a PDB file's molecule stays in Cartesian coordinates
    const bool done = commandimport(key, path);
    Paths::overrideProgramDir("");
    clearstructure();
    EXPECT_TRUE(done) << key;
    return dir.file(name);
  };
  const struct {
    const char* what;
    std::string path;
  } sources[] = {
      {"examples/nacl.str", std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"},
      {"quartz", std::string(ORVEX_SOURCE_DIR) + "/tests/data/strfile/quartz_oruniv_4.95.str"},
      {"a triclinic cell", imported(".CIF", cif, "triclinic.str")},
      {"a molecule", imported(".PDB", ORVEX_TESTDATA_DIR "/pdb/5e5z_peptide.pdb", "peptide.str")},
  };
  struct Press {
    int button;
    double angle;
    int times;
  };
  const struct {
    const char* what;
    std::vector<Press> presses;
    std::vector<_point> drag;
    bool counted;  // false: within the tolerance, saved without the question
  } turns[] = {
      {"25 about y", {{2, 25, 1}}, {}, true},
      {"30 about x, 20 about y, 15 about z", {{0, 30, 1}, {2, 20, 1}, {4, 15, 1}}, {}, true},
      {"a drag", {}, {{400, 300}, {437, 311}, {452, 346}, {471, 352}, {503, 390}}, true},
      {"0.001 about y", {{2, 0.001, 1}}, {}, false},
      {"360 about z, twice", {{4, 360, 2}}, {}, false},
  };
  const struct {
    const char* what;
    int mode, perspective;
  } scales[] = {
      {"the scale of each view", 1, 0},
      {"one sphere for every orientation", 0, 0},
      {"fixed factors", 2, 0},
      {"the scale of each view, in perspective", 1, 1},
  };
  for (const auto& s : sources) {
    for (const auto& scale : scales) {
      for (const auto& t : turns) {
        SCOPED_TRACE(std::string(s.what) + ", " + scale.what + ", " + t.what);
        clearstructure();
        window();
        setstrorigin(StrOrigin::None);
        open(s.path);
        wxgen.scalemode = scale.mode;
        wxgen.perspon = scale.perspective;
        bc.newextent = 1;
        paint();
        saveas(file);
        const std::string before = readfile(file);
        clearstructure();
        window();
        open(file);
        for (const Press& p : t.presses) turn(p.button, p.angle, p.times);
        if (!t.drag.empty()) wxgen.lastmouse = t.drag.front();
        for (std::size_t k = 1; k < t.drag.size(); ++k) {
          ASSERT_TRUE(dragstep(t.drag[k].x, t.drag[k].y));
          paint();
        }
        ui.clear();
        ui.answers = {MB_YES};
        ASSERT_EQ(saveor(), t.counted ? MB_YES : MB_NO);
        EXPECT_EQ(ui.sawText(orientationquestion), t.counted);
        ASSERT_TRUE(dosave());
        const std::string saved = readfile(file);
        // A turn counted as none leaves the file as it was.
        if (!t.counted) {
          EXPECT_EQ(differences(saved, before), "");
        }
        clearstructure();
        window();
        open(file);
        saveas(dir.file("again.str"));
        EXPECT_EQ(differences(readfile(dir.file("again.str")), saved), "");
      }
    }
  }
  clearstructure();
}

// Structures whose numbers hold more digits than the file keeps, as the user makes them:
// coordinates converted from Cartesian ones, a cell from a SCALE matrix, seven-digit
// coordinates, Generated to Input, added hydrogens. Calculated and drawn, saved, reopened and
// saved again: the same bytes, in each scale mode and after a turn kept with Yes. The save
// takes the file's values and, where that moved one, calculates again as a reopening does:
// without a box, once; the file reopened saves without that work.
TEST_F(TurnedAndReopened, NumbersOfMoreDigitsThanTheFileKeepsReopenToTheFileSaved) {
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");  // element tables and radii
  TempDir scratch;
  Paths::overrideUserDir(scratch.path());  // the scratch file of Generated to Input
  // Names with a blank beside those without, Cartesian coordinates in a cell of 32 A.
  const std::string mmcif = writefile("blank.cif",
      "data_blank\n_cell.length_a 32.000\n_cell.length_b 32.000\n_cell.length_c 32.000\n"
      "_cell.angle_alpha 90.00\n_cell.angle_beta 90.00\n_cell.angle_gamma 90.00\n"
      "_symmetry.space_group_name_H-M 'P 1'\n"
      "_atom_sites.fract_transf_matrix[1][1] 0.031250\n_atom_sites.fract_transf_matrix[1][2] 0.000000\n"
      "_atom_sites.fract_transf_matrix[1][3] 0.000000\n_atom_sites.fract_transf_matrix[2][1] 0.000000\n"
      "_atom_sites.fract_transf_matrix[2][2] 0.031250\n_atom_sites.fract_transf_matrix[2][3] 0.000000\n"
      "_atom_sites.fract_transf_matrix[3][1] 0.000000\n_atom_sites.fract_transf_matrix[3][2] 0.000000\n"
      "_atom_sites.fract_transf_matrix[3][3] 0.031250\n_atom_sites.fract_transf_vector[1] 0.00000\n"
      "_atom_sites.fract_transf_vector[2] 0.00000\n_atom_sites.fract_transf_vector[3] 0.00000\n"
      "loop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n_atom_site.label_atom_id\n"
      "_atom_site.label_comp_id\n_atom_site.label_asym_id\n_atom_site.label_seq_id\n_atom_site.Cartn_x\n"
      "_atom_site.Cartn_y\n_atom_site.Cartn_z\n_atom_site.occupancy\n_atom_site.B_iso_or_equiv\n"
      "HETATM 1 C 'C A' LIG A 1 9.025 16.460 4.489 1.00 10.00\n"
      "HETATM 2 C CA LIG A 1 11.173 10.889 4.496 1.00 10.00\n"
      "HETATM 3 N 'N A' LIG A 1 15.484 14.358 2.052 1.00 10.00\n"
      "HETATM 4 O O LIG A 1 12.196 11.506 3.885 1.00 10.00\n");
  // A crystal of P 31 2 1 whose cell is the one of its SCALE records.
  const std::string pdb = writefile("trigonal.pdb",
      "CRYST1   76.540   76.540   65.210  90.00  90.00 120.00 P 31 2 1      6\n"
      "SCALE1      0.013065  0.007543  0.000000        0.00000\n"
      "SCALE2      0.000000  0.015086  0.000000        0.00000\n"
      "SCALE3      0.000000  0.000000  0.015335        0.00000\n"
      "ATOM      1  N   GLY A   1      12.275  10.837   2.274  1.00 10.00           N\n"
      "ATOM      2  CA  GLY A   1      11.446  12.658   4.156  1.00 10.00           C\n"
      "ATOM      3  C   GLY A   1      13.728  15.227   4.257  1.00 10.00           C\n"
      "ATOM      4  O   GLY A   1      12.145   9.742   3.711  1.00 10.00           O\n"
      "END\n");
  const std::string sevendigits =
      writefile("seven.cif", cif("seven", "5.1234567 6.2345678 7.3456789 81.23456 86.54321 97.13579", "P -1",
                                 "Si1 Si 0.7649330 0.0647924 0.9574277\nO1 O 0.0875481 0.4998109 0.5457548\n"
                                 "O2 O 0.0093191 0.0648720 0.0130145\n"));
  // Glycine's heavy atoms in a large cell, for hydrogens to be added to.
  const std::string glycine =
      writefile("glycine.cif", cif("gly", "20 20 20 90 90 90", "P 1",
                                   "N1 N 0.59655 0.50450 0.49830\nC1 C 0.53805 0.46005 0.49960\n"
                                   "C2 C 0.47510 0.50145 0.49975\nO1 O 0.47855 0.56175 0.49885\n"
                                   "O2 O 0.41515 0.47130 0.50090\n"));
  UiHooks hooks = importhooks();
  hooks.geninput = [](int, int, int, int) { return 1; };
  ScopedUiHooks scopedimport(hooks);
  const struct {
    const char* what;
    std::function<void()> make;
  } sources[] = {
      {"an mmCIF with Cartesian coordinates, its import saved",
       [&] { importcalculated(".CIF", mmcif, dir.file("blank.str")); }},
      {"an mmCIF with Cartesian coordinates, its import not saved", [&] { importcalculated(".CIF", mmcif, ""); }},
      {"a PDB crystal in P 31 2 1 with its cell from SCALE", [&] { importcalculated(".PDB", pdb, ""); }},
      {"a CIF of seven-digit coordinates and cell", [&] { importcalculated(".CIF", sevendigits, ""); }},
      {"examples/nacl.str turned and made Generated to Input in that orientation",
       [&] {
         calctest::freshstructure();
         window();
         open(ORVEX_SOURCE_DIR "/examples/nacl.str");
         turn(2, 25, 1);
         geninpval.orientation = 1;
         ASSERT_TRUE(calcin());
         paint();
         geninpval.orientation = 0;
       }},
      {"glycine with its hydrogens added",
       [&] {
         importcalculated(".CIF", glycine, "");
         sethydrogenrandom({[](unsigned) {}, [] { return 123456789L; }});
         ASSERT_TRUE(addhydrogenok(HydrogenAction::add));
         sethydrogenrandom({});
         ASSERT_TRUE(calccommand());
       }},
  };
  const struct {
    const char* what;
    int mode;
    bool turned;  // turned 25 degrees and saved with the orientation kept
    int perspective = 0;
  } views[] = {
      {"the scale of each view", 1, false},
      {"one sphere for every orientation", 0, false},
      {"fixed factors", 2, false},
      {"the scale of each view, in perspective", 1, false, 1},
      {"the scale of each view, turned and kept", 1, true},
      {"one sphere, turned and kept", 0, true},
  };
  const std::string a = dir.file("a.str"), b = dir.file("b.str"), c = dir.file("c.str");
  for (const auto& s : sources) {
    for (const auto& v : views) {
      SCOPED_TRACE(std::string(s.what) + ", " + v.what);
      clearstructure();
      setstrorigin(StrOrigin::None);
      ui.clear();
      s.make();
      if (HasFatalFailure()) return;
      wxgen.scalemode = v.mode;
      wxgen.perspon = v.perspective;
      bc.newextent = 1;
      paint();
      ui.clear();
      chooserAnswer = a;
      if (v.turned) {
        turn(2, 25, 1);
        ui.answers = {MB_YES};
        ASSERT_EQ(saveor(), MB_YES);
        ASSERT_TRUE(::saveas());
      } else {
        saveas(a);
      }
      for (const auto& shown : ui.shown)
        EXPECT_EQ(shown.text, orientationquestion) << "the save showed a box";
      paint();
      const std::string saved = readfile(a);
      // The program's own defaults before each opening, as a user's session has them.
      calctest::freshstructure();
      window();
      open(a);
      {
        ChangeRecorder told;
        saveas(b);
        EXPECT_TRUE(told.are({Told::filesaved})) << "a structure as its file keeps it is saved as it is";
      }
      EXPECT_EQ(differences(readfile(b), saved), "");
      calctest::freshstructure();
      window();
      open(b);
      saveas(c);
      EXPECT_EQ(differences(readfile(c), saved), "");
    }
  }
  clearstructure();
  Paths::overrideUserDir("");
  Paths::overrideProgramDir("");
}

// An import over a calculated structure: its own save, before anything of it is calculated,
// gives it the values its file keeps (what it is calculated on next) and calculates nothing:
// no measuring, nothing in the log, no box but the import's own.
TEST_F(TurnedAndReopened, AnImportsOwnSaveGivesItTheFileValuesWithoutCalculating) {
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  const std::string seven =
      writefile("seven.cif", cif("seven", "5.1234567 6.2345678 7.3456789 81.23456 86.54321 97.13579", "P -1",
                                 "Si1 Si 0.7649330 0.0647924 0.9574277\nO1 O 0.0875481 0.4998109 0.5457548\n"));
  static int measured;
  importing = seven;
  UiHooks hooks = importhooks();
  hooks.measurepicture = [] {
    ++measured;
    measurescreen();
  };
  ScopedUiHooks scopedimport(hooks);
  calctest::freshstructure();
  setimportformats();
  window();
  open(ORVEX_SOURCE_DIR "/examples/nacl.str");
  ASSERT_EQ(wxgen.datastate, DataState::calculated);
  ASSERT_GT(bc.ngnatom, 0);
  chooserAnswer = dir.file("seven.str");
  bc.calcquery = 1;
  ui.clear();
  ui.answers = {MB_YES, MB_NO};  // the bonds of NaCl deleted; not calculated now
  measured = 0;
  {
    ChangeRecorder told;
    ASSERT_TRUE(commandimport(".CIF", seven));
    for (const Change& c : told.changes()) EXPECT_FALSE(c == changeof(Told::keptasfile));
  }
  EXPECT_EQ(measured, 0);
  EXPECT_TRUE(ui.logged.empty()) << ui.logged.front();
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "There are bonds present - do you want to delete them ?");
  EXPECT_EQ(ui.shown[1].text, "The file seven.str has been imported - calculate now ?");
  EXPECT_EQ(wxgen.datastate, DataState::read);
  ASSERT_TRUE(std::filesystem::exists(dir.file("seven.str")));
  // The values are those of the file written.
  EXPECT_EQ(bc.cellabc[0], asfilekeeps(5.1234567));
  EXPECT_EQ(inat[0].xyz[0], asfilekeeps(0.7649330));
  EXPECT_EQ(inat[1].xyz[2], asfilekeeps(0.5457548));
  Paths::overrideProgramDir("");
}

// A large cell of seven digits: its atoms within a thousandth of the window's upper face stay
// in the unit cell when the save rounds the cell to the file's digits, and on reopening, where
// the file keeps the window's faces of the unrounded cell.
TEST_F(TurnedAndReopened, AtomsAtTheWindowsFaceOfALargeCellStayOnSaveAndReopening) {
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  const std::string large =
      writefile("large.cif", cif("large", "123.4567 134.5678 145.6789 90 90 90", "P 1",
                                 "C1 C 0.0615982 0.5009170 0.1221960\nC2 C 0.5009500 0.2722170 0.5009900\n"
                                 "C3 C 0.3 0.4 0.2\nC4 C 0.9 0.9 0.9\n"));
  ScopedUiHooks scopedimport(importhooks());
  ASSERT_NO_FATAL_FAILURE(importcalculated(".CIF", large, ""));
  paint();
  EXPECT_EQ(bc.ngnatom, 4) << "imported";
  saveas(dir.file("a.str"));
  EXPECT_EQ(bc.ngnatom, 4) << "saved";
  calctest::freshstructure();
  window();
  open(dir.file("a.str"));
  ASSERT_EQ(wxgen.datastate, DataState::calculated);
  EXPECT_EQ(bc.ngnatom, 4) << "reopened";
  clearstructure();
  Paths::overrideProgramDir("");
}

// ---- operator lines of the older layouts

TEST(SplitOperators, OperatorsBetweenSemicolons) {
  struct Case {
    const char* line;
    std::vector<std::string> added;
  };
  const std::string longop(70, 'x');
  const Case cases[] = {
      {"x,y,z; -x,-y,-z", {"x,y,z", "-x,-y,-z"}},
      {"x,y,z;", {"x,y,z"}},
      {"x", {}},
      {"x, y, z\n-x,-y,-z", {"x,y,z", "-x,-y,-z"}},
      {"x,y,z\r\nignored", {"x,y,z"}},
      {";x,y,z", {"", "x,y,z"}},
      {"x,y,z;", {"x,y,z"}},
  };
  ScopedScriptedUi ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    bc.xyzsymok = 0;
    bc.nsymop = 0;
    char buffer[128] = {};
    std::strncpy(buffer, c.line, sizeof buffer - 1);
    splitsar(buffer, sizeof buffer);
    std::vector<std::string> got;
    for (int k = 0; k < bc.nsymop; ++k) got.push_back(bc.symop[k]);
    EXPECT_EQ(got, c.added);
  }
  // The first operator added replaces a list made otherwise.
  bc.xyzsymok = 0;
  bc.nsymop = 5;
  splitsar("x,y,z", 6);
  EXPECT_EQ(bc.nsymop, 1);
  // An operator longer than 63 characters is none.
  char buffer[128] = {};
  std::snprintf(buffer, sizeof buffer, "%s;x,y,z", longop.c_str());
  bc.xyzsymok = 0;
  splitsar(buffer, sizeof buffer);
  ASSERT_EQ(bc.nsymop, 1);
  EXPECT_STREQ(bc.symop[0], "x,y,z");
  EXPECT_TRUE(ui.shown.empty());
}

TEST(SplitOperators, AtMost192Operators) {
  ScopedScriptedUi ui;
  bc.xyzsymok = 0;
  for (int k = 0; k < 193; ++k) addxyz("x,y,z");
  EXPECT_EQ(bc.nsymop, MAXSYMOP);
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_TRUE(ui.sawText("More than 192 symmetry operators (as xyz)"));
  bc.nsymop = 0;
  bc.xyzsymok = 0;
}

}  // namespace
