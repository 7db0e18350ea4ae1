#!/usr/bin/env bash
# Reads every #include "..." of the program's sources and fails on one that the layers do not
# allow. Each folder of src/ may include its own headers and those of the folders listed for it;
# os holds the operating system's small helpers, below the drives and the platforms; drives/zip
# includes drives/partition for its CRC-32; drives/vm includes drives/partition for the CRC-32C of
# VHDX headers; a platform's folder includes console for the renderer and the sink it implements
# there; "version" stands for the generated version.h. The composition root, main/<platform>, may
# include everything. The build enforces the same through the libraries' links
# (cmake/Layers.cmake); this check also catches a link widened by mistake.
#   tools/check-layers.sh [source root]   (default: the src/ of this checkout)
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}

declare -A allowed=(
  [state]="dos console text"
  [text]=""
  [os]=""
  [os/posix]="os"
  [os/win32]="os text"
  [dos]="text"
  [drives]="dos text"
  [drives/host]="os/posix os drives dos text"
  [drives/bytes]="drives dos text"
  [drives/bytes/posix]="drives/bytes os/posix drives dos text"
  [drives/bytes/win32]="drives/bytes os/win32 drives dos text"
  [drives/partition]="drives/bytes drives dos text"
  [drives/fat]="drives/partition drives/bytes drives dos text"
  [drives/vhd]="drives/bytes drives dos text"
  [drives/iso]="drives/bytes drives dos text"
  [drives/zip]="drives/partition drives/bytes drives dos text"
  [drives/vm]="drives/partition drives/bytes drives dos text"
  [drives/image]="drives/fat drives/iso drives/vhd drives/vm drives/zip drives/bytes drives dos text"
  [drive_mapping]="drives/image drives/vm drives/bytes drives dos text"
  [drive_mapping/posix]="drive_mapping drives/host drives dos text"
  [drive_mapping/win32]="drive_mapping drives/win32 drives dos text"
  [platform/posix]="console dos text"
  [drives/win32]="os/win32 drives dos text"
  [platform/win32]="os/win32 console dos text"
  [console]="text"
  [output]="state version dos console text"
  [walk]="output state version dos console text"
  [cmdline]="walk output state version dos console text"
  [run]="cmdline walk output state version dos console text"
)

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
  [[ $folder == main/* ]] && continue  # the composition root may include everything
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
