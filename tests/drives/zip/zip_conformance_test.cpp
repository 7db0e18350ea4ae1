// The shared conformance table on ZIP archives: the tree as an archive made on DOS (its entries'
// attribute bytes, its comment the label), and the conformance floppy zipped as an .IMZ is.
#include <string>
#include <vector>

#include "drives/bytes/memory_bytes.h"
#include "drives/image/disk_image_drive.h"
#include "support/conformance_tree.h"
#include "support/drive_conformance.h"
#include "support/fat_image_file.h"
#include "support/zip_records.h"

namespace tav::test {
namespace {

std::vector<uint8_t> ConformanceArchive() {
  ZipLayout layout;
  // Only the first line is the label; the second is there to be left out of it.
  layout.comment = std::string(kConformanceLabel) + "\r\nthe conformance tree";
  for (const ConformanceEntry& entry : kConformanceTree) {
    std::string name(entry.path.substr(1));
    // ZIP paths are separated by slashes; a backslash would count as part of a name. With the
    // first character dropped above, "\SUB\A.TXT" becomes "SUB/A.TXT".
    for (char& c : name) c = c == '\\' ? '/' : c;
    const bool directory = (entry.attributes & attr::kDirectory) != 0;
    ZipMember member{.name = directory ? name + "/" : name,
                     .data = std::string(entry.size, 'c'),
                     .deflate = entry.size > 0};
    // Host 0 is DOS, so the low byte of the external attributes is read as the DOS attribute byte.
    // With a Unix host the table's hidden and system bits would be lost.
    member.madeOn = 0;
    member.external = entry.attributes;
    member.date = DateOf(entry);
    member.time = TimeOf(entry);
    layout.members.push_back(member);
  }
  return BuildZip(layout).bytes;
}

std::vector<uint8_t> ZippedFloppy() {
  ZipLayout layout;
  const std::vector<uint8_t> floppy = FatFixtureBytes("conformance");
  // Copied by iterators, so the zero bytes of the image do not end the string.
  layout.members = {ZipMember{
      .name = "CONFORM.IMA", .data = std::string(floppy.begin(), floppy.end()), .deflate = true}};
  return BuildZip(layout).bytes;
}

// The drive gets a function, not bytes: each call builds the archive afresh and hands over a
// source of its own.
std::unique_ptr<Drive> ArchiveDrive() {
  return std::make_unique<DiskImageDrive>([] { return MemoryBytes(ConformanceArchive()); },
                                          "conformance.zip");
}

std::unique_ptr<Drive> ImzDrive() {
  return std::make_unique<DiskImageDrive>([] { return MemoryBytes(ZippedFloppy()); },
                                          "conformance.imz");
}

// Both drives face the same shared checks, one reading its files from the archive's members, the
// other from the FAT image packed inside.
INSTANTIATE_TEST_SUITE_P(Zip, DriveConformance,
                         testing::Values(ConformanceDrive{"Archive", ArchiveDrive, true},
                                         ConformanceDrive{"ZippedFloppy", ImzDrive, true}),
                         ConformanceName);

}  // namespace
}  // namespace tav::test
