// Fonts of the records as wx fonts.
#include "core/wx/wxfonts.h"

#include <wx/fontenum.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>

// Converts between stored font records and wxFont, and picks fixed-pitch fonts for lists and text
// windows. Faces chosen by name go through setknownface, which asks the system first, so a missing
// face leaves the font usable; textwindowfont builds on fixedPitchFont and overrides only what the
// text lettering supplies.
wxFont makeFixedPitchFont(int pointSize) {
  wxFont font = *wxNORMAL_FONT;
  font.SetFamily(wxFONTFAMILY_MODERN);
  font.SetStyle(wxFONTSTYLE_NORMAL);
  font.SetWeight(wxFONTWEIGHT_NORMAL);
  if (!setknownface(font, "Monospace") && !setknownface(font, "Fixed") && !setknownface(font, "Courier"))
    font.SetFaceName("MiscFixed");
  // A size of -12 gives 12 points, and 0 gives 1.
  font.SetPointSize(std::max(1, std::abs(pointSize)));
  return font;
}

bool setknownface(wxFont& font, const wxString& face) {
  if (face.empty() || !wxFontEnumerator::IsValidFacename(face)) return false;
  return font.SetFaceName(face);
}

wxFont fontFromSpec(const _fontspec& desc) {
  wxFontInfo info(std::max(1, std::abs(desc.size)));
  info.Family(desc.family > 0 ? static_cast<wxFontFamily>(desc.family) : wxFONTFAMILY_DEFAULT)
      .Italic(desc.italic != 0)
      .Underlined(desc.underline != 0);
  // A weight of 0 or less leaves wxFontInfo's own default in force.
  if (desc.weight > 0) info.Weight(desc.weight);
  if (!desc.face.empty()) info.FaceName(wxString::FromUTF8(desc.face));
  return wxFont(info);
}

_fontspec specFromFont(const wxFont& font) {
  _fontspec desc;
  desc.face = std::string(font.GetFaceName().utf8_str());
  desc.size = font.GetPointSize();
  desc.family = static_cast<int>(font.GetFamily());
  // Slanted counts as italic too, so a slanted font comes back from fontFromSpec as italic.
  desc.italic = font.GetStyle() == wxFONTSTYLE_NORMAL ? 0 : 1;
  desc.weight = font.GetNumericWeight();
  desc.underline = font.GetUnderlined() ? 1 : 0;
  return desc;
}

wxFont fixedPitchFont() {
  if (wxgen.fixfont.face.empty()) return makeFixedPitchFont(10);
  return fontFromSpec(wxgen.fixfont);
}

wxFont textwindowfont() {
  wxFont font = fixedPitchFont();
  font.SetStyle(wxFONTSTYLE_NORMAL);
  (void)setknownface(font, wxString::FromUTF8(wxgen.textlet.face));
  // Size 0 means none was chosen and keeps the fixed-pitch font's size.
  if (wxgen.textlet.size != 0) font.SetPointSize(std::abs(wxgen.textlet.size));
  return font;
}
