// The busy cursor around long work. Code without windows calls setwatch; the GUI installs
// the function that changes the cursors of its windows (the `setwatch` entry of
// core/uihooks.h; until then setwatch does nothing).
#pragma once

// 1 shows the busy cursor, 0 gives the windows the cursor of the current mouse tool back.
void setwatch(int on);
void setwatch();  // setwatch(1)
void setarrow();  // setwatch(0)
