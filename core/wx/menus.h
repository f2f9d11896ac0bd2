// The menus every top-level window shares: the Window menu, the Settings menu with its eight
// commands, and the recent-files submenus that follow wxgen.filehist.
#pragma once
#include <wx/confbase.h>
#include <wx/menu.h>

// Menu ids of the Window menu; the windows that use it handle them.
enum : int {
  ID_WINDOW_GRAPHICS = 14034,
  ID_WINDOW_POWDER = 14035,
  ID_WINDOW_PRECESSION = 14036,
  ID_WINDOW_INPUTTEXT = 14037,
  ID_WINDOW_GENATOMSTEXT = 14038,
  ID_WINDOW_FACESTEXT = 14039,
  ID_WINDOW_TOTALSTEXT = 14040,
  ID_WINDOW_POWDERTEXT = 14041,
  ID_WINDOW_CAVITYTEXT = 14042,
  ID_WINDOW_CALCOUTTEXT = 14043,
  ID_WINDOW_COORDTEXT = 14044,
};
// The Settings commands are ids ID_SETTINGS_FIRST + n; the handlers take the range up to
// ID_SETTINGS_LAST, one more than the menu has.
enum : int { ID_SETTINGS_FIRST = 24567, ID_SETTINGS_LAST = 24575 };
// The recent files are menu ids ID_RECENT_FIRST + the history index.
enum : int { ID_RECENT_FIRST = 5051, ID_RECENT_LAST = 5059 };
// The disabled "(empty)" item that an empty recent-files submenu shows.
enum : int { ID_RECENT_EMPTY = 5050 };

void makewindowmenu(wxMenu* menu);
void makesettingsmenu(wxMenu* menu);

// The Settings command of index n (menu id - ID_SETTINGS_FIRST); another n reports
// "Menu option out of range".
void appdosettings(int n);

// The eight commands; their dialogs have no parent.
void g_OnSettingsPref();
void g_OnSettingsPost();
void g_OnSettingsPen();
void g_OnSettingsPal();
void g_OnSettingsRead();
void g_OnSettingsSave();
void g_OnSettingsReadArchive();
void g_OnSettingsSaveArchive();

// ---- recent files

// `menu` lists the files of wxgen.filehist (ids from ID_RECENT_FIRST) from now on.
void usefilehistorymenu(wxMenu* menu);
void removefilehistorymenu(wxMenu* menu);
// Brings the recent-files menus in step with wxgen.filehist after it changed; the windows
// also call it whenever one of their menus opens.
void refreshfilehistorymenus();
// wxgen.filehist from the configuration (at most its nine files) and back, as the GUI
// library's file history keeps them ("file1" ... at the root of the configuration).
void loadfilehistory(wxConfigBase& config);
void savefilehistory(wxConfigBase& config);
