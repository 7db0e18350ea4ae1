#!/usr/bin/env bash
# Makes the virtual-machine disks under tests/fixtures: one small MBR disk with a FAT volume
# (vmdisk.img, the raw disk the others are read against) as qcow2 (version 3, version 2 with
# 512-byte clusters, compressed, and an overlay on the raw disk that adds a file), as VDI (dynamic
# and fixed), as VMDK (monolithic sparse, stream-optimized, and the descriptors of a monolithic
# flat and a split sparse disk with their extents, which qemu-img names after them: vmdkflat-flat.img,
# vmdksplit-s001.img) and as VHDX (dynamic and fixed); and the
# fuzzer's seeds of each kind under fuzz/corpus/disk_image. The sibling of make-disk-fixtures.sh;
# byte-identical on every run of the same qemu-img.
#
# qemu-img stamps what it makes at random: a VMDK's descriptor its CID, a VDI its image and
# snapshot UUIDs, a VHDX its headers' sequence numbers and write GUIDs, its log entry's GUID and
# its disk's page 83 GUID. Each is fixed here (checksums made to hold again). A VHDX names the
# qemu-img that made it, so another version writes other bytes.
#
# Needs sfdisk (fdisk), mkfs.fat (dosfstools), mtools, qemu-img (qemu-utils) and python3; what is
# missing is installed from Debian. Run it only to change the images, then update the tests that
# describe their contents.
#
# Usage: tools/make-vm-fixtures.sh [fixture-directory [seed-directory]]
set -euo pipefail

PATH=$PATH:/usr/sbin:/sbin
need=()
for tool in sfdisk:fdisk mkfs.fat:dosfstools mcopy:mtools qemu-img:qemu-utils python3:python3; do
  command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
done
"$(dirname "$0")/apt-install.sh" "${need[@]}"

source "$(dirname "$0")/fixture-work.sh"

# pin IMAGE...: what qemu-img chose at random in each VMDK, VDI or VHDX image, fixed.
pin() {
  python3 - "$@" <<'PY'
import re, struct, sys

def crc32c(data):
    table = crc32c.table
    crc = 0xFFFFFFFF
    for byte in data:
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8)
    return crc ^ 0xFFFFFFFF
crc32c.table = []
for n in range(256):
    for _ in range(8):
        n = (n >> 1) ^ 0x82F63B78 if n & 1 else n >> 1
    crc32c.table.append(n)

def checksummed(data, at, length):
    data[at + 4:at + 8] = b"\0\0\0\0"
    data[at + 4:at + 8] = struct.pack("<I", crc32c(data[at:at + length]))

for path in sys.argv[1:]:
    data = bytearray(open(path, "rb").read())
    if data[:8] == b"vhdxfile":
        for n, at in enumerate((64 << 10, 128 << 10)):
            data[at + 8:at + 16] = struct.pack("<Q", 0x16 + n)
            data[at + 16:at + 48] = bytes(range(0x16, 0x36))
            checksummed(data, at, 4096)
            length, log = struct.unpack_from("<IQ", data, at + 68)
        # The entries that qemu-img left in the log, which the headers' empty log GUID disowns.
        for entry in range(log, log + length, 4096):
            if data[entry:entry + 4] == b"loge":
                data[entry + 32:entry + 48] = bytes(range(0x36, 0x46))
                checksummed(data, entry, struct.unpack_from("<I", data, entry + 8)[0])
        region = 192 << 10
        for entry in range(struct.unpack_from("<I", data, region + 8)[0]):
            guid, at = data[region + 16 + 32 * entry:][:16], struct.unpack_from(
                "<Q", data, region + 32 + 32 * entry)[0]
            if guid.hex() != "06a27c8b90479a4bb8fe575f050f886e":
                continue
            for item in range(struct.unpack_from("<H", data, at + 10)[0]):
                row = at + 32 + 32 * item
                if data[row:row + 16].hex() == "ab12cabee6b22345" + "93efc309e000c746":
                    place = at + struct.unpack_from("<I", data, row + 16)[0]
                    data[place:place + 16] = bytes(range(0x46, 0x56))
    elif struct.unpack_from("<I", data, 0x40)[0] == 0xBEDA107F:
        data[0x188:0x1A8] = bytes(range(0x16, 0x36))
    else:
        # The CID is written without leading zeros; in a sparse file the descriptor is followed by
        # zeros to the end of its space, which take up the difference.
        start = data.index(b"# Disk DescriptorFile")
        end = data.find(b"\0", start)
        end = len(data) if end < 0 else end
        text = re.sub(rb"\nCID=[0-9a-f]{1,8}\n", b"\nCID=16161616\n", bytes(data[start:end]), 1)
        if end < len(data):
            text = text.ljust(end - start + 1, b"\0")
            end += 1
        data[start:end] = text
    open(path, "wb").write(data)
PY
}

# The raw disk: an MBR disk of 4 MiB with one FAT12 partition, files dated apart, a directory.
rawdisk() {
  local at
  truncate -s 4M vmdisk.img
  sfdisk -q vmdisk.img <<'EOF'
label: dos
label-id: 0x0000f00d
2048,,01
EOF
  mkfs.fat --invariant -F 12 -s 4 --offset=2048 -h 2048 -n VMDISK vmdisk.img 3072 >/dev/null
  at=vmdisk.img@@1M
  put "$at" AUTOEXEC.BAT 300 "1998-08-08 08:08:08"
  put "$at" CONFIG.SYS 5000 "1998-08-08 08:08:10"
  mmd -i "$at" ::GAMES
  put "$at" GAMES/DOOM.WAD 150000 "1994-12-10 10:00:00"
  put "$at" GAMES/README.TXT 70 "1994-12-10 10:00:02"
}

# Each kind of disk, from the raw disk.
vmdisks() {
  qemu-img convert -q -f raw -O qcow2 vmdisk.img qcow2.img
  qemu-img convert -q -f raw -O qcow2 -o compat=0.10,cluster_size=512 vmdisk.img qcow2v2.img
  qemu-img convert -q -c -f raw -O qcow2 vmdisk.img qcow2zlib.img
  # The overlay holds only what differs from its backing file: the added file's clusters, its
  # directory entry and the FAT's sectors.
  mkdir -p "$work/changed"
  cp vmdisk.img "$work/changed/disk.raw"
  put "$work/changed/disk.raw@@1M" ADDED.TXT 9000 "2003-03-03 03:03:04"
  qemu-img convert -q -f raw -O qcow2 -B vmdisk.img -F raw "$work/changed/disk.raw" qcow2backed.img

  qemu-img convert -q -f raw -O vdi vmdisk.img vdi.img
  qemu-img convert -q -f raw -O vdi -o static=on vmdisk.img vdifixed.img

  qemu-img convert -q -f raw -O vmdk -o subformat=monolithicSparse vmdisk.img vmdk.img
  qemu-img convert -q -f raw -O vmdk -o subformat=streamOptimized vmdisk.img vmdkstream.img
  qemu-img convert -q -f raw -O vmdk -o subformat=monolithicFlat vmdisk.img vmdkflat.img
  qemu-img convert -q -f raw -O vmdk -o subformat=twoGbMaxExtentSparse vmdisk.img vmdksplit.img

  # Blocks and a log of 1 MiB, the least there are: the dynamic disk's last block is not allocated.
  qemu-img convert -q -f raw -O vhdx -o block_size=1M,log_size=1M vmdisk.img vhdx.img
  qemu-img convert -q -f raw -O vhdx -o subformat=fixed,block_size=1M,log_size=1M vmdisk.img \
    vhdxfixed.img
  pin vdi.img vdifixed.img vmdk.img vmdkstream.img vmdkflat.img vmdksplit.img vhdx.img vhdxfixed.img
}

# vhdxseed VHDX OUT: the VHDX's headers, block table and metadata packed into its first 256 KiB,
# where the headers and the first region table must lie: the block table and the metadata (its
# items moved next to their table) in the gaps after the headers, no second region table. Its blocks' data
# would lie a megabyte in at the least, so the seed's one block is placed at the file's start.
vhdxseed() {
  python3 - "$@" <<'PY'
import struct, sys
source, out = sys.argv[1:]
data = open(source, "rb").read()
table = []
for n in range(256):
    for _ in range(8):
        n = (n >> 1) ^ 0x82F63B78 if n & 1 else n >> 1
    table.append(n)
def crc(block):
    value = 0xFFFFFFFF
    for byte in block:
        value = table[(value ^ byte) & 0xFF] ^ (value >> 8)
    return value ^ 0xFFFFFFFF
seed = bytearray(256 * 1024)
seed[:64 * 1024] = data[:64 * 1024]
for at in (64 * 1024, 128 * 1024):
    seed[at:at + 4096] = data[at:at + 4096]
bat, meta, region = 68 * 1024, 132 * 1024, 192 * 1024
seed[bat:bat + 8] = struct.pack("<Q", 6)
old = 3 << 20
count = struct.unpack_from("<H", data, old + 10)[0]
seed[meta:meta + 32 + 32 * count] = data[old:old + 32 + 32 * count]
place = 4096
for item in range(count):
    row = meta + 32 + 32 * item
    at, length = struct.unpack_from("<II", seed, row + 16)
    seed[meta + place:meta + place + length] = data[old + at:old + at + length]
    struct.pack_into("<I", seed, row + 16, place)
    place += length
seed[region:region + 16] = data[192 * 1024:192 * 1024 + 16]
for entry, (guid_at, at, length) in enumerate(((0, bat, 4096), (32, meta, 65536))):
    row = region + 16 + 32 * entry
    seed[row:row + 32] = data[192 * 1024 + 16 + guid_at:192 * 1024 + 48 + guid_at]
    struct.pack_into("<QI", seed, row + 16, at, length)
seed[region + 4:region + 8] = b"\0\0\0\0"
struct.pack_into("<I", seed, region + 4, crc(seed[region:region + 65536]))
open(out, "wb").write(seed)
PY
}

# Fuzzer seeds: a disk of 64 KiB holding a tiny FAT volume, in each kind that is one file, and a
# VHDX packed small.
fuzzseeds() {
  truncate -s 64K "$work/seed.raw"
  mkfs.fat --invariant -F 12 -r 16 -f 1 -n SEEDVM "$work/seed.raw" 64 >/dev/null
  put "$work/seed.raw" FILE.TXT 10 "1999-01-01 00:00:00"
  qemu-img convert -q -f raw -O qcow2 -o cluster_size=4096 "$work/seed.raw" seed-qcow2.img
  qemu-img convert -q -c -f raw -O qcow2 -o cluster_size=4096 "$work/seed.raw" seed-qcow2-zlib.img
  qemu-img convert -q -f raw -O qcow2 -o compat=0.10,cluster_size=512 "$work/seed.raw" \
    seed-qcow2v2.img
  qemu-img convert -q -f raw -O vdi "$work/seed.raw" seed-vdi.img
  qemu-img convert -q -f raw -O vmdk -o subformat=monolithicSparse "$work/seed.raw" seed-vmdk.img
  qemu-img convert -q -f raw -O vmdk -o subformat=streamOptimized "$work/seed.raw" \
    seed-vmdk-stream.img
  qemu-img convert -q -f raw -O vhdx -o block_size=1M,log_size=1M "$work/seed.raw" "$work/seed.vhdx"
  pin seed-vdi.img seed-vmdk.img seed-vmdk-stream.img "$work/seed.vhdx"
  vhdxseed "$work/seed.vhdx" seed-vhdx.img
  # A VDI's one block is of 1 MiB, of which the volume takes the first 64 KiB: cut after them (its
  # blocks begin where the header says, at 0x158), the seed still holds the whole volume.
  truncate -s $(($(od -An -tu4 -j $((0x158)) -N4 seed-vdi.img) + 65536)) seed-vdi.img
}

rawdisk
vmdisks
gzip -9nf ./*.img
mv ./*.img.gz "$out/"
fuzzseeds
mv ./seed-*.img "$seeds/"
echo "make-vm-fixtures: images written to $out and $seeds"
