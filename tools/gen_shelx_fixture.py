#!/usr/bin/python3
"""Writes tests/data/import/shelx_cctbx.tsv: for SHELX .res files of tests/data/shelx/ the cell,
space-group number, number of atoms and of atoms in the unit cell, and every atom with its
fractional coordinates, occupancy and Uiso (Ueq for an anisotropic atom; riding hydrogens with
the U cctbx derives), as cctbx reads them (cctbx.xray.structure.from_shelx).

The sites stay as the file gives them (min_distance_sym_equiv=0: cctbx would otherwise move
atoms within 0.5 A of a special position onto it, two disordered carbons of I-43d among
them). The unit-cell atoms are the distinct images of each site under the group's operations,
wrapped into the cell, two images being one when they agree within 0.001 along every axis.

Run by hand, once, with the Debian interpreter (python3-cctbx):
    /usr/bin/python3 tools/gen_shelx_fixture.py

Rows (tab-separated):
    file a b c alpha beta gamma sgnumber atoms unitcellatoms
    atom label x y z occupancy uiso
"""
import os

import cctbx.xray

from cellimages import distinct

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "data")
FILES = ["jkd77_P21n_fraction_symm.res", "I-43d_cubic_LATT-2.res"]


def images(group, site):
    return distinct([op * site for op in group.all_ops()], 1e-3)


def main():
    rows = []
    for name in FILES:
        with open(os.path.join(DATA, "shelx", name)) as f:
            x = cctbx.xray.structure.from_shelx(file=f, min_distance_sym_equiv=0)
        cell = x.unit_cell().parameters()
        sgno = x.space_group_info().type().number()
        ucell = sum(len(images(x.space_group(), s.site)) for s in x.scatterers())
        rows.append("\t".join([name] + ["%.6f" % c for c in cell] + [str(sgno), str(x.scatterers().size()), str(ucell)]))
        ueq = x.scatterers().extract_u_iso_or_u_equiv(x.unit_cell())
        for s, u in zip(x.scatterers(), ueq):
            rows.append("\t".join(["atom", s.label] + ["%.6f" % v for v in s.site] + ["%.6f" % s.occupancy, "%.6f" % u]))
    with open(os.path.join(DATA, "import", "shelx_cctbx.tsv"), "w") as out:
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
