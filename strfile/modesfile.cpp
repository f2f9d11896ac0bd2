// The installed reader of the vibration-modes file.
#include "strfile/modesfile.h"

namespace {
ModesFileReader reader = nullptr;
}  // namespace

int openmodesfile() { return reader ? reader() : 0; }

void setmodesfilereader(ModesFileReader open) { reader = open; }

ModesFileReader modesfilereader() { return reader; }
