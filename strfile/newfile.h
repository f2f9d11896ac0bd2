// Writing the structure data file in its current layout ("ORUNIV2"): the one writer of
// structure files, behind every save.
#pragma once

// Writes the whole structure into `path`, replacing an existing file only when the new one
// is complete (written to a temporary file beside it, synced, then renamed over it). Before
// writing it brings a few fields into the form the file expects; they stay so in memory, and
// so do the reals, which take the values the file keeps of them. Where that moved one, a
// calculated structure is calculated again on them (its messages to the log) and its picture
// measured as a reopening of the file measures it, so that the file is the one its reopening
// saves.
// Returns 1, or 0 after a message: "File open for write failed" when the file cannot be
// made, "Error writing data file - probably out of space on disk" when a write fails (the
// existing file is then left as it was).
[[nodiscard]] int nfinoutw(const char* path);

// The save entry: error := 0 when nfinoutw wrote the file, 1 when it failed (it has then
// shown its message).
void finoutw(const char* path, int& error);
