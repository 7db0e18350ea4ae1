#!/usr/bin/env bash
# tav.exe under Wine and the Linux tav list the same disk images and archives with the same command lines: the
# output to a file must be the same bytes and the exit statuses the same. Each run's standard error
# is kept beside its output in the work folder and shown when the two differ, so that a failure
# says what Wine or tav said.
#   compare_with_linux.sh <wine-run> <wine prefix> <tav.exe> <linux tav> <image folder> <work folder>
set -uo pipefail

wine_run=$1 prefix=$2 windows_tav=$3 linux_tav=$4 images=$5 work=$6
if [[ -z $linux_tav || ! -x $linux_tav ]]; then
  echo "SKIPPED: no Linux binary to compare with (configure with -DTAV_LINUX_BINARY=...)"
  exit 77
fi
mkdir -p "$work"

command_lines=(
  'A: +H +S'
  'A: /E +H +S'
  'A: /DT'
  'A: /2 /E'
  'A: /4'
  'A: /B /E'
  'A: /Z /, }A:'
  'A:*.TXT /ND'
  'A:DOCS\..\DOCS\.\*.* /E +H'
  'A:\NOSUCH'
  'A: /+13-45-2000'
  '/?'
  '/??'
  '/INFO'
)

show_errors() {
  local side
  for side in linux windows; do
    if [[ -s $1.$side.err ]]; then
      echo "  standard error on $side:"
      head -20 "$1.$side.err" | sed 's/^/    /'
    fi
  done
}

cases=0 failures=0
for image in "$images"/*.img "$images"/*.zip "$images"/*.imz; do
  name=$(basename "$image")
  for line in "${command_lines[@]}"; do
    read -r -a arguments <<<"$line"
    out=$work/$name-$cases
    env -u TAVCMD -u NO_COLOR LC_ALL=C TAVDRIVE_A="$image" \
      "$linux_tav" "${arguments[@]}" >"$out.linux" 2>"$out.linux.err" </dev/null
    linux_status=$?
    env -u TAVCMD -u NO_COLOR TAVDRIVE_A="Z:$image" \
      "$wine_run" "$prefix" "$windows_tav" "${arguments[@]}" >"$out.windows" 2>"$out.windows.err" \
      </dev/null
    windows_status=$?
    cases=$((cases + 1))
    if [[ $linux_status != "$windows_status" ]] || ! cmp -s "$out.linux" "$out.windows"; then
      failures=$((failures + 1))
      echo "differ: $name, tav $line: status $linux_status on Linux, $windows_status on Windows"
      cmp "$out.linux" "$out.windows" | head -1
      show_errors "$out"
    fi
  done
done
# A reader that went away: standard output a pipe with no reader left. Both end quietly with the
# same status.
pipe=$work/no-reader
rm -f "$pipe"
mkfifo "$pipe"
exec 3<>"$pipe" 4>"$pipe" 3<&-
fixtures=("$images"/*.img)
image=${fixtures[0]}
env -u TAVCMD LC_ALL=C TAVDRIVE_A="$image" "$linux_tav" A: /E >&4 2>"$pipe.linux.err" </dev/null
linux_status=$?
env -u TAVCMD TAVDRIVE_A="Z:$image" "$wine_run" "$prefix" "$windows_tav" A: /E >&4 \
  2>"$pipe.windows.err" </dev/null
windows_status=$?
exec 4>&-
cases=$((cases + 1))
if [[ $linux_status != "$windows_status" || $windows_status != 141 ]] ||
  [[ -s $pipe.linux.err || -s $pipe.windows.err ]]; then
  failures=$((failures + 1))
  echo "differ: a pipe without a reader: status $linux_status on Linux, $windows_status on Windows"
  show_errors "$pipe"
fi

echo "$((cases - failures)) passed, $failures failed: tav.exe against the Linux tav on the fixtures"
((failures == 0 && cases > 0))
