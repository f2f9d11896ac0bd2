// Routines of the output devices not built yet: each reports its call ("chpen(1)") through
// core/stubcalls.h and changes nothing.
#pragma once

// The `lab` procedure of the PostScript prologue, which the powder pattern's tick labels use:
// portrait "(text) y x lab" shows the text centred on x with its baseline at y; landscape
// "(text) x y lab" shows it turned by -90 degrees and centred on y. The document writer
// carries it in its prologue; here its definition.
const char* pslabprologue(bool portrait);
