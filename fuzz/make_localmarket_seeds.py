#!/usr/bin/env python3
"""Seeds the fuzz targets with what the local market serves: starts kqlocalmarket of a build (default build/)
on a fresh data folder, takes the files it wrote and asks it for the broker-tracking replies, stops it, and
writes each seed as lm-<digest>:

- the reference files, under their kind byte (the order of fuzz/ReferenceFilesFuzzer.cpp's kNames), to
  fuzz/corpus/ReferenceFiles.zip; archives are unpacked as the terminal unpacks them;
- the history files (a past day's tick files, day bars, warrant histories), under their kind byte
  (fuzz/HistoryFilesFuzzer.cpp), to fuzz/corpus/HistoryFiles.zip;
- the replies of the broker-holdings desk to a click-quote account's requests (holdings by stock, by
  broker and of a broker in a stock, the holding changes, the turnover ranking, a broker's trading today,
  a seat's queue positions), whole frames, to fuzz/corpus/BrokerHoldings.zip;
- the reference archives as they are served, under the byte of their place in the download's list
  (fuzz/ReferenceArchivesFuzzer.cpp), to fuzz/corpus/ReferenceArchives.zip;
- the quote desk's replies the stock page's and the quote lists' cores hear (DetailFeeds, ListFeeds: a
  security's channels opened, its items data, today's ticks, code-list and board pages, the index
  contribution, a ranking and a warrant search), whole frames after the byte of the target's choices;
- the HTTP API's raw replies (status line, header lines, body), over TLS as the terminal asks for them,
  under the byte of the call that reads them (fuzz/HttpExchangeFuzzer.cpp: a JSON GET or POST, an upload,
  a download, each also under the small bound), to fuzz/corpus/HttpExchange.zip.

Running again replaces the lm- seeds of those archives (of the targets named, when some are) and leaves every
other input alone.

    fuzz/make_localmarket_seeds.py [BUILD_DIR [TARGET...]]
"""

import hashlib
import signal
import socket
import ssl
import struct
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "fuzz"))
import corpus_archive  # noqa: E402
REFERENCE_KINDS = {
    "hkstock.igp": 0, "hkstock.rcl": 1, "hkstock.bn2": 2, "blocks.dir": 3, "hkclassify.txt": 4, "a_h.ini": 5,
    "hkbn3.csv": 6, "twbaseinfo.csv": 7, "power.dat": 10, "usweight.dat": 10, "shbaseinfo.dat": 11,
    "szbaseinfo.dat": 11, "sbbaseinfo.dat": 11, "usbaseinfo.dat": 11, "blockindex.def": 12,
    "shcodetable.json": 13, "szcodetable.json": 13, "groupsmng.ini": 14, "batscode.txt": 17,
    "groupsmng.ext": 18, "futureslist.txt": 19, "embedweb.ini": 20}
# The history files by their folder under the data root.
HISTORY_KINDS = {"tradetick": 0, "day": 1, "warrantexthis": 3}
# Sector member files share kind 8; the biggest files are cut, and a few files of a kind are enough, to keep
# the corpus quick to replay.
MAX_SEED = 64 * 1024
MAX_PER_KIND = 6

# The broker-tracking requests: a holdings request is head, session id, the code in 11 bytes, the broker's
# short name in 12 bytes of GB 18030; trading today the broker's name; a seat search the seat and a limit.
LOGIN = 32006
LOGIN_NAME_OFFSET = 24
BROKERS = ["华信", "东丰", "金鸿"]
STOCKS = [b"E00700", b"E00005"]


def frame(kind, body=b""):
    return struct.pack("<ih", 6 + len(body), kind) + body


def holdings(kind, code=b"", broker=""):
    return frame(kind, struct.pack("<i", 7) + code.ljust(11, b"\0") + broker.encode("gb18030").ljust(12, b"\0"))


def broker_requests():
    requests = [holdings(12104, code) for code in STOCKS]
    requests += [holdings(12102, broker=name) for name in BROKERS]
    requests += [holdings(12106, STOCKS[0], BROKERS[0]), holdings(12118), frame(12110, b"\0" * 8)]
    requests += [frame(kind, BROKERS[0].encode("gb18030").ljust(12, b"\0")) for kind in (12108, 12112, 12116)]
    requests += [frame(19011, struct.pack("<hi", seat, 200) + b"\0" * 4) for seat in (1000, 1010)]
    return requests


def replies_to(connection, request, wait=3.0):
    """The frames answering one request: read until a whole frame came and the line stays quiet."""
    connection.sendall(request)
    buffer, frames, deadline = b"", [], time.time() + wait
    connection.settimeout(0.5)
    while time.time() < deadline:
        try:
            data = connection.recv(65536)
        except socket.timeout:
            if frames and not buffer:
                break
            continue
        if not data:
            break
        buffer += data
        while len(buffer) >= 6:
            length = struct.unpack_from("<i", buffer)[0]
            if length < 6 or len(buffer) < length:
                break
            frames.append(buffer[:length])
            buffer = buffer[length:]
    return frames


def broker_replies(settings):
    with socket.create_connection((settings["KQ_LOCALMARKET_HOST"], int(settings["KQ_LOCALMARKET_MD_PORT"]))) as c:
        name = f'{settings["KQ_LOCALMARKET_BROKER_ORG"]}.{settings["KQ_LOCALMARKET_BROKER_ACCOUNT"]}'.encode()
        login = replies_to(c, frame(LOGIN, b"\0" * (LOGIN_NAME_OFFSET - 6) + name.ljust(20, b"\0") + b"\0" * 40))
        if not login or struct.unpack_from("<i", login[0], 6)[0] != 0:
            sys.exit("the local market refused the click-quote log-in")
        return [reply for request in broker_requests() for reply in replies_to(c, request)]


# The stock page's security, the index and a second stock; the page reads what the channels, items data and
# ticks bring, the lists what the pages, the ranking and the warrant search bring.
FEED_CODES = [b"E00700", b"EHSI", b"E00005"]
ITEMS_KINDS = [11, 4, 17, 18, 19, 20, 21, 26, 30]
PAGE_HEAD = 86
MAINLAND_CODE = b"B600000"


def codes_page(kind, codes, first=0, count=20):
    head = struct.pack("<ibhhB", 1, 0, first, count, 3).ljust(PAGE_HEAD - 6, b"\0")
    return frame(kind, head + struct.pack("<i", len(codes)) + b"".join(c.ljust(9, b"\0") for c in codes))


def board_page(group, security_type, first=0, count=25):
    head = struct.pack("<ibhhBBB", 1, 0, first, count, 1, ord(group), ord(security_type))
    return frame(18001, head.ljust(PAGE_HEAD - 6, b"\0"))


def detail_requests(code):
    requests = [frame(11005, code.ljust(11, b"\0") + struct.pack("<bi", 1, channel)) for channel in (8, 1)]
    requests += [frame(10006, struct.pack("<ii", kind, 1) + code.ljust(11, b"\0")) for kind in ITEMS_KINDS]
    requests.append(frame(11035, code.ljust(11, b"\0") + b"\0" * 29))
    requests.append(frame(12122, code.ljust(11, b"\0")))
    requests.append(codes_page(18001, FEED_CODES))
    return requests


def list_requests():
    requests = [codes_page(kind, FEED_CODES) for kind in (18001, 18015, 18017)]
    requests += [board_page("E", "1"), board_page("N", "1"), frame(18019, b"\0" * (PAGE_HEAD - 6))]
    requests += [frame(18005, struct.pack("<Biih", ord("E"), 1, kind, 20)) for kind in (1, 2)]
    requests += [frame(18007, code.ljust(9, b"\0") + b"\0" * 5 + b"\0" * 93) for code in (b"E00700", b"EHSI")]
    # A mainland security's figures and trading status, whose limit prices the order ticket shows.
    requests += [frame(10006, struct.pack("<ii", kind, 1) + MAINLAND_CODE.ljust(11, b"\0"))
                 for kind in (11, 17)]
    requests += [frame(11005, code.ljust(11, b"\0") + struct.pack("<bi", 1, 6)) for code in FEED_CODES]
    return requests


def feed_replies(settings):
    """The replies each feed target hears, one seed a group of requests, after each byte of its choices."""
    address = (settings["KQ_LOCALMARKET_HOST"], int(settings["KQ_LOCALMARKET_MD_PORT"]))
    with socket.create_connection(address) as c:
        name = f'{settings["KQ_LOCALMARKET_BROKER_ORG"]}.{settings["KQ_LOCALMARKET_BROKER_ACCOUNT"]}'.encode()
        head = b"\0" * (LOGIN_NAME_OFFSET - 6) + name.ljust(20, b"\0") + b"\0" * 40
        login = replies_to(c, frame(LOGIN, head))
        if not login or struct.unpack_from("<i", login[0], 6)[0] != 0:
            sys.exit("the local market refused the log-in")
        detail = [b"".join(b"".join(replies_to(c, request, 1.0)) for request in detail_requests(code))
                  for code in FEED_CODES]
        lists = [b"".join(replies_to(c, request, 1.0)) for request in list_requests()]
    seeds = {"DetailFeeds": {}, "ListFeeds": {}}
    for target, groups in (("DetailFeeds", detail), ("ListFeeds", [b"".join(lists)] + lists)):
        for group in groups:
            for choice in (0, 1, 6, 0x41):
                seed = bytes([choice]) + group
                if len(group) > 6:
                    seeds[target][hashlib.sha1(seed).hexdigest()[:16]] = seed
    return seeds


# The archives of the download's list that are unpacked, in its order (the Taiwan file is not offered), then
# the US sector archive.
ARCHIVE_KINDS = {"hkstock": 0, "shcodetable.json": 1, "szcodetable.json": 2, "shbaseinfo.dat": 3,
                 "szbaseinfo.dat": 4, "sbbaseinfo.dat": 5, "batscode.txt": 6, "usbaseinfo.dat": 7,
                 "groupsmng.ext": 8, "usweight.dat": 9, "power.dat": 10, "usgroup": 11}

# The API calls whose raw replies seed the HTTP exchange: (call byte, method, path); 4 adds the small bound.
HTTP_CALLS = [(0, "GET", "/kthapp/tips/list"), (1, "POST", "/kthapp/F10Service/NewNoticeList"),
              (5, "POST", "/kthapp/F10Service/NewNoticeList"), (1, "POST", "/kthapp/ConfigService/QueryAdvertisementList"),
              (2, "POST", "/kthapp/user-settings/up-userhead"), (3, "GET", "/qel_nuvexa/VUV_Internet.ini"),
              (7, "GET", "/qel_nuvexa/VUV_Internet.ini"), (0, "GET", "/no/such/route")]


def archive_seeds(root):
    seeds = {}
    for path in sorted(root.rglob("*")):
        kind = ARCHIVE_KINDS.get(path.name.lower().removesuffix(".zip")) if path.suffix.lower() == ".zip" else None
        if kind is not None:
            seed = bytes([kind]) + path.read_bytes()
            seeds[hashlib.sha1(seed).hexdigest()[:16]] = seed
    return seeds


def http_replies(settings):
    host, port = settings["KQ_LOCALMARKET_API_URL"].removeprefix("https://").rsplit(":", 1)
    context = ssl.create_default_context(cafile=settings["KQ_LOCALMARKET_CA_FILE"])
    seeds = {}
    for call, method, path in HTTP_CALLS:
        body = b'{"page":1,"code":"E00700","session":"local"}'
        with context.wrap_socket(socket.create_connection((host, int(port))), server_hostname=host) as c:
            c.sendall(f"{method} {path} HTTP/1.1\r\nHost: {host}\r\nConnection: close\r\n"
                      f"Content-Type: application/json\r\nContent-Length: {len(body)}\r\n\r\n".encode() + body)
            reply = b""
            while data := c.recv(65536):
                reply += data
        seed = bytes([call]) + reply[:MAX_SEED]
        seeds[hashlib.sha1(seed).hexdigest()[:16]] = seed
    return seeds


def files_of(root):
    for path in sorted(root.rglob("*")):
        if not path.is_file():
            continue
        folders = [part.lower() for part in path.relative_to(root).parts[:-1]]
        if path.suffix.lower() == ".zip":
            with zipfile.ZipFile(path) as archive:
                for name in archive.namelist():
                    yield folders, name.replace("\\", "/").split("/")[-1], archive.read(name)
        else:
            yield folders, path.name, path.read_bytes()


def seeds_of(files, kind_of):
    seeds, per_kind = {}, {}
    for folders, name, data in files:
        kind = kind_of(folders, name.lower())
        if kind is None or per_kind.get(kind, 0) >= MAX_PER_KIND:
            continue
        per_kind[kind] = per_kind.get(kind, 0) + 1
        seed = bytes([kind]) + data[:MAX_SEED]
        seeds[hashlib.sha1(seed).hexdigest()[:16]] = seed
    return seeds


def reference_kind(folders, name):
    return REFERENCE_KINDS.get(name, 8 if name.endswith(".blk") else None)


def history_kind(folders, name):
    return next((HISTORY_KINDS[f] for f in folders if f in HISTORY_KINDS), None)


def replace_seeds(target, seeds):
    inputs = {name: data for name, data in corpus_archive.read(target).items() if not name.startswith("lm-")}
    inputs.update({f"lm-{digest}": seed for digest, seed in seeds.items()})
    corpus_archive.write(target, inputs)
    print(f"{target}: {len(seeds)} seeds from the local market")


def main():
    build = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build"
    program = build / "tools" / "localmarket" / "kqlocalmarket"
    with tempfile.TemporaryDirectory() as folder:
        ready = Path(folder) / "ready"
        market = subprocess.Popen([str(program), "--data-dir", folder, "--port", "0", "--api-port", "0",
                                   "--ready-file", str(ready)], stdout=subprocess.DEVNULL)
        try:
            for _ in range(600):
                if ready.exists() or market.poll() is not None:
                    break
                time.sleep(0.1)
            if not ready.exists():
                sys.exit("kqlocalmarket did not get ready")
            settings = dict(line.split("=", 1) for line in ready.read_text().splitlines() if "=" in line)
            root = Path(folder) / "root"
            corpora = {
                "ReferenceFiles": seeds_of(files_of(root), reference_kind),
                "HistoryFiles": seeds_of(files_of(root / "Data"), history_kind),
                "BrokerHoldings": {hashlib.sha1(r).hexdigest()[:16]: r for r in broker_replies(settings)},
                "ReferenceArchives": archive_seeds(root),
                "HttpExchange": http_replies(settings),
                **feed_replies(settings),
            }
        finally:
            market.send_signal(signal.SIGTERM)
            market.wait(timeout=30)
    named = set(sys.argv[2:])
    for target, seeds in corpora.items():
        if named and target not in named:
            continue
        if not seeds:
            sys.exit(f"no seeds for {target}")
        replace_seeds(target, seeds)


if __name__ == "__main__":
    main()
