// Numbers in the program's files use "." whatever the user's locale: while an object of this
// class lives, the C library formats numbers of this thread in the C locale. Writers use it;
// readers need not, since core/scan reads numbers without any locale.
// It changes only the calling thread's locale and restores it, so it is safe in library code.
#pragma once
#include <clocale>
#include <locale.h>

class CNumeric {
 public:
  CNumeric();
  ~CNumeric();
  CNumeric(const CNumeric&) = delete;
  CNumeric& operator=(const CNumeric&) = delete;

 private:
  locale_t previous_;
};
