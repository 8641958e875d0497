"""Draws text with the two stroke fonts the way the program's HP-GL reader does.

Used to check and preview the fonts without the program: the glyph codes are
run by strokecode.DecodeGlyph, placed in the label's cell with the character
height and direction, and recorded as Move/Draw segments by the stroke pen.
"""

import math

from strokecode import DecodeGlyph

PI = 3.14159265359


def RoundHalfAway(v):
    return int(math.floor(abs(v) + 0.5)) * (1 if v >= 0 else -1)


class TextReader:
    def __init__(self, hz, en):
        self.hz = hz
        self.en = en
        self.segments = []          # drawn polylines in plotter units
        self._current = (0, 0)
        self._last = (1, 0)

    def _MoveTo(self, p):
        self._current = p
        self._last = (p[0] + 1, p[1])

    def _LineTo(self, p):
        if self._last != self._current or self._current[0] <= 0 or self._current[1] <= 0:
            self.segments.append([self._current])
        self.segments[-1].append(p)
        self._current = p
        self._last = p

    def DrawText(self, x0, y0, text, height_cm, direction_deg):
        """Draws the bytes `text` with the top-left corner of the first cell at (x0, y0)."""
        below, above = self.en.header["below"], self.en.header["above"]
        hz_height, hz_advance = self.hz.header["height"], self.hz.header["advance"]
        full = (below + above) * hz_height
        h = full / (height_cm * 400)
        d = direction_deg * PI / 180
        s, c = math.sin(d), math.cos(d)

        def Place(x, y):
            return (x0 + RoundHalfAway((x * c - (y - full) * s) / h),
                    y0 + RoundHalfAway((x * s + (y - full) * c) / h))

        advance = 0
        i = 0
        while i < len(text):
            b = text[i]
            if b >= 0x80 and i + 1 < len(text):
                rec = self.hz.by_code.get(b * 256 + text[i + 1])
                if rec is not None and rec.length:
                    self._Glyph(self.hz.Data(rec), below + above, advance, Place)
                advance += (below + above) * hz_advance
                i += 2
                continue
            rec = self.en.by_code.get(b)
            if rec is not None and rec.length:
                self._Glyph(self.en.Data(rec), hz_height, advance, Place)
                advance += rec.width * hz_height
            else:
                advance += self.en.records[0].width * hz_height
            i += 1

    def _Glyph(self, data, k, advance, Place):
        strokes, _ = DecodeGlyph(data, k)
        # DecodeGlyph starts every glyph at (0, 0) with the pen down, as the reader does.
        self._MoveTo(Place(advance, 0))
        for s in strokes:
            self._MoveTo(Place(advance + s[0][0], s[0][1]))
            for x, y in s[1:]:
                self._LineTo(Place(advance + x, y))
