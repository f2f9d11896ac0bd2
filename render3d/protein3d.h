// A protein in 3-D as its backbone: backbone atoms as small spheres and backbone bonds as
// sticks in the colours of their residues; hetero atoms and the listed residues' side chains
// as ordinary atoms and bonds. Other side-chain atoms are left out.
#pragma once

// Draws the protein: target 0 into the current OpenGL frame, any other target through the
// fourth back end (render3d/targets.h).
void drawprotback3d(int target);

// True when input atom ia (from 0) comes from an ATOM record and has a backbone atom name.
bool isbackbone(int ia);
// The residue colour (packed RGB) of input atom ia (from 0); white for a residue the table
// does not know.
unsigned getshapelycol(int ia);
// The colour of a residue name as the PDB file gives it (three characters, a shorter name
// ending at its first nul).
unsigned residuecolour(const char* resname);
// True when the residue of input atom ia (from 0) is "CYS".
bool isCYS(int ia);
