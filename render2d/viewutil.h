// Small view helpers of the renderer that need no window: the interplanar spacing of the
// cell and the busy-cursor switch (the graphics window installs the cursor code).
#pragma once

// Interplanar spacing of (h k l) for the cell of `bc`, in Angstrom (triclinic formula).
// All-zero indices (no plane) and an impossible cell give 0.
void dspace(int h, int k, int l, double& d);

// Busy cursor on (1) or off (0) around long work; does nothing until the GUI installs
// its handler.
void setwatch(int on);
void setwatch();   // setwatch(1)
void setarrow();   // setwatch(0)
using WatchHandler = void (*)(int on);
void setwatchhandler(WatchHandler handler);  // nullptr: do nothing
