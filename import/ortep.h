// ORTEP instruction files (.ort): the title, cell and symmetry cards and the two cards of
// every atom, in the fixed columns of the plotting program.
#pragma once

// The reader of import code 9.
[[nodiscard]] bool qortep(int noask);
