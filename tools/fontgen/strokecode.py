"""Encodes glyph polylines as shape stroke codes and decodes them again.

Glyph data is an empty name (one 0 byte), the stroke codes, and a final 0.
Codes: 1 pen down, 2 pen up, 8 dx dy one offset, 9 (dx dy)... 0 0 a run of
offsets, and vector bytes 0xLD (length L in 1..15 units, direction D in 0..15).
A glyph starts at (0, 0) with the pen down.
"""

# Direction D -> unit offset; odd directions move half the length sideways.
DIRECTIONS = [(2, 0), (2, 1), (2, 2), (1, 2), (0, 2), (-1, 2), (-2, 2), (-2, 1),
              (-2, 0), (-2, -1), (-2, -2), (-1, -2), (0, -2), (1, -2), (2, -2), (2, -1)]

PEN_DOWN = 1
PEN_UP = 2
OFFSET = 8
OFFSET_RUN = 9


def VectorByte(dx, dy):
    """The one-byte vector for an offset of whole units, or None when there is none."""
    for d, (ux, uy) in enumerate(DIRECTIONS):
        # Half steps sideways exist only for even lengths when staying on whole units.
        for length in range(1, 16):
            if ux * length == 2 * dx and uy * length == 2 * dy:
                if d % 2 == 1 and length % 2 == 1:
                    continue
                return length * 16 + d
    return None


_VECTOR_CACHE = {}


def _Vector(dx, dy):
    key = (dx, dy)
    if key not in _VECTOR_CACHE:
        _VECTOR_CACHE[key] = VectorByte(dx, dy)
    return _VECTOR_CACHE[key]


def _SplitOffset(dx, dy):
    """Splits an offset into pieces that fit signed bytes, along the same line."""
    steps = max(1, -(-max(abs(dx), abs(dy)) // 127))
    pieces = []
    px = py = 0
    for k in range(1, steps + 1):
        nx = _DivRound(dx * k, steps)
        ny = _DivRound(dy * k, steps)
        pieces.append((nx - px, ny - py))
        px, py = nx, ny
    return pieces


def _DivRound(a, b):
    q, r = divmod(a, b)
    return q + (1 if 2 * r >= b else 0)


def _EncodeDeltas(deltas):
    """Cheapest byte form of a sequence of non-zero offsets, all drawn (or all moved) alike.

    Each offset costs 1 byte as a vector or 3 bytes as code 8; a run under code 9
    costs 3 bytes plus 2 per offset. A small dynamic programme picks the cheapest mix.
    """
    n = len(deltas)
    single = [1 if _Vector(*d) is not None else 3 for d in deltas]
    best = [0] * (n + 1)
    choice = [None] * (n + 1)
    for i in range(1, n + 1):
        best[i] = best[i - 1] + single[i - 1]
        choice[i] = (i - 1, False)
        for j in range(i - 4, -1, -1):   # runs shorter than 4 never beat single codes
            cost = best[j] + 3 + 2 * (i - j)
            if cost < best[i]:
                best[i] = cost
                choice[i] = (j, True)
    parts = []
    i = n
    while i > 0:
        j, run = choice[i]
        parts.append((j, i, run))
        i = j
    out = bytearray()
    for j, i, run in reversed(parts):
        if run:
            out.append(OFFSET_RUN)
            for dx, dy in deltas[j:i]:
                out += bytes([dx & 0xFF, dy & 0xFF])
            out += b"\x00\x00"
        else:
            dx, dy = deltas[j]
            v = _Vector(dx, dy)
            if v is not None:
                out.append(v)
            else:
                out += bytes([OFFSET, dx & 0xFF, dy & 0xFF])
    return bytes(out)


def _Deltas(points, start):
    deltas = []
    x, y = start
    for px, py in points:
        dx, dy = px - x, py - y
        if dx or dy:
            deltas.extend(_SplitOffset(dx, dy))
        x, y = px, py
    return deltas


def EncodeGlyph(strokes, end):
    """Glyph data for polylines of integer points in font units, ending with the pen at `end`.

    Each polyline is one pen-down run; a run that starts where the previous one
    ended is drawn on without lifting the pen. Repeated points are dropped.
    """
    out = bytearray(b"\x00")
    pos = (0, 0)
    pen_down = True
    for stroke in strokes:
        pts = [stroke[0]] + [p for a, p in zip(stroke, stroke[1:]) if p != a]
        if len(pts) < 2:
            continue
        if pts[0] != pos:
            if pen_down:
                out.append(PEN_UP)
                pen_down = False
            out += _EncodeDeltas(_Deltas([pts[0]], pos))
        if not pen_down:
            out.append(PEN_DOWN)
            pen_down = True
        out += _EncodeDeltas(_Deltas(pts[1:], pts[0]))
        pos = pts[-1]
    if pos != tuple(end):
        if pen_down:
            out.append(PEN_UP)
        out += _EncodeDeltas(_Deltas([tuple(end)], pos))
    out.append(0)
    return bytes(out)


def _Signed(b):
    return b - 256 if b >= 128 else b


class GlyphError(Exception):
    pass


def DecodeGlyph(data, k):
    """Runs glyph data exactly as the program's reader does.

    Returns (strokes, end) in local units with scale k: strokes is a list of
    drawn polylines, end the final local point. Raises GlyphError when a code
    reaches past the end of the data or a code the shipped fonts must not
    contain appears.
    """
    x = y = 0
    pen = True
    flag = False
    strokes = []
    current = None
    i = 0
    n = len(data)

    def Need(count):
        if i + count > n:
            raise GlyphError("code at %d needs %d bytes, glyph has %d" % (i, count, n))

    def Step(dx, dy):
        nonlocal x, y, current
        nx, ny = x + dx, y + dy
        if pen:
            if current is None:
                current = [(x, y)]
                strokes.append(current)
            current.append((nx, ny))
        else:
            current = None
        x, y = nx, ny

    while i < n:
        g = data[i]
        if g == 0:
            i += 1
        elif g == 1:
            pen = True
            i += 1
        elif g == 2:
            pen = False
            i += 1
        elif g in (3, 4):
            Need(2)
            i += 2
            flag = False
        elif g == 8:
            Need(3)
            if not flag:
                Step(_Signed(data[i + 1]) * k, _Signed(data[i + 2]) * k)
            i += 3
            flag = False
        elif g == 9:
            i += 1
            while True:
                Need(2)
                dx, dy = _Signed(data[i]), _Signed(data[i + 1])
                i += 2
                if dx == 0 and dy == 0:
                    break
                if not flag:
                    Step(dx * k, dy * k)
            flag = False
        elif g == 14:
            flag = True
            i += 1
        elif g >= 15:
            length = ((g >> 4) * k) & 0xFFFF
            e = length // 2
            d = g & 15
            table = [(length, 0), (length, e), (length, length), (e, length), (0, length), (-e, length),
                     (-length, length), (-length, e), (-length, 0), (-length, -e), (-length, -length),
                     (-e, -length), (0, -length), (e, -length), (length, -length), (length, -e)]
            if flag:
                flag = False
            else:
                Step(*table[d])
            i += 1
        else:
            raise GlyphError("code %d at %d is not used by the shipped fonts" % (g, i))
    return strokes, (x, y)


def DrawnEdges(strokes, k=1):
    """The set of drawn pieces as pairs of end points in font units, without direction.

    Pieces along one straight line are cut at every point where some piece
    starts or ends, so that equal drawings compare equal however their runs
    are split.
    """
    pieces = []
    for s in strokes:
        pts = [(x // k, y // k) for x, y in s]
        for a, b in zip(pts, pts[1:]):
            if a != b:
                pieces.append((a, b))
    cuts = {p for a, b in pieces for p in (a, b)}
    out = set()
    for a, b in pieces:
        inner = sorted((p for p in cuts if p not in (a, b) and _Between(p, a, b)),
                       key=lambda p: (p[0] - a[0]) ** 2 + (p[1] - a[1]) ** 2)
        chain = [a] + inner + [b]
        for p, q in zip(chain, chain[1:]):
            out.add((min(p, q), max(p, q)))
    return out


def _Between(p, a, b):
    cross = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
    return (cross == 0 and min(a[0], b[0]) <= p[0] <= max(a[0], b[0])
            and min(a[1], b[1]) <= p[1] <= max(a[1], b[1]))
