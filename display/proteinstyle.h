// The protein display settings (record pdb): the residue list as the dialog shows it and as
// it is read back, and the PDB attributes of one input atom as texts.
#pragma once
#include <array>
#include <string>

// "12A 145B ": each of the first pdb.nresshow entries as number, chain letter and a blank.
std::string residuetext();

// The residues shown complete, read from `text`: tokens between blanks, tabs and line ends,
// each a whole decimal number with an optional chain letter at its end (chain A without
// one, lower case taken as upper case). The first token that is no such number ends the
// list. More than the record holds gives the limit message once and keeps the first ones.
// Sets pdb.nresshow, pdb.resshow and pdb.chainshow.
void readresidues(const std::string& text);

struct ProteinFields {
  int hide = 0;  // radio item: 0 all atoms, 1 no HETATM atoms, 2 no water
  double stickrad = 0;
  std::string residues;
};
ProteinFields loadprotein();
void storeprotein(const ProteinFields& f);

// The eight values shown for input atom `atom` (from 0): record kind, serial number, name,
// alternate location, residue name, chain, residue sequence, insertion code. Empty texts for
// an atom that has no PDB record.
std::array<std::string, 8> pdbvalues(int atom);
