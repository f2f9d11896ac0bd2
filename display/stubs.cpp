// The stand-ins of display/stubs.h.
#include "display/stubs.h"

#include "core/stubcalls.h"

void restoreatoms() { recordcommand("restoreatoms()"); }
