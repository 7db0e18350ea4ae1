# Sourced by the fixture scripts: the output folders from their arguments, a scratch folder that
# goes with the script's end, fixed times and no mtools checks, and put().
#   source tools/fixture-work.sh [fixture-directory [seed-directory]]

root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
out=$(realpath -m "${1:-$root/tests/fixtures}")
seeds=$(realpath -m "${2:-$root/fuzz/corpus/disk_image}")
mkdir -p "$out" "$seeds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

export MTOOLS_SKIP_CHECK=1 TZ=UTC
# The time of the directories that mmd makes and of a CD image's volume: 1993-06-15 10:40:30.
export SOURCE_DATE_EPOCH=740140830

# put IMAGE[@@OFFSET] DOSPATH SIZE "YYYY-MM-DD hh:mm:ss": one file of SIZE bytes with that write
# time.
put() {
  local image=$1 path=$2 size=$3 when=$4 host
  host=$work/payload/$(basename "$path")
  mkdir -p "$work/payload"
  head -c "$size" /dev/zero | tr '\0' 'x' >"$host"
  touch -d "$when" "$host"
  mcopy -o -m -i "$image" "$host" "::$path"
  rm -f "$host"
}
