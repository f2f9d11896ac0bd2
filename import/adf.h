// ADF output files (.adf): one molecule, the atoms of the last "Coordinates (Cartesian)"
// table (its Angstrom columns), the title of a "::title" line, and the modes of the
// "Vibrations and Normal Modes" section, written to the modes file beside the output; each
// atom's vector is its displacement in the first mode.
#pragma once

// The reader of import code 25. True when the molecule was imported; false after Cancel, or
// when no atom could be imported, with the structure that was in memory back.
[[nodiscard]] bool qadf(int noask);
