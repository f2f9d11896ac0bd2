#!/usr/bin/python3
"""Writes tests/data/icsd/gemmi.tsv: what gemmi reads from the two ICSD CIF exports whose entries
the ICSD layout fixtures of tests/data/icsd/ copy (grossular, ICSD 86350; KMnF3, ICSD 59959):
cell, space-group number, the atoms with their fractional coordinates, the number of atoms in
the unit cell (coordinates written "." taken as 0) and the anisotropic U of the atoms that have one.

Run by hand, once, with the Debian interpreter (python3-gemmi):
    /usr/bin/python3 tools/gen_icsd_oracle.py [shared testdata folder]

Rows (tab-separated), one group per file:
    cell <code> a b c alpha beta gamma sgnumber unitcellatoms
    atom <code> label x y z
    aniso <code> label U11 U22 U33 U12 U13 U23
"""
import math
import os
import sys

import gemmi

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "icsd", "gemmi.tsv")
SHARED = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "shared", "testdata")
FILES = [(86350, "icsd_86350_grossular_garnet_Ia-3d.cif"), (59959, "icsd_59959_KMnF3_dot_zeros.cif")]


def main():
    rows = []
    for code, name in FILES:
        st = gemmi.read_small_structure(os.path.join(SHARED, "cif", name))
        # The KMnF3 export writes 0 as "." (gemmi: NaN); the text layouts of the entry write 0.
        for s in st.sites:
            f = s.fract
            s.fract = gemmi.Fractional(*[0.0 if math.isnan(v) else v for v in (f.x, f.y, f.z)])
        c = st.cell
        sg = gemmi.find_spacegroup_by_name(st.spacegroup_hm)
        sites = st.get_all_unit_cell_sites()
        rows.append("cell\t%d\t%g\t%g\t%g\t%g\t%g\t%g\t%d\t%d" % (code, c.a, c.b, c.c, c.alpha, c.beta, c.gamma,
                                                              sg.number, len(sites)))
        for s in st.sites:
            rows.append("atom\t%d\t%s\t%.6g\t%.6g\t%.6g" % (code, s.label, s.fract.x, s.fract.y, s.fract.z))
        for s in st.sites:
            if s.aniso.nonzero():
                u = s.aniso
                rows.append("aniso\t%d\t%s\t%g\t%g\t%g\t%g\t%g\t%g" % (code, s.label, u.u11, u.u22, u.u33,
                                                                      u.u12, u.u13, u.u23))
    with open(OUT, "w") as f:
        f.write("\n".join(rows) + "\n")


main()
