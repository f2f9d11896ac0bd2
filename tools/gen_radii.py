#!/usr/bin/python3
"""Writes data/RADII, the radii of the bond search from atomic radii.

Run by hand with Debian's /usr/bin/python3 from the repository root:

    tools/gen_radii.py data

One entry a line, "number symbol radius code", for Z = 1 to 96, line k element k.

- Radius: the covalent radius of Cordero et al. (2008), Dalton Trans. 2832, as ASE's
  covalent_radii holds it. Bonds are searched up to a fraction (1.2) of the sum of two radii,
  so the radii must be covalent ones; ionic radii would join anions to each other.
- Code: the sign of the element's usual charge, for the search between cations and anions
  only: -1 for N, O, F, S, Cl, Se, Br, Te and I; 0 for H, C and the noble gases, which pair
  with every element; +1 for the others.

The numbers come from ASE when it imports; otherwise from data/ELEMENTS.COV, which
tools/gen_elements.py wrote from the same ASE table.
"""
import os
import sys

MAXZ = 96
ANIONS = {"N", "O", "F", "S", "Cl", "Se", "Br", "Te", "I"}
NEUTRAL = {"H", "C", "He", "Ne", "Ar", "Kr", "Xe", "Rn"}


def from_ase():
    from ase.data import chemical_symbols, covalent_radii
    return [(z, chemical_symbols[z], float(covalent_radii[z])) for z in range(1, MAXZ + 1)]


def from_elements(path):
    rows = []
    with open(path) as f:
        for text in f:
            number, rest = text.split("'", 1)
            z = int(number)
            if 1 <= z <= MAXZ:
                symbol = rest[:2].strip()
                rows.append((z, symbol, float(rest[3:].split()[0])))
    return rows


def code(symbol):
    if symbol in ANIONS:
        return -1
    if symbol in NEUTRAL:
        return 0
    return 1


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "data"
    try:
        rows = from_ase()
        source = "ASE"
    except ImportError:
        rows = from_elements(os.path.join(out, "ELEMENTS.COV"))
        source = "ELEMENTS.COV"
    if [z for z, _, _ in rows] != list(range(1, MAXZ + 1)):
        sys.exit("elements 1 to %d not complete" % MAXZ)
    with open(os.path.join(out, "RADII"), "w") as f:
        for z, symbol, radius in rows:
            f.write("%2d %-2s %5.2f %2d\n" % (z, symbol, radius, code(symbol)))
    print("wrote %s/RADII from %s" % (out, source))


if __name__ == "__main__":
    main()
