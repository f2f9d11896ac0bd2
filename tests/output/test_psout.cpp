// The PostScript document writer on rock salt: header, page transform and trailer of the
// default page, bounding boxes of frames, the printer's temporary file and exit status,
// hostile text and font names, shaded atoms in every model mode, and the failures that must
// leave valid PostScript or nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>

#include "calc/atomin.h"
#include "output/psatoms.h"
#include "core/atomicfile.h"
#include "tests/output/psfixture.h"

using psfix::has;

namespace {

class PsDoc : public psfix::PsDocument {};

// The %%HiResBoundingBox Ghostscript finds, inside the declared box.
void expectinkinside(const std::string& out, double llx, double lly, double urx, double ury) {
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(%%HiResBoundingBox: ([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+))")))
      << out;
  EXPECT_GE(std::stod(m[1]), llx - 0.5);
  EXPECT_GE(std::stod(m[2]), lly - 0.5);
  EXPECT_LE(std::stod(m[3]), urx + 0.5);
  EXPECT_LE(std::stod(m[4]), ury + 0.5);
  EXPECT_GT(std::stod(m[3]), std::stod(m[1]));  // something was drawn
}

// Environment variables set for one test and put back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (old) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

}  // namespace

TEST_F(PsDoc, DefaultPageHeaderTransformAndTrailer) {
  rocksalt();
  write();
  const auto lines = readlines(eps);
  ASSERT_GT(lines.size(), 60u);
  EXPECT_EQ(lines[0], "%!PS-Adobe-3.0 EPSF-3.0");
  EXPECT_EQ(lines[1], "%%BoundingBox: 18 36 594 756");
  EXPECT_EQ(lines[2].rfind("%%Creator: ", 0), 0u);
  EXPECT_EQ(lines[3].rfind("%%CreationDate: ", 0), 0u);
  EXPECT_EQ(lines[4].rfind("%%Title: Sodium chloride (rock salt), NaCl", 0), 0u);
  EXPECT_EQ(lines[4].size(), std::string("%%Title: ").size() + 63);
  EXPECT_EQ(lines[5], "true setstrokeadjust");
  EXPECT_EQ(lines[6], "/ordict 20 dict def");
  EXPECT_TRUE(has(lines, " 0.2400 -0.2400 scale"));
  EXPECT_TRUE(has(lines, "     75.00  -3150.00 translate"));
  // The frame clip after the caps and joins.
  auto at = std::find(lines.begin(), lines.end(), "1 setlinecap 1 setlinejoin");
  ASSERT_NE(at, lines.end());
  const std::vector<std::string> clip(at + 1, at + 9);
  EXPECT_EQ(clip, (std::vector<std::string>{"n", "    0     0 m", " 2400     0 l", " 2400  3000 l", "    0  3000 l",
                                            "    0     0 l", "clip", "n"}));
  EXPECT_EQ(lines.back(), "end showpage");
  EXPECT_EQ(wxgen.outdevice, OutDevice::screen);

  std::string out;
  EXPECT_EQ(gs("bbox", eps, out), 0) << out;
  expectinkinside(out, 18, 36, 594, 756);
}

TEST_F(PsDoc, FramesGiveTheirBoundingBoxes) {
  rocksalt();
  wxgen.frameunits = FrameUnits::inches;
  wxgen.pssizex = 4;
  wxgen.pssizey = 3;
  wxgen.psoffx = 1;
  wxgen.psoffy = 2;
  const struct {
    int landscape;
    const char* box;
  } cases[] = {{0, "%%BoundingBox: 90 396 378 612"}, {1, "%%BoundingBox: 234 396 450 684"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.landscape);
    write(1, c.landscape);
    const auto lines = readlines(eps);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[1], c.box);
    std::string out;
    EXPECT_EQ(gs("bbox", eps, out), 0) << out;
    int llx, lly, urx, ury;
    ASSERT_EQ(std::sscanf(c.box, "%%%%BoundingBox: %d %d %d %d", &llx, &lly, &urx, &ury), 4);
    expectinkinside(out, llx, lly, urx, ury);
  }
}

TEST_F(PsDoc, ResolutionAndPageBelowTheirLimitsAreReplaced) {
  rocksalt();
  const struct {
    double dpi, pagex, pagey;
    const char* scale;
  } cases[] = {{0, 8.5, 11, " 0.2400 -0.2400 scale"},
               {29, -3, -1, " 0.2400 -0.2400 scale"},
               {std::nan(""), 0.5, 0, " 0.2400 -0.2400 scale"},
               {72, 8.5, 11, " 1.0000 -1.0000 scale"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    wxgen.psdpi = c.dpi;
    wxgen.pspagex = c.pagex;
    wxgen.pspagey = c.pagey;
    wxgen.psdest = 1;
    // psout itself, as the dialog would not hand it a resolution below 50.
    const double d = wxgen.psdpi >= 30 ? wxgen.psdpi : 300;
    psout(0, 0, 8 * d, 10 * d, 0);
    const auto lines = readlines(eps);
    EXPECT_TRUE(has(lines, c.scale));
    EXPECT_EQ(wxgen.pspagex, 8.5);
    EXPECT_EQ(wxgen.pspagey, 11);
    std::string out;
    EXPECT_EQ(gs("bbox", eps, out), 0) << out;
  }
}

TEST_F(PsDoc, HostileTextStaysInsideItsStrings) {
  rocksalt();
  std::snprintf(wxgen.title, sizeof wxgen.title, "%s", "Fe2O3 (hematite\tline\x01");
  wxgen.titlelet.show = 1;
  atmlet.show = 1;
  bc.labmaxlet = 20;
  for (int i = 0; i < bc.natom; ++i) std::snprintf(inat[i].label, sizeof inat[i].label, "%s", "x) sh\\");
  const struct {
    const char* face;
    const char* line;
  } fonts[] = {{"DejaVu Sans", "/DejaVu-Sans findfont"}, {"a/b(c", "/a-b-c findfont"}, {"", "/Helvetica findfont"}};
  for (const auto& f : fonts) {
    SCOPED_TRACE(f.face);
    atmlet.usepsfont = 0;
    std::snprintf(atmlet.face, sizeof atmlet.face, "%s", f.face);
    wxgen.psdest = 1;
    write();
    const auto lines = readlines(eps);
    bool found = false;
    for (const auto& l : lines) found = found || l.rfind(f.line, 0) == 0;
    EXPECT_TRUE(found);
    // The title's control characters are blanks in the header comment.
    EXPECT_EQ(lines[4].rfind("%%Title: Fe2O3 (hematite line ", 0), 0u);
    EXPECT_TRUE(has(lines, "1 -1 scale (Fe2O3 \\(hematite\\011line\\001) show 1 -1 scale "));
    std::string out;
    EXPECT_EQ(gs("nullpage", eps, out), 0) << out;
  }
}

TEST_F(PsDoc, TextOfAnyBytesAndLongFacesGiveValidDocuments) {
  rocksalt();
  wxgen.titlelet.show = 1;
  atmlet.show = 1;
  for (int i = 1; i < 128; ++i) wxgen.title[i - 1] = static_cast<char>(i * 2 + 1);
  wxgen.title[127] = '\0';
  std::memset(atmlet.face, 'F', sizeof atmlet.face - 1);
  atmlet.face[100] = ' ';  // the field holds 255 bytes of a longer face
  atmlet.face[sizeof atmlet.face - 1] = '\0';
  std::memset(wxgen.titlelet.psfont, '(', sizeof wxgen.titlelet.psfont);  // not terminated
  wxgen.titlelet.usepsfont = 1;
  write();
  const auto lines = readlines(eps);
  EXPECT_EQ(lines.back(), "end showpage");
  std::string out;
  EXPECT_EQ(gs("nullpage", eps, out), 0) << out;
  EXPECT_EQ(std::strlen(atmlet.psfont), 128u);
}

// Values that are no numbers, or beyond any page, still give a document Ghostscript reads:
// atoms whose position is not finite are left out with their bonds and labels, labels too
// small to write are left out, and a huge font, offset or atom is held on the page with a
// blank between numbers that fill their fields.
TEST_F(PsDoc, NonFiniteAndExtremeValuesGiveValidDocuments) {
  struct Case {
    const char* what;
    void (*change)();
  } cases[] = {
      {"a generated atom at nan, one at inf",
       [] {
         bc.gnxyz[3][0] = NAN;
         bc.gnxyz[5][1] = INFINITY;
       }},
      {"a cell of 1e12 A",
       [] {
         for (double& a : bc.cellabc) a = 1e12;
         atomin();
       }},
      {"an atom radius of 1e12", [] { inat[0].radius = 1e12; }},
      {"huge fonts and offsets",
       [] {
         atmlet.size = INT_MIN;
         wxgen.titlelet.size = INT_MAX;
         wxgen.titlelet.xoff = wxgen.titlelet.yoff = 1e300;
         atmlet.dxoff = INT_MAX;
         atmlet.dyoff = INT_MIN;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rocksalt();
    atmlet.show = bndlet.show = wxgen.titlelet.show = 1;
    bc.labmaxlet = 20;
    bc.labsymnum = 1;
    c.change();
    write();
    const auto lines = readlines(eps);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "end showpage");
    const std::regex nonumber("(^|[^a-z])(nan|inf)([^a-z]|$)", std::regex::icase);
    for (const auto& l : lines) EXPECT_FALSE(std::regex_search(l, nonumber)) << l;
    std::string out;
    EXPECT_EQ(gs("nullpage", eps, out), 0) << out;
  }
}

TEST_F(PsDoc, CancelledChooserAndUnwritableFolderWriteNothing) {
  rocksalt();
  psfix::chosenpath = "";
  wxgen.calcerr = 0;
  write();
  // A cancel is no failure: no box, no error left behind.
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(wxgen.calcerr, 0);
  EXPECT_EQ(wxgen.outdevice, OutDevice::screen);
  EXPECT_EQ(dir.entries(), 0u);
  EXPECT_FALSE(std::filesystem::exists(eps));

  // A folder no one can write into, even root: a path below a plain file.
  const std::string plain = dir.file("plain");
  { std::ofstream(plain) << "x\n"; }
  psfix::chosenpath = plain + "/out.eps";
  ui.clear();
  write();
  EXPECT_TRUE(ui.sawText("Error opening PostScript output file"));
  EXPECT_EQ(ui.shown.back().caption, "Error");
  EXPECT_FALSE(std::filesystem::exists(psfix::chosenpath));
}

// A disk that fills up anywhere in the file, in the first of the stream's buffers or later:
// one message, the older file whole, no temporary file.
TEST_F(PsDoc, FailedWriteKeepsTheOlderFileWhole) {
  rocksalt();
  bc.bndoption = Boundary::celllimits;  // 27 cells: a file of several of the stream's buffers
  for (int i = 0; i < 3; ++i) bc.celllim[0][i] = 0, bc.celllim[1][i] = 2;
  bc.recalc = 1;
  atomin();
  ASSERT_EQ(wxgen.calcerr, 0);
  write();
  const long size = static_cast<long>(std::filesystem::file_size(eps));
  ASSERT_GT(size, 2 * 8192);
  for (long n : {0L, 1000L, 8191L, 8192L, 8193L, size / 2, size - 1}) {
    SCOPED_TRACE(n);
    ui.clear();
    { std::ofstream(eps) << "older file\n"; }
    AtomicFile::failAfterBytes(n);
    write();
    AtomicFile::failAfterBytes(-1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "File write failed");
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_EQ(readlines(eps), std::vector<std::string>{"older file"});
    EXPECT_EQ(dir.entries(), 1u);
  }
}

// ---- the printer

class PsPrinter : public psfix::PsDocument {
 protected:
  std::unique_ptr<ScopedEnv> path, tmp, log, copy, rc;
  std::string bin, spool, logfile, copied;

  void SetUp() override {
    PsDocument::SetUp();
    bin = dir.file("bin");
    spool = dir.file("spool");
    std::filesystem::create_directory(bin);
    std::filesystem::create_directory(spool);
    logfile = dir.file("calls");
    copied = dir.file("copy.ps");
    path = std::make_unique<ScopedEnv>("PATH", bin + ":" + std::getenv("PATH"));
    tmp = std::make_unique<ScopedEnv>("TMPDIR", spool);
    log = std::make_unique<ScopedEnv>("STUB_LOG", logfile);
    copy = std::make_unique<ScopedEnv>("STUB_OUT", copied);
  }
  void TearDown() override {
    rc.reset();
    copy.reset();
    log.reset();
    tmp.reset();
    path.reset();
    PsDocument::TearDown();
  }
  void stub(int exitcode) {
    const std::string script = bin + "/lpr";
    std::ofstream(script) << "#!/bin/sh\necho \"$#|$1\" >> \"$STUB_LOG\"\ncp \"$1\" \"$STUB_OUT\"\nexit " << exitcode
                          << "\n";
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  }
  void print() {
    wxgen.psdest = 0;
    PsOutputFields f = psoutputfields();
    f.frametype = 0;
    psoutputok(f, 0);
  }
};

TEST_F(PsPrinter, OneCallWithTheTemporaryFileWhichIsRemoved) {
  rocksalt();
  stub(0);
  print();
  const auto calls = readlines(logfile);
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].rfind("1|" + spool + "/", 0), 0u) << calls[0];
  EXPECT_FALSE(std::filesystem::exists(calls[0].substr(2)));
  EXPECT_EQ(std::filesystem::directory_iterator(spool), std::filesystem::directory_iterator());
  const auto lines = readlines(copied);
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[0], "%!PS-Adobe-3.0 EPSF-3.0");
  EXPECT_EQ(lines[1], "true setstrokeadjust");
  for (const char* key : {"%%BoundingBox", "%%Creator", "%%CreationDate", "%%Title"})
    for (const auto& l : lines) EXPECT_NE(l.rfind(key, 0), 0u) << key;
  EXPECT_TRUE(ui.shown.empty());
  std::string out;
  EXPECT_EQ(gs("nullpage", copied, out), 0) << out;
}

TEST_F(PsPrinter, ExitStatusAndMissingCommandAreReported) {
  rocksalt();
  stub(1);
  print();
  EXPECT_TRUE(ui.sawText("Printing failed: lpr returned 1"));
  EXPECT_EQ(std::filesystem::directory_iterator(spool), std::filesystem::directory_iterator());

  ui.clear();
  std::filesystem::remove(bin + "/lpr");
  ScopedEnv only("PATH", bin);
  print();
  EXPECT_TRUE(ui.sawText("Printing failed: lpr could not be run"));
  EXPECT_EQ(std::filesystem::directory_iterator(spool), std::filesystem::directory_iterator());
}

TEST_F(PsDoc, PatternsGetTheirFrameAndNoBackground) {
  rocksalt();
  std::vector<std::string> calls;
  setStubRecorder([&](const std::string& call) { calls.push_back(call); });
  wxgen.psback = 1;
  wxgen.psbw = 0;
  const struct {
    int source;
    const char* call;
  } cases[] = {{1, "dmspec(2400,3000,1,300,0)"}, {2, "prspec(2400,3000,1,300,0)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    calls.clear();
    wxgen.psdest = 1;
    PsOutputFields f = psoutputfields();
    f.frametype = 0;
    f.background = true;
    psoutputok(f, c.source);
    EXPECT_EQ(calls, std::vector<std::string>{c.call});
    const auto lines = readlines(eps);
    EXPECT_FALSE(has(lines, " clippath"));
    EXPECT_EQ(lines.back(), "end showpage");
    EXPECT_EQ(wxgen.psback, 1);
    std::string out;
    EXPECT_EQ(gs("nullpage", eps, out), 0) << out;
  }
  setStubRecorder(nullptr);
}

// Shaded atoms are filled zone by zone whatever the model mode; the zones were built only in
// the standard one, so that the others drew from an empty table (or one left by another
// picture): each atom in one colour, and an abort of the library's own checks.
TEST_F(PsDoc, ShadedAtomsHaveTheirZonesInEveryModelMode) {
  rocksalt();
  bc.shadeatoms = 1;
  std::vector<int> fills;
  for (int mode : {ModelMode::protein, ModelMode::cavities, ModelMode::standard, ModelMode::ellipsoids}) {
    SCOPED_TRACE(mode);
    // The zones of an earlier picture under another light.
    double light[3];
    std::memcpy(light, bc.illumvec, sizeof light);
    bc.illumvec[0] = 1, bc.illumvec[1] = bc.illumvec[2] = 0;
    psini();
    std::memcpy(bc.illumvec, light, sizeof light);
    bc.dispmode = mode;
    write();
    const auto lines = readlines(eps);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "end showpage");
    // The fills inside each atom's outline: "v", "clip" ... "r".
    int inside = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (lines[i] != "clip" || lines[i - 1] != "v") continue;
      for (++i; i < lines.size() && lines[i] != "r"; ++i) inside += lines[i] == "f";
    }
    fills.push_back(inside);
    std::string out;
    EXPECT_EQ(gs("bbox", eps, out), 0) << out;
  }
  // The 28 atoms of the picture, 16 zones each and more, in the three modes that draw spheres.
  EXPECT_GT(fills[2], 28 * 16);
  EXPECT_EQ(fills[0], fills[2]);
  EXPECT_EQ(fills[1], fills[2]);
}
