#include "dos/machine.h"

#include <cstdio>

#include "dos/failure.h"
#include "dos/path_text.h"
#include "text/dos_case.h"

namespace tav {
namespace {

// The segment of the program's own buffers; any value clear of the parameter blocks will do.
constexpr uint16_t kDataSegment = 0x1000;

}  // namespace

DosMachine::DosMachine(Platform& platform, DriveTable drives)
    : platform_(platform), drives_(std::move(drives)) {}

DosMachine::~DosMachine() = default;

void DosMachine::SetStartState(int drive, DosPath directory) {
  current_ = drive;
  directories_.at(static_cast<size_t>(drive)) = std::move(directory);
}

Drive* DosMachine::drive(int number) const {
  if (number < 0 || number >= static_cast<int>(drives_.size())) return nullptr;
  return drives_[static_cast<size_t>(number)].get();
}

int DosMachine::MappedDrive(int dosNumber) const {
  const int index = dosNumber == 0 ? current_ : dosNumber - 1;
  return drive(index) ? index : -1;
}

DosVersion DosMachine::GetDosVersion() {
  return {5, 0};
}

int DosMachine::GetDiskSpace(std::string_view drive, int64_t& totalBytes, int64_t& freeBytes) {
  if (drive.empty()) return -1;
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
  std::string text = "\\";
  for (const std::string& component : directories_[static_cast<size_t>(index)]) {
    if (text.size() > 1) text += '\\';
    text += component;
  }
  return text;
}

std::string DosMachine::GetCurrentDrive() {
  return {static_cast<char>('A' + current_), ':'};
}

void DosMachine::ChangeDirectory(std::string_view path) {
  const PathText text = SplitDrivePrefix(UpToNul(path));
  const int index = text.drive == kNoDrivePrefix ? current_ : text.drive;
  Drive* target = drive(index);
  DosPath directory;
  if (text.rest.empty() || !target ||
      !ResolveDirectory(directories_[static_cast<size_t>(index)], text.rest, directory)) {
    throw DosFailure(failure::kPathNotFound);
  }
  switch (target->CheckDirectory(directory)) {
    case PathStatus::kOk:
      directories_[static_cast<size_t>(index)] = std::move(directory);
      return;
    case PathStatus::kAccessDenied:
      throw DosFailure(failure::kAccessError);
    case PathStatus::kNotFound:
      break;
  }
  throw DosFailure(failure::kPathNotFound);
}

int DosMachine::ReadKeyNoWait() {
  return platform_.ReadKeyNoWait();
}

int DosMachine::WaitForKey() {
  return platform_.WaitForKey();
}

uint8_t DosMachine::ReadByte(uint16_t segment, uint16_t offset) {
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

std::string DosMachine::CommandTail() {
  const std::string line = platform_.CommandLine();
  std::string tail;
  size_t i = line.find_first_not_of(' ');
  for (; i < line.size() && line[i] != '\r' && line[i] != '\0'; ++i) tail += DosUpper(line[i]);
  return tail;
}

std::string DosMachine::EnvironmentValue(std::string_view name) {
  return platform_.EnvironmentValue(name);
}

std::string DosMachine::TimeOfDay() {
  const LocalTime now = platform_.Now();
  int seconds = now.hour * 3600 + now.minute * 60 + now.second + (now.hundredths >= 50 ? 1 : 0);
  seconds %= 24 * 3600;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace tav
