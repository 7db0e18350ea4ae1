#!/usr/bin/env bash
# Times "tav /E" on a tree of 50,000 files written to a pseudo-terminal (through script(1), so
# that standard input is a terminal too and every entry polls the keyboard) beside the same
# listing written to a file, and "ls -lR" to the same terminal. Prints seconds and ratios.
#
# Usage: bench/terminal_listing.sh [tav binary] [work directory]
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
tav=${1:-$root_dir/build/release/tav}
work=${2:-$(mktemp -d /tmp/tavterm.XXXXXX)}
tree=$work/TREE
runs=${RUNS:-3}
[[ -x $tav ]] || { echo "no tav binary at $tav (make builds it)" >&2; exit 1; }
tav=$(realpath "$tav")

if [[ ! -d $tree ]]; then
  echo "building the tree in $tree ..."
  python3 - "$tree" <<'PY'
import os, sys
tree = sys.argv[1]
for d in range(100):
    sub = os.path.join(tree, "D%03d" % d)
    os.makedirs(sub)
    for f in range(500):
        open(os.path.join(sub, "F%04d.TXT" % f), "wb").close()
PY
fi

best() {  # best wall time of $runs runs of the command given
  local best_time=
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    best_time=$(echo "$start $end ${best_time:-999999}" | awk '{t = $2 - $1; print (t < $3 ? t : $3)}')
  done
  echo "$best_time"
}

export TAVDRIVE_C=$tree TERM=xterm LANG=C.UTF-8
cd "$tree"
to_file=$(best sh -c "\"$tav\" /E > \"$work/out.txt\"")
to_terminal=$(best script -qfec "\"$tav\" /E" /dev/null)
ls_terminal=$(best script -qfec "ls -lR \"$tree\"" /dev/null)
echo "tav /E to a file:       ${to_file} s"
echo "tav /E to a terminal:   ${to_terminal} s"
echo "ls -lR to a terminal:   ${ls_terminal} s"
awk -v f="$to_file" -v t="$to_terminal" -v l="$ls_terminal" \
  'BEGIN { printf "terminal / file: %.2f   tav / ls on the terminal: %.2f\n", t / f, t / l }'
