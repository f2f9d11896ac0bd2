#!/usr/bin/python3
"""Writes tests/data/symmetry/cctbx_groups.tsv: cctbx's view of the full group of each of the
530 space-group settings, for the tests of group generation.

Run by hand, once, with the Debian interpreter (python3-spglib and python3-cctbx):
    /usr/bin/python3 tools/gen_sggroup_fixture.py
The Hall symbols are spglib's, as in the settings table (tools/gen_sgtable.py); cctbx reads
them. Columns (tab-separated, one setting per line, in table order):
    index (1..530), number, Hall symbol, order_z, number of centring vectors (n_ltr),
    is_centric (0/1), is_origin_centric (0/1), crystal system,
    all_ops: the operations, sorted and separated by ";", each as its nine rotation entries
    by rows written as one character each ("-" for -1, "0", "1"), a blank, and the three
    translations in twelfths of the cell edges reduced into 0..11, separated by ",".
"""
import os

import spglib
from cctbx import sgtbx

from sgsources import twelfths

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "symmetry",
                   "cctbx_groups.tsv")

ROT = {-1: "-", 0: "0", 1: "1"}


def op_text(op):
    assert op.r().den() == 1
    r = "".join(ROT[v] for v in op.r().num())
    return r + " " + ",".join(map(str, twelfths(op)))


def main():
    lines = []
    for i in range(1, 531):
        t = spglib.get_spacegroup_type(i)
        hall = t["hall_symbol"]
        g = sgtbx.space_group(hall)
        ops = sorted(set(op_text(op) for op in g.all_ops()))
        assert len(ops) == g.order_z()
        lines.append("\t".join([
            str(i), str(t["number"]), hall, str(g.order_z()), str(g.n_ltr()),
            str(int(g.is_centric())), str(int(g.is_origin_centric())),
            g.crystal_system(), ";".join(ops)]))
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", os.path.normpath(OUT), len(lines), "settings")


if __name__ == "__main__":
    main()
