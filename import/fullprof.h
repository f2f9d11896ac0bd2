// FULLPROF control files (.pcr): the title, and of one phase (chosen when the file holds
// several) the space-group symbol, the operators, the atoms with their thermal parameters and
// magnetic moments, and the cell.
#pragma once

// The reader of import code 14.
[[nodiscard]] bool qfullp(int noask);
