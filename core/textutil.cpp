#include "core/textutil.h"

#include <cctype>
#include <cstring>
#include <ctime>

#include "core/clock.h"

namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
int lower(char c) { return std::tolower(static_cast<unsigned char>(c)); }

}  // namespace

void trim(char* s, bool left, bool right, bool all, int len) {
  if (!s || !*s) return;
  size_t region = len > 0 ? static_cast<size_t>(len) : 64;
  size_t used = strnlen(s, region);
  if (all) {
    size_t out = 0;
    for (size_t i = 0; i < used; ++i)
      if (!isSpace(s[i])) s[out++] = s[i];
    std::memset(s + out, 0, used - out);
    used = out;
  } else if (left) {
    size_t first = 0;
    while (first < used && isSpace(s[first])) ++first;
    std::memmove(s, s + first, used - first);
    std::memset(s + used - first, 0, first);
    used -= first;
  }
  if (right && used < region) {
    while (used > 0 && isSpace(s[used - 1])) s[--used] = '\0';
  }
}

void trim(std::string& s, bool left, bool right, bool all) {
  if (all) {
    std::string kept;
    for (char c : s)
      if (!isSpace(c)) kept.push_back(c);
    s = kept;
    return;
  }
  if (left) {
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    s.erase(0, i);
  }
  if (right) {
    size_t n = s.size();
    while (n > 0 && isSpace(s[n - 1])) --n;
    s.resize(n);
  }
}

bool copyiffits(char* dest, std::size_t size, const std::string& text) {
  if (!dest || text.size() >= size) return false;
  std::memcpy(dest, text.c_str(), text.size() + 1);
  return true;
}

int strnicmp(const char* a, const char* b, unsigned n) {
  for (unsigned i = 0; i < n; ++i) {
    int ca = lower(a[i]), cb = lower(b[i]);
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
    if (ca == 0) return 0;
  }
  return 0;
}

int stricmp(const char* a, const char* b) {
  for (size_t i = 0;; ++i) {
    int ca = lower(a[i]), cb = lower(b[i]);
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
    if (ca == 0) return 0;
  }
}

char* timeanddate(char* time, std::size_t timesize, char* date, std::size_t datesize) {
  std::time_t now = clocknow();
  std::tm local{};
  localtime_r(&now, &local);
  if (time && timesize && std::strftime(time, timesize, "%X", &local) == 0) time[0] = '\0';
  if (date && datesize && std::strftime(date, datesize, "%x", &local) == 0) date[0] = '\0';
  return date;
}
