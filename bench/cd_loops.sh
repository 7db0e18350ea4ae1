#!/usr/bin/env bash
# Measures what a CD image's directory tree costs a walk in time and memory, and prints for each
# case and each tav binary given the wall time, the peak resident memory (from /usr/bin/time -v),
# the exit status and the bytes written:
#   1. tav /E and tav /DT over loop.iso, whose DIRA holds a SUBA that leads back to DIRA (its
#      record gives DIRA's extent), as a damaged or hostile disc does;
#   2. tav /E and tav /DT over a chain of 10,000 directories (each holding an empty file F.TXT and
#      the next level D).
# A run is stopped after 20 seconds (status 124) or when it would hold 2 GB, so that a walk
# without end shows what it took by then. Give the binaries before and after a change to compare them.
# The images are crafted here (ISO 9660, 2,048-byte blocks, the primary tree alone) and reused by
# later runs.
#
# Needs python3 and GNU time; installs time from Debian when it is missing.
# Usage: bench/cd_loops.sh [tav binary...] (default build/release/tav)
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
work=${TAV_BENCH_WORK:-/tmp/tav-cd-loops}
levels=10000
seconds=20
memory_kib=$((2 * 1024 * 1024))
binaries=("$@")
((${#binaries[@]})) || binaries=("$root_dir/build/release/tav")
for tav in "${binaries[@]}"; do
  [[ -x $tav ]] || { echo "no tav binary at $tav (make builds it)" >&2; exit 1; }
done
mkdir -p "$work"

source "$root_dir/bench/from-debian.sh"
[[ -x /usr/bin/time ]] || from_debian time

# cdimage PATH loop|chain: the volume descriptors in blocks 16 and 17, then one block for each
# directory: the root, then DIRA and SUBA (SUBA's record giving DIRA's block), or the chain.
cdimage() {
  [[ -f $1 ]] && return
  echo "building $1 ..."
  python3 - "$1.tmp" "$2" "$levels" <<'PY'
import struct, sys
path, kind, levels = sys.argv[1], sys.argv[2], int(sys.argv[3])
block = 2048
def both16(v): return struct.pack("<H", v) + struct.pack(">H", v)
def both32(v): return struct.pack("<I", v) + struct.pack(">I", v)
def record(name, extent, length, directory):
    ident = name if directory or name in (b"\0", b"\1") else name + b";1"
    body = (both32(extent) + both32(length) + bytes([93, 6, 15, 10, 40, 30, 0]) +
            bytes([2 if directory else 0, 0, 0]) + both16(1) + bytes([len(ident)]) + ident)
    body += b"\0" * (len(body) % 2)
    return bytes([len(body) + 2, 0]) + body
def directory(own, parent, entries):
    data = record(b"\0", own, block, True) + record(b"\1", parent, block, True)
    for name, extent, is_dir in entries:
        data += record(name, extent, block if is_dir else 0, is_dir)
    assert len(data) <= block
    return data.ljust(block, b"\0")
first = 18
if kind == "loop":  # root, DIRA, and SUBA inside DIRA giving DIRA's block
    dirs = [directory(first, first, [(b"DIRA", first + 1, True)]),
            directory(first + 1, first, [(b"SUBA", first + 1, True)])]
else:
    dirs = []
    for level in range(levels + 1):
        own = first + level
        entries = [(b"F.TXT", 0, False)] if level else []
        if level < levels:
            entries.append((b"D", own + 1, True))
        dirs.append(directory(own, own - 1 if level else own, entries))
total = first + len(dirs)
pvd = bytearray(block)
pvd[0:8] = b"\1CD001\1\0"
pvd[40:72] = b"CDLOOPS".ljust(32)
pvd[80:88] = both32(total)
pvd[120:124] = both16(1)
pvd[124:128] = both16(1)
pvd[128:132] = both16(block)
pvd[156:190] = record(b"\0", first, block, True)
pvd[881] = 1
terminator = b"\xffCD001\1".ljust(block, b"\0")
with open(path, "wb") as f:
    f.write(bytes(16 * block) + bytes(pvd) + terminator + b"".join(dirs))
PY
  mv "$1.tmp" "$1"
}

loop=$work/loop.iso
chain=$work/chain$levels.iso
cdimage "$loop" loop
cdimage "$chain" chain

# measure TAV NAME IMAGE ARGUMENT...: one run, its figures as one row.
measure() {
  local tav=$1 name=$2 image=$3 stats=$work/stats.txt status=0
  shift 3
  (
    ulimit -v "$memory_kib"
    exec env TAVDRIVE_A="$image" /usr/bin/time -v -o "$stats" timeout -k 5 "$seconds" \
      "$tav" "$@" 2>"$work/err.txt" > >(wc -c >"$work/bytes.txt")
  ) || status=$?
  wait
  local elapsed kib
  elapsed=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0;
    for (i = 1; i <= n; i++) s = s * 60 + t[i]; printf "%.2f", s }' "$stats")
  kib=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$stats")
  printf '%-22s %9s %11s %7s %12s\n' "$name" "$elapsed" "$kib" "$status" "$(<"$work/bytes.txt")"
}

for tav in "${binaries[@]}"; do
  echo "tav: $tav"
  printf '%-22s %9s %11s %7s %12s\n' case seconds "peak KiB" status "output B"
  measure "$tav" "loop /E" "$loop" 'A:\' /E
  measure "$tav" "loop /DT" "$loop" 'A:\' /DT
  measure "$tav" "$levels levels /E" "$chain" 'A:\' /E
  measure "$tav" "$levels levels /DT" "$chain" 'A:\' /DT
done
echo "(one run each; the images stay in $work for later runs)"
