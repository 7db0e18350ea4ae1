#!/usr/bin/env python3
"""Builds the benchmark inputs of bench/run in a work directory, each only once:
flat/ (100,000 files), tree/ (about 200,000 entries, depth up to 8, one directory of 20,000
subdirectories), imagetree/ (50,000 files in nested directories, copied into the FAT32 image)
and empty/; with --large also flat1m/ (1,000,000 files) and tree2m/ (ten trees like tree/ side by
side, about 2,000,000 entries, whose largest directory is still the one of 20,000) and
aliases1m/ (1,000,000 files whose names all need aliases: file_0000000.dat ...).

Usage: make_inputs.py work-directory [--large]"""
import os
import sys


def touch(path, size):
    with open(path, "wb") as f:
        if size:
            f.write(b"x" * size)


def build(path, fill):
    if os.path.isdir(path):
        return
    print("building %s ..." % path, flush=True)
    os.makedirs(path + ".tmp", exist_ok=True)
    fill(path + ".tmp")
    os.rename(path + ".tmp", path)


def flat(root, count=100000):
    for i in range(count):
        touch(os.path.join(root, "F%07d.DAT" % i if count > 100000 else "F%06d.DAT" % i), i % 700)


def tree(root):
    # 20,000 subdirectories of two files each: 60,000 entries.
    wide = os.path.join(root, "WIDE")
    for d in range(20000):
        sub = os.path.join(wide, "W%05d" % d)
        os.makedirs(sub)
        for f in range(2):
            touch(os.path.join(sub, "F%d.TXT" % f), f * 100)
    # Eight levels, branching 3, 45 files in each of the 1,093 directories below DEEP (about
    # 50,000 entries), then 90,000 files in a layer of 3,000 directories of 30.
    def deep(path, level):
        os.makedirs(path, exist_ok=True)
        for f in range(45):
            touch(os.path.join(path, "G%03d.DAT" % f), f)
        if level < 7:
            for b in range(3):
                deep(os.path.join(path, "L%d_%d" % (level, b)), level + 1)
    deep(os.path.join(root, "DEEP"), 1)
    for d in range(3000):
        sub = os.path.join(root, "MID", "M%02d" % (d // 100), "N%03d" % (d % 100))
        os.makedirs(sub)
        for f in range(30):
            touch(os.path.join(sub, "H%02d.BIN" % f), f * 10)


def aliases(root, count=1000000):
    for i in range(count):
        touch(os.path.join(root, "file_%07d.dat" % i), i % 700)


def imagetree(root):
    for a in range(20):
        for b in range(10):
            sub = os.path.join(root, "A%02d" % a, "B%02d" % b)
            os.makedirs(sub)
            for f in range(250):
                touch(os.path.join(sub, "F%03d.TXT" % f), f)


def tree2m(root):
    for t in range(10):
        part = os.path.join(root, "T%d" % t)
        os.makedirs(part)
        tree(part)


work = sys.argv[1]
build(os.path.join(work, "flat"), flat)
build(os.path.join(work, "tree"), tree)
build(os.path.join(work, "imagetree"), imagetree)
os.makedirs(os.path.join(work, "empty"), exist_ok=True)
if "--large" in sys.argv[2:]:
    build(os.path.join(work, "flat1m"), lambda root: flat(root, 1000000))
    build(os.path.join(work, "tree2m"), tree2m)
    build(os.path.join(work, "aliases1m"), aliases)
