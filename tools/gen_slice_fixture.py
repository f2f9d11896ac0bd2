#!/usr/bin/python3
"""Writes tests/data/calc/slice_sphere_oracle.txt: for the slice boundary, the d-spacing and the
absence factor of a few planes of real structures as cctbx finds them, and for the sphere
boundary the number of atoms within a radius of an input atom as gemmi finds them.

Run by hand, once, with the Debian interpreter (python3-cctbx, python3-gemmi):
    /usr/bin/python3 tools/gen_slice_fixture.py

The absence factor of (h k l) is the smallest n from 1 to 4 for which (nh nk nl) is not
systematically absent (cctbx `is_sys_absent`); the symmetry is the CIF's operator list.
The sphere count takes gemmi's unit-cell sites shifted by every lattice translation that can
reach the sphere and counts the positions whose Cartesian distance from the centre is at
most the radius.

Layout, one record per line, blank-separated:
    plane <file> h k l <d in A, cctbx> <factor>
    sphere <file> <centre atom from 1> <radius> <count>
"""
import itertools
import math
import os

import gemmi
import iotbx.cif
from cctbx import sgtbx

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "data")
OUT = os.path.join(DATA, "calc", "slice_sphere_oracle.txt")

PLANES = [
    ("cif/cod_9008566_Si_diamond_Fd-3m.cif", [(1, 0, 0), (1, 1, 0), (1, 1, 1), (2, 0, 0)]),
    ("iza/iza_SOD.cif", [(1, 0, 0), (1, 1, 0), (1, 1, 1)]),
    ("cif/cod_1526860_alpha_quartz_P3121.cif", [(0, 0, 1), (1, 0, 0)]),
]
SPHERES = [("cif/cod_1526860_alpha_quartz_P3121.cif", 2, [3.2, 4.0])]


def symmetry_of(path):
    model = iotbx.cif.reader(file_path=path).model()
    block = model[list(model.keys())[0]]
    ops = None
    for key in ("_symmetry_equiv_pos_as_xyz", "_space_group_symop_operation_xyz"):
        if key in block:
            ops = list(block[key])
            break
    group = sgtbx.space_group()
    for op in ops:
        group.expand_smx(sgtbx.rt_mx(str(op)))
    cell = [float(block[k].split("(")[0]) for k in
            ("_cell_length_a", "_cell_length_b", "_cell_length_c",
             "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma")]
    return group, cell


def factor(group, hkl):
    for n in range(1, 5):
        if not group.is_sys_absent(tuple(n * i for i in hkl)):
            return n
    return -1


def sphere_count(path, centre, radius):
    st = gemmi.read_small_structure(path)
    cell = st.cell
    c = st.sites[centre - 1].fract
    cpos = cell.orthogonalize(c)
    reach = [int(math.ceil(radius / l)) + 1 for l in (cell.a, cell.b, cell.c)]
    count = 0
    for site in st.get_all_unit_cell_sites():
        f = site.fract
        for i, j, k in itertools.product(*(range(-r, r + 1) for r in reach)):
            p = cell.orthogonalize(gemmi.Fractional(f.x + i, f.y + j, f.z + k))
            if p.dist(cpos) <= radius:
                count += 1
    return count


def main():
    from cctbx import uctbx
    lines = []
    for name, planes in PLANES:
        group, cellpar = symmetry_of(os.path.join(DATA, name))
        cell = uctbx.unit_cell(cellpar)
        for hkl in planes:
            lines.append("plane %s %d %d %d %.6f %d" % ((name,) + hkl + (cell.d(hkl), factor(group, hkl))))
    for name, centre, radii in SPHERES:
        for r in radii:
            lines.append("sphere %s %d %.2f %d" % (name, centre, r, sphere_count(os.path.join(DATA, name), centre, r)))
    with open(OUT, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
