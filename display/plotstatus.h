// The plotting status of generated atoms (non-plotting atoms are those with a negative plot
// code) and the options of the calculation output: what their dialogs store.
#pragma once

// Asks to make every non-plotting atom plotting again ("There are %d non-plotting atoms -
// restore all to plotting ?"), with the count of bc.nxad as it stands; on OK every plot code
// becomes non-negative and bc.nxad, bc.nmolfound 0. bc.noldnplot is 0 afterwards in any case.
void restoreatoms();

// The entries of the plotting-status dialog.
struct PlotStatFields {
  int start = 1;  // generated-atom numbers, from 1
  int end = 1;
  int action = 0;    // 0 no change, 1 restore all, 2 restore the sequence, 3 mark it non-plotting
  int bondmode = 0;  // bc.interbomode
};
PlotStatFields plotstatfields();
// After OK: stores the entries, fixes the stored end and carries the action out (with its
// question). False when the start is not a generated atom ("Start atom number is invalid"):
// the dialog is to be shown again; the entries stay stored.
[[nodiscard]] bool applyplotstat(const PlotStatFields& f);

// The calculation-output dialog's boxes, ticked for a listed section.
struct CalcOutFields {
  bool allatoms = false, cellcartesian = false, cellcrystal = false, angles = false, bonds = false, faces = false,
       interfrag = false, polyhedra = false;
  int output = 0;  // bc.calcout
  int which = 0;   // bond angles: 0 first atom of each set, 1 all atoms
};
CalcOutFields calcoutfields();
void storecalcout(const CalcOutFields& f);
