#!/usr/bin/python3
"""Writes tests/data/import/cifimport_gemmi.tsv: for every CIF and mmCIF file of the shared test
data (cif/, iza/, mmcif/) the cell, the space-group number, the number of atoms read and the
number of atoms in the unit cell, as gemmi reads and expands them, for the tests of the CIF
importer.

Run by hand, once, with the Debian interpreter (python3-gemmi):
    /usr/bin/python3 tools/gen_cifimport_fixture.py [shared testdata folder]

Small structures: gemmi.read_small_structure; atoms of a disorder group above 1 are left out
(the importer keeps only the first of alternative groups); coordinates written "." are 0. A
file that gives only an operator list gets its group from the operators, closed into a whole
group first. The unit-cell atoms are gemmi's SmallStructure.get_all_unit_cell_sites().
mmCIF: gemmi.read_structure; the cell is gemmi's (from the _cell items, which agree with the
fractionalisation matrix); the unit-cell atoms are the distinct images of every atom under the
group's operations, wrapped into the cell.

Columns (tab-separated): file a b c alpha beta gamma sgnumber atoms unitcellatoms
"""
import glob
import math
import os
import sys

import gemmi

from cellimages import distinct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "import", "cifimport_gemmi.tsv")
SHARED = os.path.join(HERE, "..", "..", "shared", "testdata")


def listed_ops(block):
    for tag in ("_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz"):
        values = [gemmi.cif.as_string(v) for v in block.find_values(tag)]
        if values:
            return values
    return []


def small(path):
    block = gemmi.cif.read(path).sole_block()
    st = gemmi.read_small_structure(path)
    groups = {}
    table = block.find(["_atom_site_label", "_atom_site_disorder_group"])
    for row in table:
        groups[row[0]] = row[1]
    keep = []
    for site in st.sites:
        g = groups.get(site.label, ".")
        if g not in (".", "?") and int(g) > 1:
            continue
        f = site.fract
        site.fract = gemmi.Fractional(*(0.0 if math.isnan(x) else x for x in (f.x, f.y, f.z)))
        keep.append(site)
    st.sites.clear()
    st.sites.extend(keep)
    sg = st.find_spacegroup()
    if sg is None:
        ops = gemmi.GroupOps([gemmi.Op(t) for t in listed_ops(block)])
        ops.add_missing_elements()
        sg = gemmi.find_spacegroup_by_ops(ops)
        st.spacegroup_hm = sg.xhm()
        st.setup_cell_images()
    c = st.cell
    return (c.a, c.b, c.c, c.alpha, c.beta, c.gamma, sg.number, len(st.sites),
            len(st.get_all_unit_cell_sites()))


def macro(path):
    st = gemmi.read_structure(path)
    sg = gemmi.find_spacegroup_by_name(st.spacegroup_hm)
    ops = sg.operations()
    cell = st.cell
    atoms = [a for a in st[0].all()]
    images = 0
    for cra in atoms:
        f = cell.fractionalize(cra.atom.pos)
        images += len(distinct([op.apply_to_xyz([f.x, f.y, f.z]) for op in ops], 1e-4))
    return (cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma, sg.number, len(atoms), images)


def main():
    shared = sys.argv[1] if len(sys.argv) > 1 else SHARED
    rows = []
    for folder, reader in (("cif", small), ("iza", small), ("mmcif", macro)):
        for path in sorted(glob.glob(os.path.join(shared, folder, "*.cif"))):
            values = reader(path)
            rows.append("\t".join([os.path.basename(path)] + ["%.6f" % v for v in values[:6]] +
                                  ["%d" % v for v in values[6:]]))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
