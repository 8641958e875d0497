"""The GB2312 symbol rows 0xA1 (punctuation and signs), 0xA2 (numbered forms)
and 0xA3 (full-width ASCII) on the 16 x 16 grid of the two-byte font.

Shapes are written in grid units (Y up, cell 0..16) as float polylines and
snapped afterwards; Latin letters and a few mathematical signs come from the
Hershey fonts, small numbers in the numbered forms from the simplex digits.
"""

import math

from geometry import Dedup, DropCollinear
from hershey import Glyph

CELL = 16
# Full-width Latin: Hershey units scaled by a half, baseline 3 units up, so
# capitals are 10.5 units tall and the tallest brackets span -0.5 .. 15.5.
FULL_SCALE = 0.5
FULL_BASELINE = 3.0
HERSHEY_BASELINE = 9


def Snap(v):
    return int(math.floor(v + 0.5))


def SnapStrokes(strokes):
    out = []
    for s in strokes:
        pts = [(Snap(x), Snap(y)) for x, y in s]
        pts = DropCollinear(Dedup(pts))
        if len(pts) >= 2:
            out.append(pts)
    return out


# ---- shape helpers (all in grid units, Y up) ---------------------------------

def Circle(cx, cy, r, n=None):
    if n is None:
        n = 8 if r <= 2 else (12 if r <= 4 else 24)
    pts = [(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n)) for k in range(n)]
    return pts + [pts[0]]


def Arc(cx, cy, r, a0, a1, n=12):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


def SmallRing(x, y):
    """A ring three units across with its lower-left corner at (x, y), round on the grid."""
    pts = [(1, 0), (2, 0), (3, 1), (3, 2), (2, 3), (1, 3), (0, 2), (0, 1), (1, 0)]
    return [(x + a, y + b) for a, b in pts]


def Box(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0)]


def Dot(x, y):
    """A one-unit square with its lower-left corner at (x, y)."""
    return Box(x, y, x + 1, y + 1)


def Hatch(poly, step=1.0, inset=0.0):
    """Horizontal fill lines inside a closed polygon, one per `step` of height."""
    ys = [p[1] for p in poly]
    lines = []
    y = math.ceil(min(ys)) + 0.0
    while y <= max(ys):
        xs = []
        for a, b in zip(poly, poly[1:]):
            if (a[1] <= y < b[1]) or (b[1] <= y < a[1]):
                xs.append(a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
        xs.sort()
        for k in range(0, len(xs) - 1, 2):
            if xs[k + 1] - xs[k] - 2 * inset >= 0.99:
                lines.append([(xs[k] + inset, y), (xs[k + 1] - inset, y)])
        y += step
    return lines


def Star(cx, cy, r_out, r_in):
    pts = []
    for k in range(10):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(90 + 36 * k)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts + [pts[0]]


def Wave(x0, x1, y, amp, turns=1.0, n=12, flip=False):
    sign = -1 if flip else 1
    return [(x0 + (x1 - x0) * k / n, y + sign * amp * math.sin(2 * math.pi * turns * k / n)) for k in range(n + 1)]


def Map(strokes, fn):
    return [[fn(x, y) for x, y in s] for s in strokes]


def Rot180(strokes):
    return Map(strokes, lambda x, y: (CELL - x, CELL - y))


def MirrorX(strokes):
    return Map(strokes, lambda x, y: (CELL - x, y))


def MirrorY(strokes):
    return Map(strokes, lambda x, y: (x, CELL - y))


def Arrow(direction):
    right = [[(2, 8), (14, 8)], [(10, 11), (14, 8), (10, 5)]]
    if direction == "right":
        return right
    if direction == "left":
        return MirrorX(right)
    up = Map(right, lambda x, y: (y, x))
    return up if direction == "up" else MirrorY(up)


# ---- Hershey glyphs in the cell ----------------------------------------------

def HersheyStrokes(glyph, scale, x_left, baseline):
    """Hershey strokes with the glyph's left bearing at x_left and its baseline at `baseline`."""
    return [[(x_left + (x - glyph.left) * scale, baseline + (HERSHEY_BASELINE - y) * scale) for x, y in s]
            for s in glyph.strokes]


def HersheyCentred(glyph, scale=FULL_SCALE, baseline=FULL_BASELINE):
    """A glyph centred on its advance box in the cell."""
    return HersheyStrokes(glyph, scale, CELL / 2 - glyph.width * scale / 2, baseline)


def HersheyFitted(glyph, x0, y0, x1, y1):
    """A glyph's ink scaled uniformly into the box (x0, y0)-(x1, y1) and centred there."""
    pts = [p for s in glyph.strokes for p in s]
    gx0, gx1 = min(p[0] for p in pts), max(p[0] for p in pts)
    gy0, gy1 = min(p[1] for p in pts), max(p[1] for p in pts)
    scale = min((x1 - x0) / max(1, gx1 - gx0), (y1 - y0) / max(1, gy1 - gy0))
    ox = (x0 + x1) / 2 - (gx0 + gx1) / 2 * scale
    oy = (y0 + y1) / 2 + (gy0 + gy1) / 2 * scale
    return [[(ox + x * scale, oy - y * scale) for x, y in s] for s in glyph.strokes]


def Number(simplex, text, x0, y0, x1, y1, gap=0.0):
    """Characters of the simplex font set side by side, scaled to fit the box (capital height fills it)."""
    glyphs = [simplex[ord(ch) - 32] for ch in text]
    inks = []
    for g in glyphs:
        xs = [p[0] for s in g.strokes for p in s]
        inks.append((min(xs), max(xs)))
    total = sum(b - a for a, b in inks) + gap * (len(glyphs) - 1)
    scale = min((x1 - x0) / max(total, 1.0), (y1 - y0) / 21.0)
    width = total * scale
    x = (x0 + x1) / 2 - width / 2
    base = (y0 + y1) / 2 - 21 * scale / 2
    out = []
    for g, (a, b) in zip(glyphs, inks):
        out += [[(x + (px - a) * scale, base + (HERSHEY_BASELINE - py) * scale) for px, py in s] for s in g.strokes]
        x += (b - a + gap) * scale
    return out


# ---- the rows ----------------------------------------------------------------

def _Row1(simplex, mathlow, symbolic):
    """Row 0xA1, columns 0xA2 .. 0xFE (0xA1A1, the full-width space, stays empty)."""
    def H(glyph):
        return HersheyCentred(glyph)

    lt = [[(12, 14), (4, 10), (12, 6)]]
    gt = MirrorX(lt)
    star = Star(8, 7.5, 7, 2.8)
    diamond = [(8, 15), (15, 8), (8, 1), (1, 8), (8, 15)]
    square = Box(2, 2, 14, 14)
    triangle = [(8, 14), (15, 2), (1, 2), (8, 14)]
    corner = [[(14, 14), (9, 14), (9, 3)]]
    white_corner = [[(14, 15), (7, 15), (7, 2), (9, 2), (9, 13), (14, 13), (14, 15)]]
    lenticular = [[(12, 15), (8, 15), (8, 1), (12, 1)], [(12, 15), (10, 12), (10, 4), (12, 1)]]
    black_lenticular = lenticular + [[(9, 15), (9, 1)], [(11, 14), (11, 2)]]
    integral = HersheyFitted(mathlow[ord("p") - 32], 3, 0.5, 13, 15.5)
    shapes = [
        [[(2, 4), (4, 2)]],                                              # 、
        [SmallRing(2, 1)],                                               # 。
        [[(8, 9), (9, 8), (8, 7), (7, 8), (8, 9)]],                      # ・
        [[(4, 13), (12, 13)]],                                           # ˉ
        [[(5, 14), (8, 11), (11, 14)]],                                  # ˇ
        [[(5, 13), (5, 14)], [(11, 13), (11, 14)]],                      # ¨
        [[(7, 13), (5, 10)], [(11, 13), (9, 10)]],                       # 〃
        [[(7, 14), (4, 9)], [(5, 11), (12, 11), (6, 2)], [(7, 8), (9, 6)]],   # 々
        [[(0, 8), (16, 8)]],                                             # ―
        [Wave(2, 14, 8, 1.5)],                                           # ～
        [[(6, 1), (6, 15)], [(10, 1), (10, 15)]],                        # ‖
        [Dot(2, 7), Dot(7, 7), Dot(12, 7)],                              # …
        [[(9, 10), (8, 12), (8, 13), (9, 14)]],                          # ‘
        [[(7, 14), (8, 13), (8, 12), (7, 10)]],                          # ’
        [[(7, 10), (6, 12), (6, 13), (7, 14)], [(11, 10), (10, 12), (10, 13), (11, 14)]],   # “
        [[(5, 14), (6, 13), (6, 12), (5, 10)], [(9, 14), (10, 13), (10, 12), (9, 10)]],     # ”
        [[(11, 15), (9, 13), (9, 3), (11, 1)]],                          # 〔
        [[(5, 15), (7, 13), (7, 3), (5, 1)]],                            # 〕
        [[(11, 15), (6, 8), (11, 1)]],                                   # 〈
        [[(5, 15), (10, 8), (5, 1)]],                                    # 〉
        [[(9, 15), (5, 8), (9, 1)], [(13, 15), (9, 8), (13, 1)]],        # 《
        [[(3, 15), (7, 8), (3, 1)], [(7, 15), (11, 8), (7, 1)]],         # 》
        corner,                                                          # 「
        Rot180(corner),                                                  # 」
        white_corner,                                                    # 『
        Rot180(white_corner),                                            # 』
        lenticular,                                                      # 〖
        Rot180(lenticular),                                              # 〗
        black_lenticular,                                                # 【
        Rot180(black_lenticular),                                        # 】
        [[(3, 9), (13, 9)], [(8, 14), (8, 4)], [(3, 2), (13, 2)]],       # ±
        [[(4, 12), (12, 4)], [(4, 4), (12, 12)]],                        # ×
        [[(3, 8), (13, 8)], Dot(7.5, 11), Dot(7.5, 4)],                  # ÷
        [Dot(7.5, 10), Dot(7.5, 5)],                                     # ∶
        [[(3, 3), (8, 13), (13, 3)]],                                    # ∧
        [[(3, 13), (8, 3), (13, 13)]],                                   # ∨
        [[(12, 14), (4, 14), (9, 8), (4, 2), (12, 2)]],                  # ∑
        [[(3, 14), (13, 14)], [(5, 14), (5, 2)], [(11, 14), (11, 2)]],   # ∏
        [[(4, 13)] + Arc(8, 7, 4, 180, 360, 6) + [(12, 13)]],            # ∪
        [[(4, 3)] + Arc(8, 9, 4, 180, 0, 6) + [(12, 3)]],                # ∩
        [[(13, 13)] + Arc(8, 8, 5, 90, 270, 6) + [(13, 3)], [(3, 8), (13, 8)]],   # ∈
        [Dot(4, 10), Dot(11, 10), Dot(4, 4), Dot(11, 4)],               # ∷
        [[(2, 8), (4, 9), (7, 2), (11, 15), (15, 15)]],                  # √
        [[(8, 14), (8, 3)], [(3, 3), (13, 3)]],                          # ⊥
        [[(8, 14), (5, 2)], [(12, 14), (9, 2)]],                         # ∥
        [[(12, 14), (3, 3), (14, 3)]],                                   # ∠
        [Arc(8, 4, 6, 160, 20, 8)],                                      # ⌒
        [Circle(8, 8, 6), Dot(7.5, 7.5)],                                # ⊙
        integral,                                                        # ∫
        integral + [Circle(8, 8, 2.5, 8)],                               # ∮
        [[(3, 11), (13, 11)], [(3, 8), (13, 8)], [(3, 5), (13, 5)]],     # ≡
        [Wave(3, 13, 12, 1, flip=True), [(3, 8), (13, 8)], [(3, 5), (13, 5)]],   # ≌
        [Wave(3, 13, 10, 1.5), Wave(3, 13, 6, 1.5)],                     # ≈
        [Wave(3, 13, 8, 1.5, flip=True)],                                # ∽
        HersheyFitted(mathlow[ord("^") - 32], 2, 4, 14, 12),             # ∝
        [[(3, 10), (13, 10)], [(3, 6), (13, 6)], [(11, 14), (5, 2)]],    # ≠
        lt + [[(11, 15), (6, 1)]],                                       # ≮
        gt + [[(10, 15), (5, 1)]],                                       # ≯
        lt + [[(4, 3), (12, 3)]],                                        # ≤
        gt + [[(4, 3), (12, 3)]],                                        # ≥
        HersheyFitted(mathlow[ord("_") - 32], 1, 4, 15, 12),             # ∞
        [Dot(3, 11), Dot(12, 11), Dot(7.5, 4)],                           # ∵
        [Dot(7.5, 11), Dot(3, 4), Dot(12, 4)],                           # ∴
        [Circle(6, 6, 4), [(9, 9), (14, 14)], [(10, 14), (14, 14), (14, 10)]],   # ♂
        [Circle(8, 10, 4), [(8, 6), (8, 1)], [(5, 3), (11, 3)]],         # ♀
        [SmallRing(4, 11)],                                              # °
        [[(8, 14), (6, 10)]],                                            # ′
        [[(7, 14), (5, 10)], [(11, 14), (9, 10)]],                       # ″
        [SmallRing(1, 12), Arc(10, 8, 5, 45, 315, 10)],                  # ℃
        H(simplex[ord("$") - 32]),                                       # ＄
        [Circle(8, 8, 3.5), [(3, 13), (5.5, 10.5)], [(13, 13), (10.5, 10.5)],
         [(3, 3), (5.5, 5.5)], [(13, 3), (10.5, 5.5)]],                  # ¤
        H(simplex[ord("c") - 32]) + [[(8, 12), (8, 1)]],                 # ￠
        [[(12, 12), (11, 14), (9, 14), (7, 13), (6, 11), (6, 6), (5, 3), (4, 2), (12, 2)],
         [(3, 8), (10, 8)]],                                             # ￡
        [[(12, 14), (3, 2)], Circle(4.5, 11.5, 1.5, 8), Circle(8.5, 3.5, 1.5, 8),
         Circle(13, 3.5, 1.5, 8)],                                       # ‰
        HersheyFitted(symbolic[73], 4, 0.5, 12, 15.5),                   # §
        [[(1, 3), (1, 13), (7, 3), (7, 13)], Circle(11.5, 8, 2, 8), [(9, 4), (14, 4)]],  # №
        [star],                                                          # ☆
        [star] + Hatch(star),                                            # ★
        [Circle(8, 8, 6)],                                               # ○
        [Circle(8, 8, 6)] + Hatch(Circle(8, 8, 6)),                      # ●
        [Circle(8, 8, 6), Circle(8, 8, 3.5)],                            # ◎
        [diamond],                                                       # ◇
        [diamond] + Hatch(diamond),                                      # ◆
        [square],                                                        # □
        [square] + Hatch(square),                                        # ■
        [triangle],                                                      # △
        [triangle] + Hatch(triangle),                                    # ▲
        [[(3, 13), (13, 3)], [(3, 3), (13, 13)], Dot(7.5, 12), Dot(7.5, 3), Dot(3, 7.5), Dot(12, 7.5)],  # ※
        Arrow("right"),                                                  # →
        Arrow("left"),                                                   # ←
        Arrow("up"),                                                     # ↑
        Arrow("down"),                                                   # ↓
        [Box(2, 9, 14, 12)] + Hatch(Box(2, 9, 14, 12)) + [Box(2, 4, 14, 7)] + Hatch(Box(2, 4, 14, 7)),  # 〓
    ]
    return shapes


def _Row2(simplex, hanzi_numbers):
    """Row 0xA2: ⒈..⒛ at 0xB1, ⑴..⒇ at 0xC5, ①..⑩ at 0xD9, ㈠..㈩ at 0xE5, Ⅰ..Ⅻ at 0xF1."""
    out = {}
    for n in range(1, 21):
        text = str(n)
        right = 11 if n < 10 else 13
        out[0xB0 + n] = Number(simplex, text, 1, 3, right, 13, gap=2) + [Dot(right + 1, 3)]
        out[0xC4 + n] = ([[(4, 15), (2, 12), (2, 4), (4, 1)]] + [[(12, 15), (14, 12), (14, 4), (12, 1)]]
                         + Number(simplex, text, 4, 3.5, 12, 12.5, gap=2))
    for n in range(1, 11):
        out[0xD8 + n] = [Circle(8, 8, 7.5)] + Number(simplex, str(n), 4, 4, 12, 12, gap=2)
    for n in range(1, 11):
        out[0xE4 + n] = ([[(4, 15), (2, 12), (2, 4), (4, 1)]] + [[(12, 15), (14, 12), (14, 4), (12, 1)]]
                         + hanzi_numbers(n, 4, 3, 12, 13))
    romans = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]
    for n, text in enumerate(romans, 1):
        out[0xF0 + n] = Number(simplex, text, 1, 2, 15, 14, gap=5)
    return out


def _Row3(simplex, caret):
    """Row 0xA3: the full-width forms of ASCII 0x21..0x7E, with ￥ and ￣ where GB2312 has them."""
    out = {}
    for code in range(0x21, 0x7F):
        if code == 0x24:
            y = [[(4, 14), (8, 8), (12, 14)], [(8, 8), (8, 2)], [(5, 8), (11, 8)], [(5, 5), (11, 5)]]
            out[0x80 + code] = y
        elif code == 0x7E:
            out[0x80 + code] = [[(2, 15), (14, 15)]]
        elif code == 0x5E:
            out[0x80 + code] = HersheyCentred(caret)
        else:
            out[0x80 + code] = HersheyCentred(simplex[code - 32])
    return out


def SymbolGlyphs(simplex, caret, mathlow, symbolic, hanzi_numbers):
    """{GB2312 code: snapped polylines} for the three symbol rows (empty list: no strokes)."""
    out = {0xA1A1: []}
    row1 = _Row1(simplex, mathlow, symbolic)
    assert len(row1) == 0xFE - 0xA2 + 1, len(row1)
    for k, shape in enumerate(row1):
        out[0xA1A2 + k] = SnapStrokes(shape)
    for low, shape in _Row2(simplex, hanzi_numbers).items():
        out[0xA200 + low] = SnapStrokes(shape)
    for low, shape in _Row3(simplex, caret).items():
        out[0xA300 + low] = SnapStrokes(shape)
    return out
