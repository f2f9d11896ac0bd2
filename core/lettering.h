// Lettering records: the font size and face-name rules the settings readers apply.
#pragma once
#include <cstddef>
#include <string>

struct _letter;

// The device work values of a lettering at r device units per inch: its offsets in device
// units, and its size in device units at half the point size (a stored size may be negative).
void letteringwork(_letter& let, double r);

// Makes the record's size positive and at least 6; k is not used.
void convertlet(_letter& let, int k);

// Replaces a Windows face name by its PostScript family: one containing "Times New Roman"
// becomes "times", "Courier New" "courier", "Arial" "helvetica"; an empty name becomes
// "courier" when k is not 0, else "times"; any other name stays. Returns 1 when the name was
// replaced. `size` is the buffer size of `face`.
int convertface(char* face, std::size_t size, int k);
template <std::size_t N>
int convertface(char (&face)[N], int k) {
  return convertface(face, N, k);
}

// The description of a lettering's font as the dialogs show it: "<face> - <size> pt", the size
// as its absolute value (a stored size may be negative).
std::string fontdescription(const char* face, int size);
