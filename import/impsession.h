// The structure in memory while an import runs: set aside when the import starts, so that an
// import that fails gives it back as it was, and freed when the import has succeeded.
#pragma once
#include <string>

// Takes the structure out of the globals (they keep its values but no arrays) unless an import
// is already under way, whose half-read arrays are freed instead. The input bonds and
// polyhedra stay in the globals, for the question whether they go with the new data.
void setasideforimport();

// The import succeeded: the structure set aside is freed as any structure is, the data other
// subsystems keep for it included (vibration modes, cavity grid); so this comes before the
// import loads data of those subsystems. Nothing happens when nothing is set aside.
void commitimport();

// The import failed: what it read so far is freed and the structure set aside comes back.
// Nothing happens when nothing is set aside (also after commitimport).
void abandonimport();

// A structure is set aside.
bool importpending();

// Refuses the file being imported: the structure set aside comes back first, so that the
// windows repainting under the message find it, then `text` is shown with the file's path on
// a line of its own. Always false, the result of the reader that refuses.
bool refuseimport(const std::string& text, const std::string& caption = "Message");
