// Message boxes and questions. Every message of the program goes through here, so that code
// without a window can report and ask, and tests can answer.
#pragma once
#include <deque>
#include <string>
#include <vector>

// Answer codes and styles, numerically the GUI library's own.
enum : int {
  MB_YES = 0x2,
  MB_OK = 0x4,
  MB_NO = 0x8,
  MB_CANCEL = 0x10,
  MB_YES_NO = MB_YES | MB_NO,
  MB_ICON_EXCLAMATION = 0x100,
  MB_ICON_HAND = 0x200,
  MB_ICON_QUESTION = 0x400,
  MB_ICON_INFORMATION = 0x800,
};

class UiMessages {
 public:
  virtual ~UiMessages() = default;
  // Shows `text` under `caption`; returns the answer (MB_OK, MB_YES, MB_NO or MB_CANCEL).
  virtual int ask(const std::string& text, const std::string& caption, int style) = 0;
  // A line for the log: used where a box must not open (while painting, in animations).
  virtual void log(const std::string& text) = 0;
  virtual void bell() = 0;
};

// The current implementation, the `messages` entry of the window hooks (core/uihooks.h):
// the GUI installs a wx one; without it messages go to stderr and questions get their
// default answer (OK, Yes).
UiMessages& ui();
void setUi(UiMessages* impl);  // nullptr restores the console implementation
UiMessages& consolemessages();

// Shorthands with the program's captions.
int msgbox(const std::string& text, const std::string& caption = "Message", int style = MB_OK);
int askyesno(const std::string& text, const std::string& caption = "Message");
int askyesnocancel(const std::string& text, const std::string& caption = "Message");

// While one lives, every message and question goes to the log of the implementation that was
// current before it, a question taking its default answer (OK, Yes): for work that repeats
// what the user has been told already.
class ScopedLoggedUi : public UiMessages {
 public:
  ScopedLoggedUi();
  ~ScopedLoggedUi() override;
  ScopedLoggedUi(const ScopedLoggedUi&) = delete;
  ScopedLoggedUi& operator=(const ScopedLoggedUi&) = delete;
  int ask(const std::string& text, const std::string& caption, int style) override;
  void log(const std::string& text) override { previous_->log(text); }
  void bell() override {}

 private:
  UiMessages* previous_;
};

// Records what was shown and returns scripted answers; for tests and batch runs.
class ScriptedUi : public UiMessages {
 public:
  struct Shown {
    std::string text, caption;
    int style;
  };
  std::vector<Shown> shown;
  std::vector<std::string> logged;
  int bells = 0;
  std::deque<int> answers;  // taken in order; when empty, the default answer (OK or Yes)

  int ask(const std::string& text, const std::string& caption, int style) override;
  void log(const std::string& text) override { logged.push_back(text); }
  void bell() override { ++bells; }
  bool sawText(const std::string& text) const;
  void clear() { shown.clear(); logged.clear(); bells = 0; answers.clear(); }
};

// Installs a ScriptedUi for the lifetime of the object.
class ScopedScriptedUi : public ScriptedUi {
 public:
  ScopedScriptedUi() : previous_(&ui()) { setUi(this); }
  ~ScopedScriptedUi() override { setUi(previous_ == this ? nullptr : previous_); }
  ScopedScriptedUi(const ScopedScriptedUi&) = delete;
  ScopedScriptedUi& operator=(const ScopedScriptedUi&) = delete;

 private:
  UiMessages* previous_;
};
