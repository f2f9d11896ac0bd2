#!/usr/bin/python3
"""Writes tests/data/quavern/quartz.qvn, alpha quartz (tests/data/cif/
cod_1526860_alpha_quartz_P3121.cif) as a QUAVERN structure file: a title line and tagged
records (version, flags, symmetry settings and symbols, operators, the cell with its angles in
radians, atoms with their type numbers), from the CIF as gemmi reads it; and the table of what
gemmi finds: cell, space-group number, atoms and unit-cell atoms.

Run from the repository root: /usr/bin/python3 tools/gen_quavern_fixture.py
"""
import os

import gemmi

CIF = os.path.join("tests", "data", "cif", "cod_1526860_alpha_quartz_P3121.cif")
HERE = os.path.join("tests", "data", "quavern")
DEGRAD = 3.1415927 / 180.0  # as the file's writer rounds pi


def main():
    st = gemmi.read_small_structure(CIF)
    sg = st.find_spacegroup()
    c = st.cell
    lines = ["alpha quartz COD 1526860",
             "VERS 1.20",
             "FLG1 0 0 0 0",
             "FLG2 0 0 0 0 0 %d %d %s" % (0, 1, sg.hm[0]),
             # symmetry option 1 (space group), rhombohedral axes 0, number, trigonal axes
             "SYM1 1 0 0 %d 4 0 0 0 0 0 %d 0" % (sg.number, 0 if sg.is_centrosymmetric() else 1),
             "SSTR D3 x %d" % sg.number,
             "INTN %s" % sg.hm,
             "HALL %s" % sg.hall]
    lines += ["OPER " + op.triplet() for op in sg.operations()]
    lines.append("CELL %.7f %.7f %.7f %.7f %.7f %.7f" % (c.a, c.b, c.c, c.alpha * DEGRAD, c.beta * DEGRAD,
                                                       c.gamma * DEGRAD))
    lines.append("LATT 0 0 0")
    for i, site in enumerate(st.sites):
        f = site.fract
        lines.append("ATOM %d %s %d %.5f %.5f %.5f" % (i + 1, site.label, site.element.atomic_number, f.x, f.y, f.z))
        lines.append("ATTY %d 0 0 0 0 0 0 1.0 1.0 1.0 0" % (i + 1))
    lines.append("CON1 0")
    with open(os.path.join(HERE, "quartz.qvn"), "w") as out:
        out.write("\n".join(lines) + "\n")
    row = ["quartz.qvn"] + ["%.4f" % v for v in (c.a, c.b, c.c, c.alpha, c.beta, c.gamma)] + \
        [str(sg.number), str(len(st.sites)), str(len(st.get_all_unit_cell_sites()))]
    with open(os.path.join(HERE, "quavern_gemmi.tsv"), "w") as out:
        out.write("# file\ta\tb\tc\talpha\tbeta\tgamma\tsgno\tatoms\tcellatoms\t(gemmi %s)\n" % gemmi.__version__)
        out.write("\t".join(row) + "\n")


if __name__ == "__main__":
    main()
