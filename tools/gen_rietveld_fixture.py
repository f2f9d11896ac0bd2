#!/usr/bin/python3
"""Writes tests/data/import/rietveld_oracle.tsv: for the FullProf control files of
tests/data/fullprof/ and the ORTEP instruction files of tests/data/ortep/ the cell, the
space-group number, the number of atoms and the atoms of the unit cell, found without the
program's readers:

- FullProf: the symbol of the line marked "<--Space group symbol" as cctbx names it, the cell
  of the line after the "a b c alpha beta gamma" comment, the atom lines (a word, a word, three
  numbers) between the symbol and the profile parameters; the unit cell holds the distinct
  images of the sites under gemmi's operations of that group.
- ORTEP: the symmetry cards cut by their columns (I1, F14.9, 3F3.0, then twice F15.9, 3F3.0)
  up to the one flagged in column 1, the group of those operators by cctbx; the atoms are the
  card pairs up to the flagged second card, those on the place of an earlier one counted once
  (the import keeps one atom per place).

Run by hand, once, with the Debian interpreter (python3-gemmi, python3-cctbx):
    /usr/bin/python3 tools/gen_rietveld_fixture.py

Rows (tab-separated):
    file sgnumber atoms unitcellatoms a b c alpha beta gamma
(unitcellatoms is 0 for the ORTEP files, whose atoms are the picture's, not the structure's.)
"""
import math
import os

import gemmi
from cctbx import sgtbx

from cellimages import distinct

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "data")
PCR = ["ce1_CeO2_Fm3m.pcr", "pbso4_Pnma_LF.pcr"]
ORT = ["ortep3_nacl.dat", "ortep3_graphite.dat"]


def number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


def pcr(name):
    lines = [l.rstrip("\r\n") for l in open(os.path.join(DATA, "fullprof", name))]
    symbol = None
    sites = []
    cell = None
    for i, line in enumerate(lines):
        if "<--Space group symbol" in line:
            symbol = line.split("<--")[0].strip()
            continue
        if line.lstrip().startswith("!") and "alpha" in line and "gamma" in line:
            cell = [float(w) for w in lines[i + 1].split()[:6]]
        words = line.split()
        if (symbol and cell is None and not line.startswith("!") and len(words) >= 5 and not number(words[0])
                and all(number(w) for w in words[2:5])):
            sites.append([float(w) for w in words[2:5]])
    info = sgtbx.space_group_info(symbol)
    group = gemmi.find_spacegroup_by_number(info.type().number())
    ops = group.operations()
    incell = sum(len(distinct([op.apply_to_xyz(s) for op in ops], 1e-3)) for s in sites)
    return [name, info.type().number(), len(sites), incell] + cell


def fields(line, widths):
    out, pos = [], 0
    for w in widths:
        out.append(line[pos:pos + w].strip())
        pos += w
    return out


def ortep(name):
    lines = [l.rstrip("\r\n") for l in open(os.path.join(DATA, "ortep", name))]
    v = [float(w) if w else 0.0 for w in fields(lines[1], [9] * 6)]
    cell = v[:3] + ([math.degrees(math.acos(c)) for c in v[3:]] if abs(v[3]) < 1 else v[3:])
    group = sgtbx.space_group()
    k = 2
    while True:
        f = fields(lines[k], [1, 14, 3, 3, 3, 15, 3, 3, 3, 15, 3, 3, 3])
        val = [float(w) if w else 0.0 for w in f[1:]]
        rows = [val[4 * r:4 * r + 4] for r in range(3)]
        r = sgtbx.rot_mx([int(x) for row in rows for x in row[1:]], 1)
        t = sgtbx.tr_vec([int(round(row[0] * 12)) for row in rows], 12)
        group.expand_smx(sgtbx.rt_mx(r, t.new_denominator(sgtbx.sg_t_den)))
        k += 1
        if f[0] and int(f[0]) != 0:
            break
    places = []
    while k + 1 < len(lines):
        xyz = [float(w) if w else 0.0 for w in fields(lines[k][27:], [9, 9, 9])]
        code = int(float(fields(lines[k][54:], [9])[0] or 0) + 1.0)
        if code not in (1, 5):
            xyz = [x / e for x, e in zip(xyz, cell[:3])]
        if all(max(abs(a - b) for a, b in zip(xyz, p)) >= 1e-4 for p in places):
            places.append(xyz)
        flag = lines[k + 1][:1].strip()
        k += 2
        if flag and int(flag) != 0:
            break
    return [name, sgtbx.space_group_info(group=group).type().number(), len(places), 0] + cell


def main():
    rows = [pcr(n) for n in PCR] + [ortep(n) for n in ORT]
    with open(os.path.join(DATA, "import", "rietveld_oracle.tsv"), "w") as out:
        for row in rows:
            out.write("\t".join(str(round(x, 9)) if isinstance(x, float) else str(x) for x in row) + "\n")


if __name__ == "__main__":
    main()
