#pragma once

#include <array>
#include <memory>

#include "dos/directory_search.h"
#include "dos/drive.h"
#include "dos/emulated_memory.h"
#include "dos/interrupts.h"
#include "dos/platform.h"
#include "dos/services.h"

namespace tav {

using DriveTable = std::array<std::unique_ptr<Drive>, 26>;

// The emulated DOS machine: drives A: to Z:, the current drive, a current directory per drive,
// the one search area, emulated memory for interrupt buffers, and the platform behind the rest.
// Everything lives in the process; nothing outlasts the run.
class DosMachine : public DosServices {
 public:
  DosMachine(Platform& platform, DriveTable drives);
  ~DosMachine() override;

  // The start state: current drive (0 = A) and that drive's current directory.
  void SetStartState(int drive, DosPath directory);
  // Another drive's current directory at the start.
  void SetStartDirectory(int drive, DosPath directory);
  Drive* drive(int number) const;                // nullptr when the letter is not mapped
  int currentDrive() const { return current_; }  // 0 = A
  // Drive number as DOS numbers them in DL: 0 the current drive, 1 = A; -1 when not mapped.
  int MappedDrive(int dosNumber) const;

  DosVersion GetDosVersion() override;
  int GetDiskSpace(std::string_view drive, int64_t& totalBytes, int64_t& freeBytes) override;
  int GetDisplayType() override;
  void SelectDrive(std::string_view drive) override;
  DosToday GetToday() override;
  std::string GetCurrentDirectory(std::string_view drive) override;
  std::string GetCurrentDrive() override;
  void ChangeDirectory(std::string_view path) override;
  std::optional<DirectoryId> CurrentDirectoryId(std::string_view drive) override;
  void AnnounceWalk(std::string_view drive, const WalkPlan& plan) override;
  void EndWalk(std::string_view drive) noexcept override;

  SearchStatus FindFirst(std::string_view pattern, int attributeMask) override;
  SearchStatus FindNext() override;
  int FoundAttribute() override;
  int FoundName(std::string& text) override;
  uint64_t FoundSize() override;
  std::optional<uint64_t> FoundStoredBytes() override;
  FoundTimeValue FoundTime() override;
  FoundDateValue FoundDate() override;
  std::optional<DirectoryId> FoundDirectoryId() override;
  SearchMark MarkSearch() override;
  SearchStatus FindFirstFrom(std::string_view pattern, int attributeMask,
                             const SearchMark& mark) override;

  int ReadKeyNoWait() override;
  int WaitForKey() override;

  void CallInterrupt(int& interruptNumber, const InterruptRegisters& in,
                     InterruptRegisters& out) override;
  void CallInterruptEx(int& interruptNumber, const InterruptRegistersEx& in,
                       InterruptRegistersEx& out) override;
  uint8_t ReadByte(uint16_t segment, uint16_t offset) override;
  void WriteByte(uint16_t segment, uint16_t offset, uint8_t value) override;
  uint16_t DataSegment() override;

  uint32_t FreeMemoryBytes() override;
  HostText CommandTail() override;
  HostText EnvironmentValue(std::string_view name) override;
  std::string TimeOfDay() override;

 private:
  SearchStatus StartSearch(std::string_view pattern, int attributeMask, const SearchMark* mark);
  // The listing a search of `dir` on the drive goes through; the label search has its own.
  PathStatus OpenListing(int driveIndex, const DosPath& dir, int attributeMask,
                         std::shared_ptr<const DirectoryListing>& listing);

  Platform& platform_;
  DriveTable drives_;
  std::array<DosPath, 26> directories_;
  std::array<std::optional<DirectoryId>, 26> directoryIds_;
  int current_ = 2;
  DirectorySearch search_;
  EmulatedMemory memory_;
  Interrupts interrupts_{*this, platform_, memory_};
};

}  // namespace tav
