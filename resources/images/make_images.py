#!/usr/bin/env python3
"""Draws the terminal's simple interface images and writes the image tables.

Every image key the screens name gets a small icon, drawn here from a few shapes so that the pictures can
be made again and changed in one place. Monochrome icons come twice: dark grey for the white skin (asset
"<name>") and light grey for the black skins (asset "<name>_black"); coloured ones serve both skins. The
image tables "WhiteImage" and "BlackImage" in resources/strings map each key to its asset.

Run from anywhere: python3 resources/images/make_images.py (add "--tables FOLDER" to write only the tables there)
"""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
STRINGS = os.path.join(HERE, "..", "strings")
SS = 4  # supersampling per axis

WHITE_INK = (0x5B, 0x64, 0x70)
BLACK_INK = (0x9A, 0xA1, 0xAB)
ACCENT = (0x2A, 0x72, 0xD8)
PANE_TAB_GREY = (0x8A, 0x93, 0x9E)


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


class Canvas:
    """Shapes are tests on a point in image coordinates (y down); each pixel takes SS×SS samples."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.layers = []  # (test, colour, alpha)

    def add(self, test, colour, alpha=1.0):
        self.layers.append((test, colour, alpha))
        return self

    def render(self):
        out = []
        for py in range(self.h):
            for px in range(self.w):
                r = g = b = a = 0.0
                for sy in range(SS):
                    for sx in range(SS):
                        x, y = px + (sx + 0.5) / SS, py + (sy + 0.5) / SS
                        cr = cg = cb = ca = 0.0
                        for test, colour, alpha in self.layers:
                            if test(x, y):
                                # "over" compositing, premultiplied
                                cr = colour[0] * alpha + cr * (1 - alpha)
                                cg = colour[1] * alpha + cg * (1 - alpha)
                                cb = colour[2] * alpha + cb * (1 - alpha)
                                ca = alpha + ca * (1 - alpha)
                        r, g, b, a = r + cr, g + cg, b + cb, a + ca
                n = SS * SS
                a /= n
                if a <= 0:
                    out.append((0, 0, 0, 0))
                else:
                    out.append((round(r / n / a), round(g / n / a), round(b / n / a), round(a * 255)))
        return out

    def save(self, name):
        write_png(os.path.join(HERE, name + ".png"), self.w, self.h, self.render())


# --- Shapes


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, t):
    return lambda x, y: (r - t) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded(x0, y0, x1, y1, rad):
    def test(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + rad), x1 - rad)
        cy = min(max(y, y0 + rad), y1 - rad)
        return (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad
    return test


def frame(x0, y0, x1, y1, t, rad=0):
    outer, inner = rounded(x0, y0, x1, y1, rad), rounded(x0 + t, y0 + t, x1 - t, y1 - t, max(rad - t, 0))
    return lambda x, y: outer(x, y) and not inner(x, y)


def segment(ax, ay, bx, by, t):
    def test(x, y):
        dx, dy = bx - ax, by - ay
        k = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return (x - ax - k * dx) ** 2 + (y - ay - k * dy) ** 2 <= (t / 2) ** 2
    return test


def polygon(points):
    def test(x, y):
        inside = False
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[i - 1]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                inside = not inside
        return inside
    return test


def union(*tests):
    return lambda x, y: any(t(x, y) for t in tests)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def star(cx, cy, r_out, r_in):
    pts = []
    for i in range(10):
        ang = -math.pi / 2 + i * math.pi / 5
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return polygon(pts)


# A 5×7 pixel font for the few letters the badges carry.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "?": ["01110", "10001", "00001", "00010", "00100", "00000", "00100"],
}


def text(s, cx, cy, cell):
    """Letters of the pixel font centred on (cx, cy), each dot `cell` wide."""
    width = len(s) * 6 * cell - cell
    # Whole-pixel cells on whole pixels keep the letters crisp.
    x0, y0 = round(cx - width / 2), round(cy - 3.5 * cell)
    def test(x, y):
        col, row = int((x - x0) // cell), int((y - y0) // cell)
        if x < x0 or y < y0 or row >= 7:
            return False
        index, dot = divmod(col, 6)
        if index >= len(s) or dot == 5:
            return False
        return GLYPHS[s[index]][row][dot] == "1"
    return test


# --- The icons: name → (size, draw(canvas, ink)); draw adds layers in the given ink.


def arrow(direction, c, ink):
    s = c.w
    m = s / 2
    pts = {"down": [(m - 7, m - 3), (m + 7, m - 3), (m, m + 5)],
           "up": [(m - 7, m + 3), (m + 7, m + 3), (m, m - 5)],
           "right": [(m - 3, m - 7), (m - 3, m + 7), (m + 5, m)],
           "left": [(m + 3, m - 7), (m + 3, m + 7), (m - 5, m)]}[direction]
    c.add(polygon(pts), ink)


def chevron(direction, c, ink):
    m = c.w / 2
    dx = -3 if direction == "left" else 3
    c.add(union(segment(m - dx, m - 6, m + dx, m, 2.4), segment(m + dx, m, m - dx, m + 6, 2.4)), ink)


def edge_shade(side, c, ink):
    """The fade over a tab strip's edge: clear on the strip's side, the skin's background at the edge, so
    that a tab running under it fades out rather than being drawn over."""
    background = (0xFF, 0xFF, 0xFF) if ink == WHITE_INK else (0x16, 0x18, 0x1C)
    for i in range(c.w):
        fade = (i + 0.5) / c.w
        c.add(rect(i, 0, i + 1, c.h), background, fade if side == "right" else 1 - fade)


def badge(letters, colour):
    def draw(c, ink):
        c.add(rounded(1, 1, c.w - 1, c.h - 1, 3), colour)
        c.add(text(letters, c.w / 2, c.h / 2, 1), (255, 255, 255))
    return draw


def round_badge(letters, colour):
    def draw(c, ink):
        c.add(circle(c.w / 2, c.h / 2, c.w / 2 - 1), colour)
        c.add(text(letters, c.w / 2, c.h / 2, 2 if c.w >= 24 else 1), (255, 255, 255))
    return draw


def lighter(colour, amount=0.25):
    return tuple(round(v + (255 - v) * amount) for v in colour)


def draw_eye(c, ink):
    m = c.w / 2
    outer = lambda x, y: ((x - m) / 10) ** 2 + ((y - m) / 6) ** 2 <= 1
    inner = lambda x, y: ((x - m) / 8.4) ** 2 + ((y - m) / 4.4) ** 2 <= 1
    c.add(minus(outer, inner), ink).add(circle(m, m, 3), ink)


def draw_lock(c, ink):
    m = c.w / 2
    c.add(rounded(m - 7, m - 1, m + 7, m + 9, 2), ink)
    c.add(minus(ring(m, m - 3, 5, 2), rect(0, m - 1, c.w, c.h)), ink)
    c.add(rect(m - 7 + 5, m - 1, m + 2, m - 1), ink)
    c.add(union(segment(m - 5, m - 3, m - 5, m, 2), segment(m + 5, m - 3, m + 5, m, 2)), ink)


def draw_feature_tiles(c, ink):
    # Four rounded tiles: the feature bar's launcher.
    for x0, y0 in ((3, 3), (11, 3), (3, 11), (11, 11)):
        c.add(rounded(x0, y0, x0 + 6, y0 + 6, 1.5), ink)


def draw_person(c, ink):
    m = c.w / 2
    c.add(circle(m, m - 4, 4.5), ink)
    c.add(minus(circle(m, m + 12, 9), rect(0, m + 10, c.w, c.h)), ink)


def draw_person_circle(c, ink):
    m = c.w / 2
    c.add(ring(m, m, m - 1, 1.6), ink)
    c.add(circle(m, m - 3, 3.6), ink)
    c.add(lambda x, y: circle(m, m + 9, 7.5)(x, y) and circle(m, m, m - 1)(x, y), ink)


def draw_globe(c, ink):
    m = c.w / 2
    c.add(ring(m, m, 9, 1.6), ink)
    c.add(lambda x, y: abs(((x - m) / 4) ** 2 + ((y - m) / 9) ** 2 - 1) < 0.3, ink)
    c.add(union(rect(m - 9, m - 0.8, m + 9, m + 0.8), rect(m - 0.8, m - 9, m + 0.8, m + 9)), ink)


def draw_moon(c, ink):
    m = c.w / 2
    c.add(minus(circle(m, m, 8), circle(m + 4, m - 3, 7)), ink)


def draw_sun(c, ink):
    m = c.w / 2
    c.add(circle(m, m, 4.5), ink)
    for i in range(8):
        a = i * math.pi / 4
        c.add(segment(m + 7 * math.cos(a), m + 7 * math.sin(a), m + 10 * math.cos(a), m + 10 * math.sin(a), 2), ink)


def draw_tag(filled):
    def draw(c, ink):
        pts = [(3, 5), (14, 5), (21, 12), (14, 19), (3, 19)]
        shape = polygon(pts)
        if not filled:
            shape = minus(shape, polygon([(5, 7), (13.2, 7), (18.2, 12), (13.2, 17), (5, 17)]))
        c.add(minus(shape, circle(8, 12, 1.8)) if filled else shape, ink)
        if not filled:
            c.add(circle(8, 12, 1.6), ink)
    return draw


def draw_levels(count):
    def draw(c, ink):
        rows = min(count, 5)
        cols = 1 if count <= 5 else 2
        for col in range(cols):
            for row in range(rows):
                x0 = 4 + col * 9 if cols == 2 else 6
                x1 = x0 + (7 if cols == 2 else 12)
                y0 = 3 + row * 4
                c.add(rect(x0, y0, x1, y0 + 2.2), ink)
    return draw


def draw_star(filled):
    def draw(c, ink):
        m = c.w / 2
        shape = star(m, m + 1, 10, 4.2)
        c.add(shape if filled else minus(shape, star(m, m + 1, 7, 2.8)), ink)
    return draw


def draw_share(c, ink):
    a, b, d = (17, 6), (7, 12), (17, 18)
    c.add(union(segment(*a, *b, 1.6), segment(*b, *d, 1.6)), ink)
    for p in (a, b, d):
        c.add(circle(*p, 3), ink)


def draw_plus_circle(colour):
    def draw(c, ink):
        m = c.w / 2
        c.add(circle(m, m, m - 1), colour)
        c.add(union(rect(m - 6, m - 1.2, m + 6, m + 1.2), rect(m - 1.2, m - 6, m + 1.2, m + 6)), (255, 255, 255))
    return draw


def draw_step(plus):
    def draw(c, ink):
        m = c.w / 2
        c.add(frame(2, 2, c.w - 2, c.h - 2, 1.6, 3), ink)
        c.add(rect(m - 5, m - 1, m + 5, m + 1), ink)
        if plus:
            c.add(rect(m - 1, m - 5, m + 1, m + 5), ink)
    return draw


def draw_broken_picture(c, ink):
    c.add(frame(2, 4, 22, 20, 1.6, 2), ink)
    c.add(union(segment(8, 9, 16, 15, 2), segment(16, 9, 8, 15, 2)), ink)


def draw_picture(c, ink):
    c.add(frame(2, 4, 22, 20, 1.6, 2), ink)
    c.add(polygon([(4, 18), (10, 10), (14, 15), (17, 12), (20, 18)]), ink)
    c.add(circle(16, 8.5, 1.8), ink)


def draw_news_page(c, ink):
    # A page of text: the news list's header icon.
    c.add(frame(1.5, 1.5, c.w - 1.5, c.h - 1.5, 1.2, 1.5), ink)
    for y in (5, 8, 11):
        c.add(rect(4, y, c.w - 4, y + 1.2), ink)


def draw_notice_page(c, ink):
    # A page with a mark of attention: the announcement list's header icon.
    c.add(frame(1.5, 1.5, c.w - 1.5, c.h - 1.5, 1.2, 1.5), ink)
    c.add(rect(c.w / 2 - 0.8, 4, c.w / 2 + 0.8, 9.5), ink)
    c.add(circle(c.w / 2, 12, 1.1), ink)


def draw_building(colour):
    def draw(c, ink):
        c.add(polygon([(3, 9), (12, 3), (21, 9)]), colour)
        for x in (5, 10.5, 16):
            c.add(rect(x, 10, x + 3, 18), colour)
        c.add(rect(3, 19, 21, 21), colour)
    return draw


def draw_fullscreen(c, ink):
    for (x, y, sx, sy) in ((3, 3, 1, 1), (21, 3, -1, 1), (3, 21, 1, -1), (21, 21, -1, -1)):
        c.add(union(segment(x, y, x + 6 * sx, y, 2), segment(x, y, x, y + 6 * sy, 2)), ink)


def draw_clock(colour):
    def draw(c, ink):
        m = c.w / 2
        c.add(circle(m, m, m - 1), colour)
        c.add(union(segment(m, m, m, m - 6, 2), segment(m, m, m + 4, m + 2, 2)), (255, 255, 255))
    return draw


def draw_dot(colour):
    def draw(c, ink):
        c.add(circle(c.w / 2, c.h / 2, c.w / 2 - 2), colour)
    return draw


def draw_checkbox(c, ink):
    c.add(frame(4, 4, 20, 20, 1.6, 2), ink)


def draw_checkbox_ticked(c, ink):
    # The ticked box beside box_unselection: the same square, filled, with a white tick.
    c.add(rounded(4, 4, 20, 20, 2), (0x30, 0x8F, 0xFF))
    c.add(union(segment(8, 12.4, 11, 15.5, 2), segment(11, 15.5, 16.5, 8.8, 2)), (255, 255, 255))


def draw_small_arrow(colour=None):
    # The drop-down arrow of the chart's period tabs, right of the title.
    def draw(c, ink):
        c.add(polygon([(2, 4), (10, 4), (6, 9)]), colour or ink)
    return draw


def draw_slogan(c, ink):
    c.add(rounded(0, 0, c.w, c.h, 4), ACCENT)
    c.add(text("KQ", 14, c.h / 2, 2), (255, 255, 255))
    for i in range(3):
        c.add(rect(30, 6 + i * 5, 30 + 70 - i * 16, 8 + i * 5), (255, 255, 255), 0.8)


def draw_share_logo(c, ink):
    m = c.w / 2
    c.add(rounded(0, 0, c.w, c.h, c.w * 0.22), ACCENT)
    c.add(text("KQ", m, m, c.w // 14), (255, 255, 255))


def draw_vestrel(c, ink):
    m = c.w / 2
    c.add(polygon([(m, 2), (m + 9, m), (m, c.h - 2), (m - 9, m)]), ink)


def draw_play(c, ink):
    m = c.w / 2
    c.add(polygon([(m - 4, m - 6), (m + 6, m), (m - 4, m + 6)]), ink)


def draw_suspend(c, ink):
    m = c.w / 2
    c.add(union(rect(m - 5, m - 6, m - 1.5, m + 6), rect(m + 1.5, m - 6, m + 5, m + 6)), ink)


def draw_small_window(c, ink):
    c.add(frame(3, 5, 21, 19, 1.6, 2), ink)
    c.add(rect(3, 5, 21, 9), ink)


def draw_search(c, ink):
    c.add(ring(10, 10, 6, 1.8), ink)
    c.add(segment(14.5, 14.5, 20, 20, 2.4), ink)


def draw_signal_bars(strength):
    # The status bar's signal: four rising bars, the first `strength` of them lit.
    def draw(c, ink):
        for i in range(4):
            x0 = 2 + i * 4
            lit = i < strength
            c.add(rect(x0, 14 - 3 * (i + 1), x0 + 2.6, 15), ink if lit else ink, 1.0 if lit else 0.25)
    return draw


def draw_monitor(crossed):
    # The status bar's network state: a screen on its stand, crossed out when the link is down.
    def draw(c, ink):
        c.add(frame(2, 2, 16, 12, 1.4, 1.5), ink)
        c.add(union(rect(8, 12, 10, 15), rect(5, 15, 13, 16.4)), ink)
        if crossed:
            c.add(union(segment(6, 4.5, 12, 9.5, 1.6), segment(12, 4.5, 6, 9.5, 1.6)), (0xE0, 0x4B, 0x4B))
    return draw


def draw_gear(c, ink):
    m = c.w / 2
    c.add(minus(union(circle(m, m, 5.6), *[segment(m, m, m + 7.2 * math.cos(a * math.pi / 4),
                                                   m + 7.2 * math.sin(a * math.pi / 4), 2.4) for a in range(8)]),
                circle(m, m, 2.4)), ink)


def draw_connecting(c, ink):
    for i in range(3):
        c.add(circle(4 + i * 5, c.h / 2, 1.6), ink, 0.4 + 0.3 * i)


def draw_warning(c, ink):
    c.add(polygon([(c.w / 2, 1), (c.w - 1, c.h - 1), (1, c.h - 1)]), (0xE0, 0x4B, 0x4B))
    c.add(union(rect(c.w / 2 - 0.9, 4.5, c.w / 2 + 0.9, 9.5), rect(c.w / 2 - 0.9, 10.8, c.w / 2 + 0.9, 12.4)),
          (255, 255, 255))


NAV_SIZE = (52, 52)
NAV_INK = (0xB8, 0xC4, 0xD6)
NAV_SELECTED = (255, 255, 255)


def draw_nav_stock(colour):
    # 个股: two candles and the line through them.
    def draw(c, ink):
        s = c.w / 26
        c.add(union(rect(6 * s, 8 * s, 10 * s, 18 * s), segment(8 * s, 4 * s, 8 * s, 22 * s, 1.6 * s)), colour)
        c.add(union(rect(16 * s, 5 * s, 20 * s, 13 * s), segment(18 * s, 3 * s, 18 * s, 17 * s, 1.6 * s)), colour)
        c.add(segment(3 * s, 22 * s, 23 * s, 14 * s, 1.4 * s), colour, 0.8)
    return draw


def draw_nav_market(colour):
    # 市场: a quote table, a heading row over three lines.
    def draw(c, ink):
        s = c.w / 26
        c.add(frame(3 * s, 4 * s, 23 * s, 22 * s, 1.8 * s, 2.5 * s), colour)
        c.add(rect(3 * s, 4 * s, 23 * s, 9 * s), colour)
        for y in (13, 17):
            c.add(rect(6 * s, (y - 0.8) * s, 20 * s, (y + 0.8) * s), colour)
    return draw


def draw_nav_featured(colour):
    # 特色: a star.
    def draw(c, ink):
        s = c.w / 26
        c.add(star(13 * s, 14 * s, 11 * s, 4.6 * s), colour)
    return draw


def draw_nav_ipo(colour):
    # 新股: a new-listing flag on its pole.
    def draw(c, ink):
        s = c.w / 26
        c.add(segment(6 * s, 3 * s, 6 * s, 23 * s, 2 * s), colour)
        c.add(polygon([(7 * s, 4 * s), (22 * s, 8.5 * s), (7 * s, 13 * s)]), colour)
        c.add(rect(3 * s, 21.5 * s, 13 * s, 23.5 * s), colour)
    return draw


def draw_nav_trade(colour):
    # 交易: a buy arrow and a sell arrow side by side.
    def draw(c, ink):
        s = c.w / 26
        c.add(union(segment(9 * s, 7 * s, 9 * s, 22 * s, 2.2 * s),
                    polygon([(9 * s, 3 * s), (14 * s, 9 * s), (4 * s, 9 * s)])), colour)
        c.add(union(segment(17 * s, 4 * s, 17 * s, 19 * s, 2.2 * s),
                    polygon([(17 * s, 23 * s), (22 * s, 17 * s), (12 * s, 17 * s)])), colour)
    return draw


# The mode bar's pictures: the bar is blue or navy in every skin, so one light picture serves them all.
NAV_ICONS = [
    ("nav_shendu", "nav_shendu_xz", draw_nav_stock),
    ("nav_shichang", "nav_shichang_xz", draw_nav_market),
    ("nav_ts", "nav_ts_click", draw_nav_featured),
    ("nav_IPO", "nav_IPO_2", draw_nav_ipo),
    ("nav_jy", "nav_jy_xz", draw_nav_trade),
]


FACEBOOK, QQ, WECHAT, WEIBO = (0x3B, 0x59, 0x98), (0x12, 0xB7, 0xF5), (0x2D, 0xC1, 0x00), (0xE6, 0x16, 0x2D)

# key, asset name, size, drawing, monochrome (has a black-skin variant)
def draw_bell(filled):
    # The price-alert bell: grey while the stock has no alert, the accent colour while it has one.
    def draw(c, ink):
        s = c.w
        m = s / 2
        shape = union(circle(m, s * 0.42, s * 0.28), rect(m - s * 0.28, s * 0.42, m + s * 0.28, s * 0.72),
                      rect(m - s * 0.40, s * 0.68, m + s * 0.40, s * 0.78), circle(m, s * 0.86, s * 0.09),
                      circle(m, s * 0.13, s * 0.07))
        c.add(shape, ACCENT if filled else ink)
    return draw


def draw_pane_tab(kind, selected):
    """The watchlist pane's image-only tabs (watchlist, recently viewed, price alerts): outlined in the skin's
    grey, filled with the accent colour while selected. The screens load them by asset name, the same
    picture in every skin, so the grey is one that reads on both the white and the dark backgrounds."""
    def draw(c, ink):
        s = c.w
        m = s / 2
        colour = ACCENT if selected else PANE_TAB_GREY
        if kind == "star":
            shape = star(m, m + 0.6, s * 0.46, s * 0.19)
            c.add(shape if selected else minus(shape, star(m, m + 0.6, s * 0.27, s * 0.11)), colour)
        elif kind == "clock":
            c.add(circle(m, m, s * 0.42) if selected else ring(m, m, s * 0.42, 1.6), colour)
            hands = union(segment(m, m, m, m - s * 0.25, 1.6), segment(m, m, m + s * 0.2, m + s * 0.1, 1.6))
            c.add(hands, (255, 255, 255) if selected else colour)
        elif kind == "plus":
            c.add(circle(m, m, s * 0.42) if selected else ring(m, m, s * 0.42, 1.6), colour)
            cross = union(segment(m, m - s * 0.22, m, m + s * 0.22, 1.6), segment(m - s * 0.22, m, m + s * 0.22, m, 1.6))
            c.add(cross, (255, 255, 255) if selected else colour)
        else:
            draw_bell(selected)(c, PANE_TAB_GREY)
    return draw


def draw_row_button(kind):
    """The hover buttons of the price-alert lists' rows: a pencil (set) and a crossed ring (delete), in the
    pane tabs' grey that reads on every skin."""
    def draw(c, ink):
        s = c.w
        m = s / 2
        if kind == "set":
            c.add(segment(s * 0.3, s * 0.7, s * 0.72, s * 0.28, 2.6), PANE_TAB_GREY)
            c.add(polygon([(s * 0.18, s * 0.82), (s * 0.22, s * 0.62), (s * 0.38, s * 0.78)]), PANE_TAB_GREY)
        else:
            c.add(ring(m, m, s * 0.42, 1.4), PANE_TAB_GREY)
            c.add(union(segment(s * 0.34, s * 0.34, s * 0.66, s * 0.66, 1.6),
                        segment(s * 0.66, s * 0.34, s * 0.34, s * 0.66, 1.6)), PANE_TAB_GREY)
    return draw


def draw_close_cross(c, ink):
    s = c.w
    c.add(union(segment(s * 0.28, s * 0.28, s * 0.72, s * 0.72, 1.6),
                segment(s * 0.72, s * 0.28, s * 0.28, s * 0.72, 1.6)), ink)


def draw_trend_cell(colour):
    """A cell of the new-listing board: rise, fall or flat as a solid tile that white text reads on."""
    def draw(c, ink):
        c.add(rounded(0, 0, c.w, c.h, 2), colour)
    return draw


def draw_grip(c, ink):
    s = c.w
    for y in (s * 0.35, s * 0.5, s * 0.65):
        c.add(segment(s * 0.2, y, s * 0.8, y, 1.4), ink)


def draw_app_icon(c, ink):
    c.add(rounded(2, 2, c.w - 2, c.h - 2, c.w * 0.2), ACCENT)
    c.add(text("KQ", c.w / 2, c.h / 2, 4), (255, 255, 255))


def draw_radar(colour):
    """The status bar's radar button, grey at rest and in the accent colour once clicked: two rings, a beam
    from the middle out to the outer ring and a dot in the middle."""
    def draw(c, ink):
        m = c.w / 2
        c.add(ring(m, m, m - 0.5, 1.3), colour)
        c.add(ring(m, m, m * 0.55, 1.2), colour)
        c.add(segment(m, m, m + m * 0.62, m - m * 0.62, 1.6), colour)
        c.add(circle(m, m, 1.8), colour)
    return draw


def draw_view_count_eye(c, ink):
    """A white eye: an almond outline round a round pupil."""
    w, h = c.w, c.h
    mx, my = w / 2, h / 2

    def almond(rx, ry):
        return lambda x, y: ((x - mx) / rx) ** 2 + ((y - my) / ry) ** 2 * (1 + 0.6 * abs(x - mx) / rx) <= 1
    c.add(minus(almond(w / 2, h / 2), almond(w / 2 - 4.5, h / 2 - 3.5)), (255, 255, 255))
    c.add(circle(mx, my, h * 0.27), (255, 255, 255))


def draw_to_top(c, ink):
    """A round red tile with a white arrow pointing up."""
    m = c.w / 2
    c.add(circle(m, m, m - 1), (0xED, 0x4F, 0x46))
    c.add(polygon([(m - 7, m + 1), (m, m - 7), (m + 7, m + 1)]), (255, 255, 255))
    c.add(rect(m - 2.5, m, m + 2.5, m + 7), (255, 255, 255))


ICONS = [(selected, selected, NAV_SIZE, draw(NAV_SELECTED), False) for _, selected, draw in NAV_ICONS] + [
    ("lingdang_0", "lingdang_0", (16, 16), draw_bell(False), True),
    ("lingdang_1", "lingdang_1", (16, 16), draw_bell(True), False),
    ("userclose", "userclose", (16, 16), draw_close_cross, True),
    ("Drag", "Drag", (16, 16), draw_grip, True),
    ("information_back", "information_back", (24, 24), lambda c, ink: chevron("left", c, ink), True),
    ("C_stock", "C_stock", (24, 16), badge("C", (0xE0, 0x8A, 0x00)), False),
    ("P_stock", "P_stock", (24, 16), badge("P", (0x8E, 0x5C, 0xD6)), False),
    ("V_stock", "V_stock", (24, 16), badge("V", (0x1F, 0x9E, 0x9A)), False),
    ("a_stock", "a_stock", (24, 16), badge("A", (0xE0, 0x36, 0x2C)), False),
    ("h_stock", "h_stock", (24, 16), badge("H", ACCENT), False),
    ("Facebook", "Facebook", (24, 24), round_badge("F", FACEBOOK), False),
    ("facebook_hover", "facebook_hover", (24, 24), round_badge("F", lighter(FACEBOOK)), False),
    ("QQIcon", "QQIcon", (24, 24), round_badge("Q", QQ), False),
    ("QQ_hover", "QQ_hover", (24, 24), round_badge("Q", lighter(QQ)), False),
    ("wechatIcon", "wechatIcon", (24, 24), round_badge("W", WECHAT), False),
    ("weixin_hover", "weixin_hover", (24, 24), round_badge("W", lighter(WECHAT)), False),
    ("weibo", "weibo", (24, 24), round_badge("W", WEIBO), False),
    ("weibo_hover", "weibo_hover", (24, 24), round_badge("W", lighter(WEIBO)), False),
    ("ImgLoadFaild", "ImgLoadFaild", (24, 24), draw_broken_picture, True),
    ("Sample", "Sample", (24, 24), draw_picture, True),
    ("Login_broler_blue", "Login_broler_blue", (24, 24), draw_building(ACCENT), False),
    ("Login_broler_gray", "Login_broler_gray", (24, 24), draw_building((0x9A, 0xA0, 0xA8)), False),
    ("Vestrel", "Vestrel", (24, 24), draw_vestrel, True),
    ("add_normal_new", "add_normal_new", (24, 24), draw_plus_circle(ACCENT), False),
    ("add_pressed_new", "add_pressed_new", (24, 24), draw_plus_circle((0x1E, 0x58, 0xAA)), False),
    ("anpanfullscreen", "anpanfullscreen", (24, 24), draw_fullscreen, True),
    ("apply_lv2", "apply_lv2", (28, 16), badge("L2", (0xB3, 0x6B, 0x00)), False),
    ("arror_delayed", "arror_delayed", (16, 16), draw_clock((0x9A, 0xA0, 0xA8)), False),
    ("arror_trial", "arror_trial", (16, 16), draw_clock((0xE0, 0x8A, 0x00)), False),
    ("arrow_down", "arrow_down", (24, 24), lambda c, ink: arrow("down", c, ink), True),
    ("arrow_right", "arrow_right", (24, 24), lambda c, ink: arrow("right", c, ink), True),
    ("down_arrow", "down_arrow", (24, 24), lambda c, ink: arrow("down", c, ink), True),
    ("marketArrowDown", "marketArrowDown", (16, 16), lambda c, ink: arrow("down", c, ink), True),
    ("marketArrowUP", "marketArrowUP", (16, 16), lambda c, ink: arrow("up", c, ink), True),
    ("moveToLeft", "moveToLeft", (24, 24), lambda c, ink: chevron("left", c, ink), True),
    ("moveToLeftClick", "moveToLeftClick", (24, 24), lambda c, ink: chevron("left", c, ACCENT), False),
    ("moveToRight", "moveToRight", (24, 24), lambda c, ink: chevron("right", c, ink), True),
    ("moveToRightClick", "moveToRightClick", (24, 24), lambda c, ink: chevron("right", c, ACCENT), False),
    ("titleView_left", "titleView_left", (24, 24), lambda c, ink: edge_shade("left", c, ink), True),
    ("titleView_right", "titleView_right", (24, 24), lambda c, ink: edge_shade("right", c, ink), True),
    ("b_eye", "b_eye", (24, 24), draw_eye, True),
    ("box_unselection", "box_unselection", (24, 24), draw_checkbox, True),
    ("nav3_jt", "nav3_jt", (12, 12), draw_small_arrow(), True),
    ("pc_xl", "pc_xl", (12, 12), draw_small_arrow((255, 255, 255)), False),
    ("jiantou_highlight", "jiantou_highlight", (12, 12), draw_small_arrow(ACCENT), False),
    ("characteristic_blue", "characteristic_blue", (12, 12), draw_dot(ACCENT), False),
    ("characteristic_green", "characteristic_green", (12, 12), draw_dot((0x14, 0x93, 0x4C)), False),
    ("characteristic_orange", "characteristic_orange", (12, 12), draw_dot((0xFD, 0x9C, 0x33)), False),
    ("characteristic_red", "characteristic_red", (12, 12), draw_dot((0xE0, 0x36, 0x2C)), False),
    ("jianshou", "jianshou", (24, 24), draw_step(False), True),
    ("jiashou", "jiashou", (24, 24), draw_step(True), True),
    ("mima", "mima", (24, 24), draw_lock, True),
    ("unbind_lock", "unbind_lock", (24, 24), draw_lock, True),
    ("fast_Features", "fast_Features", (20, 20), draw_feature_tiles, True),
    ("name", "name", (24, 24), draw_person, True),
    ("nominal_gu", "nominal_gu", (16, 16), round_badge("G", (0xE0, 0x8A, 0x00)), False),
    ("nominal_rong", "nominal_rong", (16, 16), round_badge("R", (0x8E, 0x5C, 0xD6)), False),
    ("nominal_tong", "nominal_tong", (16, 16), round_badge("T", ACCENT), False),
    ("personnalIcon", "personnalIcon", (24, 24), draw_person_circle, True),
    ("slogan", "slogan", (120, 24), draw_slogan, False),
    ("stockShare", "stockShare", (24, 24), draw_share, True),
    ("zhandian", "zhandian", (24, 24), draw_globe, True),
    ("夜间", "night", (24, 24), draw_moon, True),
    ("日间", "day", (24, 24), draw_sun, True),
    ("标签", "tag", (24, 24), draw_tag(False), True),
    ("标签2", "tag_selected", (24, 24), draw_tag(True), True),
    ("档位1", "level1", (24, 24), draw_levels(1), True),
    ("档位10", "level10", (24, 24), draw_levels(10), True),
    ("档位5", "level5", (24, 24), draw_levels(5), True),
    ("自选", "watchlist", (24, 24), draw_star(False), True),
    ("自选2", "watchlist_selected", (24, 24), draw_star(True), True),
    # The status bar along the bottom of the main window.
    ("shezhi_bottom", "shezhi_bottom", (18, 18), draw_gear, True),
    ("Bottom_radar_click", "Bottom_radar_click", (18, 18), draw_radar((0x30, 0x8F, 0xFF)), False),
    ("Bottom_radar_default", "Bottom_radar_default", (18, 18), draw_radar((0x96, 0x9C, 0xA6)), False),
    ("footer_2", "footer_2", (18, 18), draw_plus_circle(ACCENT), False),
    ("footer_time", "footer_time", (18, 18), draw_clock((0x9A, 0xA0, 0xA8)), False),
    ("footer_computer", "footer_computer", (18, 18), draw_monitor(False), True),
    ("footer_dw", "footer_dw", (18, 18), draw_monitor(True), True),
    ("lianjie", "lianjie", (18, 18), draw_connecting, True),
    ("shibai", "shibai", (20, 14), draw_warning, False),
    ("1_charge", "1_charge", (18, 18), draw_signal_bars(1), True),
    ("2_charge", "2_charge", (18, 18), draw_signal_bars(2), True),
    ("3_charge", "3_charge", (18, 18), draw_signal_bars(3), True),
    ("4_charge", "4_charge", (18, 18), draw_signal_bars(4), True),
    ("play", "play", (24, 24), draw_play, True),
    ("suspend", "suspend", (24, 24), draw_suspend, True),
    ("window_Small", "window_Small", (24, 24), draw_small_window, True),
    ("searchStock", "searchStock", (24, 24), draw_search, True),
    # The view-count badge: a white eye, and a round red tile with a white arrow pointing up.
    ("havelookeyeswhite", "havelookeyeswhite", (28, 18), draw_view_count_eye, False),
    ("topImg", "topImg", (28, 28), draw_to_top, False),
    # The headers of the stock information pane's news and announcement lists.
    ("news", "news", (14, 16), draw_news_page, True),
    ("gonggao", "gonggao", (14, 16), draw_notice_page, True),
]


def draw_yeah(c, ink):
    m = c.w / 2
    c.add(circle(m, m, m - 1), (0x2E, 0xB8, 0x6A))
    c.add(union(segment(m * 0.52, m * 1.02, m * 0.86, m * 1.36, 5), segment(m * 0.86, m * 1.36, m * 1.5, m * 0.66, 5)),
          (255, 255, 255))


def draw_oops(c, ink):
    m = c.w / 2
    c.add(circle(m, m, m - 1), (0xE0, 0x36, 0x2C))
    c.add(union(segment(m, m * 0.5, m, m * 1.15, 5.5), circle(m, m * 1.45, 3.2)), (255, 255, 255))


GUIDE_SIZE = (480, 300)


def draw_guide_page(page):
    """One of the five guide pages: a sketch of the main window with the region the page introduces lit."""
    def draw(c, ink):
        w, h = c.w, c.h
        c.add(rect(0, 0, w, h), (0xF4, 0xF6, 0xF9))
        c.add(rounded(40, 30, w - 40, h - 50, 6), (255, 255, 255))
        c.add(frame(40, 30, w - 40, h - 50, 1.5, 6), WHITE_INK, 0.6)
        c.add(rect(41, 31, w - 41, 54), lighter(WHITE_INK, 0.7))
        c.add(text("KQ", 64, 42, 2), ACCENT)
        # The regions: search field, watchlist, chart, detail column, market list strip.
        regions = [(w - 150, 36, w - 50, 49), (48, 62, 130, h - 58), (138, 62, w - 140, h - 110),
                   (w - 132, 62, w - 48, h - 58), (138, h - 102, w - 140, h - 58)]
        for i, (x0, y0, x1, y1) in enumerate(regions):
            lit = i == page - 1
            c.add(rounded(x0, y0, x1, y1, 3), ACCENT if lit else lighter(WHITE_INK, 0.8), 0.85 if lit else 1.0)
        cx0, cy0, cx1, cy1 = regions[2]
        points = [(cx0 + 8 + k * (cx1 - cx0 - 16) / 9, cy1 - 16 - (cy1 - cy0 - 32) * v)
                  for k, v in enumerate((0.2, 0.35, 0.3, 0.55, 0.5, 0.7, 0.6, 0.8, 0.75, 0.9))]
        for a, b in zip(points, points[1:]):
            c.add(segment(a[0], a[1], b[0], b[1], 2), (255, 255, 255) if page == 3 else ACCENT)
        for i in range(5):
            x = w / 2 + (i - 2) * 18
            c.add(circle(x, h - 24, 5), ACCENT if i == page - 1 else lighter(WHITE_INK, 0.6))
    return draw


def draw_ex_rights(c, ink):
    # The day chart's ex-rights mark: an amber tag with a white notch.
    c.add(rounded(0.5, 0.5, c.w - 0.5, c.h - 0.5, 2.5), (0xE0, 0x8A, 0x00))
    c.add(rect(c.w * 0.3, c.h * 0.3, c.w * 0.7, c.h * 0.5), (255, 255, 255))


def draw_signal(colour, direction):
    def draw(c, ink):
        m = c.w / 2
        c.add(circle(m, m, m - 0.5), colour)
        tip, base = (m * 0.45, m * 1.45) if direction == "up" else (m * 1.55, m * 0.55)
        c.add(polygon([(m, tip), (m * 1.5, base), (m * 0.5, base)]), (255, 255, 255))
    return draw


LOGIN_BANNER_SIZE = (360, 190)


def draw_login_banner(c, ink):
    """The login form's top picture while no advertisement is shown: a night-blue band with a day's price
    line rising over its candles and the terminal's initials."""
    w, h = c.w, c.h
    top, bottom = (0x1E, 0x4E, 0x9A), (0x0C, 0x1B, 0x36)
    bands = 38
    for i in range(bands):
        k = i / (bands - 1)
        colour = tuple(round(top[j] + (bottom[j] - top[j]) * k) for j in range(3))
        c.add(rect(0, h * i / bands, w, h * (i + 1) / bands + 0.5), colour)
    for i in range(1, 5):
        c.add(rect(0, h * i / 5, w, h * i / 5 + 0.6), (255, 255, 255), 0.08)
    values = (0.22, 0.30, 0.26, 0.38, 0.34, 0.47, 0.43, 0.55, 0.50, 0.62, 0.58, 0.70, 0.66, 0.78)
    step = (w - 40) / (len(values) - 1)
    points = [(20 + i * step, h - 24 - (h - 70) * v) for i, v in enumerate(values)]
    for i, (x, y) in enumerate(points[1:], start=1):
        up = values[i] >= values[i - 1]
        colour = (0xF0, 0x46, 0x3C) if up else (0x22, 0xB2, 0x5F)
        body = sorted((y, points[i - 1][1]))
        c.add(rect(x - 4 - step / 2, body[0], x + 4 - step / 2, body[1] + 2), colour, 0.55)
    c.add(polygon([(points[0][0], h)] + points + [(points[-1][0], h)]), (0x3D, 0x8B, 0xF2), 0.18)
    for a, b in zip(points, points[1:]):
        c.add(segment(a[0], a[1], b[0], b[1], 2.2), (0x9C, 0xC8, 0xFF))
    c.add(circle(points[-1][0], points[-1][1], 4), (255, 255, 255))
    c.add(text("KQ", 62, 46, 5), (255, 255, 255))


def draw_order_detail(shown):
    """The today's-orders toggle of the order-fills panel: a table whose lower rows are the panel, lit while
    the panel shows."""
    def draw(c, ink):
        colour = ACCENT if shown else PANE_TAB_GREY
        c.add(frame(1.5, 1.5, c.w - 1.5, c.h - 1.5, 1.3, 1.5), colour)
        c.add(rect(4, 4.5, c.w - 4, 5.8), colour)
        c.add(rect(4, 7.2, c.w - 4, 8.3), colour)
        if shown:
            c.add(rect(3, 9.8, c.w - 3, c.h - 3), colour)
        else:
            c.add(rect(4, 10.5, c.w - 4, 11.6), colour)
    return draw


def draw_question(c, ink):
    """The question-mark button behind a line that explains more: a ring around a "?"."""
    m = c.w / 2
    c.add(ring(m, m, m - 0.5, 2), ink)
    c.add(text("?", m, m, 2), ink)


def draw_feedback(colour):
    """The mode bar's feedback button: a speech bubble with three dots."""
    def draw(c, ink):
        s = c.w
        c.add(union(rounded(s * 0.08, s * 0.12, s * 0.92, s * 0.70, s * 0.16),
                    polygon([(s * 0.26, s * 0.66), (s * 0.26, s * 0.92), (s * 0.52, s * 0.66)])), colour)
        for x in (0.30, 0.50, 0.70):
            c.add(circle(s * x, s * 0.41, s * 0.075), MODE_BAR)
    return draw


def draw_purchase(c, ink):
    """The mode bar's purchase button: a gold "L2" tag, the level-2 quotes it sells."""
    c.add(rounded(1, 1, c.w - 1, c.h - 1, 3), (0xF0, 0xA8, 0x20))
    c.add(text("L2", c.w / 2, c.h / 2, 2), (255, 255, 255))


def draw_server_notice(c, ink):
    """The mode bar's server-notice button: a loudspeaker with a sound wave."""
    s = c.w
    c.add(union(rect(s * 0.10, s * 0.36, s * 0.30, s * 0.64),
                polygon([(s * 0.28, s * 0.36), (s * 0.58, s * 0.12), (s * 0.58, s * 0.88), (s * 0.28, s * 0.64)])),
          NAV_INK)
    c.add(lambda x, y: x > s * 0.62 and abs(math.hypot(x - s * 0.50, y - s * 0.5) - s * 0.34) <= s * 0.05,
          NAV_INK)


MODE_BAR = (0x1E, 0x2D, 0x4A)
LAUNCHER_SIZE = (36, 36)


def launcher_tile(colour, glyph):
    """A tile of the feature launcher: a rounded square of the feature's colour with a white picture."""
    def draw(c, ink):
        c.add(rounded(1, 1, c.w - 1, c.h - 1, 8), colour)
        glyph(c, (255, 255, 255))
    return draw


def glyph_star(c, ink):
    c.add(star(c.w / 2, c.h * 0.53, c.w * 0.32, c.w * 0.13), ink)


def glyph_flag(c, ink):
    s = c.w / 36
    c.add(segment(11 * s, 8 * s, 11 * s, 28 * s, 2.2 * s), ink)
    c.add(polygon([(12 * s, 8.5 * s), (26 * s, 13 * s), (12 * s, 17.5 * s)]), ink)


def glyph_queue(c, ink):
    s = c.w / 36
    for i, y in enumerate((10, 16, 22, 28)):
        c.add(rect(9 * s, (y - 1.4) * s, 12 * s, (y + 1.4) * s), ink)
        c.add(rect(14 * s, (y - 1.4) * s, (27 - 3 * (i % 2)) * s, (y + 1.4) * s), ink)


def glyph_letters(letters, cell=2.4):
    def draw(c, ink):
        c.add(text(letters, c.w / 2, c.h / 2, cell * c.w / 36), ink)
    return draw


def glyph_bull_bear(c, ink):
    s = c.w / 36
    c.add(polygon([(12 * s, 8 * s), (18 * s, 16 * s), (6 * s, 16 * s)]), ink)
    c.add(rect(10 * s, 15 * s, 14 * s, 28 * s), ink)
    c.add(polygon([(24 * s, 28 * s), (30 * s, 20 * s), (18 * s, 20 * s)]), ink)
    c.add(rect(22 * s, 8 * s, 26 * s, 21 * s), ink)


def glyph_target(c, ink):
    m = c.w / 2
    c.add(ring(m, m, c.w * 0.30, c.w * 0.06), ink)
    c.add(ring(m, m, c.w * 0.16, c.w * 0.06), ink)
    c.add(circle(m, m, c.w * 0.05), ink)


def glyph_search(c, ink):
    s = c.w / 36
    c.add(ring(16 * s, 16 * s, 7.5 * s, 2.4 * s), ink)
    c.add(segment(21.5 * s, 21.5 * s, 28 * s, 28 * s, 3.2 * s), ink)


def glyph_tick(c, ink):
    s = c.w / 36
    c.add(union(segment(9 * s, 19 * s, 15.5 * s, 25.5 * s, 3.4 * s), segment(15.5 * s, 25.5 * s, 27 * s, 11 * s, 3.4 * s)),
          ink)


def glyph_podium(c, ink):
    s = c.w / 36
    c.add(rect(7 * s, 18 * s, 14 * s, 28 * s), ink)
    c.add(rect(14.5 * s, 9 * s, 21.5 * s, 28 * s), ink)
    c.add(rect(22 * s, 14 * s, 29 * s, 28 * s), ink)


def glyph_blocks(c, ink):
    s = c.w / 36
    for x0, y0 in ((8, 8), (19, 8), (8, 19), (19, 19)):
        c.add(rounded(x0 * s, y0 * s, (x0 + 9) * s, (y0 + 9) * s, 1.5 * s), ink)


def glyph_flow(c, ink):
    s = c.w / 36
    c.add(union(rect(8 * s, 12 * s, 22 * s, 15 * s), polygon([(22 * s, 8.5 * s), (29 * s, 13.5 * s), (22 * s, 18.5 * s)])),
          ink)
    c.add(union(rect(14 * s, 21 * s, 28 * s, 24 * s), polygon([(14 * s, 17.5 * s), (7 * s, 22.5 * s), (14 * s, 27.5 * s)])),
          ink)


def glyph_chart(c, ink):
    s = c.w / 36
    c.add(union(rect(8 * s, 8 * s, 10 * s, 28 * s), rect(8 * s, 26 * s, 29 * s, 28 * s)), ink)
    points = [(12 * s, 22 * s), (17 * s, 16 * s), (21 * s, 19 * s), (27 * s, 10 * s)]
    for a, b in zip(points, points[1:]):
        c.add(segment(a[0], a[1], b[0], b[1], 2.4 * s), ink)


def glyph_moon(c, ink):
    m = c.w / 2
    c.add(minus(circle(m, m, c.w * 0.29), circle(m + c.w * 0.13, m - c.w * 0.09, c.w * 0.25)), ink)


# The feature launcher's fifteen tiles, in its order; the colours go round the launcher's rows.
LAUNCHER_TILES = [
    ("launcher_watchlist", (0xF0, 0x9A, 0x1E), glyph_star),
    ("launcher_ipo", (0xE0, 0x4F, 0x46), glyph_flag),
    ("launcher_brokerqueue", ACCENT, glyph_queue),
    ("launcher_warrants", (0x8E, 0x5C, 0xD6), glyph_letters("W")),
    ("launcher_cbbc", (0x1F, 0x9E, 0x9A), glyph_bull_bear),
    ("launcher_futures", (0x2E, 0x8B, 0x57), glyph_letters("F")),
    ("launcher_brokertracking", (0xD9, 0x6A, 0x1E), glyph_target),
    ("launcher_brokersearch", (0x3A, 0x86, 0xC8), glyph_search),
    ("launcher_picks", (0xC8, 0x3C, 0x8C), glyph_tick),
    ("launcher_rankings", (0xE0, 0xA0, 0x10), glyph_podium),
    ("launcher_sectors", (0x5A, 0x6B, 0xD8), glyph_blocks),
    ("launcher_moneyflow", (0x20, 0xA0, 0x60), glyph_flow),
    ("launcher_ah", (0xD0, 0x45, 0x3A), glyph_letters("AH", 2.2)),
    ("launcher_analysis", (0x30, 0x8F, 0xFF), glyph_chart),
    ("launcher_greymarket", (0x5B, 0x64, 0x70), glyph_moon),
]


# Pictures named by asset, the same in every skin: the quote tables' delayed-quote mark, the prompt's icons
# and the day chart's ex-rights and trading-signal marks (the signal colours are the chart's own, not the
# skin's).
PLAIN = [
    ("AppIcon", (64, 64), draw_app_icon),
    ("arrow_left", (24, 24), lambda c, ink: arrow("left", c, ink)),
    ("ns.analysis.up", (26, 26), draw_trend_cell((0xE0, 0x3A, 0x3A))),
    ("ns.analysis.down", (26, 26), draw_trend_cell((0x1F, 0xA2, 0x4A))),
    ("ns.analysis.flat", (26, 26), draw_trend_cell((0x8A, 0x93, 0x9E))),
    ("k_dl", (20, 20), draw_ex_rights),
    ("ke_stock", (24, 16), badge("K", (0xC8, 0x3C, 0x8C))),
    ("kong", (26, 26), draw_signal((7, 170, 63), "down")),
    ("duo", (26, 26), draw_signal((244, 69, 69), "up")),
    ("delay", (14, 14), draw_clock((0xF0, 0x9A, 0x1E))),
    ("yeah", (52, 52), draw_yeah),
    ("oops", (52, 52), draw_oops),
    ("login_placehold", LOGIN_BANNER_SIZE, draw_login_banner),
    ("remind_password_normal", (24, 24), draw_checkbox),
    ("remind_password_selected", (24, 24), draw_checkbox_ticked),
    ("ixuangu-weixuan", (18, 18), draw_pane_tab("star", False)),
    ("l_zixuangu_2", (18, 18), draw_pane_tab("star", True)),
    ("l_zj", (18, 18), draw_pane_tab("clock", False)),
    ("l_zj_2", (18, 18), draw_pane_tab("clock", True)),
    ("portfolio_notice", (18, 18), draw_pane_tab("bell", False)),
    ("portfolio_noticeSelect", (18, 18), draw_pane_tab("bell", True)),
    ("notice_add", (18, 18), draw_pane_tab("plus", False)),
    ("notice_addselect", (18, 18), draw_pane_tab("plus", True)),
    ("notice_history", (18, 18), draw_pane_tab("clock", False)),
    ("notice_historyselect", (18, 18), draw_pane_tab("clock", True)),
    ("mynotice", (18, 18), draw_pane_tab("bell", False)),
    ("mynotice_select", (18, 18), draw_pane_tab("bell", True)),
    ("shezhi", (18, 18), draw_row_button("set")),
    ("shanchu", (18, 18), draw_row_button("delete")),
    ("hidorderdetail", (16, 16), draw_order_detail(False)),
    ("showorderdetail", (16, 16), draw_order_detail(True)),
    ("wenhao", (24, 24), draw_question),
    # The mode bar's foot buttons, light on its navy in every skin.
    ("feedback", (18, 18), draw_feedback(NAV_INK)),
    ("feedback_click", (18, 18), draw_feedback(NAV_SELECTED)),
    ("lv2", (30, 20), draw_purchase),
    ("Securities_push", (18, 18), draw_server_notice),
] + [(asset, LAUNCHER_SIZE, launcher_tile(colour, glyph)) for asset, colour, glyph in LAUNCHER_TILES] + [(normal, NAV_SIZE, draw(NAV_INK)) for normal, _, draw in NAV_ICONS] + [(f"引导页{page:02d}", GUIDE_SIZE, draw_guide_page(page)) for page in range(1, 6)]


def tables():
    """The image tables' entries: every icon for the white skin, and its light version (or itself) for the black."""
    white, black = [], []
    for key, asset, _, _, mono in ICONS:
        white.append((key, asset))
        black.append((key, asset + "_black" if mono else asset))
    return white, black


def write_tables(folder):
    white, black = tables()
    for table, entries, what in (("WhiteImage", white, "the white skin"),
                                 ("BlackImage", black, "the black skin and dark mode")):
        lines = [f"/* Image keys → image assets (resources/images/<asset>.png) for {what}.",
                 "   Written by resources/images/make_images.py. */", ""]
        lines += [f'"{key}" = "{asset}";' for key, asset in entries]
        with open(os.path.join(folder, table + ".strings"), "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")


def main():
    # "--tables FOLDER" writes only the two tables, into FOLDER, and draws nothing: a quick way to see that
    # the tables in resources/strings are the ones this file makes.
    if len(sys.argv) == 3 and sys.argv[1] == "--tables":
        write_tables(sys.argv[2])
        return
    for key, asset, (w, h), draw, mono in ICONS:
        c = Canvas(w, h)
        draw(c, WHITE_INK)
        c.save(asset)
        if mono:
            c = Canvas(w, h)
            draw(c, BLACK_INK)
            c.save(asset + "_black")
    for asset, (w, h), draw in PLAIN:
        c = Canvas(w, h)
        draw(c, WHITE_INK)
        c.save(asset)
    c = Canvas(112, 112)
    draw_share_logo(c, WHITE_INK)
    c.save("KTHShareSloganIcon")
    write_tables(STRINGS)


if __name__ == "__main__":
    main()
