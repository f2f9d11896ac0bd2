// The 3-D view rendered into memory instead of a window (Mesa's off-screen context): the
// graphics window's own picture without hardware OpenGL, a raster file of the 3-D view, and
// the 3-D view as pixels on a printed page. Each runs one sequence: context, frame, pixels
// with the top row first, image; a failure is reported and leaves nothing behind.
#pragma once
#include <wx/dc.h>
#include <wx/image.h>

#include <string>

// One frame of w x h pixels laid out for W x H (the scene scaled for the unrounded size) into
// `image`; `background` 0 clears to white. A failure ("OSMesaCreateContext failed!", "Alloc
// image buffer failed!", "OSMesaMakeCurrent failed!" for a side outside 1..4096) is shown
// under `caption` ("Message": only logged while a picture is painted) and gives false.
[[nodiscard]] bool offscreenimage(int w, int h, double W, double H, int background, const std::string& caption,
                                  wxImage& image);

// A side passed as a real, truncated toward zero; what no context can take (not a number,
// beyond any int) becomes 0, which the context refuses.
int offscreenside(double size);

// The graphics window's picture, w x h: replaces the bitmap of wxgen.scrbitmap; after a
// failure the previous picture stays.
void screenglbmGTK(int w, int h);
// A raster file of the 3-D view, w x h pixels (truncated): the file chosen first, nothing
// rendered when the chooser is cancelled.
void wximgoutgl(double w, double h);
// The same into the file `path`, chosen by the caller.
void rasterfilegl(double w, double h, const std::string& path);
// The 3-D view as w x h pixels (truncated) at (x, y) of the printer's `dc`, with the
// background of the print settings (wxgen.prback).
void wxprintgl(wxDC* dc, double w, double h, int x, int y);
