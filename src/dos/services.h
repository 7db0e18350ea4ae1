#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dos/types.h"

namespace tav {

// A text the host handed over, as the machine reads it: in code page 437, where a character the
// code page has no form for stands as "?". `unmapped` names each such character once, in the order
// they came (a malformed byte as U+FFFD), so that the reader can be told.
struct HostText {
  std::string text;
  std::u32string unmapped;
};

// The emulated DOS machine as the listing logic sees it: the one interface between the logic and
// whatever stands behind a drive letter. Critical errors and failed changes of directory are
// raised as DosFailure; the other operations report problems as status values.
class DosServices {
 public:
  virtual ~DosServices() = default;

  virtual DosVersion GetDosVersion() = 0;
  // Status 0, or -1 for an invalid drive (the figures are then not written). "@" is the current
  // drive. The figures are 64-bit: today's disks overflow DOS's 32-bit products.
  virtual int GetDiskSpace(std::string_view drive, int64_t& totalBytes, int64_t& freeBytes) = 0;
  virtual int GetDisplayType() = 0;
  virtual void SelectDrive(std::string_view drive) = 0;
  virtual DosToday GetToday() = 0;
  virtual std::string GetCurrentDirectory(std::string_view drive) = 0;
  virtual std::string GetCurrentDrive() = 0;
  virtual void ChangeDirectory(std::string_view path) = 0;
  // The identity of the directory that the last change of directory on `drive` entered; none
  // before one, or where the drive cannot tell one.
  virtual std::optional<DirectoryId> CurrentDirectoryId(std::string_view drive) = 0;
  // A walk of the subdirectories of `drive`'s current directory begins, by `plan`: its drive may
  // read ahead of it. Each is ended by EndWalk.
  virtual void AnnounceWalk(std::string_view drive, const WalkPlan& plan) = 0;
  virtual void EndWalk(std::string_view drive) noexcept = 0;

  // One search at a time: FindFirst replaces the search under way and the readers read the
  // entry that the last successful FindFirst or FindNext delivered.
  virtual SearchStatus FindFirst(std::string_view pattern, int attributeMask) = 0;
  virtual SearchStatus FindNext() = 0;
  virtual int FoundAttribute() = 0;
  virtual int FoundName(std::string& text) = 0;
  virtual uint64_t FoundSize() = 0;
  // The bytes the delivered file takes on its medium, where its listing tells them (storedBytes).
  virtual std::optional<uint64_t> FoundStoredBytes() = 0;
  virtual FoundTimeValue FoundTime() = 0;
  virtual FoundDateValue FoundDate() = 0;
  // The identity of the directory that the delivered entry names, where the drive tells it.
  virtual std::optional<DirectoryId> FoundDirectoryId() = 0;

  // Where the search under way stands. A later FindFirstFrom with the same pattern and mask on the
  // same, unchanged directory starts at the marked entry instead of the first one; on a directory
  // that changed, or another one, it is a plain FindFirst. This lets a caller that must restart
  // its search (there is one search at a time) go on where it was, without a rescan.
  struct SearchMark {
    std::shared_ptr<const void> listing;
    size_t index = 0;
    std::optional<DirectoryId> directory;  // of the directory searched, where the drive tells it
  };
  virtual SearchMark MarkSearch() = 0;
  virtual SearchStatus FindFirstFrom(std::string_view pattern, int attributeMask,
                                     const SearchMark& mark) = 0;

  virtual int ReadKeyNoWait() = 0;
  // Blocks until a key arrives, without spinning; gives a key of its own when there is no
  // keyboard, so that a pause never hangs.
  virtual int WaitForKey() = 0;

  virtual void CallInterrupt(int& interruptNumber, const InterruptRegisters& in,
                             InterruptRegisters& out) = 0;
  virtual void CallInterruptEx(int& interruptNumber, const InterruptRegistersEx& in,
                               InterruptRegistersEx& out) = 0;
  // Byte access to emulated memory, for buffers and the pointers that interrupts return.
  virtual uint8_t ReadByte(uint16_t segment, uint16_t offset) = 0;
  virtual void WriteByte(uint16_t segment, uint16_t offset, uint8_t value) = 0;
  // The segment of the program's own data, where callers keep interrupt buffers.
  virtual uint16_t DataSegment() = 0;

  virtual uint32_t FreeMemoryBytes() = 0;
  // The command tail as a DOS program finds it, in the case it was typed: the words of the command
  // line joined by blanks, a word that holds blanks in double quotes.
  virtual HostText CommandTail() = 0;
  virtual HostText EnvironmentValue(std::string_view name) = 0;
  virtual std::string TimeOfDay() = 0;
};

}  // namespace tav
