// Structure files of the normal-mode program QUAVERN (.qvn): a title line, then records that
// begin with a four-letter tag (symmetry settings and symbols, operators, cell, atoms).
#pragma once

// The reader of import code 18. True when the file was imported; false after Cancel, a
// record that could not be read or a file without a "VERS" record.
[[nodiscard]] bool qquaver(int noask);
