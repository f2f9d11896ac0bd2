// SHELX instruction and result files (.ins, .res): cell, lattice, operators, scattering-factor
// names, free variables and the atom lines, with include files and continued lines.
#pragma once

#include <functional>

#include "import/imprecords.h"

// Takes one atom as read and the element name of its SFAC number ("" when the number is
// outside the list); false when memory ran out.
using ShelxAtomSink = std::function<bool(const _impat&, const char* type)>;

// The reader of import code 2.
[[nodiscard]] bool qshelx(int noask);

// A parameter as SHELXL codes it, 10 m + p: m 0 the value itself, m 1 (or -1) p fixed,
// m >= 2 p times free variable m, m <= -2 p times (free variable -m minus 1). `fv` holds the
// free variables from number 1; `undefined` gets the number of a variable not given (else 0)
// and the value is then p.
// A value SHELX cannot code (not finite, or 10 m beyond the range of a long) comes back as it
// is.
double shelxdecode(double v, const double* fv, int nfv, int& undefined);
// True when `v` is a value SHELX can code: finite, m within the range of a long.
bool shelxcodable(double v);

enum class ShelxRead : unsigned char {
  Read,
  Abandoned,  // by the user, or an atom could not be stored
  NotShelx,   // fewer than half the lines are instructions or atoms (nothing asked or told)
};
// The lines read as instructions, atoms or neither, and of them those that are neither.
struct ShelxLines {
  int treated = 0, uninterpreted = 0;
};

// Reads the file open in limpfile into `sym` (preset by the caller), handing every atom to
// `add`; tells whether LATT and SYMM lines were met and, with `lines`, how many lines were
// read and not understood. The instructions it does not know are asked about in one question
// once the file is read.
[[nodiscard]] ShelxRead rshelx(_lsymm& sym, bool& lattfound, bool& symmfound, const ShelxAtomSink& add,
                               ShelxLines* lines = nullptr);
