#!/usr/bin/env python3
"""Writes the chart fixtures: a seeded 300-bar walk with the moving averages and volume columns at five window
positions, and a chart-settings archive.

The values are computed here from the indicator formulas alone, in single precision through struct after
every operation, so the C++ indicators are checked against an independent reading of the rules.

    python3 make_chart_oracle.py            # rewrites fixtures/ beside this script
"""
import datetime
import os
import plistlib
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def walk(count, seed):
    rng = random.Random(seed)
    bars = []
    close = f32(20.0)
    date_ordinal = 738000
    for i in range(count):
        open_ = f32(close * (1 + rng.uniform(-0.02, 0.02)))
        close = f32(max(0.5, open_ * (1 + rng.uniform(-0.05, 0.05))))
        high = f32(max(open_, close) * (1 + rng.uniform(0, 0.02)))
        low = f32(min(open_, close) * (1 - rng.uniform(0, 0.02)))
        share = float(rng.randint(1000, 5000000))
        day = datetime.date.fromordinal(date_ordinal + i)
        bars.append((day.year * 10000 + day.month * 100 + day.day, open_, high, low, close, share))
    return bars


def trailing_mean(closes, i, n):
    # The bars j with max(0, i - n) < j <= i, from i downwards; bar 0 never takes part.
    total = f32(0.0)
    count = 0
    j = i
    while j > max(0, i - n):
        total = f32(total + closes[j])
        count += 1
        j -= 1
    return 0.0 if count == 0 else f32(total / f32(float(count)))


def sma(closes, i, n):
    return trailing_mean(closes, i, n) if i >= n - 1 else 0.0


def ema_line(closes, n):
    a = f32(2.0 / (n + 1.0))
    keep = f32(1.0 - a)
    out = [closes[0]]
    for x in closes[1:]:
        out.append(f32(f32(out[-1] * keep) + f32(a * x)))
    return out


def write_walk():
    bars = walk(300, 20261217)
    closes = [bar[4] for bar in bars]
    emas = {n: ema_line(closes, n) for n in (5, 10, 20)}
    windows = [(0, 60), (7, 100), (150, 100), (200, 100), (281, 19)]
    pane_height = 100.0
    lines = ["# written by make_chart_oracle.py"]
    for bar in bars:
        lines.append("bar %d %r %r %r %r %r" % bar)
    for left, amount in windows:
        lines.append("window %d %d" % (left, amount))
        for k in range(amount):
            i = left + k
            lines.append("sma %d %r %r %r" % (k, sma(closes, i, 5), sma(closes, i, 10), sma(closes, i, 20)))
            lines.append("ema %d %r %r %r" % (k, emas[5][i], emas[10][i], emas[20][i]))
        highest = f32(max(bars[i][5] for i in range(left, left + amount)))
        lines.append("volmax %r" % highest)
        for k in range(amount):
            share = bars[left + k][5]
            lines.append("vol %d %r" % (k, f32(share / highest * pane_height)))
    with open(os.path.join(FIXTURES, "walk300.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


def write_settings():
    archive = {
        "$archiver": "KQKeyedArchiver",
        "$version": 1,
        "$class": "KlineSetting",
        "$values": {
            "selectTab": 2,
            "klineTag": 1003,
            "fuquanType": 1,
            "symmetricFigure": True,
            "klineJSZBType": 5,
            "klineZBType": 1,
            "tickJSZBType": 1,
            "tickZBType": 1000,
            "fsJSZBType": 2,
            "fsZBType": 0,
            "lztuType": 2,
            "mutipJSZB": True,
            "strFSZBType": "YES",
        },
    }
    with open(os.path.join(FIXTURES, "klineSetting.archive"), "wb") as out:
        plistlib.dump(archive, out, fmt=plistlib.FMT_BINARY, sort_keys=True)


if __name__ == "__main__":
    os.makedirs(FIXTURES, exist_ok=True)
    write_walk()
    write_settings()
