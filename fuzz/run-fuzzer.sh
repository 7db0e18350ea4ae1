#!/usr/bin/env bash
# Builds one libFuzzer target with the address and undefined-behaviour sanitizers and runs it for a
# bounded time over its corpus.
#
# Usage: fuzz/run-fuzzer.sh NAME SECONDS [merge]
#   NAME      the target: fuzz/NAME_fuzzer.cpp, seeds in fuzz/corpus/NAME
#   SECONDS   how long to fuzz (-max_total_time)
#   merge     afterwards, minimize what the run found into fuzz/corpus/NAME (to commit it)
# The library sources a target needs are listed below (default: src/sys/*.cpp). Work files go to
# build/fuzz (FUZZ_BUILD_DIR). Exits 77, which ctest reports as skipped, when clang++ is missing.
set -euo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: $0 NAME SECONDS [merge]" >&2
  exit 2
fi
name=$1
seconds=$2
merge=${3:-}
root=$(realpath "$(dirname "$0")/..")

if ! command -v clang++ >/dev/null; then
  echo "run-fuzzer: clang++ not found, fuzz target $name skipped"
  exit 77
fi

case $name in
  fat_image)
    sources=(byte_source fat_layout fat_volume fat_directory fat_listing_cache fat_image_drive)
    sources=("${sources[@]/#/$root/src/sys/}")
    sources=("${sources[@]/%/.cpp}")
    ;;
  *) sources=("$root"/src/sys/*.cpp) ;;
esac

build=$(realpath -m "${FUZZ_BUILD_DIR:-$root/build/fuzz}")
mkdir -p "$build/$name-objects" "$build/$name-corpus" "$build/$name-artifacts"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
  -fno-sanitize-recover=undefined -I"$root/src")

# Four compilations at a time: the machine is shared.
objects=()
for source in "$root/fuzz/${name}_fuzzer.cpp" "${sources[@]}"; do
  object=$build/$name-objects/$(basename "$source" .cpp).o
  objects+=("$object")
  while [[ $(jobs -rp | wc -l) -ge 4 ]]; do wait -n; done
  clang++ "${flags[@]/fuzzer,/fuzzer-no-link,}" -c "$source" -o "$object" &
done
while [[ $(jobs -rp | wc -l) -gt 0 ]]; do wait -n; done
clang++ "${flags[@]}" "${objects[@]}" -o "$build/$name-fuzzer"

seeds=$root/fuzz/corpus/$name
"$build/$name-fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=16384 -print_final_stats=1 -artifact_prefix="$build/$name-artifacts/" \
  "$build/$name-corpus" "$seeds"

# The seed images stay as they are; of the rest, the fewest inputs that keep every edge covered.
if [[ $merge == merge ]]; then
  minimized=$build/$name-minimized
  rm -rf "$minimized"
  mkdir -p "$minimized"
  cp "$seeds"/seed-* "$minimized/" 2>/dev/null || true
  "$build/$name-fuzzer" -set_cover_merge=1 -use_counters=0 -max_len=16384 "$minimized" "$seeds" \
    "$build/$name-corpus"
  rm -rf "$seeds"
  mv "$minimized" "$seeds"
  echo "run-fuzzer: corpus of $name minimized into $seeds ($(ls "$seeds" | wc -l) inputs)"
fi
