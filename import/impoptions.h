// The general import options that the import options dialog shows and stores: what it loads
// from the settings, which of its groups a format cannot use, and what OK writes back.
#pragma once
#include <string>

// Control ids of the dialog's groups that some formats hide.
enum ImpgenControl : int {
  IMPGEN_TEMPFACTORS = 6454,
  IMPGEN_TYPESOURCE = 6024,
  IMPGEN_SYMSOURCE = 6028,
  IMPGEN_BOUNDARY = 6022,
};

struct ImpgenOptions {
  bool genbonds = false;
  std::string ext;  // the current format's default extension
  bool readdflt = false;
  bool readtfac = false;
  double radfac = 1.0;
  int covradii = 0;  // 0 ionic, 1 covalent radii
  int boundary = 0;  // 0 unit cell, 1 molecules in crystal, 2 molecule (free-form input only)
  int typesrc = 0;   // 0 atom label, 1 type number
  int symsrc = 0;    // 0 space-group symbol, 1 positions as xyz
};

// The options for import code `impno` from the settings; a stored boundary 2 shows as 1 for
// every format but the free-form input.
ImpgenOptions loadimpgen(int impno);
// Writes the options back after OK. The extension is stored with its dot in front and at most
// four characters in all ("pdb" ".pdb", "abcd" ".abc", "" ".").
void storeimpgen(const ImpgenOptions& options, int impno);
// The stored form of an extension as typed.
std::string impgenextension(const std::string& typed);

// The group `control` is hidden for import code `impno`.
bool impgenhides(int control, int impno);
// "Import %s file" with the format's name.
std::string impgentitle(int impno);
// The boundary choices the dialog offers for import code `impno`.
int impgenboundaries(int impno);
