// Molecular coordinate files of the generated structure for other chemistry programs: MDL
// Molfile V3000, XMol xyz, PDB and SYBYL MOL2. All four write one selection of atoms (by
// bc.exwhich), numbered by one serial table, with one list of bonds; each format is one
// layout function over that selection, so tests read the text without a file.
#pragma once
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "core/records.h"

// What one export writes.
struct ExportSet {
  std::vector<int> atoms;                  // generated atoms written (from 0), in list order
  std::vector<int> serial;                 // per candidate atom: its serial number, 0 not written
  std::vector<std::pair<int, int>> bonds;  // serial numbers: the bonds, then converted polyhedra
};

// The candidate atoms (vector end points left out) chosen by bc.exwhich, and with `withbonds`
// the candidate bonds (vector shafts left out) between written atoms, followed, when
// bc.expolybond is set, by one bond from each shown polyhedron centre to each distinct corner
// in the order the corners first appear along its edges.
ExportSet exportselection(bool withbonds);

// The name of generated atom g (from 0): its input atom's label, with bc.exstrip cut at the
// first character that is not a letter ("X" when nothing is left); bytes that would split a
// whitespace-separated field become '_'.
std::string exportname(int g);
// The element entry (import/elements.h) of generated atom g by its type number, types above
// 100 reduced by hundreds; -1 when the type names no element of the table or is the table's
// unknown atom (999), which is written as the dummy element.
int exportelement(int g);
// The symbol of an element entry in element case ("Si", "C"); "Du" for -1.
std::string exportsymbol(int entry);
// The SYBYL atom type of generated atom g: "C.2", "N.2", "O.2", "S.3", "P.3" for those
// elements, otherwise exportsymbol.
std::string sybyltype(int g);

// ---- one layout per format; `now` fills the Molfile and MOL2 headers
std::string molfiletext(const ExportSet& set, std::time_t now);
std::string xmoltext(const ExportSet& set);
std::string pdbtext(const ExportSet& set);
// The message for a value of the PDB file that does not fit its column (cell, SCALE matrix or
// an atom's coordinates, or too many atoms), naming the record or the atom (its serial number
// and name): "A value does not fit its PDB column - atom 3 Cl1"; "" when all fit. The PDB
// writer then writes nothing.
std::string pdbunfit(const ExportSet& set);
std::string sybyltext(const ExportSet& set, std::time_t now);

// ---- the writers: each asks for a file (Cancel writes nothing) and writes it whole or not at
// all, saying "File open failed" or "File write failed". Each reloads the element tables
// first; a failed reload keeps the tables as they were and the export goes on.
void wmolfile();
void exportgen();
void exportpdb();
void wsybyl();
// The writer of bc.exformat (any other value: MOL2).
void runexport();

// ---- the export dialog's values
struct ExportOptions {
  bool polybond = true, strip = true;
  int format = ExportFormat::molfile, which = ExportWhich::asdrawn;
};
// The stored settings; a format index outside 0 to 3 is first set to 0 in bc itself.
ExportOptions loadexport();
// What OK stores: the two flags as 0 or 1, the indices as they are.
void storeexport(const ExportOptions& options);
