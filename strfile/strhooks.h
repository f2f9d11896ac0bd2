// Entry points the structure-file readers call in parts of the program that are built later:
// the operator list of the import back end and the vibration-modes file. Each does what its
// subsystem will do, or, where that subsystem does not exist yet, the least that keeps a read
// sound (noted below). When a subsystem comes, its declaration moves to the subsystem's own
// header and the entry here and in strhooks.cpp goes.
#pragma once

// Appends one operator text ("x,y,z" form) to bc.symop, count bc.nsymop. When bc.xyzsymok is
// not 1 the list is emptied first and the flag set. At most 192 operators: beyond that the
// message "More than 192 symmetry operators (as xyz)" and the operator is dropped. A text
// longer than an operator slot is cut to fit.
void addxyz(const char* text);

// Opens the vibration-modes file named in wxgen.mdfile and loads its header; 1 on success.
// Until the vibration subsystem exists nothing is opened and the result is 0.
int openmdfile();
