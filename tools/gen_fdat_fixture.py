#!/usr/bin/python3
"""Writes tests/data/fdat/azathioprine.fdt, the structure of COD 1519159 (tests/data/cif/
cod_1519159_azathioprine_P21c_H.cif) in the CCDC FDAT record layout (header, cell, text,
symmetry operators, element counts, atoms three to a line), from the CIF as gemmi reads it,
and the table of what gemmi finds: cell, space-group number, atoms and unit-cell atoms.

Run from the repository root: /usr/bin/python3 tools/gen_fdat_fixture.py
"""
import collections
import os
import re

import gemmi

CIF = os.path.join("tests", "data", "cif", "cod_1519159_azathioprine_P21c_H.cif")
HERE = os.path.join("tests", "data", "fdat")
REFCODE = "AZATHP01"
TEXT = ["6-(1-methyl-4-nitroimidazol-5-yl)thiopurine", "azathioprine", "COD 1519159", "P21/c"]


def scaled(value):
    """A cell constant as an integer and its number of decimal places."""
    text = ("%.4f" % value).rstrip("0").rstrip(".")
    places = len(text.split(".")[1]) if "." in text else 0
    return int(text.replace(".", "")), places


def main():
    st = gemmi.read_small_structure(CIF)
    sg = st.find_spacegroup()
    c = st.cell
    ops = sg.operations().sym_ops
    elements = collections.Counter(site.element.name for site in st.sites)
    centro = 1 if sg.is_centrosymmetric() else 2
    header = "#%-8s%1d%1d%6d%6s%3d%s%3d%3d%3d%3d%3d%3d%1d%1d%1d%1d%s" % (
        REFCODE, 2, 0, 0, "", 0, "".join("%3d" % len(t) for t in TEXT), len(ops), len(elements),
        len(st.sites), 0, 0, 0, 1, 0, 0, centro, "0" * 20)
    consts = [scaled(v) for v in (c.a, c.b, c.c, c.alpha, c.beta, c.gamma)]
    cell = "".join("%6d" % v for v, _ in consts) + "".join("%1d" % p for _, p in consts) + \
        "%12s%6s%3d%-8s" % ("", "", sg.number, "P21/c")
    lines = [header, cell]
    text = "".join(TEXT)
    lines += [text[i:i + 80] for i in range(0, len(text), 80)]
    record = ""
    for op in ops:
        for row, tr in zip(op.rot, op.tran):
            record += "".join("%1d" % (r // gemmi.Op.DEN + 1) for r in row) + "%2d" % (tr * 12 // gemmi.Op.DEN)
    lines.append(record)
    lines.append("".join("%-2s%3d" % (e, n) for e, n in sorted(elements.items())))
    atoms = ["%-5s%7d%7d%7d" % ((site.label,) + tuple(int(round(v * 100000)) for v in site.fract.tolist()))
             for site in st.sites]
    lines += [" ".join(atoms[i:i + 3]) for i in range(0, len(atoms), 3)]
    for line in lines:
        assert len(line) <= 80, line
    with open(os.path.join(HERE, "azathioprine.fdt"), "w") as out:
        out.write("\n".join(lines) + "\n")
    row = ["azathioprine.fdt"] + ["%.4f" % v for v in (c.a, c.b, c.c, c.alpha, c.beta, c.gamma)] + \
        [str(sg.number), str(len(st.sites)), str(len(st.get_all_unit_cell_sites()))]
    with open(os.path.join(HERE, "fdat_gemmi.tsv"), "w") as out:
        out.write("# file\ta\tb\tc\talpha\tbeta\tgamma\tsgno\tatoms\tcellatoms\t(gemmi %s)\n" % gemmi.__version__)
        out.write("\t".join(row) + "\n")


if __name__ == "__main__":
    main()
