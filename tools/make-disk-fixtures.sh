#!/usr/bin/env bash
# Makes the disk images under tests/fixtures that hold more than one bare FAT volume: a partitioned
# MBR disk with logical drives, GPT disks (512- and 4096-byte sectors), a CD-ROM image and a fixed
# and a dynamic VHD; and the fuzzer's seeds of each kind under fuzz/corpus/disk_image. The sibling
# of make-fat-fixtures.sh; byte-identical on every run.
#
# Needs sfdisk (fdisk), mkfs.fat (dosfstools), mtools, xorriso, qemu-img (qemu-utils) and python3;
# what is missing is installed from Debian. Run it only to change the images, then update the tests
# that describe their contents.
#
# Usage: tools/make-disk-fixtures.sh [fixture-directory [seed-directory]]
set -euo pipefail

PATH=$PATH:/usr/sbin:/sbin
need=()
for tool in sfdisk:fdisk mkfs.fat:dosfstools mcopy:mtools xorriso:xorriso qemu-img:qemu-utils \
  python3:python3; do
  command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
done
"$(dirname "$0")/apt-install.sh" "${need[@]}"

source "$(dirname "$0")/fixture-work.sh"

# starts IMAGE: the start sector of each partition, by number ("N START SIZE" lines).
starts() {
  sfdisk -d "$1" | sed -n 's|^[^ ]*[^0-9]\([0-9]*\) : start= *\([0-9]*\), size= *\([0-9]*\).*|\1 \2 \3|p'
}

# fat IMAGE PARTITION UNIT FATBITS LABEL [MKFS-OPTION...]: a FAT volume filling partition
# PARTITION of IMAGE; prints where mtools finds it.
fat() {
  local image=$1 number=$2 unit=$3 bits=$4 label=$5 n start size
  shift 5
  while read -r n start size; do
    [[ $n == "$number" ]] || continue
    mkfs.fat --invariant -S "$unit" -s 1 -F "$bits" --offset="$start" -h "$start" -n "$label" "$@" \
      "$image" $((size * unit / 1024)) >/dev/null 2>"$work/mkfs.err" || {
      cat "$work/mkfs.err" >&2
      exit 1
    }
    echo "$image@@$((start * unit))"
    return
  done < <(starts "$image")
  echo "make-disk-fixtures: no partition $number in $image" >&2
  exit 1
}

# A disk of two primary FAT partitions and an extended partition of three logical drives, all
# dated apart so that each listing tells which partition it is.
mbrdisk() {
  local img=mbrdisk.img at
  truncate -s 16M "$img"
  sfdisk -q "$img" <<'EOF'
label: dos
label-id: 0x16161616
2048,2048,01
4096,8192,04
12288,,05
,2048,01
,6144,06
,2048,01
EOF
  at=$(fat "$img" 1 512 12 PRIMARY1)
  put "$at" ONE.TXT 100 "1991-01-01 01:01:02"
  at=$(fat "$img" 2 512 16 PRIMARY2)
  put "$at" TWO.TXT 200 "1992-02-02 02:02:02"
  mmd -i "$at" ::SUB
  put "$at" SUB/DEEP.TXT 222 "1992-02-22 02:22:22"
  at=$(fat "$img" 5 512 12 LOGICAL5)
  put "$at" FIVE.TXT 500 "1995-05-05 05:05:04"
  at=$(fat "$img" 6 512 16 LOGICAL6)
  put "$at" SIX.TXT 600 "1996-06-06 06:06:06"
  at=$(fat "$img" 7 512 12 LOGICAL7)
  put "$at" SEVEN.TXT 700 "1997-07-07 07:07:06"
  gzip -9nf "$img"
}

# A GPT disk: an EFI system partition, a Linux partition without a file system, a FAT data
# partition; fixed identifiers.
gptdisk() {
  local img=gpt.img at
  truncate -s 10M "$img"
  sfdisk -q "$img" <<'EOF'
label: gpt
label-id: 16161616-0000-4000-8000-000000000000
start=2048, size=2048, type=C12A7328-F81F-11D2-BA4B-00A0C93EC93B, uuid=16161616-0000-4000-8000-000000000001
start=4096, size=2048, type=0FC63DAF-8483-4772-8E79-3D69D8477DE4, uuid=16161616-0000-4000-8000-000000000002
start=6144, size=8192, type=EBD0A0A2-B9E5-4433-87C0-68B6B72699C7, uuid=16161616-0000-4000-8000-000000000003
EOF
  at=$(fat "$img" 1 512 12 EFISYSTEM)
  mmd -i "$at" ::EFI ::EFI/BOOT
  put "$at" EFI/BOOT/BOOTX64.EFI 1234 "2012-12-12 12:12:12"
  at=$(fat "$img" 3 512 16 GPTDATA)
  put "$at" DATA.BIN 3000 "2013-03-03 03:03:04"
  gzip -9nf "$img"
}

# A GPT disk of 4096-byte sectors with one FAT data partition of that sector size. sfdisk makes
# GPT of the device's sector size only, so this table is written here, as the UEFI rules lay it:
# the protective MBR, the header in sector 1, 128 entries of 128 bytes from sector 2, their copy
# and the backup header at the end; fixed identifiers.
gpt4k() {
  local img=gpt4k.img at
  truncate -s 4M "$img"
  python3 - "$img" <<'PY'
import struct, sys, uuid, zlib
path, unit, entries, first, count = sys.argv[1], 4096, 128, 256, 512
sectors = 4 * 1024 * 1024 // unit
table_sectors = entries * 128 // unit
guid = lambda text: uuid.UUID(text).bytes_le
array = bytearray(entries * 128)
array[0:128] = (guid("EBD0A0A2-B9E5-4433-87C0-68B6B72699C7") +
                guid("16161616-0000-4000-8000-000000004097") +
                struct.pack("<QQQ", first, first + count - 1, 0) + "GPT4K".encode("utf-16-le").ljust(72, b"\0"))
def header(mine, other, table):
    h = bytearray(struct.pack("<8sIIIIQQQQ16sQIII", b"EFI PART", 0x10000, 92, 0, 0, mine, other,
                              2 + table_sectors, sectors - 2 - table_sectors,
                              guid("16161616-0000-4000-8000-000000004096"), table, entries, 128,
                              zlib.crc32(array)))
    h[16:20] = struct.pack("<I", zlib.crc32(h))
    return bytes(h)
with open(path, "r+b") as f:
    f.seek(446)
    f.write(struct.pack("<B3sB3sII", 0, b"\0\2\0", 0xEE, b"\xff\xff\xff", 1, sectors - 1) )
    f.seek(510)
    f.write(b"\x55\xaa")
    f.seek(unit)
    f.write(header(1, sectors - 1, 2))
    f.seek(2 * unit)
    f.write(array)
    f.seek((sectors - 1 - table_sectors) * unit)
    f.write(array)
    f.seek((sectors - 1) * unit)
    f.write(header(sectors - 1, 1, sectors - 1 - table_sectors))
PY
  mkfs.fat --invariant -S 4096 -s 1 -F 12 --offset=256 -h 256 -n GPT4K "$img" 2048 >/dev/null \
    2>"$work/mkfs.err" || {
    cat "$work/mkfs.err" >&2
    exit 1
  }
  at="$img@@1M"
  put "$at" FOUR.K 4096 "2020-04-04 04:04:04"
  mmd -i "$at" ::SUB
  gzip -9nf "$img"
}

# iso IMAGE TREE LABEL [XORRISO-OPTION...]: the CD image of TREE, level 2 names, with Joliet and
# Rock Ridge (which the reader must pass over). xorriso cannot set the existence bit, and
# genisoimage, which can, stamps the time of the run: every ISO name that ends "HIDDEN.TXT;1" is
# hidden afterwards, in its record's flags (the name starts 33 bytes into the record, the flags 25).
iso() {
  local image=$1 tree=$2 label=$3 at
  shift 3
  xorriso -as mkisofs -quiet -iso-level 2 -no-pad -J -R -V "$label" "$@" -o "$image" "$tree" \
    2>/dev/null
  for at in $(grep -obUa 'HIDDEN.TXT;1' "$image" | cut -d: -f1); do
    printf '\x01' | dd of="$image" bs=1 seek=$((at - 33 + 25)) conv=notrunc status=none
  done
}

# isoedit IMAGE link PATH TARGET [BYTES] | extents DIR FIRST SECOND BYTES: in the primary tree of
# a CD image, gives the record of the directory PATH (like "DIR/SUB") the extent of the directory
# TARGET ("" for the root) and, with BYTES, that length; or makes the records of the files FIRST
# and SECOND of DIR ("" for the root), next to each other and named alike in length, one file of
# two extents under SECOND's name: FIRST's record takes that name, the multi-extent flag and a
# claim of BYTES, so that no file of over 4 GiB need be written. Each directory must fit in one
# block. xorriso does neither: a disc that does is damaged, or crafted.
isoedit() {
  python3 - "$@" <<'PY'
import os, struct, sys
path, command, *args = sys.argv[1:]
fd = os.open(path, os.O_RDWR)
read = lambda at, count: os.pread(fd, count, at)
write = lambda at, data: os.pwrite(fd, data, at)
block = 2048
root = 16 * block + 156

def both32(value):
    return struct.pack("<I", value) + struct.pack(">I", value)

def records(extent):  # (offset, identifier) of each record of the directory at `extent`
    at = extent * block
    while at < (extent + 1) * block and read(at, 1) != b"\0":
        yield at, read(at + 33, read(at + 32, 1)[0])
        at += read(at, 1)[0]

def record(dir_path, name):
    found = root
    for part in [p for p in dir_path.split("/") if p] + [name]:
        extent = struct.unpack("<I", read(found + 2, 4))[0]
        found = next((at for at, ident in records(extent)
                      if ident in (part.encode(), part.encode() + b";1")), None)
        if found is None:
            sys.exit("isoedit: no " + part)
    return found

def named(full):
    parent, _, name = full.rpartition("/")
    return record(parent, name)

def link(entry, target, length=None):
    source = named(entry)
    place = named(target) if target else root
    write(source + 2, read(place + 2, 8))
    write(source + 10, both32(int(length)) if length else read(place + 10, 8))

def extents(directory, first, second, length):
    one, two = record(directory, first), record(directory, second)
    name = read(two + 33, read(two + 32, 1)[0])
    if read(one + 32, 1)[0] != len(name):
        sys.exit("isoedit: the names differ in length")
    write(one + 33, name)
    write(one + 25, bytes([read(one + 25, 1)[0] | 0x80]))
    write(one + 10, both32(int(length)))

{"link": link, "extents": extents}[command](*args)
PY
}

# A CD-ROM image: nested directories, a hidden file, names that need an alias and names that
# lose their version and trailing dot.
cdrom() {
  local tree=$work/cd
  mkdir -p "$tree/DOCS/DEEPER/DEEPEST" "$tree/EMPTY"
  head -c 1234 /dev/zero >"$tree/README"
  head -c 5 /dev/zero >"$tree/SETUP.EXE"
  head -c 70000 /dev/zero >"$tree/HIDDEN.TXT"
  head -c 42 /dev/zero >"$tree/DOCS/LONG_DOCUMENT_NAME.TEXT"
  head -c 43 /dev/zero >"$tree/DOCS/LONG_DOCUMENT_OTHER.TEXT"
  head -c 2048 /dev/zero >"$tree/DOCS/DEEPER/DEEPEST/LAST.DAT"
  touch -d "1995-05-05 15:15:14" "$tree/README" "$tree/SETUP.EXE"
  touch -d "1999-12-31 23:59:58" "$tree/HIDDEN.TXT"
  touch -d "2004-02-29 04:44:44" "$tree"/DOCS/*.TEXT "$tree/DOCS/DEEPER/DEEPEST/LAST.DAT"
  touch -d "1996-06-16 16:16:16" "$tree/DOCS/DEEPER/DEEPEST" "$tree/DOCS/DEEPER" "$tree/DOCS" \
    "$tree/EMPTY" "$tree"
  iso cdrom.img "$tree" DOSCDROM1995
  gzip -9nf cdrom.img
}

# A CD-ROM image whose FILE1.TXT has two extents, the first claiming 4,294,965,248 bytes (the
# most that one extent holds in whole blocks), the second 256; beside it a file of one extent.
cdextents() {
  local tree=$work/cdextents
  mkdir -p "$tree"
  head -c 2048 /dev/zero >"$tree/FILE1.TXS"
  head -c 256 /dev/zero >"$tree/FILE1.TXT"
  head -c 10 /dev/zero >"$tree/SMALL.TXT"
  touch -d "2010-10-10 10:10:10" "$tree"/* "$tree"
  iso cdextents.img "$tree" EXTENTS
  isoedit cdextents.img extents "" FILE1.TXS FILE1.TXT 4294965248
  gzip -9nf cdextents.img
}

# vhd RAW SUBFORMAT OUT: RAW as a VHD of that kind; its creation time and identifier (which
# qemu-img takes from the clock and at random) fixed, in every copy of the footer.
vhd() {
  qemu-img convert -q -f raw -O vpc -o "subformat=$2,force_size=on" "$1" "$3"
  python3 - "$3" <<'EOF'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
for at in (0, len(data) - 512):
    if data[at:at + 8] != b"conectix":
        continue
    footer = data[at:at + 512]
    footer[24:28] = struct.pack(">I", 0x0C0FFEE0)
    footer[68:84] = bytes(range(0x16, 0x26))
    footer[64:68] = b"\0\0\0\0"
    footer[64:68] = struct.pack(">I", ~sum(footer) & 0xFFFFFFFF)
    data[at:at + 512] = footer
open(path, "wb").write(data)
EOF
}

# An MBR disk of one FAT16 partition, as a fixed and as a dynamic VHD. Only the first of its
# three 2 MiB blocks holds data, so the dynamic disk leaves the others unallocated.
vhds() {
  local raw=vhddisk.raw at
  truncate -s 6M "$raw"
  sfdisk -q "$raw" <<'EOF'
label: dos
label-id: 0x0000d15c
2048,,06
EOF
  at=$(fat "$raw" 1 512 16 VIRTUALPC)
  put "$at" AUTOEXEC.BAT 128 "1997-03-03 13:13:12"
  mmd -i "$at" ::WINDOWS
  put "$at" WINDOWS/WIN.INI 2048 "1997-03-03 13:13:14"
  vhd "$raw" fixed fixedvhd.img
  vhd "$raw" dynamic dynamicvhd.img
  gzip -9nf fixedvhd.img dynamicvhd.img
}

# endwith IMAGE[@@OFFSET] FILE: FILE copied as the last file of the FAT volume, after a filler
# that takes the free clusters before it, so that FILE ends the volume. The volume's clusters
# must be of 512 bytes, and FILE a whole number of them.
endwith() {
  local at=$1 file=$2 free
  free=$(mdir -i "$at" :: | sed -n 's/ bytes free//p' | tr -d ' ')
  put "$at" FILLER.BIN $((free - $(stat -c %s "$file"))) "2001-02-03 04:05:06"
  touch -d "2001-02-03 04:05:06" "$file"
  mcopy -m -i "$at" "$file" "::$(basename "$file")"
}

# endsinfooter IMAGE...: fails unless each IMAGE ends in a VHD footer.
endsinfooter() {
  local img
  for img; do
    [[ $(tail -c 512 "$img" | head -c 8 | tr -d '\0') == conectix ]] && continue
    echo "make-disk-fixtures: $img does not end in a VHD footer" >&2
    exit 1
  done
}

# hybrid IMAGE TREE LABEL FAT: a hybrid CD of TREE, which holds the FAT image FAT as a file and
# as a partition appended after the volume, in the MBR that xorriso writes before the volume
# descriptors (partition 1 the CD, 2 the FAT image).
hybrid() {
  mkdir -p "$2/BOOT"
  cp "$4" "$2/BOOT/FLOPPY.IMG"
  touch -d "2001-02-03 04:05:06" "$2/BOOT/FLOPPY.IMG" "$2/BOOT" "$2"
  iso "$1" "$2" "$3" -append_partition 2 0x01 "$4"
}

# Images that hold an image of another kind, each to be read as its own kind: 1.44 MB floppies
# whose last file is a dynamic or a fixed VHD (of a 64 KiB disk), so that the VHD's footer ends
# the floppy, and whose SUB lies past the first 64 KiB; an MBR disk whose last partition ends in
# a dynamic VHD; a hybrid CD that holds a FAT image; and a dynamic and a fixed VHD that hold it.
kinds() {
  local img at
  truncate -s 64K "$work/zero.raw"
  vhd "$work/zero.raw" dynamic "$work/DISK.VHD"
  vhd "$work/zero.raw" fixed "$work/FIXED.VHD"
  for img in floppyvhd floppyfixedvhd; do
    mkfs.fat --invariant -C -M 0xF0 -n FLOPPYVHD "$img.img" 1440 >/dev/null
    put "$img.img" FIRST.TXT 70000 "2001-02-03 04:05:06"
    mmd -i "$img.img" ::SUB
    put "$img.img" SUB/NOTE.TXT 10 "2001-02-03 04:05:06"
  done
  endwith floppyvhd.img "$work/DISK.VHD"
  endwith floppyfixedvhd.img "$work/FIXED.VHD"

  truncate -s 3M mbrvhd.img
  sfdisk -q mbrvhd.img <<'EOF'
label: dos
label-id: 0x0000c0de
2048,2048,01
4096,2048,01
EOF
  at=$(fat mbrvhd.img 1 512 12 MBRVHD1)
  put "$at" ONE.TXT 100 "2001-02-03 04:05:06"
  at=$(fat mbrvhd.img 2 512 12 MBRVHD2)
  endwith "$at" "$work/DISK.VHD"
  endsinfooter floppyvhd.img floppyfixedvhd.img mbrvhd.img

  truncate -s 64K "$work/efi.img"
  mkfs.fat --invariant -F 12 -n EFIPART "$work/efi.img" 64 >/dev/null
  put "$work/efi.img" EFI.TXT 3 "2001-02-03 04:05:06"
  hybrid hybridcd.img "$work/hybrid" HYBRIDCD "$work/efi.img"
  vhd hybridcd.img dynamic vhdcd.img
  vhd hybridcd.img fixed fixedvhdcd.img
  gzip -9nf floppyvhd.img floppyfixedvhd.img mbrvhd.img hybridcd.img vhdcd.img fixedvhdcd.img
}

# trim IMAGE: drops the zero sectors at its end, which keep fuzzer inputs small.
trim() {
  local sectors
  sectors=$(od -An -v -tx1 -w512 "$1" | awk '!/^( 00)+$/ { n = NR } END { print n }')
  truncate -s $((sectors * 512)) "$1"
}

# Fuzzer seeds: tiny disks of each kind.
fuzzseeds() {
  local at
  truncate -s 200K seed-logical.img
  sfdisk -q seed-logical.img <<'EOF'
label: dos
label-id: 0x5eed0005
1,8,83
9,,05
,80,01
,80,01
EOF
  at=$(fat seed-logical.img 5 512 12 SEEDLOG5 -r 16 -f 1)
  put "$at" FILE.TXT 10 "1999-01-01 00:00:00"
  at=$(fat seed-logical.img 6 512 12 SEEDLOG6 -r 16 -f 1)
  mmd -i "$at" ::DIR
  trim seed-logical.img

  truncate -s 128K seed-gpt.img
  sfdisk -q seed-gpt.img <<'EOF'
label: gpt
label-id: 16161616-0000-4000-8000-00000000feed
first-lba: 34
start=34, size=80, type=C12A7328-F81F-11D2-BA4B-00A0C93EC93B, uuid=16161616-0000-4000-8000-00000000fee1
start=114, size=80, type=EBD0A0A2-B9E5-4433-87C0-68B6B72699C7, uuid=16161616-0000-4000-8000-00000000fee2
EOF
  at=$(fat seed-gpt.img 2 512 12 SEEDGPT -r 16 -f 1)
  put "$at" FILE.TXT 10 "1999-01-01 00:00:00"

  mkdir -p "$work/seediso/DIR/SUB"
  head -c 3 /dev/zero >"$work/seediso/HIDDEN.TXT"
  head -c 3 /dev/zero >"$work/seediso/DIR/SUB/A_LONGER_NAME.TEXT"
  touch -d "1999-01-01 00:00:00" "$work/seediso/HIDDEN.TXT" "$work/seediso/DIR/SUB"/* \
    "$work/seediso/DIR/SUB" "$work/seediso/DIR" "$work/seediso"
  iso seed-iso.img "$work/seediso" SEEDCD
  trim seed-iso.img

  truncate -s 40K seed-vhd.raw
  mkfs.fat --invariant -F 12 -r 16 -f 1 -n SEEDVHD seed-vhd.raw 40 >/dev/null
  put seed-vhd.raw FILE.TXT 10 "1999-01-01 00:00:00"
  vhd seed-vhd.raw fixed seed-vhd-fixed.img
  vhd seed-vhd.raw dynamic seed-vhd-dynamic.img
  rm seed-vhd.raw
  # Its one block is 2 MiB, mostly zeros: without them and the footer at its end, the seed is
  # still whole by the footer's copy at its start.
  truncate -s -512 seed-vhd-dynamic.img
  trim seed-vhd-dynamic.img

  # CD loops: the seed CD's DIR/SUB leading back to DIR, and to the root.
  cp seed-iso.img seed-iso-loop.img
  isoedit seed-iso-loop.img link DIR/SUB DIR
  cp seed-iso.img seed-iso-rootloop.img
  isoedit seed-iso-rootloop.img link DIR/SUB ""
  # Shared extents: of A, B and C, B given A's block with a length that cuts A's records, C the
  # whole of A's extent; and a file of two extents.
  mkdir -p "$work/seedshare/A" "$work/seedshare/B" "$work/seedshare/C"
  head -c 3 /dev/zero >"$work/seedshare/A/F.TXT"
  head -c 2048 /dev/zero >"$work/seedshare/FILE1.TXS"
  head -c 3 /dev/zero >"$work/seedshare/FILE1.TXT"
  touch -d "1999-01-01 00:00:00" "$work/seedshare"/*/ "$work/seedshare"/* "$work/seedshare/A/F.TXT" \
    "$work/seedshare"
  iso seed-iso-shared.img "$work/seedshare" SEEDSHARE
  isoedit seed-iso-shared.img link B A 100
  isoedit seed-iso-shared.img link C A
  isoedit seed-iso-shared.img extents "" FILE1.TXS FILE1.TXT 4294965248
  trim seed-iso-shared.img

  # Images in images: a FAT volume and an MBR disk's partition that end in a dynamic VHD, a hybrid
  # CD with a FAT partition, and a fixed VHD that holds that CD.
  truncate -s 32K "$work/seedzero.raw"
  vhd "$work/seedzero.raw" dynamic "$work/SEED.VHD"
  mkfs.fat --invariant -C -F 12 -r 16 -f 1 -s 1 -n SEEDFATVHD seed-fat-vhd.img 40 >/dev/null
  endwith seed-fat-vhd.img "$work/SEED.VHD"
  truncate -s 97K seed-mbr-vhd.img
  sfdisk -q seed-mbr-vhd.img <<'EOF'
label: dos
label-id: 0x5eed0006
2,192,01
EOF
  at=$(fat seed-mbr-vhd.img 1 512 12 SEEDMBRVHD -r 16 -f 1)
  endwith "$at" "$work/SEED.VHD"
  endsinfooter seed-fat-vhd.img seed-mbr-vhd.img
  truncate -s 40K "$work/seedfat.img"
  mkfs.fat --invariant -F 12 -r 16 -f 1 -n SEEDEFI "$work/seedfat.img" 40 >/dev/null
  hybrid seed-hybrid-cd.img "$work/seedhybrid" SEEDHYBRID "$work/seedfat.img"
  vhd seed-hybrid-cd.img fixed seed-vhd-cd.img
}

mbrdisk
gptdisk
gpt4k
cdrom
cdextents
vhds
kinds
mv ./*.img.gz "$out/"
fuzzseeds
mv ./seed-*.img "$seeds/"
echo "make-disk-fixtures: images written to $out and $seeds"
