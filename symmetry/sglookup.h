// Space-group symbol lookup: a Hermann-Mauguin symbol (short or full, loosely written, with a
// setting extension after ':' or a one-letter suffix, with or without the "e" glide of Cmce and
// its kin), a number or a Schoenflies symbol is resolved to one entry of the settings table
// TabSgName.
#pragma once
#include "symmetry/sginfo.h"

// Longest symbol part and extension part, counted without blanks and '_'.
inline constexpr int MaxSgLabelLen = 20;
inline constexpr int MaxSgExtLen = 5;

// The entry for `UserSgName`, or null. `VolLetter` is the monoclinic convention: 0 or ' ' for
// 'A' (unique axis b assumed, as in Vol. A), '1' for 'I' (unique axis c, as in Vol. I),
// otherwise 'A' or 'I' in either case; any other value fails. Only a corrupt table entry
// records an error ("Internal Error: Corrupt TabSgName").
const T_TabSgName* FindTabSgNameEntry(const char* UserSgName, int VolLetter);

// Reads an extension ("b1", "1cab", "-c3", "H"); 0, or -1 when characters are left over.
[[nodiscard]] int ParseExtension(const char* Ext, T_ExtInfo* ExtInfo);

// Compares one alternative of a table label (it ends at its end or at '=') with a wanted
// label; 0 when they match, -1 otherwise.
int SgLabelCmp(int SgNumber, const char* SgLabel, const char* WtdLbl);

// The full monoclinic label of `o_lbl` for unique axis 'a', 'b' or 'c' (P21/c with 'b' gives
// P121/c1) into `m_lbl` of `m_size` bytes; 0, or -1 (and "") when it does not fit.
[[nodiscard]] int ExpandMonoclinic(int unique, const char* o_lbl, char* m_lbl, int m_size);

// The space-group number 1..230 of a Schoenflies symbol ("C2h^5", "c2h-5"), or -1.
int FindSchoenfliesSymbol(const char* SfSymbol);
