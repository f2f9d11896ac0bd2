// The program's own free-form input file: keyword lines for title, cell, symmetry and forms,
// then one line per atom in a column layout the file declares itself (FIELDS), with optional
// defaults of the drawing attributes (DEFAULT).
#pragma once

#include "import/imprecords.h"

// The reader of import code 0.
[[nodiscard]] bool qinput(int noask);

// Parses the file open in limpfile from where it stands: every atom through addat, every
// operator through addxyz, every form through imptform, and the header into `sym`. Reading
// ends at the end of the file or after Cancel in one of its questions, with the atoms added so
// far kept; false only when memory for an atom ran out.
[[nodiscard]] bool rfsub(int& unused, _lsymm& sym);
