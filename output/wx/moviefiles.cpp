// The movie writers of the 2-D picture and the 3-D view.
#include "output/wx/moviefiles.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <string>

#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/filechooser.h"
#include "output/movierun.h"
#include "output/raster.h"
#include "output/thermalmovie.h"
#include "output/wx/offscreen3d.h"
#include "output/wx/rasterfile.h"
#include "strfile/modesfile.h"

namespace {

bool choosemovie(std::string& path) {
  return getfilename(1, "Write a Flash movie file", "swf", "Flash movie file", path) == 1;
}

// Frames of the 2-D picture, each drawn into one bitmap as a raster file would hold it.
class PictureFrames : public MovieFrames {
 public:
  PictureFrames(int source, double across, double down) : source_(source), across_(across), down_(down) {}

  // The picture laid out once for the whole movie, and its bitmap; false after "Bitmap failed".
  bool prepare() {
    wxgen.printing = 1;
    background_ = presegloop(source_, stereo_, across_);
    int width = 0, height = 0;
    if (!rasterbitmapsize(across_, down_, width, height) || !bitmap_.Create(width, height, wxDisplayDepth()) ||
        !bitmap_.IsOk()) {
      msgbox("Bitmap failed", "Error");
      return false;
    }
    return true;
  }

  const unsigned char* draw(int& width, int& height) override {
    drawrasterbitmap(bitmap_, background_, source_, stereo_, across_, down_);
    image_ = bitmap_.ConvertToImage();
    if (!image_.IsOk()) {
      msgbox("Bitmap failed", "Error");
      return nullptr;
    }
    width = image_.GetWidth();
    height = image_.GetHeight();
    return image_.GetData();
  }

 private:
  int source_;
  double across_, down_;
  bool stereo_ = false;
  unsigned background_ = 0;
  wxBitmap bitmap_;
  wxImage image_;
};

// Frames of the 3-D view rendered off the screen, the scene laid out for the unrounded size.
class ViewFrames : public MovieFrames {
 public:
  ViewFrames(double across, double down) : across_(across), down_(down) {}

  const unsigned char* draw(int& width, int& height) override {
    if (!offscreenimage(offscreenside(across_), offscreenside(down_), across_, down_, 1, "Error", image_))
      return nullptr;
    width = image_.GetWidth();
    height = image_.GetHeight();
    return image_.GetData();
  }

 private:
  double across_, down_;
  wxImage image_;
};

int stepkind(int movie) { return movie == 2 ? 1 : 0; }

// The modes file in use, opened when none is (its reader gives the message of a failure), and
// the thermal stepping prepared.
bool preparethermal(ThermalMovie& steps) {
  if (wxgen.mdstate == 0) {
    bc.mdmode = 1;
    if (!openmodesfile()) return false;
  }
  return steps.prepare();
}

}  // namespace

int wximgoutloop(int source, double across, double down, int movie) {
  if (moviebwrefused()) return 0;
  rasterorigin(across, down);
  std::string path;
  if (!choosemovie(path)) return 0;
  PictureFrames frames(source, across, down);
  if (!frames.prepare()) return 0;
  return writesteppedmovie(stepkind(movie), path, across, down, frames) ? 1 : 0;
}

int wximgout3dloop(double across, double down, int movie) {
  if (moviebwrefused()) return 0;
  std::string path;
  if (!choosemovie(path)) return 0;
  ViewFrames frames(across, down);
  return writesteppedmovie(stepkind(movie), path, across, down, frames) ? 1 : 0;
}

int wximgoutthermal(double across, double down) {
  if (moviebwrefused()) return 0;
  ThermalMovie steps;
  if (!preparethermal(steps)) return 0;
  wxgen.orgx = across / 2;
  wxgen.orgy = down / 2;
  wxgen.aspect = 1.0;
  std::string path;
  if (!choosemovie(path)) return 0;
  PictureFrames frames(0, across, down);
  if (!frames.prepare()) return 0;
  return writethermalmovie(steps, path, across, down, frames) ? 1 : 0;
}

int wximgout3dthermal(double across, double down) {
  if (moviebwrefused()) return 0;
  ThermalMovie steps;
  if (!preparethermal(steps)) return 0;
  std::string path;
  if (!choosemovie(path)) return 0;
  ViewFrames frames(across, down);
  return writethermalmovie(steps, path, across, down, frames) ? 1 : 0;
}
