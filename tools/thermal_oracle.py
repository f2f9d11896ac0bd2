#!/usr/bin/python3
# Expected values of the thermal-motion check of tests/diffraction/test_vibsettings.cpp, by
# numpy: tests/data/diffraction/thermal.mds (1000 cm-1 moving atom 1 by 0.1 along a, 500 cm-1
# atom 2 by 0.1 along b) on rock salt (a = 5.64), 10 frames per cycle, 2 cycles, motion scale 4.
import numpy as np

c = 2.997925e10                       # cm/s
hck = 2 * 3.1415927 * 0.228997        # hc/k, cm K, with the program's pi
tau = {wn: 1.0 / (c * wn) for wn in (1000.0, 500.0)}
step = min(tau.values()) / 10
span = 2 * max(tau.values())
t, frames = 0.0, 0
while t == 0 or t < span - 0.5 * step:  # whole steps of the span, as the loop counts them
    frames += 1
    t += step
print(f"time step {step:.6e} s, {frames} frames per temperature, {span / step:.6f} steps")
for temp in (1000.0,):
    amp = np.sqrt(1.0 / np.expm1(hck * 1000.0 / temp) + 0.5)
    print(f"amplitude 1000 cm-1 at {temp:g} K: {amp:.6f}")
    for k in (0, 1, 3, 7):
        phase = 2 * 3.1415927 * k * step / tau[1000.0]
        print(f"frame {k}: Na moves {np.sin(phase) * amp * 4 * 0.1 * 5.64:.9f} A along x")
