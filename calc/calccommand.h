// The Calculate command without its window: recalculating the structure from its input while
// the orientation, the user's deletions and the clinographic view stay.
#pragma once

// With no structure in memory: "No valid file in memory - use New, Open or Import command"
// and false. Otherwise calculates (data state 2 unless the calculation failed) and returns
// true when there is still a structure to draw, which every view of the window then shows
// (Told::calculated or Told::calcfailed).
[[nodiscard]] bool calccommand();

// The calculation of the command, on a structure whose deletions are already kept by key
// (nonplotlist): the view keeps its orientation and clinographic view. Nothing is told and
// the data state is left to the caller.
void calculatekeptview();
