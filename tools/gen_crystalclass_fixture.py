#!/usr/bin/python3
"""Writes tests/data/symmetry/crystalclasses.tsv: the crystal class of every space group,
Hermann-Mauguin and Schoenflies, as spglib's space-group types give them.

Run from the source root with Debian's python3-spglib:
    /usr/bin/python3 tools/gen_crystalclass_fixture.py
"""
import spglib

classes = {}
for hall in range(1, 531):
    t = spglib.get_spacegroup_type(hall)
    classes.setdefault(t["number"], (t["pointgroup_international"], t["pointgroup_schoenflies"]))

with open("tests/data/symmetry/crystalclasses.tsv", "w") as out:
    out.write("# number\tHermann-Mauguin\tSchoenflies (spglib %s)\n" % spglib.__version__)
    for number in range(1, 231):
        hm, schoenflies = classes[number]
        out.write("%d\t%s\t%s\n" % (number, hm, schoenflies))
