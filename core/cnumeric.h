// Numbers in the program's files use "." whatever the user's locale: while an object of this
// class lives, the C library formats and converts numbers of this thread in the C locale.
// It changes only the calling thread's locale and restores it, so it is safe in library code.
#pragma once
#include <clocale>
#include <locale.h>

// The C locale as a locale object, for the conversions that take one (strtod_l); made once
// and kept for the run. Null only when the system cannot make it.
locale_t cLocale();

class CNumeric {
 public:
  CNumeric();
  ~CNumeric();
  CNumeric(const CNumeric&) = delete;
  CNumeric& operator=(const CNumeric&) = delete;

 private:
  locale_t previous_;
};
