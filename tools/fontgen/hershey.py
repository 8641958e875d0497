"""Reads Hershey fonts in the James Hurt ".jhf" text form.

Every glyph is one record: a 5-column glyph number, a 3-column count of
coordinate pairs, then the pairs as characters offset from 'R'. The first pair
is the left and right side bearing; " R" lifts the pen. Long records may be
wrapped onto following lines. Hershey's Y axis points down.
"""


class Glyph:
    def __init__(self, left, right, strokes):
        self.left = left          # left bearing, source units
        self.right = right        # right bearing
        self.strokes = strokes    # list of polylines [(x, y), ...], Y down

    @property
    def width(self):
        return self.right - self.left


def ReadJhf(path):
    """Returns the glyphs of a .jhf file in file order."""
    with open(path, "r", encoding="latin-1") as f:
        lines = [ln.rstrip("\r\n") for ln in f]
    glyphs = []
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip():
            continue
        count = int(line[5:8])
        body = line[8:]
        while len(body) < 2 * count and i < len(lines):
            body += lines[i]
            i += 1
        glyphs.append(_ParseBody(body[:2 * count]))
    return glyphs


def _ParseBody(body):
    left = ord(body[0]) - ord("R")
    right = ord(body[1]) - ord("R")
    strokes = []
    current = []
    for k in range(2, len(body), 2):
        pair = body[k:k + 2]
        if pair == " R":
            if current:
                strokes.append(current)
            current = []
            continue
        current.append((ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")))
    if current:
        strokes.append(current)
    return Glyph(left, right, [s for s in strokes if s])
