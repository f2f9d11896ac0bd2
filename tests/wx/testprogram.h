// The program's installation as the GUI tests run under it.
#pragma once
#include "core/wx/wxui.h"
#include "gui/wx/programwindows.h"
#include "settings/stores.h"

// Every table filled as the program's start fills it, but two put back: the messages are the
// console's until a test installs the windows' (a box would wait for a click no test gives),
// and the settings are the built-in ones (no user's files are read or written).
inline void installprogramfortests() {
  installprogram();
  removewindowhooks();
  setsettingsstores(nullptr);
}
