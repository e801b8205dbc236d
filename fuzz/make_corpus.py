#!/usr/bin/env python3
"""Makes the fuzz targets' seed corpora in fuzz/corpus/<target>.zip from the tests' fixtures.

Wire frames come from the hex fixtures of the tests (string literals that hold nothing but hex digits);
texts (INI, CSV, JSON, XML, property lists, codec samples) from the string literals of the tests that
read them; archives and file transfers are written here from the same byte tables the tests use. Seeds are
named seed-<digest>; running again replaces them and leaves every other input (findings) alone.
"""

import hashlib
import io
import json
import plistlib
import re
import struct
import sys
import zipfile
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TESTS = ROOT / "tests"
sys.path.insert(0, str(ROOT / "fuzz"))
import corpus_archive  # noqa: E402
HOLDINGS_TYPES = (12103, 12105, 12107, 12119)
# The other replies the broker-tracking tables hear: a broker's trading today, the turnover ranking and a
# seat's queue positions.
BROKER_TRACK_TYPES = HOLDINGS_TYPES + (12109, 12111, 12113, 12117, 19012)

LITERAL = re.compile(r'(?:u8|L|u|U)?R"([^(\s]*)\((.*?)\)\1"|(?:u8)?"((?:[^"\\\n]|\\.)*)"', re.S)
BETWEEN = re.compile(r"^(?:\s|//[^\n]*\n|/\*.*?\*/)*$", re.S)


def unescape(body):
    out = bytearray()
    i = 0
    simple = {"n": 10, "r": 13, "t": 9, "0": 0, "\\": 92, '"': 34, "'": 39, "a": 7, "b": 8, "f": 12, "v": 11,
              "?": 63}
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        n = body[i + 1]
        if n == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(int(m.group(0)[-2:], 16))
            i += 2 + len(m.group(0))
        elif n in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        elif n in "uU":
            width = 4 if n == "u" else 8
            out += chr(int(body[i + 2:i + 2 + width], 16)).encode("utf-8")
            i += 2 + width
        else:
            out.append(simple.get(n, ord(n)))
            i += 2
    return bytes(out)


def literal_groups(path):
    """The string literals of a source file, adjacent ones joined as the compiler joins them."""
    text = path.read_text(encoding="utf-8", errors="replace")
    groups, current, end = [], None, None
    for m in LITERAL.finditer(text):
        value = m.group(2).encode("utf-8") if m.group(2) is not None else unescape(m.group(3))
        if current is not None and BETWEEN.match(text[end:m.start()]):
            current += value
        else:
            if current is not None:
                groups.append(current)
            current = value
        end = m.end()
    if current is not None:
        groups.append(current)
    return groups


def hex_frames():
    frames = []
    for path in sorted(TESTS.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for group in literal_groups(path):
            digits = re.sub(rb"\s", b"", group)
            if len(digits) < 12 or len(digits) % 2 or not re.fullmatch(rb"[0-9a-fA-F]+", digits):
                continue
            frame = bytes.fromhex(digits.decode())
            length, kind = struct.unpack_from("<ih", frame)
            if 6 <= length <= 921600 and kind >= 100:
                frames.append(frame)
    return frames


def frame(kind, body=b""):
    return struct.pack("<ih", 6 + len(body), kind) + body


def texts(paths, keep):
    found = []
    for path in paths:
        for group in literal_groups(path):
            if keep(group):
                found.append(group)
    return found


def file_transfers():
    """Server-file transfers from the byte table: head 10015, bodies 10016, end 10017."""
    def head(name, size, time, follows):
        return frame(10015, name.ljust(256, b"\0") + struct.pack("<iiB", size, time, follows))

    def body(seq, data):
        return frame(10016, struct.pack("<ii", seq, len(data)) + data)

    end = frame(10017)
    plain = b"[Site]\r\nhost=1.2.3.4\r\n"
    return [
        head(b"Data\\base\\SHBaseInfo.DAT", len(plain), 1710466200, 1) + body(0, plain[:10]) +
        body(1, plain[10:]) + end,
        head(b"Data\\Notice.ini", 8, 1710466200, 1) + body(1, b"5678") + body(0, b"1234") + end,
        head(b"Data\\Current.ini", 0, 1710466200, 0),
        head(b"..\\..\\outside.txt", 4, 0, 1) + body(0, b"evil") + end,
        head(b"/etc/absolute.txt", 4, 0, 1) + body(0, b"evil") + end,
    ]


def zip_archives():
    """Archives like the tests' (GB 18030 names, Windows separators, flagged UTF-8) and hostile ones."""
    class RawName(zipfile.ZipInfo):
        """A name stored byte for byte, as Windows tools write them, without the UTF-8 flag."""

        def __init__(self, raw):
            super().__init__(raw.decode("latin-1"))
            self.raw = raw

        def _encodeFilenameFlags(self):
            return self.raw, self.flag_bits

    def archive(entries):
        buffer = io.BytesIO()
        with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as out:
            for name, data in entries:
                info = RawName(name) if isinstance(name, bytes) else zipfile.ZipInfo(name)
                info.compress_type = zipfile.ZIP_DEFLATED
                out.writestr(info, data)
        return buffer.getvalue()

    gb_nested = "block/行情/板块.txt".encode("gb18030")
    return [
        archive([("Data/", b""), ("Data/base/SHBaseInfo.DAT", b"\x00\x01\xff\x00payload"),
                 (gb_nested, "港股板块".encode()), ("bin\\hkstock.igp", b"windows separators"),
                 ("utf8/板块€.txt", b"flagged")]),
        archive([("../escape.txt", b"out")]),
        archive([("/absolute.txt", b"out")]),
        archive([("a\\..\\..\\escape.txt", b"out")]),
        archive([("ok.txt", b"fine"), ("dir/../../escape.txt", b"out")]),
    ]


def plists():
    seeds = []
    for path in sorted(TESTS.rglob("*.plist")):
        data = path.read_bytes()
        seeds.append(data)
        try:
            seeds.append(plistlib.dumps(plistlib.loads(data), fmt=plistlib.FMT_BINARY))
        except Exception:
            pass
    # The build's own configuration list, which the configuration reader takes.
    seeds.append((ROOT / "resources" / "AppConfiguration.plist").read_bytes())
    seeds += texts([TESTS / "platform" / "PropertyListTest.cpp"],
                   lambda g: g.startswith((b"<?xml", b"<plist", b"bplist")))
    return seeds


def codec_samples():
    seeds = texts([TESTS / "platform" / "TextCodecTest.cpp", TESTS / "foundation" / "OBCConvertorTest.cpp"],
                  lambda g: len(g) > 0)
    more = []
    for sample in seeds:
        try:
            text = sample.decode("utf-8")
        except UnicodeDecodeError:
            continue
        for codec in ("gb18030", "big5hkscs", "big5", "gb2312"):
            try:
                more.append(text.encode(codec))
            except UnicodeEncodeError:
                pass
    return seeds + more


def is_json(group):
    try:
        return isinstance(json.loads(group.decode("utf-8")), (dict, list))
    except Exception:
        return False


def json_bodies():
    return texts(sorted((TESTS / "http").glob("*.cpp")), is_json)


def feature_replies():
    """The JSON replies of the features' and the configuration's tests, and numbers no integer field holds
    (the first two once reached an undefined float-to-integer conversion)."""
    paths = sorted((TESTS / "features").glob("*/core/*.cpp")) + sorted((TESTS / "foundation").glob("*Config*.cpp"))
    # The sign-in's provider pages redirect to addresses and some providers wrap their reply in a script call.
    sign_in = texts([TESTS / "features" / "login" / "core" / "OutsideSignInTest.cpp"],
                    lambda g: b"://" in g or (b"{" in g and b"(" in g))
    return texts(paths, is_json) + sign_in + [
        b'{"data":[[2,"","",33914900065006561424]]}',
        b'{"data":[{"Ratype":1e10,"Name":"x"}]}',
        b'{"result":1,"data":[[20240102,"B","1",1e10],[1e300,"S","2",-1e300]]}',
        b'{"result":1e400,"msg":-1e10,"data":{"Ratype":-2147483649,"Env":65538}}',
    ]


def trade_configs():
    """The demo broker's trade configuration, and the same document in the shapes the reader must refuse or
    take apart: another environment, no result, wrong types everywhere."""
    demo = json.loads((TESTS / "foundation" / "fixtures" / "trade_config_demo.json").read_text("utf-8"))
    seeds = [json.dumps(demo, ensure_ascii=False).encode("utf-8")]
    for env in (1, 3, "2", 65538):
        seeds.append(json.dumps(dict(demo, data=dict(demo["data"], Env=env))).encode("utf-8"))
    seeds.append(json.dumps(dict(demo, m_result=0)).encode("utf-8"))
    seeds.append(json.dumps({"m_result": 1, "data": {k: None for k in demo["data"]}}).encode("utf-8"))
    seeds.append(json.dumps({"m_result": 1, "data": {k: "1" for k in demo["data"]}}).encode("utf-8"))
    return seeds


def trade_modes():
    fixture = (TESTS / "foundation" / "fixtures" / "trademode" / "DEM" / "TradeMode.ini").read_bytes()
    return [fixture] + texts([TESTS / "foundation" / "KQTradeModeReaderTest.cpp"], lambda g: b"[" in g)


def trade_replies():
    """The reply and push documents of the trade messages' tests (GB 18030 ones included)."""
    folder = TESTS / "trade" / "messages"
    return texts([folder / "TradeOrderReplyTest.cpp", folder / "TradeReplyTest.cpp"],
                 lambda g: b"_response" in g or b"_notify" in g)


def trade_money_replies():
    """The reply documents of the money, IPO and sub-account messages' tests."""
    folder = TESTS / "trade" / "messages"
    return texts([folder / "TradeMoneyReplyTest.cpp"], lambda g: b"_response" in g)


def trade_link():
    """Sessions of the trade link in the fuzzer's records (kind, uint16 length, bytes): every reply and push
    document of the trade messages' tests as the server sends it, an answer to the challenge that passes and
    ones that do not, and the frames a hostile peer sends: lying lengths, cut frames, garbage."""
    def record(kind, body):
        return bytes([kind]) + struct.pack("<H", len(body)) + body

    marker = struct.pack("<I", 0x4345514B)
    passing = record(0x34, marker + bytes(4) + bytes(24) + b"server-chosen-session-k\0" + marker)
    documents = trade_replies() + trade_money_replies()
    seeds = []
    for document in documents:
        push = b"_notify" in document.split(b">", 1)[0] or b"kickoff" in document[:40]
        seeds.append(passing + record(3 if push else 2, document))
    inner_lie = struct.pack("<iHi", 10 + 4, 51001, 1 << 30) + b"<a/>"
    seeds += [
        passing,
        record(0x04, bytes(60)),
        record(0x14, marker + bytes(52) + marker),
        record(0x24, bytes(60)),
        record(0, frame(31301, bytes(64))),
        record(0, struct.pack("<ih", 0x7FFFFFFF, 31303) + bytes(16)),
        record(0, struct.pack("<ih", 64, 31303) + bytes(10)),
        record(0, frame(31303, bytes(8))),
        record(0, frame(31303, b"not a cipher text at all")),
        passing + record(0, b"\xff" * 40),
        record(1, inner_lie),
        record(1, struct.pack("<iHi", 10, 51002, -1)),
        record(1, b"\x01\x02"),
        record(2, b"<login_response msgnum=\"120\"><result>VARO_110_00002</result></login_response>"),
        record(3, b"<kickoff><err_msg>other device</err_msg></kickoff>"),
    ]
    return seeds


def routed_kinds():
    """Every frame type the parser's tables route a reply class to, read from the tables' sources."""
    kinds = set()
    for name in ("history/HistoryMessages.cpp", "quote/QuoteMessages.cpp"):
        text = (ROOT / "src" / "marketdata" / "messages" / name).read_text(encoding="utf-8")
        for m in re.finditer(r"route\w*<\w+>\(tables[\w.]*,\s*\{?([\d,\s]+)\}?\)", text):
            kinds.update(int(k) for k in m.group(1).replace(",", " ").split())
    return sorted(kinds)


def every_kind(frames):
    """A frame of every routed type that no fixture holds: the item base-information frames of the records'
    archive for 31014, otherwise bodies of zeros and of a count of one, so a parser is reached from the first
    run and fuzzing grows the rest."""
    held = {struct.unpack_from("<h", f, 4)[0] for f in frames}
    records = corpus_archive.read("MarketRecords")
    seeds = []
    for kind in routed_kinds():
        if kind in held:
            continue
        known = [data for data in records.values() if len(data) >= 6 and struct.unpack_from("<h", data, 4)[0] == kind]
        seeds += known or [frame(kind), frame(kind, bytes(24)), frame(kind, struct.pack("<i", 1) + bytes(252))]
    return seeds


def history_packet(kind, code, fields, count, body, last=1):
    """One packet of a joined history reply: the code at 6 in a header of the reply's size, 4 bytes not read,
    the last-packet flag, the count and the counted part."""
    header_size = {11001: 42, 11003: 34}[kind]
    header = code.ljust(11, b"\0") + fields
    header = header.ljust(header_size - 6, b"\0")
    return frame(kind, header + bytes(4) + bytes([last]) + struct.pack("<i", count) + body)


def history_replies():
    """Day bars and 1- and 15-minute bars of the chart's security, which the history engine and the bar cache
    keep."""
    day = struct.pack("<iffffdd", 20240315, 300.0, 305.5, 298.0, 304.0, 1.2e6, 3.6e8)
    minute = struct.pack("<Hffffif", 930, 300.0, 301.0, 299.5, 300.5, 12000, 3.6e6)
    seeds = [history_packet(11003, b"E00700", b"", 2, day + day)]
    for period in (1, 15):
        fields = struct.pack("<ii", 0, period)
        seeds.append(history_packet(11001, b"E00700", fields, 1, struct.pack("<ii", 20240315, 2) + minute * 2))
    return seeds


def next_day(frames):
    """A ten-level push of a security, then the same push a day later: the manager resets for the new day."""
    pushes = [f for f in frames if struct.unpack_from("<h", f, 4)[0] == 11041 and len(f) >= 225]
    if not pushes:
        return []
    first = pushes[0]
    later = first[:6] + struct.pack("<i", struct.unpack_from("<i", first, 6)[0] + 1) + first[10:]
    return [first + later]


def market_data_service(frames):
    """The frames in batches to the data manager, file transfers among them, the grey-market file's too; the
    history replies and two days of a push; each frame as an items-data reply of a few data types and as a
    speed-test reply."""
    seeds = [b"\x00" + b"".join(frames[i:i + 6]) for i in range(0, len(frames), 6)]
    seeds += [b"\x00" + transfer for transfer in file_transfers()]
    dark = b"[Darkpool]\r\ncount=0\r\n"
    seeds.append(b"\x00" + frame(10015, b"Data\\Darkpool.ini".ljust(256, b"\0") + struct.pack("<iiB", len(dark), 0, 1)) +
                 frame(10016, struct.pack("<ii", 0, len(dark)) + dark) + frame(10017))
    seeds += [b"\x00" + reply for reply in history_replies()]
    seeds += [b"\x00" + pair for pair in next_day(frames)]
    # The control frames the parser hands on whole: kick-off (with its 380-byte record), notices, pings.
    seeds += [b"\x00" + frame(kind, bytes(size)) for kind in (11084, 11096, 11102, 30004) for size in (0, 16, 380)]
    for i, f in enumerate(frames[::3]):
        seeds.append(b"\x01" + struct.pack("<i", (0, 1, 2, 7, 12)[i % 5]) + f)
        seeds.append(b"\x02" + f)
    return seeds


def block_folders():
    """Blocks folders as the block readers' tests lay them out, each file a path, a newline, an uint16 size
    and the bytes (fuzz/BlockFoldersFuzzer): the families in the hierarchy and the flat form, the margin
    lists, the US group with its constituent lists and ETF folder, and the files the readers pass over."""
    def gb(text):
        return text.encode("gb18030")

    def blk(codes, magic=b"\xa5\x00\x51\xff"):
        head = magic if magic == b"\xa5\x00\x51\xff" else magic + struct.pack("<i", 1)
        return head + b"".join(c.encode().ljust(12, b"\0") for c in codes)

    def folder(files):
        return b"".join(name.encode("utf-8") + b"\n" + struct.pack("<H", len(data)) + data for name, data in files)

    second, third = b"\xa5\x00\x51\xaa", b"\x51\xff\xa5\x00"
    classes = ("class.ini", gb("[industries]\r\ngb=行业\r\nEn=Industries\r\n[HGT]\r\nGB=沪股通\r\n[hhsgt]\r\nGB=深股通\r\n"
                               "[chinaIndustries]\r\nGB=沪深行业\r\n[MARGIN]\r\nGB=两融\r\n"))
    industries = [
        ("Industries/blocklayer.ini", gb("[Block_1]\r\nChnName=金融\r\nParentBlock=0\r\nBlockID=fin\r\n"
                                         "[Block_2]\r\nChnName=银行\r\nParentBlock=3\r\nBlockID=bank\r\n"
                                         "[Block_3]\r\nChnName=金融子类\r\nParentBlock=1\r\nBlockID=finsub\r\n"
                                         "[Block_5]\r\nChnName=不读\r\nParentBlock=0\r\nBlockID=skipped\r\n")),
        ("Industries/block.ini", gb("[fin]\r\nGB=金融业\r\nEN=Finance\r\n[bank]\r\nGB=银行\r\nEn=Banks\r\n[finsub]\r\nGB="
                                    "金融子类\r\nEn=Finance sub\r\n")),
        ("Industries/fin.blk", blk(["E99999"])),
        ("Industries/bank.BLK", blk(["E00005", "E00011"])),
        ("Industries/finsub.blk", blk(["E00388"], second)),
    ]
    flat = [
        ("hgt/block.ini", gb("[hgt]\r\nGB=沪股通\r\n")),
        ("hgt/hgt.blk", blk(["B600000", "B600036", "E00700"])),
        ("hhsgt/block.ini", gb("[sgt]\r\nGB=深股通\r\n")),
        ("hhsgt/sgt.blk", blk(["A000001", "B600036"], third)),
        ("chinaIndustries/block.ini", gb("[bk1]\r\nGB=银行\r\n")),
        ("chinaIndustries/bk1.blk", blk(["B600036", "A000001", "E00005"])),
        ("chinaIndustries/unnamed.blk", blk(["B600000"])),
        ("margin/block.ini", gb("[013001]\r\nGB=融资融券\r\n[013002]\r\nGB=卖空\r\n")),
        ("margin/013001.blk", blk(["B600036"])),
        ("margin/013002.blk", blk(["E00700"])),
    ]
    us = [
        ("usgroup/block.ini", gb("[tech]\r\nGB=科技\r\n")),
        ("usgroup/tech.blk", blk(["NAAPL"])),
        ("usgroup/标准普尔500指数成份股.blk", blk(["NAAPL", "NMSFT"])),
        ("usgroup/道琼斯指数成份股.blk", blk(["NMSFT"])),
        ("usgroup/中国概念股及adr.blk", blk(["NBABA"])),
        ("usgroup/etf/block.ini", gb("[long]\r\nGB=做多\r\n")),
        ("usgroup/etf/long.blk", blk(["NYINN"])),
    ]
    others = [("blocks.dir", b"dir"), ("plainfile", b"x"), ("emptyfolder/.DS_Store", b"")]
    return [folder([classes] + industries + flat + us + others), folder([classes] + industries),
            folder([classes] + flat), folder([classes] + us), folder(industries + flat),
            folder([classes, ("Industries/blocklayer.ini", industries[0][1])]),
            folder([classes, ("../escape/block.ini", b"[x]\r\nGB=x\r\n"), ("/absolute.ini", b"x")])]


def reference_archives():
    """Reference archives at and past the bounds of the whole, each under the byte of its kind in the download's
    list (fuzz/ReferenceArchivesFuzzer; 3 the Shanghai master, 7 the US one, 11 the US sector archive): more
    entries than a kind holds, stated sizes past the sum or the ratio, folder entries alone, folders nested past
    a kind's depth, and a folder sorting before the sector folder beside whole sector files."""
    def archive(entries):
        buffer = io.BytesIO()
        with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as out:
            for name, data in entries:
                info = zipfile.ZipInfo(name)
                info.compress_type = zipfile.ZIP_STORED if name.endswith("/") else zipfile.ZIP_DEFLATED
                out.writestr(info, data)
        return buffer.getvalue()

    def folders(names):
        return [(name, b"") for name in names]

    master = b"\x00" * 64 + b"\x00" * 53
    blk = b"\xa5\x00\x51\xff" + b"NAAPL".ljust(12, b"\0")
    deep = ["USGroup/f%d/" % i + "d/" * 40 for i in range(8)]
    return [
        b"\x03" + archive([("SHBaseInfo.DAT", master)] + [("x%d.dat" % i, master) for i in range(8)]),
        b"\x07" + archive([("USBaseInfo.dat", bytes(24 << 20))] + [("u%d.dat" % i, bytes(24 << 20)) for i in range(2)]),
        b"\x07" + archive([("USBaseInfo.dat", bytes(2 << 20))]),
        b"\x03" + archive(folders(["x/"]) + [("SHBaseInfo.DAT", master)]),
        b"\x0b" + archive(folders(["USGroup/", "USGroup/usgroup/"])),
        b"\x0b" + archive(folders(deep) + [("USGroup/usgroup/us.blk", blk)]),
        b"\x0b" + archive(folders(["USGroup/f%04d/" % i for i in range(1025)])),
        b"\x0b" + archive(folders(["USGroup/", "USGroup/aaa/", "USGroup/usgroup/"]) +
                          [("USGroup/usgroup/us.blk", blk), ("USGroup/usgroup/block.ini", b"[us]\r\nGB=US\r\n")]),
    ]


def reference_texts():
    """The text reference files of the readers' tests, each under its kind byte (fuzz/ReferenceFilesFuzzer)."""
    folder = TESTS / "marketdata" / "reference"
    kinds = {4: "CHKClassifyExtTest.cpp", 5: "KQCBlock_AHReaderTest.cpp", 6: "CBnFileTest.cpp",
             7: "TWBaseInfoTest.cpp", 9: "StockMasterFileTest.cpp"}
    seeds = []
    for kind, name in kinds.items():
        for text in texts([folder / name], lambda g: b"\n" in g or b"," in g):
            seeds.append(bytes([kind]) + text)
    return seeds


def classify_news():
    """Packets of the day's classified news and pushed headlines, laid out from the record table: the
    15-byte head, three uint16-counted texts, an int32-counted text, an int32, the blocks of bits 1, 2, 4."""
    def text(b):
        return struct.pack("<H", len(b)) + b

    def record(ident, msg_type, source=b"HKEX", headline=b"(00700-HK) moves"):
        out = struct.pack("<BiihhH", 1, ident, 20261219, 930, 0, msg_type)
        out += text(source) + text(b"topic") + text(headline) + struct.pack("<i", 4) + b"body" + struct.pack("<i", 0)
        if msg_type & 1:
            out += struct.pack("<iii", 2, 7, 8) + b"\x00"
        if msg_type & 2:
            out += struct.pack("<hi", 1, 2) + text(b"a") + text(b"") + bytes(11)
        if msg_type & 4:
            out += text(b"xyz")
        return out

    def frame(kind, body):
        return struct.pack("<ih", len(body) + 6, kind) + body

    def packet(records, finished, count=None):
        return frame(10025, b"\xff" * 4 + struct.pack("<ib", len(records) if count is None else count, finished) +
                     b"".join(records))

    full = record(3, 0x0F, source="腾讯".encode("gb18030"))
    seeds = [packet([record(1, 8), record(2, 1), full], 0) + packet([record(4, 8)], 1),
             packet([], 1), packet([record(5, 8)], 1, count=-3), packet([record(6, 8)], 1, count=1000),
             frame(10020, full), frame(10020, record(7, 0x07)), frame(10020, record(8, 8, source=b"\xff\x41"))]
    return seeds + truncated(seeds)


def notice_records():
    """The control frames whose records the shell reads, from the tests' tables: notice pushes (int32 length,
    int16 type, the NUL-padded device list, organisations and notice id) whole and a byte short, kick-off
    frames with the first guest's terminal type at its offset, and the user info a notification may carry."""
    def push(kind, device, orgs, notice_id, length):
        out = bytearray(length)
        head = struct.pack("<ih", length, kind)
        out[:min(6, length)] = head[:min(6, length)]
        for at, width, text in ((6, 64, device), (70, 16, orgs), (86, 24, notice_id)):
            for i, b in enumerate(text[:width]):
                if at + i < length:
                    out[at + i] = b
        return bytes(out)

    def kick(terminal, length=380):
        out = bytearray(length)
        out[:6] = struct.pack("<ih", length, 11084)
        at = 4 + 2 + 30 + 64 + 2
        out[at:at + len(terminal)] = terminal
        return bytes(out[:length])

    seeds = [push(11096, b"PC,MAC", b"ABC,KTH", b"", 86), push(11096, b"PC", b"KTH", b"", 86),
             push(11096, b"MAC", b"KTH", b"", 85), push(11102, b"PC,MAC", b"XYZ,KTH", b"N-20260131-7", 110),
             push(11102, b"MAC", b"KTH", b"N1", 109), push(11084, b"MAC", b"KTH", b"", 110),
             push(11102, b"M" * 64, b"K" * 16, b"N" * 24, 110)]
    for terminal in (b"ClientMac", b"Mobile", b"Trading", b"QELNBS", b"QELPRO", b"web", b"Watch", b"\xff\xfe",
                     b"ABCDEFGHIJKLMNOPQRSTUVWXYZ"):
        seeds.append(kick(terminal))
    seeds += [kick(b"Mobile", 110), kick(b"Mobile", 102), kick(b"web", 103)]
    seeds += [json.dumps({"info": list(kick(b"web"))}).encode(), b'{"info":"text"}', b'{"info":[1,-1,256]}',
              b'{"info":null}', b"{}", b"[]"]
    return seeds


def bundles(frames):
    """Type-100 bundles of every kind zlib writes, around frames of the fixtures: stored, fixed and dynamic
    blocks at every strategy, windows under 32 KiB, a preset dictionary, bytes after the checksum, a wrong
    checksum, a cut stream, a bundle inside a bundle, and one that inflates past the parser's limit."""
    inner = [f for f in frames if struct.unpack_from("<h", f, 4)[0] != 100][:: max(1, len(frames) // 12)]
    inner.append(b"".join(frames[:40]))  # long enough for several dynamic blocks' worth of codes

    def packed(data, level=6, strategy=zlib.Z_DEFAULT_STRATEGY, wbits=15, zdict=None):
        c = zlib.compressobj(level, zlib.DEFLATED, wbits, 8, strategy, **({"zdict": zdict} if zdict else {}))
        return c.compress(data) + c.flush()

    out = []
    for n, data in enumerate(inner):
        for level in (0, 1, 6, 9):
            for strategy in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_FILTERED, zlib.Z_HUFFMAN_ONLY, zlib.Z_RLE,
                             zlib.Z_FIXED):
                if level or strategy == zlib.Z_DEFAULT_STRATEGY:
                    out.append(frame(100, packed(data, level, strategy)))
        out.append(frame(100, packed(data, wbits=9 + n % 6)))
        out.append(frame(100, packed(data, zdict=data[:32])))
        out.append(frame(100, packed(data) + b"\xee\x01"))
        wrong = bytearray(packed(data))
        wrong[-1] ^= 1
        out.append(frame(100, bytes(wrong)))
        out.append(frame(100, packed(data)[:-5]))
        out.append(frame(100, packed(frame(100, packed(data)))))
    out.append(frame(100, packed(frame(10013, bytes(1 << 20)), 9)))
    return out


def bundle_streams(frames):
    """The bundles' bodies, each behind the byte that picks the output limit and the buffer."""
    return [bytes([n % 32]) + b[6:] for n, b in enumerate(bundles(frames))]


def truncated(frames):
    """Frames cut short, inside the head and inside the body: the replay then reaches the short reads
    that whole fixtures never make."""
    cut = [f[:n] for f in frames[:4] for n in (1, 3, 5)]
    return cut + [f[:len(f) // 2] for f in frames[:: max(1, len(frames) // 20)]]


def grey_png(width, height, cut=None):
    """A PNG of black grey pixels, its rows deflated; `cut` keeps only that many bytes of the whole."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = zlib.compressobj(9)
    row = bytes(width + 1)
    deflated = b"".join(rows.compress(row) for _ in range(height)) + rows.flush()
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)) +
           chunk(b"IDAT", deflated) + chunk(b"IEND", b""))
    return png if cut is None else png[:cut]


def progressive_jpeg(side, refinements):
    """A progressive greyscale JPEG of side × side black pixels: its DC scan, its first AC scan, then the AC
    refinement scan `refinements` times over (as tools/peers/HostilePictures.cpp writes it)."""
    def segment(marker, body):
        return bytes([0xFF, marker]) + struct.pack(">H", len(body) + 2) + bytes(body)

    def entropy(bits):
        bits += "1" * (-len(bits) % 8)
        out = bytearray()
        for i in range(0, len(bits), 8):
            out.append(int(bits[i:i + 8], 2))
            if out[-1] == 0xFF:
                out.append(0)
        return bytes(out)

    blocks = ((side + 7) // 8) ** 2
    runs, left = "", blocks
    while left:
        run = min(left, 0x7FFF)
        r = run.bit_length() - 1
        runs += format(r, "04b") + (format(run - (1 << r), f"0{r}b") if r else "")
        left -= run
    runs = entropy(runs)

    def scan(first, last, approximation, data):
        return segment(0xDA, [1, 1, 0, first, last, approximation]) + data

    jpeg = b"\xff\xd8" + segment(0xDB, [0] + [1] * 64)
    jpeg += segment(0xC2, [8, side >> 8, side & 0xFF, side >> 8, side & 0xFF, 1, 1, 0x11, 0])
    jpeg += segment(0xC4, [0x00, 1] + [0] * 15 + [0x00])
    jpeg += segment(0xC4, [0x10, 0, 0, 0, 15] + [0] * 12 + [r << 4 for r in range(15)])
    jpeg += scan(0, 0, 0x00, entropy("0" * blocks)) + scan(1, 63, 0x01, runs)
    return jpeg + scan(1, 63, 0x10, runs) * refinements + b"\xff\xd9"


def ico_holding(picture, side):
    """An icon of one image whose directory states it side × side, whatever the picture's own header says."""
    return struct.pack("<HHHBBBBHHII", 0, 1, 1, side % 256, side % 256, 0, 0, 1, 32, len(picture), 22) + picture


def served_pictures():
    """Pictures at each reader's bound of pixels a side and one past it (the broker logo's 1024, the served
    account pictures' 2048, the activity cards' and a chosen picture's 4096), a logo of 5,700 a side cut after
    its first kilobytes, a picture cut inside its pixels, progressive JPEGs of a few scans and of more than
    any encoder writes (a refinement scan repeated), and icons whose directory tells their picture's sides
    and lies about them (16 × 16 holding a PNG of 4,000 × 4,000)."""
    out = []
    for side in (1024, 2048, 4096):
        out += [grey_png(side, 1), grey_png(side + 1, 1), grey_png(1, side + 1)]
    out.append(grey_png(5700, 5700, cut=2048))
    whole = grey_png(40, 40)
    out.append(whole[:len(whole) - 20])
    out += [progressive_jpeg(64, 3), progressive_jpeg(64, 62), progressive_jpeg(64, 200)]
    out += [ico_holding(grey_png(16, 16), 16), ico_holding(grey_png(4000, 4000), 16)]
    return out


def main():
    frames = hex_frames()
    frames += every_kind(frames)
    broker_files = sorted((TESTS / "marketdata" / "messages" / "history").rglob("Broker*"))
    corpora = {
        "ProtocolParser": frames + truncated(frames) + bundles(frames),
        "LegacySession": frames + truncated(frames) + bundles(frames),
        "BundleInflation": bundle_streams(frames),
        "OlderRoad": frames + truncated(frames),
        # The chunking byte last; a stream of several frames, then each frame alone.
        "FrameCutter": [b"".join(frames[i:i + 8]) + bytes([i & 0xFF]) for i in range(0, len(frames), 8)] +
                       [f + b"\x07" for f in frames[:40]],
        "FileReply": file_transfers() + truncated(file_transfers()),
        "BrokerHoldings": texts(broker_files, lambda g: b"<body" in g or b"<row" in g) +
                          [f for f in frames if struct.unpack_from("<h", f, 4)[0] in BROKER_TRACK_TYPES],
        "HttpResponse": json_bodies(),
        "Ini": texts([TESTS / "foundation" / "INIParserTest.cpp"], lambda g: b"\n" in g or b"[" in g),
        "PropertyList": plists(),
        "Csv": texts([TESTS / "platform" / "CsvReaderTest.cpp"], lambda g: b"," in g or b"\n" in g),
        "TextCodec": codec_samples(),
        "Zip": zip_archives(),
        "TradeConfig": trade_configs(),
        "TradeMode": trade_modes(),
        "TradeReplies": trade_replies(),
        "TradeMoneyReplies": trade_money_replies(),
        "TradeLink": trade_link(),
        "FeatureReplies": feature_replies(),
        "MarketDataService": market_data_service(frames),
        "ReferenceFiles": reference_texts(),
        "ReferenceArchives": reference_archives(),
        # The minute-bar copy is a keyed archive: the tests' property lists stand in for one.
        "HistoryFiles": [b"\x02" + p for p in plists()],
        "BlockFolders": block_folders(),
        "ClassifyNews": classify_news(),
        "NoticeRecords": notice_records(),
        "ServedPictures": served_pictures(),
    }
    # Named targets only, when given: the others' seeds stay as they are.
    if len(sys.argv) > 1:
        corpora = {name: seeds for name, seeds in corpora.items() if name in sys.argv[1:]}
    for target, seeds in corpora.items():
        unique = {hashlib.sha1(s).hexdigest()[:16]: s for s in seeds}
        if not unique:
            sys.exit(f"no seeds for {target}")
        inputs = {name: data for name, data in corpus_archive.read(target).items() if not name.startswith("seed-")}
        inputs.update({f"seed-{digest}": seed for digest, seed in unique.items()})
        corpus_archive.write(target, inputs)
        print(f"{target}: {len(unique)} seeds")


if __name__ == "__main__":
    main()
