// The fixed-pitch font of dialog lists and headings.
#include "core/wx/wxfonts.h"

#include <wx/settings.h>

#include <cstdlib>
#include <optional>

namespace {
std::optional<wxFont>& current() {
  static std::optional<wxFont> font;
  return font;
}
}  // namespace

wxFont makeFixedPitchFont(int pointSize) {
  wxFont font = *wxNORMAL_FONT;
  font.SetFamily(wxFONTFAMILY_MODERN);
  font.SetStyle(wxFONTSTYLE_NORMAL);
  font.SetWeight(wxFONTWEIGHT_NORMAL);
  // The last face is taken whether the system has it or not.
  if (!font.SetFaceName("Monospace") && !font.SetFaceName("Fixed") && !font.SetFaceName("Courier"))
    font.SetFaceName("MiscFixed");
  font.SetPointSize(std::max(1, std::abs(pointSize)));
  return font;
}

const wxFont& fixedPitchFont() {
  if (!current()) current() = makeFixedPitchFont(10);
  return *current();
}

void setFixedPitchFont(const wxFont& font) { current() = font; }
