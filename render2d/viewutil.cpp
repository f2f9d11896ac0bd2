#include "render2d/viewutil.h"

#include <cmath>

#include "core/records.h"


