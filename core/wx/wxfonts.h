// Fonts of the records as wx fonts, and the fixed-pitch font of dialog lists and headings.
#pragma once
#include <wx/font.h>

#include "core/records.h"

// The first face of "Monospace", "Fixed", "Courier", "MiscFixed" that the system has (the last
// one taken untested), family modern, normal style and weight, in the given point size.
wxFont makeFixedPitchFont(int pointSize);

// Gives `font` the face `face` when the system has it; false, and the font as it was, when
// not (the library's own setter leaves the font invalid then).
bool setknownface(wxFont& font, const wxString& face);

// A font record as a wx font and back; sizes are used as their absolute value.
wxFont fontFromSpec(const _fontspec& desc);
_fontspec specFromFont(const wxFont& font);

// wxgen.fixfont as a wx font; a fixed-pitch font of 10 points while the record has no face.
wxFont fixedPitchFont();

// The font of the text windows: the face and size of the text lettering (wxgen.textlet), normal
// style. A face the system lacks (the default "lucidux mono" on most) leaves the fixed-pitch
// face chosen at the start, so that the columns of a listing stay under their headings.
wxFont textwindowfont();
