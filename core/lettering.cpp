/*
 * Prepares lettering records and font names for drawing and display; each function works on its
 * arguments alone and no state is shared.
 */
#include "core/lettering.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/matrix.h"
#include "core/records.h"
#include "core/textutil.h"

void letteringwork(_letter& let, double r) {
  let.dxoff = nint(let.xoff * r);
  let.dyoff = nint(let.yoff * r);
  // A size of -12 at 600 units per inch gives 12 * 600 / 144 = 50.
  let.dsize = nint(std::fabs(static_cast<double>(let.size)) * r / 144);
}

void convertlet(_letter& let, int) {
  // The absolute value of INT_MIN does not exist; any negative size of that order is huge.
  let.size = let.size < -1000000 ? 1000000 : std::abs(let.size);
  if (let.size < 6) let.size = 6;
}

int convertface(char* face, std::size_t size, int k) {
  if (!face || size == 0) return 0;
  const char* to = nullptr;
  // Bounded by the buffer, so a name without a terminator is not read past its end.
  std::size_t used = strnlen(face, size);
  std::string_view name(face, used);
  if (name.find("Times New Roman") != std::string_view::npos)
    to = "times";
  else if (name.find("Courier New") != std::string_view::npos)
    to = "courier";
  else if (name.find("Arial") != std::string_view::npos)
    to = "helvetica";
  else if (used == 0)
    to = k ? "courier" : "times";
  return to && copyiffits(face, size, to) ? 1 : 0;
}

std::string fontdescription(const char* face, int size) {
  // Widened before the sign is turned, since INT_MIN has no positive int.
  const long long points = size < 0 ? -static_cast<long long>(size) : size;
  return std::string(face ? face : "") + " - " + std::to_string(points) + " pt";
}
