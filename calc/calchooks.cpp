// The entries of calchooks.h.
#include "calc/calchooks.h"

void ortprep() {}
void paxes(int, int) {}
