// Gaussian log files (.log): one molecule, the atoms of the last "Standard orientation:"
// table (of the last "Input orientation:" one in a log without any), the title of the
// "Stoichiometry" line, and the harmonic modes of the frequency section, written to the
// modes file beside the log; each atom's vector is its displacement in the first mode.
#pragma once

// The reader of import code 24. True when the molecule was imported; false after Cancel, or
// when no atom could be imported, with the structure that was in memory back.
[[nodiscard]] bool qloggauss(int noask);
