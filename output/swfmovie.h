// SWF (Flash) movies of still pictures, written by the program itself: an uncompressed file
// ("FWS", version 6) in which every frame shows one lossless bitmap (32-bit pixels, zlib)
// through a rectangle filled with it, placed above the frames before. Frames go to the file as
// they come, so that memory does not grow with the movie; the file length and the frame count
// go into the header at the end. The movie is written beside the chosen file and takes its
// place only when complete, so that an older movie stays until the new one exists.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/atomicfile.h"

class SwfMovie {
 public:
  explicit SwfMovie(std::string path);
  ~SwfMovie();
  SwfMovie(const SwfMovie&) = delete;
  SwfMovie& operator=(const SwfMovie&) = delete;

  // Largest side of the stage and of a frame, pixels (the format counts bitmap sides in 16
  // bits), and most frames (two character ids each, counted in 16 bits).
  static constexpr int maxside = 65535;
  static constexpr int maxframes = 32767;

  // Begins a movie with a stage of width x height pixels shown at `fps` frames per second
  // (kept to 1/256 of a frame). False when a side lies outside 1..maxside, or the file may
  // not be replaced or cannot be made.
  [[nodiscard]] bool open(int width, int height, double fps);
  // One frame of w x h pixels, three bytes each (red, green, blue), the top row first. False
  // when it cannot be written: no open movie, a side outside 1..maxside, more than maxframes
  // frames, a file past the format's 4 GB, or a failed write. The movie is then spoilt and
  // can only be abandoned.
  [[nodiscard]] bool addframe(const unsigned char* rgb, int w, int h);
  int frames() const { return frames_; }
  // Ends the movie and puts it in place of the chosen file; false leaves that file as it was.
  [[nodiscard]] bool save();
  // Drops the movie; the chosen file stays as it was.
  void abandon();

 private:
  bool fail();
  bool put(const std::vector<unsigned char>& bytes);
  void endstream();

  AtomicFile file_;
  void* stream_ = nullptr;  // the deflate stream of the bitmaps, reset for each frame
  int frames_ = 0;
  std::uint64_t size_ = 0;  // bytes written
  long countat_ = 0;  // offset of the frame count in the header
  bool open_ = false;
  std::vector<unsigned char> row_, packed_, tag_;  // work buffers of one frame
};
