// DBWS (.dbw) and LHPM (.lhp) control files of two Rietveld programs: the phase names, and
// of one phase (chosen when the file holds several) the atoms, the space-group symbol and
// the cell.
#pragma once

// The reader of import codes 4 (kind 0, DBWS) and 5 (kind 1, LHPM).
[[nodiscard]] bool qdbws(int kind, int noask);
