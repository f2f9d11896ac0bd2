// Console and scripted message implementations.
#include "core/uimessages.h"

#include <cstdio>

#include "core/uihooks.h"

namespace {

// Without a user, a question that offers Yes is answered Yes and anything else OK; No and Cancel
// are never chosen.
int defaultAnswer(int style) {
  if (style & MB_YES) return MB_YES;
  return MB_OK;
}

class ConsoleUi : public UiMessages {
 public:
  int ask(const std::string& text, const std::string& caption, int style) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return defaultAnswer(style);
  }
  void log(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  void bell() override {}
};

}  // namespace

UiMessages& consolemessages() {
  static ConsoleUi console;
  return console;
}

UiMessages& ui() { return *uihooks().messages; }

// Copies the hooks in use so that the other entries stay. A null `impl` brings back the console
// through withdefaults.
void setUi(UiMessages* impl) {
  UiHooks hooks = uihooks();
  hooks.messages = impl;
  installuihooks(hooks);
}

int msgbox(const std::string& text, const std::string& caption, int style) {
  return ui().ask(text, caption, style);
}
int askyesno(const std::string& text, const std::string& caption) {
  return ui().ask(text, caption, MB_YES_NO | MB_ICON_QUESTION);
}
int askyesnocancel(const std::string& text, const std::string& caption) {
  return ui().ask(text, caption, MB_YES_NO | MB_CANCEL | MB_ICON_QUESTION);
}

// previous_ is set before the body installs this object; the other way round it would refer to
// itself.
ScopedLoggedUi::ScopedLoggedUi() : previous_(&ui()) { setUi(this); }
ScopedLoggedUi::~ScopedLoggedUi() { setUi(previous_ == this ? nullptr : previous_); }

int ScopedLoggedUi::ask(const std::string& text, const std::string& caption, int style) {
  // Goes to the earlier log and not to its ask, so no box waits for an answer.
  previous_->log(caption.empty() ? text : caption + ": " + text);
  return defaultAnswer(style);
}

// Notes the message first, then uses up the prepared answers in order; once they run out, the
// default answer applies.
int ScriptedUi::ask(const std::string& text, const std::string& caption, int style) {
  shown.push_back({text, caption, style});
  if (answers.empty()) return defaultAnswer(style);
  int a = answers.front();
  answers.pop_front();
  return a;
}

// Compares the whole text, so a part of a message is not found; the caption is ignored.
bool ScriptedUi::sawText(const std::string& text) const {
  for (const auto& s : shown)
    if (s.text == text) return true;
  return false;
}
