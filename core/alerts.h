// The bell, the one limit warning of the program, and the report of a library exception
// that reached the edge of a command.
#pragma once
#include <exception>
#include <string>

// Ring the system bell when the "Sounds" preference is on; the two are interchangeable.
void stpeep();
void enpeep();

// "Limit reached for <what>: <n>" (caption "Warning"), after the bell. Callers name the
// table or array and pass the count or limit reached. Not shown where it follows from memory
// that ran out during a ShortageReport.
void toomany(int n, const char* what);

// While one lives (a calculation), memory that runs out is told once, when it ends: "Not
// enough memory for <what> - <n> made", what being the first thing that could not be made and
// n the count at which the limit it then caused was reached, in place of the allocators'
// messages and of those limits. Faults of another kind are told as they come.
class ShortageReport {
 public:
  ShortageReport();
  ~ShortageReport();
  ShortageReport(const ShortageReport&) = delete;
  ShortageReport& operator=(const ShortageReport&) = delete;

  // The innermost report, or null.
  static ShortageReport* open();
  // Notes that memory ran out making `what`; only the first is told.
  void note(const std::string& what);
  // A limit reached at `n`: true when it follows from memory that ran out, and is told with it.
  bool limit(int n);

 private:
  std::string what_;
  int made_ = -1;
  ShortageReport* outer_;
};

// Memory ran out making `what` ("generated atoms"): noted in the open ShortageReport, or
// `text` shown at once (caption "Message") when none is open.
void nomemory(const std::string& what, const std::string& text);

// Reports `error`, caught where a command ends (a window's event handler): "Not enough memory"
// for std::bad_alloc and std::length_error, else "Unexpected error: <what>", under the
// caption "Message"; only in the log with `logonly` (while painting or with the mouse
// captured, where no box may open).
void reportexception(std::exception_ptr error, bool logonly);

// Reports a drawing error: nothing during continuous motion, a log line and a bell during an
// animation or a paint, else a box with caption "Message". The text is shown as it is.
void painterr(const std::string& message);
