// GSAS experiment files (.exp): one crystal phase, chosen when the file holds several, with
// its cell, space-group symbol and atoms (coordinates, occupancy, displacement parameters and
// magnetic moments).
#pragma once

// The reader of import code 12.
[[nodiscard]] bool qgsas(int noask);
