// The entry of strhooks.h.
#include "strfile/strhooks.h"

int openmdfile() { return 0; }
