"""What the symmetry generators (tools/gen_sg*.py, tools/gen_symop_fixture.py) read from cctbx
in the same way: the setting choice of a space-group symbol and the translations of an
operation in twelfths of the cell edges."""


def choice(symbol):
    """cctbx's extension and qualifier of a setting, spelt as spglib's choice ("1", "b1", "")."""
    ext = symbol.extension()
    return (ext if ext != "\0" else "") + symbol.qualifier()


def twelfths(op):
    """The three translations of `op` in twelfths of the cell edges, reduced into 0..11."""
    t = []
    for num in op.t().num():
        n = num * 12
        assert n % op.t().den() == 0
        t.append((n // op.t().den()) % 12)
    return t
