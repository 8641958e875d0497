#!/usr/bin/env python3
"""Writes small placeholder stroke fonts in the two font file formats.

    make_test_fonts.py OUT_DIR      -> OUT_DIR/fon_en.bin, OUT_DIR/fon_hz.bin

fon_en.bin: header words 4, 22, 7; 95 records for the codes 32..126; a few
digits and letters have simple polyline strokes, every other code has data
length 0. fon_hz.bin: advance 16, height 16; a handful of records, the
full-width space 0xA1A1 with data length 0. The real fonts replace these
files in res/fonts/ without any code change.
"""
import struct
import sys
from pathlib import Path

EN_WIDTH = 12

# Polylines on a grid of 10 x 20 font units (baseline y = 0).
EN_GLYPHS = {
    "0": [[(0, 0), (10, 0), (10, 20), (0, 20), (0, 0)], [(0, 0), (10, 20)]],
    "1": [[(2, 16), (5, 20), (5, 0)], [(2, 0), (8, 0)]],
    "2": [[(0, 20), (10, 20), (10, 10), (0, 10), (0, 0), (10, 0)]],
    "3": [[(0, 20), (10, 20), (10, 0), (0, 0)], [(0, 10), (10, 10)]],
    "4": [[(0, 20), (0, 10), (10, 10)], [(10, 20), (10, 0)]],
    "5": [[(10, 20), (0, 20), (0, 10), (10, 10), (10, 0), (0, 0)]],
    "A": [[(0, 0), (5, 20), (10, 0)], [(2, 8), (8, 8)]],
    "B": [[(0, 0), (0, 20), (8, 20), (10, 15), (8, 10), (0, 10)], [(8, 10), (10, 5), (8, 0), (0, 0)]],
    "C": [[(10, 20), (0, 20), (0, 0), (10, 0)]],
    "H": [[(0, 0), (0, 20)], [(10, 0), (10, 20)], [(0, 10), (10, 10)]],
    "L": [[(0, 20), (0, 0), (10, 0)]],
    "T": [[(0, 20), (10, 20)], [(5, 20), (5, 0)]],
    "X": [[(0, 0), (10, 20)], [(0, 20), (10, 0)]],
    "c": [[(8, 12), (0, 12), (0, 0), (8, 0)]],
    "m": [[(0, 0), (0, 12), (5, 12), (5, 0)], [(5, 12), (10, 12), (10, 0)]],
    "x": [[(0, 0), (10, 12)], [(0, 12), (10, 0)]],
}

# Two-byte glyphs on a 16 x 16 grid.
HZ_GLYPHS = {
    0xA1A1: None,  # full-width space: no strokes
    0xB0A1: [[(1, 1), (15, 1), (15, 15), (1, 15), (1, 1)]],
    0xB4F3: [[(1, 10), (15, 10)], [(8, 15), (8, 10), (1, 0)], [(8, 10), (15, 0)]],
    0xD6D0: [[(2, 4), (2, 12), (14, 12), (14, 4), (2, 4)], [(8, 16), (8, 0)]],
    0xCEC4: [[(8, 16), (8, 13)], [(1, 13), (15, 13)], [(3, 13), (13, 0)], [(13, 13), (3, 0)]],
}


def signed_byte(v):
    if not -128 <= v <= 127:
        raise ValueError(v)
    return v & 0xFF


def encode(polylines, end_x):
    """Shape bytes: empty name, stroke codes, final 0; ends at (end_x, 0)."""
    out = bytearray([0])
    x = y = 0
    for line in polylines or []:
        (fx, fy), rest = line[0], line[1:]
        out += bytes([2, 8, signed_byte(fx - x), signed_byte(fy - y), 1, 9])
        x, y = fx, fy
        for px, py in rest:
            out += bytes([signed_byte(px - x), signed_byte(py - y)])
            x, y = px, py
        out += bytes([0, 0])
    if polylines:
        out += bytes([2, 8, signed_byte(end_x - x), signed_byte(-y), 1])
    out.append(0)
    return bytes(out)


def build_en():
    codes = list(range(32, 127))
    data = [encode(EN_GLYPHS.get(chr(c)), EN_WIDTH - 1) if chr(c) in EN_GLYPHS else b"" for c in codes]
    offset = 10 + 10 * len(codes)
    out = bytearray(struct.pack("<HHHI", 4, 22, 7, len(codes)))
    for c, d in zip(codes, data):
        out += struct.pack("<HHHI", c, len(d), EN_WIDTH, offset if d else 0)
        offset += len(d)
    for d in data:
        out += d
    return bytes(out)


def build_hz():
    codes = sorted(HZ_GLYPHS)
    data = [encode(HZ_GLYPHS[c], 17) if HZ_GLYPHS[c] else b"" for c in codes]
    offset = 8 + 8 * len(codes)
    out = bytearray(struct.pack("<HHI", 16, 16, len(codes)))
    for c, d in zip(codes, data):
        out += struct.pack("<HHI", c, len(d), offset if d else 0)
        offset += len(d)
    for d in data:
        out += d
    return bytes(out)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "fon_en.bin").write_bytes(build_en())
    (out / "fon_hz.bin").write_bytes(build_hz())


if __name__ == "__main__":
    main()
