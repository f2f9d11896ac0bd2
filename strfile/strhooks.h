// The vibration-modes file that the structure-file reader opens when a structure names one.
// The entry stands for the vibration subsystem's reader and says what it does here.
#pragma once

// Opens the vibration-modes file named in wxgen.mdfile and loads its header; 1 on success.
// Here nothing is opened and the result is 0.
int openmdfile();
