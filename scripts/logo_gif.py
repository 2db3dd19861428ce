#!/usr/bin/env python3
"""Draws the start-screen picture (a footing over its stress bulb, 68 x 59)
and prints it as base64 GIF89a in lines of 76 characters, for app/logo.cpp."""
import base64
import math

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


text = base64.b64encode(gif()).decode()
print("\n".join(text[i:i + 76] for i in range(0, len(text), 76)))
