// The vibration-modes file a structure names (wxgen.mdfile). Its reader lives with the
// vibration code above the file readers, which installs it here; the structure-file reader,
// the import and the thermal motion open the file through it.
#pragma once

// Opens the modes file named in wxgen.mdfile and loads its header; 1 on success, 0 when it
// fails or when no reader is installed.
int openmodesfile();
// Installs the modes-file reader; null removes it.
using ModesFileReader = int (*)();
void setmodesfilereader(ModesFileReader open);
ModesFileReader modesfilereader();  // the one installed, null for none
