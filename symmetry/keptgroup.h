// The space group of the current symbol, built once and kept while the symbol and every record
// its build reads stay the same: the powder list asks for it on every calculation.
#pragma once

#include "symmetry/sginfo.h"

// Builds the group of the current symbol into `info` (lists allocated; the caller frees them).
// On failure shows the recorded text, or "Unknown error in SgInfo".
bool buildcurrent(T_SgInfo* info);

// The group of the current symbol, built or kept; null after showing the error of a build.
const T_SgInfo* currentgroup();
// Counts the builds kept, so that what is made from the kept group can tell it changed.
unsigned long keptgroupgeneration();
