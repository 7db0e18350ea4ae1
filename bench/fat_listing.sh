#!/usr/bin/env bash
# Times the listing of a FAT32 image of 50,000 files beside mtools' "mdir -/ -a" on the same
# image, both with output to a file, and prints the figures and their ratio. The image: 50
# directories of 1,000 files each under one directory, plus a few in the root. Timed are the image
# drive alone (bench/fat_walk.cpp, in a release build) and, when it lists the image, the tav
# binary with /E.
#
# Needs mkfs.fat and mtools (apt-get install -y dosfstools mtools).
# Usage: bench/fat_listing.sh [tav binary] [work directory]
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
tav=${1:-$root_dir/build/release/tav}
work=${2:-$(mktemp -d /tmp/tavfatbench.XXXXXX)}
image=$work/files50k.img
export MTOOLS_SKIP_CHECK=1
mkdir -p "$work"

if [[ ! -f $image ]]; then
  echo "building $image ..."
  rm -rf "$work/tree"
  mkdir -p "$work/tree/DATA"
  for d in $(seq -w 1 50); do
    mkdir "$work/tree/DATA/DIR$d"
    (cd "$work/tree/DATA/DIR$d" && seq -w 1 1000 | sed 's/^/F/; s/$/.TXT/' | xargs touch)
  done
  echo hello >"$work/tree/README.TXT"
  mkfs.fat -C -F 32 -s 1 -n BENCH50K "$image" 102400 >/dev/null
  mcopy -s -i "$image" "$work/tree/DATA" "$work/tree/README.TXT" ::
  rm -rf "$work/tree"
fi

build=$root_dir/build/release
cmake -S "$root_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAV_TESTS=OFF -DTAV_BENCH=ON >/dev/null
cmake --build "$build" --target fat_walk_bench -j4 >/dev/null
walker=$build/bench/fat_walk_bench

# best of five wall-clock runs, in seconds
best() {
  local best_time=999999 start end elapsed
  for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    "$@" >"$work/out.txt" || { echo "failed: $*" >&2; exit 1; }
    end=$(date +%s.%N)
    elapsed=$(echo "$end - $start" | bc -l)
    if (($(echo "$elapsed < $best_time" | bc -l))); then best_time=$elapsed; fi
  done
  printf '%.3f' "$best_time"
}

mdir_time=$(best mdir -/ -a -i "$image" ::)
mdir_lines=$(wc -l <"$work/out.txt")
walk_time=$(best "$walker" "$image")
walk_lines=$(wc -l <"$work/out.txt")
echo "mdir -/ -a:       ${mdir_time}s  ($mdir_lines lines)"
echo "image drive walk: ${walk_time}s  ($walk_lines lines)  ratio $(echo "$walk_time / $mdir_time" | bc -l | cut -c1-5)"

if [[ -x $tav ]]; then
  TAVDRIVE_X=$image "$tav" 'X:\*.*' /E >"$work/out.txt" 2>&1 || true
  if grep -q 'F1000' "$work/out.txt"; then
    export TAVDRIVE_X=$image
    tav_time=$(best "$tav" 'X:\*.*' /E)
    echo "tav X:\\*.* /E:    ${tav_time}s  ($(wc -l <"$work/out.txt") lines)  ratio $(echo "$tav_time / $mdir_time" | bc -l | cut -c1-5)"
  else
    echo "tav at $tav does not list the image yet; not timed"
  fi
fi
