// Test support for the movie files: the independent readers of SWF files (ffprobe, ffmpeg and
// the yaswfp parser of Debian's Python, tests/support/tools.h), and frames
// drawn in place of the picture that record the model each frame showed.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "import/mdswriter.h"
#include "output/movierun.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/bcguard.h"
#include "tests/support/motionfixture.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

namespace movietest {

// The standard output of a command line, and whether it exited with 0.
inline std::string run(const std::string& command, bool* ok = nullptr) {
  std::string out;
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) {
    if (ok) *ok = false;
    return out;
  }
  char b[512];
  while (fgets(b, sizeof b, p)) out += b;
  const int status = pclose(p);
  if (ok) *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

// Whether the readers are there for the checks a test makes with them (tests/support/tools.h:
// a missing one fails the test in CI).
inline bool ffmpeg() { return testtools::use("ffprobe") && testtools::use("ffmpeg"); }
inline bool yaswfp() { return testtools::use("yaswfp"); }

// "width=W height=H r_frame_rate=R nb_read_frames=N" of the movie's video stream, by ffprobe.
inline std::string probe(const std::string& path) {
  std::string out = run("/usr/bin/ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                        "stream=width,height,r_frame_rate,nb_read_frames -of default=nw=1 '" + path + "'");
  for (char& c : out)
    if (c == '\n') c = ' ';
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The movie as yaswfp reads it: signature, version, whether FileLength is the file's size,
// FrameSize, FrameRate, FrameCount; then the counts of DefineBitsLossless, DefineShape3,
// PlaceObject2 and ShowFrame tags, the tags it could not parse, and whether each
// PlaceObject2 places the frame's shape at the depth of the frame.
inline std::string swfsummary(const std::string& path) {
  static const char* const script =
      "import sys, os, collections\n"
      "import yaswfp.swfparser as p\n"
      "s = p.parsefile(sys.argv[1]); h = s.header\n"
      "c = collections.Counter(t.name for t in s.tags)\n"
      "bad = sum(type(t).__name__ == 'FailingObject' for t in s.tags)\n"
      "places = [t for t in s.tags if t.name == 'PlaceObject2']\n"
      "depths = all(t.Depth == i + 1 and t.CharacterId == 2 * (i + 1) for i, t in enumerate(places))\n"
      "print(h.Signature, h.Version, h.FileLength == os.path.getsize(sys.argv[1]), h.FrameSize, h.FrameRate,"
      " h.FrameCount, c['DefineBitsLossless'], c['DefineShape3'], c['PlaceObject2'], c['ShowFrame'], bad,"
      " depths)\n";
  std::string out = run("/usr/bin/python3 -c \"" + std::string(script) + "\" '" + path + "'");
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Frames drawn in place of the picture: w x h pixels whose colour tells the frame's number
// (red = number, green = number / 256, blue 7), recording what the model showed; the frame
// `failat` (from 0) fails with the off-screen message.
class RecordingFrames : public MovieFrames {
 public:
  RecordingFrames(int w = 4, int h = 3) : w_(w), h_(h) {}

  const unsigned char* draw(int& width, int& height) override {
    const int n = count++;
    if (n == failat) {
      msgbox("OSMesaMakeCurrent failed!", "Error");
      return nullptr;
    }
    angles.push_back(wxgen.movieang);
    temperatures.push_back(therm.curtemp);
    animkind.push_back(therm.animkind);
    titleshow.push_back(wxgen.titlelet.show);
    bmcache.push_back(wxgen.bmcache);
    scalemode.push_back(wxgen.scalemode);
    if (recordpositions) {
      std::vector<Vec3> p(static_cast<std::size_t>(bc.ngnatom));
      for (std::size_t i = 0; i < p.size(); ++i) p[i] = Vec3::from(bc.gnxyz[i]);
      positions.push_back(std::move(p));
    }
    if (onframe) onframe(n);
    rgb_.assign(static_cast<std::size_t>(w_) * h_ * 3, 0);
    for (std::size_t i = 0; i < rgb_.size(); i += 3) {
      rgb_[i] = static_cast<unsigned char>(n & 0xFF);
      rgb_[i + 1] = static_cast<unsigned char>(n >> 8 & 0xFF);
      rgb_[i + 2] = 7;
    }
    width = w_;
    height = h_;
    return rgb_.data();
  }

  int count = 0, failat = -1;
  bool recordpositions = false;
  std::function<void(int)> onframe;
  std::vector<double> angles, temperatures;
  std::vector<int> animkind, titleshow, bmcache, scalemode;
  std::vector<std::vector<Vec3>> positions;

 private:
  int w_, h_;
  std::vector<unsigned char> rgb_;
};

// Rock salt calculated in its unit cell, with the movie settings of a 1-inch frame at 72
// dots per inch and the scale settings a movie must give back; messages scripted.
class MovieModel : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::nacl();
    calctest::unitcellboundary();
    bc.calcout = 0;
    atomin();
    ASSERT_EQ(wxgen.calcerr, 0);
    ASSERT_GT(bc.ngnatom, 2);
    wxgen.datastate = DataState::calculated;
    wxgen.moviesizex = wxgen.moviesizey = 1;
    wxgen.moviedpi = 72;
    wxgen.moview = wxgen.movieh = 72;
    wxgen.moviefps = 15;
    wxgen.moviecycle = 1;
    wxgen.movieaxis = 2;
    wxgen.devdpi = 72;
    wxgen.rescale = 1;
    wxgen.scalemode = 0;
    wxgen.autocentre = 1;
    wxgen.disph = 0.25;
    wxgen.dispv = -0.5;
    wxgen.fixscrscale = 0.125;
    wxgen.bmcache = 0;
    wxgen.bwout = 0;
    wxgen.inmotion = 0;
    wxgen.continuous = 0;
    wxgen.sounds = 1;
    therm.animkind = 0;
    vect.scale = 1;
  }
  void TearDown() override {
    closemodesfile();
    delallpt();
  }
  static void givevectors() { motiontest::givevectors(); }
  static std::vector<Vec3> positions() { return motiontest::positions(); }
  static Vec3 cartesian(const double comp[3]) { return motiontest::cartesian(comp); }
  // The first generated atom of input atom `inatno`.
  int firstof(int inatno) const {
    for (int i = 0; i < bc.ngnatom; ++i)
      if (gnatom[i].inatno == inatno) return i;
    return -1;
  }
  // The scale and centring settings are the user's again.
  void expectscaleback() {
    EXPECT_EQ(wxgen.scalemode, 0);
    EXPECT_EQ(wxgen.autocentre, 1);
    EXPECT_EQ(wxgen.disph, 0.25);
    EXPECT_EQ(wxgen.dispv, -0.5);
    EXPECT_EQ(wxgen.fixscrscale, 0.125);
  }
  // The frame count in the header of the movie file `path` (-1 without a movie).
  static int framecount(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    unsigned char head[32] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (n < 9) return -1;
    const int bits = head[8] >> 3;
    const std::size_t at = 8 + (5 + 4 * static_cast<std::size_t>(bits) + 7) / 8 + 2;
    return at + 1 < n ? head[at] | head[at + 1] << 8 : -1;
  }

  BcGuard guard;
  ScopedScriptedUi ui;
  TempDir dir;
};

}  // namespace movietest
