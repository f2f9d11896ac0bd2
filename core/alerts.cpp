#include "core/alerts.h"

#include <string>

#include "core/records.h"
#include "core/uimessages.h"

void stpeep() {
  if (wxgen.sounds) ui().bell();
}

void enpeep() { stpeep(); }

void toomany(int n, const char* what) {
  stpeep();
  msgbox("Limit reached for " + std::string(what ? what : "") + ": " + std::to_string(n), "Warning",
         MB_OK);
}
