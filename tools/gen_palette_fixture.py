#!/usr/bin/python3
# Writes tests/data/palette/default.pal: the built-in main palette as the palette file holds
# it, one entry a line, "%4d %4d %4d". The values are typed here from the palette table, not
# taken from the program, so that the test checks the program's table and its writer.
import os

MAIN = [(0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0),
        (255, 0, 255), (0, 255, 255), (85, 85, 85), (170, 170, 170), (255, 0, 128),
        (128, 255, 0), (0, 128, 255), (255, 128, 0), (128, 0, 255), (0, 255, 128)]

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "tests", "data", "palette", "default.pal")
with open(out, "wb") as f:
    f.write("".join("%4d %4d %4d\n" % e for e in MAIN).encode("ascii"))
