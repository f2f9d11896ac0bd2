#!/usr/bin/python3
"""Writes tests/data/import/pdb_gemmi.tsv: for the PDB files of tests/data/pdb/ the atoms as gemmi
reads them (the first conformer only), the cell of the SCALE matrix (its inverse's columns are
the cell vectors), the space-group number of CRYST1, the fractional coordinates of the first
atom by SCALE, and the atoms of the unit cell: the distinct images of each site under the
group's operations, wrapped into the cell, two images being one when they agree within 0.001
along every axis.

Run by hand, once, with the Debian interpreter (python3-gemmi, python3-numpy):
    /usr/bin/python3 tools/gen_pdb_fixture.py

Rows (tab-separated):
    file atoms a b c alpha beta gamma sgnumber x1 y1 z1 unitcellatoms
"""
import math
import os

import gemmi
import numpy

from cellimages import distinct

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "data")
FILES = ["5e5z_peptide.pdb", "1orc.pdb"]


def scale(path):
    s = numpy.identity(3)
    u = numpy.zeros(3)
    for line in open(path):
        if line.startswith("SCALE"):
            n = int(line[5]) - 1
            v = [float(w) for w in line[6:].split()[:4]]
            s[n] = v[:3]
            u[n] = v[3]
    return s, u


def angle(p, q):
    return math.degrees(math.acos(numpy.dot(p, q) / (numpy.linalg.norm(p) * numpy.linalg.norm(q))))


def images(ops, site):
    return distinct([op.apply_to_xyz(site) for op in ops], 1e-3)


def main():
    rows = []
    for name in FILES:
        path = os.path.join(DATA, "pdb", name)
        st = gemmi.read_structure(path)
        st.remove_alternative_conformations()
        s, u = scale(path)
        cellvec = numpy.linalg.inv(s)
        a, b, c = cellvec[:, 0], cellvec[:, 1], cellvec[:, 2]
        cell = [numpy.linalg.norm(a), numpy.linalg.norm(b), numpy.linalg.norm(c), angle(b, c), angle(a, c), angle(a, b)]
        group = gemmi.find_spacegroup_by_name(st.spacegroup_hm)
        ops = list(group.operations())
        sites = []
        for model in st:
            for chain in model:
                for res in chain:
                    for atom in res:
                        p = atom.pos
                        sites.append(list(s @ numpy.array([p.x, p.y, p.z]) + u))
            break
        ucell = sum(len(images(ops, site)) for site in sites)
        rows.append("\t".join([name, str(len(sites))] + ["%.6f" % v for v in cell] + [str(group.number)] +
                              ["%.6f" % v for v in sites[0]] + [str(ucell)]))
    with open(os.path.join(DATA, "import", "pdb_gemmi.tsv"), "w") as out:
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
