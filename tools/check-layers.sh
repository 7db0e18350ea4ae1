#!/usr/bin/env bash
# Reads every #include "..." of the program's sources and fails on one that the table of layers
# (src/layers.txt) does not allow: each folder of src/ may include its own headers and those of
# the layers its row lists, and a folder without a row fails. The build links the libraries by the
# same table (cmake/Layers.cmake); this check also catches an include that a link allows only
# through another layer.
#   tools/check-layers.sh [source root]   (default: the src/ of this checkout)
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}

source "$(dirname "$0")/layer-rows.sh"
declare -A allowed=()
while IFS='|' read -r folder _ includes _; do
  allowed[$folder]=$includes
done < <(layer_rows "$root/layers.txt")

# The layer a header belongs to, from its path as included.
layer_of() {
  case $1 in
    version.h) echo version ;;
    */*) dirname "$1" ;;
    *) echo . ;;
  esac
}

failures=0
cd "$root"
while IFS= read -r file; do
  folder=$(dirname "$file")
  folder=${folder#./}
  if [[ -z ${allowed[$folder]+set} ]]; then
    echo "$file: the folder $folder has no row in the table of layers" >&2
    failures=$((failures + 1))
    continue
  fi
  while IFS= read -r included; do
    layer=$(layer_of "$included")
    [[ $layer == "$folder" ]] && continue
    if [[ " ${allowed[$folder]} " != *" $layer "* ]]; then
      echo "src/${file#./}: includes \"$included\"; $folder may include: ${allowed[$folder]:-nothing of tav}" >&2
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sort)

if ((failures)); then
  echo "check-layers: $failures include(s) against the layers" >&2
  exit 1
fi
echo "check-layers: every include of $root keeps to the layers"
