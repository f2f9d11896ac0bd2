/*
 * Passes busy-cursor requests to whichever setwatch function uihooks() holds when called.
 */
#include "core/busycursor.h"

#include "core/uihooks.h"

void setwatch(int on) { uihooks().setwatch(on); }

void setwatch() { setwatch(1); }
void setarrow() { setwatch(0); }
