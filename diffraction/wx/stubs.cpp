// The stand-ins of diffraction/wx/stubs.h.
#include "diffraction/wx/stubs.h"
