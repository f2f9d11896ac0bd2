#!/usr/bin/python3
"""Writes the small CIF files of tests/data/import/cifloops/ and, beside them, cifloops_gemmi.tsv:
the loop forms CIF 1.1 allows (names and values on one line, a loop of one name, values on the
line of the last name, loops ended by a data name, by another loop, by the next block or the end
of the file), each in a whole structure of skutterudite form in I m -3, and what gemmi reads
from the first block of each.

Run by hand, once, with the Debian interpreter (python3-gemmi):
    /usr/bin/python3 tools/gen_cifloops_fixture.py

Columns (tab-separated): file a b c alpha beta gamma sgnumber atoms unitcellatoms, then label x y z
of each atom. gemmi gives the group from the symbol, or from the operators where the file has no
symbol; the unit-cell atoms are its SmallStructure.get_all_unit_cell_sites().
"""
import os

import gemmi

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "..", "tests", "data", "import", "cifloops")

CELL = ("_cell_length_a 8.17\n_cell_length_b 8.17\n_cell_length_c 8.17\n"
        "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n")
SYMBOL = "_symmetry_space_group_name_H-M 'I m -3'\n"
NAMES = "_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
ROWS = "Co1 0.25 0.25 0.25\nAs1 0 0.35 0.15\n"
ATOMS = "loop_\n" + NAMES + ROWS
ANISO = ("loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
         "_atom_site_aniso_U_33\n_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n_atom_site_aniso_U_23\n"
         "Co1 0.004 0.004 0.004 0.0001 0.0001 0.0001\n")


def operators():
    ops = ["'%s'" % op.triplet() for op in gemmi.SpaceGroup("I m -3").operations()]
    # The first on the line of the loop's one name.
    return "loop_\n_symmetry_equiv_pos_as_xyz " + ops[0] + "\n" + "\n".join(ops[1:]) + "\n"


CASES = [
    # A database's author loop: one name, its value on the name's line, then the items.
    ("authors_value_on_name_line",
     "data_authors\nloop_\n_publ_author_name 'Doe, J.'\n" + CELL + SYMBOL + ATOMS),
    # Two names, the first row on the line of the last; a loop of one name after it.
    ("authors_row_on_last_name",
     "data_authors2\nloop_\n_publ_author_name\n_publ_author_address 'Doe, J.' 'Here'\n'Roe, R.' 'There'\n"
     "loop_\n_journal_coden_ASTM 'XYZ'\n" + CELL + SYMBOL + ATOMS),
    # The word, the names and the rows on one line, ended by the end of the file.
    ("names_and_values_on_one_line",
     "data_oneline\n" + CELL + SYMBOL +
     "loop_ _atom_site_label _atom_site_fract_x _atom_site_fract_y _atom_site_fract_z"
     " Co1 0.25 0.25 0.25 As1 0 0.35 0.15\n"),
    # The first row on the line of the last name, ended by a data name.
    ("row_on_last_name_line",
     "data_lastname\n" + SYMBOL + "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
     "_atom_site_fract_z Co1 0.25 0.25 0.25\nAs1 0 0.35 0.15\n" + CELL),
    # Names sharing lines, a comment among them, ended by another loop.
    ("names_share_lines",
     "data_shared\n" + CELL + SYMBOL + "loop_ _atom_site_label # the site\n"
     "_atom_site_fract_x _atom_site_fract_y _atom_site_fract_z\n" + ROWS + ANISO),
    # The operators in a loop of one name, the first on the name's line; no symbol.
    ("operators_loop_of_one_name", "data_ops\n" + CELL + operators() + ATOMS),
    # Atoms ended by the next block.
    ("ended_by_the_next_block",
     "data_first\n" + CELL + SYMBOL + ATOMS + "data_second\n_cell_length_a 3\n"
     "loop_\n" + NAMES + "N1 0 0 0\n"),
]


def gemmirow(name, path):
    block = gemmi.cif.read(path)[0]
    st = gemmi.make_small_structure_from_block(block)
    sg = st.find_spacegroup()
    if sg is None:
        ops = gemmi.GroupOps([gemmi.Op(t) for t in block.find_values("_symmetry_equiv_pos_as_xyz")
                              for t in [gemmi.cif.as_string(t)]])
        sg = gemmi.find_spacegroup_by_ops(ops)
        st.spacegroup_hm = sg.xhm()
        st.setup_cell_images()
    c = st.cell
    columns = [name + ".cif"] + ["%.6f" % v for v in (c.a, c.b, c.c, c.alpha, c.beta, c.gamma)]
    columns += ["%d" % sg.number, "%d" % len(st.sites), "%d" % len(st.get_all_unit_cell_sites())]
    for site in st.sites:
        columns += [site.label] + ["%.6f" % v for v in (site.fract.x, site.fract.y, site.fract.z)]
    return "\t".join(columns)


def main():
    os.makedirs(FOLDER, exist_ok=True)
    rows = ["# gemmi " + gemmi.__version__ + ": file cell group atoms unit-cell-atoms, label x y z per atom"]
    for name, text in CASES:
        path = os.path.join(FOLDER, name + ".cif")
        with open(path, "w") as f:
            f.write(text)
        rows.append(gemmirow(name, path))
    with open(os.path.join(FOLDER, "cifloops_gemmi.tsv"), "w") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
