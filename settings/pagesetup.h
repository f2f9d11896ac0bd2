// The page set-up the user chose (paper, orientation) kept in the per-user configuration, and
// the paper of the user's locale for a user who never chose one. The margins travel with the
// other settings.
#pragma once
#include "settings/configstore.h"

// The orientation of the page set-up: 0 portrait, 1 landscape (with wxgen.paperid).
extern int paperlandscape;

// The GUI library's ids of the papers a locale names (its wxPaperSize values).
enum : int { PAPER_LETTER = 1, PAPER_LEGAL = 2, PAPER_A4 = 3 };

// The paper id of `locale`'s LC_PAPER ("" the user's environment); Letter when the locale is
// unknown or its paper has no id here.
int localepaperid(const char* locale = "");

// After the settings were read: the paper and orientation the user chose last, else the
// locale's paper in portrait. `config` may be null.
void loadpagesetup(ConfigStore* config);
// Keeps wxgen's paper and the orientation in `config` (at exit); true when stored.
[[nodiscard]] bool savepagesetup(ConfigStore* config);
