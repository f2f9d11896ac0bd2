// The display settings not built yet.
#pragma once

// Show All: asks to make the non-plotting atoms plotting again (here: nothing).
void restoreatoms();
