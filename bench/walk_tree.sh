#!/usr/bin/env bash
# Times "tav /E" and "tav /DT" on a large host tree beside "ls -lR" and "find -ls" on the same
# tree, all with output to a file, and prints the ratios. The tree: one directory of 20,000
# subdirectories (five files each) and a second branch of 1,100 directories of 80 files each,
# about 201,000 entries in all.
#
# Usage: bench/walk_tree.sh [tav binary] [work directory]
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
tav=${1:-$root_dir/build/release/tav}
work=${2:-$(mktemp -d /tmp/tavbench.XXXXXX)}
tree=$work/TREE
[[ -x $tav ]] || { echo "no tav binary at $tav (make run builds it)" >&2; exit 1; }

if [[ ! -d $tree ]]; then
  echo "building the tree in $tree ..."
  python3 - "$tree" <<'PY'
import os, sys
tree = sys.argv[1]
def touch(path, size=0):
    with open(path, "wb") as f:
        f.write(b"x" * size)
wide = os.path.join(tree, "WIDE")
for d in range(20000):
    sub = os.path.join(wide, "D%07d" % d)
    os.makedirs(sub)
    for f in range(5):
        touch(os.path.join(sub, "F%d.TXT" % f), f * 100)
for a in range(100):
    for b in range(11):
        sub = os.path.join(tree, "DEEP", "A%03d" % a, *( ["B%03d" % b] if b else []))
        os.makedirs(sub, exist_ok=True)
        for f in range(80):
            touch(os.path.join(sub, "G%05d.DAT" % f), f)
PY
fi
entries=$(find "$tree" -mindepth 1 | wc -l)
echo "tree: $entries entries"

# Seconds (wall clock) and peak resident kilobytes of one command, output to a file.
measure() {
  local out=$work/out.txt stats=$work/stats.txt
  /usr/bin/time -f "%e %M" -o "$stats" "$@" >"$out" 2>/dev/null || true
  cat "$stats" | tail -1
}

export TAVDRIVE_T=$tree
read -r t_e m_e < <(measure "$tav" 'T:\*.*' /E)
read -r t_dt m_dt < <(measure "$tav" 'T:\' /DT)
read -r t_ls m_ls < <(measure ls -lR "$tree")
read -r t_find m_find < <(measure find "$tree" -ls)

ratio() { python3 -c "import sys; a,b=map(float,sys.argv[1:]); print('%.2f' % (a/b) if b>0 else 'n/a')" "$1" "$2"; }
printf '%-10s %8s %10s %10s %10s\n' command seconds "peak KiB" "/ ls -lR" "/ find -ls"
for row in "tav/E $t_e $m_e" "tav/DT $t_dt $m_dt" "ls-lR $t_ls $m_ls" "find-ls $t_find $m_find"; do
  set -- $row
  printf '%-10s %8s %10s %10s %10s\n' "$1" "$2" "$3" "$(ratio "$2" "$t_ls")" "$(ratio "$2" "$t_find")"
done
echo "(the tree stays in $work; pass it as the second argument to reuse it)"
