// Raster image files: the 2-D picture of the structure or of a pattern written through the
// GUI library's image handlers, the one way of saving a raster image, and the copy of the
// graphics window's picture to a PNG file or the clipboard.
#pragma once
#include <wx/bitmap.h>
#include <wx/image.h>

#include <string>

// Saves `image` as `path` in the format RasterKind `kind` (output/raster.h): written beside the
// file and renamed over it, so that a failure leaves an older file whole. False when the
// handler is missing, it fails, or the file cannot be written or replaced.
[[nodiscard]] bool saverasterimage(const wxImage& image, const std::string& path, int kind);

// One raster file of `source` (0 structure, 1 powder, 2 precession) for a frame across x down
// dots, with the device state the raster dialog set: the file chooser, then the picture.
void wximgout(int source, double across, double down);
// The same into the file `path`, chosen by the caller. A frame below one pixel or above the
// largest bitmap gives "Bitmap failed"; the 1-bit pixel size "B/w raster output not currently
// available"; neither writes a file.
void rasterfile(int source, double across, double down, const std::string& path);

// Draws the picture of `source` for a frame across x down dots into `bitmap` (its size the
// picture's in pixels) through a memory device, as a raster file holds it; presegloop has
// given `background` and `stereo`.
void drawrasterbitmap(wxBitmap& bitmap, unsigned background, int source, bool stereo, double across, double down);

// The graphics window's last picture: toclipboard 0 to a PNG file the user chooses, else onto
// the clipboard (the X primary selection). Nothing without a picture.
void wxscreenfile(int toclipboard, const wxBitmap* bitmap);
// Makes wxscreenfile the writer of "Save Graphics Window".
void installscreenfile();
