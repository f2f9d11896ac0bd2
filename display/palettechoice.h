// The colour chooser's texts and result: the labels of its swatches, its prompt and the colour
// that OK returns.
#pragma once
#include <string>

// A colour as its label: red, green and blue right-aligned in three characters, one blank
// between ("255   0 128").
std::string colourlabel(int red, int green, int blue);
std::string colourlabel(unsigned packed);
// "Select color for: " followed by the item's name, cut to the chooser's 255 characters.
std::string colourprompt(const char* what);
// What OK returns: the custom colour for choice 0, else palette entry choice - 1 of
// bc.mainpal as it is now.
unsigned chosencolour(int choice, unsigned custom);
