// The pattern windows' rules without a display: the powder pattern's pointer read-out.
#pragma once
#include <string>

// "2-theta:%7.2f  d-spacing:%8.4f  Intensity: %5.1f" under client pixel (px, py) of the powder
// window, inverting the geometry the last screen drawing left in dffrct; "" before any
// drawing left one.
std::string powderreadout(int px, int py);
