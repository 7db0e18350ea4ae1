#!/usr/bin/env bash
# Makes the ZIP archives under tests/fixtures with Debian's zip: one made as on DOS (zip -k: DOS
# names, the DOS attribute byte), one of UTF-8 names, one in ZIP64 form, a zipped floppy (.IMZ)
# and an archive of two disk images; and the fuzzer's archive seeds under fuzz/corpus/disk_image.
# The disk images inside are the committed floppy12.img.gz and mbrdisk.img.gz, so run it after
# make-fat-fixtures.sh and make-disk-fixtures.sh; byte-identical on every run.
#
# Needs zip, unzip and python3; what is missing is installed from Debian. Run it only to change the
# archives, then update the tests that describe their contents.
#
# Usage: tools/make-archive-fixtures.sh [fixture-directory [seed-directory]]
set -euo pipefail

need=()
for tool in zip:zip unzip:unzip python3:python3; do
  command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
done
"$(dirname "$0")/apt-install.sh" "${need[@]}"

source "$(dirname "$0")/fixture-work.sh"
umask 022
export LC_ALL=C.UTF-8
fixtures=$root/tests/fixtures

# file PATH SIZE "YYYY-MM-DD hh:mm:ss" [MODE]: a file of SIZE bytes (a line of its name,
# repeated) with that write time.
file() {
  local path=$1 size=$2 when=$3 mode=${4:-644}
  mkdir -p "$(dirname "$path")"
  { yes "$path" || true; } | head -c "$size" >"$path"
  chmod "$mode" "$path"
  touch -d "$when" "$path"
}

# stamp DIRECTORY "YYYY-MM-DD hh:mm:ss": a directory's write time, set after its files.
stamp() {
  touch -d "$2" "$1"
}

# archive NAME COMMENT ZIP-OPTION... -- PATH...: the archive NAME in the fixture directory (or at
# NAME, a path) of the paths in the order given, without the Unix extra fields (zip -X), so that
# nothing but the fixed write times is in it.
archive() {
  local name=$1 comment=$2
  [[ $name == */* ]] || name=$out/$name
  shift 2
  local options=()
  while [[ $1 != -- ]]; do
    options+=("$1")
    shift
  done
  shift
  rm -f "$name"
  zip -q -X "${options[@]}" "$name" "$@"
  if [[ -n $comment ]]; then
    printf '%b' "$comment" | zip -q -z "$name"
  fi
}

# As PKZIP wrote them on DOS: 8.3 names, the DOS attribute byte (read-only from the write bit).
dosattr() {
  mkdir dos && cd dos
  file README.TXT 1000 "1994-03-01 09:15:20"
  file FROZEN.TXT 300 "1994-03-02 10:20:30" 444
  file DOCS/GUIDE.DOC 5000 "1994-03-03 11:25:40"
  file DOCS/NOTES.TXT 0 "1994-03-04 12:30:50"
  stamp DOCS "1994-03-05 13:35:00"
  archive dosattr.zip 'DOS SOFTWARE COLLECTION\r\nsecond line' -k -- \
    README.TXT FROZEN.TXT DOCS DOCS/GUIDE.DOC DOCS/NOTES.TXT
  cd ..
}

# markutf8 ARCHIVE: sets the UTF-8 flag (bit 11) of every entry's local and central header. zip
# stores the names in the locale's UTF-8, but Debian's build marks them neither with the flag
# (-UN=UTF8 aside) nor, under -X, with a Unicode path field.
markutf8() {
  python3 - "$1" <<'PY'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
for signature, flags_at in ((b"PK\x03\x04", 6), (b"PK\x01\x02", 8)):
    at = data.find(signature)
    while at >= 0:
        flags = struct.unpack_from("<H", data, at + flags_at)[0]
        struct.pack_into("<H", data, at + flags_at, flags | 0x0800)
        at = data.find(signature, at + 4)
open(path, "wb").write(data)
PY
}

# Names beyond 8.3 and beyond ASCII, marked UTF-8 in the archive, and one directory that only the
# path of its file names.
utf8names() {
  mkdir utf8 && cd utf8
  file 'Übersicht.txt' 120 "2001-05-06 07:08:10"
  file 'long file name.text' 2048 "2001-05-06 07:08:12"
  file 'café/menu du jour.txt' 64 "2001-05-06 07:08:14"
  file 'naïve/deep/leaf.txt' 10 "2001-05-06 07:08:16"
  stamp 'café' "2001-05-06 07:08:20"
  archive utf8names.zip '' -UN=UTF8 -- \
    'Übersicht.txt' 'long file name.text' 'café' 'café/menu du jour.txt' 'naïve/deep/leaf.txt'
  markutf8 "$out/utf8names.zip"
  cd ..
}

# Every size and offset in the ZIP64 fields and end records (zip -fz).
zip64() {
  mkdir z64 && cd z64
  file DATA.BIN 70000 "2010-10-10 10:10:10"
  file SUB/SMALL.TXT 33 "2010-10-10 10:10:12"
  stamp SUB "2010-10-10 10:10:14"
  archive zip64.zip 'ZIP64' -fz -- DATA.BIN SUB SUB/SMALL.TXT
  cd ..
}

# A zipped floppy, as WinImage's .IMZ is: an archive of one file, the image.
imz() {
  mkdir imz && cd imz
  gzip -dc "$fixtures/floppy12.img.gz" >DISK.IMA
  touch -d "1996-07-08 09:10:12" DISK.IMA
  archive floppy.imz '' -9 -- DISK.IMA
  cd ..
}

# Two disk images and a text beside them, for ARCHIVE#MEMBER and ARCHIVE#MEMBER#N.
disks() {
  mkdir disks && cd disks
  gzip -dc "$fixtures/floppy12.img.gz" >DISK1.IMG
  gzip -dc "$fixtures/mbrdisk.img.gz" >HD.IMG
  file README.TXT 50 "1998-01-02 03:04:06"
  touch -d "1998-01-02 03:04:08" DISK1.IMG HD.IMG
  archive disks.zip '' -9 -- README.TXT DISK1.IMG HD.IMG
  cd ..
}

# Fuzzer seeds: the small archives above, and a small FAT volume of the FAT seeds zipped, deflated
# and stored, as an .IMZ is.
fuzzseeds() {
  cp "$out/dosattr.zip" "$seeds/seed-zip-dos.zip"
  cp "$out/utf8names.zip" "$seeds/seed-zip-utf8.zip"
  cp "$out/zip64.zip" "$seeds/seed-zip64.zip"
  mkdir seeds && cd seeds
  cp "$root/fuzz/corpus/disk_image/seed-fat12.img" FLOPPY.IMA
  touch -d "1999-01-01 00:00:00" FLOPPY.IMA
  archive "$seeds/seed-zip-imz.zip" '' -9 -- FLOPPY.IMA
  archive "$seeds/seed-zip-stored.zip" '' -0 -- FLOPPY.IMA
  cd ..
}

dosattr
utf8names
zip64
imz
disks
fuzzseeds
echo "make-archive-fixtures: archives written to $out and $seeds"
