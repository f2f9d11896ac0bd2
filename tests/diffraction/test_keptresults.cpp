// Kept results against results made afresh. For each kept result every input of its key is
// changed alone, the result is asked for again, then every kept result is forgotten and the
// result made anew: the two are the same. Each change makes another result than before the
// change, so that an input left out of a key fails its row. Also: which commands forget.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/arrays.h"
#include "core/commandchanges.h"
#include "core/keptresults.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "diffraction/powder.h"
#include "diffraction/powderdraw.h"
#include "diffraction/scatfac.h"
#include "import/elements.h"
#include "render2d/drawtarget.h"
#include "render2d/sinks.h"
#include "strfile/openfile.h"
#include "symmetry/keptgroup.h"
#include "symmetry/sgbuild.h"
#include "symmetry/sghkl.h"
#include "tests/calc/calcfixture.h"
#include "tests/diffraction/naclpowder.h"
#include "tests/support/bcguard.h"
#include "tests/support/tempdir.h"
#include "tests/symmetry/refllistguard.h"

namespace {

// A row: the state before, and the one input changed.
struct KeyRow {
  const char* input;
  std::function<void()> before, change;
};

// ---- the space group

// The group as a calculation sees it: its operations and the records its build writes.
std::string groupnow() {
  const T_SgInfo* g = currentgroup();
  std::ostringstream out;
  if (!g) return "no group";
  out << "centric " << g->Centric << " lattice " << g->LatticeInfo->Code << '\n';
  for (int i = 0; i < g->nListSeitzMx; ++i) {
    const T_RTMx& m = g->ListSeitzMx[i];
    for (int r : m.R) out << r << ' ';
    for (int t : m.T) out << t << ' ';
    out << m.TimeRev << '\n';
  }
  out << "flags";
  for (unsigned f : bc.sgflags) out << ' ' << f;
  out << "\nrecords " << bc.lattice << ' ' << bc.latletter << ' ' << jpos;
  return out.str();
}

void symbols(int kind, const char* hm, const char* hall) {
  bc.symkind = kind;
  std::snprintf(bc.sghm, sizeof bc.sghm, "%s", hm);
  std::snprintf(bc.sghall, sizeof bc.sghall, "%s", hall);
  std::snprintf(bc.sgnumber, sizeof bc.sgnumber, "%s", "10");
}

// The two-fold rotations about z, y and x, by rows.
const int twoz[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
const int twoy[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
const int twox[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};

// A magnetic P 2 2 2: its generators, the rotations about z and y, in bc.magops, each
// reversed or not.
void magnetic(int reversed0, int reversed1) {
  symbols(0, "P 2 2 2", "P 2 2");
  bc.magsym = 1;
  bc.nmagops = 2;
  std::memcpy(bc.magops[0], twoz, sizeof twoz);
  std::memcpy(bc.magops[1], twoy, sizeof twoy);
  bc.magwork[0] = reversed0;
  bc.magwork[1] = reversed1;
}

TEST(KeptResults, TheGroupFollowsEachInputOfItsBuild) {
  const KeyRow rows[] = {
      {"the symbol", [] { symbols(0, "P 2", "P 2y"); }, [] { std::snprintf(bc.sghm, sizeof bc.sghm, "P m"); }},
      {"the Hall text", [] { symbols(1, "P 2", "P 2y"); }, [] { std::snprintf(bc.sghall, sizeof bc.sghall, "P 2x"); }},
      {"the number text", [] { symbols(2, "P 2", "P 2y"); }, [] { std::snprintf(bc.sgnumber, sizeof bc.sgnumber, "11"); }},
      // "P 2" names a group in both: b unique as a Hermann-Mauguin symbol, c as a Hall one.
      {"the symbol kind", [] { symbols(0, "P 2", "P 2"); }, [] { bc.symkind = 1; }},
      {"the monoclinic setting", [] { symbols(0, "P 2", "P 2y"); }, [] { bc.itvolume = 1; }},
      {"the reversal of the centre", [] { symbols(1, "P 2/m", "-P 2y"); }, [] { bc.hallrev[0] = 1; }},
      {"the reversal of a generator", [] { symbols(1, "P 2/m", "-P 2y"); }, [] { bc.hallrev[1] = 1; }},
      {"the magnetic symmetry", [] { magnetic(1, 0); bc.magsym = 0; }, [] { bc.magsym = 1; }},
      // One generator of the two is no group of the symbol's: the build refuses it.
      {"the count of magnetic generators", [] { magnetic(1, 0); }, [] { bc.nmagops = 1; }},
      {"a magnetic generator", [] { magnetic(1, 0); }, [] { std::memcpy(bc.magops[1], twox, sizeof twox); }},
      {"a generator's reversal", [] { magnetic(0, 0); }, [] { bc.magwork[0] = 1; }},
      {"the flag of a reversed centre", [] { symbols(0, "P 2/m", "-P 2y"); }, [] { bc.sgflags[0] = 1; }},
      {"a flag the build adds to", [] { symbols(0, "P 2/m", "-P 2y"); }, [] { bc.sgflags[7] = 1; }},
  };
  ScopedScriptedUi ui;
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(row.input);
    BcGuard guard;
    bc.itvolume = 0;
    std::memset(bc.magwork, 0, sizeof bc.magwork);
    std::memset(bc.magops, 0, sizeof bc.magops);
    row.before();
    const std::string before = groupnow();
    ASSERT_NE(before, "no group");
    EXPECT_EQ(groupnow(), before) << "kept as built";
    row.change();
    const std::string kept = groupnow();
    forgetkeptresults();
    const std::string fresh = groupnow();
    EXPECT_EQ(kept, fresh);
    EXPECT_NE(fresh, before) << "the change makes another group";
    forgetkeptresults();
  }
}

// ---- the class walk of the powder list

class KeptList : public ::testing::Test {
 protected:
  void TearDown() override { forgetkeptresults(); }
  static std::string listnow(const int box[3]) {
    if (!makehkl(box[0], box[1], box[2])) return "refused";
    std::ostringstream out;
    out.precision(17);
    for (int i = 0; i < dffrct.nrefl; ++i) {
      const _reflec& r = dffrct.refl[i];
      out << r.h << ' ' << r.k << ' ' << r.l << ' ' << r.d << ' ' << r.mult << '\n';
    }
    return out.str();
  }
  BcGuard guard_;
  ReflectionListGuard list_;
};

TEST_F(KeptList, TheWalkFollowsEachInputOfItsKey) {
  static int box[3];
  auto cell = [](int i, double v) { return [i, v] { (i < 3 ? bc.cellabc[i] : bc.cellang[i - 3]) = v; }; };
  auto boxed = [](int i, int v) { return [i, v] { box[i] = v; }; };
  const struct {
    const char* input;
    const char* group;
    int box[3];  // one that the sphere or, along the axis changed, the box bounds
    std::function<void()> change;
  } rows[] = {
      {"a", "P 1", {12, 12, 12}, cell(0, 8.9)},
      {"b", "P 1", {12, 12, 12}, cell(1, 10.1)},
      {"c", "P 1", {12, 12, 12}, cell(2, 11.6)},
      {"alpha", "P 1", {12, 12, 12}, cell(3, 70)},
      {"beta", "P 1", {12, 12, 12}, cell(4, 125)},
      {"gamma", "P 1", {12, 12, 12}, cell(5, 70)},
      {"the wavelength", "P 2y", {12, 12, 12}, [] { dffrct.lambda[0] = 1.2; }},
      {"the angle", "P 2y", {12, 12, 12}, [] { dffrct.thetamax = 38; }},
      {"degrees to radians", "P 2y", {12, 12, 12}, [] { wxgen.degrad *= 1.15; }},
      {"the box's h", "P 1", {3, 12, 12}, boxed(0, 5)},
      {"the box's k", "P 1", {12, 3, 12}, boxed(1, 5)},
      {"the box's l", "P 1", {12, 12, 4}, boxed(2, 6)},
      // Another Laue group in the same cell and box: the wedge of the walk is another.
      {"the group", "P 2y", {12, 12, 12}, [] { std::snprintf(bc.sghall, sizeof bc.sghall, "P 2 2"); }},
  };
  ScopedScriptedUi ui;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.input);
    BcGuard guard;
    const double degrad = wxgen.degrad;
    bc.symkind = 1;
    std::snprintf(bc.sghall, sizeof bc.sghall, "%s", row.group);
    const double c[6] = {7.1, 8.3, 9.7, 90, 101, 90};
    for (int i = 0; i < 3; ++i) {
      bc.cellabc[i] = c[i];
      bc.cellang[i] = c[3 + i];
    }
    dffrct.lambda[0] = 1.54056;
    dffrct.thetamax = 30;
    std::copy(row.box, row.box + 3, box);
    const std::string before = listnow(box);
    row.change();
    const std::string kept = listnow(box);
    forgetkeptresults();
    const std::string fresh = listnow(box);
    EXPECT_EQ(kept, fresh);
    EXPECT_NE(fresh, before) << "the change makes another list";
    wxgen.degrad = degrad;
    forgetkeptresults();
  }
  EXPECT_TRUE(ui.shown.empty());
}

// ---- the profile of the powder pattern

class KeptProfile : public NaclPowderTest {
 protected:
  void SetUp() override {
    NaclPowderTest::SetUp();
    if (HasFatalFailure()) return;
    dffrct.graphtype = 1;
  }
  void TearDown() override {
    forgetkeptresults();
    NaclPowderTest::TearDown();
  }
  // The curve on the screen, or the PostScript of the pattern.
  static std::string picture(bool postscript) {
    if (postscript) {
      StringSink ps;
      ScopedPsSink sink(&ps);
      wxgen.devkind = 2;
      EXPECT_EQ(dmspec(2000, 1500, 1, 300.0, 0), 1);
      wxgen.devkind = 0;
      return ps.text;
    }
    RecordTarget t;
    EXPECT_EQ(wxdmspec(t, 600, 400, 0, 72.0, 0), 1);
    std::ostringstream out;
    for (const auto& c : t.calls)
      if (c.op == RecordTarget::Polyline)
        for (int v : c.args) out << v << ' ';
    return out.str();
  }
};

TEST_F(KeptProfile, TheProfileFollowsEachInputOfItsKey) {
  const struct {
    const char* input;
    bool postscript;  // the picture after the change
    std::function<void()> change;
  } rows[] = {
      {"a line's angle", false, [] { dffrct.refl[2].twotheta[0] += 0.7; }},
      {"a line's intensity", false, [] { dffrct.refl[2].inten[0] *= 4; }},
      {"the lines", false, [] { dffrct.nrefl -= 1; }},
      {"the width", false, [] { dffrct.fwhm *= 2; }},
      {"the second line of each reflection", false, [] {
         dffrct.nwave = 2;
         for (int i = 0; i < dffrct.nrefl; ++i) {
           dffrct.refl[i].twotheta[1] = dffrct.refl[i].twotheta[0] + 0.5;
           dffrct.refl[i].inten[1] = dffrct.refl[i].inten[0] / 2;
         }
       }},
      // The range moved: the first point is another, the count of points the same.
      {"the first point", false, [] {
         dffrct.tthmin += 3;
         dffrct.tthmax += 3;
       }},
      // Fewer points: the strongest line (200 at 31.7 degrees) is left out, and the scale
      // of the curve is another.
      {"the count of points", false, [] { dffrct.tthmax = 30; }},
      // PostScript's step is ten times the screen's: over ten times the range the count of
      // points and the first point are those of the screen.
      {"the step", true, [] { dffrct.tthmax = dffrct.tthmin + 10 * (dffrct.tthmax - dffrct.tthmin); }},
  };
  const _dffrct settings = dffrct;
  std::vector<_reflec> lines(dffrct.refl, dffrct.refl + dffrct.nrefl);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.input);
    dffrct.nwave = settings.nwave;
    dffrct.nrefl = settings.nrefl;
    dffrct.fwhm = settings.fwhm;
    dffrct.tthmin = settings.tthmin;
    dffrct.tthmax = settings.tthmax;
    std::copy(lines.begin(), lines.end(), dffrct.refl);
    forgetkeptresults();
    const std::string before = picture(row.postscript);
    (void)picture(false);  // the profile kept is the screen's
    row.change();
    const std::string kept = picture(row.postscript);
    forgetkeptresults();
    const std::string fresh = picture(row.postscript);
    EXPECT_EQ(kept, fresh);
    EXPECT_NE(fresh, before) << "the change makes another picture";
  }
}

// ---- the scattering-factor table

class KeptTable : public ::testing::Test {
 protected:
  void SetUp() override {
    forgetscat();
    Paths::overrideProgramDir(dir_.path());
    ::mkdir((dir_.path() + "/other").c_str(), 0755);
  }
  void TearDown() override {
    forgetkeptresults();
    dffrct.scattab = nullptr;
    Paths::overrideProgramDir("");
  }
  // A table of one row whose first coefficient is `a1`, in `width` characters.
  static void write(const std::string& path, double a1, int width) {
    std::ofstream out(path);
    char line[128];
    std::snprintf(line, sizeof line, "1 H %*.*f 1 0 0 0 0 0 0 0 -0.374 1\n", width, 3, a1);
    out << line;
  }
  // The first coefficient the table gives now.
  static double a1() {
    ScatTable table;
    if (!getscat()) return -1;
    return dffrct.scattab[0];
  }
  static struct stat identity(const std::string& path) {
    struct stat s {};
    ::stat(path.c_str(), &s);
    return s;
  }
  static bool sametimes(const struct stat& a, const struct stat& b) {
    return a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
  }
  TempDir dir_;
};

// The file's identity: each part of it is changed alone, the file's content with it, where
// the file system lets it be. The size and the modification time move with the change time
// on a file system that gives a file it was asked about a fine-grained time when it changes
// (they count where a rewrite in the tick of a coarse clock keeps the times): those rows take
// the part changed with the change time then. A device cannot be changed alone.
TEST_F(KeptTable, TheTableFollowsEachPartOfItsFilesIdentity) {
  const std::string file = dir_.path() + "/SCATFAC.DAT", other = dir_.path() + "/other/SCATFAC.DAT";
  enum Part { Path, Size, Inode, Modified, Changed };
  const struct {
    const char* input;
    Part part;
    bool alone;  // must be changed alone
  } rows[] = {{"the path", Path, true},
              {"the size", Size, false},
              {"the inode", Inode, true},
              {"the modification time", Modified, false},
              {"the change time", Changed, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.input);
    bool alone = false;
    for (int attempt = 0; attempt < 50 && !alone; ++attempt) {
      forgetkeptresults();
      Paths::overrideProgramDir(dir_.path());
      write(file, 0.489, 6);
      ASSERT_DOUBLE_EQ(a1(), 0.489);
      const struct stat was = identity(file);
      switch (row.part) {
        case Path:
          write(other, 0.75, 6);
          Paths::overrideProgramDir(dir_.path() + "/other");
          alone = true;
          break;
        case Size:
          write(file, 0.75, 7);
          alone = sametimes(was, identity(file));
          break;
        case Inode:
          write(file + ".new", 0.75, 6);
          std::rename((file + ".new").c_str(), file.c_str());
          alone = sametimes(was, identity(file)) && identity(file).st_size == was.st_size;
          break;
        case Modified: {
          write(file, 0.75, 6);
          const struct timespec times[2] = {{0, UTIME_OMIT}, {was.st_mtim.tv_sec - 100, 0}};
          ::utimensat(AT_FDCWD, file.c_str(), times, 0);
          const struct stat now = identity(file);
          alone = now.st_ctim.tv_sec == was.st_ctim.tv_sec && now.st_ctim.tv_nsec == was.st_ctim.tv_nsec;
          break;
        }
        case Changed: {
          write(file, 0.75, 6);
          // The content and the modification time as they were; only the change time moves.
          const struct timespec times[2] = {{0, UTIME_OMIT}, was.st_mtim};
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          ::utimensat(AT_FDCWD, file.c_str(), times, 0);
          const struct stat now = identity(file);
          alone = now.st_mtim.tv_sec == was.st_mtim.tv_sec && now.st_mtim.tv_nsec == was.st_mtim.tv_nsec &&
                  now.st_size == was.st_size && now.st_ino == was.st_ino;
          break;
        }
      }
      if (!alone && (row.alone || attempt < 20)) continue;  // the clock ticked between the writes: again
      alone = true;
      const double kept = a1();
      forgetkeptresults();
      EXPECT_EQ(kept, a1());
      EXPECT_DOUBLE_EQ(a1(), 0.75) << "the change makes another table";
    }
    EXPECT_TRUE(alone) << "the file's identity could not be changed in that part alone";
  }
}

// ---- the index of element symbols

TEST(KeptResultsIndex, TheSymbolIndexFollowsTheTable) {
  Paths::overrideProgramDir(std::string(ORVEX_SOURCE_DIR) + "/data");
  BcGuard guard;
  bc.covradii = 1;
  ASSERT_TRUE(readelem());
  Paths::overrideProgramDir("");
  const int count = nelem;
  char saved[MNELEM][2];
  std::memcpy(saved, symbel, sizeof saved);
  const int cobalt = elementbysymbol("Co");
  ASSERT_GT(cobalt, 0);
  const KeyRow rows[] = {
      {"a symbol of the table", [] {}, [cobalt] { std::memcpy(symbel[cobalt], "XX", 2); }},
      {"the entries in use", [] {}, [cobalt] { nelem = cobalt; }},
  };
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(row.input);
    row.before();
    const int before = elementbysymbol("Co");
    EXPECT_EQ(elementbysymbol("Co"), before);
    row.change();
    const int kept = elementbysymbol("Co");
    forgetkeptresults();
    const int fresh = elementbysymbol("Co");
    EXPECT_EQ(kept, fresh);
    EXPECT_NE(fresh, before) << "the change makes another entry";
    nelem = count;
    std::memcpy(symbel, saved, sizeof saved);
  }
  forgetkeptresults();
  EXPECT_EQ(elementbysymbol("Co"), cobalt);
}

// ---- which commands forget

TEST(KeptResultsForgotten, ByTheCommandsThatRenewTheStructure) {
  ScopedScriptedUi ui;
  BcGuard guard;
  symbols(0, "P m -3 m", "-P 4 2 3");
  ASSERT_NE(currentgroup(), nullptr);
  unsigned long generation = keptgroupgeneration();
  for (Told told : {Told::rotatebutton, Told::powder, Told::precession, Told::filesaved, Told::calculate}) {
    tell(told);
    ASSERT_NE(currentgroup(), nullptr);
    EXPECT_EQ(keptgroupgeneration(), generation) << static_cast<int>(told) << " keeps what it does not change";
  }
  for (Told told : {Told::fileread, Told::imported, Told::newnamed, Told::newunnamed, Told::dialogstored,
                    Told::atomsdialog, Told::gentoinput, Told::symmetryremoved}) {
    tell(told);
    ASSERT_NE(currentgroup(), nullptr);
    EXPECT_EQ(keptgroupgeneration(), generation + 1) << static_cast<int>(told) << " renews";
    generation = keptgroupgeneration();
  }
}

}  // namespace
