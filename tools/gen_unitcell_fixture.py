#!/usr/bin/python3
"""Writes tests/data/calc/unitcell_gemmi.txt: for every CIF of ../shared/testdata/cif the cell,
the symmetry, the atoms and the unit-cell atoms gemmi makes of them, for the tests of the
unit-cell atoms (until the CIF importer exists the tests take their input from here).

Run by hand, once, with the Debian interpreter (python3-gemmi):
    /usr/bin/python3 tools/gen_unitcell_fixture.py [cif folder]

gemmi's small-structure reader takes the symmetry from the space-group name only, so for files
that give just an operator list the group is found from the operators; a list that is not a
whole group (the graphite file lists 6 of the 12 operations of P 63 m c) is closed first.
Coordinates written as "." are taken as 0. The sites are gemmi's
SmallStructure.get_all_unit_cell_sites().

Layout, one record per line, blank-separated:
    structure <file> a b c alpha beta gamma
    lattice <1 P, 2 A, 3 B, 4 C, 5 F, 6 I, 7 R, 8 S, 9 T>
    inversion <1 when -x,-y,-z is an operation, else 0>
    symop <text>            the operations without the centring translations
    atom <label> x y z
    site x y z              gemmi's unit-cell sites, reduced into [0, 1)
    end <number of sites>
"""
import glob
import math
import os
import sys

import gemmi

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "calc", "unitcell_gemmi.txt")
CIFDIR = os.path.join(HERE, "..", "..", "..", "shared", "testdata", "cif")

# Centring translations (in 1/24) of each lattice code of the program.
CENTRINGS = {
    1: [],
    2: [(0, 12, 12)],
    3: [(12, 0, 12)],
    4: [(12, 12, 0)],
    5: [(0, 12, 12), (12, 0, 12), (12, 12, 0)],
    6: [(12, 12, 12)],
    7: [(16, 8, 8), (8, 16, 16)],
    8: [(8, 8, 16), (16, 16, 8)],
    9: [(8, 16, 8), (16, 8, 16)],
}


def lattice_code(ops):
    cen = sorted(tuple(c) for c in ops.cen_ops if tuple(c) != (0, 0, 0))
    for code, vectors in CENTRINGS.items():
        if sorted(vectors) == cen:
            return code
    raise ValueError("unknown centring %s" % cen)


def listed_ops(path):
    block = gemmi.cif.read(path).sole_block()
    for tag in ("_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz"):
        values = [gemmi.cif.as_string(v) for v in block.find_values(tag)]
        if values:
            return values
    return []


def group_of(path, st):
    sg = st.find_spacegroup()
    if sg is not None:
        return sg.operations()
    ops = gemmi.GroupOps([gemmi.Op(t) for t in listed_ops(path)])
    ops.add_missing_elements()
    sg = gemmi.find_spacegroup_by_ops(ops)
    st.spacegroup_hm = sg.xhm()
    st.setup_cell_images()
    return sg.operations()


def reduced(v):
    v = v - math.floor(v)
    return 0.0 if v >= 1.0 - 1e-12 else v


def main():
    cifdir = sys.argv[1] if len(sys.argv) > 1 else CIFDIR
    out = []
    for path in sorted(glob.glob(os.path.join(cifdir, "*.cif"))):
        st = gemmi.read_small_structure(path)
        for site in st.sites:
            f = site.fract
            site.fract = gemmi.Fractional(*(0.0 if math.isnan(x) else x for x in (f.x, f.y, f.z)))
        ops = group_of(path, st)
        c = st.cell
        out.append("structure %s %r %r %r %r %r %r" % (os.path.basename(path), c.a, c.b, c.c,
                                                     c.alpha, c.beta, c.gamma))
        out.append("lattice %d" % lattice_code(ops))
        inversion = any(op.triplet() == "-x,-y,-z" for op in ops.sym_ops)
        out.append("inversion %d" % inversion)
        for op in ops.sym_ops:
            out.append("symop %s" % op.triplet())
        for site in st.sites:
            out.append("atom %s %r %r %r" % (site.label, site.fract.x, site.fract.y, site.fract.z))
        sites = st.get_all_unit_cell_sites()
        for site in sites:
            out.append("site %.6f %.6f %.6f" % tuple(reduced(x) for x in
                                                     (site.fract.x, site.fract.y, site.fract.z)))
        out.append("end %d" % len(sites))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
