// The program defaults. `initatoms` gives every setting of `bc`, `wxgen` and the setting
// records beside them its built-in value, lets the stored settings (settings/stores.h)
// override those values, and derives what follows from the settings.
#pragma once

// Once per program start, from the application start-up, after the import list and before
// the scale is reset.
void initatoms();

// The ellipsoid (ORTEP-style) drawing defaults.
void prime();

// Every built-in value that does not wait for the stored settings, in an order that sets
// each value before the values copied from it.
void setbuiltindefaults();

// Font sizes of the nine lettering records made positive and at least 6 (after reading
// stored lettering).
void convertletters();

// Device values stored as zero get working values and the device ratios are derived; the
// device orientation flag wxgen.upright is cleared.
void repairdevices();

// The colour stereo pair from wxgen.stcolkind (second colour blue, green or cyan) and
// wxgen.stcolswap (swapped pair on white).
void setstereocolours();
