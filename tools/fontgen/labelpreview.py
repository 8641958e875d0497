#!/usr/bin/env python3
"""Renders sample labels through the program itself into a PNG.

    python3 tools/fontgen/labelpreview.py build/bin/brontel-cli preview.png

Writes an HP-GL file of labels (printable ASCII, captions, a few hundred
common hanzi, the symbol rows; several sizes and directions), reads it with
`brontel-cli dump` in a fresh program directory (so the fonts are written
there from the program's own copies) and draws the curves it prints.
"""

import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from fontpreview import ASCII, CAPTIONS, COMMON, Symbols  # noqa: E402
from pngcanvas import Canvas                              # noqa: E402


def LabelFile():
    out = bytearray(b"IN;SP1;")

    def Label(x, y, text, height, direction=0):
        nonlocal out
        data = text if isinstance(text, bytes) else text.encode("gb2312")
        d = math.radians(direction)
        out += b"SI%.3f,%.3f;DI%.4f,%.4f;PU%d,%d;LB" % (height * 0.76, height, math.cos(d), math.sin(d), x, y)
        out += data + b"\x03"

    y = 20000

    def Line(text, height):
        # Label origin 1: the cell's bottom edge lies on the pen position.
        nonlocal y
        y -= round(height * 400) + 60
        Label(400, y, text, height)

    Line(ASCII[:48], 0.6)
    Line(ASCII[48:], 0.6)
    for caption in CAPTIONS:
        Line(caption, 0.6)
    Line("Hamburgefonstiv 0123456789 %&@ {[(<>)]}", 1.2)
    Line("大字 Big 1:1", 2.0)
    for k in range(0, len(COMMON), 50):
        Line(COMMON[k:k + 50], 0.4)
    for row in (0xA1, 0xA2, 0xA3):
        data = Symbols(row)
        for k in range(0, len(data), 100):
            Line(data[k:k + 100], 0.45)
    Line("小号 Small text 0.2cm 喷墨打印任务 0123456789", 0.2)
    cx, cy = 13000, 14200
    for direction in range(0, 360, 45):
        d = math.radians(direction)
        Label(cx + round(900 * math.cos(d)), cy + round(900 * math.sin(d)), "方向%d° Dir" % direction, 0.4, direction)
    out += b"PU;"
    return bytes(out)


def Main(argv):
    cli, out_path = argv[0], argv[1]
    with tempfile.TemporaryDirectory() as home:
        plt = os.path.join(home, "labels.plt")
        with open(plt, "wb") as f:
            f.write(LabelFile())
        dump = subprocess.run([cli, "--home", home, "dump", plt], check=True, capture_output=True).stdout
    curves = []
    for line in dump.decode("ascii").splitlines():
        fields = line.split()[2:]
        curves.append([tuple(int(v) for v in f.split(",")) for f in fields])
    xs = [p[0] for c in curves for p in c]
    ys = [p[1] for c in curves for p in c]
    scale = 0.16
    minx, maxx, miny, maxy = min(xs) - 200, max(xs) + 200, min(ys) - 200, max(ys) + 200
    canvas = Canvas(int((maxx - minx) * scale) + 1, int((maxy - miny) * scale) + 1)
    for c in curves:
        for a, b in zip(c, c[1:]):
            canvas.line((a[0] - minx) * scale, (maxy - a[1]) * scale, (b[0] - minx) * scale, (maxy - b[1]) * scale)
    canvas.save(out_path)
    print("%s: %dx%d, %d curves" % (out_path, canvas.width, canvas.height, len(curves)))
    return 0


if __name__ == "__main__":
    sys.exit(Main(sys.argv[1:]))
