// The scattering-factor table of the diffraction patterns, read from SCATFAC.DAT in the
// program directory: row n serves atom type n + 1 (and n + 1 + 100 k).
#pragma once

inline constexpr int SCATROWS = 100;  // rows of dffrct.scattab
inline constexpr int SCATVALS = 10;   // a1 b1 a2 b2 a3 b3 a4 b4 c, neutron length

// Reads SCATFAC.DAT into dffrct.scattab (SCATROWS x SCATVALS, held here until the next read,
// within the lifetime of a ScatTable) and dffrct.nscat: 1, or 0 after a message ("Scattering factor file open failed", "Missing or
// extra scattering factor", the limit of SCATROWS records, or a row whose factor could overflow
// or is not finite: "Scattering factor out of range in SCATFAC.DAT - line: %d" with the line
// where the row begins). A table that was read is kept: the same file, unchanged, is not
// read again.
[[nodiscard]] int getscat();
// Forgets the kept table: the next getscat reads the file.
void forgetscat();

// The row of atom type `type` (100 taken off while above 100), or -1 when the table read
// has none for it.
int scatrow(int type);
// Every input atom has a row; otherwise "No scattering factor for atom type %d" and false.
[[nodiscard]] bool scatrowsok();

// The scattering factor of row `row` at s^2 = (sin(theta) / lambda)^2: the neutron length,
// or the four-Gaussian sum for X-rays.
double scatvalue(int row, double s2, bool neutrons);

// The lifetime of the table in dffrct.scattab, for getscat to fill; null is put back.
class ScatTable {
 public:
  ScatTable();
  ~ScatTable();
  ScatTable(const ScatTable&) = delete;
  ScatTable& operator=(const ScatTable&) = delete;
};
