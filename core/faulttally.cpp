// Faults of a file read, one message per kind.
#include "core/faulttally.h"

#include "core/textutil.h"
#include "core/uimessages.h"

namespace {
// Head of the chain of open scopes: each scope keeps the one before it in outer_, and null means
// that none is open.
FaultScope* innermost = nullptr;
}

FaultTally::Kind* FaultTally::find(const std::string& text, const std::string& caption) {
  for (Kind& k : kinds_)
    if (k.text == text && k.caption == caption) return &k;
  return nullptr;
}

void FaultTally::add(const std::string& text, int line, const std::string& caption) {
  if (Kind* k = find(text, caption))
    ++k->count;
  else
    kinds_.push_back(Kind{text, caption, line, 1});
}

std::string FaultTally::told(const Kind& k) {
  std::string s;
  if (k.text.find("%d") != std::string::npos)
    s = numbered(k.text.c_str(), k.first);
  else if (k.first > 0)
    s = k.text + " - line: " + std::to_string(k.first);
  else
    s = k.text;
  if (k.count > 1) s += " (" + std::to_string(k.count) + (k.first > 0 ? " lines)" : " times)");
  return s;
}

void FaultTally::report() {
  // The kinds are moved out before the first box is shown, so a fault added to this tally
  // meanwhile starts a new list instead of changing the one being walked.
  const std::vector<Kind> kinds = std::move(kinds_);
  kinds_.clear();
  for (const Kind& k : kinds) msgbox(told(k), k.caption);
}

FaultScope::FaultScope(const int* line)
    : FaultScope(line ? std::function<int()>([line] { return *line; }) : std::function<int()>()) {}

FaultScope::FaultScope(std::function<int()> where) : where_(std::move(where)), outer_(innermost) {
  innermost = this;
}

FaultScope::~FaultScope() {
  // Unlinked before the report, so that a fault raised while the boxes are up goes to the outer
  // scope, or straight to a box, and not into a tally about to be destroyed.
  innermost = outer_;
  tally.report();
}

void FaultScope::note(const std::string& text, const std::string& caption) {
  const bool first = tally.find(text, caption) == nullptr;
  // The 0 passed for a repeated kind is never stored: add() then only raises the count and keeps
  // the first line.
  tally.add(text, first && where_ ? where_() : 0, caption);
}

void fault(const std::string& text, const std::string& caption) {
  if (innermost)
    innermost->note(text, caption);
  else
    msgbox(text, caption);
}

bool faultsnoted() { return innermost != nullptr; }

int fileline(std::FILE* fp) {
  if (!fp) return 0;
  const long end = std::ftell(fp);
  if (end <= 0 || std::fseek(fp, 0, SEEK_SET) != 0) return 0;
  int lines = 0;
  int last = '\n';
  for (long i = 0; i < end; ++i) {
    const int c = std::fgetc(fp);
    if (c == EOF) break;
    if (c == '\n') ++lines;
    last = c;
  }
  (void)std::fseek(fp, end, SEEK_SET);
  // An unfinished line counts too: in "a\nb", position 2 gives 1 and position 3 gives 2.
  return last == '\n' ? lines : lines + 1;
}
