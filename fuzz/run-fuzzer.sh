#!/usr/bin/env bash
# Builds one fuzz target with clang (libFuzzer, ASan, UBSan) and runs it for a bounded time on a
# copy of its committed seed corpus, so the seeds stay as they are.
#   fuzz/run-fuzzer.sh <target> <seconds> [merge]
# With "merge", the inputs the run found are then minimized into the committed corpus: its files
# stay, and of the new ones the fewest that keep every covered edge join them (to commit).
# TAV_FUZZ_BUILD sets the build directory (default build/fuzz), JOBS the build's parallelism.
# Exit status 77 means clang++ or libFuzzer is not there and nothing ran.
set -euo pipefail

target=${1:?usage: run-fuzzer.sh <target> <seconds>}
seconds=${2:?usage: run-fuzzer.sh <target> <seconds>}
merge=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAV_FUZZ_BUILD:-$root/build/fuzz}
corpus_name=${target%_fuzzer}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: skipped, clang++ is not installed" >&2
  exit 77
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer -o /dev/null - >/dev/null 2>&1; then
  echo "fuzz: skipped, clang++ has no libFuzzer" >&2
  exit 77
fi

generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/CMakeCache.txt" ]; then
  generator=(-G Ninja)
fi
cmake -S "$root/fuzz" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target "$target"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
# New inputs go to the first directory; crash files land in the build directory. A crash exits
# with 1: libFuzzer's own 77 is the status that reports the run as skipped.
cd "$build"
"$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
  -error_exitcode=1 "$work/corpus" "$root/fuzz/corpus/$corpus_name"

if [ "$merge" = merge ]; then
  "$build/$target" -set_cover_merge=1 -use_counters=0 "$root/fuzz/corpus/$corpus_name" \
    "$work/corpus"
fi
