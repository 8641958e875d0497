#!/usr/bin/env python3
"""Builds the stroke fonts fon_en.bin and fon_hz.bin from public stroke data.

    python3 tools/fontgen/fontgen.py --hanzi DIR --hershey DIR --out res/fonts

--hanzi is the folder of the hanzi-writer-data package (one JSON file per
character), --hershey the folder with the Hershey .jhf files. The output is the
same byte for byte for the same sources.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fontfile                      # noqa: E402
import hanzi                         # noqa: E402
import latin                         # noqa: E402
import symbols                       # noqa: E402
from hershey import ReadJhf          # noqa: E402
from strokecode import DecodeGlyph, DrawnEdges, EncodeGlyph  # noqa: E402

HZ_END = (17, 0)
HANZI_WRITER_DATA_VERSION = "2.0.1"
# The Arphic Public License asks every modified file to say how and when it was
# changed; the notice follows the glyph data, where no index record points.
HZ_NOTICE = ("\n\nfon_hz.bin: stroke font made by tools/fontgen in December 2026 from the stroke medians "
             "of hanzi-writer-data %s (from the Make Me a Hanzi project, extracted from fonts by Arphic "
             "Technology): medians simplified and snapped to a 16 x 16 grid and encoded as shape stroke "
             "codes; symbol rows drawn by hand or from the Hershey fonts. Licence: Arphic Public License, "
             "see ARPHICPL.TXT.\n" % HANZI_WRITER_DATA_VERSION).encode("ascii")
HANZI_NUMERALS = "一二三四五六七八九十"


def Encode(strokes, end, k):
    """Glyph data for the polylines; decodes it again to make sure it draws exactly them."""
    data = EncodeGlyph(strokes, end)
    drawn, final = DecodeGlyph(data, k)
    if DrawnEdges(drawn, k) != DrawnEdges(strokes) or final != (end[0] * k, end[1] * k):
        raise RuntimeError("glyph codes do not draw what was encoded: %r" % (strokes,))
    return data


def Gb2312Codes(first_row, last_row):
    """Every defined two-byte code of the given rows, ascending, with its character."""
    out = []
    for b1 in range(first_row, last_row + 1):
        for b2 in range(0xA1, 0xFF):
            try:
                ch = bytes([b1, b2]).decode("gb2312")
            except UnicodeDecodeError:
                continue
            out.append((b1 * 256 + b2, ch))
    return out


def BuildEnglish(hershey_dir):
    simplex = ReadJhf(os.path.join(hershey_dir, "rowmans.jhf"))
    glyphs = {}
    for code, (width, strokes) in latin.LatinGlyphs(simplex).items():
        glyphs[code] = (width, Encode(strokes, (width - 1, 0), 16))
    return fontfile.BuildEn(glyphs)


def BuildChinese(hanzi_dir, hershey_dir, report):
    simplex = ReadJhf(os.path.join(hershey_dir, "rowmans.jhf"))
    mathlow = ReadJhf(os.path.join(hershey_dir, "mathlow.jhf"))
    symbolic = ReadJhf(os.path.join(hershey_dir, "symbolic.jhf"))

    def HanziNumber(n, x0, y0, x1, y1):
        char = hanzi.LoadCharacter(hanzi_dir, HANZI_NUMERALS[n - 1])
        return hanzi.FitInto(hanzi.TidyStrokes(char), x0, y0, x1, y1)

    glyphs = {}
    symbol_codes = Gb2312Codes(0xA1, 0xA3)
    drawn = symbols.SymbolGlyphs(simplex, latin.Caret(), mathlow, symbolic, HanziNumber)
    with_strokes = 0
    for code, ch in symbol_codes:
        strokes = drawn.get(code, [])
        glyphs[code] = Encode(strokes, HZ_END, 26) if strokes else b""
        with_strokes += bool(strokes)
    report["symbols"] = (with_strokes, len(symbol_codes),
                         [ch for code, ch in symbol_codes if not glyphs[code]])

    hanzi_codes = Gb2312Codes(0xB0, 0xF7)
    missing = []
    for code, ch in hanzi_codes:
        char = hanzi.LoadCharacter(hanzi_dir, ch)
        strokes = hanzi.GridStrokes(char) if char else []
        if not strokes:
            missing.append(ch)
            glyphs[code] = b""
        else:
            glyphs[code] = Encode(strokes, HZ_END, 26)
    report["hanzi"] = (len(hanzi_codes) - len(missing), len(hanzi_codes), missing)
    return fontfile.BuildHz(glyphs, HZ_NOTICE)


def _PackageVersion(folder):
    try:
        with open(os.path.join(folder, "package.json"), "r", encoding="utf-8") as f:
            return json.load(f).get("version")
    except (OSError, ValueError):
        return None


def Main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hanzi", required=True, help="folder of the hanzi-writer-data package")
    parser.add_argument("--hershey", default="/usr/share/hershey-fonts", help="folder of the Hershey .jhf files")
    parser.add_argument("--out", required=True, help="output folder")
    args = parser.parse_args(argv)

    version = _PackageVersion(args.hanzi)
    if version != HANZI_WRITER_DATA_VERSION:
        print("warning: hanzi-writer-data %s, the shipped fonts were made from %s" % (version, HANZI_WRITER_DATA_VERSION))
    report = {}
    en = BuildEnglish(args.hershey)
    hz = BuildChinese(args.hanzi, args.hershey, report)
    os.makedirs(args.out, exist_ok=True)
    for name, data in (("fon_en.bin", en), ("fon_hz.bin", hz)):
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)
        print("%s: %d bytes" % (name, len(data)))
    done, total, missing = report["hanzi"]
    print("hanzi with strokes: %d of %d; without: %s" % (done, total, "".join(missing) or "none"))
    done, total, missing = report["symbols"]
    print("symbols with strokes: %d of %d; without: %s" % (done, total, "".join(missing) or "none"))
    return 0


if __name__ == "__main__":
    sys.exit(Main(sys.argv[1:]))
