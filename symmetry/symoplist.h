// The operator-text list of the structure (bc.symop, count bc.nsymop) as the readers fill it:
// appending a text, appending an operator given as a matrix, and putting the identity first.
// The import back end, the free-form reader and the older structure-file layouts all append
// through here.
#pragma once
#include <string_view>

// Longest operator text a slot holds, and the structure file keeps.
inline constexpr int SYMOPTEXTMAX = 75;

// Appends one operator text ("x,y,z" form). When bc.xyzsymok is not set the list is emptied
// first and the flag set. A full list (192) drops the text with the fault "More than 192
// symmetry operators (as xyz)" (core/faulttally.h; outside a reader's tally told once for a run
// of dropped texts); a text that does not fit a slot once its white space is removed
// gives the limit message and is dropped.
void addxyz(const char* text);
// The same for a text that is no terminated string (a view of a file read whole).
void addxyz(std::string_view text);

// Appends the operator of matrix `m` (row i: the coefficients of x, y, z, then the
// translation) as text: translations reduced into [0, 1) and written as the nearest of 1/2,
// 1/3, 2/3, 1/4, 3/4, 1/6, 5/6 closer than 0.01 (otherwise none), coefficients +1 and -1 as
// "+X", "-X" (others none). (-x, y+1/2, -z+1/2) gives "-X,1/2+Y,1/2-Z".
void symxyz(const double m[3][4]);
// The text symxyz appends, into `text` of at least SYMOPTEXTMAX + 1 bytes.
void symxyztext(const double m[3][4], char* text);

// 1 when `text` reads as the identity: unit rotation and no translation (modulo 1).
int isidentitytext(const char* text);

// Makes the identity operator 1 of the list, keeping the order of the others: an identity
// found at place i moves to the front, as "x,y,z"; a list without one gets "x,y,z" put in
// front. Only a full list without identity stays as it is, after "Symmetry operator 'x,y,z'
// not found". The symmetry matrices move along while they match the texts one to one.
void checkxyz();

// A structure whose symmetry option was never chosen (0) gets the one its symmetry stands
// for: the Cartesian matrices of a file, none for P1 or point group 1, else the operators.
void settlesymopt();
