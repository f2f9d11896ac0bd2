// A calculation file that reaches up into the renderer and into wx: include_direction must
// refuse both.
#include <wx/window.h>

#include "core/records.h"
#include "render2d/depthsort.h"
