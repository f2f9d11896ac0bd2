// The runs of the movie files.
#include "output/movierun.h"

#include <cstdio>

#include "core/alerts.h"
#include "core/busycursor.h"
#include "core/matrix.h"
#include "core/progress.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "output/moviestep.h"
#include "output/swfmovie.h"
#include "output/thermalmovie.h"

namespace {

bool stageside(double dots, int& pixels) {
  if (!(dots >= 0 && dots < SwfMovie::maxside - 0.5)) return false;
  pixels = nint(dots) + 1;
  return true;
}

// The movie file could not be made, grown or put in place (a full disk, a folder that takes no
// file); the frames themselves go to no file of their own.
void writefailed() { msgbox("Movie File Write Failed", "Error"); }

// The movie file begun for the frames across x down dots; false after the message.
bool begin(SwfMovie& movie, double across, double down) {
  int w = 0, h = 0;
  if (!moviestage(across, down, w, h)) {
    msgbox("Bitmap failed", "Error");
    return false;
  }
  if (!movie.open(w, h, wxgen.moviefps)) {
    writefailed();
    return false;
  }
  return true;
}

// The model as it stands drawn and added to the movie; false when the run must end without a
// movie (the message given).
bool addnext(MovieFrames& frames, SwfMovie& movie) {
  int w = 0, h = 0;
  const unsigned char* rgb = frames.draw(w, h);
  if (!rgb) return false;
  if (!movie.addframe(rgb, w, h)) {
    writefailed();
    return false;
  }
  return true;
}

}  // namespace

bool moviestage(double across, double down, int& width, int& height) {
  int w = 0, h = 0;
  if (!stageside(across, w) || !stageside(down, h)) return false;
  width = w;
  height = h;
  return true;
}

bool moviebwrefused() {
  if (!wxgen.bwout) return false;
  msgbox("B/w raster output not currently available", "Message");
  return true;
}

bool writesteppedmovie(int kind, const std::string& path, double across, double down, MovieFrames& frames) {
  SwfMovie movie(path);
  if (!begin(movie, across, down)) return false;
  if (!movie_preloop(kind)) return false;
  stpeep();
  setwatch(1);
  wxgen.movieang = 0;
  bool ok = true;
  for (int frame = 0; frame < maxsteppedframes; ++frame) {
    if (!addnext(frames, movie)) {
      ok = false;
      break;
    }
    if (!movie_inloop(kind)) break;
  }
  movie_endloop(kind);
  if (ok && !movie.save()) {
    writefailed();
    ok = false;
  }
  if (!ok) movie.abandon();
  enpeep();
  setwatch(0);
  return ok;
}

bool writethermalmovie(ThermalMovie& steps, const std::string& path, double across, double down, MovieFrames& frames) {
  SwfMovie movie(path);
  if (!begin(movie, across, down)) return false;
  steps.begin();
  const int estimate = steps.estimate();
  Progress& bar = progress();
  bool shown = false, ok = true;
  int n = 0, k = 0;
  while (steps.next()) {
    if (n >= maxthermalframes) {
      char text[96];
      std::snprintf(text, sizeof text, "Maximum of %d frames exceeded: terminating movie", maxthermalframes);
      msgbox(text);
      break;
    }
    if (!addnext(frames, movie)) {
      ok = false;
      break;
    }
    ++n;
    if (!shown) {
      bar.start("Writing Movie File", "Writing Movie File", estimate);
      (void)bar.update(0, "Writing frames...");
      shown = true;
    }
    ++k;
    if (k <= estimate && !bar.update(k)) {
      msgbox("Movie writing aborted");
      break;
    }
  }
  if (shown) bar.finish();
  if (ok) {
    char text[64];
    std::snprintf(text, sizeof text, "Number of frames: %d", n);
    msgbox(text);
    if (!movie.save()) {
      writefailed();
      ok = false;
    }
  }
  if (!ok) movie.abandon();
  steps.end();
  enpeep();
  setwatch(0);
  return ok;
}
