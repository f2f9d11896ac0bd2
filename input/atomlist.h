// The input atom list without a display: its rows in blocks of 2000, the removal of atoms
// from every parallel array, Delete and Delete Range with their questions, Translate, and
// the temperature-factor and vector switches. The atom-list dialog and the atom editors call
// these.
#pragma once
#include <string>
#include <vector>

// ---- rows and blocks

inline constexpr int ATOMBLOCK = 2000;

// Widths of the list's columns (characters): those of the row form, which a wider value of
// the atoms shown widens, so that every column stays under its heading.
struct AtomColumns {
  int number = 5, label = 6, coordinate = 9, type = 3, radius = 6;
};

// The column heading, with the residue or fragment column when the rows carry one.
std::string atomlistheading(const AtomColumns& columns = {});
// The row of input atom i (from 0), in the form the heading announces.
std::string atomrow(int i, const AtomColumns& columns = {});

// The part of the list shown: atoms first .. end - 1 (from 0), with a Previous row before
// them when first > 0 and a Next row after them when atoms follow.
struct AtomBlock {
  int first = 0;
  int end = 0;
  bool previous() const;
  bool next() const;
  int rows() const;  // block rows included
};
// Up to 2000 atoms: all of them; more: the block of 2000 that holds bc.listsel (held to the
// atoms there are).
AtomBlock atomblockof();
// The columns wide enough for every atom of the block.
AtomColumns atomcolumns(const AtomBlock& b);
// The rows of the block in its columns: Previous row, atom rows, Next row.
std::vector<std::string> atomblockrows(const AtomBlock& b);
// The row that shows bc.listsel, held to the atom rows; -1 for an empty list.
int atomblockselection(const AtomBlock& b);
// Input atom (from 0) of row `row`; -1 for a block row or a row that is not there.
int atomofrow(const AtomBlock& b, int row);
// The user chose row `row`: on the Previous or the Next row the neighbouring block is shown
// and its last or first atom becomes bc.listsel. True when the block changed.
bool atomblockchoose(AtomBlock& b, int row);

// ---- adding and removing atoms

// "Add": room for one more atom (the arrays grow by 100 when full), a new last atom with
// clear records, bc.atnewflag set. False when the arrays could not grow (said so).
[[nodiscard]] bool appendinputatom();

// Atoms s .. s + count - 1 (from 0) leave every parallel array (input atoms, vectors,
// temperature factors, PDB records, and the per-atom slice offsets and central distances
// where both places lie within their 60 slots); later atoms move down. With the input atoms
// as the generated atoms the generated count and the fragments follow: a fragment loses the
// deleted atoms before it from its first number and those up to its end from its last, an
// emptied fragment goes, and one fragment always stays. bc.natom drops by count.
void removeinputatoms(int s, int count);

// "Delete" on atom n (from 1): the connectivity question, "Delete input atom number %d ?",
// then the removal. True when the atom went.
bool deleteinputatom(int n);
// "Delete Range" with the fields from and to (numbers from 1), which come back corrected
// (from at least 1, to at most the atom count). True when atoms went.
bool deleteinputrange(int& from, int& to);

// ---- whole list

// "Translate": the fractional-coordinates question when a shift along an axis with lattice
// translation on exceeds the tolerance, then "Translate all atoms by ...". True when moved.
bool translateinputatoms(double dx, double dy, double dz);

// "Temperature Factors": removes them after two Yes, or adds zero records after one.
void switchtempfactors();
// "Vectors": true when vector records exist or were made, so that the vectors dialog opens.
bool vectorsready();

// The atom-file name into bc.infile; a name that does not fit is refused with "File name too
// long (at most 513 characters): <name>" and bc.infile stays as it was.
[[nodiscard]] bool setinfile(const std::string& name);
