#!/usr/bin/env bash
# Measures what deep paths cost on an image drive beside the host drive, and prints for each case
# the wall time, the peak resident memory (from /usr/bin/time -v), the exit status and the bytes
# written:
#   1. tav "A:\x\x\...\x" with 16,000 components: on the floppy fixture, and on an empty host
#      directory;
#   2. tav /E and tav /DT over a chain of 20,000 directories (each holding an empty file F.TXT and
#      the next level D): on a FAT16 image, and on a host tree of the same shape.
# The image and the host tree are built once in the work directory and reused by later runs.
#
# Needs python3, mkfs.fat and GNU time; installs dosfstools and time from Debian when they are
# missing.
# Usage: bench/deep_paths.sh [tav binary] [work directory]
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
tav=${1:-$root_dir/build/release/tav}
work=${2:-/tmp/tav-deep-paths}
components=16000
levels=20000
[[ -x $tav ]] || { echo "no tav binary at $tav (make builds it)" >&2; exit 1; }
tav=$(realpath "$tav")
mkdir -p "$work"

need=()
command -v mkfs.fat >/dev/null || [[ -x /usr/sbin/mkfs.fat || -x /sbin/mkfs.fat ]] ||
  need+=(dosfstools)
[[ -x /usr/bin/time ]] || need+=(time)
source "$root_dir/bench/from-debian.sh"
from_debian "${need[@]}"
PATH=$PATH:/usr/sbin:/sbin

floppy=$work/floppy12.img
gzip -dc "$root_dir/tests/fixtures/floppy12.img.gz" >"$floppy"
mkdir -p "$work/empty"

# The FAT16 chain: mkfs.fat formats 512-byte clusters, then each level gets a cluster of its own
# holding ".", "..", F.TXT and D (the deepest level no D), written into both FATs.
image=$work/deep16.img
if [[ ! -f $image ]]; then
  echo "building $image ($levels levels) ..."
  rm -f "$image.tmp"
  mkfs.fat -F 16 -s 1 -C "$image.tmp" 24576 >/dev/null
  python3 - "$image.tmp" "$levels" <<'PY'
import struct, sys
path, levels = sys.argv[1], int(sys.argv[2])
with open(path, "r+b") as f:
    boot = f.read(512)
    sector, per_cluster, reserved = struct.unpack_from("<HBH", boot, 0x0B)
    fats, root_entries = boot[0x10], struct.unpack_from("<H", boot, 0x11)[0]
    fat_sectors = struct.unpack_from("<H", boot, 0x16)[0]
    root_at = (reserved + fats * fat_sectors) * sector
    data_at = root_at + root_entries * 32
    cluster_bytes = sector * per_cluster
    stamp = (1993 - 1980) << 9 | 6 << 5 | 15, 10 << 11 | 40 << 5 | 15
    def entry(name, attributes, cluster):
        return struct.pack("<11sB10xHHHI", name.ljust(11).encode(), attributes, stamp[1],
                           stamp[0], cluster, 0)
    def directory(parent, own, child):
        body = entry(".", 0x10, own) + entry("..", 0x10, parent) + entry("F       TXT", 0x20, 0)
        if child:
            body += entry("D", 0x10, child)
        return body.ljust(cluster_bytes, b"\0")
    f.seek(root_at)
    f.write(entry("D", 0x10, 2))
    fat = bytearray(fat_sectors * sector)
    f.seek(reserved * sector)
    fat[:4] = f.read(4)
    for level in range(levels):
        own = 2 + level
        child = own + 1 if level + 1 < levels else 0
        f.seek(data_at + level * cluster_bytes)
        f.write(directory(own - 1 if level else 0, own, child))
        struct.pack_into("<H", fat, own * 2, 0xFFFF)
    for copy in range(fats):
        f.seek((reserved + copy * fat_sectors) * sector)
        f.write(fat)
PY
  mv "$image.tmp" "$image"
fi

host=$work/deep-host
if [[ ! -d $host ]]; then
  echo "building $host ($levels levels) ..."
  rm -rf "$host.tmp"
  python3 - "$host.tmp" "$levels" <<'PY'
import os, sys
path, levels = sys.argv[1], int(sys.argv[2])
os.makedirs(path)
here = os.open(path, os.O_RDONLY | os.O_DIRECTORY)
for level in range(levels):
    os.close(os.open("F.TXT", os.O_CREAT | os.O_WRONLY, dir_fd=here))
    if level + 1 < levels:
        os.mkdir("D", dir_fd=here)
        below = os.open("D", os.O_RDONLY | os.O_DIRECTORY, dir_fd=here)
        os.close(here)
        here = below
os.close(here)
PY
  mv "$host.tmp" "$host"
fi

long_path=A:$(python3 -c "print('\\\\x' * $components)")

# measure NAME DRIVE-LETTER MAPPING ARGUMENT...: one run, its figures as one row.
measure() {
  local name=$1 letter=$2 mapping=$3 stats=$work/stats.txt status=0
  shift 3
  env "TAVDRIVE_$letter=$mapping" /usr/bin/time -v -o "$stats" "$tav" "$@" >"$work/out.txt" \
    2>"$work/err.txt" || status=$?
  local seconds kib
  seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0;
    for (i = 1; i <= n; i++) s = s * 60 + t[i]; printf "%.2f", s }' "$stats")
  kib=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$stats")
  printf '%-26s %9s %11s %7s %12s\n' "$name" "$seconds" "$kib" "$status" "$(wc -c <"$work/out.txt")"
}

echo "tav: $tav"
printf '%-26s %9s %11s %7s %12s\n' case seconds "peak KiB" status "output B"
measure "path of $components, FAT12" A "$floppy" "$long_path"
measure "path of $components, host" A "$work/empty" "$long_path"
measure "$levels levels /E, FAT16" A "$image" 'A:\' /E
measure "$levels levels /E, host" A "$host" 'A:\' /E
measure "$levels levels /DT, FAT16" A "$image" 'A:\' /DT
measure "$levels levels /DT, host" A "$host" 'A:\' /DT
echo "(one run each; the inputs stay in $work for later runs)"
