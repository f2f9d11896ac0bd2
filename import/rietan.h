// RIETAN files (.xyz): the title, the atoms with occupancy and thermal parameters, the cell
// by the cosines of its angles, and the symmetry operators in fixed columns.
#pragma once

// The reader of import code 11.
[[nodiscard]] bool qrietan(int noask);
