// Window and Settings menus, the settings commands, recent-files menus.
#include "core/wx/menus.h"

#include <wx/filehistory.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/commandchanges.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/chelpdialog.h"
#include "core/wx/windowcommands.h"
#include "settings/defaults.h"
#include "settings/stores.h"

// ---- Window and Settings menus

namespace {

struct MenuItem {
  int id;
  const char* label;
};

// Each entry carries its own id, so entries can be reordered here without changing what they open,
// unlike the settings commands below.
const MenuItem windowitems[] = {
    {ID_WINDOW_GRAPHICS, "&Graphics Window"},
    {ID_WINDOW_POWDER, "&Powder Pattern Window"},
    {ID_WINDOW_PRECESSION, "&Precession Pattern Window"},
    {ID_WINDOW_INPUTTEXT, "&Input Data Text Window"},
    {ID_WINDOW_GENATOMSTEXT, "&Generated Atoms Text Window"},
    {ID_WINDOW_FACESTEXT, "&Faces Text Window"},
    {ID_WINDOW_TOTALSTEXT, "&Totals Text Window"},
    {ID_WINDOW_POWDERTEXT, "&Powder Data Text Window"},
    {ID_WINDOW_CAVITYTEXT, "&Cavity Data Text Window"},
    {ID_WINDOW_CALCOUTTEXT, "&Calculation Output Text Window"},
    {ID_WINDOW_COORDTEXT, "C&oordination Text Window"},
};

struct SettingsCommand {
  const char* label;
  void (*run)();
};

// Index n is menu id ID_SETTINGS_FIRST + n.
const SettingsCommand settingscommands[] = {
    {"&Preferences...", g_OnSettingsPref},
    {"P&ostScript Settings...", g_OnSettingsPost},
    {"Pen P&lotter Settings...", g_OnSettingsPen},
    {"P&alette...", g_OnSettingsPal},
    {"&Read Defaults...", g_OnSettingsRead},
    {"&Save Defaults...", g_OnSettingsSave},
    {"Read archi&ve SCRPTR and DEFAULTS...", g_OnSettingsReadArchive},
    {"Save archive SCRPTR and &DEFAULTS...", g_OnSettingsSaveArchive},
};
// Follows the table by itself, but a new command also needs its id to lie within ID_SETTINGS_LAST,
// or the start window's event range will not deliver it.
constexpr int nsettingscommands = sizeof settingscommands / sizeof settingscommands[0];

// The question before the stores are read or written; true for OK.
bool asksettingsfiles(const char* question) {
  Chelpdialog dialog;
  return dialog.dodialog(nullptr, question, "STR_SETTINGSFILES");
}

}  // namespace

void makewindowmenu(wxMenu* menu) {
  for (const MenuItem& item : windowitems) menu->Append(item.id, item.label, "");
}

void makesettingsmenu(wxMenu* menu) {
  for (int n = 0; n < nsettingscommands; ++n)
    menu->Append(ID_SETTINGS_FIRST + n, settingscommands[n].label, "");
}

// Takes the zero-based table index, not the menu id. With the eight commands of the table 0 to 7
// run; -1 or 8 gives the message.
void appdosettings(int n) {
  if (n < 0 || n >= nsettingscommands) {
    msgbox("Menu option out of range", "Message");
    return;
  }
  settingscommands[n].run();
}

// ---- the settings commands

void g_OnSettingsPref() {
  // The graphics follow-up runs only for the result 1, while the notice after it is sent whatever
  // the dialog returned.
  if (windowcommands().preferences(nullptr) == 1) windowcommands().graphicsafterpreferences();
  tell(Told::preferences);
}

void g_OnSettingsPost() {
  windowcommands().pssettings(nullptr);
  tell(Told::postscriptsettings);
}

void g_OnSettingsPen() {
  windowcommands().plottersettings(nullptr);
  tell(Told::plottersettings);
}

void g_OnSettingsPal() {
  bc.palsel = 0;
  windowcommands().palette(nullptr);
  tell(Told::palette);
}

void g_OnSettingsRead() {
  if (!asksettingsfiles("Read default structure display settings?")) return;
  SettingsStores& stores = settingsstores();
  // A result below 1 counts as failure: the values then come from reddflt and are written out with
  // writedefconfig at once, so that the next read can find them there.
  if (stores.readdefconfig() < 1) {
    stores.reddflt();
    stores.writedefconfig();
  }
}

void g_OnSettingsSave() {
  if (!asksettingsfiles("Save default structure display settings?")) return;
  SettingsStores& stores = settingsstores();
  // wrtdflt is the fallback, used only when writedefconfig reports less than 1.
  if (stores.writedefconfig() < 1) stores.wrtdflt();
}

void g_OnSettingsReadArchive() {
  if (!asksettingsfiles("Read archive values from SCRPTR and DEFAULTS files?")) return;
  SettingsStores& stores = settingsstores();
  stores.reddflt();
  stores.readsc();
  convertletters();
}

void g_OnSettingsSaveArchive() {
  if (!asksettingsfiles("Write archive values to SCRPTR and DEFAULTS files?")) return;
  SettingsStores& stores = settingsstores();
  stores.wrtdflt();
  stores.writesc();
}

// ---- recent files

namespace {

// The GUI library's history keeps the menus; wxgen.filehist is the list the program uses.
wxFileHistory& menuhistory() {
  // Created at the first call and shared by all menus. Its item ids count up from ID_RECENT_FIRST,
  // which the windows' event ranges rely on.
  static wxFileHistory history(9, ID_RECENT_FIRST);
  return history;
}

std::vector<std::string> entries(const wxFileHistory& h) {
  std::vector<std::string> out;
  for (size_t i = 0; i < h.GetCount(); ++i) out.emplace_back(h.GetHistoryFile(i).utf8_str());
  return out;
}

// Fills `h` with `files` (newest first) in place of what it held.
void fill(wxFileHistory& h, const std::vector<std::string>& files, size_t maxfiles) {
  while (h.GetCount() > 0) h.RemoveFileFromHistory(0);
  size_t n = std::min(files.size(), maxfiles);
  // AddFileToHistory puts each file at the top, so the files are added from oldest to newest. With
  // files a, b, c and a limit of 2, b is added, then a, which leaves a, b. Testing before the
  // decrement lets the unsigned index stop at 0 without wrapping.
  for (size_t i = n; i-- > 0;) h.AddFileToHistory(wxString::FromUTF8(files[i]));
}

// An empty submenu would open as a blank box: it shows one disabled "(empty)" item instead.
// The item goes before the history changes (the library adds a separator below any item it
// finds) and comes back when the history is empty afterwards.
void unmarkempty(wxMenu* menu) {
  if (menu && menu->FindItem(ID_RECENT_EMPTY)) menu->Delete(ID_RECENT_EMPTY);
}
void markempty(wxMenu* menu) {
  if (!menu || menu->GetMenuItemCount() > 0) return;
  menu->Append(ID_RECENT_EMPTY, "(empty)")->Enable(false);
}
template <class F>
void eachmenu(F f) {
  const wxList& menus = menuhistory().GetMenus();
  for (wxList::compatibility_iterator node = menus.GetFirst(); node; node = node->GetNext())
    f(static_cast<wxMenu*>(node->GetData()));
}

size_t maxfiles() {
  // Bounds the limit by the number of menu ids reserved for recent files; a negative setting
  // becomes 0, which gives empty menus.
  return static_cast<size_t>(std::clamp(wxgen.filehist.maxfiles, 0, ID_RECENT_LAST - ID_RECENT_FIRST + 1));
}

}  // namespace

void usefilehistorymenu(wxMenu* menu) {
  // The shared history is made current before this menu joins it, so that AddFilesToMenu fills the
  // menu from the current list. That call names the menu, as the menus attached earlier already
  // show their files and would get them twice.
  refreshfilehistorymenus();
  unmarkempty(menu);
  menuhistory().UseMenu(menu);
  menuhistory().AddFilesToMenu(menu);
  markempty(menu);
}

void removefilehistorymenu(wxMenu* menu) { menuhistory().RemoveMenu(menu); }

void refreshfilehistorymenus() {
  std::vector<std::string> files = wxgen.filehist.files;
  // Shortens only the local copy; the program's list keeps its full length.
  if (files.size() > maxfiles()) files.resize(maxfiles());
  // An unchanged list leaves the menus alone, which makes this cheap enough to call whenever a
  // menu opens.
  if (entries(menuhistory()) == files) return;
  eachmenu(unmarkempty);
  fill(menuhistory(), files, maxfiles());
  eachmenu(markempty);
}

void loadfilehistory(wxConfigBase& config) {
  // A separate history without menus does the reading, so the attached menus change only once, in
  // the refresh at the end.
  wxFileHistory loaded(maxfiles(), ID_RECENT_FIRST);
  config.SetPath("/");
  loaded.Load(config);
  wxgen.filehist.files = entries(loaded);
  refreshfilehistorymenus();
}

void savefilehistory(wxConfigBase& config) {
  wxFileHistory saved(maxfiles(), ID_RECENT_FIRST);
  fill(saved, wxgen.filehist.files, maxfiles());
  // The history writes its entries relative to the current path of the config object;
  // loadfilehistory sets the same root path, so both use the same place.
  config.SetPath("/");
  saved.Save(config);
}
