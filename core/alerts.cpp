#include "core/alerts.h"

#include <new>
#include <stdexcept>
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

void reportexception(std::exception_ptr error, bool logonly) {
  std::string text = "Unexpected error";
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    text = "Not enough memory";
  } catch (const std::length_error&) {
    text = "Not enough memory";
  } catch (const std::exception& e) {
    text += std::string(": ") + e.what();
  } catch (...) {
  }
  if (logonly)
    ui().log(text);
  else
    msgbox(text, "Message");
}

void painterr(const std::string& message) {
  if (wxgen.inmotion) return;
  if (wxgen.inanim) {
    ui().log(message);
    ui().bell();
    return;
  }
  msgbox(message, "Message");
}
