#!/usr/bin/env python3
"""Seeds the reference-file fuzz target with the files the local market serves: starts kqlocalmarket of a
build (default build/) on a fresh data folder, takes the reference files it wrote, stops it, and writes each
file under its kind byte (the order of fuzz/ReferenceFilesFuzzer.cpp's kNames) to
lm-<digest> in fuzz/corpus/ReferenceFiles.zip; archives are unpacked as the terminal unpacks them. Running
again replaces the lm- seeds and leaves every other input alone.

    fuzz/make_localmarket_seeds.py [BUILD_DIR]
"""

import hashlib
import signal
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "fuzz"))
import corpus_archive  # noqa: E402
KINDS = {"hkstock.igp": 0, "hkstock.rcl": 1, "hkstock.bn2": 2, "blocks.dir": 3, "hkclassify.txt": 4,
         "a_h.ini": 5, "hkbn3.csv": 6, "twbaseinfo.csv": 7, "power.dat": 10, "shbaseinfo.dat": 11,
         "szbaseinfo.dat": 11, "usbaseinfo.dat": 11, "blockindex.def": 12, "shcodetable.json": 13,
         "szcodetable.json": 13}
# Sector member files share kind 8; the biggest files are cut, and a few files of a kind are enough, to keep
# the corpus quick to replay.
MAX_SEED = 64 * 1024
MAX_PER_KIND = 6


def files_of(root):
    for path in sorted(root.rglob("*")):
        if not path.is_file():
            continue
        if path.suffix.lower() == ".zip":
            with zipfile.ZipFile(path) as archive:
                for name in archive.namelist():
                    yield name.replace("\\", "/").split("/")[-1], archive.read(name)
        else:
            yield path.name, path.read_bytes()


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
            seeds = {}
            per_kind = {}
            for name, data in files_of(Path(folder) / "root"):
                kind = KINDS.get(name.lower(), 8 if name.lower().endswith(".blk") else None)
                if kind is None or per_kind.get(kind, 0) >= MAX_PER_KIND:
                    continue
                per_kind[kind] = per_kind.get(kind, 0) + 1
                seed = bytes([kind]) + data[:MAX_SEED]
                seeds[hashlib.sha1(seed).hexdigest()[:16]] = seed
        finally:
            market.send_signal(signal.SIGTERM)
            market.wait(timeout=30)
    inputs = {name: data for name, data in corpus_archive.read("ReferenceFiles").items()
              if not name.startswith("lm-")}
    inputs.update({f"lm-{digest}": seed for digest, seed in seeds.items()})
    corpus_archive.write("ReferenceFiles", inputs)
    print(f"ReferenceFiles: {len(seeds)} seeds from the local market")


if __name__ == "__main__":
    main()
