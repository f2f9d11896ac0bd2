// Where the text streams of the 2-D output go: the PostScript lines that `psopt` writes and
// the plotter command stream. A file for the real output, a string in tests.
#pragma once
#include <cstdio>
#include <string>

class OutSink {
 public:
  virtual ~OutSink() = default;
  virtual void write(const char* data, size_t length) = 0;
  // False once a write has failed; the writer that opened the output reports it.
  virtual bool good() const = 0;
  void write(const std::string& s) { write(s.data(), s.size()); }
};

// Writes to a file opened and closed by the caller.
class FileSink : public OutSink {
 public:
  explicit FileSink(FILE* file) : file_(file) {}
  void write(const char* data, size_t length) override;
  bool good() const override { return good_; }

 private:
  FILE* file_;
  bool good_ = true;
};

class StringSink : public OutSink {
 public:
  std::string text;
  void write(const char* data, size_t length) override { text.append(data, length); }
  bool good() const override { return true; }
};

// The current PostScript sink; with none installed `psopt` writes to wxgen.psfile when that
// is open, else nowhere.
OutSink* pssink();
void setpssink(OutSink* sink);

// The current plotter command sink, null when no plot is being written.
OutSink* plotsink();
void setplotsink(OutSink* sink);

// Installs a sink for the lifetime of the object and puts the previous one back.
class ScopedPsSink {
 public:
  explicit ScopedPsSink(OutSink* sink) : previous_(pssink()) { setpssink(sink); }
  ~ScopedPsSink() { setpssink(previous_); }
  ScopedPsSink(const ScopedPsSink&) = delete;
  ScopedPsSink& operator=(const ScopedPsSink&) = delete;

 private:
  OutSink* previous_;
};
