#!/usr/bin/env python3
"""Checks fon_en.bin and fon_hz.bin against the rules the program reads them by.

    python3 tools/fontgen/fontcheck.py res/fonts

Exits 1 and lists every problem found; prints the coverage figures either way.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fontfile                               # noqa: E402
from strokecode import DecodeGlyph, GlyphError  # noqa: E402

# How far drawn strokes may reach outside their cell, in font units. Latin
# descenders and the tallest brackets stand 3 units out of the 26-unit cell.
EN_MARGIN_X = 2
EN_MARGIN_Y = 4
HZ_MARGIN = 1


def Gb2312Codes():
    out = []
    for b1 in list(range(0xA1, 0xA4)) + list(range(0xB0, 0xF8)):
        for b2 in range(0xA1, 0xFF):
            try:
                bytes([b1, b2]).decode("gb2312")
            except UnicodeDecodeError:
                continue
            out.append(b1 * 256 + b2)
    return out


def _Deltas(data):
    """Raw moves of the glyph codes in font units, to catch zero-length moves."""
    from strokecode import DIRECTIONS
    out = []
    i = 1
    while i < len(data):
        g = data[i]
        if g == 8:
            out.append((_S(data[i + 1]), _S(data[i + 2])))
            i += 3
        elif g == 9:
            i += 1
            while (data[i], data[i + 1]) != (0, 0):
                out.append((_S(data[i]), _S(data[i + 1])))
                i += 2
            i += 2
        elif g >= 16:
            ux, uy = DIRECTIONS[g & 15]
            out.append((ux * (g >> 4), uy * (g >> 4)))
            i += 1
        else:
            i += 1
    return out


def _S(b):
    return b - 256 if b >= 128 else b


def CheckGlyph(problems, name, font, rec, k, end, box):
    if rec.offset + rec.length > len(font.raw):
        problems.append("%s: data past the end of the file" % name)
        return 0
    data = font.Data(rec)
    if data[0] != 0 or data[-1] != 0:
        problems.append("%s: data does not start with an empty name and end in 0" % name)
    try:
        strokes, final = DecodeGlyph(data, k)
    except GlyphError as e:
        problems.append("%s: %s" % (name, e))
        return 0
    if final != (end[0] * k, end[1] * k):
        problems.append("%s: pen ends at %s, not %s" % (name, (final[0] // k, final[1] // k), end))
    if any(d == (0, 0) for d in _Deltas(data)):
        problems.append("%s: zero-length move" % name)
    x0, y0, x1, y1 = box
    for s in strokes:
        for x, y in s:
            if not (x0 * k <= x <= x1 * k and y0 * k <= y <= y1 * k):
                problems.append("%s: point %s outside the cell" % (name, (x / k, y / k)))
                return len(strokes)
    return len(strokes)


def Check(folder):
    problems = []
    with open(os.path.join(folder, "fon_en.bin"), "rb") as f:
        en = fontfile.ParseEn(f.read())
    with open(os.path.join(folder, "fon_hz.bin"), "rb") as f:
        hz = fontfile.ParseHz(f.read())

    if en.header != {"below": 4, "above": 22, "third": 7, "n": 95}:
        problems.append("fon_en.bin header %s" % en.header)
    if [r.code for r in en.records] != list(range(32, 127)):
        problems.append("fon_en.bin codes are not 32..126 in order")
    data_start = 10 + 10 * len(en.records)
    en_drawn = 0
    for r in en.records:
        name = "fon_en %r" % chr(r.code)
        if r.length == 0:
            problems.append("%s: no data" % name)
            continue
        if r.offset < data_start:
            problems.append("%s: data inside the header or index" % name)
        n = CheckGlyph(problems, name, en, r, 16, (r.width - 1, 0),
                       (-EN_MARGIN_X, -EN_MARGIN_Y, r.width + EN_MARGIN_X, 26 + EN_MARGIN_Y))
        if r.code != 32 and n == 0:
            problems.append("%s: no strokes" % name)
        en_drawn += n > 0

    if hz.header != {"advance": 16, "height": 16, "n": 7023}:
        problems.append("fon_hz.bin header %s" % hz.header)
    codes = [r.code for r in hz.records]
    if codes != sorted(set(codes)):
        problems.append("fon_hz.bin codes are not strictly ascending")
    if codes != Gb2312Codes():
        problems.append("fon_hz.bin codes are not the GB2312 symbol rows and hanzi")
    if hz.by_code.get(0xA1A1) is None or hz.by_code[0xA1A1].length != 0:
        problems.append("fon_hz.bin: 0xA1A1 must have data length 0")
    data_start = 8 + 8 * len(hz.records)
    sym_drawn = hanzi_drawn = 0
    hanzi_missing = []
    for r in hz.records:
        name = "fon_hz %04X" % r.code
        n = 0
        if r.length:
            if r.offset < data_start:
                problems.append("%s: data inside the header or index" % name)
            n = CheckGlyph(problems, name, hz, r, 26, (17, 0),
                           (-HZ_MARGIN, -HZ_MARGIN, 16 + HZ_MARGIN, 16 + HZ_MARGIN))
        if r.code < 0xB0A1:
            sym_drawn += n > 0
        elif n:
            hanzi_drawn += 1
        else:
            hanzi_missing.append(bytes([r.code >> 8, r.code & 0xFF]).decode("gb2312"))

    print("fon_en.bin: %d bytes, %d glyphs with strokes of 95" % (len(en.raw), en_drawn))
    print("fon_hz.bin: %d bytes, hanzi with strokes %d of 6763 (missing: %s), symbols with strokes %d of 260"
          % (len(hz.raw), hanzi_drawn, "".join(hanzi_missing) or "none", sym_drawn))
    if hanzi_drawn < 0.99 * 6763:
        problems.append("fewer than 99% of the hanzi have strokes")
    return problems


def Main(argv):
    folder = argv[0] if argv else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "fonts")
    problems = Check(folder)
    for p in problems[:200]:
        print("problem:", p)
    print("%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(Main(sys.argv[1:]))
