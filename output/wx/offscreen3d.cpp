// Off-screen pictures of the 3-D view.
#include "output/wx/offscreen3d.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/alerts.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/filechooser.h"
#include "output/raster.h"
#include "output/wx/rasterfile.h"
#include "render3d/frame.h"
#include "render3d/offscreen.h"

namespace {

// Renders the 3-D view into memory and delivers it to the screen, a raster file or a printer page.
// offscreenimage does the shared work: it opens the context, draws the scene and copies the pixels
// into a wxImage. The other functions choose size, background and error caption, then convert,
// save or blit the image, and stop when it fails.
void report(const char* text, const std::string& caption) {
  // The window's picture is made while painting, where no box may open.
  if (caption == "Message")
    painterr(text);
  else
    msgbox(text, caption);
}

const char* failure(OffscreenGL::State state) {
  switch (state) {
    case OffscreenGL::State::nocontext: return "OSMesaCreateContext failed!";
    case OffscreenGL::State::nobuffer: return "Alloc image buffer failed!";
    default: return "OSMesaMakeCurrent failed!";
  }
}

}  // namespace

int offscreenside(double size) {
  // The negated test also catches NaN, which fails every comparison. The limit keeps the cast
  // within int: 640.7 becomes 640, while 1e9 or NaN becomes 0.
  if (!(std::fabs(size) < 1e9)) return 0;
  return static_cast<int>(size);
}

// w and h are the image's whole pixels; W and H are the size the scene is laid out for and may
// carry a fraction, as 640.7 does against 640.
bool offscreenimage(int w, int h, double W, double H, int background, const std::string& caption, wxImage& image) {
  OffscreenGL gl(w, h);
  if (!gl.ok()) {
    report(failure(gl.state()), caption);
    return false;
  }
  // The image takes the buffer over without a copy and frees it.
  auto* rgb = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * 3));
  if (!rgb) {
    report("Alloc image buffer failed!", caption);
    return false;
  }
  setup3d(W / 2, H / 2);
  ComDraw3d(0, W / 2, H / 2, 0.0, h, background);
  cleanup3d();
  // Rows come out top first (the context's first row is the bottom of the picture).
  if (!gl.readrgb(rgb)) {
    // Until the wxImage is made the buffer belongs to this function, so this exit has to free it.
    std::free(rgb);
    report("OSMesaMakeCurrent failed!", caption);
    return false;
  }
  // The false means the data is not static, so wxImage releases it with free; that is why it comes
  // from malloc and not new[].
  image = wxImage(w, h, rgb, false);
  return image.IsOk();
}

void screenglbmGTK(int w, int h) {
  wxImage image;
  if (!offscreenimage(w, h, w, h, 1, "Message", image)) return;
  auto bitmap = std::make_unique<wxBitmap>(image, wxDisplayDepth());
  if (!bitmap->IsOk()) return;
  // The old bitmap is deleted only once its replacement is ready, so a failed rendering leaves the
  // previous picture in place.
  delete static_cast<wxBitmap*>(wxgen.scrbitmap);
  wxgen.scrbitmap = bitmap.release();
}

void wximgoutgl(double w, double h) {
  const RasterType& type = rastertype(wxgen.rasttype);
  std::string path;
  if (getfilename(1, "Write a raster file", type.extension, type.description, path) != 1) return;
  rasterfilegl(w, h, path);
}

void rasterfilegl(double w, double h, const std::string& path) {
  wxImage image;
  if (!offscreenimage(offscreenside(w), offscreenside(h), w, h, 1, "Error", image)) return;
  if (!saverasterimage(image, path, rastertype(wxgen.rasttype).kind)) msgbox("Raster File Write Failed", "Error");
}

void wxprintgl(wxDC* dc, double w, double h, int x, int y) {
  wxImage image;
  // The background comes from wxgen.prback here, where the screen and file pictures pass 1.
  if (!dc || !offscreenimage(offscreenside(w), offscreenside(h), w, h, wxgen.prback, "Error", image)) return;
  const wxBitmap bitmap(image, wxDisplayDepth());
  if (!bitmap.IsOk()) return;
  wxMemoryDC memory;
  memory.SelectObjectAsSource(bitmap);
  dc->Blit(x, y, image.GetWidth(), image.GetHeight(), &memory, 0, 0, wxCOPY);
  // Takes the bitmap out of the memory DC before both are destroyed.
  memory.SelectObject(wxNullBitmap);
}
