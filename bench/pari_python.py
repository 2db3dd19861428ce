#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The script peer: the same results run as a user might write it with Python
and Pillow - the stress grid, a 600 x 600 diagram with the same 141 texts and
129 lines, saved as intelaiata.jpg, handed to the desktop's opener, and a
results section of the same size appended to the report. Prints the mean time
of one run over N runs (default 50). Usage: pari_python.py FOLDER [N]

With --serie CASES FILE: a series as a script would write it, every case's
grid and a section of the same size appended to one report, synced once,
one picture of the last case, and the table of the cells as CSV.
Usage: pari_python.py --serie FOLDER CASES_FILE"""
import math
import os
import subprocess
import sys
import time

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"


def grid(C, B, D, qc, pa=3):
    l = D / pa
    edges = [C, C + D, C + 2 * D]
    xs = [edges[s] + k * l for s in range(3) for k in range(pa + 1 if s == 2 else pa)]
    zec = (pa * 2.2 * B) / 13 if (B <= 0.6 or D <= 60) else (pa * 1.3 * B) / 13
    zs = [j * zec for j in range(1, 14)]
    rows = []
    for z in zs[:12]:
        row = []
        for a, x in enumerate(xs):
            if a < 2 * pa:
                beta = math.atan((C + D - x) / z)
                tot = math.atan((C + 2 * D - x) / z)
            else:
                b = x - (C + 2 * D)
                beta = math.atan(b / z)
                tot = math.atan((b + D) / z)
            alfa = tot - beta
            s = qc / math.pi * (alfa + math.sin(alfa) * math.cos(alfa + 2 * beta))
            row.append((math.degrees(alfa), math.degrees(beta), s))
        rows.append(row)
    return xs, zs, zec, rows


def picture(folder, C, B, D, qc, hf=0.2):
    """The diagram saved and synced; its path and the grid."""
    xs, zs, zec, rows = grid(C, B, D, qc)
    h = zec * 13 * 1.5
    xm = 1.2 * C + 2 * D + 2 * B + C
    k = zs[12] * 1.4 / h
    px = lambda x: x * 600 / xm
    py = lambda y: 600 * (h - y) / h
    img = Image.new("RGB", (600, 600), "white")
    d = ImageDraw.Draw(img)
    small = ImageFont.truetype(FONT, int(2.0 * xm / B))
    big = ImageFont.truetype(FONT, 20)
    d.text((px(C), py(0.96 * h)), "DISTRIBUZIONE DELLE TENSIONI", font=big, fill="blue")
    d.text((px(C), py(0.93 * h)), "TEORIA DI BOUSSINESQ", font=big, fill="blue")
    for r in range(12):
        y = (zs[12 - r - 1] + hf) * k
        for m, x in enumerate(xs):
            d.text((px(x), py(y)), "%0.3f" % rows[r][m][2], font=small, fill="blue")
            d.line([(px(x), py(y)), (px(x + 0.03 * C), py(y))], fill="blue", width=4)
        d.text((px(0.6 * C), py(y)), "%0.2f" % zs[r], font=small, fill="black")
    d.line([(px(C), py((zs[12] + zec + hf) * k)), (px(C + 3 * D), py((zs[12] + zec + hf) * k))], fill="blue", width=4)
    for i in range(9):
        d.text((px(C + D), py((zs[12] + zec + hf + 0.1 * i) * k)), "FONDAZIONE", font=small, fill="black")
        d.line([(px(C + i * D / 3), py(0)), (px(C + i * D / 3), py(1))], fill="blue", width=1)
    path = os.path.join(folder, "intelaiata.jpg")
    img.save(path + ".tmp", "JPEG")
    with open(path + ".tmp", "rb+") as f:
        os.fdatasync(f.fileno())
    os.replace(path + ".tmp", path)
    return path, rows


def run(folder, C=1.0, B=1.0, D=1.0, qc=1.0, hf=0.2):
    path, rows = picture(folder, C, B, D, qc, hf)
    subprocess.Popen(["xdg-open", path])
    cells = "".join("<td>%0.2f</td>" % v for row in rows for c in row for v in (c[0], c[1])) * 4
    with open(os.path.join(folder, "rel.html"), "a", encoding="utf-8") as f:
        f.write("<table>" + cells[:30000] + "</table>")
        f.flush()
        os.fdatasync(f.fileno())


def serie(folder, cases_file):
    cases = []
    with open(cases_file) as f:
        for line in f:
            if line.strip() and not line.strip().startswith("#"):
                cases.append(tuple(float(v) for v in line.split(";")))
    start = time.perf_counter()
    with open(os.path.join(folder, "studio.html"), "w", encoding="utf-8") as report, open(
        os.path.join(folder, "t.csv"), "w", encoding="utf-8"
    ) as table:
        table.write("caso,base,ammorsamento,tensione,x,z,sigma\n")
        for n, (b, d, q) in enumerate(cases, 1):
            xs, zs, zec, rows = grid(b, b, d, q)
            cells = "".join("<td>%0.2f</td>" % v for row in rows for c in row for v in (c[0], c[1])) * 4
            report.write("<table>" + cells[:30000] + "</table>")
            for r in range(12):
                for a, x in enumerate(xs):
                    table.write("%d,%r,%r,%r,%r,%r,%0.3f\n" % (n, b, d, q, x - 0.7, zs[r], rows[r][a][2]))
        report.flush()
        os.fdatasync(report.fileno())
    b, d, q = cases[-1]
    picture(folder, b, b, d, q)
    print("pari Python, serie di %d casi: %.2f s" % (len(cases), time.perf_counter() - start))


def main():
    if sys.argv[1] == "--serie":
        serie(sys.argv[2], sys.argv[3])
        return
    folder = sys.argv[1]
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    start = time.perf_counter()
    for _ in range(n):
        run(folder)
    mean = (time.perf_counter() - start) / n
    print("pari Python/Pillow: %.1f ms a esecuzione, media su %d" % (mean * 1000, n))


main()
