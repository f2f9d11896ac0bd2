#!/usr/bin/python3
"""Writes tests/data/symmetry/sgsettings_oracle.tsv: what spglib and cctbx say about each of
the 530 space-group settings, as they say it, for the tests of the settings table.

Run by hand, once, with the Debian interpreter (python3-spglib and python3-cctbx):
    /usr/bin/python3 tools/gen_sgfixture.py
Columns (tab-separated, one setting per line, in spglib's Hall-number order):
    index, spglib number, spglib hall_symbol, spglib choice, spglib schoenflies,
    cctbx number, cctbx extension and qualifier, cctbx Hermann-Mauguin symbol
"""
import os

import spglib
from cctbx import sgtbx

from sgsources import choice

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "symmetry",
                   "sgsettings_oracle.tsv")


def main():
    symbols = list(sgtbx.space_group_symbol_iterator())
    lines = []
    for i in range(1, 531):
        t = spglib.get_spacegroup_type(i)
        c = symbols[i - 1]
        lines.append("\t".join([str(i), str(t["number"]), t["hall_symbol"], t["choice"],
                                t["schoenflies"], str(c.number()), choice(c), c.hermann_mauguin()]))
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", os.path.normpath(OUT), len(lines), "lines")


if __name__ == "__main__":
    main()
