#!/usr/bin/python3
"""Checks a pen plot of spheres with hidden lines removed against the spheres' discs.

    tools/penplot_oracle.py PLOT.pgl DISCS

DISCS holds one disc a line, "x y r" in plotter units, from the farthest sphere to the nearest.
The plot is read back by hp2xx (Debian hp2xx, `-m hpgl`, which normalises it to absolute
PU/PD commands), and every drawn chord must lie on the rim of a disc. Then:

- no chord's midpoint lies inside a disc nearer than its own by more than 2 units (nothing
  hidden is drawn);
- every rim point at 2 degree steps that is clear of all nearer discs by 3 units lies within
  3 units of a chord (nothing visible is left out).

Prints a summary; exits 1 when a chord or a rim point fails.
"""
import math
import os
import re
import subprocess
import sys
import tempfile


def readback(path):
    """The chords of the plot as hp2xx reads it: a list of ((x1, y1), (x2, y2))."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "plot.hpgl")
        subprocess.run(["hp2xx", "-q", "-t", "-x", "0", "-X", "10364", "-y", "0", "-Y", "7962",
                        "-m", "hpgl", "-f", out, path], check=True)
        text = open(out).read()
    chords, pen = [], None
    for command in text.split(";"):
        m = re.fullmatch(r"(PU|PD)([-0-9.]+),([-0-9.]+)", command.strip())
        if not m:
            continue
        point = (float(m.group(2)), float(m.group(3)))
        if m.group(1) == "PD" and pen is not None:
            chords.append((pen, point))
        pen = point
    return chords


def rimdistance(point, disc):
    return abs(math.hypot(point[0] - disc[0], point[1] - disc[1]) - disc[2])


def segdistance(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def main():
    plot, discfile = sys.argv[1], sys.argv[2]
    discs = [tuple(float(v) for v in line.split()) for line in open(discfile) if line.strip()]
    chords = readback(plot)
    # Each chord with the discs whose rim both its ends lie on (a chord of 12 degrees sags by
    # under 1 unit); where two rims touch it may lie on both.
    onrims = []
    for a, b in chords:
        if a == b:
            continue
        rims = [i for i, d in enumerate(discs) if max(rimdistance(a, d), rimdistance(b, d)) <= 2]
        if not rims:
            print("chord on no rim:", a, b)
            return 1
        onrims.append((a, b, rims))

    hidden = 0
    for a, b, rims in onrims:
        mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        def covered(i):
            return any(math.hypot(mid[0] - n[0], mid[1] - n[1]) < n[2] - 2 for n in discs[i + 1:])
        if all(covered(i) for i in rims):
            hidden += 1
            print("chord of discs", rims, "inside a nearer disc:", a, b)
    missing = 0
    clear = 0
    drawn = set(i for _, _, rims in onrims for i in rims)
    for i, (x, y, r) in enumerate(discs):
        for step in range(180):
            t = math.radians(2 * step)
            p = (x + r * math.sin(t), y + r * math.cos(t))
            if any(math.hypot(p[0] - n[0], p[1] - n[1]) <= n[2] + 3 for n in discs[i + 1:]):
                continue
            clear += 1
            if not any(segdistance(p, a, b) <= 3 for a, b, _ in onrims):
                missing += 1
                print("rim point of disc", i, "not drawn:", p)
    print(f"{len(chords)} chords on {len(drawn)} of {len(discs)} discs; "
          f"{clear} clear rim points; {hidden} chords hidden, {missing} clear points missing")
    return 1 if hidden or missing else 0


if __name__ == "__main__":
    sys.exit(main())
