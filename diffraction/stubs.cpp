// The stand-ins of diffraction/stubs.h.
#include "diffraction/stubs.h"
