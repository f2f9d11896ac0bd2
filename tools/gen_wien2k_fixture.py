#!/usr/bin/python3
"""Writes the WIEN2k oracle table: cell, atoms in the cell and space-group number of each
.struct file in tests/data/wien2k as ASE reads it and spglib classifies it. Also writes the
rhombohedral file (an R lattice on hexagonal axes, no operations listed), whose layout ASE's
reader takes as WIEN2k writes it.

Run from the repository root: /usr/bin/python3 tools/gen_wien2k_fixture.py
"""
import glob
import os

import ase.io
import spglib

HERE = os.path.join("tests", "data", "wien2k")

RHOMBO = """R-3m on hexagonal axes in bohr
R   LATTICE,NONEQUIV.ATOMS:  2 166_R-3m
MODE OF CALC=RELA unit=bohr
  9.000000  9.000000 30.000000 90.000000 90.000000120.000000
ATOM  -1: X=0.00000000 Y=0.00000000 Z=0.00000000
          MULT= 1          ISPLIT= 4
Se1        NPT=  781  R0=0.00005000 RMT=    2.2800   Z: 34.0
LOCAL ROT MATRIX:    1.0000000 0.0000000 0.0000000
                     0.0000000 1.0000000 0.0000000
                     0.0000000 0.0000000 1.0000000
ATOM  -2: X=0.40000000 Y=0.40000000 Z=0.40000000
          MULT= 2          ISPLIT= 4
      -2: X=0.60000000 Y=0.60000000 Z=0.60000000
Bi1        NPT=  781  R0=0.00005000 RMT=    2.5000   Z: 83.0
LOCAL ROT MATRIX:    1.0000000 0.0000000 0.0000000
                     0.0000000 1.0000000 0.0000000
                     0.0000000 0.0000000 1.0000000
   0      NUMBER OF SYMMETRY OPERATIONS
"""


def main():
    with open(os.path.join(HERE, "rhombo_R-3m_hexaxes_noops.struct"), "w") as f:
        f.write(RHOMBO)
    rows = ["# file\ta\tb\tc\talpha\tbeta\tgamma\tcellatoms\tsgno\t(ASE %s, spglib %s)" %
            (ase.__version__, spglib.__version__)]
    for path in sorted(glob.glob(os.path.join(HERE, "*.struct"))):
        atoms = ase.io.read(path, format="struct")
        cell = atoms.cell.cellpar()
        data = spglib.get_symmetry_dataset((atoms.cell[:], atoms.get_scaled_positions(), atoms.numbers),
                                           symprec=1e-4)
        number = data["number"] if isinstance(data, dict) else data.number
        rows.append("\t".join([os.path.basename(path)] + ["%.6f" % v for v in cell] +
                              [str(len(atoms)), str(number)]))
    with open(os.path.join(HERE, "wien2k_ase.tsv"), "w") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
