// Output sinks of the PostScript and plotter streams.
#include "render2d/sinks.h"

namespace {
// Keeps the current sinks as plain pointers, which it never deletes, and writes the bytes of a
// file sink.
OutSink* currentPs = nullptr;
OutSink* currentPlot = nullptr;
}  // namespace

void FileSink::write(const char* data, size_t length) {
  if (!file_ || !good_) {
    // A null file counts as a failure, and a failure lasts: later writes are dropped.
    good_ = false;
    return;
  }
  if (std::fwrite(data, 1, length, file_) != length) good_ = false;
}

OutSink* pssink() { return currentPs; }
void setpssink(OutSink* sink) { currentPs = sink; }
OutSink* plotsink() { return currentPlot; }
void setplotsink(OutSink* sink) { currentPlot = sink; }
