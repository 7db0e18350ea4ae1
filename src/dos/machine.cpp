#include "dos/machine.h"

#include <algorithm>
#include <cstdio>

#include "dos/bios_data_area.h"
#include "dos/failure.h"
#include "dos/path_text.h"
#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

// The segment of the program's own buffers; any value clear of the parameter blocks will do.
constexpr uint16_t kDataSegment = 0x1000;
// The flags that a call loads from the request; the rest are the processor's own.
constexpr uint16_t kFlagsLoaded = 0x0FD5;
constexpr int kMaxLastRow = 0xFF;

// The BIOS's last-row byte for a screen of `rows`; a screen of unknown size is the PC's own. A
// screen of one row reads as two, since a byte of 0 stands for an older adapter's 25 rows.
uint8_t LastRowByte(int rows) {
  if (rows <= 0) return bios_data::kTextScreenRows - 1;
  // 50 rows give 49. 300 rows stop at 255, where a bare cast of 299 would wrap to 43.
  return static_cast<uint8_t>(std::clamp(rows - 1, 1, kMaxLastRow));
}

// The BIOS's columns word for a screen of `columns`; a screen of unknown width is the PC's own.
uint16_t ColumnsWord(int columns) {
  if (columns <= 0) return bios_data::kTextScreenColumns;
  return static_cast<uint16_t>(std::min(columns, 0xFFFF));
}

}  // namespace

// The platform is kept by reference and must outlive the machine; the drives become the machine's
// own.
DosMachine::DosMachine(Platform& platform, DriveTable drives)
    : platform_(platform), drives_(std::move(drives)) {}

DosMachine::~DosMachine() = default;

void DosMachine::SetStartState(int drive, DosPath directory) {
  current_ = drive;
  SetStartDirectory(drive, std::move(directory));
}

void DosMachine::SetStartDirectory(int drive, DosPath directory) {
  directories_.at(static_cast<size_t>(drive)) = std::move(directory);
  directoryIds_.at(static_cast<size_t>(drive)).reset();
}

Drive* DosMachine::drive(int number) const {
  // A number out of range and an empty slot both give nullptr, so one test covers both for the
  // callers.
  if (number < 0 || number >= static_cast<int>(drives_.size())) return nullptr;
  return drives_[static_cast<size_t>(number)].get();
}

int DosMachine::MappedDrive(int dosNumber) const {
  // DOS number 3 becomes index 2, drive C:, and 0 becomes whatever drive is current.
  const int index = dosNumber == 0 ? current_ : dosNumber - 1;
  return drive(index) ? index : -1;
}

DosVersion DosMachine::GetDosVersion() {
  return {5, 0};
}

int DosMachine::GetDiskSpace(std::string_view drive, int64_t& totalBytes, int64_t& freeBytes) {
  if (drive.empty()) return -1;
  // The mask makes upper and lower case alike: 'C' (43h) and 'c' (63h) both give 3. '@' gives 0
  // and so asks for the current drive. On a return of -1 the two totals keep their old values.
  const int index = MappedDrive(drive.front() & 0x1F);
  if (index < 0) return -1;
  const DiskFigures figures = this->drive(index)->DiskSpace();
  totalBytes = figures.totalBytes;
  freeBytes = figures.freeBytes;
  return 0;
}

int DosMachine::GetDisplayType() {
  return platform_.DisplayCode();
}

void DosMachine::SelectDrive(std::string_view drive) {
  if (drive.empty()) return;
  // Unlike the mask 1Fh, 9Fh keeps the top bit, so a byte above 7Fh lands out of range instead of
  // passing for a letter. An unmapped letter changes nothing and reports nothing; a caller learns
  // the outcome from GetCurrentDrive.
  const int index = (drive.front() & 0x9F) - 1;
  if (this->drive(index)) current_ = index;
}

DosToday DosMachine::GetToday() {
  const LocalTime now = platform_.Now();
  return {now.month, now.day, now.year, now.weekday + 1};
}

std::string DosMachine::GetCurrentDirectory(std::string_view drive) {
  if (drive.empty()) return "";
  const int index = MappedDrive(drive.front() & 0x1F);
  if (index < 0) return "";
  return DirectoryText(directories_[static_cast<size_t>(index)]);
}

std::string DosMachine::GetCurrentDrive() {
  return {static_cast<char>('A' + current_), ':'};
}

// A path that names nothing, or that its drive refuses, is that directory's failure: the drive
// answered, so it stands.
void DosMachine::ChangeDirectory(std::string_view path) {
  const PathText text = SplitDrivePrefix(UpToNul(path));
  const int index = text.drive == kNoDrivePrefix ? current_ : text.drive;
  Drive* target = drive(index);
  if (!target) throw DosFailure(failure::kPathNotFound);
  DosPath directory;
  if (text.rest.empty() ||
      !ResolveDirectory(directories_[static_cast<size_t>(index)], text.rest, directory)) {
    throw DosFailure(failure::kPathNotFound, std::nullopt, FailureReach::kDirectory);
  }
  switch (target->FindDirectory(directory)) {
    case PathStatus::kOk:
      directories_[static_cast<size_t>(index)] = std::move(directory);
      directoryIds_[static_cast<size_t>(index)] = target->FoundDirectoryId();
      return;
    case PathStatus::kAccessDenied:
      throw DosFailure(failure::kAccessError, target->LastFailureDetail(),
                       FailureReach::kDirectory);
    case PathStatus::kNotFound:
      break;
  }
  throw DosFailure(failure::kPathNotFound, target->LastFailureDetail(), FailureReach::kDirectory);
}

std::optional<DirectoryId> DosMachine::CurrentDirectoryId(std::string_view drive) {
  if (drive.empty()) return std::nullopt;
  const int index = MappedDrive(drive.front() & 0x1F);
  if (index < 0) return std::nullopt;
  return directoryIds_[static_cast<size_t>(index)];
}

// A pattern that reaches into another directory is searched there, not in the directory entered:
// the walk's listings may then show anything.
void DosMachine::AnnounceWalk(std::string_view drive, const WalkPlan& plan) {
  if (drive.empty()) return;
  const int index = MappedDrive(drive.front() & 0x1F);
  if (index < 0) return;
  WalkAnnouncement walk{directories_[static_cast<size_t>(index)], plan};
  const PathText text = SplitDrivePrefix(UpToNul(plan.pattern));
  if (text.drive != kNoDrivePrefix || text.rest.find('\\') != std::string_view::npos) {
    walk.plan.pattern = "*.*";
    walk.plan.directoriesOnly = false;
  }
  this->drive(index)->AnnounceWalk(walk);
}

void DosMachine::EndWalk(std::string_view drive) noexcept {
  if (drive.empty()) return;
  const int index = MappedDrive(drive.front() & 0x1F);
  if (index >= 0) this->drive(index)->EndWalk();
}

SearchStatus DosMachine::FindFirst(std::string_view pattern, int attributeMask) {
  return StartSearch(pattern, attributeMask, nullptr);
}

SearchStatus DosMachine::FindFirstFrom(std::string_view pattern, int attributeMask,
                                       const SearchMark& mark) {
  return StartSearch(pattern, attributeMask, &mark);
}

SearchStatus DosMachine::FindNext() {
  // Before the first search, or after one that failed to start, there is no listing for Next to
  // walk.
  if (!search_.active()) return SearchStatus::kNoMoreFiles;
  return search_.Next(SearchStatus::kNoMoreFiles);
}

DosServices::SearchMark DosMachine::MarkSearch() {
  return search_.Mark();
}

SearchStatus DosMachine::StartSearch(std::string_view pattern, int attributeMask,
                                     const SearchMark* mark) {
  const PathText text = SplitDrivePrefix(UpToNul(pattern));
  if (text.drive == kNoDrivePrefix && text.rest.empty()) return SearchStatus::kEmptyPattern;
  const int index = text.drive == kNoDrivePrefix ? current_ : text.drive;
  const size_t split = text.rest.rfind('\\');
  const std::string_view dirText =
      split == std::string_view::npos ? std::string_view() : text.rest.substr(0, split + 1);
  const std::string_view name =
      split == std::string_view::npos ? text.rest : text.rest.substr(split + 1);
  if (!drive(index)) {
    search_.End();
    return SearchStatus::kPathNotFound;
  }
  // A pattern without a directory part searches the current directory as it stands: no copy of
  // its path, which a deep walk would pay for at every step.
  const DosPath& current = directories_[static_cast<size_t>(index)];
  DosPath resolved;
  if (!dirText.empty() && !ResolveDirectory(current, dirText, resolved)) {
    search_.End();
    return SearchStatus::kPathNotFound;
  }
  std::shared_ptr<const DirectoryListing> listing;
  const PathStatus status =
      OpenListing(index, dirText.empty() ? current : resolved, attributeMask, listing);
  if (status == PathStatus::kAccessDenied) {
    // A directory that is refused is a failed access, as its change of directory would be.
    search_.End();
    throw DosFailure(failure::kAccessError, drive(index)->LastFailureDetail(),
                     FailureReach::kDirectory);
  }
  if (status != PathStatus::kOk) {
    search_.End();
    return SearchStatus::kPathNotFound;
  }
  search_.Begin(std::move(listing), name, attributeMask, mark);
  return search_.Next(SearchStatus::kFileNotFound);
}

// The label search reads no directory: the label belongs to the root, whatever the pattern names.
PathStatus DosMachine::OpenListing(int driveIndex, const DosPath& dir, int attributeMask,
                                   std::shared_ptr<const DirectoryListing>& listing) {
  Drive& source = *drive(driveIndex);
  // Only the label bit alone counts. A mask with further bits reads the directory as usual, and
  // Delivers then skips label entries.
  if (attributeMask != DirectorySearch::kLabelOnly) return source.ReadDirectory(dir, listing);
  auto labelListing = std::make_shared<DirectoryListing>();
  if (auto label = source.VolumeLabelEntry()) labelListing->entries.push_back(std::move(*label));
  // A drive without a label gives an empty listing, so the search ends in "file not found", not
  // "path not found". The listing is a new object on each call, so a mark from an earlier label
  // search does not match it and the search starts at the first entry.
  listing = std::move(labelListing);
  return PathStatus::kOk;
}

int DosMachine::FoundAttribute() {
  return search_.found().attributes;
}

int DosMachine::FoundName(std::string& text) {
  const std::string& name = search_.found().name;
  // 12 characters hold the longest 8.3 name, dot included. The text is overwritten in place and
  // not shortened, so characters behind the name keep their old values and the caller has to cut
  // at the returned length.
  if (text.size() < 12) return -1;
  std::copy_n(name.begin(), std::min(name.size(), text.size()), text.begin());
  return static_cast<int>(name.size());
}

uint64_t DosMachine::FoundSize() {
  return search_.found().size;
}

std::optional<uint64_t> DosMachine::FoundStoredBytes() {
  return search_.foundStoredBytes();
}

FoundTimeValue DosMachine::FoundTime() {
  const uint16_t time = search_.found().time;
  // 6DAFh splits into hour 13, minute 45 and 15 two-second units, which is 13:45:30; odd seconds
  // cannot be expressed.
  return {time >> 11, (time >> 5) & 0x3F, (time & 0x1F) * 2};
}

FoundDateValue DosMachine::FoundDate() {
  const uint16_t date = search_.found().date;
  // 0021h gives month 1, day 1 and year 1980; the seven year bits reach up to 2107.
  return {(date >> 5) & 0x0F, date & 0x1F, 1980 + (date >> 9)};
}

std::optional<DirectoryId> DosMachine::FoundDirectoryId() {
  return search_.FoundId();
}

int DosMachine::ReadKeyNoWait() {
  return platform_.ReadKeyNoWait();
}

int DosMachine::WaitForKey() {
  return platform_.WaitForKey();
}

void DosMachine::CallInterrupt(int& interruptNumber, const InterruptRegisters& in,
                               InterruptRegisters& out) {
  InterruptRegistersEx in16;
  static_cast<InterruptRegisters&>(in16) = in;
  InterruptRegistersEx out16;
  CallInterruptEx(interruptNumber, in16, out16);
  // A rejected number comes back as -1 and leaves `out` as it was. Otherwise the assignment copies
  // the plain registers and drops the segment fields.
  if (interruptNumber != -1) out = out16;
}

// DS and ES hold the program's data segment unless the record names another; "out" may be "in".
void DosMachine::CallInterruptEx(int& interruptNumber, const InterruptRegistersEx& in,
                                 InterruptRegistersEx& out) {
  if (interruptNumber < 0 || interruptNumber > 255) {
    interruptNumber = -1;
    return;
  }
  // Working on a copy lets `out` share a record with `in`: the input is read in full before
  // anything is written back.
  InterruptRegistersEx regs = in;
  regs.flags &= kFlagsLoaded;
  if (regs.ds == kUnchangedSegment) regs.ds = DataSegment();
  if (regs.es == kUnchangedSegment) regs.es = DataSegment();
  interrupts_.Call(interruptNumber, regs);
  out = regs;
}

// The BIOS keeps the screen's last row and columns current, so a program sees a window resized
// meanwhile.
uint8_t DosMachine::ReadByte(uint16_t segment, uint16_t offset) {
  const uint32_t address = EmulatedMemory::Linear(segment, offset);
  if (address == EmulatedMemory::Linear(bios_data::kSegment, bios_data::kLastRow)) {
    memory_.Write(bios_data::kSegment, bios_data::kLastRow, LastRowByte(platform_.ScreenRows()));
  } else if (address == EmulatedMemory::Linear(bios_data::kSegment, bios_data::kColumns)) {
    const uint16_t columns = ColumnsWord(platform_.ScreenColumns());
    memory_.Write(bios_data::kSegment, bios_data::kColumns, static_cast<uint8_t>(columns));
    memory_.Write(bios_data::kSegment, static_cast<uint16_t>(bios_data::kColumns + 1),
                  static_cast<uint8_t>(columns >> 8));
  }
  return memory_.Read(segment, offset);
}

void DosMachine::WriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  memory_.Write(segment, offset, value);
}

uint16_t DosMachine::DataSegment() {
  return kDataSegment;
}

uint32_t DosMachine::FreeMemoryBytes() {
  return platform_.FreeMemoryBytes();
}

// Names are typed as the host spells them: the code page 437 form keeps their case.
HostText DosMachine::CommandTail() {
  HostText tail;
  tail.text = Utf8ToCp437(platform_.CommandLine(), '?', &tail.unmapped);
  const size_t first = std::min(tail.text.find_first_not_of(' '), tail.text.size());
  constexpr std::string_view kEnds("\r\0", 2);
  tail.text = tail.text.substr(first, tail.text.find_first_of(kEnds, first) - first);
  return tail;
}

HostText DosMachine::EnvironmentValue(std::string_view name) {
  HostText value;
  value.text = Utf8ToCp437(platform_.EnvironmentValue(name), '?', &value.unmapped);
  return value;
}

std::string DosMachine::TimeOfDay() {
  const LocalTime now = platform_.Now();
  // Half a second or more rounds up, so 23:59:59.50 becomes 86400 seconds; the remainder below
  // brings it back to 00:00:00 instead of printing hour 24.
  int seconds = now.hour * 3600 + now.minute * 60 + now.second + (now.hundredths >= 50 ? 1 : 0);
  seconds %= 24 * 3600;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace tav
