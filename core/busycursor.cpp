#include "core/busycursor.h"

namespace {
void (*current)(int) = nullptr;
}

void setwatch(int on) {
  if (current) current(on);
}

void setwatch() { setwatch(1); }
void setarrow() { setwatch(0); }

void setSetwatchHandler(void (*handler)(int on)) { current = handler; }
