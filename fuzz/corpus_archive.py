#!/usr/bin/env python3
"""Reads and writes a fuzz target's corpus archive, fuzz/corpus/<target>.zip: one archive a target, the
inputs flat at its top and those kept for fuzzing but not replayed under pending/. Archives are written the
same way every time (names sorted, one fixed date), so packing unchanged inputs changes nothing.

    fuzz/corpus_archive.py unpack TARGET DIR   the archive's inputs into DIR (emptied first)
    fuzz/corpus_archive.py pack TARGET DIR     DIR's inputs (its top and pending/) as the archive
    fuzz/corpus_archive.py count TARGET        how many inputs the replay reads (the top's)
"""

import sys
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
PENDING = "pending/"


def path_of(target):
    return CORPUS / f"{target}.zip"


def read(target):
    """The archive's inputs by name (pending ones as pending/<name>); none when there is no archive."""
    path = path_of(target)
    if not path.exists():
        return {}
    with zipfile.ZipFile(path) as archive:
        return {info.filename: archive.read(info) for info in archive.infolist() if not info.is_dir()}


def check_names(target, names):
    """An input lands in the folder or its pending/ and nowhere else."""
    for name in names:
        inner = name[len(PENDING):] if name.startswith(PENDING) else name
        if not inner or "/" in inner or "\\" in inner or inner in (".", ".."):
            sys.exit(f"{target}: {name!r} is not an input's name")


def write(target, inputs):
    """Writes the archive from inputs by name, replacing it whole."""
    check_names(target, inputs)
    path = path_of(target)
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_suffix(".zip.tmp")
    with zipfile.ZipFile(temporary, "w") as archive:
        for name in sorted(inputs):
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, inputs[name], compresslevel=9)
    temporary.replace(path)


def unpack(target, folder):
    folder = Path(folder)
    if folder.exists():
        for old in sorted(folder.rglob("*"), reverse=True):
            old.rmdir() if old.is_dir() else old.unlink()
    (folder / PENDING).mkdir(parents=True, exist_ok=True)
    inputs = read(target)
    check_names(target, inputs)
    for name, data in inputs.items():
        (folder / name).write_bytes(data)
    return len(inputs)


def pack(target, folder):
    folder = Path(folder)
    inputs = {p.name: p.read_bytes() for p in folder.iterdir() if p.is_file()}
    if (folder / PENDING).is_dir():
        inputs.update({PENDING + p.name: p.read_bytes() for p in (folder / PENDING).iterdir() if p.is_file()})
    if not inputs:
        sys.exit(f"{target}: no inputs in {folder}")
    write(target, inputs)
    return len(inputs)


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("unpack", "pack", "count"):
        sys.exit(__doc__)
    command, target = sys.argv[1], sys.argv[2]
    if command == "count":
        print(sum(1 for name in read(target) if not name.startswith(PENDING)))
    elif len(sys.argv) != 4:
        sys.exit(__doc__)
    elif command == "unpack":
        print(f"{target}: {unpack(target, sys.argv[3])} inputs unpacked")
    else:
        print(f"{target}: {pack(target, sys.argv[3])} inputs packed")


if __name__ == "__main__":
    main()
