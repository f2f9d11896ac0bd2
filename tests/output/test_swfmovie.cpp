// The SWF writer against independent readers: yaswfp parses the header and every tag, ffprobe
// counts the frames, ffmpeg gives the pixels back exactly; sides beyond one straight edge of
// the format; and an older movie that stays whole when a new one fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/atomicfile.h"
#include "output/swfmovie.h"
#include "tests/output/moviefixture.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

namespace {

// A frame of w x h pixels with a pattern that differs by `seed` in every channel.
std::vector<unsigned char> pattern(int w, int h, int seed) {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      p[0] = static_cast<unsigned char>(x + seed);
      p[1] = static_cast<unsigned char>(y * 3 + seed);
      p[2] = static_cast<unsigned char>((x ^ y) + 5 * seed);
    }
  return rgb;
}

TEST(SwfMovie, ThreeFramesReadBackByYaswfpFfprobeAndFfmpeg) {
  TempDir dir;
  const std::string path = dir.file("m.swf");
  std::vector<std::vector<unsigned char>> frames;
  {
    SwfMovie movie(path);
    ASSERT_TRUE(movie.open(289, 289, 15));
    for (int seed : {0, 40, 90}) {
      frames.push_back(pattern(288, 288, seed));
      ASSERT_TRUE(movie.addframe(frames.back().data(), 288, 288));
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "the movie appears only when complete";
    EXPECT_EQ(movie.frames(), 3);
    ASSERT_TRUE(movie.save());
  }
  EXPECT_EQ(dir.entries(), 1u);
  const std::string bytes = filecontents(path);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("FWS\x06", 4));

  if (movietest::yaswfp()) {
    EXPECT_EQ(movietest::swfsummary(path), "FWS 6 True (0, 5780, 0, 5780) 3840 3 3 3 3 3 0 True");
  }
  SKIP_WITHOUT_TOOLS("ffprobe", "ffmpeg");
  EXPECT_EQ(movietest::probe(path), "width=288 height=288 r_frame_rate=15/1 nb_read_frames=3");
  const std::string raw = dir.file("frames.rgb");
  bool ok = false;
  (void)movietest::run("/usr/bin/ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt rgb24 -y '" + raw + "'", &ok);
  ASSERT_TRUE(ok);
  const std::string got = filecontents(raw);
  std::string want;
  for (const auto& f : frames) want.append(f.begin(), f.end());
  ASSERT_EQ(got.size(), want.size());
  EXPECT_TRUE(got == want) << "ffmpeg gives other pixels";
}

TEST(SwfMovie, SidesLongerThanOneEdgeAndTheLimitsOfTheFormat) {
  TempDir dir;
  const std::string path = dir.file("wide.swf");
  {
    // 4097 pixels are 81940 twips: more than one straight edge of the format holds.
    SwfMovie movie(path);
    ASSERT_TRUE(movie.open(4098, 3, 12.5));
    const std::vector<unsigned char> rgb = pattern(4097, 2, 3);
    ASSERT_TRUE(movie.addframe(rgb.data(), 4097, 2));
    ASSERT_TRUE(movie.save());
  }
  if (movietest::yaswfp()) {
    EXPECT_EQ(movietest::swfsummary(path), "FWS 6 True (0, 81960, 0, 60) 3200 1 1 1 1 1 0 True");
  }

  SwfMovie refused(dir.file("refused.swf"));
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {SwfMovie::maxside + 1, 10}, {-3, 10}})
    EXPECT_FALSE(refused.open(w, h, 15)) << w << " x " << h;
  ASSERT_TRUE(refused.open(8, 8, 15));
  const std::vector<unsigned char> rgb = pattern(8, 8, 0);
  EXPECT_FALSE(refused.addframe(rgb.data(), 0, 8));
  EXPECT_FALSE(refused.addframe(rgb.data(), 8, 8)) << "a refused frame spoils the movie";
  EXPECT_FALSE(refused.save());
  EXPECT_FALSE(std::filesystem::exists(dir.file("refused.swf")));
  EXPECT_EQ(dir.entries(), 1u) << "nothing left behind";
}

TEST(SwfMovie, AnOlderMovieStaysWholeWhenTheNewOneFails) {
  TempDir dir;
  const std::string path = dir.file("spin.swf");
  std::ofstream(path) << "older movie";
  const std::vector<unsigned char> rgb = pattern(64, 64, 1);
  {
    SwfMovie abandoned(path);
    ASSERT_TRUE(abandoned.open(65, 65, 15));
    ASSERT_TRUE(abandoned.addframe(rgb.data(), 64, 64));
    abandoned.abandon();
  }
  EXPECT_EQ(filecontents(path), "older movie");
  {
    // A disk that fills up in the middle of the second frame.
    AtomicFile::failAfterBytes(200);
    SwfMovie full(path);
    const bool opened = full.open(65, 65, 15);
    AtomicFile::failAfterBytes(-1);
    ASSERT_TRUE(opened);
    const bool first = full.addframe(rgb.data(), 64, 64);
    const bool second = first && full.addframe(rgb.data(), 64, 64);
    EXPECT_FALSE(first && second && full.save());
  }
  EXPECT_EQ(filecontents(path), "older movie");
  EXPECT_EQ(dir.entries(), 1u);
  // A write-protected movie is never replaced.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  SwfMovie kept(path);
  EXPECT_FALSE(kept.open(65, 65, 15));
  EXPECT_EQ(filecontents(path), "older movie");
}

}  // namespace
