// The fixed-pitch font of dialog lists and headings.
#pragma once
#include <wx/font.h>

// The first face of "Monospace", "Fixed", "Courier", "MiscFixed" that the system has, in
// the given point size, family modern, normal style and weight.
wxFont makeFixedPitchFont(int pointSize);

// The font the dialogs use; until start-up sets one, a fixed-pitch font of 10 points.
const wxFont& fixedPitchFont();
void setFixedPitchFont(const wxFont& font);
