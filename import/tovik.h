// Keyword input files of the outside crystal program "Tovik ORVEX" (.inp): the title, the
// space-group symbol with the cell on the two lines after it, and the atom list; every other
// keyword of that program is passed over.
#pragma once

// The reader of import code 20. True when the file was read; false after Cancel or when
// memory ran out.
[[nodiscard]] bool qrorvex(int noask);
