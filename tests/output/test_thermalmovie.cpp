// Thermal-motion movies of calculated rock salt from modes files the tests write, with
// frames drawn in place of the picture and a progress window that counts (and can abort):
// the frames of the sweep and its estimate, the temperatures, the limit of frames, an abort,
// sweeps without a frame, modes files that do not fit the structure, and everything given
// back afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/arrays.h"
#include "core/progress.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "output/movierun.h"
#include "output/thermalmovie.h"
#include "tests/output/moviefixture.h"
#include "tests/support/tools.h"

namespace {

using movietest::RecordingFrames;

// Counts what the run shows in its progress window; answers Abort at `abortat`.
class CountedProgress : public Progress {
 public:
  CountedProgress() { setProgress(this); }
  ~CountedProgress() override { setProgress(nullptr); }
  void start(const std::string& t, const std::string& m, int maximum) override {
    ++starts;
    title = t;
    message = m;
    this->maximum = maximum;
  }
  bool update(int value, const std::string& m) override {
    values.push_back(value);
    if (!m.empty()) messages.push_back(m);
    return value != abortat;
  }
  void finish() override { ++finishes; }
  int starts = 0, finishes = 0, maximum = 0, abortat = -1;
  std::string title, message;
  std::vector<int> values;
  std::vector<std::string> messages;
};

class ThermalMovies : public movietest::MovieModel {
 protected:
  void SetUp() override {
    MovieModel::SetUp();
    therm.tlow = therm.thigh = 300;
    therm.tinc = 100;
    therm.motscale = 1;
    therm.frames = 10;
    therm.cycles = 2;
    therm.minfreq = 50;
    therm.drawscale = 1;
    therm.fontfac = 1;
    therm.showtemp = 1;
    therm.opaque = 0;
    wxgen.titlelet.size = 12;
    wxgen.titlelet.show = 0;
    wxgen.titlelet.opaque = 0;
  }
  // A modes file of `fileatoms` atoms and the map of further atoms, each mode's vectors given
  // per file atom.
  void writemodes(int fileatoms, const std::vector<int>& map,
                  const std::vector<std::pair<double, std::vector<_atvec>>>& modes) {
    motiontest::writemodesfile(dir.file("modes.mds"), fileatoms, map, modes);
    ui.clear();
  }
  // 1000 cm-1 moves Na along a, 100 cm-1 moves Cl along b.
  void twomodes() {
    writemodes(2, {}, {{1000.0, {na, zero}}, {100.0, {zero, cl}}});
  }
  // The run after its preparation; false when the preparation refused.
  bool write(RecordingFrames& frames, const std::string& name = "thermal.swf") {
    ThermalMovie steps;
    if (!steps.prepare()) return false;
    return writethermalmovie(steps, dir.file(name), 72, 72, frames);
  }
  void expectallback(const std::vector<Vec3>& rest) {
    EXPECT_EQ(positions(), rest) << "bit for bit";
    expectscaleback();
    EXPECT_EQ(wxgen.bmcache, 0);
    EXPECT_EQ(wxgen.titlelet.size, 12);
    EXPECT_EQ(wxgen.titlelet.show, 0);
    EXPECT_EQ(wxgen.titlelet.opaque, 0);
    EXPECT_EQ(therm.animkind, 0);
    EXPECT_EQ(wxgen.inmotion, 0);
  }
  const _atvec na{{0.1, 0, 0}, 0.564}, cl{{0, 0.1, 0}, 0.564}, zero{{0, 0, 0}, 0};
};

TEST_F(ThermalMovies, TwoModesTenFramesTwoCyclesOneTemperature) {
  twomodes();
  const std::vector<Vec3> rest = positions();
  ThermalMovie steps;
  ASSERT_TRUE(steps.prepare());
  // trunc((10 x 2 + 1) x 10 x 1.001) + 1
  EXPECT_EQ(steps.estimate(), 211);
  EXPECT_DOUBLE_EQ(steps.timestep(), 1 / (2.997925e10 * 1000) / 10);
  EXPECT_DOUBLE_EQ(steps.timespan(), 2 / (2.997925e10 * 100));
  CountedProgress bar;
  RecordingFrames frames;
  frames.recordpositions = true;
  // The title in the font size of the run, on an opaque background.
  therm.fontfac = 1.5;
  therm.opaque = 3;
  frames.onframe = [](int) {
    EXPECT_EQ(wxgen.titlelet.size, 18);
    EXPECT_EQ(wxgen.titlelet.opaque, 1);
  };
  const std::string path = dir.file("thermal.swf");
  wxgen.inmotion = 1;  // as the dialog sets it for the run
  ASSERT_TRUE(writethermalmovie(steps, path, 72, 72, frames));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Number of frames: 201");
  EXPECT_EQ(frames.count, 201);
  EXPECT_EQ(framecount(path), 201);
  EXPECT_EQ(bar.starts, 1);
  EXPECT_EQ(bar.finishes, 1);
  EXPECT_EQ(bar.maximum, 211);
  EXPECT_EQ(bar.title, "Writing Movie File");
  EXPECT_EQ(bar.message, "Writing Movie File");
  EXPECT_EQ(bar.messages, std::vector<std::string>{"Writing frames..."});
  ASSERT_EQ(bar.values.size(), 202u);
  EXPECT_EQ(bar.values.front(), 0);
  EXPECT_EQ(bar.values.back(), 201);
  for (int animkind : frames.animkind) EXPECT_EQ(animkind, 2);
  for (int show : frames.titleshow) EXPECT_EQ(show, 1);
  for (int cache : frames.bmcache) EXPECT_EQ(cache, 1);
  expectallback(rest);

  // The 1000 cm-1 mode is the fast one: Na completes a cycle every 10 frames, Cl every 100.
  // numpy (tools/animoracle.py): sqrt(n + 1/2) is 0.712973153 for 1000 cm-1 at 300 K.
  const int ina = firstof(1), icl = firstof(2);
  ASSERT_GE(ina, 0);
  ASSERT_GE(icl, 0);
  const auto moved = [&](int frame, int atom) {
    return frames.positions[static_cast<std::size_t>(frame)][static_cast<std::size_t>(atom)] -
           rest[static_cast<std::size_t>(atom)];
  };
  const Vec3 dna = cartesian(na.comp);
  for (int k : {0, 3, 13, 57}) {
    const Vec3 want = std::sin(2 * M_PI * k / 10) * 0.712973153 * dna;
    EXPECT_NEAR(norm(moved(k, ina) - want), 0, 1e-7) << k;
  }
  // (the program's 2 pi has eight digits)
  EXPECT_NEAR(norm(moved(3, icl) - moved(103, icl)), 0, 1e-6);
  EXPECT_GT(norm(moved(3, icl) - moved(13, icl)), 1e-3);
  SKIP_WITHOUT_TOOLS("ffprobe");
  EXPECT_EQ(movietest::probe(path), "width=4 height=3 r_frame_rate=15/1 nb_read_frames=201");
}

TEST_F(ThermalMovies, TemperatureBlocksAndTheTimeRunningOn) {
  writemodes(2, {}, {{1000.0, {na, cl}}});
  therm.tlow = 100;
  therm.thigh = 300;
  therm.frames = 4;
  therm.cycles = 1;
  const std::vector<Vec3> rest = positions();
  CountedProgress bar;
  RecordingFrames frames;
  frames.recordpositions = true;
  ASSERT_TRUE(write(frames));
  // Five frames of a quarter period each from 0 to the whole period, at each temperature: the
  // frames are titled 100 K, 200 K and 300 K.
  ASSERT_EQ(frames.count, 15);
  for (int k = 0; k < 15; ++k) EXPECT_EQ(frames.temperatures[static_cast<std::size_t>(k)], 100 + 100 * (k / 5)) << k;
  // trunc((4 + 1) x 1 x 3.001) + 1
  EXPECT_EQ(bar.maximum, 16);
  // The phases run on across the temperatures: frame 7, the third at 200 K, is seven quarter
  // periods on.
  const int ina = firstof(1);
  const Vec3 d = frames.positions[7][static_cast<std::size_t>(ina)] - rest[static_cast<std::size_t>(ina)];
  EXPECT_NEAR(norm(d - std::sin(2 * M_PI * 7 / 4) * boseamplitude(1000, 200) * cartesian(na.comp)), 0, 1e-9);
  EXPECT_GT(norm(d), 0.05);
  expectallback(rest);

  // Without "Show Temperature" the frames have no title at all.
  therm.showtemp = 0;
  wxgen.titlelet.show = 1;
  RecordingFrames untitled;
  ASSERT_TRUE(write(untitled));
  for (int show : untitled.titleshow) EXPECT_EQ(show, 0);
  EXPECT_EQ(wxgen.titlelet.show, 1);
}

TEST_F(ThermalMovies, AtMostFourThousandFrames) {
  // 10 and 1000 cm-1, 20 frames, 2 cycles, two temperatures: 8002 frames asked.
  writemodes(2, {}, {{1000.0, {na, zero}}, {10.0, {zero, cl}}});
  therm.frames = 20;
  therm.thigh = 400;
  therm.minfreq = 5;
  const std::vector<Vec3> rest = positions();
  CountedProgress bar;
  RecordingFrames frames(1, 1);
  ASSERT_TRUE(write(frames));
  EXPECT_GT(bar.maximum, 8000);
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Maximum of 4000 frames exceeded: terminating movie");
  EXPECT_EQ(ui.shown[1].text, "Number of frames: 4000");
  EXPECT_EQ(frames.count, 4000);
  EXPECT_EQ(framecount(dir.file("thermal.swf")), 4000);
  expectallback(rest);
}

TEST_F(ThermalMovies, AnAbortKeepsAPlayableMovieOfTheFramesMade) {
  twomodes();
  const std::vector<Vec3> rest = positions();
  CountedProgress bar;
  bar.abortat = 5;
  RecordingFrames frames;
  ASSERT_TRUE(write(frames, "aborted.swf"));
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Movie writing aborted");
  EXPECT_EQ(ui.shown[1].text, "Number of frames: 5");
  EXPECT_EQ(bar.finishes, 1);
  expectallback(rest);
  EXPECT_EQ(framecount(dir.file("aborted.swf")), 5);
  if (movietest::ffmpeg()) {
    EXPECT_EQ(movietest::probe(dir.file("aborted.swf")), "width=4 height=3 r_frame_rate=15/1 nb_read_frames=5");
  }
}

TEST_F(ThermalMovies, SweepsWithoutAFrameDoNotStart) {
  twomodes();
  const std::vector<Vec3> rest = positions();
  struct Case {
    const char* what;
    double minfreq, tlow, thigh, tinc;
    int cycles;
  } cases[] = {
      {"no mode at the minimum", 2000, 300, 300, 100, 2},
      {"low above high", 50, 400, 300, 100, 2},
      {"no temperature step", 50, 300, 400, 0, 2},
      {"negative step", 50, 300, 400, -5, 2},
      {"negative cycles", 50, 300, 300, 100, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    therm.minfreq = c.minfreq;
    therm.tlow = c.tlow;
    therm.thigh = c.thigh;
    therm.tinc = c.tinc;
    therm.cycles = c.cycles;
    ThermalMovie steps;
    EXPECT_FALSE(steps.prepare());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "No frames to animate - check modes, minimum frequency and temperatures");
  }
  ui.clear();
  closemodesfile();
  ThermalMovie steps;
  EXPECT_FALSE(steps.prepare());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "No .mds file loaded");
  EXPECT_EQ(positions(), rest);
  EXPECT_EQ(dir.entries(), 1u) << "the modes file only";
}

TEST_F(ThermalMovies, ModesFilesWithVectorsNoInputAtomTakes) {
  ASSERT_EQ(bc.natom, 2);
  const _atvec other{{0.3, 0.3, 0.3}, 1};
  struct Case {
    const char* what;
    int fileatoms;
    std::vector<int> map;
  } cases[] = {
      {"more atoms in the file than the structure", 5, {1, 1}},
      {"mapped atoms past the input atoms", 2, {1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<_atvec> vectors{na, cl};
    while (static_cast<int>(vectors.size()) < c.fileatoms) vectors.push_back(other);
    writemodes(c.fileatoms, c.map, {{1000.0, vectors}});
    therm.cycles = 1;
    const std::vector<Vec3> rest = positions();
    RecordingFrames frames;
    frames.recordpositions = true;
    ASSERT_TRUE(write(frames));
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text,
              "The modes file holds vectors of more atoms than the 2 input atoms: they are not used");
    EXPECT_EQ(ui.shown[1].text, "Number of frames: 11");
    // The two input atoms move by their own vectors.
    const int icl = firstof(2);
    const Vec3 d = frames.positions[3][static_cast<std::size_t>(icl)] - rest[static_cast<std::size_t>(icl)];
    EXPECT_NEAR(norm(d - std::sin(2 * M_PI * 3 / 10) * 0.712973153 * cartesian(cl.comp)), 0, 1e-7);
    expectallback(rest);
  }
}

TEST_F(ThermalMovies, AFailedFrameWritesNoMovieAndGivesAllBack) {
  twomodes();
  const std::string path = dir.file("thermal.swf");
  std::ofstream(path) << "older movie";
  const std::vector<Vec3> rest = positions();
  CountedProgress bar;
  RecordingFrames frames;
  frames.failat = 3;
  EXPECT_FALSE(write(frames));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "OSMesaMakeCurrent failed!");
  EXPECT_EQ(bar.finishes, 1);
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "older movie");
  EXPECT_EQ(dir.entries(), 2u) << "the modes file and the older movie";
  expectallback(rest);
}

}  // namespace
