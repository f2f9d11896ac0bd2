// The scene walk: one depth-ordered picture, every atom, bond and angle label of the sort list
// from the farthest to the nearest, each in the style of the model mode and its settings.
// Later items cover earlier ones; the outline cutting of the atoms refines that.
#pragma once

// Draws the sort list on the current device. Stops when an item drawing sets wxgen.calcerr.
void draw();
