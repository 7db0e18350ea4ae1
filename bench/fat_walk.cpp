// Lists every directory of a FAT image through the image drive, one line per entry, with the
// figures and the label: the drive's share of "tav /E" on an image, for bench/run.
#include <cstdio>
#include <string>

#include "dos/failure.h"
#include "drives/fat/image_drive.h"

namespace {

// Recurses depth first with one shared path, which each call leaves as it found it. A directory
// whose status is not kOk adds no lines, and its siblings still get their turn.
void Walk(tav::Drive& drive, tav::DosPath& path, std::string& text, long& entries) {
  std::shared_ptr<const tav::DirectoryListing> listing;
  if (drive.ReadDirectory(path, listing) != tav::PathStatus::kOk) return;
  for (const tav::DirEntry& entry : listing->entries) {
    // A 12-character name and a size of up to 10 digits make 38 characters with the line end;
    // snprintf would cut a longer line at 79.
    char line[80];
    std::snprintf(line, sizeof line, "%-12s %10llu %04x %04x %02x\r\n", entry.name.c_str(),
                  static_cast<unsigned long long>(entry.size), entry.date, entry.time,
                  entry.attributes);
    text += line;
    ++entries;
  }
  // A second pass, so that a directory's own lines stay together ahead of those of its
  // subdirectories.
  for (const tav::DirEntry& entry : listing->entries) {
    // Bit 0x10 marks a directory; following "." or ".." would lead back up the tree and recurse
    // without end.
    if ((entry.attributes & 0x10) == 0 || entry.name == "." || entry.name == "..") continue;
    path.push_back(entry.name);
    Walk(drive, path, text, entries);
    path.pop_back();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s IMAGE\n", argv[0]);
    return 2;
  }
  try {
    std::unique_ptr<tav::Drive> drive = tav::OpenFatImageDrive(argv[1]);
    std::optional<tav::DirEntry> label = drive->VolumeLabelEntry();
    std::string text = "label " + (label ? label->name : std::string("none")) + "\r\n";
    tav::DosPath root;
    long entries = 0;
    Walk(*drive, root, text, entries);
    tav::DiskFigures figures = drive->DiskSpace();
    // Written only after the walk and the figures succeed, so a DosFailure leaves standard output
    // empty.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::printf("%ld entries, %lld bytes total, %lld free\r\n", entries,
                static_cast<long long>(figures.totalBytes),
                static_cast<long long>(figures.freeBytes));
  } catch (const tav::DosFailure& failure) {
    std::fprintf(stderr, "failure %d\n", failure.code());
    return 1;
  }
  return 0;
}
