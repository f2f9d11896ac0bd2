#!/usr/bin/python3
"""Writes tests/data/export/export_oracle.tsv: the molecular coordinate files of
tests/data/export/ (written by the program; ORVEX_WRITE_GOLDEN=1 makes the export tests rewrite
them) as Open Babel and gemmi read them.

Open Babel (the obabel command) converts each file into a V2000 Molfile, from which the atoms,
their atomic numbers, the bonds and the bond lengths are taken, and reports any message it
printed (such as "Cannot perform atom type translation"). gemmi reads each PDB file: its cell,
and the fractional coordinates of every atom by the file's SCALE records (fractionalize).

Run by hand, once, with the Debian interpreter (openbabel, python3-gemmi):
    /usr/bin/python3 tools/export_oracle.py

Rows (tab-separated):
    obabel  file  atoms  bonds  Z:count,Z:count...  shortest-bond  longest-bond  messages
    cell    file  a  b  c  alpha  beta  gamma
    frac    file  atom-number  x  y  z
"""
import math
import os
import subprocess

import gemmi

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "data", "export")
FORMATS = {".mol": "mol", ".xyz": "xyz", ".pdb": "pdb", ".mol2": "mol2"}


def babel(path, fmt):
    run = subprocess.run(["obabel", "-i" + fmt, path, "-omol"], capture_output=True, text=True, check=True)
    # The headline of each warning names it; the explanation under it is not compared.
    messages = [l.strip() for l in run.stderr.splitlines() if l.strip().startswith("***")]
    lines = run.stdout.splitlines()
    natom, nbond = int(lines[3][0:3]), int(lines[3][3:6])
    atoms = []
    for l in lines[4:4 + natom]:
        xyz = [float(l[0:10]), float(l[10:20]), float(l[20:30])]
        sym = l[31:34].strip()
        atoms.append((gemmi.Element(sym).atomic_number if sym not in ("*", "Du") else 0, xyz))
    lengths = []
    for l in lines[4 + natom:4 + natom + nbond]:
        a, b = int(l[0:3]) - 1, int(l[3:6]) - 1
        lengths.append(math.dist(atoms[a][1], atoms[b][1]))
    counts = {}
    for z, _ in atoms:
        counts[z] = counts.get(z, 0) + 1
    zs = ",".join("%d:%d" % (z, counts[z]) for z in sorted(counts))
    shortest = "%.3f" % min(lengths) if lengths else "-"
    longest = "%.3f" % max(lengths) if lengths else "-"
    return [str(natom), str(nbond), zs or "-", shortest, longest, " | ".join(messages) or "-"]


def main():
    rows = []
    for name in sorted(os.listdir(DATA)):
        ext = os.path.splitext(name)[1]
        if ext not in FORMATS:
            continue
        path = os.path.join(DATA, name)
        rows.append(["obabel", name] + babel(path, FORMATS[ext]))
        if ext == ".pdb":
            st = gemmi.read_structure(path)
            c = st.cell
            rows.append(["cell", name] + ["%.3f" % v for v in (c.a, c.b, c.c)] +
                        ["%.2f" % v for v in (c.alpha, c.beta, c.gamma)])
            n = 0
            for atom in (a for chain in st[0] for res in chain for a in res):
                n += 1
                f = c.fractionalize(atom.pos)
                rows.append(["frac", name, str(n)] + ["%.5f" % v for v in (f.x, f.y, f.z)])
    with open(os.path.join(DATA, "export_oracle.tsv"), "w") as out:
        for r in rows:
            out.write("\t".join(r) + "\n")


if __name__ == "__main__":
    main()
