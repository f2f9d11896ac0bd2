/*
 * Takes the paper and orientation from two configuration keys, else the paper from the locale. The
 * results live in two globals, wxgen.paperid and paperlandscape, which savepagesetup writes back
 * as decimal text under the same keys.
 */
#include "settings/pagesetup.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdint>
#include <string>

#include "core/records.h"
#include "core/fieldtext.h"

int paperlandscape = 0;

namespace {

struct PaperSize {
  int width, height;  // millimetres, as the locale gives them
  int id;
};
// ISO and North American papers that locales name.
const PaperSize localepapers[] = {
    {216, 279, PAPER_LETTER},
    {216, 356, PAPER_LEGAL},
    {210, 297, PAPER_A4},
};

const char* const paperkey = "pagesetup/paper";
const char* const landscapekey = "pagesetup/landscape";

bool readint(ConfigStore& config, const char* key, int& value) {
  std::string text;
  return config.read(key, text) && parseIntField(text, value);
}

}  // namespace

int localepaperid(const char* locale) {
  locale_t loc = newlocale(LC_PAPER_MASK, locale ? locale : "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return PAPER_LETTER;
  // glibc gives the sizes as the pointer value of the item.
  int height = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, loc)));
  int width = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, loc)));
  // Freed only after both sizes were fetched from it.
  freelocale(loc);
  for (const PaperSize& p : localepapers)
    if (p.width == width && p.height == height) return p.id;
  return PAPER_LETTER;
}

void loadpagesetup(ConfigStore* config) {
  int paper = 0, landscape = 0;
  // A paper id that is absent, unreadable as an integer or below 1 sends both values to the locale
  // branch, so a stored orientation never applies without its stored paper.
  if (config && readint(*config, paperkey, paper) && paper > 0) {
    wxgen.paperid = paper;
    paperlandscape = readint(*config, landscapekey, landscape) && landscape == 1 ? 1 : 0;
    return;
  }
  wxgen.paperid = localepaperid();
  paperlandscape = 0;
}

bool savepagesetup(ConfigStore* config) {
  if (!config) return false;
  bool ok = config->write(paperkey, std::to_string(wxgen.paperid));
  // The second write runs even when the first failed, because it stands left of the && ok.
  return config->write(landscapekey, std::to_string(paperlandscape ? 1 : 0)) && ok;
}
