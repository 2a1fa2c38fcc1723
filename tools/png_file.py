"""Writes 8-bit PNG files with the standard library alone, for the image-drawing scripts here."""
import os
import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, rows, alpha=False):
    """rows: one bytes object per line, 3 (RGB) or 4 (RGBA, with alpha) bytes a pixel."""
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    colour_type = 6 if alpha else 2
    png = (b"\x89PNG\r\n\x1a\n"
           + _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
           + _chunk(b"IDAT", zlib.compress(raw, 9))
           + _chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)
