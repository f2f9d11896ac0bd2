/*
 * Builds the colour chooser's texts and turns its choice into a packed colour. Palette colours are
 * read from bc.mainpal at the time of the call.
 */
#include "display/palettechoice.h"

#include <cstdio>

#include "core/colour.h"
#include "core/fieldtext.h"
#include "core/records.h"

std::string colourlabel(int red, int green, int blue) {
  char text[48];
  std::snprintf(text, sizeof text, "%3d %3d %3d", red, green, blue);
  return text;
}

std::string colourlabel(unsigned packed) {
  return colourlabel(cref2rgb(packed, 0), cref2rgb(packed, 1), cref2rgb(packed, 2));
}

// A null name gives the prompt without an item.
std::string colourprompt(const char* what) {
  return cutFieldText(std::string("Select color for: ") + (what ? what : ""), 255);
}

unsigned chosencolour(int choice, unsigned custom) {
  // Choices 1 to 16 are palette entries 0 to 15; whatever lies outside, not just 0, gives the
  // custom colour.
  if (choice < 1 || choice > 16) return custom;
  const int* entry = bc.mainpal[choice - 1];
  // Components outside 0-255 (a damaged settings file) keep their low bits, as the swatch shows.
  return static_cast<unsigned>(rgb2cref(entry[0] & 255, entry[1] & 255, entry[2] & 255));
}
