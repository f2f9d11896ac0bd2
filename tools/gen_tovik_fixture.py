#!/usr/bin/python3
"""Writes tests/data/tovik/MgI2.inp, MgI2 (tests/data/cif/cod_2013551_MgI2_P-3m1_aniso.cif) as
the keyword input file of the "Tovik ORVEX" crystal program (title, space line with the edges
and angles on the two lines after it, the atom list), from the CIF as gemmi reads it, with a
few of that program's other keywords around it; and the table of what gemmi finds: cell,
space-group number, atoms and unit-cell atoms.

Run from the repository root: /usr/bin/python3 tools/gen_tovik_fixture.py
"""
import os

import gemmi

CIF = os.path.join("tests", "data", "cif", "cod_2013551_MgI2_P-3m1_aniso.cif")
HERE = os.path.join("tests", "data", "tovik")


def fmt(v):
    return ("%.5f" % v).rstrip("0").rstrip(".")


def main():
    st = gemmi.read_small_structure(CIF)
    sg = st.find_spacegroup()
    c = st.cell
    lines = ["! MgI2, COD 2013551", "TITLE MgI2 cadmium iodide type ! from COD", "units = angstrom",
             "space = %s" % sg.hm,
             # only the edges that differ; the hexagonal symbol implies b and gamma
             "a = %s c = %s" % (fmt(c.a), fmt(c.c)),
             "",
             "atoms"]
    for site in st.sites:
        f = site.fract
        lines.append("%-3s %8.5f %8.5f %8.5f %-4s 1" % (site.type_symbol, f.x, f.y, f.z, site.label + "1"))
    lines += ["-----", "bonds", "Mg1 I1 2.5 3.2"]
    with open(os.path.join(HERE, "MgI2.inp"), "w") as out:
        out.write("\n".join(lines) + "\n")
    row = ["MgI2.inp"] + ["%.4f" % v for v in (c.a, c.b, c.c, c.alpha, c.beta, c.gamma)] + \
        [str(sg.number), str(len(st.sites)), str(len(st.get_all_unit_cell_sites()))]
    with open(os.path.join(HERE, "tovik_gemmi.tsv"), "w") as out:
        out.write("# file\ta\tb\tc\talpha\tbeta\tgamma\tsgno\tatoms\tcellatoms\t(gemmi %s)\n" % gemmi.__version__)
        out.write("\t".join(row) + "\n")


if __name__ == "__main__":
    main()
