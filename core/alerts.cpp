/*
 * Sends warnings to a message box, the log or the bell. Open ShortageReports form a stack linked
 * through outer_, its top held in a file-wide pointer; nomemory and toomany offer their news to
 * the top one, whose destructor shows one box for all of it. With none open, both show their own
 * box at once.
 */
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

namespace {
ShortageReport* innermostshortage = nullptr;
}

ShortageReport::ShortageReport() : outer_(innermostshortage) { innermostshortage = this; }

ShortageReport::~ShortageReport() {
  // Stands before the early return, so the pointer never keeps a destroyed report.
  innermostshortage = outer_;
  // An exception on its way out is reported where it is caught.
  if (what_.empty() || std::uncaught_exceptions() > 0) return;
  std::string text = "Not enough memory for " + what_;
  if (made_ >= 0) text += " - " + std::to_string(made_) + " made";
  msgbox(text, "Message");
}

ShortageReport* ShortageReport::open() { return innermostshortage; }

void ShortageReport::note(const std::string& what) {
  // Empty means nothing ran out, so an unnamed shortage needs some text to be told.
  if (what_.empty()) what_ = what.empty() ? "the calculation" : what;
}

bool ShortageReport::limit(int n) {
  if (what_.empty()) return false;
  // The first count stays: after a note, limit(500) then limit(20) reports "500 made".
  if (made_ < 0) made_ = n;
  return true;
}

void nomemory(const std::string& what, const std::string& text) {
  if (ShortageReport* r = ShortageReport::open()) {
    r->note(what);
    return;
  }
  msgbox(text, "Message");
}

void toomany(int n, const char* what) {
  if (ShortageReport* r = ShortageReport::open(); r && r->limit(n)) return;
  stpeep();
  msgbox("Limit reached for " + std::string(what ? what : "") + ": " + std::to_string(n), "Warning",
         MB_OK);
}

void reportexception(std::exception_ptr error, bool logonly) {
  std::string text = "Unexpected error";
  try {
    // Rethrown to sort it by type; error must not be null.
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
