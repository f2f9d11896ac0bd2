// Fonts of the records as wx fonts, and the fixed-pitch font of dialog lists and headings.
#pragma once
#include <wx/font.h>

#include "core/records.h"

// The first face of "Monospace", "Fixed", "Courier", "MiscFixed" that the system has (the last
// one taken untested), family modern, normal style and weight, in the given point size.
wxFont makeFixedPitchFont(int pointSize);

// A font record as a wx font and back; sizes are used as their absolute value.
wxFont fontFromSpec(const _fontspec& desc);
_fontspec specFromFont(const wxFont& font);

// wxgen.fixfont as a wx font; a fixed-pitch font of 10 points while the record has no face.
wxFont fixedPitchFont();
