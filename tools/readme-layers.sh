#!/usr/bin/env bash
# README's table of who may include whom, made from the table of layers (src/layers.txt).
#   tools/readme-layers.sh           prints the table
#   tools/readme-layers.sh --check   fails, showing the difference, when README.md's table differs
#   tools/readme-layers.sh --write   puts the table into README.md
# In README.md the table stands between the lines of $begin and $end.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
readme=$here/README.md
begin='<!-- The table of layers, made from src/layers.txt by tools/readme-layers.sh. -->'
end='<!-- End of the table of layers. -->'
source "$here/tools/layer-rows.sh"

declare -A platform_words=([all]=both [posix]=POSIX [win32]=Windows)

table() {
  echo '| folder | built on | may include (besides its own folder) | why |'
  echo '|---|---|---|---|'
  local folder platforms includes why shown layer named
  while IFS='|' read -r folder platforms includes why; do
    shown=
    for layer in $includes; do shown+="${shown:+, }\`$layer\`"; done
    named="\`$folder\`"
    [[ $folder == . ]] && named+=' (the composition root)'
    echo "| $named | ${platform_words[$platforms]:-$platforms} | ${shown:-nothing of tav} |${why:+ $why} |"
  done < <(layer_rows "$here/src/layers.txt")
}

# README.md with its table, between the marking lines, replaced by the standard input.
replaced() {
  awk -v begin="$begin" -v end="$end" -v table="$1" '
    $0 == end { skipping = 0 }
    !skipping { print }
    $0 == begin { while ((getline line < table) > 0) print line; skipping = 1 }
  ' "$readme"
}

case ${1:-} in
  '') table ;;
  --check | --write)
    if ! grep -qxF "$begin" "$readme" || ! grep -qxF "$end" "$readme"; then
      echo "readme-layers: README.md has no table of layers between its marking lines" >&2
      exit 1
    fi
    made=$(mktemp)
    trap 'rm -f "$made" "$made.readme"' EXIT
    table >"$made"
    if [[ $1 == --write ]]; then
      replaced "$made" >"$made.readme" && mv "$made.readme" "$readme"
    elif ! diff -u --label README.md --label src/layers.txt "$readme" <(replaced "$made") >&2; then
      echo "readme-layers: README.md's table of layers differs from src/layers.txt (tools/readme-layers.sh --write mends it)" >&2
      exit 1
    else
      echo "readme-layers: README.md's table of layers is src/layers.txt's"
    fi
    ;;
  *)
    echo "usage: tools/readme-layers.sh [--check | --write]" >&2
    exit 2
    ;;
esac
