// The stand-ins of display/wx/stubs.h.
#include "display/wx/stubs.h"
