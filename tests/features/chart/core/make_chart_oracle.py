#!/usr/bin/env python3
"""Writes the chart fixtures: a seeded 300-bar walk with the moving averages and volume columns at five window
positions; every indicator of the charts over a seeded 2,000-bar walk, a flat series and a series of three
bars at six window positions each; and a chart-settings archive.

The values are computed here from the indicator formulas alone, in single precision through struct after
every operation, so the C++ indicators are checked against an independent reading of the rules.

    python3 make_chart_oracle.py            # rewrites fixtures/ beside this script
"""
import datetime
import math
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


# --- Every indicator, from the formulas alone.

FLT_MAX = 3.4028234663852886e38
NONE = None


def fdiv(a, b):
    """IEEE division in single precision: infinities and NaN where Python would raise."""
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * math.copysign(1.0, b)
    return f32(a / b)


def finite_or_none(value):
    return value if value is not None and math.isfinite(value) else None


def window(i, n):
    """The trailing window of n bars at bar i, from i downwards: max(0, i - n) < j <= i."""
    return range(i, max(0, i - n), -1)


def mean_of(values, i, n):
    total = f32(0.0)
    count = 0
    for j in window(i, n):
        total = f32(total + values[j])
        count += 1
    return 0.0 if count == 0 else f32(total / f32(float(count)))


def boll(closes, i):
    if i == 0:
        return (NONE, NONE, NONE)
    mid = mean_of(closes, i, 20)
    squares = f32(0.0)
    for j in window(i, 20):
        difference = f32(closes[j] - mid)
        squares = f32(squares + difference * difference)
    deviation = f32(math.sqrt(f32(squares / f32(20.0))))
    upper = f32(mid + f32(2 * deviation))
    lower = f32(mid - f32(2 * deviation))
    return (mid, upper, lower if lower > 0 else NONE)


def mahl(bars, i):
    if i == 0:
        return (NONE, NONE, NONE)
    highs = [bar[2] for bar in bars]
    lows = [bar[3] for bar in bars]
    closes = [bar[4] for bar in bars]
    return (mean_of(highs, i, 8), mean_of(closes, i, 8), mean_of(lows, i, 8))


def sar(bars, left, amount, n, step, maximum):
    """The chart's own stop-and-reverse rule, restarted at the first visible bar after the warm-up."""
    step = f32(step)
    maximum = f32(maximum)

    def extreme(highest, i):
        found = 0.0 if highest else FLT_MAX
        for j in window(i, n):
            found = max(found, bars[j][2]) if highest else min(found, bars[j][3])
        return found

    records = []
    value, kind, factor, rising = 0.0, 0, step, True
    for i in range(left, left + amount):
        if i < n - 1:
            records.append((0, 0.0))
            continue
        high, low, close = bars[i][2], bars[i][3], bars[i][4]
        prev_high, prev_low = bars[i - 1][2], bars[i - 1][3]
        if i == n - 1 or i == left:
            rising = close > bars[i - n + 1][4]
            start = extreme(not rising, i)
            records.append((1, start))
            kind = 2 if rising else 3
            target = prev_high if rising else prev_low
            value = f32(start + f32(factor * f32(target - start)))
            factor = f32(factor + step)
            continue
        records.append((kind, value))
        if rising and value > close:
            rising = False
            value = extreme(True, i)
            factor = f32(step + step)
            records[-1] = (1, value)
            kind = 3
            value = f32(value + f32(factor * f32(prev_high - value)))
        elif rising:
            kind = 2
            value = f32(value + f32(factor * f32(prev_high - value)))
            if high > prev_high:
                factor = f32(factor + step)
                factor = maximum if factor >= maximum else factor
        elif close > value:
            rising = True
            value = extreme(False, i)
            factor = f32(step + step)
            records[-1] = (1, value)
            kind = 2
            value = f32(value + f32(factor * f32(prev_low - value)))
        else:
            kind = 3
            value = f32(value + f32(factor * f32(prev_low - value)))
            if low < prev_low:
                factor = f32(factor + step)
                factor = maximum if factor >= maximum else factor
    return records


def macd_lines(closes):
    fast = ema_line(closes, 12)
    slow = ema_line(closes, 26)
    dif = [f32(a - b) for a, b in zip(fast, slow)]
    dea = ema_line(dif, 9)
    return [(d, e, f32(f32(d - e) * 2)) for d, e in zip(dif, dea)]


def rsi(closes, i, n):
    up = f32(0.0)
    down = f32(0.0)
    for k in range(i, max(0, i - n + 1) - 1, -1):
        change = 0.0 if k == 0 else f32(closes[k] - closes[k - 1])
        if change > 0:
            up = f32(up + change)
        elif change < 0:
            down = f32(down - change)
    if down == 0:
        return 100.0
    strength = f32(f32(up / n) / f32(down / n))
    return f32(100.0 * strength / (1.0 + strength))


def wrsi(shares, i, n):
    up = 0.0
    down = 0.0
    for k in range(i, max(0, i - n + 1) - 1, -1):
        change = 0.0 if k == 0 else f32(f32(shares[k]) - f32(shares[k - 1]))
        if change > 0:
            up += change
        elif change < 0:
            down -= change
    if down == 0:
        return 100.0
    strength = f32((up / n) / (down / n))
    return f32(100.0 * strength / (1.0 + strength))


def kdj_lines(bars, kd):
    rsv = []
    for i in range(len(bars)):
        highest, lowest = -100000.0, FLT_MAX
        for j in range(max(0, i - 8), i + 1):
            highest = max(highest, bars[j][2])
            lowest = min(lowest, bars[j][3])
        rsv.append(0.0 if highest == lowest else f32(f32(f32(bars[i][4] - lowest) / f32(highest - lowest)) * 100))
    k = ema_line(rsv, 3)
    d = ema_line(k, 3)
    return [(a, b, 0.0 if kd else f32(f32(3 * a) - f32(2 * b))) for a, b in zip(k, d)]


def williams(bars, i, n):
    if i == 0:
        return NONE
    highest, lowest = 0.0, FLT_MAX
    for j in window(i, n):
        highest = max(highest, bars[j][2])
        lowest = min(lowest, bars[j][3])
    if highest == lowest:
        return NONE
    return f32(f32(f32(bars[i][4] - lowest) / f32(highest - lowest)) * 100)


def dmi(bars, i):
    more = less = tr = f32(0.0)
    pairs = 0
    for j in window(i, 14):
        up = f32(bars[j][2] - bars[j - 1][2])
        down = f32(bars[j - 1][3] - bars[j][3])
        up = up if up > 0 else 0.0
        down = down if down > 0 else 0.0
        if up > down:
            down = 0.0
        elif down > up:
            up = 0.0
        more = f32(more + up)
        less = f32(less + down)
        previous_close = bars[j - 1][4]
        tr = f32(tr + max(abs(f32(bars[j][2] - bars[j][3])), abs(f32(bars[j][2] - previous_close)),
                          abs(f32(bars[j][3] - previous_close))))
        pairs += 1
    if pairs == 0:
        return (0.0, 0.0, 0.0)
    # The two means go through their six-decimal text; the mean true range does not.
    more = f32(float("%f" % f32(more / pairs)))
    less = f32(float("%f" % f32(less / pairs)))
    tr = f32(tr / pairs)
    plus = fdiv(more, tr)
    plus = plus if not math.isfinite(plus) else f32(plus * 100)
    minus = fdiv(less, tr)
    minus = minus if not math.isfinite(minus) else f32(minus * 100)
    if math.isfinite(plus) and math.isfinite(minus):
        adx = fdiv(abs(f32(plus - minus)), f32(plus + minus))
        adx = adx if not math.isfinite(adx) else f32(adx * 100)
    else:
        adx = math.nan
    return tuple(v if math.isfinite(v) else 0.0 for v in (plus, minus, adx))


def momentum(closes, i, n):
    if i < n or closes[i - n] == 0:
        return 0.0
    return f32(f32(f32(closes[i] / closes[i - n]) * 100) - 100)


def number(value):
    return "-" if value is None else repr(value)


def write_indicators(name, bars, windows):
    closes = [bar[4] for bar in bars]
    shares = [bar[5] for bar in bars]
    emas = {n: ema_line(closes, n) for n in (5, 10, 20)}
    macd = macd_lines(closes)
    kdj = kdj_lines(bars, False)
    kd = kdj_lines(bars, True)
    lines = ["# written by make_chart_oracle.py"]
    for bar in bars:
        lines.append("bar %d %r %r %r %r %r" % bar)
    for left, amount in windows:
        lines.append("window %d %d" % (left, amount))
        sar4 = sar(bars, left, amount, 4, 0.02, 0.2)
        sar7 = sar(bars, left, amount, 7, 0.03, 0.3)
        highest = f32(max(shares[left:left + amount]))
        for k in range(amount):
            i = left + k
            row = {
                "sma": (sma(closes, i, 5), sma(closes, i, 10), sma(closes, i, 20)),
                "ema": (emas[5][i], emas[10][i], emas[20][i]),
                "vol": (0.0 if highest == 0 else f32(shares[i] / highest * 100.0),),
                "boll": boll(closes, i),
                "mahl": mahl(bars, i),
                "sar": sar4[k],
                "sarv": sar7[k],
                "macd": macd[i],
                "rsi": tuple(rsi(closes, i, n) for n in (6, 12, 24)),
                "wrsi": tuple(wrsi(shares, i, n) for n in (6, 12, 24)),
                "kdj": kdj[i],
                "kd": kd[i][:2],
                "wr": (williams(bars, i, 9), williams(bars, i, 18)),
                "dmi": dmi(bars, i),
                "mtm": (momentum(closes, i, 10), momentum(closes, i, 18)),
            }
            for tag, values in row.items():
                lines.append("%s %d %s" % (tag, k, " ".join(number(finite_or_none(v)) for v in values)))
    with open(os.path.join(FIXTURES, name), "w") as out:
        out.write("\n".join(lines) + "\n")


def write_all_indicators():
    walk_bars = walk(2000, 20261218)
    write_indicators("indicators-walk2000.txt", walk_bars,
                     [(0, 100), (7, 60), (13, 40), (999, 100), (1500, 150), (1900, 100)])
    flat = [(20260101 + i, 10.0, 10.0, 10.0, 10.0, 1000.0) for i in range(60)]
    write_indicators("indicators-flat60.txt", flat, [(0, 60), (0, 10), (5, 20), (20, 40), (59, 1), (30, 30)])
    three = [(20260105, 10.0, 10.5, 9.5, 10.25, 5000.0), (20260106, 10.25, 11.0, 10.0, 10.75, 7000.0),
             (20260107, 10.75, 10.75, 9.75, 10.0, 3000.0)]
    write_indicators("indicators-three.txt", three, [(0, 3), (0, 1), (1, 2), (2, 1), (0, 2), (1, 1)])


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
    write_all_indicators()
    write_settings()
