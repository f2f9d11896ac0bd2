#!/usr/bin/python3
"""Writes tests/data/symmetry/cctbx_symops.tsv: every distinct symmetry operation of the 530
space-group settings as cctbx writes and reads it, for the tests of the operator texts.

Run by hand, once, with the Debian interpreter (python3-cctbx):
    /usr/bin/python3 tools/gen_symop_fixture.py
Columns (tab-separated): cctbx's text ("-x+1/2,y,-z"); cctbx's text of the operation with its
translations reduced into 0..1, written with the translation first, upper-case letters and ","
("1/2-X,Y,-Z"); the nine rotation entries by rows; the three translations in twelfths of the
cell edges, reduced into 0..11; cctbx's classification of the rotation: its type (the order,
negative for rotoinversions) and its axis direction.
"""
import os

from cctbx import sgtbx

from sgsources import twelfths

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "symmetry",
                   "cctbx_symops.tsv")


def main():
    seen = {}
    for s in sgtbx.space_group_symbol_iterator():
        for op in sgtbx.space_group(s.hall()).all_ops():
            assert op.r().den() == 1
            key = (tuple(op.r().num()), tuple(twelfths(op)))
            if key not in seen:
                info = op.r().info()
                seen[key] = (op.as_xyz(), op.mod_positive().as_xyz(False, True, "XYZ", ","),
                             str(info.type()), " ".join(map(str, info.ev())))
    lines = []
    for (r, t), (text, upper, order, axis) in sorted(seen.items()):
        lines.append("\t".join([text, upper, " ".join(map(str, r)), " ".join(map(str, t)),
                                order, axis]))
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", os.path.normpath(OUT), len(lines), "operations")


if __name__ == "__main__":
    main()
