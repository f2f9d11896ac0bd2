// The run of a movie file: frames drawn from the stepped model one after the other and added to
// an SWF movie as they come. The windows draw the frames (output/wx/moviefiles: the 2-D
// picture through a memory device, the 3-D view off the screen) and choose the file; what
// happens between the frames, the limits, the messages and what is left afterwards are here.
#pragma once
#include <string>

class ThermalMovie;

// What draws a movie's frames.
class MovieFrames {
 public:
  virtual ~MovieFrames() = default;
  // The picture of the model as it now stands: width x height pixels of three bytes (red,
  // green, blue), the top row first, valid until the next call. Null after the drawing's own
  // message: the run then ends without a movie.
  virtual const unsigned char* draw(int& width, int& height) = 0;
};

// Most frames of a rotation or vibration movie, and of a thermal-motion movie.
inline constexpr int maxsteppedframes = 360;
inline constexpr int maxthermalframes = 4000;

// The stage of a movie whose frames are across x down dots: nint of each side plus one.
// False for a side that makes no stage (below half a dot, too large, not a number).
[[nodiscard]] bool moviestage(double across, double down, int& width, int& height);

// The 1-bit pixel size (wxgen.bwout) makes no movie: true after its message, before anything
// is chosen.
bool moviebwrefused();

// A rotation (kind 0) or vibration (1) movie of frames across x down dots into `path`: the
// model stepped between the frames (output/moviestep.h), at most maxsteppedframes frames. True
// when the movie was written; after a failure (its message) the file `path` is as it was
// before. The model is back as it was either way.
bool writesteppedmovie(int kind, const std::string& path, double across, double down, MovieFrames& frames);

// A thermal-motion movie, `steps` prepared: at most maxthermalframes frames, with the
// progress window (which can abort it) from the first frame on, and "Number of frames: %d"
// once the frames are made. True when the movie was written.
bool writethermalmovie(ThermalMovie& steps, const std::string& path, double across, double down, MovieFrames& frames);
