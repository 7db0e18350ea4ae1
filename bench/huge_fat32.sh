#!/usr/bin/env bash
# Measures what the FAT of a large volume costs: a FAT32 boot sector on a sparse 2 TB file
# (8 KiB clusters, about 268 million of them, a FAT of 1 GiB), its root a single cluster holding a
# label and one file. Lists its root with tav twice, once with the root's chain marked in the FAT
# and once with it left free (a damaged disk), and prints for each the wall time, the peak
# resident memory (from /usr/bin/time -v), the exit status and the last line of its output.
# The images are sparse: they take a few KiB of disk. They are built once in the work directory.
#
# Needs python3 and GNU time; installs time from Debian when it is missing.
# Usage: bench/huge_fat32.sh [tav binary] [work directory]
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
tav=${1:-$root_dir/build/release/tav}
work=${2:-/tmp/tav-huge-fat32}
[[ -x $tav ]] || { echo "no tav binary at $tav (make builds it)" >&2; exit 1; }
tav=$(realpath "$tav")
mkdir -p "$work"

source "$root_dir/bench/from-debian.sh"
[[ -x /usr/bin/time ]] || from_debian time

# build_image IMAGE ROOT-FAT-ENTRY: the boot sector, the root's entry in both FATs, the root's
# cluster.
build_image() {
  local image=$1 entry=$2
  [[ -f $image ]] && return
  rm -f "$image.tmp"
  truncate -s 2T "$image.tmp"
  python3 - "$image.tmp" "$entry" <<'PY'
import struct, sys
path, root_entry = sys.argv[1], int(sys.argv[2], 0)
sector, per_cluster, reserved, fats, total = 512, 16, 32, 2, 0xFFFFFFFF
fat_sectors = 1
while True:
    clusters = (total - reserved - fats * fat_sectors) // per_cluster
    needed = -(-(clusters + 2) * 4 // sector)
    if needed <= fat_sectors:
        break
    fat_sectors = needed
boot = bytearray(sector)
boot[0:11] = b"\xEB\x58\x90MSWIN4.1"
struct.pack_into("<HBHBHHBHHHII", boot, 0x0B, sector, per_cluster, reserved, fats, 0, 0, 0xF8,
                 0, 63, 255, 0, total)
struct.pack_into("<IHHIHH", boot, 0x24, fat_sectors, 0, 0, 2, 1, 6)
struct.pack_into("<BBBI11s8s", boot, 0x40, 0x80, 0, 0x29, 0x20240101, b"HUGE2TB    ",
                 b"FAT32   ")
boot[510:512] = b"\x55\xAA"
stamp = (2024 - 1980) << 9 | 1 << 5 | 1, 12 << 11
def entry(name, attributes, size):
    return struct.pack("<11sB10xHHHI", name.encode(), attributes, stamp[1], stamp[0], 0, size)
with open(path, "r+b") as f:
    f.write(boot)
    for copy in range(fats):
        f.seek((reserved + copy * fat_sectors) * sector)
        f.write(struct.pack("<III", 0x0FFFFFF8, 0x0FFFFFFF, root_entry))
    f.seek((reserved + fats * fat_sectors) * sector)
    f.write(entry("HUGE2TB    ", 0x08, 0) + entry("README  TXT", 0x20, 0))
PY
  mv "$image.tmp" "$image"
}
build_image "$work/huge.img" 0x0FFFFFFF
build_image "$work/huge-free-root.img" 0

# measure NAME IMAGE: one listing of its root, its figures as one row.
measure() {
  local name=$1 image=$2 stats=$work/stats.txt status=0
  TAVDRIVE_A=$image /usr/bin/time -v -o "$stats" "$tav" 'A:\' >"$work/out.txt" \
    2>"$work/err.txt" || status=$?
  local seconds kib last
  seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0;
    for (i = 1; i <= n; i++) s = s * 60 + t[i]; printf "%.2f", s }' "$stats")
  kib=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$stats")
  last=$(tr -d '\r' <"$work/out.txt" | awk 'NF { line = $0 } END { print line }')
  printf '%-18s %8s %10s %7s  %s\n' "$name" "$seconds" "$kib" "$status" "$last"
}

echo "tav: $tav"
printf '%-18s %8s %10s %7s  %s\n' image seconds "peak KiB" status "last line"
measure "root chain marked" "$work/huge.img"
measure "root chain free" "$work/huge-free-root.img"
echo "(one run each; the sparse images stay in $work)"
