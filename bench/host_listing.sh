#!/usr/bin/env bash
# Times the host drive alone (bench/host_listing.cpp, built against a release build of its
# layer): the read of one directory of 100,000 files beside "ls -l" on it, and a walk over a
# tree of 21,000 directories and 250,000 entries beside "ls -lR" on it. Medians of five runs.
#
# Usage: bench/host_listing.sh [work directory]
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d /tmp/tavhost.XXXXXX)}
build=$root_dir/build/release
mkdir -p "$work"

# The same configuration as "make run", so that the two share the build directory.
cmake -S "$root_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAV_TESTS=OFF -DTAV_BENCH=ON >/dev/null
cmake --build "$build" --target host_listing_bench -j4 >/dev/null
cp "$build/bench/host_listing_bench" "$work/host_listing"

if [[ ! -d $work/FLAT || ! -d $work/TREE ]]; then
  echo "building the directories in $work ..."
  python3 - "$work" <<'PY'
import os, sys
work = sys.argv[1]
def touch(path, size=0):
    with open(path, "wb") as f:
        f.write(b"x" * size)
flat = os.path.join(work, "FLAT")
os.makedirs(flat, exist_ok=True)
for i in range(100000):
    touch(os.path.join(flat, "file%06d.txt" % i if i % 2 else "Long File Name %06d.data" % i),
          i % 100)
for d in range(20000):
    sub = os.path.join(work, "TREE", "WIDE", "D%07d" % d)
    os.makedirs(sub)
    for f in range(5):
        touch(os.path.join(sub, "F%d.TXT" % f))
for a in range(100):
    for b in range(11):
        sub = os.path.join(work, "TREE", "DEEP", "A%03d" % a, "B%02d" % b)
        os.makedirs(sub)
        for f in range(80):
            touch(os.path.join(sub, "file number %d.txt" % f))
PY
fi

# Median wall time in seconds of five runs of a command, output to a file.
median() {
  local times=()
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    "$@" >"$work/out" 2>/dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p | awk '{ printf "%.3f", $1 / 1000 }'
}

echo "cores: $(nproc)"
flat=$(median "$work/host_listing" "$work/FLAT" 1)
ls_l=$(median ls -l "$work/FLAT")
walk=$(median "$work/host_listing" --walk "$work/TREE")
ls_lr=$(median ls -lR "$work/TREE")
echo "one directory of 100,000 files: host drive $flat s, ls -l $ls_l s," \
  "ratio $(echo "scale=2; $flat / $ls_l" | bc)"
echo "tree of 250,000 entries: host drive walk $walk s, ls -lR $ls_lr s," \
  "ratio $(echo "scale=2; $walk / $ls_lr" | bc)"
