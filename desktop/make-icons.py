#!/usr/bin/env python3
"""Makes the desktop's icons from the terminal's own icon, resources/images/AppIcon.png.

The icon is drawn on a grid: a blue square with rounded corners and white blocks for the letters. The scalable
icon is that drawing in vector form, the square's bounds and corner radius read from its edge and each run of
white pixels a rectangle; the hicolor sizes are rendered from it with rsvg-convert (librsvg2-bin).
Run it again after the icon changes: desktop/make-icons.py
"""
import os
import struct
import subprocess
import sys
import zlib

APP_ID = "org.kqterminal.KQTerminal"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "resources", "images", "AppIcon.png")


def read_rgba_png(path):
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                sys.exit("make-icons: the icon must be 8-bit RGBA, not interlaced")
        elif kind == b"IDAT":
            idat += body
    raw, stride, rows, prev, i = zlib.decompress(idat), width * 4, [], bytearray(width * 4), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1 : i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b, c = prev[x], (prev[x - 4] if x >= 4 else 0)
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, [[tuple(row[x * 4 : x * 4 + 4]) for x in range(width)] for row in rows]


def scalable_icon(width, height, pixels):
    opaque = [(x, y) for y in range(height) for x in range(width) if pixels[y][x][3] == 255]
    left, top = min(x for x, _ in opaque), min(y for _, y in opaque)
    right, bottom = max(x for x, _ in opaque) + 1, max(y for _, y in opaque) + 1
    # The corners are drawn with the radius that leaves the top row's first fully covered pixel where it is.
    first = min(x for x, y in opaque if y == top)
    radius = first - left + 1
    fill = pixels[top + radius][left + radius][:3]
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">',
        f'  <rect x="{left}" y="{top}" width="{right - left}" height="{bottom - top}" rx="{radius}" '
        f'fill="#{fill[0]:02x}{fill[1]:02x}{fill[2]:02x}"/>',
        '  <g fill="#ffffff">',
    ]
    for y in range(height):
        x = 0
        while x < width:
            if pixels[y][x] == (255, 255, 255, 255):
                start = x
                while x < width and pixels[y][x] == (255, 255, 255, 255):
                    x += 1
                parts.append(f'    <rect x="{start}" y="{y}" width="{x - start}" height="1"/>')
            else:
                x += 1
    parts += ["  </g>", "</svg>", ""]
    return "\n".join(parts)


def main():
    width, height, pixels = read_rgba_png(SOURCE)
    icons = os.path.join(HERE, "icons", "hicolor")
    svg = os.path.join(icons, "scalable", "apps", APP_ID + ".svg")
    os.makedirs(os.path.dirname(svg), exist_ok=True)
    with open(svg, "w") as out:
        out.write(scalable_icon(width, height, pixels))
    for size in SIZES:
        png = os.path.join(icons, f"{size}x{size}", "apps", APP_ID + ".png")
        os.makedirs(os.path.dirname(png), exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png, svg], check=True)


if __name__ == "__main__":
    main()
