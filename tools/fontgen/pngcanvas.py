"""A tiny greyscale canvas that draws thick lines and writes itself as a PNG (stdlib only)."""

import struct
import zlib


class Canvas:
    def __init__(self, width, height, background=255):
        self.width = width
        self.height = height
        self.pixels = bytearray([background]) * (width * height)

    def dot(self, x, y, radius, ink=0):
        r2 = radius * radius + radius
        for dy in range(-radius, radius + 1):
            yy = y + dy
            if yy < 0 or yy >= self.height:
                continue
            row = yy * self.width
            for dx in range(-radius, radius + 1):
                xx = x + dx
                if 0 <= xx < self.width and dx * dx + dy * dy <= r2:
                    self.pixels[row + xx] = ink

    def line(self, x0, y0, x1, y1, radius=0, ink=0):
        """Bresenham line between integer pixel centres, stamped with a disc of the given radius."""
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            if radius:
                self.dot(x0, y0, radius, ink)
            elif 0 <= x0 < self.width and 0 <= y0 < self.height:
                self.pixels[y0 * self.width + x0] = ink
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rect(self, x0, y0, x1, y1, ink=200):
        self.line(x0, y0, x1, y0, 0, ink)
        self.line(x1, y0, x1, y1, 0, ink)
        self.line(x1, y1, x0, y1, 0, ink)
        self.line(x0, y1, x0, y0, 0, ink)

    def save(self, path):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            raw += self.pixels[y * self.width:(y + 1) * self.width]

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 0, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", header))
            out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
            out.write(chunk(b"IEND", b""))
