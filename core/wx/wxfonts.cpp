// Fonts of the records as wx fonts.
#include "core/wx/wxfonts.h"

#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>

wxFont makeFixedPitchFont(int pointSize) {
  wxFont font = *wxNORMAL_FONT;
  font.SetFamily(wxFONTFAMILY_MODERN);
  font.SetStyle(wxFONTSTYLE_NORMAL);
  font.SetWeight(wxFONTWEIGHT_NORMAL);
  if (!font.SetFaceName("Monospace") && !font.SetFaceName("Fixed") && !font.SetFaceName("Courier"))
    font.SetFaceName("MiscFixed");
  font.SetPointSize(std::max(1, std::abs(pointSize)));
  return font;
}

wxFont fontFromSpec(const _fontspec& spec) {
  wxFontInfo info(std::max(1, std::abs(spec.size)));
  info.Family(spec.family > 0 ? static_cast<wxFontFamily>(spec.family) : wxFONTFAMILY_DEFAULT)
      .Italic(spec.italic != 0)
      .Underlined(spec.underline != 0);
  if (spec.weight > 0) info.Weight(spec.weight);
  if (!spec.face.empty()) info.FaceName(wxString::FromUTF8(spec.face));
  return wxFont(info);
}

_fontspec specFromFont(const wxFont& font) {
  _fontspec spec;
  spec.face = std::string(font.GetFaceName().utf8_str());
  spec.size = font.GetPointSize();
  spec.family = static_cast<int>(font.GetFamily());
  spec.italic = font.GetStyle() == wxFONTSTYLE_NORMAL ? 0 : 1;
  spec.weight = font.GetNumericWeight();
  spec.underline = font.GetUnderlined() ? 1 : 0;
  return spec;
}

wxFont fixedPitchFont() {
  if (wxgen.fixfont.face.empty()) return makeFixedPitchFont(10);
  return fontFromSpec(wxgen.fixfont);
}
