// Reading the structure file named on the command line.
#include "core/wx/mainwin.h"

#include "strfile/openfile.h"

bool readafile(const std::string& path) { return openstrfile(path) != 0; }
