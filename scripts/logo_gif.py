#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the start-screen picture (a footing over its stress bulb, 68 x 59)
and prints it as base64 GIF89a in lines of 76 characters, for app/logo.cpp.
With --ico FILE it writes the same picture as the Windows program icon
(app/boussinesq.ico) instead."""
import base64
import math
import struct
import sys

W, H = 68, 59
PALETTE = [
    (255, 255, 255), (96, 96, 96), (150, 110, 60), (0, 0, 128),
    (0, 40, 200), (40, 100, 240), (110, 160, 250), (190, 215, 255),
    (0, 0, 0), (255, 165, 0), (230, 230, 230), (255, 255, 255),
    (255, 255, 255), (255, 255, 255), (255, 255, 255), (255, 255, 255),
]


def pixel(x, y):
    ground = 14
    half, cx = 10.0, 33.5
    if 8 <= y < ground and abs(x - cx) <= half:        # the footing
        return 1
    if y == ground:                                     # the ground line
        return 2
    if y < ground:
        return 10 if y < 3 else 0
    z = (y - ground) + 0.5
    t1 = math.atan((x - cx + half) / z)
    t2 = math.atan((x - cx - half) / z)
    s = (t1 - t2 + math.sin(t1) * math.cos(t1) - math.sin(t2) * math.cos(t2)) / math.pi
    for level, colour in ((0.8, 3), (0.6, 4), (0.4, 5), (0.25, 6), (0.12, 7)):
        if s >= level:
            return colour
    return 0


def lzw(indices, min_size=4):
    # Fixed 5-bit codes: a clear code before the table would grow a bit.
    clear, end = 1 << min_size, (1 << min_size) + 1
    codes, run = [], 0
    for i in indices:
        if run == 0:
            codes.append(clear)
        codes.append(i)
        run = (run + 1) % 14
    codes.append(end)
    out, acc, bits = bytearray(), 0, 0
    for c in codes:
        acc |= c << bits
        bits += min_size + 1
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc & 0xFF)
    return bytes(out)


def gif():
    data = bytearray(b"GIF89a")
    data += W.to_bytes(2, "little") + H.to_bytes(2, "little") + bytes([0xF3, 0, 0])
    for r, g, b in PALETTE:
        data += bytes([r, g, b])
    data += b"," + bytes(4) + W.to_bytes(2, "little") + H.to_bytes(2, "little") + b"\x00"
    data += b"\x04"
    body = lzw([pixel(x, y) for y in range(H) for x in range(W)])
    for i in range(0, len(body), 255):
        chunk = body[i:i + 255]
        data += bytes([len(chunk)]) + chunk
    data += b"\x00;"
    return bytes(data)


def ico(sizes=(16, 32, 48, 64)):
    # 32-bit DIB entries, the logo centred on a transparent square: every
    # Windows version reads them.
    side = max(W, H)
    entries, images = [], []
    for n in sizes:
        rows = []
        for y in reversed(range(n)):  # DIBs are stored bottom-up
            row = bytearray()
            for x in range(n):
                sx = int((x + 0.5) * side / n) - (side - W) // 2
                sy = int((y + 0.5) * side / n) - (side - H) // 2
                if 0 <= sx < W and 0 <= sy < H:
                    r, g, b = PALETTE[pixel(sx, sy)]
                    row += bytes([b, g, r, 255])
                else:
                    row += bytes(4)
            rows.append(bytes(row))
        mask_row = bytes(((n + 31) // 32) * 4)
        body = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
        body += b"".join(rows) + mask_row * n
        images.append(body)
    offset = 6 + 16 * len(sizes)
    for n, body in zip(sizes, images):
        entries.append(struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(body), offset))
        offset += len(body)
    return struct.pack("<HHH", 0, 1, len(sizes)) + b"".join(entries) + b"".join(images)


if len(sys.argv) == 3 and sys.argv[1] == "--ico":
    with open(sys.argv[2], "wb") as f:
        f.write(ico())
else:
    text = base64.b64encode(gif()).decode()
    print("\n".join(text[i:i + 76] for i in range(0, len(text), 76)))
