// Raster pictures of the 2-D drawing, the powder pattern and the precession photograph: the
// table of raster file types, the size of the bitmap of a frame, and the drawing of one
// picture (one image or a stereo pair) onto the current device, wxgen.curdc. The windows make
// the bitmap, choose the file and save it (output/wx/rasterfile).
#pragma once

// The image formats the GUI library's handlers write.
namespace RasterKind {
inline constexpr int bmp = 1;
inline constexpr int pcx = 2;
inline constexpr int tif = 3;
inline constexpr int png = 4;
}  // namespace RasterKind

struct RasterType {
  const char* description;  // of the file chooser's filter
  const char* extension;
  int kind;  // RasterKind
};
// The type of wxgen.rasttype (1 BMP, 2 PCX, 3 TIFF, 4 PNG); any other value is PNG, the one
// format every viewer reads.
const RasterType& rastertype(int rasttype);

// Largest bitmap side the GUI library can make (its drawing surfaces count in 16 bits).
inline constexpr int maxrasterpixels = 32767;
// The bitmap of a frame across x down dots: nint of each, when both lie in
// 1..maxrasterpixels; false for anything else (below one dot, too large, not a number).
[[nodiscard]] bool rasterbitmapsize(double across, double down, int& width, int& height);

// Start of a raster run: the picture about the centre of the frame (wxgen.orgx, orgy), square
// pixels, then the title centring.
void rasterorigin(double across, double down);
// Moves the picture against the title while wxgen.titlecentre is on and the title shown; the
// switch is cleared at start-up and nothing sets it.
void titlerecenter();
// Prepares the picture of `source` (0 structure, 1 powder, 2 precession) of width `across`
// dots: single image or stereo pair (`stereo`, source 0 only), depth order, image centres and
// the drawing scale; returns the background colour (white for the patterns and for 1-bit
// output).
unsigned presegloop(int source, bool& stereo, double across);
// The device state of the run's memory device: printer or raster context, raster class, the
// image centre at the start of the picture.
void rasterdevice();
// Draws one complete picture of width x height pixels (frame down x across dots) onto
// wxgen.curdc: cleared to `background` (white for the patterns and black-and-white output);
// for the structure each image with what the screen picture draws after its scene (labels
// following all atoms or bonds; marks and grid of a single image), a stereo pair turned and
// turned back, and the title once.
void drawforraster(unsigned background, int source, int width, int height, bool stereo, double down, double across);
