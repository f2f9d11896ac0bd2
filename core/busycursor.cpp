#include "core/busycursor.h"

namespace {
void (*current)(int) = nullptr;
}

void setwatch(int on) {
  if (current) current(on);
}

void setSetwatchHandler(void (*handler)(int on)) { current = handler; }
