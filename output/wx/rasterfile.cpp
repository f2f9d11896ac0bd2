// Raster image files and the copy of the graphics window's picture.
#include "output/wx/rasterfile.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/mstream.h>

#include <string>

#include "core/atomicfile.h"
#include "core/busycursor.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/filechooser.h"
#include "core/wx/screencopy.h"
#include "output/raster.h"
#include "render2d/wx/wxdctarget.h"

namespace {

// Draws a 2-D picture into a memory bitmap, encodes it and puts it on disk or on the clipboard.
// wximgout asks for a path and passes it to rasterfile, which sizes the frame, draws and saves.
// The copy of the graphics window shares the chooser and the save. Encoding ends before the file
// is opened, so a handler that fails never reaches the disk. A kind without a case of its own is
// written as PNG.
wxBitmapType bitmaptype(int kind) {
  switch (kind) {
    case RasterKind::bmp: return wxBITMAP_TYPE_BMP;
    case RasterKind::pcx: return wxBITMAP_TYPE_PCX;
    case RasterKind::tif: return wxBITMAP_TYPE_TIFF;
    default: return wxBITMAP_TYPE_PNG;
  }
}

bool chooseraster(const RasterType& type, std::string& path) {
  return getfilename(1, "Write a raster file", type.extension, type.description, path) == 1;
}

}  // namespace

bool saverasterimage(const wxImage& image, const std::string& path, int kind) {
  if (!image.IsOk()) return false;
  // The handler writes into memory (TIFF seeks back over what it wrote); the file is
  // replaced only by a complete image.
  wxMemoryOutputStream encoded;
  if (!image.SaveFile(encoded, bitmaptype(kind))) return false;
  const wxStreamBuffer* buffer = encoded.GetOutputStreamBuffer();
  const auto size = static_cast<size_t>(encoded.GetLength());
  // Copied with an explicit length, since encoded image data holds zero bytes that would end a C
  // string early.
  std::string bytes(static_cast<const char*>(buffer->GetBufferStart()), size);
  AtomicFile file(path);
  if (!file.open()) return false;
  if (!file.puts(bytes)) {
    file.abandon();
    return false;
  }
  return file.commit();
}

void wximgout(int source, double across, double down) {
  rasterorigin(across, down);
  std::string path;
  if (!chooseraster(rastertype(wxgen.rasttype), path)) return;
  rasterfile(source, across, down, path);
}

void rasterfile(int source, double across, double down, const std::string& path) {
  rasterorigin(across, down);
  wxgen.printing = 1;
  bool stereo = false;
  // Runs before the bitmap exists: the background and stereo it gives are handed on to
  // drawrasterbitmap.
  const unsigned background = presegloop(source, stereo, across);
  int width = 0, height = 0;
  if (!rasterbitmapsize(across, down, width, height)) {
    msgbox("Bitmap failed", "Error");
    return;
  }
  // The toolkit has no 1-bit drawing surface, and no 1-bit file would be written anyway.
  if (wxgen.bwout) {
    msgbox("B/w raster output not currently available", "Message");
    return;
  }
  wxBitmap bitmap;
  if (!bitmap.Create(width, height, wxDisplayDepth()) || !bitmap.IsOk()) {
    msgbox("Bitmap failed", "Error");
    return;
  }
  setwatch(1);
  drawrasterbitmap(bitmap, background, source, stereo, across, down);
  // The file type is read from wxgen.rasttype again here, so it must not change between the
  // chooser and this call.
  if (!saverasterimage(bitmap.ConvertToImage(), path, rastertype(wxgen.rasttype).kind))
    msgbox("Raster File Write Failed", "Error");
  setwatch(0);
}

void drawrasterbitmap(wxBitmap& bitmap, unsigned background, int source, bool stereo, double across, double down) {
  wxMemoryDC dc(bitmap);
  dc.SetDeviceOrigin(0, 0);
  dc.SetUserScale(1.0, 1.0);
  WxDcTarget target(dc);
  wxgen.curdc = &target;
  rasterdevice();
  // The pixel size comes from the bitmap, the frame size in dots from the caller, with down before
  // across here.
  drawforraster(background, source, bitmap.GetWidth(), bitmap.GetHeight(), stereo, down, across);
  // curdc points at a local target, so it is cleared before that target goes out of scope.
  wxgen.curdc = nullptr;
  // Deselecting releases the bitmap from the device, so that the caller can convert it to an
  // image.
  dc.SelectObject(wxNullBitmap);
}

void wxscreenfile(int toclipboard, const wxBitmap* bitmap) {
  if (!bitmap || !bitmap->IsOk()) return;
  if (toclipboard == 0) {
    const RasterType& png = rastertype(RasterKind::png);
    std::string path;
    if (!chooseraster(png, path)) return;
    if (!saverasterimage(bitmap->ConvertToImage(), path, png.kind)) msgbox("Raster File Write Failed", "Error");
    return;
  }
  wxClipboard* clipboard = wxTheClipboard;
  clipboard->UsePrimarySelection(true);
  if (clipboard->Open()) {
    // The clipboard takes ownership of the data object, which is why it is not deleted here.
    if (!clipboard->SetData(new wxBitmapDataObject(*bitmap))) msgbox("Failed writing to Clipboard", "Error");
    clipboard->Close();
  }
  // The text windows copy and paste through the clipboard selection.
  clipboard->UsePrimarySelection(false);
}

void installscreenfile() {
  setScreenFileWriter([](int destination, const wxBitmap& bitmap) { wxscreenfile(destination, &bitmap); });
}
