"""The pattern plot drawn with matplotlib, the usual tool for such a picture:
the pattern of a ZENTAB pattern file in polar form over the site lines
(horizon, terrain, tower), the three beam rays and the dipole reference, to a
640 x 480 PNG. The comparison point for `zentab plot` in batch_bench.sh.

Usage: python3 matplotlib_plot.py PATTERN OUTPUT.png
"""
import math
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read_pattern(path):
    with open(path, newline="") as f:
        lines = f.read().split("\r\n")
    reference, gain, plane = float(lines[2]), float(lines[3]), lines[6]
    angles, levels = [], []
    for line in lines[7:]:
        if not line.strip():
            continue
        angles.append(float(line[:6]))
        levels.append(min(abs(float(line[-6:]) - reference), 40.0))
    angles.append(360.0)
    levels.append(levels[0])
    return gain, plane, angles, levels


def main(pattern_path, output):
    gain, plane, angles, levels = read_pattern(pattern_path)
    offset = 90 if plane == "V" else 0
    xs, ys = [], []
    for angle, level in zip(angles, levels):
        r = 80 - 2 * level
        theta = math.radians(angle + offset)
        xs.append(math.sin(theta) * r)
        ys.append(math.cos(theta) * r)
    fig = plt.figure(figsize=(6.4, 4.8), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_xlim(0, 200)
    ax.set_ylim(-80, 80)
    ax.set_axis_off()
    fig.patch.set_facecolor("black")
    ax.plot(xs, ys, color="#ffff55", linewidth=1)
    ax.plot([0, 200], [0, 0], color="#aa0000", linewidth=1)
    ax.plot([0, 200], [-65, -65], color="#55ff55", linewidth=1)
    ax.plot([0, 0], [0, -65], color="#55ffff", linewidth=1)
    tilt = -int(pattern_path.rsplit("/", 1)[-1][1])
    for ray in (tilt - 3, tilt, tilt + 3):
        ax.plot([0, 200], [0, 200 * math.tan(math.radians(ray))], color="white", linewidth=1)
    dipole_x, dipole_y = [], []
    for d in range(361):
        rho = math.radians(d)
        r = (80 - 2 * gain) * (math.sqrt(abs(math.sin(rho))) if plane == "V" else 1)
        dipole_x.append(math.sin(rho) * r)
        dipole_y.append(math.cos(rho) * r)
    ax.plot(dipole_x, dipole_y, color="#ff5555", linewidth=1)
    ax.text(23 * 2.5, -30, "Dipole Reference", color="#aa0000", family="monospace")
    fig.savefig(output, facecolor="black")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
