// Small text helpers: trimming white space, comparing without regard to case, and the time
// and date texts of file headers.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Removes white space from the first `len` characters of `s` in place (len 0 means 64):
// `left` removes it at the start, `all` everywhere, `right` at the end. Nothing at or beyond
// position len is read or written; a string without a terminator within len is not trimmed
// at the right.
void trim(char* s, bool left, bool right, bool all, int len);
// The same on a std::string of any length.
void trim(std::string& s, bool left, bool right, bool all);

// Copies `text` with its terminator into `dest` of `size` bytes. False, with `dest` left as it
// was, when it does not fit (or there is no `dest`).
[[nodiscard]] bool copyiffits(char* dest, std::size_t size, const std::string& text);
template <std::size_t N>
[[nodiscard]] bool copyiffits(char (&dest)[N], const std::string& text) {
  return copyiffits(dest, N, text);
}

// `s` without white space at either end.
std::string trimmed(std::string s);

// An atom's label as one field of a record: the blanks and control characters at its ends
// dropped, each one inside it written "_", so that the label reads back whole ("Fe 1" is "Fe_1").
std::string labelfield(std::string_view s);

// Stores `text` in the fixed field `dest` of `size` bytes: cut to its room, the rest cleared,
// always terminated. A NUL inside `text` is copied like any character.
void storetext(char* dest, std::size_t size, std::string_view text);
template <std::size_t N>
void storetext(char (&dest)[N], std::string_view text) {
  storetext(dest, N, text);
}

// A message with numbers (or texts) put into its printf format, of any length.
template <class... A>
std::string numbered(const char* format, A... values) {
  int n = std::snprintf(nullptr, 0, format, values...);
  if (n <= 0) return {};
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(s.data(), s.size(), format, values...);
  s.resize(static_cast<std::size_t>(n));
  return s;
}

// Case-insensitive strncmp and strcmp (the result has their sign).
int strnicmp(const char* a, const char* b, unsigned n);
int stricmp(const char* a, const char* b);

// `text` with every line longer than `width` characters broken: after the last blank or '/'
// within the width, else at the width, so that a long path shows whole in a message box.
std::string wraplines(const std::string& text, std::size_t width);

// The current local time in the locale's time ("%X") and date ("%x") forms; returns `date`.
// A text that does not fit its buffer is left empty.
char* timeanddate(char* time, std::size_t timesize, char* date, std::size_t datesize);
template <std::size_t N, std::size_t M>
char* timeanddate(char (&time)[N], char (&date)[M]) {
  return timeanddate(time, N, date, M);
}

// Pagination of a printed text: lines per page for a page `pageheight` points high with the
// margins (inches) and a line height of `lineheight` points; at least one line.
int textlinesperpage(int pageheight, double margintop, double marginbottom, int lineheight);
// Pages offered for `lines` lines: lines / perpage + 1.
int textpagecount(int lines, int perpage);
