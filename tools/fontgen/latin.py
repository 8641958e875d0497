"""The single-byte font: printable ASCII from the Hershey simplex Roman font.

Hershey's own units are kept (capitals 21 units tall, Y down, baseline at
y = 9). In the font the text baseline sits 4 units above the cell's bottom
edge, the depth of the first height word, so capitals reach 25 of the 26
units and descenders end 3 units below the edge, as in CJK fonts, where Latin
letters stand above the ideographic bottom.
"""

from hershey import Glyph

BASELINE = 4
HERSHEY_BASELINE = 9
FIRST_CODE = 32
LAST_CODE = 126


def ToFont(glyph, x, y):
    return (x - glyph.left, HERSHEY_BASELINE - y + BASELINE)


def Caret():
    # The simplex set has an up arrow where ASCII has the circumflex accent.
    return Glyph(-8, 8, [[(-5, -6), (0, -12), (5, -6)]])


def LatinGlyphs(simplex):
    """{code: (advance width, polylines in font units)} for the codes 32..126."""
    out = {}
    for code in range(FIRST_CODE, LAST_CODE + 1):
        glyph = Caret() if code == ord("^") else simplex[code - FIRST_CODE]
        strokes = [[ToFont(glyph, x, y) for x, y in s] for s in glyph.strokes]
        out[code] = (glyph.width, strokes)
    return out
