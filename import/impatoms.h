// Starting an import and taking in its atoms. Every filter calls, in this order: initimport,
// allocatom, addat for each atom (with addtfac and addvec where its format keeps thermal
// coefficients or vectors apart), the operator calls (symmetry/symoplist.h), where its
// format has them allocconn/setibc, add2list, imptform and testtag/addtag, corrvec after
// vectors whose lengths are to be recomputed, and endimport (import/impend.h).
#pragma once

#include <cstdio>

#include "import/imprecords.h"

// Starts an import: sets the structure in memory aside (import/impsession.h), empties the
// structure (asking whether old bonds and polyhedra go), sets the cell 1 1 1 90 90 90, lattice
// P, no symmetry, and reads the element tables. mode 1 and above: custom operators; above 1
// the operator list starts with "X,Y,Z; ".
void initimport(int mode);

// Room for n input atoms, the old ones discarded. False when memory ran out.
[[nodiscard]] bool allocatom(int n);

// The atoms a count read from file `fp` is taken for when room is made for them: no more
// than the rest of the file holds at `bytes` bytes an atom (the arrays grow as atoms come).
int atomsinfile(long long announced, std::FILE* fp, int bytes);

// Appends one atom; `label` and `typesym` are the texts of the element lookup. False when
// memory ran out.
[[nodiscard]] bool addat(const _impat& rec, const char* label, const char* typesym);

// How many atoms an import holds, to take back those added after it (the rows of a table the
// file damaged), and the thermal records as they were then.
struct AtomsSoFar {
  int natom = 0;
  unsigned hastfac = 0;
};
// The thermal records past the atoms cleared, as every reader of the arrays finds them: the
// import leaves the records no atom reached as they came.
void clearthermalpastatoms();

AtomsSoFar atomssofar();
void dropatomsafter(const AtomsSoFar& mark);

// Attaches thermal coefficients to an atom added before: mode 0 by the exact label, any other
// mode by the label's first two characters (else its first) and the key. `warned` is the
// filter's count of unmatched calls (0 before the first): two messages at most.
void addtfac(_aniso t, int tftype, int mode, int& warned);

// Atom n (from 0): the Shubnikov flag from v, and with `store` the vector record too (the
// vector records must exist).
void addvec(int store, _vector v, int n);

// Every vector length again from its components and the cell.
void corrvec();

// The connectivity table for n entries (and ten spare), entry k = (k + 1, 0, 0) for every
// atom; bc.conntab := n. False when memory ran out.
[[nodiscard]] bool allocconn(int n);
void setibc(int i, int a, int b);

// True when `line` starts with one of the instructions of bc.tagtab: the name (any case)
// followed by a blank, "_" or the end of the line.
bool testtag(const char* line);
// Appends an instruction name (four characters at most) to bc.tagtab.
void addtag(const char* tag);

// Stores the name of data set i (from 1); false after "More than 100 data sets: remainder
// ignored" when i exceeds the limit.
[[nodiscard]] bool add2list(const char* name, int i);

// A crystal form of the file: asked once per import whether the file's forms make the
// boundary; with Yes the form (h k l) at distance d is added to the boundary forms.
void imptform(double h, double k, double l, double d);

// The element tables were read for this import (otherwise every atom gets plain defaults).
bool elementsok();

// Starts reading atoms into the structure in memory, without an import: the element tables
// are read again ("Error in file ELEMENTS - standard defaults will be used" when they cannot
// be) and the crystal-form question is asked afresh.
void beginatomread();
