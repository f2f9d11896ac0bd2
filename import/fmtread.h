// The fixed-column reader is core/fmtread.h (the oldest structure-file layout reads with it
// too); the import readers may include it by this name.
#pragma once
#include "core/fmtread.h"
