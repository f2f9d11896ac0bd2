// The one record of the calls of the commands and their stand-ins.
#include "core/stubcalls.h"

#include <map>

namespace {
// Empty until setStubRecorder is called, and recordcommand then does nothing.
std::function<void(const std::string&)> recorder;
std::map<std::string, int> answers;
}  // namespace

void recordcommand(const std::string& call) {
  if (recorder) recorder(call);
}

void setStubRecorder(std::function<void(const std::string&)> r) { recorder = std::move(r); }

// A later value for the same name replaces the earlier one, and answers stay until
// clearStubAnswers.
void setStubAnswer(const std::string& name, int value) { answers[name] = value; }

void clearStubAnswers() { answers.clear(); }

int stubanswer(const std::string& name, int otherwise) {
  const auto it = answers.find(name);
  return it == answers.end() ? otherwise : it->second;
}

// The call is recorded with the suffix, but the answer is looked up under the bare name.
int dialogstub(const char* name, int cancelled) {
  recordcommand(std::string(name) + "::dodialog");
  return stubanswer(name, cancelled);
}
