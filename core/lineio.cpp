#include "core/lineio.h"

#include <cstring>

namespace {

// After CR or LF, a following LF or CR (the other one) belongs to the same line end.
void swallowPair(int first, std::FILE* fp) {
  int next = getc_unlocked(fp);
  int pair = first == '\r' ? '\n' : '\r';
  if (next != pair && next != EOF) ungetc(next, fp);
}

}  // namespace

char* xgets(char* buf, int n, std::FILE* fp) {
  if (!buf || n < 1) return nullptr;
  std::memset(buf, 0, static_cast<size_t>(n));
  if (n < 2) return nullptr;
  int kept = 0;
  for (;;) {
    int c = getc_unlocked(fp);
    if (c == EOF) {
      if (kept == 0) return nullptr;
      break;
    }
    if (c == '\r' || c == '\n') {
      swallowPair(c, fp);
      break;
    }
    if (kept == n - 1) {
      // The buffer is full: leave this character for the next call.
      ungetc(c, fp);
      return buf;
    }
    buf[kept++] = static_cast<char>(c);
  }
  if (kept < n - 1) buf[kept] = '\n';
  return buf;
}

bool readline(std::FILE* fp, std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    int c = getc_unlocked(fp);
    if (c == EOF) return any;
    any = true;
    if (c == '\r' || c == '\n') {
      swallowPair(c, fp);
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
}
