// Nearest-palette colours.
#include "render2d/nearcolour.h"

#include "core/colour.h"
#include "core/records.h"

unsigned gorcecol(unsigned colour) {
  const int rgb[3] = {cref2rgb(colour, 0), cref2rgb(colour, 1), cref2rgb(colour, 2)};
  // Farther than any two colours of 0-255 components; an entry outside that range may lose.
  double best = 200000;
  bc.nearcolour = 1;
  for (int n = 0; n < 16; ++n) {
    // In double: the record does not bound the components, and their squares must not wrap.
    double distance = 0;
    for (int k = 0; k < 3; ++k) {
      const double d = static_cast<double>(bc.refpal[n][k]) - rgb[k];
      distance += d * d;
    }
    if (distance < best) {
      best = distance;
      bc.nearcolour = n;
    }
  }
  if (bc.nshadezones > 16) bc.nearcolour %= 8;
  const int* entry = bc.mainpal[bc.nearcolour];
  return static_cast<unsigned>(rgb2cref(entry[0], entry[1], entry[2]));
}
