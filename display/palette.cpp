// The palettes of the palette dialog and the palette file.
#include "display/palette.h"

#include <cstring>
#include <memory>

#include "core/atomicfile.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/uimessages.h"
#include "settings/deftables.h"

// Returns a reference into bc, so what a caller writes through it changes the record at once.
PaletteRGB& selectedpalette() { return bc.palsel == 1 ? bc.convpal : bc.mainpal; }

const char* selectedpalettetitle() {
  return bc.palsel == 1 ? "Palette for conversion of color numbers" : "Main Palette";
}

int readpalettefile(const std::string& path, PaletteRGB& pal) {
  // The pointer owns the file and closes it on each return below.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> fp(openregular(path), std::fclose);
  if (!fp) {
    msgbox("File open failed");
    return 0;
  }
  // The numbers go into a local palette first, so a file that ends after 20 of them leaves the
  // caller's palette untouched.
  PaletteRGB read;
  for (auto& entry : read)
    for (int& component : entry)
      if (myfscanf(fp.get(), "%d", &component) != 1) {
        msgbox("File read failed");
        return 0;
      }
  std::memcpy(pal, read, sizeof read);
  return 1;
}

int writepalettefile(const std::string& path, const PaletteRGB& pal) {
  AtomicFile file(path);
  if (!file.open()) {
    msgbox("File open failed");
    return 0;
  }
  for (const auto& entry : pal)
    if (!file.printf("%4d %4d %4d\n", entry[0], entry[1], entry[2])) break;
  // The order matters: commit is called only when no write has failed, so an incomplete file does
  // not replace the old one.
  if (file.failed() || !file.commit()) {
    msgbox("File write failed");
    return 0;
  }
  return 1;
}

void palettedefaults() {
  // Must run before the copy below, which takes over the main palette as it stands then.
  defltpal();
  static_assert(sizeof bc.refpal == sizeof bc.mainpal);
  std::memcpy(bc.refpal, bc.mainpal, sizeof bc.refpal);
}
