#!/usr/bin/env python3
"""Re-encodes 8-bit RGB/RGBA PNGs smaller, in place: per row the filter with the smallest sum
of absolute bytes, then zlib at level 9. Lossless; standard library only. Left out: palettes,
16-bit, interlaced images (left as they are, with a note)."""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    pos = len(SIGNATURE)
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + (0, a, b, (a + b) >> 1, paeth(a, b, c))[kind]) & 0xFF
        rows.append(line)
        prev = line
    return rows


def refilter(rows, bpp):
    out, prev = bytearray(), bytearray(len(rows[0]))
    for line in rows:
        left = bytes(bpp) + bytes(line[:-bpp])
        up_left = bytes(bpp) + bytes(prev[:-bpp])
        candidates = [
            bytes(line),
            bytes((x - a) & 0xFF for x, a in zip(line, left)),
            bytes((x - b) & 0xFF for x, b in zip(line, prev)),
            bytes((x - ((a + b) >> 1)) & 0xFF for x, a, b in zip(line, left, prev)),
            bytes((x - paeth(a, b, c)) & 0xFF for x, a, b, c in zip(line, left, prev, up_left)),
        ]
        # Small signed residues compress best.
        best = min(range(5), key=lambda k: sum(v if v < 128 else 256 - v for v in candidates[k]))
        out.append(best)
        out += candidates[best]
        prev = line
    return bytes(out)


def squeeze(path):
    data = open(path, "rb").read()
    if not data.startswith(SIGNATURE):
        sys.exit(f"png_squeeze: {path} is not a PNG")
    parts = list(chunks(data))
    header = parts[0][1]
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or colour not in (2, 6) or interlace:
        print(f"png_squeeze: {path}: not 8-bit RGB/RGBA, left as it is")
        return
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    packed = zlib.compress(refilter(unfilter(raw, width, height, bpp), bpp), 9)
    out = SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", packed) + chunk(b"IEND", b"")
    if len(out) < len(data):
        open(path, "wb").write(out)
    print(f"{path}: {len(data)} -> {min(len(out), len(data))} bytes")


if __name__ == "__main__":
    for name in sys.argv[1:]:
        squeeze(name)
