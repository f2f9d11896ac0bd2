/*
 * Trims, compares, copies and wraps text, and works out page counts for printing. The functions
 * keep no state between calls, so they can be called in any order. Two of them fill fixed
 * character fields and differ when the text is too long: copyiffits refuses and leaves the field
 * alone, storetext cuts the text. Lengths and widths are counted in bytes, not in characters.
 */
#include "core/textutil.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

#include "core/clock.h"
#include "core/matrix.h"

namespace {

// The cast keeps bytes above 127 from reaching isspace as negative values, for which it is
// undefined; lower does the same for tolower.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
int lower(char c) { return std::tolower(static_cast<unsigned char>(c)); }

}  // namespace

void trim(char* s, bool left, bool right, bool all, int len) {
  if (!s || !*s) return;
  size_t region = len > 0 ? static_cast<size_t>(len) : 64;
  size_t used = strnlen(s, region);
  // `all` takes precedence over `left`, since removing every white space covers the start as well.
  if (all) {
    size_t out = 0;
    for (size_t i = 0; i < used; ++i)
      if (!isSpace(s[i])) s[out++] = s[i];
    std::memset(s + out, 0, used - out);
    used = out;
  } else if (left) {
    size_t first = 0;
    while (first < used && isSpace(s[first])) ++first;
    // Source and target overlap, so memmove is needed. The freed bytes are then zeroed: two blanks
    // and "ab" become "ab" and two NULs.
    std::memmove(s, s + first, used - first);
    std::memset(s + used - first, 0, first);
    used -= first;
  }
  // If `used` equals `region`, no terminator was found and the text may go on beyond it, so its
  // last bytes cannot be taken for the end.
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
  // Equal sizes are refused because the terminator needs a byte: a field of 8 takes at most 7
  // characters.
  if (!dest || text.size() >= size) return false;
  std::memcpy(dest, text.c_str(), text.size() + 1);
  return true;
}

int strnicmp(const char* a, const char* b, unsigned n) {
  for (unsigned i = 0; i < n; ++i) {
    int ca = lower(a[i]), cb = lower(b[i]);
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
    // Both strings end here together, so neither is read beyond its terminator.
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
  // strftime returns 0 when the text does not fit and leaves the buffer's content unspecified, so
  // it is emptied. A null or zero-sized buffer is skipped.
  if (time && timesize && std::strftime(time, timesize, "%X", &local) == 0) time[0] = '\0';
  if (date && datesize && std::strftime(date, datesize, "%x", &local) == 0) date[0] = '\0';
  return date;
}

std::string wraplines(const std::string& text, std::size_t width) {
  if (width == 0) return text;
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Each pass removes at least one byte from `line`, so the loop ends. With width 4, "aaa bbb"
    // breaks at the blank in position 3 and gives "aaa" and "bbb".
    while (line.size() > width) {
      // After a '/' that fits, or at a blank that fits or stands just behind the width (the
      // blank goes); else at the width, never inside a UTF-8 character.
      std::size_t head = 0, rest = 0;
      std::size_t blank = line.rfind(' ', width);
      // The slash stays on the upper line and must fit within the width, so its search stops one
      // position before that of the blank, which is dropped.
      std::size_t slash = line.rfind('/', width - 1);
      if (blank != std::string::npos && blank > 0 && (slash == std::string::npos || blank > slash)) {
        head = blank;
        rest = blank + 1;
      } else if (slash != std::string::npos && slash > 0) {
        head = rest = slash + 1;
      } else {
        head = width;
        while (head > 1 && (static_cast<unsigned char>(line[head]) & 0xC0) == 0x80) --head;
        rest = head;
      }
      std::string first = line.substr(0, head);
      while (!first.empty() && first.back() == ' ') first.pop_back();
      out += first + "\n";
      line.erase(0, rest);
    }
    out += line;
    if (end == std::string::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

std::string trimmed(std::string s) {
  trim(s, true, true, false);
  return s;
}

std::string labelfield(std::string_view s) {
  const auto blank = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes above 127 are kept, so UTF-8 letters in a label survive.
    return u <= ' ' || u == 127;
  };
  std::size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  std::string label(s.substr(b, e - b));
  std::replace_if(label.begin(), label.end(), blank, '_');
  return label;
}

void storetext(char* dest, std::size_t size, std::string_view text) {
  if (!dest || size == 0) return;
  const std::size_t n = std::min(text.size(), size - 1);
  // An empty view may carry no pointer at all, which memcpy may not be given.
  if (n) std::memcpy(dest, text.data(), n);
  // Clears the whole rest, so no remains of a longer earlier text stay in the field.
  std::memset(dest + n, 0, size - n);
}

int textlinesperpage(int pageheight, double margintop, double marginbottom, int lineheight) {
  if (lineheight <= 0) return 1;
  // Margins are turned into points at 72 to the inch, and three line heights are held back. A
  // height of 792 with margins 1.1 and 0.5 and line height 12 gives (792 - 115 - 36) / 12 = 53
  // lines.
  const int perpage = (pageheight - nint((margintop + marginbottom) * 72) - 3 * lineheight) / lineheight;
  return perpage > 0 ? perpage : 1;
}

int textpagecount(int lines, int perpage) { return lines / (perpage > 0 ? perpage : 1) + 1; }
