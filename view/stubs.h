// The transforms of the structure not built yet: each reports its call and changes nothing.
#pragma once

// Generated to Input: the conversion; true when it converted (here: what a test set, else
// false).
bool calcin();
// Remove Crystal Symmetry.
void nosym();
// The molecule search from the seed bc.fndseedgen / bc.fndseedkind; the molecule found is
// number bc.nmolec.
void fndmol();
// Deletes fragment `n` (from 1) after asking "Delete fragment number %d ?"; 1 when deleted
// (here: 0, as after Cancel).
int delstr(int n);
// After the number of structures changed: the fragments bar made, refilled or removed.
void changenstr();
