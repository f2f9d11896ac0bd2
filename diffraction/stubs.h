// The vibration code not built yet.
#pragma once

// Opens the vibration-modes file named in wxgen.mdfile and loads its header; 1 on success.
// Here nothing is opened and the result is 0.
int openmdfile();
