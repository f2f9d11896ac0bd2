// Entry points the structure-file readers call in parts of the program that are built later:
// the operator list of the import back end and the vibration-modes file. Each behaves as its
// part describes it, or, where that part does not exist yet, does the least that keeps a read
// sound (noted below). The task that builds a part moves the declaration to the part's own
// header and deletes the entry here and in strhooks.cpp.
#pragma once

// Appends one operator text ("x,y,z" form) to bc.symop, count bc.nsymop. When bc.xyzsymok is
// not 1 the list is emptied first and the flag set. At most 192 operators: beyond that the
// message "More than 192 symmetry operators (as xyz)" and the operator is dropped. A text
// longer than an operator slot is cut to fit.
void addxyz(const char* text);

// Opens the vibration-modes file named in wxgen.mdfile and loads its header; 1 on success.
// Until the vibration subsystem exists nothing is opened and the result is 0.
int openmdfile();
