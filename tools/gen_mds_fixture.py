#!/usr/bin/python3
# Writes the modes-file fixtures of tests/data/diffraction with Python's struct module, apart
# from the program's own writer: 80-byte title, A, S, M (int32), the secondary-atom map,
# M position records (int64 offset + 8 zero bytes), then per mode a 56-byte record (species,
# frequency, IR, Raman, depolarisation, its own position record) and A vectors of four doubles.
import struct
import sys
from pathlib import Path


def mdsfile(title, natom, amap, modes, order=None, gap=0):
    """modes: list of (species, freq, ir, raman, depol, [(a, b, c, length)] * natom).
    order: the order the mode blocks are placed in the file; gap: bytes between blocks."""
    order = order if order is not None else list(range(len(modes)))
    head = struct.pack("<80siii", title.encode(), natom, len(amap), len(modes))
    head += b"".join(struct.pack("<i", j) for j in amap)
    at = len(head) + 16 * len(modes)
    blocks, pos = {}, {}
    for i in order:
        at += gap
        species, freq, ir, raman, depol, vecs = modes[i]
        assert len(vecs) == natom
        rec = struct.pack("<8sdddd", species.encode(), freq, ir, raman, depol) + struct.pack("<q8x", at)
        rec += b"".join(struct.pack("<dddd", *v) for v in vecs)
        pos[i] = at
        blocks[i] = b"\0" * gap + rec
        at += len(rec)
    table = b"".join(struct.pack("<q8x", pos[i]) for i in range(len(modes)))
    return head + table + b"".join(blocks[i] for i in order)


THREE = [
    ("Ag", 1234.5, 12.3, 0.5, 0.75, [(0.1, 0.2, 0.3, 0.5), (-0.1, 0.0, 0.25, 0.4)]),
    ("B1g", 800.0, 0.0, 2.5, 0.1, [(0.0, 0.3, 0.0, 0.6), (0.0, -0.3, 0.0, 0.6)]),
    ("Eu", 301.25, 1.0e-3, 0.0, 0.0, [(0.05, 0.0, -0.05, 0.2), (0.15, 0.15, 0.0, 0.7)]),
]
THERMAL = [
    ("A1", 1000.0, 0.0, 0.0, 0.0, [(0.1, 0.0, 0.0, 0.56), (0.0, 0.0, 0.0, 0.0)]),
    ("A2", 500.0, 0.0, 0.0, 0.0, [(0.0, 0.0, 0.0, 0.0), (0.0, 0.1, 0.0, 0.56)]),
]


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent.parent / "tests/data/diffraction")
    out.mkdir(parents=True, exist_ok=True)
    three = mdsfile("Three modes", 2, [1], THREE)
    assert len(three) == 92 + 4 + 48 + 3 * (56 + 64) == 504
    (out / "three.mds").write_bytes(three)
    # The same modes placed backwards with gaps: only the position records find them.
    (out / "scattered.mds").write_bytes(mdsfile("Scattered", 2, [1], THREE, order=[2, 0, 1], gap=24))
    (out / "thermal.mds").write_bytes(mdsfile("Thermal", 2, [], THERMAL))


if __name__ == "__main__":
    main()
