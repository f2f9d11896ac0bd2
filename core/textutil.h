// Small text helpers: trimming white space and comparing without regard to case.
#pragma once
#include <string>

// Removes white space from the first `len` characters of `s` in place (len 0 means 64):
// `left` removes it at the start, `all` everywhere, `right` at the end. Nothing at or beyond
// position len is read or written; a string without a terminator within len is not trimmed
// at the right.
void trim(char* s, bool left, bool right, bool all, int len);
// The same on a std::string of any length.
void trim(std::string& s, bool left, bool right, bool all);

// Case-insensitive strncmp and strcmp (the result has their sign).
int strnicmp(const char* a, const char* b, unsigned n);
int stricmp(const char* a, const char* b);
