// Operator texts: symmetry operations written and read in "x,y,z" notation. Translations are
// in 1/FacTr of the cell edge (every caller uses STBF). The time-reversal sign is never part
// of a text.
#pragma once
#include <cstddef>

#include "core/records.h"
#include "symmetry/sginfo.h"

// Writes `RTMx` as text: rotation entries over FacRo, translations over FacTr, as fractions or
// (Decimal) as decimals, with the translation first (TrFirst), in lower case (Low), components
// joined by `Separator` (null: ","). Into `BufferXYZ` of `SizeBufferXYZ` bytes, or with a null
// buffer into a static one of 80 that the next such call overwrites. Returns the text, or null
// with "Internal Error: RTMx2XYZ(): BufferXYZ too small" when it does not fit.
const char* RTMx2XYZ(const T_RTMx* RTMx, int FacRo, int FacTr, int Decimal, int TrFirst,
                     int Low, const char* Separator, char* BufferXYZ, int SizeBufferXYZ);

// "0", "1/2", "-1/3", "2" in lowest terms; with Decimal "%.6g" without a leading zero
// (".5", "-.25"; zero gives ""). Into `Buffer`, or with a null buffer into a static one of 40.
// Null with "Internal Error: FormatFraction(): Buffer too small" when it does not fit.
const char* FormatFraction(int nume, int deno, int Decimal, char* Buffer, int SizeBuffer);

// The fraction in lowest terms with a positive denominator; the outputs are left alone when
// both inputs are 0.
void SimplifyFraction(int nume, int deno, int* o_nume, int* o_deno);

// Greatest common divisor, never negative; FindGCD2(a, 0) = |a|.
int FindGCD2(int a, int b);

// Reads an "x,y,z" text into `SeitzMx` (cleared first, so its TimeRev is 0). Returns 0, or -1
// when the text does not parse (a character other than the letters x, y, z, numbers, signs,
// "/", ":", separators, blanks, tabs and "_" included); then `SeitzMx` holds what was read up
// to the fault. Records no error text.
[[nodiscard]] int ParseSymXYZ(const char* SymXYZ, T_RTMx* SeitzMx, int FacTr);

// An operator text as the list keeps it (a slot of bc.symop: SYMOPLEN characters at most,
// ended by a NUL or by the slot's end) into `SeitzMx`, in twelfths, as ParseSymXYZ reads it; a
// ';', which closes a text in the files, reads as a blank. 0, or -1 when it does not parse.
[[nodiscard]] int ParseSymopText(const char* text, T_RTMx* SeitzMx);

// One operator text into the form of a symmetry-matrix record: on success rot[3 j + i] =
// R[i][j] (stored transposed) and trans[i] = T[i] / 12, and 1 is returned; on failure 0 and
// nothing is written. The record's time-reversal sign is not touched.
[[nodiscard]] int SgParseText(const char* text, double* rot, double* trans);

// Operator text `i` (0-based slot of bc.symop, 0 to MAXSYMOP - 1) into `text` with a NUL of its
// own (a slot filled to its last byte has none); returns its length.
std::size_t SymopText(int i, char (&text)[SYMOPLEN + 1]);

// Operator text `i` (0-based slot of bc.symop) into smat record bc.nsymmat (1-based; the
// caller has counted the new record). 1 on success; 0, with the record unchanged, when the
// text does not parse or the slot or record number lies outside the tables.
[[nodiscard]] int SgParse(int i);
