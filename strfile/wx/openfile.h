// The file dialog of the Open command.
#pragma once

// Open command, file part: the file dialog "Open an ORVEX Data File", then openstrfile
// (strfile/openfile.h). Returns 0 when the dialog was cancelled or the file cannot be read,
// 1 when it was read and not calculated, 2 when the calculation was run. The argument is not
// used.
[[nodiscard]] int openafile(int unused);
