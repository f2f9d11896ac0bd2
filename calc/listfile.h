// The listing files of the program (BONDS, INPUT, GENATOMS, TOTALS, FACES): where they are,
// the one open listing stream wxgen.lstfile, and the header every listing starts with.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// Opens listing `name` ("BONDS.ORD") for writing as wxgen.lstfile, in the per-user directory.
// False after "Error opening <name> file (initial)" (caption "Message") when it cannot be
// created; then nothing is written.
[[nodiscard]] bool openlisting(const char* name);
// Closes wxgen.lstfile and clears it; false when a write on the way or the close failed (a
// full disk), after "Error writing <name> file" (caption "Message"), so that a short listing
// is never shown as complete.
[[nodiscard]] bool closelisting();

// Header of a listing: program, version, date and time, structure file, title, and the
// command and menu the listing comes from, then an empty line. Returns what the last write
// returned.
int filehead(std::FILE* fp, const char* command, const char* menu);

// A text field of a record as far as it goes: up to its terminator, never past its size.
std::string fieldtext(const char* field, std::size_t size);
template <std::size_t N>
std::string fieldtext(const char (&field)[N]) {
  return fieldtext(field, N);
}
