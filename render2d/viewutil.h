// Small view helpers of the renderer that need no window: the cell's interplanar spacing
// (`dspace`, with the cell helpers in core/matrix.h); the busy cursor is in core/busycursor.h.
#pragma once

#include "core/matrix.h"  // dspace

#include "core/busycursor.h"
