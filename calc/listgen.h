// Listings of the calculated structure: the generated atoms (GENATOMS.ORD), the counts and
// memory of every array (TOTALS.ORD) and the crystal faces, corners and edges (FACES.ORD). Each
// writes its file completely, or shows "Error opening <file> file (initial)" and writes nothing.
#pragma once

// Head of the atom and face listings: the listing header, the group, the cell and the ends of
// the axes and reciprocal axes. wxgen.lstfile must be open.
void fheader(const char* title, const char* menu);

void lstgenat();
void lsttotal();
void lstfaces();
