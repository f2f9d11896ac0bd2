#include "core/lineio.h"

#include "core/arrays.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// After CR or LF, a following LF or CR (the other one) belongs to the same line end.
void swallowPair(int first, std::FILE* fp) {
  int next = getc_unlocked(fp);
  int pair = first == '\r' ? '\n' : '\r';
  if (next != pair && next != EOF) ungetc(next, fp);
}

}  // namespace

std::FILE* openregular(const std::string& path, std::string* why) {
  auto refuse = [why](const char* reason) -> std::FILE* {
    if (why) *why = reason;
    return nullptr;
  };
  // Non-blocking, so that opening a pipe returns at once; the mode is reset once it is known
  // to be a regular file.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return refuse(std::strerror(errno));
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse("not a regular file");
  }
  int flags = fcntl(fd, F_GETFL);
  std::FILE* fp = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "r") : nullptr;
  if (!fp) {
    const int err = errno;
    ::close(fd);
    return refuse(std::strerror(err));
  }
  return fp;
}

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

bool readline(std::FILE* fp, std::string& line, bool& ended) {
  line.clear();
  // Characters go into the line a chunk at a time: long files are read by the million.
  char chunk[256];
  std::size_t n = 0;
  ended = false;
  bool any = false;
  for (;;) {
    int c = getc_unlocked(fp);
    if (c == EOF) {
      line.append(chunk, n);
      return any;
    }
    any = true;
    if (c == '\r' || c == '\n') {
      line.append(chunk, n);
      swallowPair(c, fp);
      ended = true;
      return true;
    }
    chunk[n++] = static_cast<char>(c);
    if (n == sizeof chunk) {
      line.append(chunk, n);
      n = 0;
    }
  }
}

bool readall(std::FILE* fp, std::string& text, std::size_t spare) {
  text.clear();
  // A file that can tell its size is read without growing the text again and again; its
  // size is asked of the system once, not found by seeking.
  struct stat st;
  if (fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    text.reserve(static_cast<std::size_t>(st.st_size) + spare);
    advisehugepages(text.data(), text.capacity());
  }
  char chunk[65536];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, fp);
    text.append(chunk, n);
    if (n < sizeof chunk) return !std::ferror(fp);
  }
}

bool nextline(std::string_view text, std::size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  // The first LF, unless a CR comes before it.
  const char* start = text.data() + pos;
  const std::size_t left = text.size() - pos;
  const void* lf = std::memchr(start, '\n', left);
  const std::size_t span = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : left;
  const void* cr = std::memchr(start, '\r', span);
  const std::size_t end = pos + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - start) : span);
  line = text.substr(pos, end - pos);
  pos = end;
  if (pos < text.size()) {
    const char first = text[pos++];
    if (pos < text.size() && text[pos] == (first == '\r' ? '\n' : '\r')) ++pos;
  }
  return true;
}

bool readline(std::FILE* fp, std::string& line) {
  bool ended;
  return readline(fp, line, ended);
}
