// Rotation and vibration movies of calculated rock salt, with frames drawn in place of the
// picture: how many frames each setting gives and what each frame shows, the model given
// back afterwards, and a run that fails on its way leaving an older movie whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/records.h"
#include "output/moviestep.h"
#include "output/movierun.h"
#include "tests/output/moviefixture.h"
#include "tests/support/filecontents.h"

namespace {

using movietest::RecordingFrames;

class SteppedMovies : public movietest::MovieModel {};

TEST_F(SteppedMovies, RotationFramesTurnByTheStepAndTheModelTurnsBack) {
  struct Case {
    double step, max;
    int frames;
    double lastangle;
  } cases[] = {
      {10, 360, 37, 360},  // the first and the last frame show the same orientation
      {1, 360, 360, 359},  // the limit of frames ends the movie before the 360-degree frame
      {10, 0, 1, 0},       // a maximum below the step: one frame, nothing to turn back
      {-10, 360, 360, -3590},
      {0, 360, 360, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    wxgen.moviestep = c.step;
    wxgen.moviemax = c.max;
    double rottot[3][3];
    std::memcpy(rottot, wxgen.rottot, sizeof rottot);
    const std::vector<Vec3> before = positions();
    RecordingFrames frames;
    const std::string path = dir.file("rotation.swf");
    ASSERT_TRUE(writesteppedmovie(MovieKind::rotation, path, 72, 72, frames));
    ASSERT_EQ(frames.count, c.frames);
    for (int k = 0; k < c.frames; ++k) EXPECT_NEAR(frames.angles[static_cast<std::size_t>(k)], k * c.step, 1e-9) << k;
    EXPECT_NEAR(frames.angles.back(), c.lastangle, 1e-9);
    EXPECT_EQ(framecount(path), c.frames);
    // Turned back whichever way the frames turned.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(wxgen.rottot[i][j], rottot[i][j], 1e-12);
    const std::vector<Vec3> after = positions();
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(norm(after[i] - before[i]), 0, 1e-12);
    EXPECT_TRUE(ui.shown.empty());
  }
}

TEST_F(SteppedMovies, RotationAboutEachAxisOfTheView) {
  // A quarter turn about a view axis keeps each atom's component along it and its distance
  // from it, and moves it by the square root of 2 times that distance.
  wxgen.moviestep = 90;
  wxgen.moviemax = 90;
  const std::vector<Vec3> before = positions();
  for (int axis : {0, 1, 2}) {
    SCOPED_TRACE(axis);
    wxgen.movieaxis = axis;
    const auto offaxis = [axis](const Vec3& p) {
      Vec3 q = p;
      q[axis] = 0;
      return norm(q);
    };
    std::size_t far = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
      if (offaxis(before[i]) > offaxis(before[far])) far = i;
    ASSERT_GT(offaxis(before[far]), 0.5);
    RecordingFrames frames;
    frames.recordpositions = true;
    ASSERT_TRUE(writesteppedmovie(MovieKind::rotation, dir.file("axis.swf"), 72, 72, frames));
    ASSERT_EQ(frames.count, 2);
    // (the program's turns and its degree are good to eight or nine digits)
    const Vec3 p = before[far], q = frames.positions[1][far];
    EXPECT_NEAR(q[axis], p[axis], 1e-9);
    EXPECT_NEAR(offaxis(q), offaxis(p), 1e-7);
    EXPECT_NEAR(norm(q - p), std::sqrt(2.0) * offaxis(p), 1e-6);
  }
}

TEST_F(SteppedMovies, VibrationPhasesFromTheRestPositions) {
  givevectors();
  // A vector end point: numbered one past the input atoms, it has no vector of its own.
  const int dummy = firstof(1);
  ASSERT_GE(dummy, 0);
  gnatom[dummy].inatno = bc.natom + 1;
  const int na = firstof(1), cl = firstof(2);
  ASSERT_GE(na, 0);
  ASSERT_GE(cl, 0);
  struct Case {
    int fps;
    double seconds;
    int frames;
  } cases[] = {{15, 1, 14}, {12, 2.5, 29}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 2}};
  vect.scale = 2;
  const Vec3 dna = cartesian(atvec[0].comp), dcl = cartesian(atvec[1].comp);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    wxgen.moviefps = c.fps;
    wxgen.moviecycle = c.seconds;
    const std::vector<Vec3> rest = positions();
    RecordingFrames frames;
    frames.recordpositions = true;
    frames.onframe = [&](int) { EXPECT_EQ(wxgen.scalemode, 2) << "one scale for every frame"; };
    ASSERT_TRUE(writesteppedmovie(MovieKind::vibration, dir.file("vibration.swf"), 72, 72, frames));
    ASSERT_EQ(frames.count, c.frames);
    // Frame k shows the phase k x 2 pi / N: with 15 frames per second and a second per
    // cycle 0, 24, ..., 312 degrees.
    const double step = 2 * M_PI / (c.fps * c.seconds);
    for (int k = 0; k < c.frames; ++k) {
      const auto& p = frames.positions[static_cast<std::size_t>(k)];
      const double s = k == 0 ? 0 : vect.scale * std::sin(k * step);
      const auto moved = [&](int i) { return p[static_cast<std::size_t>(i)] - rest[static_cast<std::size_t>(i)]; };
      // (the program's 2 pi has eight digits)
      EXPECT_NEAR(norm(moved(cl) - s * dcl), 0, 1e-7) << k;
      EXPECT_NEAR(norm(moved(na) - s * dna), 0, 1e-7) << k;
      EXPECT_EQ(moved(dummy), Vec3{}) << "the vector end point stays, frame " << k;
    }
    if (c.fps == 15) {
      EXPECT_NEAR((c.frames - 1) * step * 180 / M_PI, 312, 1e-9);
    }
    EXPECT_EQ(positions(), rest) << "bit for bit";
    expectscaleback();
    EXPECT_EQ(framecount(dir.file("vibration.swf")), c.frames);
  }
}

TEST_F(SteppedMovies, VibrationFitsTheFrameOnceUnlessTheScaleIsFixed) {
  givevectors();
  wxgen.moviesizex = 4;
  wxgen.moviesizey = 3;
  RecordingFrames frames;
  ASSERT_TRUE(writesteppedmovie(MovieKind::vibration, dir.file("fit.swf"), 288, 216, frames));
  EXPECT_EQ(wxgen.xcen, 144);
  EXPECT_EQ(wxgen.ycen, 108);
  EXPECT_EQ(wxgen.orgx, 144);
  EXPECT_EQ(wxgen.orgy, 108);
  EXPECT_DOUBLE_EQ(wxgen.fixprscale, wxgen.scrscale / 72);
  EXPECT_NE(wxgen.fixprscale, 0.125);
  expectscaleback();
  // The user's fixed scale stays in force.
  wxgen.scalemode = 2;
  wxgen.fixprscale = 0.5;
  RecordingFrames fixed;
  ASSERT_TRUE(writesteppedmovie(MovieKind::vibration, dir.file("fixed.swf"), 288, 216, fixed));
  EXPECT_EQ(wxgen.fixprscale, 0.5);
  EXPECT_EQ(wxgen.fixscrscale, 0.125);
  EXPECT_EQ(wxgen.scalemode, 2);
}

TEST_F(SteppedMovies, AFailedFrameLeavesTheOlderMovieAndTheModel) {
  givevectors();
  const std::string path = dir.file("spin.swf");
  std::ofstream(path) << "older movie";
  for (int kind : {MovieKind::rotation, MovieKind::vibration}) {
    SCOPED_TRACE(kind);
    ui.clear();
    wxgen.moviestep = 10;
    wxgen.moviemax = 360;
    double rottot[3][3];
    std::memcpy(rottot, wxgen.rottot, sizeof rottot);
    const std::vector<Vec3> before = positions();
    RecordingFrames frames;
    frames.failat = 3;
    EXPECT_FALSE(writesteppedmovie(kind, path, 72, 72, frames));
    ASSERT_EQ(ui.shown.size(), 1u) << "the frame's own message only";
    EXPECT_EQ(ui.shown[0].text, "OSMesaMakeCurrent failed!");
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "older movie");
    EXPECT_EQ(dir.entries(), 1u);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(wxgen.rottot[i][j], rottot[i][j], 1e-9);
    const std::vector<Vec3> after = positions();
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(norm(after[i] - before[i]), 0, 1e-9);
  }
  expectscaleback();
  // A frame that makes no stage, and a folder that cannot take the movie.
  ui.clear();
  RecordingFrames none;
  EXPECT_FALSE(writesteppedmovie(MovieKind::rotation, path, -5, 72, none));
  EXPECT_EQ(none.count, 0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Bitmap failed");
  ui.clear();
  EXPECT_FALSE(writesteppedmovie(MovieKind::rotation, dir.file("no/such/folder.swf"), 72, 72, none));
  EXPECT_EQ(none.count, 0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Movie File Write Failed");
  EXPECT_EQ(ui.shown[0].caption, "Error");
}

// Frames of noise, which the movie's compression cannot shrink: each goes to the file in one
// write larger than the stream's buffer.
class NoiseFrames : public MovieFrames {
 public:
  const unsigned char* draw(int& width, int& height) override {
    rgb_.resize(static_cast<std::size_t>(side) * side * 3);
    for (unsigned char& c : rgb_) c = static_cast<unsigned char>((state_ = state_ * 1103515245u + 12345u) >> 24);
    width = height = side;
    ++count;
    return rgb_.data();
  }
  static constexpr int side = 96;
  int count = 0;

 private:
  std::uint32_t state_ = 1;
  std::vector<unsigned char> rgb_;
};

// A disk that fills up while the movie is written, in its header, inside a frame or in a later
// frame: the movie's own message once, the older movie whole, no temporary file, the model back.
TEST_F(SteppedMovies, AMovieOntoAFullDiskSaysSoAndKeepsTheOlderOne) {
  const std::string path = dir.file("spin.swf");
  wxgen.moviestep = 90;
  wxgen.moviemax = 360;
  NoiseFrames sizes;
  ASSERT_TRUE(writesteppedmovie(MovieKind::rotation, path, 95, 95, sizes));
  const long size = static_cast<long>(std::filesystem::file_size(path));
  ASSERT_GT(size, 3 * 27648) << "frames of noise stay large";
  const std::vector<Vec3> before = positions();
  for (long n : {0L, 20L, 8192L, 20000L, size / 2, size - 1}) {
    SCOPED_TRACE(n);
    ui.clear();
    std::ofstream(path) << "older movie";
    AtomicFile::failAfterBytes(n);
    NoiseFrames frames;
    EXPECT_FALSE(writesteppedmovie(MovieKind::rotation, path, 95, 95, frames));
    AtomicFile::failAfterBytes(-1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Movie File Write Failed");
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_EQ(filecontents(path), "older movie");
    EXPECT_EQ(dir.entries(), 1u) << "no temporary file left";
    const std::vector<Vec3> after = positions();
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(norm(after[i] - before[i]), 0, 1e-9);
  }
  expectscaleback();
}

TEST_F(SteppedMovies, TheOneBitPixelSizeIsRefusedOnce) {
  wxgen.bwout = 1;
  EXPECT_TRUE(moviebwrefused());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "B/w raster output not currently available");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  wxgen.bwout = 0;
  EXPECT_FALSE(moviebwrefused());
  EXPECT_EQ(ui.shown.size(), 1u);
}

}  // namespace
