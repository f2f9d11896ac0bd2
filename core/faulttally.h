// Faults met while reading one file, told once per kind: a reader that meets the same fault on
// many lines shows one message naming the first line and how many lines had it, not a box per
// line.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class FaultTally {
 public:
  struct Kind {
    std::string text;  // the program's message; a "%d" in it takes the first line
    std::string caption;
    int first = 0;  // line of the first time, 0 when the reader counts no lines
    int count = 0;
  };

  // Notes fault `text` met on `line`.
  void add(const std::string& text, int line, const std::string& caption = "Message");
  // The kind of `text` under `caption`, or nullptr when it was not met.
  Kind* find(const std::string& text, const std::string& caption);
  const std::vector<Kind>& kinds() const { return kinds_; }
  bool empty() const { return kinds_.empty(); }
  void clear() { kinds_.clear(); }

  // The message of one kind: its text with the first line ("%d" filled, else " - line: 12"),
  // and " (5 lines)" when more than one line had it.
  static std::string told(const Kind& k);

  // One box per kind, in the order first met, then empties the tally.
  void report();

 private:
  std::vector<Kind> kinds_;
};

// While one lives, `fault` notes faults in its tally at the line the reader that opened it
// is at (`*line`, or what `where` says; asked only at the first fault of a kind); the faults are
// shown when it ends. Scopes nest: the innermost takes the faults.
class FaultScope {
 public:
  explicit FaultScope(const int* line = nullptr);
  explicit FaultScope(std::function<int()> where);
  ~FaultScope();
  FaultScope(const FaultScope&) = delete;
  FaultScope& operator=(const FaultScope&) = delete;

  FaultTally tally;
  void note(const std::string& text, const std::string& caption);
  // Shows the faults noted so far (before the scope ends).
  void report() { tally.report(); }

 private:
  std::function<int()> where_;
  FaultScope* outer_;
};

// The line of `fp` that its position ends (or stands in): the lines before the position, the
// one it cuts into included. For readers that count no lines.
int fileline(std::FILE* fp);

// A fault of a file being read: noted in the open FaultScope, or shown at once when none is
// open.
void fault(const std::string& text, const std::string& caption = "Message");
// True while a FaultScope is open.
bool faultsnoted();
