// The symmetry operations of the structure as matrices: the operator texts of bc.symop
// rebuilt into the smat records (rotation stored transposed, translation in fractions), and
// re-expressed on Cartesian axes when a trigonal or hexagonal point group sits on axes with
// gamma = 90 degrees.
#pragma once

// Rebuilds smat records 1 to bc.nsymop from the texts (bc.nsymmat counts them), then converts
// them when testhex() says so. The time-reversal signs (spin) are left as they are. Returns
// false after a message when a text does not parse: it is not counted, the texts after it are
// not read and nothing is converted, so that no matrix of an earlier build is used again.
[[nodiscard]] bool symcon();

// 1 when the symmetry is a trigonal or hexagonal point group on axes with gamma = 90 degrees
// and no lattice translation along a and b, else 0 (with a message when translations are on).
int testhex();
