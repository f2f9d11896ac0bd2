// The Calculate command without its window: recalculating the structure from its input while
// the orientation, the user's deletions and the clinographic view stay.
#pragma once

// With no structure in memory: "No valid file in memory - use New, Open or Import command"
// and false. Otherwise calculates (data state 2 unless the calculation failed) and returns
// true when there is still a structure to draw, which every view of the window then shows
// (Told::calculated or Told::calcfailed).
[[nodiscard]] bool calccommand();
