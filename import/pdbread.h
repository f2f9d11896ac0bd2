// Protein Data Bank coordinate files (.pdb): the atoms with their residue records, the
// connectivity table of the CONECT records, and, when the file holds the SCALE matrix of a
// crystal, the offer to go back to fractional coordinates in the cell of that matrix.
#pragma once

// The reader of import code 15. True when the file was read to its end; false after Cancel,
// when it held no atom or when memory ran out, with the structure that was in memory back.
[[nodiscard]] bool qpdb(int noask);
