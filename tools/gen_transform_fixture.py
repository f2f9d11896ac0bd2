#!/usr/bin/python3
"""Writes tests/data/view/transforms_oracle.txt, the independent numbers of the tests of the
structure transforms (Remove Crystal Symmetry and the equivalent isotropic B):

- quartz: the unit-cell sites gemmi's SmallStructure.get_all_unit_cell_sites() makes of the
  alpha-quartz CIF, and the space-group number spglib.get_symmetry_dataset finds for them
  (the P1 list still describes the crystal of P3121);
- azathioprine: the U_cif tensor that cctbx's adptbx.u_iso_as_u_cif makes of U_iso 0.02 in the
  monoclinic azathioprine cell, and the B that cctbx's adptbx.u_as_b gives for U_iso;
- 5e5z: the unit-cell images of the PDB peptide under the operations of its space group, with
  the serial number and residue of the atom each comes from (gemmi reads the file).

Run by hand, once, with the Debian interpreter (python3-gemmi, python3-spglib, cctbx):
    /usr/bin/python3 tools/gen_transform_fixture.py

Layout, one record per line, blank-separated:
    quartzsite <label> x y z
    quartzsg <number>
    azacell a b c alpha beta gamma
    azaucif u11 u22 u33 u12 u13 u23
    azab <B of U_iso 0.02>
    pdbimage <serial> <residue name> <residue number> x y z
    pdbimages <count>
"""
import os

import gemmi
import spglib
from cctbx import adptbx, uctbx

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "data")
OUT = os.path.join(DATA, "view", "transforms_oracle.txt")


def reduced(x):
    x = x - int(x // 1)
    return 0.0 if abs(x - 1.0) < 1e-9 else x


def main():
    lines = []
    quartz = gemmi.read_small_structure(os.path.join(DATA, "cif", "cod_1526860_alpha_quartz_P3121.cif"))
    sites = quartz.get_all_unit_cell_sites()
    for s in sites:
        lines.append("quartzsite %s %.9f %.9f %.9f" % (s.label, reduced(s.fract.x), reduced(s.fract.y), reduced(s.fract.z)))
    lattice = quartz.cell.orthogonalization_matrix.tolist()
    rows = [[lattice[r][c] for r in range(3)] for c in range(3)]
    positions = [[s.fract.x, s.fract.y, s.fract.z] for s in sites]
    numbers = [s.element.atomic_number for s in sites]
    dataset = spglib.get_symmetry_dataset((rows, positions, numbers), symprec=1e-3)
    number = dataset.number if hasattr(dataset, "number") else dataset["number"]
    lines.append("quartzsg %d" % number)

    aza = gemmi.read_small_structure(os.path.join(DATA, "cif", "cod_1519159_azathioprine_P21c_H.cif"))
    c = aza.cell
    lines.append("azacell %.6f %.6f %.6f %.6f %.6f %.6f" % (c.a, c.b, c.c, c.alpha, c.beta, c.gamma))
    cell = uctbx.unit_cell((c.a, c.b, c.c, c.alpha, c.beta, c.gamma))
    ucif = adptbx.u_iso_as_u_cif(cell, 0.02)
    lines.append("azaucif " + " ".join("%.12g" % u for u in ucif))
    lines.append("azab %.9f" % adptbx.u_as_b(0.02))

    st = gemmi.read_structure(os.path.join(DATA, "pdb", "5e5z_peptide.pdb"))
    st.setup_entities()
    ops = st.find_spacegroup().operations()
    images = []
    for residue in st[0][0]:
        for atom in residue:
            frac = st.cell.fractionalize(atom.pos)
            for op in ops:
                p = op.apply_to_xyz([frac.x, frac.y, frac.z])
                p = [reduced(v) for v in p]
                if any(max(abs(p[k] - q[k]) for k in range(3)) < 2e-4 for q, _ in images):
                    continue
                images.append((p, (atom.serial, residue.name, residue.seqid.num)))
    for p, (serial, name, num) in images:
        lines.append("pdbimage %d %s %d %.6f %.6f %.6f" % (serial, name, num, p[0], p[1], p[2]))
    lines.append("pdbimages %d" % len(images))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
