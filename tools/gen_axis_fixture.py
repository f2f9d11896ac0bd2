#!/usr/bin/python3
"""Writes tests/data/import/axis_gemmi.tsv: for groups on cells of every kind (rhombohedral cells
of 100 to 1000 A, an orthorhombic, a hexagonal and a triclinic one), the Cartesian-to-fractional
matrix gemmi gives for the cell, written with 6, 5 or 4 decimals as a PDB SCALE record or an
mmCIF matrix holds it, the group gemmi takes for the symbol on that cell (an R symbol on
rhombohedral angles is the rhombohedral setting), and the unit-cell sites of the five atoms of
the test files: the distinct images of each site (fractional by the matrix as written) under the
group's operations, wrapped into the cell, two being one within 0.001 along every axis.

Run by hand, once, with the Debian interpreter (python3-gemmi):
    /usr/bin/python3 tools/gen_axis_fixture.py

Rows (blank-separated; "_" for a blank of the symbol):
    name a b c alpha beta gamma symbol decimals m11 m12 m13 m21 m22 m23 m31 m32 m33 number setting sites
setting is H or R for a group of the R lattice, "-" for any other.
"""
import os

import gemmi

from cellimages import distinct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "import", "axis_gemmi.tsv")

# The five atoms of the test files, Cartesian Angstrom.
ATOMS = [(11.104, 13.207, 2.100), (12.560, 13.317, 2.339), (13.021, 14.701, 1.892), (14.210, 15.340, 3.910),
         (10.420, 16.950, 5.630)]

CASES = []
for a in (100, 190, 236.617, 400, 1000):
    for decimals in (6, 5, 4):
        for symbol in ("R 3", "R -3"):
            CASES.append(("rhomb%g_%d" % (a, decimals), (a, a, a, 75.66, 75.66, 75.66), symbol, decimals))
for symbol in ("P 43 21 2", "P 21 21 21"):
    CASES.append(("ortho", (50, 60, 70, 90, 90, 90), symbol, 6))
for symbol in ("P 31 2 1", "P 32 2 1", "P 3 2 1", "P 31 1 2", "P 3 1 2", "P 62 2 2", "R 3"):
    CASES.append(("hex", (76.54, 76.54, 100, 90, 90, 120), symbol, 6))
CASES.append(("tric600", (600, 600, 600, 80.00, 80.01, 80.02), "P -1", 6))
CASES.append(("tric600", (600, 600, 600, 80.00, 80.01, 80.02), "P 1", 6))


def astext(value, decimals):
    """A matrix element with its decimals, a zero without a sign, as the files write them."""
    return "%.*f" % (decimals, 0.0 if round(value, decimals) == 0 else value)


def main():
    rows = ["# " + __doc__.strip().splitlines()[0]]
    for name, cell, symbol, decimals in CASES:
        uc = gemmi.UnitCell(*cell)
        m = uc.frac.mat.tolist()
        texts = [astext(m[i][j], decimals) for i in range(3) for j in range(3)]
        written = [[float(texts[3 * i + j]) for j in range(3)] for i in range(3)]
        group = gemmi.find_spacegroup_by_name(symbol, alpha=cell[3], gamma=cell[5])
        ops = list(group.operations())
        sites = 0
        for x in ATOMS:
            frac = [sum(written[i][j] * x[j] for j in range(3)) for i in range(3)]
            sites += len(distinct([op.apply_to_xyz(frac) for op in ops], 1e-3))
        setting = group.ext if group.ext in ("H", "R") else "-"
        rows.append(" ".join([name] + ["%g" % v for v in cell] + [symbol.replace(" ", "_"), str(decimals)] + texts +
                             [str(group.number), setting, str(sites)]))
    with open(OUT, "w") as out:
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
