// The bond-generation dialog that the import back end opens through the window hooks; it lives
// with the bond input's windows (input/wx/cgenbond.cpp).
#pragma once
#include "core/uihooks.h"

// Puts the bond-generation dialog into the window hooks.
void bondwindowhooks(UiHooks& hooks);
