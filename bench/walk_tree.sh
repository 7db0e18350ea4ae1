#!/usr/bin/env bash
# Times "tav /E" and "tav /DT" on a large host tree beside "ls -lR" and "find -ls" on the same
# tree, all with output to a file, and prints the ratios. The tree, about 203,600 entries:
#   WIDE: one directory of 20,000 subdirectories of six files each (140,001 entries);
#   DEEP: 100 branches, each a chain of six directories down to depth 7 with 105 files in each
#         directory, the deepest files at depth 8 (63,601 entries).
#
# Usage: bench/walk_tree.sh [tav binary] [work directory]
#   The binary defaults to the Release build (make); a work directory that already holds TREE is
#   reused, so that only the first run pays for building the tree.
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
tav=$(realpath "${1:-$root_dir/build/release/tav}")
work=${2:-$(mktemp -d /tmp/tavbench.XXXXXX)}
tree=$work/TREE
runs=${RUNS:-3}
[[ -x $tav ]] || { echo "no tav binary at $tav (make builds it)" >&2; exit 1; }

if [[ ! -d $tree ]]; then
  echo "building the tree in $tree ..."
  python3 - "$tree" <<'PY'
import os, sys
tree = sys.argv[1]
def touch(path, size):
    with open(path, "wb") as f:
        f.write(b"x" * size)
for d in range(20000):
    sub = os.path.join(tree, "WIDE", "D%07d" % d)
    os.makedirs(sub)
    for f in range(6):
        touch(os.path.join(sub, "F%d.TXT" % f), f * 100)
for a in range(100):
    sub = os.path.join(tree, "DEEP", "A%03d" % a)
    for level in range(6):
        if level:
            sub = os.path.join(sub, "L%d" % level)
        os.makedirs(sub)
        for f in range(105):
            touch(os.path.join(sub, "G%05d.DAT" % f), f)
PY
fi
entries=$(find "$tree" -mindepth 1 | wc -l)
depth=$(find "$tree" -mindepth 1 -printf '%d\n' | sort -n | tail -1)
echo "tree: $entries entries, depth $depth"

# The best of $runs runs: wall-clock seconds and peak resident KiB, output to a file. A failing
# command is reported, never timed as if it had worked.
measure() {
  local out=$work/out.txt stats=$work/stats.txt best="" best_kib="" i seconds kib
  for ((i = 0; i < runs; i++)); do
    if ! /usr/bin/time -f "%e %M" -o "$stats" "$@" >"$out" 2>"$work/err.txt"; then
      echo "failed: $* (status in $stats, stderr in $work/err.txt)" >&2
      exit 1
    fi
    read -r seconds kib <"$stats"
    if [[ -z $best ]] || awk "BEGIN{exit !($seconds < $best)}"; then
      best=$seconds best_kib=$kib
    fi
  done
  echo "$best $best_kib $(wc -c <"$out")"
}

cd "$tree"
export TAVDRIVE_C=$tree
result=$(measure "$tav" 'C:\' /E)
read -r t_e m_e b_e <<<"$result"
result=$(measure "$tav" 'C:\' /DT)
read -r t_dt m_dt b_dt <<<"$result"
result=$(measure ls -lR "$tree")
read -r t_ls m_ls b_ls <<<"$result"
result=$(measure find "$tree" -ls)
read -r t_find m_find b_find <<<"$result"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
printf '%-8s %8s %10s %12s %9s %10s\n' command seconds "peak KiB" "output B" "/ ls -lR" "/ find -ls"
for row in "tav/E $t_e $m_e $b_e" "tav/DT $t_dt $m_dt $b_dt" "ls-lR $t_ls $m_ls $b_ls" \
  "find-ls $t_find $m_find $b_find"; do
  set -- $row
  printf '%-8s %8s %10s %12s %9s %10s\n' "$1" "$2" "$3" "$4" "$(ratio "$2" "$t_ls")" \
    "$(ratio "$2" "$t_find")"
done
echo "(best of $runs runs; the tree stays in $work: pass it as the second argument to reuse it)"
