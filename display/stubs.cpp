// The stand-ins of display/stubs.h.
#include "display/stubs.h"
