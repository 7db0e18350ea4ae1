#!/usr/bin/env bash
# Makes the FAT disk images under tests/fixtures that the image-drive tests read, and the seed
# images of the disk image fuzzer under fuzz/corpus/disk_image.
#
# Needs mkfs.fat (dosfstools), mtools and python3: apt-get install -y dosfstools mtools python3
# The images are committed (the test images gzip-compressed), so the tests need neither tool; run
# this only to change them, then update the tests that describe their contents.
#
# Usage: tools/make-fat-fixtures.sh [fixture-directory [seed-directory]]
set -euo pipefail

for tool in mkfs.fat mcopy mmd mrd mattrib mdel gzip python3; do
  command -v "$tool" >/dev/null || {
    echo "make-fat-fixtures: $tool is missing (apt-get install -y dosfstools mtools python3)" >&2
    exit 1
  }
done

source "$(dirname "$0")/fixture-work.sh"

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

# fatedit IMAGE mkdir PATH | link PATH TARGET: makes the directory PATH on a FAT32 volume (in
# the first free cluster, its entry in the first cluster of its parent), or points the directory
# entry PATH at the first cluster of the directory TARGET ("" for the root), which damages the
# disk. Paths are like "DIR/SUB"; each directory they pass through must fit in its first cluster.
# mtools does neither: it does not write to the seeds' small FAT32 volumes, and never links.
fatedit() {
  python3 - "$@" <<'PY'
import struct, sys
path, command, *names = sys.argv[1:]
f = open(path, "r+b")
boot = f.read(512)
sector, per_cluster, reserved, fats, root_entries = struct.unpack_from("<HBHBH", boot, 0x0B)
fat16_sectors = struct.unpack_from("<H", boot, 0x16)[0]
fat32 = fat16_sectors == 0
fat_sectors = struct.unpack_from("<I", boot, 0x24)[0] if fat32 else fat16_sectors
root_cluster = struct.unpack_from("<I", boot, 0x2C)[0] if fat32 else 0
root_at = (reserved + fats * fat_sectors) * sector
data_at = root_at + root_entries * 32
cluster_bytes = sector * per_cluster

def read(at, count):
    f.seek(at)
    return f.read(count)

def write(at, data):
    f.seek(at)
    f.write(data)

def place(cluster):  # where a directory's first cluster lies (0: the root), and its size
    if cluster == 0 and not fat32:
        return root_at, root_entries * 32
    return data_at + ((cluster or root_cluster) - 2) * cluster_bytes, cluster_bytes

def stored(name):
    base, _, extension = name.partition(".")
    return (base.ljust(8) + extension.ljust(3)).encode()

def slot_of(directory, name):
    at, size = place(directory)
    for slot in range(at, at + size, 32):
        if read(slot, 11) == stored(name):
            return slot
    sys.exit("fatedit: no " + name)

def cluster_of(dirpath):  # 0 for the root
    cluster = 0
    for name in filter(None, dirpath.split("/")):
        entry = read(slot_of(cluster, name), 32)
        high = struct.unpack_from("<H", entry, 0x14)[0] if fat32 else 0
        cluster = high << 16 | struct.unpack_from("<H", entry, 0x1A)[0]
    return cluster

def directory_entry(name, cluster):
    time, date = 10 << 11 | 40 << 5 | 15, (1993 - 1980) << 9 | 6 << 5 | 15
    return stored(name) + struct.pack("<BBBHHHHHHHI", 0x10, 0, 0, time, date, date,
                                      cluster >> 16, time, date, cluster & 0xFFFF, 0)

def link(entry_path, target):
    parent, _, name = entry_path.rpartition("/")
    slot = slot_of(cluster_of(parent), name)
    cluster = cluster_of(target) or root_cluster
    write(slot + 0x14, struct.pack("<H", cluster >> 16))
    write(slot + 0x1A, struct.pack("<H", cluster & 0xFFFF))

def mkdir(dirpath):
    if not fat32:
        sys.exit("fatedit: mkdir only on FAT32")
    parent_path, _, name = dirpath.rpartition("/")
    parent = cluster_of(parent_path)
    fat_at = reserved * sector
    cluster = 2
    while struct.unpack_from("<I", read(fat_at + cluster * 4, 4))[0] & 0x0FFFFFFF:
        cluster += 1
    for copy in range(fats):
        write(fat_at + copy * fat_sectors * sector + cluster * 4, struct.pack("<I", 0x0FFFFFFF))
    at, size = place(parent)
    slot = next(s for s in range(at, at + size, 32) if read(s, 1) in (b"\0", b"\xe5"))
    write(slot, directory_entry(name, cluster))
    body = directory_entry(".", cluster) + directory_entry("..", parent)
    write(place(cluster)[0], body.ljust(cluster_bytes, b"\0"))

{"mkdir": mkdir, "link": link}[command](*names)
PY
}

fuzzseeds() {
  mkfs.fat --invariant -C -F 12 -r 16 -f 1 -n SEED12 seed-fat12.img 40 >/dev/null
  seed seed-fat12.img
  # A directory whose subdirectory is itself again.
  cp seed-fat12.img seed-cycle12.img
  fatedit seed-cycle12.img link DIR/SUB DIR
  # A chain of 40 directories with a file at the bottom, and the same chain whose bottom holds a
  # directory that is the chain's first again.
  mkfs.fat --invariant -C -F 12 -r 16 -f 1 -s 1 -n SEEDDEEP seed-deep12.img 64 >/dev/null
  local path=D level
  for level in $(seq 1 40); do
    mmd -i seed-deep12.img "::$path"
    ((level < 40)) && path=$path/D
  done
  put seed-deep12.img "$path/BOTTOM.TXT" 3 "2002-02-02 02:02:02"
  cp seed-deep12.img seed-deepcycle12.img
  mmd -i seed-deepcycle12.img "::$path/BACK"
  fatedit seed-deepcycle12.img link "$path/BACK" D
  # FAT32: a subdirectory, and an entry of the root, that are the root again.
  mkfs.fat --invariant -C -F 32 -s 1 -R 2 -f 1 -n SEEDCYCLE seed-cycle32.img 40 >/dev/null 2>&1
  fatedit seed-cycle32.img mkdir DIR
  fatedit seed-cycle32.img mkdir DIR/SUB
  fatedit seed-cycle32.img mkdir SELF
  fatedit seed-cycle32.img link DIR/SUB ""
  fatedit seed-cycle32.img link SELF ""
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
