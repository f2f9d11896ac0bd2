// The stand-in of core/wx/stubs.h.
#include "core/wx/stubs.h"

#include "core/stubcalls.h"

void initdonew() { recordcommand("initdonew()"); }
