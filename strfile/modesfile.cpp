// The installed reader of the vibration-modes file.
#include "strfile/modesfile.h"

namespace {
int (*reader)() = nullptr;
}  // namespace

int openmodesfile() { return reader ? reader() : 0; }

void setmodesfilereader(int (*open)()) { reader = open; }
