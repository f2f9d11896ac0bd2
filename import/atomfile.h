// Atoms from a free-form input file into the structure being edited, without an import: the
// file's atoms replace the old ones or follow them (the user decides), and its title, cell,
// lattice and symmetry replace those of the structure where it gives them.
#pragma once

// Reads the file `path` (`mode` goes to the free-form reader unchanged). A file that cannot
// be opened, that yields no atom or whose reading fails leaves the structure as it was.
void dorfsub(const char* path, int mode);
