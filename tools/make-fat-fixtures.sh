#!/usr/bin/env bash
# Makes the FAT disk images under tests/fixtures that the image-drive tests read, and the seed
# images of the FAT image fuzzer under fuzz/corpus/fat_image.
#
# Needs mkfs.fat (dosfstools) and mtools: apt-get install -y dosfstools mtools
# The images are committed (the test images gzip-compressed), so the tests need neither tool; run
# this only to change them, then update the tests that describe their contents.
#
# Usage: tools/make-fat-fixtures.sh [fixture-directory [seed-directory]]
set -euo pipefail

for tool in mkfs.fat mcopy mmd mrd mattrib mdel gzip; do
  command -v "$tool" >/dev/null || {
    echo "make-fat-fixtures: $tool is missing (apt-get install -y dosfstools mtools)" >&2
    exit 1
  }
done

root=$(realpath "$(dirname "$0")/..")
out=$(realpath -m "${1:-$root/tests/fixtures}")
seeds=$(realpath -m "${2:-$root/fuzz/corpus/fat_image}")
mkdir -p "$out" "$seeds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

export MTOOLS_SKIP_CHECK=1 TZ=UTC
# Directories that mmd makes take this time: 1993-06-15 10:40:30.
export SOURCE_DATE_EPOCH=740140830

# put IMAGE DOSPATH SIZE "YYYY-MM-DD hh:mm:ss": one file of SIZE bytes with that write time.
put() {
  local image=$1 path=$2 size=$3 when=$4 host
  host=$work/payload/$(basename "$path")
  mkdir -p "$work/payload"
  head -c "$size" /dev/zero | tr '\0' 'x' >"$host"
  touch -d "$when" "$host"
  mcopy -o -m -i "$image" "$host" "::$path"
  rm -f "$host"
}

# le32 VALUE: four bytes, little-endian, as printf escapes.
le32() {
  printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) \
    $(($1 >> 16 & 255)) $(($1 >> 24 & 255))
}

# partition IMAGE SLOT TYPE FIRST COUNT: one entry of the master boot record (slot 0 to 3).
partition() {
  local image=$1 slot=$2 type=$3 first=$4 count=$5
  printf "\\x00\\xfe\\xff\\xff\\x$(printf %02x "$type")\\xfe\\xff\\xff$(le32 "$first")$(le32 "$count")" |
    dd of="$image" bs=1 seek=$((446 + 16 * slot)) conv=notrunc status=none
  printf '\x55\xaa' | dd of="$image" bs=1 seek=510 conv=notrunc status=none
}

# A 1.44M floppy (FAT12, media F0h) with a label and every kind of entry.
floppy() {
  local img=floppy12.img
  mkfs.fat --invariant -C -M 0xF0 -n FLOPPY12 "$img" 1440 >/dev/null
  put "$img" README.TXT 6 "1991-03-04 05:06:08"
  put "$img" GONE.TXT 10 "1991-03-04 05:06:08"
  put "$img" HIDDEN.SYS 512 "1990-12-31 23:59:58"
  put "$img" RDONLY.DAT 1000 "2000-02-29 12:00:00"
  put "$img" "Long File Name.text" 33 "2024-07-01 08:30:00"
  put "$img" PLAIN 0 "1980-01-01 00:00:00"
  put "$img" lower.txt 7 "2107-12-31 23:58:58"
  mmd -i "$img" ::DOCS ::DOCS/INNER
  put "$img" DOCS/NOTE.TXT 1500 "1995-05-05 15:15:14"
  mdel -i "$img" ::GONE.TXT
  mattrib -i "$img" +h +s ::HIDDEN.SYS
  mattrib -i "$img" +r ::RDONLY.DAT
  mattrib -i "$img" -a ::PLAIN
  mattrib -i "$img" +h ::DOCS/INNER
  gzip -9nf "$img"
}

# A hard-disk image: an MBR whose first slot is a Linux partition and whose second is FAT16
# (media F8h, 2048-byte clusters, no label).
harddisk() {
  local img=hd16.img
  truncate -s 12M "$img"
  mkfs.fat --invariant -F 16 -s 4 --offset=2048 -h 2048 "$img" 10240 >/dev/null 2>&1
  partition "$img" 0 0x83 22528 2048
  partition "$img" 1 0x06 2048 20480
  local at="$img@@1M"
  put "$at" COMMAND.COM 54645 "1991-11-11 05:00:00"
  put "$at" BIG.BIN 70000 "1999-09-09 09:09:08"
  mmd -i "$at" ::DOS
  put "$at" DOS/EDIT.COM 413 "1991-11-11 05:00:00"
  gzip -9nf "$img"
}

# FAT32 with 512-byte clusters, an 11-character label, a deep tree and a fragmented directory
# that spans several clusters.
fat32() {
  local img=fat32.img
  mkfs.fat --invariant -C -F 32 -s 1 -n VOLUMELABEL "$img" 34000 >/dev/null
  local path=""
  for level in ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN ELEVEN TWELVE; do
    path="$path/$level"
    mmd -i "$img" "::$path"
    put "$img" "${path#/}/$level.TXT" ${#path} "2001-01-01 01:01:02"
  done
  mmd -i "$img" ::WIDE ::OTHER
  for n in $(seq -w 1 60); do
    put "$img" "WIDE/FILE$n.DAT" "$n" "2010-10-10 10:10:10"
    put "$img" "OTHER/F$n" 600 "2010-10-10 10:10:10"
  done
  gzip -9nf "$img"
}

# FAT32 with far fewer clusters than FAT16 could hold, and a nine-character label. mtools will not
# write to such a volume, so it holds nothing else.
fat32small() {
  local img=fat32small.img
  mkfs.fat --invariant -C -F 32 -s 2 -n DEEPTREE9 "$img" 2048 >/dev/null 2>&1
  gzip -9nf "$img"
}

# The shared conformance tree (tests/support/conformance_tree.h), in its order, on a floppy that
# carries its label. Each row: {"\\PATH", attributes, size, year, month, day, hour, min, sec},
conformance() {
  local img=conformance.img
  mkfs.fat --invariant -C -M 0xF0 -n CONFORMTREE "$img" 1440 >/dev/null
  local rows path attributes size y mo d h mi se when
  rows=$(sed -n 's/^ *{"\(\\\\[^"]*\)", *\([^,]*\), *\([^,]*\), *\([^}]*\)},.*/\1 \2 \3 \4/p' \
    "$root/tests/support/conformance_tree.h" | tr -d ',')
  [[ -n $rows ]] || { echo "make-fat-fixtures: no rows in conformance_tree.h" >&2; exit 1; }
  while read -r path attributes size y mo d h mi se; do
    path=${path//\\\\/\/}
    path=${path#/}
    when=$(printf '%04d-%02d-%02d %02d:%02d:%02d' "$y" "$mo" "$d" "$h" "$mi" "$se")
    if ((attributes & 0x10)); then
      SOURCE_DATE_EPOCH=$(date -u -d "$when" +%s) mmd -i "$img" "::$path"
    else
      put "$img" "$path" "$size" "$when"
      ((attributes & 0x20)) || mattrib -i "$img" -a "::$path"
    fi
    ((attributes & 0x01)) && mattrib -i "$img" +r "::$path"
    ((attributes & 0x02)) && mattrib -i "$img" +h "::$path"
    ((attributes & 0x04)) && mattrib -i "$img" +s "::$path"
  done <<<"$rows"
  gzip -9nf "$img"
}

# A floppy whose directories have VFAT long names: Documents (DOCUME~1) holding Projects2024
# (PROJEC~1), "My Music" (MYMUSI~1), Letters (LETTERS), and the long-name entries of a removed
# directory left deleted on the disk.
longnames() {
  local img=longnames.img
  mkfs.fat --invariant -C -M 0xF0 -n LONGNAMES "$img" 1440 >/dev/null
  mmd -i "$img" ::Documents ::Documents/Projects2024 "::My Music" ::Letters "::Old Stuff"
  put "$img" Documents/Projects2024/plan.txt 5 "2024-01-02 03:04:06"
  put "$img" "Documents/Report for 2023.text" 7 "2024-01-02 03:04:06"
  put "$img" "My Music/song.mid" 11 "2024-01-02 03:04:06"
  put "$img" Letters/anna.txt 9 "2024-01-02 03:04:06"
  mrd -i "$img" "::Old Stuff"
  gzip -9nf "$img"
}

# Fuzzer seeds: tiny volumes of each kind, with an entry of every sort.
seed() {
  local img=$1
  put "$img" FILE.TXT 700 "1999-01-01 00:00:00"
  put "$img" "A long name.text" 5 "2000-01-01 00:00:00"
  put "$img" GONE.TXT 1 "2000-01-01 00:00:00"
  mmd -i "$img" ::DIR ::DIR/SUB
  put "$img" DIR/SUB/DEEP.BIN 1100 "2001-01-01 00:00:00"
  mdel -i "$img" ::GONE.TXT
  mattrib -i "$img" +h +s ::FILE.TXT
}

# cut IMAGE: drops the zero sectors at its end, which keep fuzzer inputs small; the reader counts
# what lies past the end of an image as bad media.
cut() {
  local sectors
  sectors=$(od -An -v -tx1 -w512 "$1" | awk '!/^( 00)+$/ { n = NR } END { print n }')
  truncate -s $((sectors * 512)) "$1"
}

fuzzseeds() {
  mkfs.fat --invariant -C -F 12 -r 16 -f 1 -n SEED12 seed-fat12.img 40 >/dev/null
  seed seed-fat12.img
  mkfs.fat --invariant -C -F 32 -s 1 -R 2 -f 1 -n SEEDFAT32 seed-fat32.img 40 >/dev/null 2>&1
  truncate -s 41K seed-mbr.img
  mkfs.fat --invariant -F 12 -r 16 -f 1 -s 2 -M 0xF8 --offset=2 -h 2 seed-mbr.img 40 >/dev/null
  partition seed-mbr.img 0 0x04 2 80
  seed "seed-mbr.img@@1K"
  for img in seed-*.img; do cut "$img"; done
}

# 4096-byte sectors: an MBR counting in those sectors, a FAT12 volume at sector 256.
sectors4k() {
  local img=sector4k.img
  truncate -s 6M "$img"
  mkfs.fat --invariant -S 4096 -s 1 -F 12 --offset=256 -h 256 -n SECTOR4K "$img" 4096 \
    >/dev/null 2>&1
  partition "$img" 0 0x01 256 1024
  local at="$img@@1M"
  put "$at" FOUR.K 4096 "2020-04-04 04:04:04"
  mmd -i "$at" ::SUB
  put "$at" SUB/FIVE.K 5000 "2020-05-05 05:05:04"
  gzip -9nf "$img"
}

floppy
harddisk
fat32
fat32small
sectors4k
conformance
longnames
mv ./*.img.gz "$out/"
fuzzseeds
mv ./seed-*.img "$seeds/"
echo "make-fat-fixtures: images written to $out and $seeds"
