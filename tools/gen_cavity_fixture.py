#!/usr/bin/python3
"""Writes tests/data/calc/cavity_lta.txt: the cavity grid of the zeolite LTA
(../shared/testdata/iza/iza_LTA.cif) at spacing 0.4 with the offsets 0 and 0.75, each value the
distance from the grid point to the nearest atom surface, from scipy's periodic cKDTree.

Run by hand, once, with the Debian interpreter (python3-gemmi, python3-scipy):
    /usr/bin/python3 tools/gen_cavity_fixture.py [cif file]

The radii are the tests' own: Si 0.4, O 1.35. The cell is cubic, where the periodic nearest
neighbour is exactly the image within half a cell along every axis, so the tree gives the
values of the cavity grid. Grid points are laid as the program lays them: N = int(a / 0.4) + 1
steps of 1 / N from the offset, reduced into [0, 1).

Layout, one record per line, blank-separated:
    cell a
    symop <text>            the operators as the file lists them
    atom <label> <element> x y z
    sites <number of unit-cell sites>
    grid <points per axis> <offset>
    <value>                 one line per point, i outermost, k innermost
"""
import math
import os
import sys

import gemmi
import numpy as np
from scipy.spatial import cKDTree

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "calc", "cavity_lta.txt")
CIF = os.path.join(HERE, "..", "..", "shared", "testdata", "iza", "iza_LTA.cif")
RADII = {"Si": 0.4, "O": 1.35}
SPACING = 0.4


def reduced(v):
    v = v - math.floor(v)
    return 0.0 if v >= 1.0 else v


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else CIF
    st = gemmi.read_small_structure(path)
    a = st.cell.a
    assert st.cell.a == st.cell.b == st.cell.c and st.cell.alpha == st.cell.beta == st.cell.gamma == 90
    block = gemmi.cif.read(path).sole_block()
    ops = [gemmi.cif.as_string(v) for v in block.find_values("_symmetry_equiv_pos_as_xyz")]
    out = ["cell %r" % a]
    out += ["symop %s" % op for op in ops]
    for site in st.sites:
        out.append("atom %s %s %r %r %r" % (site.label, site.type_symbol, site.fract.x, site.fract.y, site.fract.z))
    # "P m 3 m" without its bar is not a name gemmi knows: the group comes from the operators.
    group = gemmi.find_spacegroup_by_ops(gemmi.GroupOps([gemmi.Op(t) for t in ops]))
    st.spacegroup_hm = group.xhm()
    st.setup_cell_images()
    sites = st.get_all_unit_cell_sites()
    out.append("sites %d" % len(sites))
    trees = {}
    for element in RADII:
        xyz = [[reduced(x) * a for x in (s.fract.x, s.fract.y, s.fract.z)] for s in sites if s.type_symbol == element]
        trees[element] = cKDTree(np.array(xyz) % a, boxsize=a)
    n = int(a / SPACING) + 1
    step = 1.0 / n
    for offset in (0.0, 0.75):
        points = []
        for i in range(n + 1):
            for j in range(n + 1):
                for k in range(n + 1):
                    points.append([reduced(m * step + offset) * a for m in (i, j, k)])
        points = np.array(points)
        values = np.full(len(points), np.inf)
        for element, tree in trees.items():
            d, _ = tree.query(points)
            values = np.minimum(values, d - RADII[element])
        out.append("grid %d %r" % (n + 1, offset))
        out += ["%.10f" % v for v in values]
        if offset == 0.0:
            print("offset 0: %d of %d above 1.0, largest %.4f" % ((values > 1.0).sum(), len(values), values.max()))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
