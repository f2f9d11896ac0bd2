#!/usr/bin/python3
"""Writes the fixtures of the symmetry-input tests (tests/data/symmetry/):

- magnetic_14_78.txt: the operations of the magnetic group BNS 14.78 (P 21/c') from spglib's
  magnetic database (uni number 85), one per line: the rotation by rows, the translation in
  twelfths, and 1 where the operation carries time reversal; tab-separated.
- icosahedral.sym: the 60 rotations of the icosahedral group from scipy
  (Rotation.create_group('I')) as a Cartesian symmetry file: header "I" with the centric flag 1
  in columns 11-13 and the count in 14-18, then three rows per matrix in 15-character columns.
- icosahedral.txt: the same matrices at full precision, nine numbers a line, tab-separated.

Run by hand with the Debian interpreter (python3-spglib, python3-scipy):
    /usr/bin/python3 tools/gen_syminput_fixtures.py
"""
import os

import spglib
from scipy.spatial.transform import Rotation

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "symmetry")


def twelfths(t):
    n = [round(x * 12) % 12 for x in t]
    assert all(abs(x * 12 - round(x * 12)) < 1e-9 for x in t)
    return n


def magnetic():
    d = spglib.get_magnetic_symmetry_from_database(85)
    assert spglib.get_magnetic_spacegroup_type(85)["bns_number"] == "14.78"
    lines = []
    for r, t, tr in zip(d["rotations"], d["translations"], d["time_reversals"]):
        lines.append("\t".join([" ".join(str(v) for v in r.flatten()),
                                " ".join(str(v) for v in twelfths(t)), str(int(tr))]))
    with open(os.path.join(OUT, "magnetic_14_78.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def icosahedral():
    mats = Rotation.create_group("I").as_matrix()
    assert len(mats) == 60
    sym = ["%-10s%3d%5d" % ("I", 1, len(mats))]
    full = []
    for m in mats:
        for row in m:
            sym.append("".join("%15.12f" % (0.0 if abs(v) < 1e-15 else v) for v in row))
        full.append("\t".join(repr(float(v)) for v in m.flatten()))
    with open(os.path.join(OUT, "icosahedral.sym"), "w") as f:
        f.write("\n".join(sym) + "\n")
    with open(os.path.join(OUT, "icosahedral.txt"), "w") as f:
        f.write("\n".join(full) + "\n")


if __name__ == "__main__":
    magnetic()
    icosahedral()
