#!/usr/bin/python3
"""Writes the gemmi readings of the hand-made CIF files of the importer's tests:

tests/data/import/nucleic_quotes_gemmi.tsv: every atom of tests/data/import/nucleic_quotes.cif
(atom names with quotes in them, a text field in the atom loop) as gemmi.read_structure reads
it. Columns: name, atomic number, Cartesian x, y, z, residue name.

tests/data/import/cifsym_gemmi.tsv: for the files of tests/data/import whose symmetry stands in
their operators alone, the number of distinct images in the unit cell of each atom under those
operators, applied with gemmi.Op: r3m_reverse_ops_only.cif (R -3 m, reverse setting) and
nio_magnetic_cell.mcif (magnetic operators, each operation with each centring, the
time-reversal sign after the last comma left off). Columns: file, atom label, images.

tests/data/import/nbo2_far_coordinates_gemmi.tsv: the unit-cell sites of
tests/data/import/nbo2_far_coordinates.cif (coordinates written cells away from the cell) as
gemmi.read_small_structure and get_all_unit_cell_sites give them, each brought into [0, 1).
Columns: atom label, element, x, y, z.

Run by hand, once, with the Debian interpreter (python3-gemmi):
    /usr/bin/python3 tools/gen_cifsym_fixture.py
"""
import math
import os

import gemmi

from cellimages import distinct

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "data")


def spatial(text):
    """The spatial part of an operator; a magnetic one ends in its time-reversal sign."""
    parts = text.split(",")
    return gemmi.Op(",".join(parts[:3]))


def operators(block):
    plain = [gemmi.cif.as_string(v) for v in block.find_values("_symmetry_equiv_pos_as_xyz")]
    if plain:
        return [gemmi.Op(t) for t in plain]
    ops = [spatial(gemmi.cif.as_string(v)) for v in block.find_values("_space_group_symop_magn_operation.xyz")]
    centres = [spatial(gemmi.cif.as_string(v)) for v in block.find_values("_space_group_symop_magn_centering.xyz")]
    return [c * o for c in centres for o in ops]


def images(name):
    path = os.path.join(DATA, "import", name)
    block = gemmi.cif.read(path).sole_block()
    ops = operators(block)
    rows = []
    for site in block.find(["_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z"]):
        xyz = [gemmi.cif.as_number(site[k]) for k in (1, 2, 3)]
        rows.append("%s\t%s\t%d" % (name, site[0], len(distinct([op.apply_to_xyz(xyz) for op in ops], 1e-4))))
    return rows


def nucleic():
    st = gemmi.read_structure(os.path.join(DATA, "import", "nucleic_quotes.cif"))
    rows = []
    for chain in st[0]:
        for res in chain:
            for atom in res:
                p = atom.pos
                rows.append("%s\t%d\t%.3f\t%.3f\t%.3f\t%s" % (atom.name, atom.element.atomic_number, p.x, p.y, p.z,
                                                              res.name))
    return rows


def reduced(v):
    v = v - math.floor(v)
    return 0.0 if v >= 1.0 - 1e-12 else v


def sites(name):
    st = gemmi.read_small_structure(os.path.join(DATA, "import", name))
    return ["%s\t%s\t%.9f\t%.9f\t%.9f" % (s.label, s.type_symbol, reduced(s.fract.x), reduced(s.fract.y),
                                          reduced(s.fract.z)) for s in st.get_all_unit_cell_sites()]


def main():
    out = os.path.join(DATA, "import")
    with open(os.path.join(out, "nucleic_quotes_gemmi.tsv"), "w") as f:
        f.write("\n".join(nucleic()) + "\n")
    with open(os.path.join(out, "cifsym_gemmi.tsv"), "w") as f:
        f.write("\n".join(images("r3m_reverse_ops_only.cif") + images("nio_magnetic_cell.mcif")) + "\n")
    with open(os.path.join(out, "nbo2_far_coordinates_gemmi.tsv"), "w") as f:
        f.write("\n".join(sites("nbo2_far_coordinates.cif")) + "\n")


if __name__ == "__main__":
    main()
