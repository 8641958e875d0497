"""Writes and reads the two stroke font files (all numbers little-endian).

fon_hz.bin: advance u16, height u16, N u32, N records (code u16, length u16,
offset u32) sorted by code, then glyph data.
fon_en.bin: height words u16 u16, a third word u16, N u32, N records (code u16,
length u16, advance width u16, offset u32) sorted by code, then glyph data.
"""

import struct

HZ_ADVANCE = 16
HZ_HEIGHT = 16
EN_HEIGHT_BELOW = 4
EN_HEIGHT_ABOVE = 22
EN_THIRD = 7


class FontError(Exception):
    pass


def BuildHz(glyphs, trailer=b""):
    """glyphs: {code: data bytes}. Empty data gives a record of length 0.

    `trailer` follows the glyph data; no record points at it.
    """
    codes = sorted(glyphs)
    header = struct.pack("<HHI", HZ_ADVANCE, HZ_HEIGHT, len(codes))
    offset = len(header) + 8 * len(codes)
    index = bytearray()
    body = bytearray()
    for code in codes:
        data = glyphs[code]
        index += struct.pack("<HHI", code, len(data), offset + len(body))
        body += data
    return header + bytes(index) + bytes(body) + trailer


def BuildEn(glyphs):
    """glyphs: {code: (advance width, data bytes)}."""
    codes = sorted(glyphs)
    header = struct.pack("<HHHI", EN_HEIGHT_BELOW, EN_HEIGHT_ABOVE, EN_THIRD, len(codes))
    offset = len(header) + 10 * len(codes)
    index = bytearray()
    body = bytearray()
    for code in codes:
        width, data = glyphs[code]
        index += struct.pack("<HHHI", code, len(data), width, offset + len(body))
        body += data
    return header + bytes(index) + bytes(body)


class Record:
    def __init__(self, code, length, width, offset):
        self.code = code
        self.length = length
        self.width = width
        self.offset = offset


class Font:
    """A parsed font file: header numbers, index records and the raw bytes."""

    def __init__(self, raw, header, records):
        self.raw = raw
        self.header = header
        self.records = records
        self.by_code = {r.code: r for r in records}

    def Data(self, record):
        return self.raw[record.offset:record.offset + record.length]


def ParseHz(raw):
    if len(raw) < 8:
        raise FontError("two-byte font shorter than its header")
    advance, height, n = struct.unpack_from("<HHI", raw, 0)
    if len(raw) < 8 + 8 * n:
        raise FontError("two-byte font shorter than its index")
    records = [Record(*_HzRecord(raw, 8 + 8 * i)) for i in range(n)]
    return Font(raw, {"advance": advance, "height": height, "n": n}, records)


def _HzRecord(raw, pos):
    code, length, offset = struct.unpack_from("<HHI", raw, pos)
    return code, length, 0, offset


def ParseEn(raw):
    if len(raw) < 10:
        raise FontError("single-byte font shorter than its header")
    below, above, third, n = struct.unpack_from("<HHHI", raw, 0)
    if len(raw) < 10 + 10 * n:
        raise FontError("single-byte font shorter than its index")
    records = []
    for i in range(n):
        code, length, width, offset = struct.unpack_from("<HHHI", raw, 10 + 10 * i)
        records.append(Record(code, length, width, offset))
    return Font(raw, {"below": below, "above": above, "third": third, "n": n}, records)
