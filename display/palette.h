// The palettes of the structure record as the palette dialog edits them, and the palette
// file: 16 lines of red, green, blue ("%4d %4d %4d"), read back as any 48 integers.
#pragma once
#include <string>

using PaletteRGB = int[16][3];

// The palette bc.palsel chooses: the conversion palette for 1, the main palette otherwise.
PaletteRGB& selectedpalette();
// Its heading: "Main Palette" or "Palette for conversion of color numbers".
const char* selectedpalettetitle();

// Reads 48 signed integers in any spacing (entry 0 red, green, blue, then entry 1 ...) into
// `pal`; whatever follows them is ignored. 1 when read; otherwise 0, `pal` unchanged, after
// "File open failed" or "File read failed". Values outside 0-255 are taken as they are.
int readpalettefile(const std::string& path, PaletteRGB& pal);
// Writes `pal` so that the file is either complete or as it was: 1 when written; otherwise 0
// after "File open failed" (no temporary file could be made) or "File write failed".
int writepalettefile(const std::string& path, const PaletteRGB& pal);

// Defaults: the built-in main and conversion palettes, and the main one as the reference
// copy that colour matching searches.
void palettedefaults();
