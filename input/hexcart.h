// Input-atom coordinates between fractions of the current hexagonal cell and Cartesian
// Angstrom along unit axes (b along y, c along z, a in the x-y plane at 120 degrees from b).
#pragma once

// inverse 0: hexagonal fractions to Cartesian; any other value: back. A cell that is not
// hexagonal is first questioned ("Warning - current axes are not hexagonal"; Cancel changes
// nothing). Vectors, when present, are converted with the coordinates. A cell with a zero
// edge is refused ("A cell edge is zero - the coordinates cannot be transformed"): the
// conversion would lose them. True when the coordinates were converted.
bool dohexcart(int inverse);
