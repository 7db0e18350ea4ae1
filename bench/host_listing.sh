#!/usr/bin/env bash
# Times the host drive's read of one directory of 100,000 files (bench/host_listing.cpp, built
# against a release build of the library) beside "ls -l" and "ls -f" on the same directory.
#
# Usage: bench/host_listing.sh [work directory]
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d /tmp/tavhost.XXXXXX)}
build=$root_dir/build/release
dir=$work/FLAT
mkdir -p "$work"

cmake -S "$root_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAV_TESTS=OFF >/dev/null
cmake --build "$build" --target tavcore -j4 >/dev/null
c++ -std=c++20 -O2 -I"$root_dir/src" "$root_dir/bench/host_listing.cpp" "$build/libtavcore.a" \
  -o "$work/host_listing"

if [[ ! -d $dir ]]; then
  echo "building $dir ..."
  mkdir -p "$dir"
  python3 - "$dir" <<'PY'
import os, sys
d = sys.argv[1]
for i in range(100000):
    name = "file%06d.txt" % i if i % 2 else "Long File Name %06d.data" % i
    with open(os.path.join(d, name), "wb") as f:
        f.write(b"x" * (i % 100))
PY
fi

best() {
  local best=
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N)
    "$@" >"$work/out" 2>/dev/null
    end=$(date +%s.%N)
    best=$(echo "$end - $start" | bc | awk -v b="$best" '{ if (b == "" || $1 < b) print $1; else print b }')
  done
  echo "$best"
}

echo "cores: $(nproc)"
"$work/host_listing" "$dir"
echo "ls -l (best of 5): $(best ls -l "$dir") s"
echo "ls -f (best of 5): $(best ls -f "$dir") s"
